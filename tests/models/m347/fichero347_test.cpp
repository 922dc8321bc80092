// The 347 AEAT file on both engines. The expected records are built here by hand
// from the record tables (each field put at its position in a blank record of
// 500): the declarant record with the counts and totals of the records written,
// the party records by key and NIF, then the property records; the cover line of
// the listing mode; the states of what was written.

#include "common/ficheros_ejecucion.h"
#include "models/m347/entorno347.h"
#include "models/m347/fichero347.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString registro(int largo, std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(largo, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}
QString relleno(const QString &s, int ancho) { return s.leftJustified(ancho, QLatin1Char(' '), true); }
const QString kCeroI = QStringLiteral(" 000000000000000");

class Fichero347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT\\"));
        ValoresDeArranque();
        empresa(1);
        empresa(2);
        direccion(QStringLiteral("B12345678"), QStringLiteral("EXPORTACIONES  DEL EBRO SL"));
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &p) {
            ventana = p;
            return QVariant();
        });
    }
    void empresa(int emp)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_pcon, emp_cargo) "
                                          "VALUES (?, 'O', 'B12345678', 1, 'Ana  Perez', 'Administradora')"),
                           {emp}, db->conn(QStringLiteral("zavoruzadi")));
    }
    void declarados()
    {
        // A purchase of -1,234.56 in the first quarter.
        Cls347 a = parte(1, 1, "A", "11111111H", -1234.56, 0, 0, 0, QStringLiteral("B12345678"));
        // Names as typed, with accents: the file writes them in upper case without.
        a.b347_ape1 = QStringLiteral("García");
        a.b347_ape2 = QStringLiteral("López");
        a.b347_Nom = QStringLiteral("ANA");
        a.b347_cpro = QStringLiteral("28");
        a.GrabarMod(false);
        // A lease with reverse charge, cash of an earlier year and three properties.
        Cls347 b;
        b.Anadir = true;
        b.Emp = 1;
        b.Cif = QStringLiteral("B12345678");
        b.b347_cod = 2;
        b.b347_cla = QStringLiteral("B");
        b.b347_Nif = QStringLiteral("22222222J");
        b.b347_Nifr = QStringLiteral("33333333P");
        b.b347_ape1 = QStringLiteral("ALQUILERES  NORTE SL");
        b.b347_cpro = QStringLiteral("50");
        b.b347_aln = QStringLiteral("S");
        b.b347_os = QStringLiteral("N");
        b.b347_deposito = QStringLiteral("X");
        b.b347_pasivo = QStringLiteral("S");
        b.b347_imp2T = 500;
        b.b347_impmet = 1234.56;
        b.b347_metejer = QStringLiteral("2019");
        b.GrabarMod(false);
        // A French party under the cash criterion, with cash of 2020.
        Cls347 f;
        f.Anadir = true;
        f.Emp = 1;
        f.Cif = QStringLiteral("B12345678");
        f.b347_cod = 3;
        f.b347_cla = QStringLiteral("B");
        f.b347_ape1 = QStringLiteral("DUPONT \u2013 SARL");   // en dash: a blank
        f.b347_cpro = QStringLiteral("99");
        f.b347_cpai = QStringLiteral("FR");
        f.b347_NifIvaDec = QStringLiteral("FR12345678901");
        f.b347_CPaiNifIvaDec = QStringLiteral("FR");
        f.b347_caja = QStringLiteral("S");
        f.b347_imp = 4000;
        f.b347_ImpCritC = 1500;
        f.b347_impmet = 7000;
        f.b347_metejer = QStringLiteral("2020");
        f.GrabarMod(false);
        // A marker left beside them is not declared.
        Cls347 m;
        m.Anadir = true;
        m.Emp = 1;
        m.Cif = QStringLiteral("B12345678");
        m.b347_cod = Cls347::kCodigoFicticio;
        m.GrabarMod(false);

        const auto inmueble = [](int n, const QString &situa, const QString &ref, double imp, const QString &cp) {
            Cls347Arr l;
            l.Emp = 1;
            l.b347_cod = 2;
            l.b347_cla = QStringLiteral("B");
            l.b347Arr_cod = n;
            l.b347Arr_situa = situa;
            l.b347Arr_refa = ref;
            l.b347Arr_impa = imp;
            l.b347Arr_codpos = cp;
            if (n == 1) {
                l.b347Arr_siga = QStringLiteral("CL");
                l.b347Arr_doma = QStringLiteral("Plaça Major");
                l.b347Arr_numa = QStringLiteral("5");
                l.b347Arr_pob = QStringLiteral("ZARAGOZA");
                l.b347Arr_muna = QStringLiteral("ZARAGOZA");
                l.b347Arr_codmun = QStringLiteral("50297");
                l.b347Arr_cppa = QStringLiteral("50");
            }
            l.Grabar(true);
        };
        inmueble(1, QStringLiteral("3"), QStringLiteral("1234567AB1234C0001XY"), 100, QStringLiteral("50001"));
        inmueble(2, QStringLiteral("4"), QStringLiteral("REF4"), 200, QStringLiteral("50002"));
        inmueble(3, QStringLiteral("5"), QStringLiteral("REF5"), 300, QStringLiteral("50003"));
    }
    QStringList lee(const QString &ruta, int largo)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray b = f.readAll();
        EXPECT_EQ(b.size() % (largo + 2), 0);
        QStringList r;
        for (qsizetype i = 0; i + largo + 2 <= b.size(); i += largo + 2) {
            EXPECT_EQ(b.mid(i + largo, 2), QByteArray("\r\n"));
            r << TextoAnsi::Decodifica(b.mid(i, largo));
        }
        return r;
    }
    QString carpeta;
    QVariantMap ventana;
};

QString cabecera(const QString &nifDeclarado, const QString &nifr, const QString &nombre, const QString &tipo)
{
    return QStringLiteral("2347") + QStringLiteral("2021B12345678") + nifDeclarado.rightJustified(9, QLatin1Char(' '))
         + nifr.rightJustified(9, QLatin1Char(' ')) + relleno(nombre, 40) + tipo;
}

TEST_P(Fichero347, RegistrosCalculadosAMano)
{
    declarados();
    Guion g;
    QString fichero;
    ASSERT_TRUE(Gen347::GeneraFichero347(1, 1, QStringLiteral("S"), QStringLiteral("3471234567890"), QStringLiteral("I"),
                                         QDate(2022, 2, 15), fichero));
    ASSERT_FALSE(fichero.isEmpty());
    EXPECT_TRUE(fichero.startsWith(carpeta));

    // Three party records (the marker is none of them), three properties; totals
    // -1,234.56 + 500 + 4,000 = 3,265.44 and 100 + 200 + 300 = 600.
    const QString tipo1 = registro(500, {{1, "1347"},
                                         {5, "2021B12345678"},
                                         {18, relleno("EXPORTACIONES DEL EBRO SL", 40)},
                                         {58, "T000000000"},
                                         {68, relleno("ANA PEREZ", 40)},
                                         {108, "3470000000000 S3471234567890"},
                                         {136, "000000003 000000000326544000000003 000000000060000"}});
    QString q0;
    for (int i = 0; i < 8; ++i)
        q0 += kCeroI;
    // Key A first; then key B by NIF: the French party (no NIF) before 22222222J.
    const QString dA = registro(500, {{1, cabecera("11111111H", "", "GARCIA LOPEZ ANA", "D")},
                                      {77, "28   AN000000000123456"},
                                      {99, "  000000000000000" + kCeroI + "0000"},
                                      {136, "N000000000123456" + kCeroI + kCeroI + kCeroI + kCeroI + kCeroI + kCeroI + kCeroI},
                                      {281, "   " + kCeroI}});
    const QString dFr = registro(500, {{1, cabecera("", "", "DUPONT SARL", "D")},
                                       {77, "99FR B 000000000400000"},
                                       {99, "  000000000700000" + kCeroI + "2020" + q0},
                                       {264, "FR12345678901    X   000000000150000"}});
    const QString dB = registro(500, {{1, cabecera("22222222J", "33333333P", "ALQUILERES NORTE SL", "D")},
                                      {77, "50   B 000000000050000"},
                                      {99, " X000000000123456" + kCeroI + "2019"},
                                      {136, kCeroI + kCeroI + " 000000000050000" + kCeroI + kCeroI + kCeroI + kCeroI + kCeroI},
                                      {281, " X " + kCeroI}});
    const QString base = cabecera("22222222J", "33333333P", "ALQUILERES NORTE SL", "I");
    // Situation 3 is written 2 with its reference; 4 is 3 without; 5 is 4, no reference, zeros.
    const QString i1 = registro(500, {{1, base},
                                      {99, " 0000000000100002" + relleno("1234567AB1234C0001XY", 25) + "CL   " + relleno("PLAÇA MAJOR", 50)
                                               + "   00005"},
                                      {262, relleno("ZARAGOZA", 30) + relleno("ZARAGOZA", 30) + "502975050001"}});
    const QString i2 = registro(500, {{1, base}, {99, " 0000000000200003"}, {199, "00000"}, {322, "000000050002"}});
    const QString i3 = registro(500, {{1, base}, {99, " 0000000000300004"}, {199, "00000"}, {322, "000000000000"}});
    const QStringList esperado{tipo1, dA, dFr, dB, i1, i2, i3};
    const QStringList escrito = lee(fichero, 500);
    ASSERT_EQ(escrito.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(escrito.at(i), esperado.at(i)) << "registro " << i + 1;

    // The company written is filed and locked; company 2 of the same NIF, not in
    // the run, is not. The result list names the file; a "TEL" history row.
    EXPECT_EQ(filas(1, QStringLiteral("DISTINCT list, bloqueo"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"T|S"});
    parte(2, 1, "A", "44444444A", 5000, 0, 0, 0, QStringLiteral("B12345678"));
    EXPECT_EQ(filas(2, QStringLiteral("list, bloqueo")), QStringList{"G|N"});
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextoAnsi::Decodifica(rel.readAll()).contains(fichero));
    EXPECT_EQ(historia(), QStringList{"TEL1"});
    EXPECT_EQ(ventana.value(QStringLiteral("Origen")).toString(), fichero);
}

TEST_P(Fichero347, CaratulaDelListadoYTipoNormal)
{
    declarados();
    Guion g;
    QString fichero;
    ASSERT_TRUE(Gen347::GeneraFichero347(1, 1, QStringLiteral("N"), QStringLiteral("999"), QStringLiteral("L"),
                                         QDate(2022, 2, 15), fichero));
    const QStringList escrito = lee(fichero, 500);
    ASSERT_FALSE(escrito.isEmpty());
    // A normal declaration: blanks at 121-122 and zeros at 123-135 whatever was typed.
    EXPECT_EQ(escrito.first().mid(120, 15), QStringLiteral("  0000000000000"));
    EXPECT_EQ(lee(Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\CARAT.TXT")), 100),
              QStringList{registro(100, {{1, "13472021B12345678" "20220215"},
                                         {26, relleno("ANA PEREZ", 30) + relleno("ADMINISTRADORA", 25)}})});
    // A listing changes no state.
    EXPECT_EQ(filas(1, QStringLiteral("DISTINCT list, bloqueo"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"G|N"});
}

// A company holding only its marker (nothing to declare) gets no file and the run
// goes on: companies 1 to 3, company 2 without data, 1 and 3 written and filed, the
// result list naming company 2; a range without 347s writes nothing.
TEST_P(Fichero347, EmpresaSinDatosNoDetieneLasDemas)
{
    empresa(3);
    parte(1, 1, "A", "44444444A", 5000, 0, 0, 0, QStringLiteral("B12345678"));
    Cls347 m;
    m.Anadir = true;
    m.Emp = 2;
    m.Cif = QStringLiteral("B12345678");
    m.b347_cod = Cls347::kCodigoFicticio;
    m.GrabarMod(false);
    parte(3, 1, "A", "55555555K", 6000, 0, 0, 0, QStringLiteral("B12345678"));
    Guion g;
    QString fichero;
    EXPECT_TRUE(Gen347::GeneraFichero347(1, 3, QStringLiteral("N"), QString(), QStringLiteral("I"), QDate(2022, 2, 15), fichero));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join('\n').toStdString();
    EXPECT_EQ(filas(1, QStringLiteral("DISTINCT list"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"T"});
    EXPECT_EQ(filas(2, QStringLiteral("list")), QStringList{"G"});
    EXPECT_EQ(filas(3, QStringLiteral("DISTINCT list"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"T"});
    QFile rel(ComunI::FicheroRelacion());
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    const QString lista = TextoAnsi::Decodifica(rel.readAll());
    EXPECT_TRUE(lista.contains(QStringLiteral("Empresa: 2  Sin datos. No se ha generado el fichero"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(fichero));
    EXPECT_EQ(lista.count(fichero), 2) << lista.toStdString();   // companies 1 and 3 (one NIF, one file name)
    rel.close();

    EXPECT_FALSE(Gen347::GeneraFichero347(5, 9, QStringLiteral("N"), QString(), QStringLiteral("I"), QDate(2022, 2, 15), fichero));
}

// A company without declarant data is left out with a message; the next one is written.
TEST_P(Fichero347, EmpresaSinDatosDelDeclarante)
{
    declarados();
    parte(3, 1, "A", "44444444A", 5000, 0, 0, 0, QStringLiteral("B33333333"));
    Guion g;
    QString fichero;
    ASSERT_TRUE(Gen347::GeneraFichero347(1, 3, QStringLiteral("N"), QString(), QStringLiteral("I"), QDate(2022, 2, 15), fichero));
    EXPECT_TRUE(g.contiene(QStringLiteral("La empresa: 3 No tiene datos de declarante, no se ha generado el fichero")));
    EXPECT_EQ(filas(1, QStringLiteral("DISTINCT list"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"T"});
    EXPECT_EQ(filas(3, QStringLiteral("list")), QStringList{"G"});
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
}

// The cash amount (101-115) has no sign of its own: a negative one is never written
// (nor its absolute value). That company gets no file and stays as it was; the
// message names it, the model, the party, the field and the amount; company 2 of
// the run is written.
TEST_P(Fichero347, ImporteEnMetalicoNegativoDejaSinFicheroASuEmpresa)
{
    declarados();
    parte(2, 1, "A", "44444444A", 5000, 0, 0, 0, QStringLiteral("B12345678"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_impmet = -1234.56 WHERE emp = 1 AND b347_cod = 2"), {}, modelos());
    Guion g;
    QString fichero;
    EXPECT_TRUE(Gen347::GeneraFichero347(1, 2, QStringLiteral("N"), QString(), QStringLiteral("I"), QDate(2022, 2, 15), fichero));
    EXPECT_TRUE(g.contiene(QStringLiteral("La empresa: 1 Modelo 347. Declarado 22222222J, importe en metálico (posiciones "
                                          "101-115): importe negativo -1234,56 en un campo sin signo, no se ha generado el fichero")));
    EXPECT_EQ(filas(1, QStringLiteral("DISTINCT list, bloqueo"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"G|N"});
    EXPECT_EQ(filas(2, QStringLiteral("DISTINCT list, bloqueo"), QStringLiteral("mod347"), QStringLiteral("list")), QStringList{"T|S"});
    const QStringList escritos = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(escritos.size(), 1);
    EXPECT_EQ(QDir(carpeta).filePath(escritos.first()), fichero);
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.contains("44444444A"));
    EXPECT_FALSE(b.contains("22222222J"));
}

// The community VAT number at 266-280 without a prefix equal to the record's country
// (264-265), typed with it or not, in either case; Greece, stored under "GR" or "EL"
// with either prefix, resident in "GR" at 79-80 and "EL" at 264-265; another country's
// letters stay. The party's NIF at 18-26 in upper case. The stored row keeps what was
// typed.
TEST_P(Fichero347, NumeroIvaSinPrefijoDePais)
{
    struct Caso {
        const char *pais, *nif, *residencia, *campo;
    } casos[] = {
        {"FR", "FR40303265045", "FR", "FR40303265045    "},
        {"FR", "40303265045", "FR", "FR40303265045    "},
        {"FR", "fr40303265045", "FR", "FR40303265045    "},
        {"DE", "DE123456789", "DE", "DE123456789      "},
        {"DE", "123456789", "DE", "DE123456789      "},
        {"GR", "EL094014250", "GR", "EL094014250      "},
        {"GR", "el094014250", "GR", "EL094014250      "},
        {"GR", "GR094014250", "GR", "EL094014250      "},
        {"GR", "094014250", "GR", "EL094014250      "},
        {"EL", "094014250", "GR", "EL094014250      "},
        {"EL", "GR094014250", "GR", "EL094014250      "},
        {"NL", "FR1234", "NL", "NLFR1234         "},
    };
    Guion g;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pais) + " " + c.nif);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347"), {}, modelos());
        Cls347 f;
        f.Anadir = true;
        f.Emp = 1;
        f.Cif = QStringLiteral("B12345678");
        f.b347_cod = 1;
        f.b347_cla = QStringLiteral("B");
        f.b347_ape1 = QStringLiteral("SOCIO");
        f.b347_cpro = QStringLiteral("99");
        f.b347_cpai = QString::fromLatin1(c.pais);
        f.b347_NifIvaDec = QString::fromLatin1(c.nif);
        f.b347_CPaiNifIvaDec = QString::fromLatin1(c.pais);
        f.b347_imp1T = 4000;
        f.GrabarMod(false);
        parte(1, 2, "B", "66666666q", 5000, 0, 0, 0, QStringLiteral("B12345678"));
        QString fichero;
        ASSERT_TRUE(Gen347::GeneraFichero347(1, 1, QStringLiteral("N"), QString(), QStringLiteral("L"), QDate(2022, 2, 15),
                                             fichero));
        const QStringList r = lee(fichero, 500);
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[1].mid(78, 2), QString::fromLatin1(c.residencia));
        EXPECT_EQ(r[1].mid(263, 17), QString::fromLatin1(c.campo));
        EXPECT_EQ(r[2].mid(17, 9), "66666666Q");
        EXPECT_EQ(filas(1, QStringLiteral("b347_nifivadec, b347_nif")),
                  (QStringList{QString::fromLatin1(c.nif) + "|", "|66666666q"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
