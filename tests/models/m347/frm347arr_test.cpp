// The property and lease window offscreen, on both engines, in its three modes:
// the lease line it saves, the register rows it adds or updates, the holder's
// share and its limit, the field checks and the lines numbered per party.

#include "carpetas_prueba.h"
#include "codelists/leexmlaeat.h"
#include "models/m347/entorno347.h"
#include "models/m347/win/frm347.h"
#include "models/m347/win/frm347arr.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Twenty-character reference shared by most tests. Several expected messages and rows spell it out
// literally, so a new value here must be changed in those strings too.
const QString kRef = QStringLiteral("9872023VH5797S0001WX");

// Fixture that holds one window at a time in w. Tests fill its controls, call GrabaArrendamiento
// and then read the rows back from both connections. The answers to the window's questions are
// queued in guion before the save, and the texts shown are checked in it afterwards.
class Arrendamiento347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        empieza(QStringLiteral("C"));
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
        ano = QString::number(Edition::actual().ano());
    }
    void TearDown() override
    {
        // Without this the member's destructor would run after Entorno347::TearDown, and the
        // window would outlive what the base fixture takes down.
        w.reset();
        Entorno347::TearDown();
    }
    // Connection that holds refcat, refcatdateco and empconta. The returns themselves (mod347,
    // mod347arr, mod180, histmod) are reached through modelos(), so a query on the wrong one will
    // not find its table.
    QString zavoruzadi() { return db->conn(QStringLiteral("zavoruzadi")); }

    // A new lease line of party 4, key B, of company 1 (347 mode), or the property window of the other modes.
    Frm347Arr &abre(const QString &modelo = QString(), int linea = -1, const QString &ref = QString(),
                    const QString &nif = QString())
    {
        // The new window is built before the previous one is destroyed by the assignment. A
        // reference returned by an earlier call dangles from here on, which is why tests that open
        // a second window go on through w.
        w = std::make_unique<Frm347Arr>();
        w->Modelo = modelo;
        w->Emp = QStringLiteral("1");
        w->codE = QStringLiteral("0");
        w->Cod347 = 4;
        w->Cla = QStringLiteral("B");
        w->Cod347Arr = linea;
        w->ImporteArr = 1500.75;
        w->CifEmp = QStringLiteral("B00000001");
        w->NIF = nif;
        w->RefCat = ref;
        w->Declarado = QStringLiteral("B12345674 CLIENTE UNO SL");
        w->show();
        w->activateWindow();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // The wait matters to the tests that send keys to the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // Types a complete address into the text boxes by control number; 7 is the cadastral
    // reference. Disabled boxes are skipped, so in the 184 mode the reference handed over by the
    // caller survives whatever ref is passed here, and an abroad property would keep its emptied
    // boxes.
    void domicilio(const QString &ref)
    {
        const QList<QPair<int, QString>> v{{7, ref}, {8, "CALLE"}, {9, "MAYOR"}, {10, "NUM"}, {11, "12"}, {19, "ZARAGOZA"},
                                           {20, "ZARAGOZA"}, {21, "50297"}, {22, "50"}, {23, "50001"}};
        for (const auto &[i, t] : v)
            if (w->Txttex(i)->isEnabled())
                w->Txttex(i)->setText(t);
    }
    // Runs a query on the register's connection and gives back one string per row, its fields
    // joined with "|". An empty table gives an empty list. The order is the query's own, so a
    // query that may return several rows needs an ORDER BY.
    QStringList registro(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, zavoruzadi());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                // Numbers are written with two decimals and a final ".00" is dropped, so 100 reads
                // "100" and 40.5 would read "40.50", whatever numeric type the engine returns.
                // Nulls come out as empty text, which is why unset columns show as "||" in the
                // expected rows.
                f << (v.esNumero() ? QString::number(v.numero(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.00$")))
                                   : QvaRCom::NuloACadena(v));
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    // Adds a holder's share of a property. ejer is a QVariant so that a test can store a year or,
    // with QVariant(), a null one.
    void titular(const QString &ref, const QString &nif, const QVariant &ejer, double tit, double usu = 0,
                 const QDate &fecha = QDate(), double trans = 0)
    {
        QVariantMap f{{QStringLiteral("ref"), ref}, {QStringLiteral("nif"), nif}, {QStringLiteral("ejer"), ejer},
                      {QStringLiteral("portitularidad"), tit}, {QStringLiteral("porusufructo"), usu},
                      {QStringLiteral("portransmision"), trans}};
        // An invalid date, the default, leaves the column out of the insert, so a holder without a
        // transfer has no transfer date rather than a made-up one.
        if (fecha.isValid())
            f.insert(QStringLiteral("fechatransmision"), fecha);
        InsertaFila(zavoruzadi(), QStringLiteral("refcatdateco"), f);
    }
    // Registers a property with few columns on purpose: number, town and postcode stay unset, so a
    // saved address differs from the stored one and an update can be seen.
    void inmueble(const QString &ref, const QString &situ, const QString &dom = QStringLiteral("VIEJA"))
    {
        InsertaFila(zavoruzadi(), QStringLiteral("refcat"),
                    {{QStringLiteral("ref"), ref}, {QStringLiteral("situ"), situ}, {QStringLiteral("sig"), QStringLiteral("CALLE")},
                     {QStringLiteral("dom"), dom}, {QStringLiteral("cpro"), QStringLiteral("50")},
                     {QStringLiteral("naturaleza"), QStringLiteral("1")}});
    }
    // Lease lines of company 1 in line order. Situation and nature are stored as the combo index
    // plus one: index 0 of Cmbsitua gives 1, index 4 gives 5, and index 1 of CmbNat gives 2.
    QStringList lineas()
    {
        return filas(1, QStringLiteral("b347_cod, b347arr_cod, b347_cla, b347arr_impa, b347arr_situa, b347arr_refa, b347arr_siga, "
                                       "b347arr_doma, b347arr_codpos, b347arr_naturaleza"),
                     QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod"));
    }

    QString ano;
    Guion guion;
    std::unique_ptr<Frm347Arr> w;
};

// With no holder registered the limit is 100. The scripted 100.01 and -1 are each refused with the
// message and asked again, and 100 itself is accepted, so the bound is inclusive and the prompt
// repeats until the share fits.
TEST_P(Arrendamiento347, ReferenciaNuevaConElPorcentajeHasta100)
{
    Frm347Arr &f = abre();
    EXPECT_EQ(f.LblArren->text(), "B12345674 CLIENTE UNO SL");
    EXPECT_DOUBLE_EQ(f.Txtnum(3)->Valor(), 1500.75);
    f.CmbNat->setCurrentIndex(1);
    domicilio(kRef);
    guion.respondeDato(Valor(100.01)).respondeDato(Valor(-1.0)).respondeDato(Valor(100.0));
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos().count(QStringLiteral("El Porcentaje de titularidad debe ser inferior o igual a 100%")), 2);
    EXPECT_TRUE(guion.contiene(QStringLiteral("Se ha añadido la referencia catastral 9872023VH5797S0001WX al fichero de "
                                              "Referencias Catastrales y el titular con Nif B00000001 con un porcentaje de "
                                              "titularidad del 100.")));
    EXPECT_EQ(lineas(), (QStringList{"4|1|B|1500.75|1|9872023VH5797S0001WX|CALLE|MAYOR|50001|2"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, situ, sig, dom, tiponum, num, pob, mun, codmun, cpro, cpos, naturaleza FROM refcat")),
              (QStringList{"9872023VH5797S0001WX|1|CALLE|MAYOR|NUM|12|ZARAGOZA|ZARAGOZA|50297|50|50001|2"}));
    // The holder is stored under the company's NIF from CifEmp, since no other NIF was passed, and
    // under the year of the current edition.
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, nif, ejer, portitularidad FROM refcatdateco")),
              (QStringList{"9872023VH5797S0001WX|B00000001|" + ano + "|100"}));
    // The window stays for the next line: emptied, the nature kept.
    EXPECT_TRUE(f.isVisible());
    // A new line leaves the window ready for another one, so the amount is 0 and would be refused
    // if the next save did not set it first.
    EXPECT_DOUBLE_EQ(f.Txtnum(3)->Valor(), 0);
    EXPECT_EQ(f.Cmbsitua->currentIndex(), 0);
    EXPECT_EQ(f.CmbNat->currentIndex(), 1);
    EXPECT_EQ(f.Txttex(9)->text(), "");
    // The same reference again: its holder is known, the register row is updated, nothing is asked.
    f.Txtnum(3)->setValor(300);
    domicilio(kRef);
    f.Txttex(9)->setText(QStringLiteral("MAYOR BAJA"));
    // Drops the texts of the first save, so the empty check at the end speaks of the second save
    // alone. No percentage is queued either, as none should be asked for.
    guion.limpia();
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")),
              (QStringList{"1", "2"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT dom FROM refcat")), (QStringList{"MAYOR BAJA"}));
    EXPECT_TRUE(guion.textos().isEmpty());
}

// The limit is worked out from the shares already registered, and then the window is driven
// against that same limit to show that both agree.
TEST_P(Arrendamiento347, LimiteDeUnaReferenciaConocida)
{
    const int y = Edition::actual().ano();
    const QDate hoy = QDate::currentDate();
    inmueble(kRef, QStringLiteral("1"));
    // 50 + 10 of the year; a transfer done today takes all of another holder's 20; a
    // transfer still to come takes nothing yet; a holder of another year does not count.
    titular(kRef, QStringLiteral("A11111111"), y, 50, 10);
    titular(kRef, QStringLiteral("D33333333"), QVariant(), 20, 0, hoy, 20);
    titular(kRef, QStringLiteral("E44444444"), 0, 0, 0, hoy.addDays(1), 0);
    titular(kRef, QStringLiteral("F55555555"), y, 0, 0, hoy.addDays(1), 0);
    titular(kRef, QStringLiteral("C22222222"), y - 2, 30);
    // 100 - (50 + 10) - (20 - 20) = 40. Usufruct counts like ownership. Had the transfer done
    // today been ignored the result would be 20, and had the share of two years ago been counted
    // it would be 10.
    EXPECT_DOUBLE_EQ(Frm347Arr::LimiteTitularidad(kRef), 40);

    Frm347Arr &f = abre();
    domicilio(kRef);
    // 40.01 and -0.5 fall just outside the range and are refused, which accounts for the two
    // messages; 40.0 is the limit itself and passes.
    guion.respondeDato(Valor(40.01)).respondeDato(Valor(-0.5)).respondeDato(Valor(40.0));
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos().count(QStringLiteral("El Porcentaje de titularidad debe ser inferior o igual a 40%")), 2);
    EXPECT_TRUE(guion.contiene(QStringLiteral("con un porcentaje de titularidad del 40%.")));
    // The stored street "VIEJA" is replaced without a question, because no other company's return
    // declares this property.
    EXPECT_EQ(registro(QStringLiteral("SELECT dom FROM refcat")), (QStringList{"MAYOR"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT nif, ejer, portitularidad FROM refcatdateco WHERE nif = 'B00000001'")),
              (QStringList{"B00000001|" + ano + "|40"}));
}

TEST_P(Arrendamiento347, LimiteSinTitularesOCompleto)
{
    const int y = Edition::actual().ano();
    struct Caso {
        const char *ref;
        QList<double> partes;
        double limite;
    };
    // What is left is 100 less the sum: 25 + 25 leaves 50. When nothing is left the limit goes
    // back to 100 instead of 0, both for 60 + 40 and for 80 + 40, which would otherwise give -20.
    const Caso casos[] = {{"R0", {}, 100}, {"R1", {25, 25}, 50}, {"R2", {60, 40}, 100}, {"R3", {80, 40}, 100}};
    for (const Caso &c : casos) {
        int n = 0;
        // Each share goes to its own holder, N1, N2 and so on, so the shares add up as different
        // people's.
        for (double p : c.partes)
            titular(QString::fromLatin1(c.ref), QStringLiteral("N%1").arg(++n), y, p);
        EXPECT_DOUBLE_EQ(Frm347Arr::LimiteTitularidad(QString::fromLatin1(c.ref)), c.limite) << c.ref;
    }
}

// A holder stored with a null year is recognised as well: no percentage is asked and no second
// holder row appears. The address in the register is still brought up to date.
TEST_P(Arrendamiento347, TitularYaRegistradoNoSePregunta)
{
    inmueble(kRef, QStringLiteral("1"));
    titular(kRef, QStringLiteral("B00000001"), QVariant(), 100);
    Frm347Arr &f = abre();
    domicilio(kRef);
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_TRUE(guion.textos().isEmpty());
    EXPECT_EQ(registro(QStringLiteral("SELECT COUNT(*) FROM refcatdateco")), (QStringList{"1"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT dom FROM refcat")), (QStringList{"MAYOR"}));
}

// A registered property that other companies' returns of the year declare is not
// rewritten unseen: the question shows the register's data, the typed ones and those
// returns. "No" saves the lease line and leaves the register as it was; "Sí" updates
// it as before; data equal to the register's ask nothing.
TEST_P(Arrendamiento347, InmuebleQueDeclaranOtrasEmpresasPreguntaAntesDeCambiarlo)
{
    // "ATOCHA" differs from the "MAYOR" typed later. That difference, together with the returns
    // inserted below, is what brings up the question.
    inmueble(kRef, QStringLiteral("1"), QStringLiteral("ATOCHA"));
    InsertaFila(modelos(), QStringLiteral("mod180"),
                {{QStringLiteral("ano"), ano.toInt()}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 2},
                 {QStringLiteral("cif"), QStringLiteral("B00000002")}, {QStringLiteral("b180_cod"), 1},
                 {QStringLiteral("b180_refcat"), kRef}});
    // A company of the other application, "O". It must appear in the question too, named with its
    // program, while company 2 of the current application is named by number alone.
    InsertaFila(modelos(), QStringLiteral("mod347arr"),
                {{QStringLiteral("ano"), ano.toInt()}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), 3},
                 {QStringLiteral("code"), 0}, {QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347_cla"), QStringLiteral("B")},
                 {QStringLiteral("b347arr_cod"), 1}, {QStringLiteral("b347arr_refa"), kRef}});
    // Another year's return does not count.
    InsertaFila(modelos(), QStringLiteral("mod180"),
                {{QStringLiteral("ano"), ano.toInt() - 1}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 7},
                 {QStringLiteral("cif"), QStringLiteral("B00000007")}, {QStringLiteral("b180_cod"), 1},
                 {QStringLiteral("b180_refcat"), kRef}});
    // The whole text is compared, so the layout counts. Parts of an address that the register
    // lacks are left out: "CALLE ATOCHA" stands alone while the typed address has number, postcode
    // and town. Company 7, of the year before, must not be listed.
    const QString pregunta =
        QStringLiteral("La referencia catastral 9872023VH5797S0001WX ya está en el fichero de Referencias Catastrales con otros "
                       "datos:\r\n\r\nEn el fichero: CALLE ATOCHA; situación 1; naturaleza 1\r\nTecleado: CALLE MAYOR NUM 12, "
                       "50001 ZARAGOZA; situación 1; naturaleza 1\r\n\r\nDeclaran este inmueble:\r\n- Empresa 2: modelo 180\r\n"
                       "- Empresa 3 de Kex: modelo 347\r\n\r\n¿Desea cambiar los datos del inmueble en el fichero de "
                       "Referencias Catastrales? Si responde No, el arrendamiento se graba y el fichero queda como estaba.");
    const QString registrado = QStringLiteral("SELECT sig, dom, tiponum, num, pob, cpos FROM refcat");
    Frm347Arr &f = abre();
    domicilio(kRef);
    guion.responde(ComunI::vbNo);
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos(), QStringList{pregunta});
    EXPECT_EQ(lineas(), (QStringList{"4|1|B|1500.75|1|9872023VH5797S0001WX|CALLE|MAYOR|50001|1"}));
    EXPECT_EQ(registro(registrado), (QStringList{"CALLE|ATOCHA||||"}));
    // After "No" the holder is not recorded and no percentage is asked, since the question was the
    // one text shown. The register is left alone as a whole, not just the address.
    EXPECT_TRUE(registro(QStringLiteral("SELECT nif FROM refcatdateco")).isEmpty());

    guion.limpia();
    f.Txtnum(3)->setValor(200);
    domicilio(kRef);
    // The answers are queued in the order in which the save asks: first whether to change the
    // property, then the percentage, because the earlier "No" left the holder unregistered.
    guion.responde(ComunI::vbYes).respondeDato(Valor(100.0));
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos().value(0), pregunta);
    EXPECT_EQ(registro(registrado), (QStringList{"CALLE|MAYOR|NUM|12|ZARAGOZA|50001"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT nif FROM refcatdateco")), QStringList{"B00000001"});

    guion.limpia();
    f.Txtnum(3)->setValor(300);
    domicilio(kRef);
    // Both reasons to ask are gone by now: the register holds the typed data and the holder. The
    // third save therefore needs no queued answer, although the other companies still declare the
    // property.
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineas().size(), 3);
}

TEST_P(Arrendamiento347, ComprobacionesDeCampos)
{
    Frm347Arr &f = abre();
    struct Caso {
        const char *tipo;
        bool pasa;
    };
    // The match is exact: a trailing dot, lower case and an empty box all fail. setText puts the
    // text in the box directly, so values that a user could not type reach the check.
    for (const Caso &c : {Caso{"KM", true}, Caso{"KM.", false}, Caso{"", false}, Caso{"S/N", true}, Caso{"OTR", true},
                          Caso{"num", false}}) {
        guion.limpia();
        f.Txttex(10)->setText(QString::fromLatin1(c.tipo));
        EXPECT_EQ(f.ValidaCampo(f.Txttex(10), false), c.pasa) << c.tipo;
        EXPECT_EQ(guion.contiene(QStringLiteral("Tipo de numeración incorrecto. Valores válidos: NUM,KM,S/N,OTR.")), !c.pasa);
    }
    guion.limpia();
    f.Txttex(8)->setText(QStringLiteral("CALLX"));
    EXPECT_FALSE(f.ValidaCampo(f.Txttex(8), false));
    EXPECT_TRUE(guion.contiene(QStringLiteral("El Tipo de Via: CALLX No existe")));
    // A street type that is not in the tables is also wiped from its box, so the wrong text cannot
    // be saved later.
    EXPECT_EQ(f.Txttex(8)->text(), "");
    f.Txttex(22)->setText(QStringLiteral("77"));
    EXPECT_FALSE(f.ValidaCampo(f.Txttex(22), false));
    EXPECT_TRUE(guion.contiene(QStringLiteral("El código 77 no es de ninguna provincia")));
    // An amount of 0 is refused before anything else.
    domicilio(kRef);
    // The address is complete and valid, so the amount is the one thing left to refuse. Comparing
    // the whole list of texts shows that no other question came up.
    f.Txtnum(3)->setValor(0);
    guion.limpia();
    EXPECT_FALSE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos(), (QStringList{"Debe introducir el importe"}));
    EXPECT_TRUE(lineas().isEmpty());
}

// Every numbering type can be typed (letters, digits and "/", no other symbol), and
// the street type "CL" that the property register keeps is taken as the agency's
// "CALLE": a lease of a registered property with both is saved.
TEST_P(Arrendamiento347, SeTecleaCadaTipoDeNumeracionYSeTomaLaSiglaDelRegistro)
{
    Frm347Arr &f = abre();
    txtLetras *tn = f.Txttex(10);
    for (const char *tipo : {"NUM", "KM", "S/N", "OTR"}) {
        tn->clear();
        tn->setFocus();
        // Real key presses go through the box's own filter, which setText would not exercise.
        // "S/N" is the case that needs the slash let through.
        QTest::keyClicks(tn, QString::fromLatin1(tipo));
        EXPECT_EQ(tn->text(), QString::fromLatin1(tipo));
        guion.limpia();
        EXPECT_TRUE(f.ValidaCampo(tn, false)) << tipo;
        EXPECT_TRUE(guion.textos().isEmpty());
    }
    tn->clear();
    // The filter drops the hyphen and the dot one key at a time and keeps the letters, so "KM"
    // remains and the text is still a valid type.
    QTest::keyClicks(tn, QStringLiteral("K-.M"));
    EXPECT_EQ(tn->text(), "KM");

    InsertaFila(zavoruzadi(), QStringLiteral("refcat"),
                {{QStringLiteral("ref"), kRef}, {QStringLiteral("situ"), QStringLiteral("1")}, {QStringLiteral("sig"), QStringLiteral("CL")},
                 {QStringLiteral("dom"), QStringLiteral("ATOCHA")}, {QStringLiteral("tiponum"), QStringLiteral("S/N")},
                 {QStringLiteral("pob"), QStringLiteral("MADRID")}, {QStringLiteral("mun"), QStringLiteral("MADRID")},
                 {QStringLiteral("codmun"), QStringLiteral("079")}, {QStringLiteral("cpro"), QStringLiteral("28")},
                 {QStringLiteral("cpos"), QStringLiteral("28012")}, {QStringLiteral("naturaleza"), QStringLiteral("1")}});
    // With the holder already at 100 for this year the save has no percentage to ask, so the empty
    // list of texts at the end is a fair check.
    titular(kRef, QStringLiteral("B00000001"), ano, 100);
    f.Txttex(7)->setText(kRef);
    guion.limpia();
    f.CargaInmueble();   // as when it is picked from the register's list
    // Loading copies the register's "CL" as it is. The change to "CALLE" happens in ValidaCampo,
    // so the order load, validate, save is what puts the agency's form in the lease line.
    EXPECT_EQ(f.Txttex(8)->text(), "CL");
    EXPECT_EQ(f.Txttex(10)->text(), "S/N");
    EXPECT_TRUE(f.ValidaCampo(f.Txttex(8), false));
    EXPECT_EQ(f.Txttex(8)->text(), "CALLE");
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    // An image is written when KARDO_CAPTURA gives a file name, and on one engine alone, as both
    // would write to the same file. "x.png" becomes "x-arr-sn.png".
    if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
        EXPECT_TRUE(f.grab().save(QString::fromLocal8Bit(destino).replace(".png", QStringLiteral("-arr-sn.png"))));
    }
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join('\n').toStdString();
    EXPECT_EQ(lineas(), (QStringList{"4|1|B|1500.75|1|9872023VH5797S0001WX|CALLE|ATOCHA|28012|1"}));
}

// A reference without the usual cadastral form, here six characters, is neither refused nor
// altered: it is stored in the lease line and opens a register row like any other.
TEST_P(Arrendamiento347, SinReferenciaCatastralSeTomaTalCual)
{
    Frm347Arr &f = abre();
    domicilio(QStringLiteral("SINRC1"));
    guion.respondeDato(Valor(100.0));
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(lineas(), (QStringList{"4|1|B|1500.75|1|SINRC1|CALLE|MAYOR|50001|1"}));
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, dom FROM refcat")), (QStringList{"SINRC1|MAYOR"}));
}

TEST_P(Arrendamiento347, UnRegistroParaLasDosAplicaciones)
{
    // The bookkeeping program's companies record their properties in the same register.
    for (const char *apli : {"C", "O"}) {
        // Switches the application before the window is opened. Each turn uses a reference of its
        // own, so each has a new holder and takes the percentage queued for it.
        empieza(QString::fromLatin1(apli));
        abre();
        domicilio(QStringLiteral("SINRC") + QLatin1String(apli));
        guion.respondeDato(Valor(100.0));
        EXPECT_TRUE(w->GrabaArrendamiento()) << apli;
    }
    EXPECT_EQ(registro(QStringLiteral("SELECT ref FROM refcat ORDER BY ref")), (QStringList{"SINRCC", "SINRCO"}));
    // The register is shared but the lease lines are not: numbering starts at 1 again for the
    // second application, with the same company and party.
    EXPECT_EQ(filas(1, QStringLiteral("apli, b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("apli")),
              (QStringList{"C|1", "O|1"}));
}

// Index 4 is the situation stored as 5, abroad. The address is typed beforehand so that the test
// sees the boxes being emptied as well as disabled; the town, box 19, stays open.
TEST_P(Arrendamiento347, InmuebleEnElExtranjero)
{
    Frm347Arr &f = abre();
    domicilio(kRef);
    f.Cmbsitua->setCurrentIndex(4);
    for (int i : {7, 20, 21, 22, 23}) {
        EXPECT_FALSE(f.Txttex(i)->isEnabled()) << i;
        EXPECT_EQ(f.Txttex(i)->text(), "") << i;
    }
    EXPECT_TRUE(f.Txttex(19)->isEnabled());
    // Saved without reference, and nothing goes to the register.
    EXPECT_TRUE(f.GrabaArrendamiento());
    // Reference and postcode are blank in the stored line while street type and street remain. No
    // percentage was queued, as a property abroad has no holder to record.
    EXPECT_EQ(lineas(), (QStringList{"4|1|B|1500.75|5||CALLE|MAYOR||1"}));
    EXPECT_TRUE(registro(QStringLiteral("SELECT ref FROM refcat")).isEmpty());
    EXPECT_TRUE(registro(QStringLiteral("SELECT ref FROM refcatdateco")).isEmpty());
    EXPECT_TRUE(guion.textos().isEmpty());
    // Choosing a situation other than abroad must open the boxes again, or a wrong choice in the
    // combo could not be undone in the same window.
    f.Cmbsitua->setCurrentIndex(2);
    for (int i : {7, 20, 21, 22, 23})
        EXPECT_TRUE(f.Txttex(i)->isEnabled()) << i;
}

// In these modes the window serves another return: it takes the reference from its caller and
// writes to the register without adding a lease line. Tag tells the caller how it ended, "ESC"
// after Escape and empty after a save.
TEST_P(Arrendamiento347, Modos184Y180)
{
    Frm347Arr &f = abre(QStringLiteral("184"), -1, QStringLiteral("R184"), QStringLiteral("E00000009"));
    EXPECT_FALSE(f.Txtnum(3)->isVisible());
    EXPECT_TRUE(f.CmbNat->isVisible());
    EXPECT_FALSE(f.Txttex(7)->isEnabled());
    EXPECT_EQ(f.Txttex(7)->text(), "R184");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.Tag, "ESC");
    EXPECT_FALSE(f.isVisible());

    abre(QStringLiteral("184"), -1, QStringLiteral("R184"), QStringLiteral("E00000009"));
    // Box 7 is disabled here, so the empty reference is skipped and "R184" is the one saved.
    domicilio(QString());
    guion.respondeDato(Valor(100.0));
    EXPECT_TRUE(w->GrabaArrendamiento());
    EXPECT_EQ(w->Tag, "");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, dom FROM refcat")), (QStringList{"R184|MAYOR"}));
    // The holder is the NIF passed to the window, E00000009, not the company's B00000001 used in
    // the lease mode.
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, nif, portitularidad FROM refcatdateco")), (QStringList{"R184|E00000009|100"}));

    // 180: a property stored abroad is refused as the window opens and again on saving.
    inmueble(QStringLiteral("R180"), QStringLiteral("5"));
    // The texts are cleared before opening, because the refusal under test already appears while
    // the window is being shown.
    guion.limpia();
    abre(QStringLiteral("180"), -1, QStringLiteral("R180"), QStringLiteral("E00000009"));
    const QString extranjero = QStringLiteral("En el modelo 180 no se pueden declarar inmuebles situados en el extranjero");
    EXPECT_EQ(guion.textos(), (QStringList{extranjero}));
    EXPECT_FALSE(w->CmbNat->isVisible());
    EXPECT_TRUE(w->Label4->isVisible());
    // The stored address is loaded in spite of the message, and the window stays open.
    EXPECT_EQ(w->Txttex(9)->text(), "VIEJA");
    domicilio(QString());
    // Opening gave one message and this attempt gives the second, hence the count of 2.
    EXPECT_FALSE(w->GrabaArrendamiento());
    EXPECT_EQ(guion.textos().count(extranjero), 2);
    EXPECT_TRUE(w->isVisible());
}

TEST_P(Arrendamiento347, LineasNumeradasPorDeclarado)
{
    titular(kRef, QStringLiteral("B00000001"), Edition::actual().ano(), 100);
    inmueble(kRef, QStringLiteral("1"));
    for (int l : {1, 2, 5})
        lineaArrendamiento(4, l, 10);
    Frm347Arr &f = abre();
    domicilio(kRef);
    EXPECT_TRUE(f.GrabaArrendamiento());
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")),
              (QStringList{"1", "2", "5", "6"}));
    // A stored line is changed in place and the window closes.
    abre(QString(), 5);
    EXPECT_DOUBLE_EQ(w->Txtnum(3)->Valor(), 10);
    domicilio(kRef);
    w->Txtnum(3)->setValor(77);
    EXPECT_TRUE(w->GrabaArrendamiento());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod, b347arr_impa"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")),
              (QStringList{"1|10", "2|10", "5|77", "6|1500.75"}));
}

TEST_P(Arrendamiento347, LineaBorradaEnOtroPuesto)
{
    const QString perdida = QStringLiteral("El arrendamiento ya no existe: otro puesto lo ha borrado.");
    Frm347Arr &f = abre(QString(), 3);
    EXPECT_EQ(guion.textos(), (QStringList{perdida}));
    f.Txtnum(3)->setValor(50);
    domicilio(kRef);
    EXPECT_FALSE(f.GrabaArrendamiento());
    EXPECT_EQ(guion.textos().count(perdida), 2);
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(registro(QStringLiteral("SELECT ref FROM refcat")).isEmpty());
}

// Another workstation changed the lease line since this window read it: the save here
// is refused in the program's words, naming who and when; the other's line and the
// register stay, and the window stays open with what was typed.
TEST_P(Arrendamiento347, LineaCambiadaEnOtroPuestoNoSeSobrescribe)
{
    // Holder and property are registered first, so neither a percentage nor a new register row
    // gets in the way and the refusal is what the save meets.
    titular(kRef, QStringLiteral("B00000001"), Edition::actual().ano(), 100);
    inmueble(kRef, QStringLiteral("1"));
    lineaArrendamiento(4, 1, 10);
    // This side gets a name of its own, different from the PUESTO-B that signs the other change in
    // the history.
    Mmain::Valores().Equipo = QStringLiteral("PUESTO-A");
    Frm347Arr &f = abre(QString(), 1);
    ASSERT_DOUBLE_EQ(f.Txtnum(3)->Valor(), 10);
    domicilio(kRef);
    f.Txtnum(3)->setValor(77);
    OtroPuesto otro(modelos());
    // The amount and its history entry go in together. The entry is dated one second ahead so that
    // it falls after the moment the window read the line, even when both happen within the same
    // second.
    ASSERT_TRUE(otro.enTransaccion(
        {{QStringLiteral("UPDATE mod347arr SET b347arr_impa = 30 WHERE emp = 1 AND b347arr_cod = 1"), {}},
         {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                         "VALUES ('347', 2021, 1, 'C', 0, 'MOD', ?, 'luis@PUESTO-B')"),
          {QDateTime::currentDateTime().addSecs(1)}}}))
        << otro.error().toStdString();
    const QStringList antes = registro(QStringLiteral("SELECT ref, sig, dom FROM refcat"));
    EXPECT_FALSE(f.GrabaArrendamiento());
    // Fatal, because last() on an empty list is not allowed.
    ASSERT_FALSE(guion.textos().isEmpty());
    EXPECT_TRUE(guion.textos().last().startsWith(
        QStringLiteral("Otro puesto ha cambiado esta declaración desde que usted la abrió: luis@PUESTO-B")))
        << guion.textos().join(" | ").toStdString();
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_cod, b347arr_impa"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")),
              QStringList{"1|30"});
    EXPECT_EQ(registro(QStringLiteral("SELECT ref, sig, dom FROM refcat")), antes);
    EXPECT_TRUE(f.isVisible());
    // Line and window now differ on purpose: 30 is stored and the 77 typed is still on screen for
    // the user to decide.
    EXPECT_DOUBLE_EQ(f.Txtnum(3)->Valor(), 77);
}

// The lease window opened over the editor writes under the editor's copy of the return:
// a return another workstation locked, or a lease it changed, since the editor read it
// refuses the line, offers to read it again as every editor does, and on "Sí" the
// window shows the line as stored, not the amount refused.
TEST_P(Arrendamiento347, DesdeElEditorLaNegativaOfreceCargarDeNuevo)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B00000001', 1)"),
                       zavoruzadi());
    direccion(QStringLiteral("B00000001"), QStringLiteral("MUEBLES DEL JALON SL"));
    titular(kRef, QStringLiteral("B00000001"), Edition::actual().ano(), 100);
    inmueble(kRef, QStringLiteral("1"));
    struct Caso {
        const char *nombre, *cambio;
    };
    // The first change touches the return and leaves the lease at 10; the second touches the lease
    // itself. The first letters of the name pick the expected amount at the end of the loop.
    const Caso casos[] = {{"bloqueada", "UPDATE mod347 SET bloqueo = 'S' WHERE emp = 1"},
                          {"arrendamiento cambiado", "UPDATE mod347arr SET b347arr_impa = 30 WHERE emp = 1"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both turns share one database, so the rows of the previous case are removed before the
        // return is built again.
        for (const char *t : {"mod347", "mod347arr"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), {}, modelos());
        parte(1, 4, QStringLiteral("B"), QStringLiteral("B12345674"), 4000);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_aln = 'S', b347_cpro = '50' WHERE emp = 1"), {}, modelos());
        lineaArrendamiento(4, 1, 10);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347arr SET b347arr_refa = ?, b347arr_situa = '1' WHERE emp = 1"), {kRef},
                           modelos());
        auto e = std::make_unique<Frm347>();
        e->Emp = 1;
        e->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
        e->SeleccionaClave(QStringLiteral("B"));
        ASSERT_EQ(e->filasArrendamientos(), 1);
        // The change must come after the editor has loaded the return. Made earlier, the editor
        // would simply read it and there would be nothing to refuse.
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.enTransaccion(
            {{QString::fromLatin1(c.cambio), {}},
             {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                             "VALUES ('347', 2021, 1, 'C', 0, 'MOD', ?, 'luis@PUESTO-B')"),
              {QDateTime::currentDateTime().addSecs(1)}}}))
            << otro.error().toStdString();
        // Taken after the other workstation's change, so the later comparison shows that its data,
        // not the editor's older copy, is what stays.
        const QStringList antes = lineas();
        guion.limpia();
        guion.responde(ComunI::vbYes);
        // Starting values that fail the checks below if the timer never finds the window: -1 is
        // neither 10 nor 30, and grabada begins as true.
        double mostrado = -1;
        bool grabada = true;
        QTimer espera;
        // ModificaArrendamiento does not return until its lease window is closed, so the window
        // has to be driven from a timer that fires inside that call.
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<Frm347Arr *>(t); v && v->isVisible()) {
                    // Stopped before anything else: the save shows messages, and a further tick in
                    // the meantime would run this block again on the same window.
                    espera.stop();
                    v->Txtnum(3)->setValor(77);
                    // The same address that domicilio types, repeated because that helper works on
                    // w and this window belongs to the editor. The reference is left as loaded
                    // from the stored line.
                    for (const auto &[i, x] : QList<QPair<int, QString>>{{8, "CALLE"}, {9, "MAYOR"}, {10, "NUM"}, {11, "12"},
                                                                          {19, "ZARAGOZA"}, {20, "ZARAGOZA"}, {21, "50297"},
                                                                          {22, "50"}, {23, "50001"}})
                        if (v->Txttex(i)->isEnabled())
                            v->Txttex(i)->setText(x);
                    grabada = v->GrabaArrendamiento();
                    mostrado = v->Txtnum(3)->Valor();
                    // Closing the window is what lets ModificaArrendamiento return to the test.
                    v->close();
                }
        });
        espera.start(20);
        e->ModificaArrendamiento();
        EXPECT_FALSE(grabada);
        const QStringList t = guion.textos().filter(QStringLiteral("Otro puesto ha cambiado esta declaración"));
        ASSERT_EQ(t.size(), 1) << guion.textos().join(" | ").toStdString();
        EXPECT_TRUE(t.first().contains(QStringLiteral("¿Desea cargarla de nuevo?"))) << t.first().toStdString();
        EXPECT_EQ(lineas(), antes);
        // After "Sí" the box holds the stored amount: 30 where the lease was changed, 10 where the
        // return was merely locked. The 77 that was refused must not remain.
        EXPECT_DOUBLE_EQ(mostrado, QByteArray(c.nombre).startsWith("arr") ? 30 : 10);
        e->close();
    }
}

// Opens the window in its three modes and checks that it can be drawn. The files are extra output
// for when KARDO_CAPTURA is set.
TEST_P(Arrendamiento347, Captura)
{
    const QByteArray destino = qgetenv("KARDO_CAPTURA");
    for (const char *modo : {"", "184", "180"}) {
        abre(QString::fromLatin1(modo), -1, QStringLiteral("R1"), QStringLiteral("E00000009"));
        domicilio(kRef);
        // Lets pending layout and paint events run before the window is grabbed and measured.
        QApplication::processEvents();
        const QPixmap p = w->grab();
        EXPECT_FALSE(p.isNull());
        // The situation box shows its longest text whole.
        const QFontMetrics fm(w->Cmbsitua->font());
        // The box must be wider than the drawn text by more than 20 pixels, for each entry and in
        // each mode, so a longer entry added later fails here.
        for (int i = 0; i < w->Cmbsitua->count(); ++i)
            EXPECT_GT(w->Cmbsitua->width(), fm.horizontalAdvance(w->Cmbsitua->itemText(i)) + 20) << modo << " " << i;
        if (!destino.isEmpty() && GetParam() == Motor::SQLite) {
            // The mode becomes part of the name, giving "-arr.png", "-arr184.png" and
            // "-arr180.png", so the three images do not overwrite one another.
            EXPECT_TRUE(p.save(QString::fromLocal8Bit(destino).replace(".png", QStringLiteral("-arr%1.png").arg(QLatin1String(modo)))));
        }
    }
}

// Runs the whole suite once per engine given by motores(), with the engine's name in the test
// name. GetParam() tells a test which one it is on.
INSTANTIATE_TEST_SUITE_P(Motores, Arrendamiento347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
