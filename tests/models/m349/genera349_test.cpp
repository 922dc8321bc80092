// The 349 generation on both engines, from journals and call-off-stock books
// whose lines and keys are worked out here by hand: intra-EU sales with a credit
// note, acquisitions, services, triangular operations, a negative total, the
// member states of 2021 (no GB, Northern Ireland XI), the call-off stock with its
// substitute; the period without operations, the company that cannot be read,
// the questions before replacing, the change of periodicity and the annual filers.

#include "support/barrido_prueba.h"
#include "support/diario_prueba.h"
#include "bridge/paises_ue.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "models/comun/borrado.h"
#include "models/m349/entorno349.h"
#include "models/m349/fichero349.h"
#include "models/m349/genera349.h"
#include "models/m349/servicios_prueba.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"
#include "common/consulta_empresas.h"
#include "support/otro_puesto.h"
#include "support/planes_directorio.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString FR = QStringLiteral("FR40123456789"), DE = QStringLiteral("DE123456789"), IT = QStringLiteral("IT01234567890"),
              GB = QStringLiteral("GB987654321"), XI = QStringLiteral("XI555666777"), PT = QStringLiteral("PT500100200"),
              DE2 = QStringLiteral("DE999888777");

class Genera349 : public Entorno349 {
protected:
    void SetUp() override
    {
        Entorno349::SetUp();
        struct D { QString nif; const char *nombre, *pais; };
        for (const D &d : {D{FR, "DUPONT SARL", "FR"}, D{DE, "MULLER GMBH", "DE"}, D{IT, "ROSSI SPA", "IT"},
                           D{GB, "SMITH LTD", "GB"}, D{XI, "O'NEILL LTD", "XI"}, D{PT, "LISBOA LDA", "PT"},
                           D{DE2, "LAGER KOLN", "DE"}})
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) "
                                              "VALUES (?, 1, ?, '', '', ?)"),
                               {d.nif, QString::fromUtf8(d.nombre), QString::fromLatin1(d.pais)}, zav());
    }

    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }

    // A company of the accounting program that files the 349, with its journal catalog.
    // Another workstation's line 1 of the company's first quarter (a name of its own).
    static QPair<QString, QVariantList> lineaDeOtroPuesto(long emp, const QString &nif, const char *tipo, double base,
                                                          const char *nombre = "DUPONT SARL")
    {
        return {QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin, cif, ndir, recti, b349_pais, b349_nif, "
                               "b349_nombr, b349_tipo, b349_base, fecper, list, bloqueo) VALUES (2021, 'C', ?, 1, 'T', 1, "
                               "?, 1, 'N', ?, ?, ?, ?, ?, ?, 'G', 'N')"),
                {qint64(emp), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), nif.left(2), nif, QLatin1String(nombre),
                 QLatin1String(tipo), base, QDate(2021, 3, 31)}};
    }
    // Another workstation's whole generation of the company's quarter: the count, its line and its history row.
    static QList<QPair<QString, QVariantList>> generacionDeOtroPuesto(long emp, const QString &nif, double base)
    {
        return {{QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('349', 2021, 'C', ?, 1)"), {qint64(emp)}},
                lineaDeOtroPuesto(emp, nif, "E", base),
                {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) VALUES ('349', 2021, ?, 'C', 1, "
                                "'GEN', ?, 'eva@PCEVA')"),
                 {qint64(emp), QDateTime(QDate(2021, 4, 2), QTime(9, 0))}}};
    }

    QString empresa(int emp, const char *periodicidad = "T")
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) VALUES (?, 'C', ?, 1, 'S')"),
                           {emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))}, zav());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, per3491t, per3492t, per3493t, per3494t) "
                                          "VALUES (?, 2021, ?, ?, ?, ?)"),
                           {emp, periodicidad, periodicidad, periodicidad, periodicidad}, zav());
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    int asiento = 0;
    void apunte(const QString &conn, const char *cuenta, const QString &nif, const char *clave, double base,
                QDate fecha = QDate(2021, 2, 10))
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, ndir, "
                                          "dia_cen, dia_intra, dia_basei, dia_t_dia) VALUES (2021, ?, 1, ?, ?, ?, 1, 1, ?, ?, 'N')"),
                           {++asiento, QString::fromLatin1(cuenta), fecha, nif, QString::fromLatin1(clave), base}, conn);
    }
    void existencias(const QString &conn, const QString &nif, const char *tipo, double base, const QString &sustituto = QString(),
                     QDate fecha = QDate(2021, 3, 1))
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO libopintra (fecha, nif, ndir, asto, pais, baseimp, tipoope, paisdepsus, "
                                          "nifdepsus, ndirdepsus) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 1)"),
                           {fecha, nif, ++asiento, nif.left(2), base, QString::fromLatin1(tipo),
                            sustituto.isEmpty() ? QString() : sustituto.left(2), sustituto},
                           conn);
    }

    PeticionGeneracion peticion(long desde, long hasta, int per, const QString &mensu)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = per;
        p.mensu = mensu;
        p.desdeFecha = mensu == QLatin1String("A") ? QDate(2021, 1, 1) : QvaRCom::FechaPeriodo(per, 2021, true, QString(), mensu == "M");
        p.hastaFecha = mensu == QLatin1String("A") ? QDate(2021, 12, 31) : QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu == "M");
        p.consultaEmpresas = QStringLiteral("SELECT emp_cod, emp_cif, ndir FROM empconta WHERE apli = 'C' AND emp_cod BETWEEN ? AND ? "
                                            "ORDER BY emp_cod");
        p.parametrosEmpresas = {qint64(desde), qint64(hasta)};
        return p;
    }

    // The company's file of the first quarter (its declarant named in the directory): its
    // lines, the last one empty; none when it was not written.
    QList<QByteArray> ficheroPrimerTrimestre(int emp)
    {
        direccion(QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("DECLARANTE SL"));
        s.carpetaFicheros = e->familia();
        PeticionListado l;
        l.desdeEmpresa = l.hastaEmpresa = emp;
        l.periodo = 1;
        l.mensu = QStringLiteral("T");
        EXPECT_EQ(Gen349::GeneraFichero349(l), 1);
        QFile f(l.fichero);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().split('\n');
    }

    static QString columnas() { return QStringLiteral("b349_lin, b349_tipo, b349_pais, b349_nif, b349_nombr, b349_base, "
                                                      "b349_paiss, b349_nifs, b349_nombrs, camper, list, recti"); }

    ServiciosPrueba s;
    Guion guion;
};

TEST_P(Genera349, LineasYClavesDeUnDiarioCalculadasAMano)
{
    const QString c = empresa(11);
    apunte(c, "47700000", FR, "E", 1000);       // intra-EU sales to France
    apunte(c, "47700000", FR, "E", 500);
    apunte(c, "47700000", FR, "E", -200);       // its credit note: E FR 1300
    apunte(c, "47200000", DE, "A", 300);        // acquisition from Germany
    apunte(c, "47700000", IT, "S", 700);        // services rendered
    apunte(c, "47200000", IT, "I", 120);        // services acquired
    apunte(c, "47700000", PT, "T", 900);        // triangular operation
    apunte(c, "47700000", GB, "E", 400);        // Great Britain is not a member state in 2021
    apunte(c, "47700000", XI, "E", 250);        // Northern Ireland is, for goods
    apunte(c, "47700000", XI, "S", 30);         // and not for services
    apunte(c, "47700000", FR, "M", 100);        // a total of 0 is not declared
    apunte(c, "47700000", FR, "M", -100);
    apunte(c, "47700000", DE, "H", -50);        // a negative total is
    apunte(c, "47200000", DE, "N", 80);         // not declarable
    apunte(c, "47700000", FR, "E", 999, QDate(2021, 4, 1));   // next quarter
    existencias(c, FR, "C", 400, DE2);          // call-off stock: substitute of the customer
    existencias(c, GB, "D", 250);               // goods sent back (the book is not tested by country)
    existencias(c, FR, "R", 60);                // transfer
    existencias(c, FR, "R", 40, QString(), QDate(2020, 12, 31));

    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(1, 99, 1, "T")));
    EXPECT_EQ(lineas(11, 1, "T", columnas()),
              (QStringList{"1|A|DE|" + DE + "|MULLER GMBH|300|||||G|N",
                           "2|C|FR|" + FR + "|DUPONT SARL|400|DE|" + DE2 + "|LAGER KOLN||G|N",
                           "3|D|GB|" + GB + "|SMITH LTD|250|||||G|N",
                           "4|E|FR|" + FR + "|DUPONT SARL|1300|||||G|N",
                           "5|E|XI|" + XI + "|O'NEILL LTD|250|||||G|N",
                           "6|H|DE|" + DE + "|MULLER GMBH|-50|||||G|N",
                           "7|I|IT|" + IT + "|ROSSI SPA|120|||||G|N",
                           "8|R|FR|" + FR + "|DUPONT SARL|60|||||G|N",
                           "9|S|IT|" + IT + "|ROSSI SPA|700|||||G|N",
                           "10|T|PT|" + PT + "|LISBOA LDA|900|||||G|N"}));
    EXPECT_EQ(lineas(11, 1, "T", "cif, ndir, bloqueo, fecper").value(0), "B00000011|1|N|2021-03-31");
    EXPECT_EQ(historia(), QStringList{"GEN11/1"});
    EXPECT_EQ(s.llamadas, (QStringList{"incidencias", "regenerar 11/1/T", "anual 11/0/S/A", "diario 11"}));
    EXPECT_EQ(s.incidencias, QStringList{"11|La operación de la clave S con " + XI
                                         + " (Irlanda del Norte, XI) no se declara: sólo las de bienes"});
    EXPECT_TRUE(s.incidenciasMostradas);
    EXPECT_EQ(guion.errores(), 0);
}

// A company with more operators than one statement writes: every line stored once,
// numbered 1 to 81 in the order of the operators, the whole period "G".
TEST_P(Genera349, MuchasLineasTodasGuardadas)
{
    const QString c = empresa(14);
    QStringList esperadas;
    for (int i = 1; i <= 81; ++i) {
        const QString nif = QStringLiteral("FR%1").arg(i, 11, 10, QLatin1Char('0'));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) "
                                          "VALUES (?, 1, ?, '', '', 'FR')"),
                           {nif, QStringLiteral("CLIENTE %1").arg(i)}, zav());
        apunte(c, "47700000", nif, "E", 10 * i);
        esperadas << QStringLiteral("%1|E|FR|%2|CLIENTE %1|%3|||||G|N").arg(i).arg(nif).arg(10 * i);
    }
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(14, 14, 1, "T")));
    EXPECT_EQ(lineas(14, 1, "T", columnas()), esperadas);
    EXPECT_EQ(historia(), QStringList{"GEN14/1"});
}

// Intra-EU lines that name no partner cannot be declared: the incident file names
// their entries (the declarable keys of the period only), the rest is declared.
TEST_P(Genera349, LasOperacionesIntracomunitariasSinNifSeNombranEnLasIncidencias)
{
    const QString c = empresa(13);
    apunte(c, "47700000", FR, "E", 1000);                            // 1: declared
    apunte(c, "47700000", QString(), "E", 400);                      // 2: a delivery without partner
    apunte(c, "47200000", QStringLiteral(" "), "A", 300);            // 3: an acquisition, blank partner
    apunte(c, "47200000", QString(), "N", 80);                       // 4: not declarable
    apunte(c, "47700000", QString(), "E", 50, QDate(2021, 4, 1));    // 5: next quarter
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(13, 13, 1, "T")));
    EXPECT_EQ(lineas(13, 1, "T", columnas()), QStringList{"1|E|FR|" + FR + "|DUPONT SARL|1000|||||G|N"});
    EXPECT_EQ(s.incidencias,
              QStringList{"13|Operaciones intracomunitarias sin NIF del operador, no declaradas. Asientos: 2, 3"});
    EXPECT_TRUE(s.incidenciasMostradas);
}

// A company deregistered inside the quarter, with nothing else to say: its lines after
// the deregistration are named in the incident file, and the run shows it.
TEST_P(Genera349, ApuntesPosterioresALaBajaSeMuestranEnElFicheroDeIncidencias)
{
    const QString c = empresa(13);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_baja = ? WHERE emp_cod = 13"), {QDate(2021, 2, 10)}, zav());
    apunte(c, "47700000", FR, "E", 1000, QDate(2021, 1, 15));
    apunte(c, "47700000", FR, "E", 400, QDate(2021, 3, 1));
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(13, 13, 1, "T")));
    ASSERT_EQ(s.incidencias.size(), 1);
    EXPECT_TRUE(s.incidencias.first().startsWith(QStringLiteral("13|Apuntes intracomunitarios posteriores a la baja")))
        << s.incidencias.first().toStdString();
    EXPECT_TRUE(s.incidenciasMostradas);
}

// A company registered after the quarter (the run's own company query leaves it out):
// no return, and the incident file says so and what is done with its lines.
TEST_P(Genera349, UnaEmpresaDadaDeAltaDespuesDelPeriodoSeNombra)
{
    apunte(empresa(13), "47700000", FR, "E", 1000);
    const QString c = empresa(14);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ? WHERE emp_cod = 14"), {QDate(2021, 5, 10)}, zav());
    apunte(c, "47700000", FR, "E", 500);
    PeticionGeneracion p = peticion(13, 14, 1, "T");
    const Sentencia q = ComunMod::SqlEmpresasModelo(QStringLiteral("349"), 13, 14, p.desdeFecha, 1, p.hastaFecha, p.mensu);
    p.consultaEmpresas = q.sql;
    p.parametrosEmpresas = q.parametros;
    EXPECT_TRUE(Gen349::GeneraModelo349(p));
    EXPECT_EQ(lineas(13, 1, "T", columnas()), QStringList{"1|E|FR|" + FR + "|DUPONT SARL|1000|||||G|N"});
    EXPECT_TRUE(lineas(14, 1, "T", columnas()).isEmpty());
    EXPECT_EQ(s.incidencias, QStringList{"14|Dada de alta el 10/05/2021: no se genera el modelo del período 1T; sus apuntes "
                                         "del período no se declaran."});
    EXPECT_TRUE(s.incidenciasMostradas);
}

// A company registered inside the quarter: its declarable intra-EU lines before the
// registration are declared and named in the incident file; the lines without partner,
// of another key or of the opening entry are not counted.
TEST_P(Genera349, ApuntesAnterioresAlAltaSeDeclaranYSeNombran)
{
    const QString c = empresa(12);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_alta = ? WHERE emp_cod = 12"), {QDate(2021, 2, 20)}, zav());
    apunte(c, "47700000", FR, "E", 1000, QDate(2021, 1, 15));
    apunte(c, "47200000", DE, "A", 300, QDate(2021, 2, 19));
    apunte(c, "47700000", FR, "E", 500, QDate(2021, 2, 20));
    apunte(c, "47700000", QString(), "E", 50, QDate(2021, 1, 10));
    apunte(c, "47200000", DE, "N", 80, QDate(2021, 1, 11));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, ndir, dia_cen, "
                                      "dia_intra, dia_basei, dia_t_dia) VALUES (2021, 99, 1, '47700000', ?, ?, 1, 1, 'E', 0, 'A')"),
                       {QDate(2021, 1, 1), FR}, c);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(12, 12, 1, "T")));
    EXPECT_EQ(lineas(12, 1, "T", columnas()), (QStringList{"1|A|DE|" + DE + "|MULLER GMBH|300|||||G|N",
                                                           "2|E|FR|" + FR + "|DUPONT SARL|1500|||||G|N"}));
    EXPECT_EQ(s.incidencias,
              (QStringList{"12|Operaciones intracomunitarias sin NIF del operador, no declaradas. Asientos: 4",
                           "12|Apuntes intracomunitarios anteriores al alta de la empresa (20/02/2021): 2, del 15/01/2021 al "
                           "19/02/2021. Se incluyen en el modelo; revíselos."}));
    EXPECT_TRUE(s.incidenciasMostradas);
}

// A company whose 303 of the period declares intra-EU deliveries (box 59) or
// acquisitions (box 10) but does not file the 349 is named in the incident file, also
// when no company of the range files it; other periods, reverse charge and companies
// that file it say nothing.
TEST_P(Genera349, UnaEmpresaConIntracomunitariasQueNoPresentaEl349SeNombra)
{
    const QString c1 = empresa(1);
    apunte(c1, "47700000", FR, "E", 1000);
    for (int emp = 2; emp <= 6; ++emp)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) VALUES (?, 'C', ?, 1, 'N')"),
                           {emp, QStringLiteral("B%1").arg(emp)}, zav());
    const auto m303 = [&](int emp, int per, const char *mensu, const char *casilla, double importe) {
        inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), QString::fromLatin1(mensu)},
                                           {QString::fromLatin1(casilla), importe}});
    };
    m303(1, 1, "T", "c42", 1000);     // files the 349
    m303(2, 1, "T", "c42", 2020);     // box 59
    m303(3, 2, "M", "ai1", 707);      // box 10, intra-EU acquisitions, in a month of the quarter
    m303(4, 1, "T", "is1", 500);      // box 10, reverse charge only
    m303(5, 2, "T", "c42", 300);      // another quarter
    m303(6, 1, "T", "c01", 1000);     // no intra-EU operations
    PeticionGeneracion p = peticion(1, 6, 1, "T");
    p.consultaEmpresas = QStringLiteral("SELECT emp_cod, emp_cif, ndir FROM empconta WHERE apli = 'C' AND emp_m349 = 'S' "
                                        "AND emp_cod BETWEEN ? AND ? ORDER BY emp_cod");
    const QString texto = QStringLiteral("|Su modelo 303 del periodo declara operaciones intracomunitarias (casilla 59 o "
                                         "adquisiciones intracomunitarias de la casilla 10) y la empresa no presenta el "
                                         "modelo 349: revise su obligación en la ficha de la empresa.");
    EXPECT_TRUE(Gen349::GeneraModelo349(p));
    EXPECT_EQ(lineas(1, 1, "T", columnas()), QStringList{"1|E|FR|" + FR + "|DUPONT SARL|1000|||||G|N"});
    EXPECT_EQ(s.incidencias, (QStringList{QStringLiteral("2") + texto, QStringLiteral("3") + texto}));
    EXPECT_TRUE(s.incidenciasMostradas);

    // No company of the range files the 349: the message, and the incident file all the same.
    s.incidencias.clear();
    s.incidenciasMostradas = false;
    p.desdeEmpresa = 2;
    p.parametrosEmpresas = {qint64(2), qint64(6)};
    EXPECT_TRUE(Gen349::GeneraModelo349(p));
    EXPECT_TRUE(guion.contiene(QStringLiteral("No existen empresas que hagan el modelo 349 en el rango seleccionado")));
    EXPECT_EQ(s.incidencias, (QStringList{QStringLiteral("2") + texto, QStringLiteral("3") + texto}));
    EXPECT_TRUE(s.incidenciasMostradas);
}

// The 2020 edition: Great Britain is a member state, Northern Ireland has no code yet.
TEST_P(Genera349, EnLaEdicion2020GranBretanaEsEstadoMiembro)
{
    Edition::establece(Edition(2020));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) VALUES (12, 'C', 'B12', 1, 'S')"),
                       zav());
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 12);
    const QString c = db->conn(QStringLiteral("qvcon12"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, ndir, dia_cen, "
                                      "dia_intra, dia_basei, dia_t_dia) VALUES (2020, 1, 1, '47700000', ?, ?, 1, 1, 'E', 400, 'N'), "
                                      "(2020, 2, 1, '47700000', ?, ?, 1, 1, 'E', 250, 'N')"),
                       {QDate(2020, 11, 5), GB, QDate(2020, 11, 6), XI}, c);
    PeticionGeneracion p = peticion(12, 12, 4, "T");
    p.desdeFecha = QDate(2020, 10, 1);
    p.hastaFecha = QDate(2020, 12, 31);
    Gen349::GeneraModelo349(p);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT b349_pais, b349_base FROM mod349 WHERE ano = 2020 AND emp = 12"), {}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(QStringLiteral("b349_pais")).aTexto(), "GB");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

// A period without operations is stored as its one line "XX"; a company whose
// journal is missing or cannot be read is not stored at all, and the incident
// file says so; a locked company is skipped with its incident line.
TEST_P(Genera349, SinOperacionesYEmpresasQueNoSeGeneran)
{
    const QString c1 = empresa(1);
    apunte(c1, "47200000", DE, "N", 80);         // only a line that is not declared
    apunte(c1, "47700000", FR, "E", 10);
    apunte(c1, "47700000", FR, "E", -10);        // and a total of 0
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) VALUES (2, 'C', 'B2', 1, 'S')"),
                       zav());                   // no journal catalog
    const QString c3 = empresa(3);
    apunte(c3, "47700000", FR, "E", 10);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE libopintra"), c3);   // the statement fails
    empresa(4);
    s.bloqueadas = {4};

    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(1, 4, 1, "T")));
    EXPECT_EQ(lineas(1, 1, "T", columnas()), QStringList{"1|A|XX|||0|||||G|N"});
    EXPECT_EQ(filas(QStringLiteral("emp <> 1")), 0);
    EXPECT_EQ(historia(), QStringList{"GEN1/1"});
    // The journal's missing table is the accounting program's: said in the program's words.
    EXPECT_EQ(guion.errores(), 0);
    EXPECT_TRUE(guion.contiene(QStringLiteral("No se encuentra la tabla qvcon3.libopintra en la base de datos.")))
        << guion.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.incidencias,
              (QStringList{"2|No existe la base de datos de la empresa, no se ha generado el modelo",
                           "3|No se han podido leer las operaciones de la empresa, no se ha generado el modelo", "4|"}));
    EXPECT_TRUE(s.incidenciasMostradas);
}

// The run asks for its companies' catalogs once on PostgreSQL (none of them a statement of
// its own); each company is generated.
TEST_P(Genera349, LosCatalogosDeLasEmpresasSeLeenUnaVezEnLaEjecucion)
{
    for (int emp = 5; emp <= 7; ++emp)
        apunte(empresa(emp), "47700000", FR, "E", 10 * emp);
    int catalogos = 0;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        if (e.sql.contains(QStringLiteral("pg_namespace")))
            ++catalogos;
    });
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(5, 7, 1, "T")));
    ModSQL::ObservaSentencias(anterior);
    EXPECT_EQ(catalogos, GetParam() == Motor::PostgreSQL ? 1 : 0);
    for (int emp = 5; emp <= 7; ++emp)
        EXPECT_EQ(lineas(emp, 1, "T", QStringLiteral("b349_base")), QStringList{QString::number(10 * emp)}) << emp;
}

// A company's lines go with its history row: on PostgreSQL in one statement (one round
// trip) with its count of generations, on SQLite one after the other; each company's
// lines and history stored once.
TEST_P(Genera349, LasLineasDeLaEmpresaVanConSuHistoria)
{
    for (int emp = 5; emp <= 7; ++emp) {
        const QString c = empresa(emp);
        apunte(c, "47700000", FR, "E", 10 * emp);
        apunte(c, "47200000", DE, "A", emp);
    }
    int lineasSolas = 0, conHistoria = 0, historiaSola = 0, conCuenta = 0;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        const bool l = e.sql.contains(QStringLiteral("INSERT INTO mod349")), h = e.sql.contains(QStringLiteral("INSERT INTO histmod"));
        lineasSolas += l && !h;
        conHistoria += l && h;
        historiaSola += h && !l;
        conCuenta += l && h && e.sql.contains(QStringLiteral("INSERT INTO genmod"));
    });
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(5, 7, 1, "T")));
    ModSQL::ObservaSentencias(anterior);
    const bool pg = GetParam() == Motor::PostgreSQL;
    EXPECT_EQ(conHistoria, pg ? 3 : 0);
    EXPECT_EQ(lineasSolas, pg ? 0 : 3);
    EXPECT_EQ(historiaSola, pg ? 0 : 3);
    EXPECT_EQ(conCuenta, pg ? 3 : 0);   // and the company's count
    for (int emp = 5; emp <= 7; ++emp)
        EXPECT_EQ(lineas(emp, 1, "T", QStringLiteral("b349_lin, b349_tipo, b349_base")),
                  (QStringList{QStringLiteral("1|A|%1").arg(emp), QStringLiteral("2|E|%1").arg(10 * emp)}))
            << emp;
    EXPECT_EQ(historia(), (QStringList{"GEN5/1", "GEN6/1", "GEN7/1"}));
    EXPECT_TRUE(s.incidencias.isEmpty()) << s.incidencias.join(QLatin1Char('\n')).toStdString();
}

// A company generated again: its count of generations goes from the one read to the next,
// on PostgreSQL in a statement with a history row, its first (the deletion's), no write of
// the count on its own; on SQLite first in its transaction. When another workstation raised the count
// after this one read it, this one is refused: the company keeps its return, history and
// count as they were, and is named in the incident file.
TEST_P(Genera349, LaCuentaDeGeneracionesVaConUnaHistoriaDeLaEmpresa)
{
    const bool pg = GetParam() == Motor::PostgreSQL;
    struct Caso {
        int emp;
        bool otroPuesto;
    };
    for (const Caso &c : {Caso{17, false}, Caso{18, true}}) {
        SCOPED_TRACE(c.emp);
        apunte(empresa(c.emp), "47700000", FR, "E", 100);
        s.preguntasReales = false;
        s.antesDeDiario = nullptr;
        ASSERT_TRUE(Gen349::GeneraModelo349(peticion(c.emp, c.emp, 1, "T")));
        apunte(db->conn(QStringLiteral("qvcon%1").arg(c.emp)), "47700000", FR, "E", 20);
        s.incidencias.clear();
        s.preguntasReales = true;
        guion.responde(ComunMod::Regeneracion::Si);
        OtroPuesto otro(modelos());
        ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
        if (c.otroPuesto)
            s.antesDeDiario = [&](long emp) {
                ASSERT_TRUE(otro.enTransaccion({{QStringLiteral("UPDATE genmod SET veces = veces + 1 WHERE modelo = '349' AND emp = ?"),
                                                 {qint64(emp)}}}))
                    << otro.error().toStdString();
            };
        int cuentaSola = 0, cuentaConHistoria = 0;
        const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
            if (!e.sql.contains(QStringLiteral("INSERT INTO genmod")) && !e.sql.contains(QStringLiteral("UPDATE genmod")))
                return;
            const bool conHistoria = e.sql.contains(QStringLiteral("INSERT INTO histmod"));
            cuentaConHistoria += conHistoria;
            cuentaSola += !conHistoria;
        });
        EXPECT_TRUE(Gen349::GeneraModelo349(peticion(c.emp, c.emp, 1, "T")));
        ModSQL::ObservaSentencias(anterior);
        EXPECT_EQ(cuentaConHistoria, pg ? 1 : 0);
        EXPECT_EQ(cuentaSola, pg ? 0 : c.otroPuesto ? 2 : 1);   // SQLite: the raise, then the refused insert
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE modelo = '349' AND ano = 2021 AND emp = ?"), ModSQL::Parametros{qint64(c.emp)},
                       modelos());
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.campo(0).entero(), 2);
        ModSQL::CierraRs(rs);
        EXPECT_EQ(lineas(c.emp, 1, "T", QStringLiteral("b349_lin, b349_tipo, b349_base")),
                  QStringList{c.otroPuesto ? QStringLiteral("1|E|100") : QStringLiteral("1|E|120")});
        QStringList h = historia().filter(QRegularExpression(QStringLiteral("^[A-Z]+%1/").arg(c.emp)));
        h.sort();
        EXPECT_EQ(h, c.otroPuesto ? QStringList{QStringLiteral("GEN%1/1").arg(c.emp)}
                                  : (QStringList{QStringLiteral("BOR%1/1").arg(c.emp), QStringLiteral("GEN%1/1").arg(c.emp),
                                                 QStringLiteral("GEN%1/1").arg(c.emp)}));
        if (c.otroPuesto) {
            ASSERT_EQ(s.incidencias.size(), 1) << s.incidencias.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(s.incidencias.first().startsWith(QStringLiteral("%1|").arg(c.emp))) << s.incidencias.first().toStdString();
        } else {
            EXPECT_TRUE(s.incidencias.isEmpty()) << s.incidencias.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(guion.errores(), 0);
    }
}

// "Si a Todo" over two companies whose next quarter is locked or filed: those stay, and
// the incident file, shown at the end, names them a line per company; no window each.
TEST_P(Genera349, LasPosterioresConservadasSeNombranEnElFicheroDeIncidencias)
{
    s.preguntasReales = true;
    for (const int emp : {7, 8, 9}) {
        apunte(empresa(emp), "47700000", FR, "E", 100);
        linea(emp, 1, QStringLiteral("T"), QStringLiteral("E"), FR, 50);
        linea(emp, 2, QStringLiteral("T"), QStringLiteral("E"), FR, 70);
    }
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET bloqueo = 'S' WHERE emp = 7 AND per = 2"), modelos());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'T' WHERE emp = 8 AND per = 2"), modelos());
    guion.responde(ComunMod::Regeneracion::SiATodo);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(7, 9, 1, "T")));
    EXPECT_EQ(guion.textos().size(), 1) << guion.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lineas(7, 2, "T", "b349_base"), QStringList{"70"});
    EXPECT_EQ(lineas(8, 2, "T", "b349_base"), QStringList{"70"});
    EXPECT_TRUE(lineas(9, 2, "T", "b349_base").isEmpty());
    EXPECT_EQ(s.incidencias, (QStringList{"7|No se han borrado los modelos posteriores bloqueados o presentados: periodo 2T",
                                          "8|No se han borrado los modelos posteriores bloqueados o presentados: periodo 2T"}));
    EXPECT_TRUE(s.incidenciasMostradas);
}

// A company that fails while it is generated again is left exactly as it was (its
// stored lines and its history), the failure goes to the incident file and the run
// goes on with the next company.
TEST_P(Genera349, UnaEmpresaQueFallaQuedaComoEstabaYLaEjecucionSigue)
{
    s.preguntasReales = true;
    QMap<int, QString> diarios;
    for (const int emp : {7, 9, 11}) {
        diarios[emp] = empresa(emp);
        apunte(diarios[emp], "47700000", FR, "E", 100);
    }
    ASSERT_TRUE(Gen349::GeneraModelo349(peticion(7, 11, 1, "T")));
    const auto foto = [&](int emp) {
        QStringList r = lineas(emp, 1, "T", QStringLiteral("*"));
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT acc, per, fecha FROM histmod WHERE emp = ? ORDER BY fecha, acc"), ModSQL::Parametros{emp},
                       modelos());
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(0).aTexto() + QLatin1Char('/') + rs.campo(1).aTexto() + QLatin1Char('/') + rs.campo(2).aTexto();
        return r;
    };
    const QStringList antes = foto(9);
    ASSERT_EQ(lineas(9, 1, "T", QStringLiteral("b349_base")), QStringList{"100"});

    for (const int emp : {7, 9, 11})
        apunte(diarios[emp], "47700000", FR, "E", 50);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE libopintra"), diarios[9]);
    s.incidencias.clear();
    guion.limpia();
    guion.responde(ComunMod::Regeneracion::SiATodo);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(7, 11, 1, "T")));
    EXPECT_EQ(foto(9), antes);
    for (const int emp : {7, 11}) {
        EXPECT_EQ(lineas(emp, 1, "T", QStringLiteral("b349_base")), QStringList{"150"}) << emp;
        EXPECT_TRUE(foto(emp).join(QLatin1Char('|')).contains(QStringLiteral("BOR/1/"))) << emp;
    }
    EXPECT_EQ(s.incidencias,
              QStringList{"9|No se han podido leer las operaciones de la empresa, no se ha generado el modelo"});
    EXPECT_TRUE(s.incidenciasMostradas);
    EXPECT_EQ(guion.errores(), 0);
}

// The answers of the replacement questions: "No" stops the run, cancelling stops it
// as cancelled, the annual question skips a company; the end of the run still runs.
TEST_P(Genera349, RespuestasALasPreguntasDeRegenerar)
{
    for (int emp : {1, 2, 3})
        apunte(empresa(emp), "47700000", FR, "E", 10 * emp);
    s.respuestasRegenerar = {7, 7, 6};
    s.respuestasAnual = {6, 1};
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(1, 3, 1, "T")));
    EXPECT_EQ(filas(QStringLiteral("emp = 1")), 0);   // skipped at the annual question
    EXPECT_EQ(lineas(2, 1, "T", "b349_base"), QStringList{"20"});
    EXPECT_EQ(filas(QStringLiteral("emp = 3")), 0);   // the run stopped
    EXPECT_EQ(s.llamadas.filter("diario"), QStringList{"diario 2"});

    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
    s.respuestasRegenerar = {2};
    EXPECT_FALSE(Gen349::GeneraModelo349(peticion(1, 3, 1, "T")));
    EXPECT_EQ(filas(), 0);

    // An annual run asks the annual question only; cancelling there ends it as cancelled.
    s.llamadas.clear();
    s.respuestasAnual = {1, 2};
    EXPECT_FALSE(Gen349::GeneraModelo349(peticion(1, 3, 0, "A")));
    EXPECT_EQ(s.llamadas, (QStringList{"incidencias", "anual 1/0/N/A", "diario 1", "anual 2/0/N/A"}));
    EXPECT_EQ(lineas(1, 0, "A", "b349_base, fecper"), QStringList{"10|1900-01-01"});
}

// Another workstation generates a company's quarter between this one's two questions
// (the quarter's, which finds nothing stored, then the annual one): its return is the
// one stored, once; this one's transaction is refused, its company named in the
// incident file, and no history row of it stays. Then, with nothing in between, the
// company is generated again as usual.
TEST_P(Genera349, OtroPuestoQueGeneraEntreLasDosPreguntasNoDuplicaLaDeclaracion)
{
    const QString c = empresa(15);
    apunte(c, "47700000", FR, "E", 1000);
    apunte(c, "47700000", FR, "E", 300);
    s.preguntasReales = true;
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    int veces = 0;
    s.antesDeAnual = [&](long emp) {
        if (veces++ > 0)
            return;
        // Its whole generation of the quarter: the count, its line (E FR 1000 + 300) and its history row.
        ASSERT_TRUE(otro.enTransaccion(generacionDeOtroPuesto(emp, FR, 1300))) << otro.error().toStdString();
    };
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(15, 15, 1, "T")));
    EXPECT_EQ(lineas(15, 1, "T", "b349_lin, b349_tipo, b349_nif, b349_base"), QStringList{"1|E|" + FR + "|1300"});
    EXPECT_EQ(historia(), QStringList{"GEN15/1"});
    ASSERT_EQ(s.incidencias.size(), 1) << s.incidencias.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.incidencias.first().startsWith(QStringLiteral("15|"))) << s.incidencias.first().toStdString();
    EXPECT_TRUE(s.incidenciasMostradas);
    EXPECT_EQ(guion.errores(), 0);

    // Asked again, with nothing in between: the stored return is replaced by this one's.
    s.incidencias.clear();
    guion.responde(ComunMod::Regeneracion::Si);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(15, 15, 1, "T")));
    EXPECT_EQ(lineas(15, 1, "T", "b349_lin, b349_tipo, b349_nif, b349_base"), QStringList{"1|E|" + FR + "|1300"});
    QStringList h = historia();
    h.sort();
    EXPECT_EQ(h, (QStringList{"BOR15/1", "GEN15/1", "GEN15/1"}));
    EXPECT_TRUE(s.incidencias.isEmpty()) << s.incidencias.join(QLatin1Char('\n')).toStdString();
}

// The run reads at once which companies have nothing stored (with their counts): they are
// neither checked for a lock nor asked, a company with a stored return is. Another
// workstation that generates one of them after that read and before its turn has its
// return stored once; this one's transaction is refused by the count and the company
// named in the incident file, the run going on with the next.
TEST_P(Genera349, OtroPuestoQueGeneraTrasLaLecturaDeLasGuardadasNoDuplicaLaDeclaracion)
{
    for (int emp : {15, 16, 17})
        apunte(empresa(emp), "47700000", FR, "E", 100 * emp);
    Cls349 guardada;
    guardada.Anadir = true;
    guardada.Emp = 17;
    guardada.Per = 1;
    guardada.Mensu = QStringLiteral("T");
    guardada.Pais = QStringLiteral("XX");
    guardada.Tipo = QStringLiteral("A");
    guardada.Grabar();
    s.guardadasReales = true;
    s.preguntasReales = true;
    guion.responde(ComunMod::Regeneracion::Si);
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    s.antesDeDiario = [&](long emp) {
        if (emp != 16)
            return;
        ASSERT_TRUE(otro.enTransaccion(generacionDeOtroPuesto(emp, FR, 999))) << otro.error().toStdString();
    };
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(15, 17, 1, "T")));
    EXPECT_EQ(s.llamadas.filter(QRegularExpression(QStringLiteral("^(regenerar|anual)"))),
              (QStringList{"regenerar 17/1/T", "anual 17/0/S/A"}));
    EXPECT_EQ(lineas(15, 1, "T", "b349_base"), QStringList{"1500"});
    EXPECT_EQ(lineas(16, 1, "T", "b349_lin, b349_base"), QStringList{"1|999"});
    EXPECT_EQ(lineas(17, 1, "T", "b349_base"), QStringList{"1700"});
    ASSERT_EQ(s.incidencias.size(), 1) << s.incidencias.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.incidencias.first().startsWith(QStringLiteral("16|"))) << s.incidencias.first().toStdString();
    QStringList h = historia();
    h.sort();
    EXPECT_EQ(h, (QStringList{"BOR17/1", "GEN15/1", "GEN16/1", "GEN17/1"}));
    EXPECT_EQ(guion.errores(), 0);
}

// A company read with nothing stored numbers its lines from 1 without reading the period:
// a line another workstation's editor stored after that read refuses this one's insert by
// the line's key, the company named in the incident file in the words of a refused write
// (not as a journal that could not be read) and the stored line kept.
TEST_P(Genera349, OtroPuestoQueGrabaUnaLineaTrasLaLecturaDeLasGuardadas)
{
    apunte(empresa(16), "47700000", FR, "E", 1600);
    s.guardadasReales = true;
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    s.antesDeDiario = [&](long emp) {
        ASSERT_TRUE(otro.enTransaccion({lineaDeOtroPuesto(emp, DE, "A", 55, "MULLER GMBH")})) << otro.error().toStdString();
    };
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(16, 16, 1, "T")));
    EXPECT_EQ(lineas(16, 1, "T", "b349_lin, b349_tipo, b349_base"), QStringList{"1|A|55"});
    ASSERT_EQ(s.incidencias.size(), 1) << s.incidencias.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.incidencias.first().startsWith(QStringLiteral("16|"))) << s.incidencias.first().toStdString();
    EXPECT_EQ(s.incidencias.first(),
              QStringLiteral("16|Otro puesto ha grabado a la vez esta declaración; se conserva la suya y esta no se graba."));
    EXPECT_TRUE(historia().isEmpty());
    EXPECT_EQ(guion.errores(), 0);
}

// Monthly run of month 5: a company without a statement of April has just left
// quarterly filing (its operations from 1 April, every line marked); with one it
// starts on 1 May. The next company starts again from the run's first date.
TEST_P(Genera349, CambioDePeriodicidadEnElSegundoMesDelTrimestre)
{
    for (int emp : {1, 2}) {
        const QString c = empresa(emp, "M");
        apunte(c, "47700000", FR, "E", 100, QDate(2021, 4, 20));
        apunte(c, "47700000", FR, "E", 10, QDate(2021, 5, 20));
    }
    Cls349 abril;
    abril.Anadir = true;
    abril.Emp = 2;
    abril.Per = 4;
    abril.Mensu = QStringLiteral("M");
    abril.Pais = QStringLiteral("XX");
    abril.Tipo = QStringLiteral("A");
    abril.Grabar();
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(1, 2, 5, "M")));
    EXPECT_EQ(lineas(1, 5, "M", "b349_base, camper"), QStringList{"110|S"});
    EXPECT_EQ(lineas(2, 5, "M", "b349_base, camper"), QStringList{"10|"});

    // Month 6 never changes the dates nor marks the lines.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349 WHERE per = 4"), modelos());
    apunte(db->conn("qvcon1"), "47700000", FR, "E", 1, QDate(2021, 6, 2));
    Gen349::GeneraModelo349(peticion(1, 1, 6, "M"));
    EXPECT_EQ(lineas(1, 6, "M", "b349_base, camper"), QStringList{"1|"});
}

// The companies of the range that file the 349 once a year, at the end of a run.
TEST_P(Genera349, EmpresasConPeriodicidadAnual)
{
    empresa(1, "A");
    empresa(2, "T");
    empresa(7, "A");
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET per3493t = 'T' WHERE emp = 7"), zav());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_baja = ? WHERE emp_cod = 7"), {QDate(2020, 6, 30)}, zav());
    empresa(8, "A");
    Gen349::CompruebaPeriodicidadAnual(3, QStringLiteral("T"), 1, 9);
    EXPECT_EQ(s.avisos, (QStringList{"[" + Gen349::FicheroAvisos() + "]",
                                     "En el rango seleccionado las siguientes empresas tienen marcada periodicidad Anual.",
                                     " Empresa: 1      Cif: B00000001 ", " Empresa: 8      Cif: B00000008 "}));
    EXPECT_TRUE(s.avisosMostrados);

    // An annual run: those that have some period generated as quarters or months.
    linea(8, 2, "T", "E", "FR1", 1);
    s.avisos.clear();
    Gen349::CompruebaPeriodicidadAnual(0, QStringLiteral("A"), 1, 9);
    EXPECT_EQ(s.avisos.mid(1), (QStringList{"Las siguientes empresas con periodicidad Anual, tienen generado algún periodo "
                                            "de forma Trimestral o Mensual .",
                                            " Empresa: 8      Cif: B00000008 "}));

    // None: no file.
    s.avisos.clear();
    s.avisosMostrados = false;
    Gen349::CompruebaPeriodicidadAnual(2, QStringLiteral("T"), 2, 2);
    EXPECT_TRUE(s.avisos.isEmpty());
    EXPECT_FALSE(s.avisosMostrados);
}

// Kex: the branches that file the 349 once a year are those whose periodicity of the
// first quarter is annual (there is no column of a quarter 0).
TEST_P(Genera349, KexAnualPorLaPeriodicidadDelPrimerTrimestre)
{
    empieza(QStringLiteral("O"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) VALUES (21, 'O', 'B21', 1, 'S')"),
                       zav());
    for (int rama : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_349, ram_per3491t) VALUES (21, 2021, ?, 'S', ?)"),
                           {rama, rama == 1 ? QStringLiteral("A") : QStringLiteral("T")}, zav());
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 21);
    const QString c = db->conn(QStringLiteral("qvkex21"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, ndir) VALUES ('43000001', ?, 1)"), {FR}, c);
    for (int rama : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_cen, dia_debe, "
                                          "dia_haber, dia_intra, dia_t_dia) VALUES (2021, ?, 1, '43000001', ?, ?, ?, 0, 'E', 'N')"),
                           {rama, QDate(2021, 6, 1), rama, 100.0 * rama}, c);
    PeticionGeneracion p = peticion(21, 21, 0, "A");
    p.consultaEmpresas.replace(QStringLiteral("apli = 'C'"), QStringLiteral("apli = 'O'"));
    EXPECT_TRUE(Gen349::GeneraModelo349(p));
    EXPECT_EQ(guion.errores(), 0);
    EXPECT_EQ(lineas(21, 0, "A", "b349_tipo, b349_nif, b349_base"), QStringList{"E|" + FR + "|100"});
}

// One operator whose number the journal holds three ways: with its prefix, without
// it (each with its directory entry, both French) and in lower case (only the entry in
// capitals): one line of the key with the summed bases, and its file one record with
// a count of 1. The accounting journal and Kex's accounts alike.
TEST_P(Genera349, UnOperadorEscritoDeVariasFormasUnaLinea)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) "
                                      "VALUES ('FR40303265045', 1, 'DUPONT SARL', '', '', 'FR'), "
                                      "('40303265045', 1, 'DUPONT SARL', '', '', 'FR')"),
                       zav());
    struct Caso {
        const char *apli;
    } casos[] = {{"C"}, {"O"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.apli);
        const bool kex = QLatin1String(caso.apli) == QLatin1String("O");
        empieza(QString::fromLatin1(caso.apli));
        const int emp = kex ? 22 : 12;
        QString c;
        if (kex) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m349) "
                                              "VALUES (22, 'O', 'B00000022', 1, 'S')"),
                               zav());
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_349, ram_per3491t) "
                                              "VALUES (22, 2021, 1, 'S', 'T')"),
                               zav());
            CreaDiarioActualizado(modelos(), QLatin1Char('O'), 22);
            c = db->conn(QStringLiteral("qvkex22"));
            int n = 0;
            for (const char *nif : {"FR40303265045", "40303265045", "fr40303265045"}) {
                ++n;
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, ndir) VALUES (?, ?, 1)"),
                                   {QStringLiteral("4300000%1").arg(n), QString::fromLatin1(nif)}, c);
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_cen, "
                                                  "dia_debe, dia_haber, dia_intra, dia_t_dia) VALUES (2021, ?, 1, ?, ?, 1, ?, 0, 'E', 'N')"),
                                   {n, QStringLiteral("4300000%1").arg(n), QDate(2021, 2, 10), n == 1 ? 1000.0 : n == 2 ? 250.5 : 100.0},
                                   c);
            }
        } else {
            c = empresa(emp);
            apunte(c, "47700000", QStringLiteral("FR40303265045"), "E", 1000);
            apunte(c, "47700000", QStringLiteral("40303265045"), "E", 250.5);
            apunte(c, "47700000", QStringLiteral("fr40303265045"), "E", 100);
            apunte(c, "47200000", QStringLiteral("40303265045"), "A", 70);   // another key: its own line
        }
        PeticionGeneracion p = peticion(emp, emp, 1, "T");
        if (kex)
            p.consultaEmpresas.replace(QStringLiteral("apli = 'C'"), QStringLiteral("apli = 'O'"));
        EXPECT_TRUE(Gen349::GeneraModelo349(p));
        EXPECT_EQ(guion.errores(), 0);
        QStringList esperadas{"E|FR|1350.5"};
        if (!kex)
            esperadas.prepend("A|FR|70");
        EXPECT_EQ(lineas(emp, 1, "T", "b349_tipo, b349_pais, b349_base"), esperadas);
        // The line keeps one of the numbers as typed.
        for (const QString &nif : lineas(emp, 1, "T", "b349_nif"))
            EXPECT_TRUE(QStringList({"FR40303265045", "40303265045", "fr40303265045"}).contains(nif)) << nif.toStdString();

        // Its file: the declarant record counts the operators' records.
        const QList<QByteArray> r = ficheroPrimerTrimestre(emp);
        ASSERT_EQ(r.size(), esperadas.size() + 2);   // the type-1 record, the operators', the empty end
        EXPECT_EQ(r[0].mid(137, 24), kex ? QByteArray("000000001000000000135050") : QByteArray("000000002000000000142050"));
        EXPECT_EQ(r.at(r.size() - 2).mid(75, 17), QByteArray("FR40303265045    "));
        EXPECT_EQ(r.at(r.size() - 2).mid(132, 14), QByteArray("E0000000135050"));
    }
}

// A Greek operator under EL whose number the journal holds with the prefix GR (copied
// from a list that uses it) and without prefix, each with its directory entry: one line
// of the key with the summed bases 1000 + 250.50, and its file one record "EL" and the
// number, counted once.
TEST_P(Genera349, UnOperadorGriegoConPrefijoGrBajoElUnaLinea)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) "
                                      "VALUES ('GR094259216', 1, 'ATHINA AE', '', '', 'EL'), "
                                      "('094259216', 1, 'ATHINA AE', '', '', 'EL')"),
                       zav());
    const QString c = empresa(12);
    apunte(c, "47700000", QStringLiteral("GR094259216"), "E", 1000);
    apunte(c, "47700000", QStringLiteral("094259216"), "E", 250.5);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(12, 12, 1, "T")));
    EXPECT_EQ(guion.errores(), 0);
    EXPECT_EQ(lineas(12, 1, "T", "b349_tipo, b349_pais, b349_base"), QStringList{"E|EL|1250.5"});

    const QList<QByteArray> r = ficheroPrimerTrimestre(12);
    ASSERT_EQ(r.size(), 3);   // the type-1 record, the operator's, the empty end
    EXPECT_EQ(r[0].mid(137, 24), QByteArray("000000001000000000125050"));
    EXPECT_EQ(r[1].mid(75, 17), QByteArray("EL094259216      "));
    EXPECT_EQ(r[1].mid(132, 14), QByteArray("E0000000125050"));
}

// An operator whose directory entry is stored in lower case, and one with an entry in
// each case (the one in capitals taken, its base not doubled): one line each, named from
// the entry. The directory is searched by its key.
TEST_P(Genera349, LaFichaDelOperadorEnCualquierCasoPorLaClave)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pair) VALUES "
                                      "('at12345678', 1, 'WIEN GMBH', '', '', 'AT'), "
                                      "('nl123456789b01', 1, 'OTRA FICHA', '', '', 'NL'), "
                                      "('NL123456789B01', 1, 'AMSTERDAM BV', '', '', 'NL')"),
                       zav());
    empieza(QStringLiteral("C"));
    const QString c = empresa(12);
    apunte(c, "47700000", QStringLiteral("AT12345678"), "E", 500);
    apunte(c, "47700000", QStringLiteral("nl123456789B01"), "E", 300);
    PlanesDirectorio planes(*db);
    EXPECT_TRUE(Gen349::GeneraModelo349(peticion(12, 12, 1, "T")));
    EXPECT_EQ(guion.errores(), 0);
    EXPECT_EQ(lineas(12, 1, "T", "b349_tipo, b349_pais, b349_nombr, b349_base").join(QLatin1Char(' ')).toStdString(),
              "E|AT|WIEN GMBH|500 E|NL|AMSTERDAM BV|300");
    EXPECT_GT(planes.lecturas(), 0);
    EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The run on a PostgreSQL server of the test's own, stopped under it.
// The quarterly run over three companies with each of its statements failing in turn.
TEST_P(Genera349, BarridoDeCadaSentencia)
{
    Genera349::s.preguntasReales = true;
    for (int emp = 7; emp <= 9; ++emp)
        apunte(empresa(emp), "47700000", FR, "E", 100 * emp);
    BarridoFallos b(modelos(), QStringLiteral("349"), {7, 8, 9}, {QStringLiteral("mod349")});
    b.prepara = [&] {
        Genera349::s.incidencias.clear();
        Genera349::s.incidenciasMostradas = false;
    };
    b.ejecuta = [&] { Gen349::GeneraModelo349(peticion(7, 9, 1, "T")); };
    b.filas = [&](long emp) {
        return lineas(int(emp), 1, QStringLiteral("T"), QStringLiteral("b349_lin, b349_nif, b349_base, list, bloqueo"))
            .join(QLatin1Char('\n'));
    };
    b.fichero = [&] { return Genera349::s.incidencias.join(QLatin1Char('\n')); };
    b.mostrado = [&] { return Genera349::s.incidenciasMostradas; };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

class Genera349ServidorPropio : public EnServidorPropio<Genera349> {};

// Four companies; the server stops right after company 8's lines are written, or
// after its call-off stock look-up (its journal read then meets the loss), so that its
// transaction fails. The loss is said once, in the program's words; on Cancelar company 8
// (for the loss, not as operations that could not be read), 9 and 10 are named in the
// incident file, which is shown; the engine's text goes to the error log only.
// Reintentar once the server is back: company 8 is generated again, then 9 and 10.
TEST_P(Genera349ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    Genera349::s.preguntasReales = true;
    for (int emp = 7; emp <= 10; ++emp)
        apunte(empresa(emp), "47700000", FR, "E", 100);
    const QString noGenerada = QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                              "conexión con el servidor de base de datos");
    for (const char *tras : {"INSERT INTO mod349 ", ".libopintra "})
    for (const bool reintenta : {true, false}) {
        SCOPED_TRACE(tras);
        SCOPED_TRACE(reintenta ? "Reintentar" : "Cancelar");
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod349"), modelos());
        Genera349::s.incidencias.clear();
        Genera349::s.incidenciasMostradas = false;
        Guion g;
        correPerdiendo(g, QString::fromLatin1(tras), QStringLiteral("Generando 349 Empresa: 8"),
                       reintenta ? ComunI::vbRetry : ComunI::vbCancel, [&] { Gen349::GeneraModelo349(peticion(7, 10, 1, "T")); });
        EXPECT_EQ(Genera349::s.incidenciasMostradas, !reintenta);
        const QString inc = Genera349::s.incidencias.join(QLatin1Char('\n'));
        EXPECT_FALSE(inc.contains(QStringLiteral("correctamente"))) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("FATAL"))) << inc.toStdString();
        EXPECT_FALSE(inc.contains(QStringLiteral("connection"))) << inc.toStdString();
        for (int emp = 7; emp <= 10; ++emp) {
            const bool generada = emp == 7 || reintenta;
            EXPECT_EQ(lineas(emp, 1, "T", QStringLiteral("b349_base")).isEmpty(), !generada) << emp;
            EXPECT_EQ(inc.contains(QStringLiteral("%1|").arg(emp) + noGenerada), !generada) << emp << " " << inc.toStdString();
        }
        // The engine's text, for the one who looks into the failure, in the error log only.
        perdidaEnElLog(g, modelos());
    }
}

// The server stops right after the last company's lines are written: its transaction
// fails and the loss is said there, once, as at any other company; on Cancelar company 10
// is named and the incident file is shown all the same.
TEST_P(Genera349ServidorPropio, ElServidorPerdidoEnLaUltimaEmpresa)
{
    Genera349::s.preguntasReales = true;
    for (int emp = 7; emp <= 10; ++emp)
        apunte(empresa(emp), "47700000", FR, "E", 100);
    Guion g;
    correPerdiendo(g, QStringLiteral("INSERT INTO mod349 "), QStringLiteral("Generando 349 Empresa: 10"), ComunI::vbCancel,
                   [&] { Gen349::GeneraModelo349(peticion(7, 10, 1, "T")); });
    EXPECT_TRUE(Genera349::s.incidenciasMostradas);
    const QString inc = Genera349::s.incidencias.join(QLatin1Char('\n'));
    for (int emp = 7; emp <= 10; ++emp)
        EXPECT_EQ(inc.contains(QStringLiteral("%1|No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                              "conexión con el servidor de base de datos").arg(emp)),
                  emp == 10)
            << emp << " " << inc.toStdString();
    perdidaEnElLog(g, modelos());
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera349ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
