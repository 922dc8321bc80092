// The 193 AEAT file: records worked out from the record design, the groups of
// consecutive lines; the run: one file per declarant NIF, every combination of
// perceptor, key, subkey, type and year one record, states in both modes.

#include "common/carpeta_presentacion.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "common/ficheros_ejecucion.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m193/fichero193.h"
#include "ui/acciones_principal.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Gen193::Linea193;

// Joins the pieces of an expected record and fills it with blanks to 500 places. Nothing is cut,
// so pieces that add up to more make the comparison fail instead of hiding the surplus.
QString R(std::initializer_list<QString> piezas)
{
    QString s;
    for (const QString &p : piezas)
        s += p;
    return s.leftJustified(500, QLatin1Char(' '));
}
QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString Z(int n) { return QString(n, QLatin1Char('0')); }
// The third argument cuts a longer text, so the piece is exactly n places wide and those after it
// keep their positions.
QString C(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

Linea193 linea(int cod, const char *nif, const char *cla, const char *scla, const char *tip, int eje, double imp, double ret)
{
    Linea193 l;
    l.cod = cod;
    l.cif = QStringLiteral("B00000003");
    l.nif = QLatin1String(nif);
    l.cla = QLatin1String(cla);
    l.scla = QLatin1String(scla);
    l.tip = QLatin1String(tip);
    l.eje = eje;
    l.imp = imp;
    l.base = imp;
    l.ret = ret;
    l.por = 19;
    return l;
}

TEST(Fichero193Registros, GruposDeLineasConsecutivasYTotales)
{
    // The generator is given no year as an argument, so the edition is set first. Both perceptor
    // records carry 2021 in their heading, also the one whose line is of 2020.
    Edition::establece(Edition(2021));
    FicheroRetenciones::Declarante d;
    d.nif = QStringLiteral("B00000003");
    d.nombre = QStringLiteral("INVERSIONES SA");
    d.hayDatos = true;
    d.telefono = QStringLiteral("600111222");
    d.firmante = QStringLiteral("Ana Gil");
    // The placeholder of a company without perceptors, code 999999: it goes in first and must
    // neither give a record nor be counted among them.
    Linea193 vacio;
    vacio.cod = 999999;
    Linea193 a1 = linea(1, "11111111H", "A", "01", "1", 2021, 1000, 190);
    a1.ape1 = QStringLiteral("LOPEZ");
    a1.ape2 = QStringLiteral("RUIZ");
    a1.nom = QStringLiteral("ANA");
    a1.cpro = QStringLiteral("28");
    Linea193 a2 = a1;
    a2.cod = 2;
    // Same NIF, key, subkey, type and year as a1 and next to it, so both make one record: 1000 +
    // 500 = 1500 and 190 + 95 = 285. Only a2 has a penalty, 10.5, written in cents as 00000001050.
    a2.imp = a2.base = 500;
    a2.ret = 95;
    a2.pena = 10.5;
    Linea193 b = linea(3, "X1234567L", "B", "03", "2", 2020, -50, -9.5);
    b.ape1 = QStringLiteral("GARCIA");
    b.nifr = QStringLiteral("12345678Z");
    // Zero amounts: this line makes no record, so the five lines give the declarant's record and
    // two more.
    Linea193 z = linea(4, "22222222J", "A", "01", "1", 2021, 0, 0);
    const QStringList r = Gen193::GeneraRegistros193(d, QString(), QString(), {vacio, a1, a2, b, z});
    ASSERT_EQ(r.size(), 3);
    // Two records: base 1000 + 500 - 50, withholding 190 + 95 + 9.5.
    EXPECT_EQ(r[0].toStdString(),
              R({QStringLiteral("11932021B00000003"), C(QStringLiteral("INVERSIONES SA"), 40), QStringLiteral("T600111222"),
                 C(QStringLiteral("ANA GIL"), 40), QStringLiteral("1930000000000"), B(2), Z(13), QStringLiteral("000000002"),
                 QStringLiteral("000000000145000"), QStringLiteral("000000000029450"), Z(15), B(30), Z(15), QStringLiteral("S")})
                  .toStdString());
    // Province 28 is followed by a 0, and so is key A with subkey 01. A line of 2021 has 0000 as
    // its year, while the one of 2020 below keeps it. The rate 19 is written 1900 and the amounts
    // go in cents: 1500 reads 0000000150000.
    EXPECT_EQ(r[1].toStdString(),
              R({QStringLiteral("21932021B0000000311111111H"), B(9), C(QStringLiteral("LOPEZ RUIZ ANA"), 40), B(1),
                 QStringLiteral("280"), B(12), QStringLiteral("A010"), B(22), QStringLiteral("0000"), QStringLiteral("1"),
                 QStringLiteral("0000000150000"), B(3), Z(13), QStringLiteral("0000000150000"), QStringLiteral("1900"),
                 QStringLiteral("0000000028500"), QStringLiteral("00000001050"), B(15), QStringLiteral("S"), Z(40)})
                  .toStdString());
    // A negative group with "N" in the first place of its fields; the year as it is.
    EXPECT_EQ(r[2].toStdString(),
              R({QStringLiteral("21932021B00000003X1234567L12345678Z"), C(QStringLiteral("GARCIA"), 40), B(1),
                 QStringLiteral("000"), B(12), QStringLiteral("B030"), B(22), QStringLiteral("2020"), QStringLiteral("2"),
                 QStringLiteral("N000000005000"), B(3), Z(13), QStringLiteral("N000000005000"), QStringLiteral("1900"),
                 QStringLiteral("N000000000950"), Z(11), B(15), QStringLiteral("S"), Z(40)})
                  .toStdString());
    // Complementary and substitutive declarations.
    EXPECT_EQ(Gen193::GeneraRegistros193(d, QStringLiteral("C"), QStringLiteral("1930000000042"), {a1})[0].mid(120, 15).toStdString(),
              "C 1930000000042");
    // Offset 120 comes after 17 + 40 + 10 + 40 + 13 places of the declarant's record. S takes the
    // second of the two places there, C the first, and 42 is filled with zeros to 13 digits.
    EXPECT_EQ(Gen193::GeneraRegistros193(d, QStringLiteral("S"), QStringLiteral("42"), {a1})[0].mid(120, 15).toStdString(),
              " S0000000000042");
    // An amount too long for its field.
    Linea193 g = a1;
    // 1e12 in cents needs 15 digits and the field has 13: the whole call fails with ErrorArgumento
    // rather than write a cut amount.
    g.imp = 1e12;
    EXPECT_THROW(Gen193::GeneraRegistros193(d, QString(), QString(), {g}), ErrorArgumento);
}

// Puts rows straight into mod193 in state G and runs the file generation over them, so that its
// effect on the file, the state and the lock can be read back with SQL.
class Fichero193 : public EntornoComun {
protected:
    void fila(int emp, int cod, const QString &nif, const QString &cla, const QString &scla, double imp)
    {
        inserta(QStringLiteral("mod193"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("cif"), QStringLiteral("B04000004")}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("b193_cod"), cod}, {QStringLiteral("b193_nif"), nif}, {QStringLiteral("b193_cla"), cla},
                 {QStringLiteral("b193_scla"), scla}, {QStringLiteral("b193_tip"), QStringLiteral("1")},
                 {QStringLiteral("b193_eje"), 2021}, {QStringLiteral("b193_imp"), imp}, {QStringLiteral("b193_base"), imp},
                 {QStringLiteral("b193_ret"), imp * 0.19}, {QStringLiteral("b193_por"), 19},
                 {QStringLiteral("list"), QStringLiteral("G")}});
    }
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
};

TEST_P(Fichero193, SubclavesIntercaladasYMarcadorEnUnFicheroPorNif)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(4, QStringLiteral("C"), QStringLiteral("B04000004"), QStringLiteral("INVERSIONES"));
    empresa(5, QStringLiteral("C"), QStringLiteral("B04000004"), QString());
    fila(4, 1, QStringLiteral("11111111H"), QStringLiteral("A"), QStringLiteral("01"), 100);
    fila(4, 2, QStringLiteral("11111111H"), QStringLiteral("A"), QStringLiteral("02"), 10);
    // Read company by company, the subkeys come as 01, 02, 01. Since only consecutive lines are
    // joined, that order would give three records; the two expected below require the lines to be
    // sorted across companies first.
    fila(5, 1, QStringLiteral("11111111H"), QStringLiteral("A"), QStringLiteral("01"), 50);
    // The placeholder of company 5: it gives no record, yet it is one of the four rows filed and
    // locked below.
    fila(5, 999999, QString(), QString(), QString(), 0);
    GuionConDocumentos g;
    ASSERT_TRUE(ComunI::CompruebaCarpetaPresentacion());
    // Clearing g after the folder check leaves the texts examined at the end to the run alone.
    g.limpia();
    PeticionListado p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 5;
    p.modo = QStringLiteral("L");
    int ventanas = 0;
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [&](const QVariantMap &) {
        ++ventanas;
        return QVariant();
    });
    EXPECT_TRUE(Gen193::GeneraFichero193(p));
    // The handler holds a reference to the local ventanas, so it must be removed before the test
    // ends. The run above is checked with EXPECT and not ASSERT, so this line is reached even when
    // that check fails.
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    // The list is kept, and shown only after an AEAT file run.
    EXPECT_EQ(ventanas, 0);
    const QList<QByteArray> l = BytesDe(p.fichero).split('\n');
    // The declarant, two perceptor records and the empty piece after the last line break. ASSERT,
    // because the checks below index into the list.
    ASSERT_EQ(l.size(), 4);
    // Subkey 01 of both companies in one record (150), then 02 (10).
    EXPECT_EQ(l[0].mid(135, 9).toStdString(), "000000002");
    EXPECT_EQ(l[1].mid(92, 2).toStdString(), "01");
    EXPECT_EQ(l[1].mid(122, 13).toStdString(), "0000000015000");
    EXPECT_EQ(l[2].mid(92, 2).toStdString(), "02");
    EXPECT_EQ(l[2].mid(122, 13).toStdString(), "0000000001000");
    // A listing run files and locks as well, and lists the file.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod193 WHERE list = 'T' AND bloqueo = 'S'")), QStringLiteral("4"));
    EXPECT_TRUE(BytesDe(ComunI::FicheroRelacion()).contains(QFileInfo(p.fichero).fileName().toLatin1()));
    EXPECT_TRUE(g.textos().isEmpty());

    // No declarant in the range: nothing written.
    PeticionListado nada;
    nada.desdeEmpresa = 50;
    nada.hastaEmpresa = 60;
    EXPECT_FALSE(Gen193::GeneraFichero193(nada));
    EXPECT_TRUE(nada.fichero.isEmpty());
}

TEST_P(Fichero193, SinCarpetaDePresentacionNoSeEscribeNada)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    empresa(4, QStringLiteral("C"), QStringLiteral("B04000004"), QStringLiteral("INVERSIONES"));
    fila(4, 1, QStringLiteral("11111111H"), QStringLiteral("A"), QStringLiteral("01"), 100);
    // The folder does not exist and the answer prepared is No, so the run has to give up before
    // writing.
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\NOEXISTE\\AEAT"));
    GuionConDocumentos g;
    g.responde(ComunI::vbNo);
    PeticionListado p;
    p.desdeEmpresa = 4;
    p.hastaEmpresa = 4;
    EXPECT_FALSE(Gen193::GeneraFichero193(p));
    EXPECT_TRUE(p.fichero.isEmpty());
    // The second text said. value() gives an empty string when there is none, so the check fails
    // instead of reading past the end.
    EXPECT_EQ(g.textos().value(1), QStringLiteral("No se ha generado el fichero"));
    EXPECT_EQ(dato(QStringLiteral("SELECT list FROM mod193")), QStringLiteral("G"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero193, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
