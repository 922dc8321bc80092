/*
 * Checks, on each test engine, the withholding rows that AbreRetencionesModelo sums from a
 * company's journal by key and payment kind. apuntes writes the journal lines, peticion prepares a
 * first-quarter request, and filas turns the opened Recordset into a map that is compared with
 * amounts worked out by hand. The map is sorted by key, so the order of the rows is not checked.
 * The last test adds the branches table, where flags, periodicity and closing dates decide which
 * centres count.
 */
#include "bridge/retenciones_modelo.h"
#include "entorno_puente.h"

#include <QMap>

namespace {

using ModComImpConKex::PeticionRetenciones;

class RetencionesModelo : public ::testing::TestWithParam<Motor> {};

// One journal line. The keys are QVariant so that a null can be told from an empty text; the
// defaults give an account, date and centre that the requests accept.
struct Apunte {
    QVariant clave, subclave;
    int tip;
    double base, haber, debe;
    const char *cuenta = "47510000";
    QDate fecha = QDate(2021, 2, 15);
    int centro = 1;
};

// Entry numbers start again at 1 on each call, and the tests call it once per company catalog.
void apuntes(const QString &conn, const QList<Apunte> &l)
{
    int n = 0;
    for (const Apunte &a : l)
        EntornoPuente::inserta(conn, "diario",
                               {{"ejer", 2021}, {"dia_asien", ++n}, {"dia_lin", 1}, {"dia_cuent", a.cuenta}, {"dia_fecha", a.fecha},
                                {"dia_cen", a.centro}, {"dia_basei", a.base}, {"dia_haber", a.haber}, {"dia_debe", a.debe},
                                {"dia_cl190", a.clave}, {"dia_subcla", a.subclave}, {"dia_tip", a.tip}});
}

// Every key and payment kind of the key table, with lines that must not count.
const QList<Apunte> &diarioCompleto()
{
    // The withholding is credit minus debit: key A in money gives 150 + 75 - 25 = 200 over a base
    // of 1500. The null sub-key of K joins the prizes, 1000 + 500 = 1500 and 190 + 95 = 285, apart
    // from the 300 of sub-key 02.
    static const QList<Apunte> l{
        {"A", "01", 1, 1000, 150, 0}, {"A", "01", 1, 500, 75, 0}, {"A", "01", 1, 0, 0, 25}, {"A", "01", 2, 200, 30, 0},
        {"B", "", 1, 800, 152, 0}, {"C", "", 1, 400, 76, 0}, {"E", "01", 1, 3000, 1050, 0}, {"F", "02", 2, 100, 15, 0},
        {"G", "01", 1, 2000, 300, 0}, {"G", "01", 2, 50, 7.5, 0}, {"H", "01", 1, 600, 12, 0}, {"I", "02", 2, 70, 13.3, 0},
        {"J", "", 1, 900, 216, 0}, {"J", "", 2, 90, 21.6, 0},
        {"K", "01", 1, 1000, 190, 0}, {"K", nulo(), 1, 500, 95, 0},   // a prize without sub-key is a prize
        {"K", "02", 1, 300, 57, 0}, {"K", "02", 2, 30, 5.7, 0},        // forestry gains
        {"L", "01", 1, 250, 0, 0}, {"Q", "", 1, 400, 4, 0}, {"R", "", 1, 120, 0, 0}, {"T", "", 1, 330, 0, 0},
        {"U", "", 1, 1200, 228, 0}, {"X", "", 1, 99, 18.81, 0}, {"Z", "", 1, 10, 1, 0},
        // Not counted: no key, another account, another date, a centre outside the range.
        {nulo(), "", 1, 5, 1, 0}, {"", "", 1, 5, 1, 0}, {"A", "01", 1, 7, 7, 0, "47300000"},
        {"A", "01", 1, 7, 7, 0, "47510000", QDate(2021, 4, 1)}, {"A", "01", 1, 7, 7, 0, "47510000", QDate(2021, 2, 1), 0},
    };
    return l;
}

// clave|tip -> "T N N1 base ret texto", worked out by hand from the key table.
QMap<QString, QString> filas(Recordset &rs)
{
    QMap<QString, QString> m;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Prizes and forestry gains can share both key K and the payment kind, so an N from 20 to
        // 24 adds a suffix; without it one row would overwrite the other in the map.
        const QString clave = QvaRCom::NuloACadena(rs["ClaveR"]) + QLatin1Char('|') + rs["Dineraria"].aTexto()
                              + (rs["N"].aNumero() >= 20 && rs["N"].aNumero() <= 24 ? QStringLiteral("|forestal") : QString());
        // The first arg call fills %1 to %3 together and the later ones take the lowest mark left.
        // Rounding keeps binary remainders of the sums out of the text, and numbers print without
        // trailing zeros, as in 7.5.
        m[clave] = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(QvaRCom::NuloACadena(rs["T"]), rs["N"].aTexto(), rs["N1"].aTexto())
                       .arg(QvaRCom::Redondea(rs["Base"].aNumero(), 2))
                       .arg(QvaRCom::Redondea(rs["Ret"].aNumero(), 2))
                       .arg(QvaRCom::NuloACadena(rs["R"]));
    }
    return m;
}

const QMap<QString, QString> &esperado110()
{
    // A request for model 110 also brings the rows marked 115, 123 or BNI, because the key range
    // selects them and not the T column. J has the same boxes 26 and 27 for both payment kinds,
    // and R and Z have neither model nor text.
    static const QMap<QString, QString> m{
        {"A|1", "110 2 3 1500 200 A - Empleados por cuenta ajena"},
        {"A|2", "110 5 6 200 30 A - Empleados por cuenta ajena"},
        {"B|1", "123 2 3 800 152 B - Arrendamientos Negocios"},
        {"C|1", "123 2 3 400 76 C - Rentas Capital"},
        {"E|1", "110 2 3 3000 1050 E - Consejeros y Adminsistradores"},
        {"F|2", "110 5 6 100 15 F - Cursos, conferencias"},
        {"G|1", "110 8 9 2000 300 G - Profesionales"},
        {"G|2", "110 11 12 50 7.5 G - Profesionales"},
        {"H|1", "110 8 9 600 12 H - Agrícolas y Ganaderas "},
        {"I|2", "110 11 12 70 13.3 I - Rdtos. Art. 75.2 letra b"},
        {"J|1", "110 26 27 900 216 J - Cesión dchos.imagen art. 76.9"},
        {"J|2", "110 26 27 90 21.6 J - Cesión dchos.imagen Especie"},
        {"K|1", "110 14 15 1500 285 K - Premios "},
        {"K|1|forestal", "110 20 21 300 57 K - Aprovechamientos forestales"},
        {"K|2|forestal", "110 23 24 30 5.7 K - Aprovechamientos forestales"},
        {"L|1", "110 2 3 250 0 L - Exentas y Dietas"},
        {"Q|1", "110 8 9 400 4 Q - Retenciones Módulos "},
        {"R|1", " 11 0 120 0 "},
        {"T|1", " 0 0 330 0 T - Incluir en 190(Rentas Exentas)"},
        {"U|1", "115 0 3 1200 228 U - Arrendamientos I. Urbanos"},
        {"X|1", "BNI 90 91 99 18.81 X - No incluir: 111/115/180 o 190"},
        {"Z|1", " 0 0 10 1 "},
    };
    return m;
}

// Period, monthly mark and centres stay at their defaults unless the test sets them.
PeticionRetenciones peticion(const QString &modelo, long emp, const QString &desde, const QString &hasta)
{
    PeticionRetenciones p;
    p.modelo = modelo;
    p.empresa = emp;
    p.desde = QDate(2021, 1, 1);
    p.hasta = QDate(2021, 3, 31);
    p.claveDesde = desde;
    p.claveHasta = hasta;
    return p;
}

TEST_P(RetencionesModelo, CadaClaveDaSuModeloYSusCasillas)
{
    EntornoPuente e(GetParam());
    apuntes(e.empresa(7), diarioCompleto());
    Recordset rs;
    ModComImpConKex::AbreRetencionesModelo(rs, peticion("110", 7, "A", "Z"));
    EXPECT_EQ(filas(rs), esperado110());

    // The 115: key U alone, no forestry row.
    ModComImpConKex::AbreRetencionesModelo(rs, peticion("115", 7, "U", "U"));
    EXPECT_EQ(filas(rs), (QMap<QString, QString>{{"U|1", "115 0 3 1200 228 U - Arrendamientos I. Urbanos"}}));
    // The 123: keys B and C; the forestry lines are read by neither query.
    ModComImpConKex::AbreRetencionesModelo(rs, peticion("123", 7, "B", "C"));
    EXPECT_EQ(filas(rs), (QMap<QString, QString>{{"B|1", "123 2 3 800 152 B - Arrendamientos Negocios"},
                                                 {"C|1", "123 2 3 400 76 C - Rentas Capital"}}));
    // The key range limits the main query only.
    ModComImpConKex::AbreRetencionesModelo(rs, peticion("", 7, "U", "X"));
    QMap<QString, QString> r = filas(rs);
    // T falls before U and Z after X, so both are out, while the two K rows come from the forestry
    // query.
    EXPECT_EQ(r.keys(), (QStringList{"K|1|forestal", "K|2|forestal", "U|1", "X|1"}));
    EXPECT_EQ(e.guion.errores(), 0);
}

TEST_P(RetencionesModelo, DosEmpresasUnaTrasOtraNoSeMezclan)
{
    EntornoPuente e(GetParam());
    apuntes(e.empresa(7), diarioCompleto());
    apuntes(e.empresa(8), {{"A", "01", 1, 10, 1, 0}, {"U", "", 1, 20, 2, 0}});
    Mmain::Valores().ConnEmpresa.clear();   // the statement names each catalog itself

    Recordset rs;
    // The second round reads company 7 again after 8, so anything kept from the previous request
    // would show in the amounts.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ModComImpConKex::AbreRetencionesModelo(rs, peticion("110", 7, "A", "Z"));
        EXPECT_EQ(filas(rs), esperado110());
        ModComImpConKex::AbreRetencionesModelo(rs, peticion("110", 8, "A", "Z"));
        EXPECT_EQ(filas(rs), (QMap<QString, QString>{{"A|1", "110 2 3 10 1 A - Empleados por cuenta ajena"},
                                                     {"U|1", "115 0 3 20 2 U - Arrendamientos I. Urbanos"}}));
    }
    // The values travel bound, none written into the text.
    const auto s = ModComImpConKex::SentenciaRetencionesModelo(peticion("110", 8, "A", "Z"));
    EXPECT_FALSE(s.sql.contains(QLatin1String("2021")));
    EXPECT_FALSE(s.sql.contains(QLatin1String("'001'")));
    EXPECT_TRUE(s.parametros.contains(QVariant(QDate(2021, 3, 31))));
}

TEST_P(RetencionesModelo, KexFiltraLasRamasPorModeloPeriodicidadYFechas)
{
    EntornoPuente e(GetParam(), QStringLiteral("O"));
    const QString conn = e.empresa(9, QLatin1Char('O'));
    // per1t and per2t are the periodicity marks of the first and second quarter, T or M. An
    // invalid baja is stored as null.
    struct Rama { int cod; QVariant m110; const char *per1t; const char *per2t; QDate baja; int emp = 9; };
    // A closing date of 1900 or null counts as open. Closing is judged against the period, not the
    // line: branch 5 closed on 1 February and its line of 15 February still counts.
    const QList<Rama> ramas{
        {1, "S", "T", "M", QDate(1900, 1, 1)},
        {2, "N", "T", "T", QDate(1900, 1, 1)},
        {3, nulo(), "T", "T", QDate()},         // no flag: only "N" keeps a branch out
        {4, "S", "T", "T", QDate(2020, 12, 31)},   // closed before the period
        {5, "S", "T", "T", QDate(2021, 2, 1)},
        {6, "S", "M", "T", QDate(1900, 1, 1)},
        {1, "S", "T", "T", QDate(1900, 1, 1), 10},  // another company's branch of the same code
    };
    // Two years of each branch, and company 10's branch 1, would inflate the base if the year or
    // the company were left out of the match.
    for (const Rama &r : ramas)
        for (int ejer : {2020, 2021})
            e.inserta(e.cat("zavoruzadi"), "ramas",
                      {{"ram_emp", r.emp}, {"ejer", ejer}, {"ram_cod", r.cod}, {"ram_ini", QDate(2010, 1, 1)},
                       {"ram_baj", r.baja.isValid() ? QVariant(r.baja) : nulo()}, {"ram_110", r.m110},
                       {"ram_per1111t", r.per1t}, {"ram_per1112t", r.per2t}});
    QList<Apunte> l;
    for (int cod = 1; cod <= 6; ++cod)
        l << Apunte{"A", "01", 1, 100.0 * cod, 10.0 * cod, 0, "47510000", QDate(2021, 2, 15), cod};
    apuntes(conn, l);

    // Works on a copy of the request and sets centres 1 to 9, which take in the six branches. In a
    // row such as "110 2 3 900 90 A - ..." field 3, counted from 0, is the base; a missing row
    // gives an empty text.
    const auto base = [&](PeticionRetenciones p) {
        p.centroDesde = QStringLiteral("1");
        p.centroHasta = QStringLiteral("9");
        Recordset rs;
        ModComImpConKex::AbreRetencionesModelo(rs, p);
        return filas(rs).value("A|1").section(QLatin1Char(' '), 3, 3);
    };
    PeticionRetenciones p = peticion("110", 9, "A", "Z");
    p.periodo = 1;
    // Branch 2 falls to its N flag, 4 to its closing date and 6 to its monthly mark: 100 + 300 +
    // 500 = 900.
    EXPECT_EQ(base(p), QStringLiteral("900"));      // branches 1, 3 and 5
    p.periodo = 0;
    EXPECT_EQ(base(p), QStringLiteral("1500"));     // model flag only: 6 joins
    p.modelo.clear();
    p.periodo = 1;
    // Branch 2 joins as well, 1500 + 200 = 1700. Only branch 4 stays out, since the closing date
    // is checked with or without a model.
    EXPECT_EQ(base(p), QStringLiteral("1700"));     // neither flag nor periodicity
    // A monthly run of May: the second quarter's column.
    PeticionRetenciones mayo = peticion("110", 9, "A", "Z");
    // Month 5 leads to the second quarter's column, but the dates from peticion stay January to
    // March, so the February lines are still read.
    mayo.periodo = 5;
    mayo.mensu = QStringLiteral("M");
    const auto s = ModComImpConKex::SentenciaRetencionesModelo(mayo);
    EXPECT_TRUE(s.sql.contains(QLatin1String("Ram_Per1112T = ?")));
    EXPECT_TRUE(s.parametros.contains(QVariant(QStringLiteral("M"))));
    EXPECT_EQ(base(mayo), QStringLiteral("100"));  // only branch 1 files monthly in that quarter
    EXPECT_EQ(e.guion.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, RetencionesModelo, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
