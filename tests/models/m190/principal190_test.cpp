// The 190 through the main window, offscreen, with the real run dialogs:
// "Generar" stores the company's lines from its payroll, "Internet" writes the
// AEAT file and files the company; the 2021 edition offers 190 in development mode only.

#include "models/m190/entorno190.h"

namespace {

// Follows one employee from the payroll tables to the filed model. The same window is used for
// both steps, and the order matters: the file is written from the lines that the generation
// stored.
TEST_P(Principal190, GenerarEInternetDesdeLaVentanaPrincipal)
{
    // A payroll company with one employee of key A.
    empresaNomina(5, QStringLiteral("G"), QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"),
                  {{QStringLiteral("emp190"), QStringLiteral("S")}});
    // personal, datos and acumulado meet by employee code and regime, and the NIF in datos leads
    // to the name in the directory. With one of them absent the employee would not reach the model
    // complete.
    hermano(QStringLiteral("nomina21"), QStringLiteral("personal"),
            {{QStringLiteral("opecod"), QStringLiteral("0050001")}, {QStringLiteral("opemat"), QStringLiteral("1")},
             {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("ope190"), QStringLiteral("A")}});
    hermano(QStringLiteral("nomina21"), QStringLiteral("datos"),
            {{QStringLiteral("opecod"), QStringLiteral("0050001")}, {QStringLiteral("regimen"), QStringLiteral("G")},
             {QStringLiteral("opedni"), QStringLiteral("11111111H")}, {QStringLiteral("ndir"), 1}});
    direccion(QStringLiteral("11111111H"), QStringLiteral("LOPEZ"), QStringLiteral("RUIZ"), QStringLiteral("ANA"));
    hermano(QStringLiteral("nomina21"), QStringLiteral("acumulado"),
            {{QStringLiteral("apecod"), QStringLiteral("0050001")}, {QStringLiteral("apematri"), QStringLiteral("1")},
             {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("apemes"), 2},
             {QStringLiteral("apebirpf"), 1000.0}, {QStringLiteral("apecirpf"), 150.0}});
    // The second argument opens the window in development mode; without it the 2021 edition
    // refuses this model.
    Frmkardo *k = abre(QStringLiteral("N"), true);
    ASSERT_TRUE(k->Nodo(QStringLiteral("m190")));
    // The node has to be chosen first, because the toolbar buttons act on the selected model.
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    GuionConDocumentos g;
    bool visto = false;
    // Registered before the button is triggered: the dialog appears while trigger is still
    // running, so this function must already be waiting to fill it in and accept it.
    alAparecer<frmRGen>([&](frmRGen *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->CmdGen->click();
    });
    k->Boton(2)->trigger();
    // Without this flag a dialog that never appeared would be noticed only through missing rows.
    EXPECT_TRUE(visto);
    // NIF and key are joined in SQL so one value checks both. On failure the messages shown during
    // the run are printed, as they usually hold the reason.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_nif || b190_cla FROM mod190 WHERE emp = 5")),
              QStringLiteral("11111111HA"))
        << g.textos().join(QStringLiteral(" | ")).toStdString();

    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertc FROM mod190 WHERE emp = 5")).toDouble(), 150);
    // Reset so the second dialog has to prove its own appearance.
    visto = false;
    alAparecer<FrmRlis>([&](FrmRlis *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->Acepta();
    });
    // Button 7 starts the AEAT file, as button 2 started the generation.
    k->Boton(7)->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    // After the file is written the line is marked T in list and S in bloqueo, so the company is
    // both filed and locked.
    EXPECT_EQ(dato(QStringLiteral("SELECT list || bloqueo FROM mod190 WHERE emp = 5")), QStringLiteral("TS"));
    EXPECT_EQ(relaciones, 1);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal190, LaEdicion2021LoRehusaFueraDeModoDesarrolloYLa2020LoOfrece)
{
    Frmkardo *k = abre(QStringLiteral("N"));
    ASSERT_TRUE(k->Nodo(QStringLiteral("m190")));
    Guion g;
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El modelo 190 No está disponible en el año: 2021")});
    // The 2020 edition offers it.
    Edition::establece(Edition(2020));
    // The refusal is still in the list; without clearing it the final check for no messages could
    // not pass.
    g.limpia();
    k->NodoClick(k->Nodo(QStringLiteral("m190")));
    // Put back before the check, so a failed expectation does not leave the 2020 edition active.
    Edition::establece(Edition(2021));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// Takes one editor through its life in order: add, reject bad values, save, change, add again,
// delete. Each block starts from the rows and box contents left by the one before, so the blocks
// cannot be reordered freely.
TEST_P(Principal190, ModificarAbreElEditorQueAnadeCambiaYBorraLineas)
{
    // With the 2020 edition in force the window opens the model without development mode, and new
    // lines carry 2020.
    Edicion2020 ed;
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    // The marker row of a company generated without perceptors.
    linea(7, Cls190::kMarcador, QString(), QString(), QString());
    Frmkardo *k = abre(QStringLiteral("C"));
    Frm190 *w = editor(k, 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Clave, QStringLiteral("A"));
    EXPECT_EQ(w->LblEje->text(), QStringLiteral("2020"));
    // The marker row is in the table but is not listed as a perceptor.
    EXPECT_EQ(w->filas(), 0);

    Guion g;
    // "A" opens the detail for a new line and "M" for the current one. New lines start with the
    // edition's year, contract type 1 and family situation 3.
    w->PreparaDetalle(QStringLiteral("A"));
    EXPECT_TRUE(w->Frame190->isEnabled());
    EXPECT_EQ(w->Txttex(5)->text(), QStringLiteral("2020"));
    EXPECT_EQ(w->Txttex(9)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Txttex(10)->text(), QStringLiteral("3"));
    w->Txttex(0)->setText(QStringLiteral("11111111"));
    // Validating the box completes the NIF with its control letter: 11111111 modulo 23 is 18,
    // which is H.
    EXPECT_TRUE(w->ValidaDetalle(0, false));
    EXPECT_EQ(w->Txttex(0)->text(), QStringLiteral("11111111H"));
    w->Txttex(2)->setText(QStringLiteral("LOPEZ"));
    w->Txttex(16)->setText(QStringLiteral("ANA"));
    w->Txttex(3)->setText(QStringLiteral("28"));
    w->Txtnum(0)->setValor(1000);
    w->Txtnum(1)->setValor(150);

    // The checks, with their messages; nothing is saved while one fails.
    struct Caso {
        int caja;
        const char *valor;
        const char *mensaje;
    };
    // The values fall outside what the messages list: box 8 takes 0 to 3 and gets 4, box 9 takes 1
    // to 4 and gets 0. The year is tried both one above the edition's and empty.
    const Caso casos[] = {
        {5, "2021", "El Ejercicio del modelo 190 no puede ser superior al año 2020"},
        {5, "", "El Ejercicio del modelo 190 no puede estar vacio"},
        {6, "2", "Valores de Rentas:\r\n\r\n1 -> Rentas en ceuta o melilla\r\n\r\n0 -> Sin Rentas en ceuta o melilla"},
        {8, "4", "Valores de Disminuidos:\r\n\r\n0 -> NO disminuido\r\n\r\n1 -> menor del 65%\r\n\r\n"
                 "2 -> Menor 65% y ayuda desplazamiento\r\n\r\n3 -> Mayor del 65%"},
        {9, "0", "Valores de Tipo de Contrato\r\n\r\n1 -> Carácter General\r\n\r\n2 -> Duración menor de 1 año\r\n\r\n"
                 "3 -> Especial de carácter de pendiente\r\n\r\n4 -> Esporádica por peonadas"},
        {10, "5", "Valores de Sitiación Familiar\r\n\r\n1 -> Soltero, Viudo ...\r\n\r\n"
                  "2 -> Casado e ingresos cónyuge < 1.500 euros\r\n\r\n3 -> Resto"},
        {12, "2", "Valores de Mobilidad\r\n\r\n1 -> Movilidad Geográfica\r\n\r\n0 -> Sin Movilidad"},
    };
    for (const Caso &c : casos) {
        // The good value is kept and restored at the end of the round, so the next case has a
        // single wrong box and its message can come first.
        const QString antes = w->Txttex(c.caja)->text();
        w->Txttex(c.caja)->setText(QString::fromUtf8(c.valor));
        g.limpia();
        EXPECT_FALSE(w->ValidaDetalle(c.caja, false)) << c.caja;
        w->AccionGrabar();
        // value(0) gives an empty text when nothing was shown, so a missing message fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(g.textos().value(0), QString::fromUtf8(c.mensaje)) << c.caja;
        // The one row counted is still the marker, which is replaced only by a successful save.
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("1")) << c.caja;
        w->Txttex(c.caja)->setText(antes);
    }
    // A previous year may not mix signs.
    w->Txttex(5)->setText(QStringLiteral("2019"));
    // Money stays at 1000 while the withholding becomes -150, so the signs differ. The year has to
    // be 2019 for this rule to apply; both values are restored afterwards.
    w->Txtnum(1)->setValor(-150);
    g.limpia();
    w->AccionGrabar();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Para ejercicios anteriores no se pueden combinar importes positivos y negativos")});
    w->Txttex(5)->setText(QStringLiteral("2020"));
    w->Txtnum(1)->setValor(150);

    // The first line of a marker-only company takes code 1 and the marker goes.
    g.limpia();
    // The text expected below reads as code 1, key A, the NIF, LOPEZ, ANA and G in list. Closing
    // the frame is the sign that the save was accepted.
    w->AccionGrabar();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->Frame190->isEnabled());
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_cod || b190_cla || b190_nif || b190_ape1 || b190_nom || list FROM mod190 WHERE emp = 7")),
              QStringLiteral("1A11111111HLOPEZANAG"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertb FROM mod190 WHERE emp = 7")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertc FROM mod190 WHERE emp = 7")).toDouble(), 150);
    EXPECT_EQ(w->filas(), 1);

    // A change keeps the code; a second line takes the next one.
    w->PreparaDetalle(QStringLiteral("M"));
    EXPECT_EQ(w->Txttex(0)->text(), QStringLiteral("11111111H"));
    w->Txtnum(0)->setValor(1200);
    w->AccionGrabar();
    // The query asks for code 1, so it also proves that the change did not renumber the line.
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT b190ertb FROM mod190 WHERE emp = 7 AND b190_cod = 1")).toDouble(), 1200);
    w->PreparaDetalle(QStringLiteral("A"));
    w->Txttex(0)->setText(QStringLiteral("22222222J"));
    w->Txttex(2)->setText(QStringLiteral("RUIZ"));
    w->Txttex(3)->setText(QStringLiteral("28"));
    w->AccionGrabar();
    // Two numbers in one text: 2 rows and highest code 2. The casts let both be joined as text.
    EXPECT_EQ(dato(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(9)) || CAST(MAX(b190_cod) AS VARCHAR(9)) FROM mod190 WHERE emp = 7")), QStringLiteral("22"));
    captura(w, QStringLiteral("frm190.png"));

    // Delete asks; No keeps the line, Yes deletes it and no marker comes back.
    w->G190->setCurrentIndex(w->G190->model()->index(0, 0));
    // The answer is queued beforehand because the question is asked inside BorraPerceptor.
    g.responde(ComunI::vbNo);
    w->BorraPerceptor();
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("2"));
    g.limpia();
    g.responde(ComunI::vbYes);
    w->BorraPerceptor();
    EXPECT_TRUE(g.textos().value(0).startsWith(QStringLiteral("¿ Está seguro de Borrar el Perceptor Actual ? \r\n")));
    // One row remains and its code is 2, so the first line went and the other kept its number. A
    // returning marker would show as 999999 in the maximum.
    EXPECT_EQ(dato(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(9)) || CAST(MAX(b190_cod) AS VARCHAR(9)) FROM mod190 WHERE emp = 7")), QStringLiteral("12"));
    EXPECT_EQ(w->filas(), 1);
}

// Stores one line per case, opens each in the editor and writes down which boxes are enabled.
// Nothing is saved, so the cases do not affect each other.
TEST_P(Principal190, LasCajasAbiertasSegunClaveYSubclave)
{
    Edicion2020 ed;
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    // Boxes: Txtnum 0, 1, 2, 5, 6, 33; Txttex 4, 7, 9, 11.
    struct Caso {
        const char *cla, *scla;
        const char *abiertas;   // one 1/0 per box above
    };
    // Read by position: key A without subkey opens all but Txttex(4) and Txttex(11), subkey 02
    // also closes the third box, Txtnum(2), and L 25 leaves just Txtnum(2) and Txttex(4) open.
    const Caso casos[] = {
        {"A", "", "1111110110"}, {"A", "02", "1101110110"}, {"B", "01", "1111111101"}, {"B", "02", "1110011000"},
        {"D", "", "1110000000"}, {"E", "01", "1110101000"}, {"J", "", "1010000000"}, {"L", "27", "1100101000"},
        {"L", "25", "0010001000"}, {"L", "05", "1110101000"},
    };
    int cod = 1;
    for (const Caso &c : casos) {
        // The code follows the order of the cases and also builds a distinct NIF, 00000001X for
        // the first, so the second loop can find each line by counting again.
        linea(7, cod, QLatin1String(c.cla), QLatin1String(c.scla), QStringLiteral("%1X").arg(cod, 8, 10, QLatin1Char('0')));
        ++cod;
    }
    Frmkardo *k = abre(QStringLiteral("C"));
    Frm190 *w = editor(k, 7);
    ASSERT_TRUE(w);
    cod = 1;
    for (const Caso &c : casos) {
        w->SeleccionaClave(QLatin1String(c.cla));
        // Keys A, B and L have several lines in the list, so the key alone does not identify the
        // case. Column 0 holds the code, and the loop stops with that row as the current one.
        for (int f = 0; f < w->filas(); ++f) {
            w->G190->setCurrentIndex(w->G190->model()->index(f, 0));
            if (w->G190->model()->index(f, 0).data().toInt() == cod)
                break;
        }
        w->PreparaDetalle(QStringLiteral("M"));
        QString abiertas;
        // The order here must match the positions of abiertas; moving a box would compare it with
        // another one's digit.
        for (QWidget *b : std::initializer_list<QWidget *>{w->Txtnum(0), w->Txtnum(1), w->Txtnum(2), w->Txtnum(5), w->Txtnum(6),
                                                           w->Txtnum(33), w->Txttex(4), w->Txttex(7), w->Txttex(9), w->Txttex(11)})
            abiertas += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(abiertas.toStdString(), c.abiertas) << c.cla << " " << c.scla << " [" << w->Txttex(4)->text().toStdString() << "]";
        // Txtnum(34) stays closed in all ten cases, so it has no digit of its own.
        EXPECT_FALSE(w->Txtnum(34)->isEnabled());
        // Leaves the detail without saving, which returns the editor to the list before the next
        // key is selected.
        w->Escape();
        EXPECT_FALSE(w->Frame190->isEnabled());
        ++cod;
    }
}

TEST_P(Principal190, ElBloqueoDejaLaListaSinCambios)
{
    Edicion2020 ed;
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    linea(7, 1, QStringLiteral("A"), QString());
    Frmkardo *k = abre(QStringLiteral("C"));
    Frm190 *w = editor(k, 7);
    ASSERT_TRUE(w);
    Guion g;
    // The same call locks and unlocks. The first one stores S and disables the grid together with
    // the move and modify buttons; the second stores N and gives modification back.
    w->AlternaBloqueo();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Modelo bloqueado")});
    EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo FROM mod190 WHERE emp = 7")), QStringLiteral("S"));
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Primero)));
    EXPECT_FALSE(w->Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)));
    EXPECT_FALSE(w->G190->isEnabled());
    g.limpia();
    w->AlternaBloqueo();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Modelo Desbloqueado")});
    EXPECT_EQ(dato(QStringLiteral("SELECT bloqueo FROM mod190 WHERE emp = 7")), QStringLiteral("N"));
    EXPECT_TRUE(w->Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)));
}

// The counterpart of the 2020 editor tests: in development mode the 2021 edition opens the editor,
// and the year of its label and of new lines follows the edition.
TEST_P(Principal190, EnKardo21ConModoDesarrolloElEditorLlevaSuEjercicio)
{
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QStringLiteral("TALLERES"));
    // Code 4 with nothing below it shows that the next number comes from the highest code, not
    // from the number of lines.
    linea(7, 4, QStringLiteral("G"), QStringLiteral("01"), QStringLiteral("11111111H"), 2021);
    Frmkardo *k = abre(QStringLiteral("C"), true);
    Frm190 *w = editor(k, 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LblEje->text(), QStringLiteral("2021"));
    // Key G has the line; a new one takes the next code of the company and the edition's year.
    w->SeleccionaClave(QStringLiteral("G"));
    EXPECT_EQ(w->filas(), 1);
    Guion g;
    w->PreparaDetalle(QStringLiteral("A"));
    EXPECT_EQ(w->Txttex(5)->text(), QStringLiteral("2021"));
    w->Txttex(0)->setText(QStringLiteral("22222222J"));
    w->Txttex(2)->setText(QStringLiteral("RUIZ"));
    w->Txttex(3)->setText(QStringLiteral("28"));
    // A subkey the key does not accept fails without a message.
    w->Txttex(4)->setText(QStringLiteral("07"));
    w->AccionGrabar();
    EXPECT_TRUE(g.textos().isEmpty());
    // The refusal is silent, so the unchanged count is what proves that nothing was stored.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE emp = 7")), QStringLiteral("1"));
    w->Txttex(4)->setText(QStringLiteral("02"));
    w->AccionGrabar();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // Looks for code 5, the highest plus one, and reads key G, subkey 02 and year 2021 as one
    // text.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_cla || b190_scla || ano FROM mod190 WHERE emp = 7 AND b190_cod = 5")),
              QStringLiteral("G022021"));
}

// Repeats the window tests on each engine, which also tries the joined texts and casts of their
// queries on all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Principal190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
