// The 190 read from AEAT files: last year's (identity only, arrears passed over,
// recodings, duplicates, options) and this year's (amounts with their sign rule,
// accrual years, codes after the stored ones, certificates), and the refusals.

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "codelists/clsdirconkex.h"
#include "import/importa190.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "hostiles.h"

#include <QTemporaryDir>
#include <utility>

namespace {

using Campos = std::initializer_list<std::pair<int, const char *>>;

// An entity's name field is kept whole, its trailing blanks included.
const QString kEntidad = QStringLiteral("ASESORES DEL SUR SL").leftJustified(40);

// A 500-character record: blanks, zeros in the number fields a writer fills
// (81-157, 167-168, 170-321), then the given texts at their positions.
QString registro(Campos campos)
{
    // Positions count from 1, as in the record layout, hence the pos - 1 and i - 1 below. Each
    // text overwrites as many characters as it has, so the record stays at 500 as long as no text
    // runs past the end.
    QString r(500, QLatin1Char(' '));
    for (int i = 81; i <= 321; ++i)
        if ((i < 158 || i > 166) && i != 169)
            r[i - 1] = QLatin1Char('0');
    // The texts go in after the zeros, so a sign or a blank given for a number field replaces the
    // filler there.
    for (const auto &[pos, txt] : campos) {
        const QString t = QString::fromLatin1(txt);
        r.replace(pos - 1, t.size(), t);
    }
    return r;
}

// A recipient's record: NIF at 18, name in the 40 characters from 36 to 75, key at 78, subkey at
// 79 and accrual year at 148. The texts in mas are written last and win over these and over the
// zeros.
QString perceptor(const char *nif, const char *nombre, const char *cla, const char *scla, const char *eje, Campos mas = {})
{
    QString r = registro({{1, "2190"}, {18, nif}, {36, nombre}, {76, "28"}, {78, cla}, {79, scla}, {148, eje}});
    for (const auto &[pos, txt] : mas) {
        const QString t = QString::fromLatin1(txt);
        r.replace(pos - 1, t.size(), t);
    }
    return r;
}

// Works on company 7 of the active edition's year. Each test gets its own fixture, so the options
// it changes in o and the file it writes in dir do not reach the next one.
class Fichero190Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        // Files are built as ano or ano - 1, so the tests follow the year of the edition instead
        // of a fixed one.
        ano = Edition::actual().ano();
        o.Emp = 7;
        o.CifE = QStringLiteral("B07000007");
        o.Ruta = dir.filePath(QStringLiteral("m190.txt"));
        // The statement starts with just the placeholder row, code 999999. A refused import has to
        // leave it as the single row; last year's import replaces it, while this year's keeps it
        // after the new rows.
        inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("b190_cod"), 999999}, {QStringLiteral("b190_nif"), QString()}});
    }
    // Returns void because ASSERT_TRUE needs it. A failed write marks the test as failed but
    // returns from this helper alone.
    void fichero(const QStringList &lineas) { ASSERT_TRUE(TextoAnsi::EscribeLineas(o.Ruta, lineas)); }
    QString cabecera(int ejercicio, const char *nif = "B07000007")
    {
        // The year's bytes are a temporary that lives until the end of this full expression, so
        // the pointer is still good while registro copies from it. Kept in a separate list, it
        // would dangle.
        return registro({{1, "1190"}, {5, QString::number(ejercicio).toLatin1().constData()}, {9, nif}});
    }
    // code|nif|ape1|ape2|nom|key|subkey|eje|rev|cif|ndir|nac|d3|hip|ertb|ertc|ertbe|ertce|ertcr
    QStringList filas()
    {
        Recordset rs;
        // Limited to company 7 and the year, so rows of other companies stay out of the
        // comparison; the order by code makes the result comparable line by line.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b190_cod, b190_nif, b190_ape1, b190_ape2, b190_nom, b190_cla, b190_scla, b190_eje, "
                                      "b190_rev, cif, ndir, b190_nac, b190_d3, b190_hip, b190ertb, b190ertc, b190ertbe, "
                                      "b190ertce, b190ertcr FROM mod190 WHERE emp = 7 AND ano = ? ORDER BY b190_cod"),
                       ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // Columns 0 to 13 are taken as text, null as empty. The five amounts, 14 to 18, are
            // printed with two decimals, null as 0.00, so the expected text does not depend on how
            // a number is stored.
            for (int i = 0; i < 19; ++i)
                c << (i >= 14 ? QString::number(QvaRCom::NuloACero(rs.campo(i)).numero(), 'f', 2)
                              : QvaRCom::NuloACadena(rs.campo(i)));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Rows are joined with line breaks so that a failed comparison of the two strings shows which
    // row differs.
    QString une(const QStringList &l) { return l.join(QLatin1Char('\n')); }
    int ano = 0;
    QTemporaryDir dir;
    OpcionesImportacion o;
};

TEST_P(Fichero190Prueba, FicheroDelAnoAnterior)
{
    // Ten records give four rows. The first carries birth year 1985 at 153 and the values at 223
    // and 254, which end in b190_d3 and b190_hip. The empty line and the 2180 record are passed
    // over, and the three blanks before the last record do not stop it from being read as L/01.
    fichero({cabecera(ano - 1),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000", {{153, "1985"}, {223, "1"}, {254, "1"}}),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "01", "0000"),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "01", "2019"),
             perceptor("B22222222", "ASESORES DEL SUR SL", "G", "01", "0000"),
             perceptor("B22222222", "ASESORES DEL SUR SL", "G", "04", "0000"),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "B", "00", "0000"),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000"),
             QString(),
             QStringLiteral("2180") + QString(496, QLatin1Char('0')),
             QStringLiteral("   ") + perceptor("33333333P", "RUIZ JUAN", "L", "01", "0000")});
    Guion g;
    EXPECT_TRUE(Importa190::ImportaFichero190(o));
    // Last year's import says nothing when it succeeds; this year's announces its end.
    EXPECT_TRUE(g.textos().isEmpty());
    const QString e = QString::number(ano);
    // A/00 and A/01 give A without subkey, the 2019 arrears are passed over, G/04 repeats
    // G/01, the B record is not saved but makes the next A a new row.
    EXPECT_EQ(une(filas()).toStdString(),
              une({QStringLiteral("1|11111111H|GARCIA|LOPEZ|ANA|A||%1|F|B07000007|0|1985|1|1|0.00|0.00|0.00|0.00|0.00").arg(e),
                   QStringLiteral("2|B22222222|%2|||G|01|%1|F|B07000007|0|0|0|0|0.00|0.00|0.00|0.00|0.00").arg(e, kEntidad),
                   QStringLiteral("3|11111111H|GARCIA|LOPEZ|ANA|A||%1|F|B07000007|0|0|0|0|0.00|0.00|0.00|0.00|0.00").arg(e),
                   QStringLiteral("4|33333333P|RUIZ||JUAN|L|01|%1|F|B07000007|0|0|0|0|0.00|0.00|0.00|0.00|0.00").arg(e)})
                  .toStdString());
}

TEST_P(Fichero190Prueba, FicheroNoValidoOInexistente)
{
    // An empty list means that no file is written; a list with one empty string is a file that
    // exists but has no header. The others have another declarant's NIF, a year two back, and a
    // header cut in the middle of the NIF.
    const std::pair<QStringList, QString> casos[] = {
        {{}, QStringLiteral("El fichero no existe.")},
        {{QString()}, QStringLiteral("El fichero de importación no es válido.")},
        {{cabecera(ano - 1, "B99999999")}, QStringLiteral("El fichero de importación no es válido.")},
        {{cabecera(ano - 2)}, QStringLiteral("El fichero de importación no es válido.")},
        {{QStringLiteral("1190%1B0700").arg(ano - 1)}, QStringLiteral("El fichero de importación no es válido.")},
    };
    for (const auto &[lineas, mensaje] : casos) {
        SCOPED_TRACE(mensaje.toStdString());
        // The file of the previous case has to go first, or the case without a file would find it.
        QFile::remove(o.Ruta);
        if (!lineas.isEmpty())
            fichero(lineas);
        Guion g;
        EXPECT_FALSE(Importa190::ImportaFichero190(o));
        EXPECT_EQ(g.textos(), QStringList{mensaje});
        EXPECT_EQ(filas().size(), 1);
    }
}

TEST_P(Fichero190Prueba, RegistroMalFormadoNoGrabaNada)
{
    fichero({cabecera(ano - 1), perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000"),
             perceptor("22222222J", "RUIZ JUAN", "L", "01", "0000", {{153, "19 5"}})});
    Guion g;
    EXPECT_FALSE(Importa190::ImportaFichero190(o));
    ASSERT_EQ(g.textos().size(), 1);
    // Just the start is compared, as the detail of the error follows it.
    EXPECT_TRUE(g.textos().at(0).startsWith(QStringLiteral("Se ha producido un error procesando el fichero. Línea 3: ")));
    // Nothing written, the placeholder kept.
    ASSERT_EQ(filas().size(), 1);
    EXPECT_TRUE(filas().at(0).startsWith(QStringLiteral("999999|")));
    // Without the option the field is not read and the file goes in.
    o.ChkDatAdi = 0;
    EXPECT_TRUE(Importa190::ImportaFichero190(o));
    // Two recipients and no placeholder: with 999999 still there the count would be three.
    EXPECT_EQ(filas().size(), 2);
}

TEST_P(Fichero190Prueba, FicheroDelAnoActualConImportes)
{
    // Code 5 of company 7 is the one to continue from. The code 20 of company 8 and the
    // placeholder's 999999 must not count, so the first new row is 6.
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b190_cod"), 5},
                                       {QStringLiteral("b190_nif"), QStringLiteral("99999999R")}});
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 8}, {QStringLiteral("ano"), ano},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b190_cod"), 20}});
    // Amounts are 13 digits in cents. N at 81 makes the base negative and, with it, its
    // withholding at 95, which has no sign of its own: N0000000012345 gives -123.45 and
    // 0000000001234 gives -12.34. The sign at 108 does the same for the second pair, so in the
    // next record 0000000001500 at 122 is stored as -15.00.
    fichero({cabecera(ano),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000",
                       {{81, "N0000000012345"}, {95, "0000000001234"}, {108, " 0000000010000"}, {122, "0000000001500"},
                        {135, "0000000000500"}, {153, "1985"}, {223, "2"}}),
             perceptor("B22222222", "ASESORES DEL SUR SL", "G", "04", "2020",
                       {{81, " 0000000100000"}, {95, "0000000015000"}, {108, "N0000000010000"}, {122, "0000000001500"}}),
             perceptor("B22222222", "ASESORES DEL SUR SL", "G", "04", "2020")});
    Guion g;
    EXPECT_TRUE(Importa190::ImportaFichero190Actual(o));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso finalizado.")});
    const QString e = QString::number(ano);
    // The stored rows stay; the file's follow the company's highest code, 5.
    const QStringList todas = filas();
    // The stored row 5, the three of the file and the placeholder. The last two records share NIF,
    // key, subkey and year and both go in as 7 and 8: here repeated ones are not merged as in last
    // year's file. The accrual year 2020 is kept, and 0000 becomes the current year.
    ASSERT_EQ(todas.size(), 5);
    EXPECT_TRUE(todas.first().startsWith(QStringLiteral("5|99999999R|")));
    EXPECT_TRUE(todas.last().startsWith(QStringLiteral("999999|")));
    EXPECT_EQ(une(todas.mid(1, 3)).toStdString(),
              une({QStringLiteral("6|11111111H|GARCIA|LOPEZ|ANA|A||%1|F|B07000007|0|1985|2|0|-123.45|-12.34|100.00|15.00|5.00").arg(e),
                   QStringLiteral("7|B22222222|%1|||G|04|2020|F|B07000007|0|0|0|0|1000.00|150.00|-100.00|-15.00|0.00").arg(kEntidad),
                   QStringLiteral("8|B22222222|%1|||G|04|2020|F|B07000007|0|0|0|0|0.00|0.00|0.00|0.00|0.00").arg(kEntidad)})
                  .toStdString());
}

TEST_P(Fichero190Prueba, FicheroDelAnoActualRechazado)
{
    const QString registroBueno = perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000");
    // The flag says whether certificates exist for the case. The last case has blanks where the
    // accrual year's digits go, in the third line, after a correct record that must not be stored.
    const std::tuple<QStringList, bool, QString> casos[] = {
        {{cabecera(ano - 1), registroBueno}, false, QStringLiteral("El fichero de importación no es válido.")},
        {{cabecera(ano, "B99999999"), registroBueno}, false, QStringLiteral("El fichero de importación no es válido.")},
        {{cabecera(ano), registroBueno}, true,
         QStringLiteral("No se permite la importación en caso de que los certificados ya esten generados.")},
        {{cabecera(ano), registroBueno, perceptor("22222222J", "RUIZ JUAN", "L", "01", "    ")}, false,
         QStringLiteral("Se ha producido un error procesando el fichero. Línea 3: ")},
    };
    for (const auto &[lineas, certificados, mensaje] : casos) {
        SCOPED_TRACE(mensaje.toStdString());
        fichero(lineas);
        // A row in cerret for the company, year and model is what counts as certificates already
        // issued.
        if (certificados)
            inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 7}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("ano"), ano}, {QStringLiteral("modelo"), QStringLiteral("190")}});
        Guion g;
        EXPECT_FALSE(Importa190::ImportaFichero190Actual(o));
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().at(0).startsWith(mensaje));
        EXPECT_EQ(filas().size(), 1);
        // Without this the next case would be refused for its certificates before its malformed
        // record was reached.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), ModSQL::Parametros{}, modelos());
    }
}

TEST_P(Fichero190Prueba, FicherosHostilesSeRechazanSinGrabarNada)
{
    // Correct records shared by both imports: they carry no year of the file, which is in the
    // header alone.
    const QStringList buenos = {perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000"),
                                perceptor("22222222J", "RUIZ JUAN", "L", "01", "0000"),
                                perceptor("B22222222", "ASESORES DEL SUR SL", "G", "01", "0000")};
    for (const bool actual : {false, true}) {
        const int ejercicio = actual ? ano : ano - 1;
        QString ajena = cabecera(ejercicio);
        // The foreign header keeps the right year and declarant and differs just in the model, 193
        // for 190, so the model alone has to cause the refusal.
        ajena.replace(0, 4, QStringLiteral("1193"));
        // Position 81 is where the first amount starts, with its sign. The import of last year's
        // file gets 0 in its place.
        for (const FicheroHostil &c : ficherosHostiles(cabecera(ejercicio), ajena, buenos, QStringLiteral("190"), actual ? 81 : 0)) {
            SCOPED_TRACE(c.nombre);
            fichero(c.lineas);
            Guion g;
            EXPECT_FALSE(actual ? Importa190::ImportaFichero190Actual(o) : Importa190::ImportaFichero190(o));
            ASSERT_EQ(g.textos().size(), 1);
            // The message received is printed on failure, since the case's name does not tell what
            // the import answered.
            EXPECT_TRUE(g.textos().at(0).startsWith(c.mensaje)) << g.textos().at(0).toStdString();
            EXPECT_EQ(filas().size(), 1);
        }
    }
}

// The third save refused (a NIF an index of the test takes once): the rows and
// the address-book entries saved before it are undone with it.
TEST_P(Fichero190Prueba, UnaGrabacionRechazadaDeshaceFilasYDirecciones)
{
    // The index leaves out the key, so 11111111H under key L collides with the row already saved
    // under A. The records are correct in themselves: the failure comes while saving, not while
    // reading.
    ModSQL::EjecutaSql(QStringLiteral("CREATE UNIQUE INDEX prueba_un_nif ON mod190 (emp, ano, apli, b190_nif)"), modelos());
    fichero({cabecera(ano), perceptor("11111111H", "GARCIA LOPEZ ANA", "A", "00", "0000"),
             perceptor("22222222J", "RUIZ SANZ JUAN", "L", "01", "0000"),
             perceptor("11111111H", "GARCIA LOPEZ ANA", "L", "01", "0000")});
    const ValoresPrograma &v = Mmain::Valores();
    // The address book is looked for in the origin connection when one is set, otherwise in the
    // ConnZavoruzadi one, which need not be the database that holds mod190.
    const QString origen = v.ConnOrigen.isEmpty() ? v.ConnZavoruzadi : v.ConnOrigen;
    // Counts the address entries of both recipients. Zero at the end shows that the undoing
    // reaches the address book as well as the statement.
    auto direcciones = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM ") + DirCon::Tabla(origen, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))
                               + QStringLiteral(" WHERE dir_nif IN ('11111111H', '22222222J')"),
                       ModSQL::Parametros{}, origen);
        return rs.campo(0).entero();
    };
    Guion g;
    EXPECT_FALSE(Importa190::ImportaFichero190Actual(o));
    EXPECT_EQ(g.errores(), 1);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La importación se ha interrumpido por un error al grabar. "
                                                     "No se ha importado ningún registro.")});
    EXPECT_EQ(filas().size(), 1);
    EXPECT_EQ(direcciones(), 0);
}

// Every test above runs once for each engine that motores() gives.
INSTANTIATE_TEST_SUITE_P(Motores, Fichero190Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
