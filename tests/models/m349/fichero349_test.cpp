// The 349 AEAT file on both engines. The expected records are built here by
// hand from the record tables (each field put at its position in a blank record
// of 500), never from what the writer printed: the declarant record with the
// counts and sums of the operation and rectification lines, the rectification
// records first, then the operation records by key and operator NIF.

#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"
#include "models/m349/entorno349.h"
#include "models/m349/fichero349.h"
#include "models/m349/servicios_prueba.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A blank record with the given texts at their 1-based positions.
QString registro(std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

QString relleno(const QString &s, int ancho) { return s.leftJustified(ancho, QLatin1Char(' '), true); }

class Fichero349 : public Entorno349 {
protected:
    void SetUp() override
    {
        Entorno349::SetUp();
        s.carpetaFicheros = e->familia();
        empresa(1, QStringLiteral("B12345678"), QStringLiteral("+34 976 554 433"), QStringLiteral("  Ana   Pérez  "));
        direccion(QStringLiteral("B12345678"), QStringLiteral(" EXPORTACIONES "), QStringLiteral("DEL EBRO"), QStringLiteral("SL"));
    }

    void empresa(int emp, const QString &nif, const QString &tel, const QString &contacto)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_telcon, emp_nomcon) "
                                          "VALUES (?, 'C', ?, 1, ?, ?)"),
                           {emp, nif, tel, contacto}, db->conn(QStringLiteral("zavoruzadi")));
    }

    // A line with every column given.
    Cls349 guarda(int emp, int per, const QString &mensu, const QString &tipo, const QString &pais, const QString &nif,
                  const QString &nombre, double base, const QString &recti = QString(), double anterior = 0,
                  const QString &ejer = QString(), const QString &prec = QString())
    {
        Cls349 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Mensu = mensu;
        r.Cif = QStringLiteral("B12345678");
        r.Ndir = QStringLiteral("1");
        r.Tipo = tipo;
        r.Pais = pais;
        r.NifPer = nif;
        r.Nombre = nombre;
        r.Base = base;
        r.Recti = recti;
        r.BaseRecti = anterior;
        r.EjerRecti = ejer;
        r.PeriodoRecti = prec;
        if (tipo == QLatin1String("C") || tipo == QLatin1String("E")) {
            r.PaisSujeto = QStringLiteral("DE");
            r.NifSujeto = QStringLiteral("DE777");
            r.NombreSujeto = QStringLiteral("Depósito Sustituto GmbH");
        }
        r.Grabar();
        return r;
    }

    QStringList leeFichero(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray b = f.readAll();
        EXPECT_EQ(b.size() % 502, 0) << "cada registro 500 bytes y CR LF";
        QStringList r;
        for (qsizetype i = 0; i + 502 <= b.size(); i += 502) {
            EXPECT_EQ(b.mid(i + 500, 2), QByteArray("\r\n"));
            r << TextoAnsi::Decodifica(b.mid(i, 500));
        }
        return r;
    }

    PeticionListado peticion(long desde, long hasta, int per, const QString &mensu)
    {
        PeticionListado p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = per;
        p.mensu = mensu;
        return p;
    }

    ServiciosPrueba s;
    Guion guion;
};

TEST_P(Fichero349, RegistrosCalculadosAMano)
{
    // Company 1, second quarter: five operations, one of key C
    // with its substitute and one of key E with substitute data it does not declare,
    // and a rectification of the first quarter.
    guarda(1, 2, "T", "E", "FR", "FR12345678901", "Dupont Sarl", 1000);
    guarda(1, 2, "T", "A", "DE", "DE123456789", "Müller GmbH", 250.5);
    guarda(1, 2, "T", "C", "DE", "DE555", "Lager Köln", 400);
    guarda(1, 2, "T", "E", "FR", "FR5", "Petit", 50);
    guarda(1, 2, "T", "T", "IT", "IT987", "Rossi", 80.25);
    guarda(1, 2, "T", "E", "PT", "PT1", "Lisboa", 10, "S", 150, "2021", "1T");
    // Not in the file: the month of the same number, another period, another year.
    guarda(1, 2, "M", "E", "FR", "FR1", "MES", 7);
    guarda(1, 3, "T", "E", "FR", "FR1", "OTRO", 7);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin, b349_pais, b349_tipo, b349_base) "
                                      "VALUES (2020, 'C', 1, 2, 'T', 1, 'FR', 'E', 5)"),
                       modelos());

    PeticionListado p = peticion(1, 1, 2, "T");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    const QString ruta = e->familia() + "/2021_349_2T_1.TXT";
    EXPECT_EQ(p.fichero, ruta);
    const QStringList r = leeFichero(ruta);
    ASSERT_EQ(r.size(), 7);

    // Operations: 1000 + 250.50 + 400 + 50 + 80.25 = 1780.75 in five lines; one rectification of 10.
    // Type-1: "T" at 58 (filed online); the names in upper case without accents.
    EXPECT_EQ(r[0], registro({{1, "1349"}, {5, "2021"}, {9, "B12345678"}, {18, relleno("EXPORTACIONES DEL EBRO SL", 40)},
                              {58, "T"}, {59, "976554433"}, {68, relleno("ANA PEREZ", 40)}, {108, "3490000000000"},
                              {123, "0000000000000"}, {136, "2T"}, {138, "000000005"}, {147, "000000000178075"},
                              {162, "000000001"}, {171, "000000000001000"}}));
    const QString decl = "23492021B12345678";
    EXPECT_EQ(r[1], registro({{1, decl}, {76, "PT"}, {78, relleno("1", 15)}, {93, relleno("LISBOA", 40)}, {133, "E"},
                              {147, "2021"}, {151, "1T"}, {153, "0000000001000"}, {166, "0000000015000"}}));
    EXPECT_EQ(r[2], registro({{1, decl}, {76, "DE"}, {78, relleno("123456789", 15)}, {93, relleno("MULLER GMBH", 40)},
                              {133, "A"}, {134, "0000000025050"}}));
    EXPECT_EQ(r[3], registro({{1, decl}, {76, "DE"}, {78, relleno("555", 15)}, {93, relleno("LAGER KOLN", 40)},
                              {133, "C"}, {134, "0000000040000"}, {179, "DE"}, {181, relleno("777", 15)},
                              {196, relleno("DEPOSITO SUSTITUTO GMBH", 40)}}));
    EXPECT_EQ(r[4], registro({{1, decl}, {76, "FR"}, {78, relleno("12345678901", 15)}, {93, relleno("DUPONT SARL", 40)},
                              {133, "E"}, {134, "0000000100000"}}));
    EXPECT_EQ(r[5], registro({{1, decl}, {76, "FR"}, {78, relleno("5", 15)}, {93, relleno("PETIT", 40)}, {133, "E"},
                              {134, "0000000005000"}}));
    EXPECT_EQ(r[6], registro({{1, decl}, {76, "IT"}, {78, relleno("987", 15)}, {93, relleno("ROSSI", 40)}, {133, "T"},
                              {134, "0000000008025"}}));

    // The totals of the declarant record are the sums of the records that follow it.
    int ops = 0, rects = 0;
    double sumaOps = 0, sumaRects = 0;
    const auto importe = [](const QString &c) { return (c.startsWith('N') ? -1 : 1) * QString(c).replace('N', '0').toDouble() / 100; };
    for (int i = 1; i < r.size(); ++i) {
        if (r[i].mid(133, 13).trimmed().isEmpty()) {
            ++rects;
            sumaRects += importe(r[i].mid(152, 13));
        } else {
            ++ops;
            sumaOps += importe(r[i].mid(133, 13));
        }
    }
    EXPECT_EQ(r[0].mid(137, 9).toInt(), ops);
    EXPECT_DOUBLE_EQ(importe(r[0].mid(146, 15)), sumaOps);
    EXPECT_EQ(r[0].mid(161, 9).toInt(), rects);
    EXPECT_DOUBLE_EQ(importe(r[0].mid(170, 15)), sumaRects);

    // Written, listed in the result list and marked as filed for its period and kind.
    EXPECT_TRUE(s.relacionIniciada && s.relacionMostrada);
    EXPECT_EQ(s.relacion, QStringList{ruta});
    EXPECT_EQ(s.presentadas, QStringList{"1/2/T"});
    // A copy to look at (xxd) when KARDO_FICHERO_349 names one.
    const QByteArray copia = qgetenv("KARDO_FICHERO_349");
    if (!copia.isEmpty() && GetParam() == Motor::SQLite) {
        QFile::remove(QString::fromLocal8Bit(copia));
        EXPECT_TRUE(QFile::copy(ruta, QString::fromLocal8Bit(copia)));
    }
}

// Positions 76-77 the country (Greece "EL", also when stored "GR"), 78-92 the number
// left-aligned without its country prefix, typed with or without it, in either case;
// a number with another country's letters as it is; the stored line keeps what was typed.
TEST_P(Fichero349, NumeroDeOperadorSinPrefijoDePais)
{
    struct Caso {
        const char *pais, *nif, *paisFichero, *campo;
    } casos[] = {
        {"FR", "FR40303265045", "FR", "40303265045    "},
        {"FR", "40303265045", "FR", "40303265045    "},
        {"FR", "fr40303265045", "FR", "40303265045    "},
        {"DE", "DE123456789", "DE", "123456789      "},
        {"DE", "de 123456789", "DE", "123456789      "},
        {"DE", "123456789", "DE", "123456789      "},
        {"EL", "EL094014250", "EL", "094014250      "},
        {"EL", "094014250", "EL", "094014250      "},
        {"EL", "GR094014250", "EL", "094014250      "},
        {"GR", "EL094014250", "EL", "094014250      "},
        {"GR", "GR094014250", "EL", "094014250      "},
        {"GR", "094014250", "EL", "094014250      "},
        {"PT", "501964843", "PT", "501964843      "},
        {"NL", "FR1234", "NL", "FR1234         "},
        {"AT", "U12345678", "AT", "U12345678      "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pais) + " " + c.nif);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), {}, modelos());
        guarda(1, 1, "M", "E", QString::fromLatin1(c.pais), QString::fromLatin1(c.nif), "Socio", 100);
        PeticionListado p = peticion(1, 1, 1, "M");
        ASSERT_EQ(Gen349::GeneraFichero349(p), 1);
        const QStringList r = leeFichero(p.fichero);
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r[1].mid(75, 2), QString::fromLatin1(c.paisFichero));
        EXPECT_EQ(r[1].mid(77, 15), QString::fromLatin1(c.campo));
        EXPECT_EQ(r[1].mid(92, 5), "SOCIO");
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT b349_pais, b349_nif FROM mod349 WHERE emp = 1"), {}, modelos());
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(QStringLiteral("b349_pais"))), QString::fromLatin1(c.pais));
        EXPECT_EQ(QvaRCom::NuloACadena(rs.campo(QStringLiteral("b349_nif"))), QString::fromLatin1(c.nif));
        ModSQL::CierraRs(rs);
    }
    // The substitute of key "C" the same way: stored "GR" and "EL…", written "EL" and the number.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), {}, modelos());
    guarda(1, 1, "M", "C", "GR", "EL094014250", "Socio", 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET b349_paiss = 'GR', b349_nifs = 'el800999111' WHERE emp = 1"), {},
                       modelos());
    PeticionListado p = peticion(1, 1, 1, "M");
    ASSERT_EQ(Gen349::GeneraFichero349(p), 1);
    const QStringList r = leeFichero(p.fichero);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].mid(178, 17), "EL800999111      ");
}

// One operator and key, its number typed in several ways (with and without the
// prefix, in either case; Greece under "GR" and "EL", with either prefix): one record
// with the summed bases, counted once in the declarant record. Rectifications of one
// operator, key, year and period likewise; of another period apart.
TEST_P(Fichero349, UnOperadorUnRegistroPorClave)
{
    guarda(1, 2, "T", "E", "FR", "FR40303265045", "Dupont Sarl", 1000);
    guarda(1, 2, "T", "E", "FR", "40303265045", "Dupont", 250.5);
    guarda(1, 2, "T", "E", "FR", "fr40303265045", "dupont", 0.25);
    guarda(1, 2, "T", "A", "FR", "40303265045", "Dupont", 70);         // another key: its own record
    guarda(1, 2, "T", "E", "GR", "EL094014250", "Athina AE", 300);
    guarda(1, 2, "T", "E", "EL", "094014250", "Athina", 20);
    guarda(1, 2, "T", "E", "EL", "GR094014250", "Athina", 5);
    guarda(1, 2, "T", "E", "DE", "DE123456789", "Muller", 5);
    guarda(1, 2, "T", "E", "PT", "PT1", "Lisboa", 10, "S", 150, "2021", "1T");
    guarda(1, 2, "T", "E", "PT", "1", "Lisboa", 15, "S", 20, "2021", "1T");
    guarda(1, 2, "T", "E", "PT", "PT1", "Lisboa", 1, "S", 2, "2020", "4T");

    PeticionListado p = peticion(1, 1, 2, "T");
    ASSERT_EQ(Gen349::GeneraFichero349(p), 1);
    const QStringList r = leeFichero(p.fichero);
    ASSERT_EQ(r.size(), 7);
    // Operations: A FR 70; E DE 5; E EL 300 + 20 + 5 = 325; E FR 1000 + 250.50 + 0.25 = 1250.75:
    // four records, 1650.75. Rectifications: 2021 1T 10 + 15 = 25 (before 150 + 20 = 170) and 2020 4T 1.
    EXPECT_EQ(r[0].mid(137, 48), "000000004000000000165075000000002000000000002600");
    const QString decl = "23492021B12345678";
    EXPECT_EQ(r[1], registro({{1, decl}, {76, "PT"}, {78, relleno("1", 15)}, {93, relleno("LISBOA", 40)}, {133, "E"},
                              {147, "2021"}, {151, "1T"}, {153, "0000000002500"}, {166, "0000000017000"}}));
    EXPECT_EQ(r[2], registro({{1, decl}, {76, "PT"}, {78, relleno("1", 15)}, {93, relleno("LISBOA", 40)}, {133, "E"},
                              {147, "2020"}, {151, "4T"}, {153, "0000000000100"}, {166, "0000000000200"}}));
    EXPECT_EQ(r[3], registro({{1, decl}, {76, "FR"}, {78, relleno("40303265045", 15)}, {93, relleno("DUPONT", 40)},
                              {133, "A"}, {134, "0000000007000"}}));
    // By key and number: 094014250, 123456789, 40303265045.
    EXPECT_EQ(r[4], registro({{1, decl}, {76, "EL"}, {78, relleno("094014250", 15)}, {93, relleno("ATHINA AE", 40)},
                              {133, "E"}, {134, "0000000032500"}}));
    EXPECT_EQ(r[5], registro({{1, decl}, {76, "DE"}, {78, relleno("123456789", 15)}, {93, relleno("MULLER", 40)},
                              {133, "E"}, {134, "0000000000500"}}));
    EXPECT_EQ(r[6], registro({{1, decl}, {76, "FR"}, {78, relleno("40303265045", 15)}, {93, relleno("DUPONT SARL", 40)},
                              {133, "E"}, {134, "0000000125075"}}));
    // The stored lines keep what was typed.
    EXPECT_EQ(filas(QStringLiteral("emp = 1 AND b349_nif = 'fr40303265045'")), 1);
    EXPECT_EQ(filas(QStringLiteral("emp = 1")), 11);
}

// The bases of the operators' records have no sign: a negative one is never written
// (nor its absolute value). That company gets no file and is not marked filed; the
// result list names the operator, the field and the amount; company 2 is written.
TEST_P(Fichero349, BaseNegativaDejaSinFicheroASuEmpresa)
{
    struct Caso {
        double base, anterior;
        const char *recti, *linea;
    } casos[] = {
        {-80.25, 0, "", "Operador IT IT987 (clave T), base imponible (posiciones 134-146): importe negativo -80,25"},
        {-10, 150, "S", "Operador IT IT987 (clave T), base imponible rectificada (posiciones 153-165): importe negativo -10,00"},
        {10, -150, "S",
         "Operador IT IT987 (clave T), base imponible declarada anteriormente (posiciones 166-178): importe negativo -150,00"},
    };
    empresa(2, QStringLiteral("B12345678"), QStringLiteral("976554433"), QStringLiteral("Ana"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), {}, modelos());
        s.relacion.clear();
        s.presentadas.clear();
        guarda(1, 2, "T", "E", "FR", "FR5", "Petit", 50);
        guarda(1, 2, "T", "T", "IT", "IT987", "Rossi", c.base, QString::fromLatin1(c.recti), c.anterior, "2021", "1T");
        guarda(2, 2, "T", "E", "FR", "FR5", "Petit", 50);
        PeticionListado p = peticion(1, 2, 2, "T");
        EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
        const QString linea = QStringLiteral("Empresa: 1  Modelo 349. ") + QString::fromUtf8(c.linea)
                            + QStringLiteral(" en un campo sin signo. No se ha generado el fichero");
        EXPECT_TRUE(s.relacion.contains(linea)) << s.relacion.join('\n').toStdString();
        EXPECT_EQ(s.presentadas, QStringList{"2/2/T"});
        EXPECT_FALSE(QFile::exists(e->familia() + "/2021_349_2T_1.TXT"));
        EXPECT_EQ(leeFichero(e->familia() + "/2021_349_2T_2.TXT").size(), 2);
    }
}

// A partner's NIF and name with a quote, accents, a dash and an emoji stay within
// their widths, in upper case without accents: the emoji and the dash blanks (the
// doubled blanks closed up), every record 500 bytes.
TEST_P(Fichero349, NifConComillaAcentoYEmojiDentroDeSuCampo)
{
    const QString nif = QStringLiteral("it'é😀1234567890123");   // 19 characters, 20 code units
    guarda(1, 1, "M", "S", "IT", nif, QStringLiteral("Caffè 'Da Mario' 😀 — società a responsabilità limitata"), 12.34);
    PeticionListado p = peticion(1, 1, 1, "M");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    const QStringList r = leeFichero(p.fichero);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].mid(135, 2), "01");
    EXPECT_EQ(r[1].mid(77, 15), "'E 1234567890  ");   // as stored, without its country prefix "IT"
    EXPECT_EQ(r[1].mid(92, 40), "CAFFE 'DA MARIO' SOCIETA A RESPONSABILIT");
    EXPECT_EQ(r[1].mid(132, 14), "S0000000001234");
}

// The kind asked for, the companies the user may use, no file for a period without
// operations, the change of periodicity, the annual and monthly period codes.
TEST_P(Fichero349, EmpresasYPeriodosDelFichero)
{
    Mmain::Valores().CodUsu = QStringLiteral("001");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, deneg) VALUES ('003', '001', 'C', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    for (int emp : {2, 3, 4})
        empresa(emp, QStringLiteral("B12345678"), QString(), QString());
    guarda(1, 5, "M", "E", "FR", "FR1", "A", 100);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET camper = 'S' WHERE emp = 1"), modelos());
    guarda(1, 5, "M", "A", "FR", "FR2", "B", 1);
    guarda(2, 5, "M", "E", "FR", "FR1", "C", 100);
    guarda(3, 5, "M", "E", "FR", "FR1", "D", 100);    // the user may not use company 3
    Cls349 vacio;
    vacio.Anadir = true;
    vacio.Emp = 4;
    vacio.Per = 5;
    vacio.Mensu = QStringLiteral("M");
    vacio.Pais = QStringLiteral("XX");
    vacio.Tipo = QStringLiteral("A");
    vacio.Grabar();                                    // company 4: no operations
    guarda(2, 2, "T", "E", "FR", "FR1", "E", 100);    // quarter 2 has its own file

    PeticionListado p = peticion(1, 9999, 5, "M");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 2);
    EXPECT_EQ(s.presentadas, (QStringList{"1/5/M", "2/5/M"}));
    const QStringList r1 = leeFichero(e->familia() + "/2021_349_5M_1.TXT");
    ASSERT_EQ(r1.size(), 3);
    EXPECT_EQ(r1[0].mid(135, 2), "05");
    EXPECT_EQ(r1[0].mid(185, 1), "X");
    const QStringList r2 = leeFichero(e->familia() + "/2021_349_5M_2.TXT");
    ASSERT_EQ(r2.size(), 2);
    EXPECT_EQ(r2[0].mid(185, 1), " ");
    EXPECT_FALSE(QFile::exists(e->familia() + "/2021_349_5M_4.TXT"));

    // The marked companies; none marked: nothing written, nothing said.
    s.presentadas.clear();
    s.marcadas = {2};
    p = peticion(0, 0, 5, "M");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    EXPECT_EQ(s.presentadas, QStringList{"2/5/M"});
    s.marcadas.clear();
    EXPECT_EQ(Gen349::GeneraFichero349(p), 0);

    // The annual statement: "0A".
    guarda(2, 0, "A", "E", "FR", "FR1", "F", 100);
    p = peticion(2, 2, 0, "A");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    EXPECT_EQ(leeFichero(p.fichero).value(0).mid(135, 2), "0A");
    EXPECT_TRUE(guion.textos().isEmpty());

    // No filing folder: the message, and nothing written.
    s.carpeta = false;
    s.presentadas.clear();
    EXPECT_EQ(Gen349::GeneraFichero349(p), 0);
    EXPECT_EQ(guion.textos(), QStringList{"No se ha generado el fichero"});
    EXPECT_TRUE(s.presentadas.isEmpty());
}

// Through the program's own services: the file lands in the filing folder of the
// settings, the result list starts with its header and names the file, the result
// window gets it, and only the written return of that period kind is "T" and locked.
TEST_P(Fichero349, ServiciosDelPrograma)
{
    Gen349::EstableceServicios(nullptr);
    const QString carpeta = e->raiz() + QStringLiteral("/AEAT");
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    Mmain::Valores().RutaInter = carpeta;
    QVariantMap ventana;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &v) {
        ventana = v;
        return QVariant();
    });
    guarda(1, 5, "M", "E", "FR", "FR1", "A", 100);
    guarda(1, 2, "T", "E", "FR", "FR1", "A", 100);

    PeticionListado p = peticion(1, 1, 5, "M");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    Gen349::EstableceServicios(&s);
    ASSERT_FALSE(p.fichero.isEmpty());
    EXPECT_EQ(QFileInfo(p.fichero).absolutePath(), QFileInfo(carpeta).absoluteFilePath());
    EXPECT_EQ(leeFichero(p.fichero).size(), 2);

    bool ok = false;
    const QStringList lineas = TextoAnsi::LeeArchivo(ComunI::FicheroRelacion(), &ok).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(ok);
    ASSERT_GE(lineas.size(), 5);
    EXPECT_TRUE(lineas.at(0).endsWith(QStringLiteral("MODELO 349"))) << lineas.at(0).toStdString();
    EXPECT_EQ(lineas.at(4), p.fichero);
    EXPECT_EQ(ventana.value(QStringLiteral("Fic")).toString(), Rutas::Mapea(ComunI::FicheroRelacion()));

    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT mensu, per, list, bloqueo FROM mod349 WHERE emp = 1 ORDER BY mensu, per"), {},
                   modelos());
    QStringList estados;
    for (; !rs.Eof(); rs.MoveNext())
        estados << rs.campo(QStringLiteral("mensu")).aTexto() + rs.campo(QStringLiteral("per")).aTexto() + QLatin1Char(':')
                       + rs.campo(QStringLiteral("list")).aTexto() + rs.campo(QStringLiteral("bloqueo")).aTexto();
    EXPECT_EQ(estados, (QStringList{"M5:TS", "T2:GN"}));
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(QLatin1Char('|')).toStdString();
}

// A company without declarant data, or whose amount does not fit its field, gets no
// file and a line of the result list that says so; the others go on.
TEST_P(Fichero349, EmpresaQueNoSePuedeEscribirLoDice)
{
    guarda(1, 1, "T", "E", "FR", "FR1", "A", 100);
    guarda(5, 1, "T", "E", "FR", "FR1", "B", 100);   // no declarant
    guarda(6, 1, "T", "E", "FR", "FR1", "C", 1e12);  // more than 11 integer digits
    empresa(6, QStringLiteral("B12345678"), QString(), QString());
    PeticionListado p = peticion(1, 9, 1, "T");
    EXPECT_EQ(Gen349::GeneraFichero349(p), 1);
    EXPECT_EQ(s.presentadas, QStringList{"1/1/T"});
    ASSERT_EQ(s.relacion.size(), 3);
    EXPECT_EQ(s.relacion[1], "Empresa: 5  No existen los datos del declarante. No se ha generado el fichero");
    EXPECT_EQ(s.relacion[2], "Empresa: 6  Un importe no cabe en su campo. No se ha generado el fichero");
    EXPECT_FALSE(QFile::exists(e->familia() + "/2021_349_1T_6.TXT"));
}

// A period without any statement of the range (the quarter the dialog proposes after
// a first-quarter run) or whose statements hold only their placeholder line (stored
// with no operations) writes no file and says which in the result list, shown in
// either mode.
TEST_P(Fichero349, SinDeclaracionesDelPeriodoLoDiceLaRelacion)
{
    guarda(1, 1, "T", "E", "FR", "FR1", "A", 100);
    Cls349 vacio;
    vacio.Anadir = true;
    vacio.Emp = 4;
    vacio.Per = 2;
    vacio.Mensu = QStringLiteral("T");
    vacio.Pais = QStringLiteral("XX");
    vacio.Tipo = QStringLiteral("A");
    vacio.Grabar();
    vacio.Emp = 7;
    vacio.Grabar();
    const struct {
        long desde, hasta;
        int per;
        const char *mensu, *modo, *linea;
    } casos[] = {
        {1, 9999, 4, "T", "I", "No hay ningún modelo 349 del trimestre 4 grabado para las empresas de la 1 a la 9999."},
        {1, 9999, 4, "T", "L", "No hay ningún modelo 349 del trimestre 4 grabado para las empresas de la 1 a la 9999."},
        {1, 1, 1, "M", "I", "No hay ningún modelo 349 del mes 01 grabado para la empresa 1."},
        {0, 0, 0, "A", "I", "No hay ningún modelo 349 anual grabado para las empresas marcadas."},
        // A stored return with no operations is named as such, not as missing.
        {4, 4, 2, "T", "I", "El modelo 349 del trimestre 2 de la empresa 4 está grabado sin operaciones que declarar."},
        {1, 9999, 2, "T", "L", "Los modelos 349 del trimestre 2 de las empresas 4 y 7 están grabados sin operaciones que declarar."},
        {5, 6, 2, "T", "I", "No hay ningún modelo 349 del trimestre 2 grabado para las empresas de la 5 a la 6."},
        {0, 0, 2, "T", "I", "El modelo 349 del trimestre 2 de la empresa 4 está grabado sin operaciones que declarar."},
    };
    s.marcadas = {1, 4};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mensu) + std::to_string(c.per) + " " + c.modo);
        s.relacion.clear();
        s.relacionIniciada = s.relacionMostrada = false;
        PeticionListado p = peticion(c.desde, c.hasta, c.per, QString::fromLatin1(c.mensu));
        p.modo = QString::fromLatin1(c.modo);
        EXPECT_EQ(Gen349::GeneraFichero349(p), 0);
        EXPECT_TRUE(p.fichero.isEmpty());
        EXPECT_TRUE(s.relacionIniciada);
        EXPECT_EQ(s.relacion, (QStringList{QString::fromUtf8(c.linea), QStringLiteral("No se ha generado ningún fichero.")}));
        EXPECT_TRUE(s.relacionMostrada);
        EXPECT_TRUE(s.presentadas.isEmpty());
    }
    EXPECT_TRUE(QDir(e->familia()).entryList({QStringLiteral("2021_349_*")}).isEmpty());
    EXPECT_TRUE(guion.textos().isEmpty());
}

// The declarant record from the program's own declarant query: its NIF, name,
// contact telephone and person come from the company file and its address entry.
TEST_P(Fichero349, DeclaranteDeLaConsultaComun)
{
    guarda(1, 4, "T", "E", "FR", "FR1", "DUPONT", 10);
    const Sentencia q = ComunMod::SqlDatosDeclarante(Valor(), true, false, false, 1);
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnOrigen);
    ASSERT_FALSE(rs.Eof());
    const QString r = Gen349::GrabaTipo1(1, 4, rs, QString(), QString(), "T", QString());
    EXPECT_EQ(r.left(135), "13492021B12345678" + relleno("EXPORTACIONES DEL EBRO SL", 40) + "T976554433" + relleno("ANA PEREZ", 40)
                               + "3490000000000" + "  " + "0000000000000");
    EXPECT_EQ(r.mid(135, 2), "4T");
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
