// The journal summaries by centre, group and quarter on both engines, from
// journals built by hand: quarter limits, closing entries, group 71 in either
// part, the model masks of the company or of company 0, the accounting masks
// widened to the account length, rows by cadastral reference, and the Kex query
// embedded as a derived table.

#include "data/edition.h"
#include "bridge/sentencia.h"
#include "models/m130/comun130.h"
#include "models/m130/entorno130.h"

namespace {

// Builds small journals and master rows, asks Comun130 for a statement, runs it and compares the
// rows as text joined with bars. The journal tests post entries with apunte, some also writing
// mask or branch rows, and read the summary through ejecuta or by wrapping the statement in an
// outer SELECT. The last test takes its figures from mod130 and mod130res instead of the journal.
// A statement's text and its parametros travel together, so whatever wraps or extends the text has
// to carry the parameters along.
class Comun130Prueba : public Entorno130 {
protected:
    // The base fixture has to be ready before empieza is called. Tests start under "C"; the two
    // that need "O" call empieza again before they create any journal.
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("C"));
    }
    // Rows "centro|tit|tip|orden|t1|t2|t3|t4|tt" of a summary.
    QStringList ejecuta(const Sentencia &s, const QString &conn, const QString &extra = QString())
    {
        // The statement runs on the journal's own connection. Null texts become empty and Null
        // numbers become 0, so a quarter without entries reads 0.00 here and cannot be told apart
        // from a real zero.
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f{QString::number(rs.campo(QStringLiteral("centro")).entero()), QvaRCom::NuloACadena(rs.campo(QStringLiteral("tit"))),
                          QvaRCom::NuloACadena(rs.campo(QStringLiteral("tip"))),
                          QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("orden"))).aNumero())};
            for (const char *c : {"t1", "t2", "t3", "t4", "tt"})
                f << QString::number(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(), 'f', 2);
            // The extra columns are named in one string separated by commas, without spaces,
            // because each piece is used as a field name as it stands. Numbers take two decimals,
            // like the quarters.
            if (!extra.isEmpty())
                for (const QString &c : extra.split(QLatin1Char(',')))
                    f << (rs.campo(c).esNumero() ? QString::number(rs.campo(c).numero(), 'f', 2) : QvaRCom::NuloACadena(rs.campo(c)));
            r << f.join(QLatin1Char('|'));
        }
        // Rows of the same order come in the server's order.
        r.sort();
        // The sort is by text, not by the order column, so an expected list of several rows has to
        // pass through ordenadas to match.
        return r;
    }
    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }
    QDate ene() { return QDate(2021, 1, 1); }
    QDate dic() { return QDate(2021, 12, 31); }
};

// The same seven entries are summarised four times while the mask rows change, so each difference
// in the result comes from the masks alone.
TEST_P(Comun130Prueba, BeneficiosPorTrimestreConLasMascarasDelModelo)
{
    const QString c = diario(QStringLiteral("C"), 1);
    // 31 March and 1 April stand on either side of a quarter limit: the 100 must land in t1 and
    // the 40 in t2.
    apunte(c, QStringLiteral("7000000000"), 0, 100, 1, QDate(2021, 3, 31));
    apunte(c, QStringLiteral("7000000000"), 0, 40, 1, QDate(2021, 4, 1));
    // Entries of type "C" and "A" are left out. The 999 makes a leak plain: t1 would read 1099 or
    // more instead of 100.
    apunte(c, QStringLiteral("7000000000"), 0, 999, 1, QDate(2021, 3, 31), {{QStringLiteral("dia_t_dia"), QStringLiteral("C")}});
    apunte(c, QStringLiteral("7000000000"), 0, 999, 1, QDate(2021, 1, 1), {{QStringLiteral("dia_t_dia"), QStringLiteral("A")}});
    // A credit to group 71 counts as a negative expense, so this 50 appears as -50.00 in the
    // second quarter of Gastos.
    apunte(c, QStringLiteral("7100000000"), 0, 50, 1, QDate(2021, 5, 5));
    apunte(c, QStringLiteral("6200000000"), 30, 0, 2, QDate(2021, 11, 5));
    apunte(c, QStringLiteral("4730000000"), 12, 0, 1, QDate(2021, 8, 5));
    Mmain::ConexionApp(1);
    // The defaults: 7, 6 and 473; group 71 is an expense of group 61.
    EXPECT_EQ(ejecuta(Comun130::CreaSpLisBene(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021), c),
              ordenadas({QStringLiteral("1|Ingresos|A|1|100.00|40.00|0.00|0.00|140.00"),
                         QStringLiteral("1|Gastos|B|2|0.00|-50.00|0.00|0.00|-50.00"),
                         QStringLiteral("2|Gastos|B|2|0.00|0.00|0.00|30.00|30.00"),
                         QStringLiteral("1|Retenciones|R|3|0.00|0.00|12.00|0.00|12.00")}));
    // Company 0's masks apply to a company without its own; the agricultural part
    // counts group 71 as income.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasimpresos15 (tip, emp_cod, ejer, ing, gas, ret, inga, reta) "
                                      "VALUES (1, 0, 2021, '', '', '', '71', '')"),
                       zav());
    // Once a mask row applies, the defaults for 7, 6 and 473 are gone. The group 71 credit that
    // was -50.00 among the expenses is now 50.00 of agricultural income, with order 4.
    EXPECT_EQ(ejecuta(Comun130::CreaSpLisBene(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021), c),
              QStringList{QStringLiteral("1|Ingresos Agricultura|A|4|0.00|50.00|0.00|0.00|50.00")});
    // The company's own row with expenses only.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasimpresos15 (tip, emp_cod, ejer, ing, gas, ret, inga, reta) "
                                      "VALUES (1, 1, 2021, NULL, '6', NULL, NULL, NULL)"),
                       zav());
    // The company's own row replaces that of company 0 as a whole: its inga is Null and the 71 is
    // not inherited. Mask 6 takes only the 30 of centre 2, so the -50 of group 71, which the
    // defaults added to the expenses, drops out too.
    EXPECT_EQ(ejecuta(Comun130::CreaSpLisBene(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021), c),
              QStringList{QStringLiteral("2|Gastos|B|2|0.00|0.00|0.00|30.00|30.00")});
    // Masks that choose nothing: no rows, a valid statement.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mascarasimpresos15 SET gas = '0' WHERE emp_cod = 1"), zav());
    EXPECT_TRUE(ejecuta(Comun130::CreaSpLisBene(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021), c).isEmpty());
}

TEST_P(Comun130Prueba, CuentasDeContabilidadPorReferenciaYMascarasEnsanchadas)
{
    // The journal uses accounts of 10 digits, and the same 10 is passed to CreaSpLisResRenCuentas
    // as the length to which the masks are widened.
    const QString c = diario(QStringLiteral("C"), 1);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasconta2019 (tit, ctas, orden, tipmas, grup1, emp) VALUES "
                                      "('Arrendamientos', '752', 3, 'R', 'I', 0), ('Tributos', '6310001', 7, 'R', 'G', 0)"),
                       zav());
    const QDate f(2021, 2, 1);
    // One entry with two properties' output VAT lines.
    apunte(c, QStringLiteral("7520000000"), 0, 1500, 1, f);
    // Taken before the next apunte, while asiento still holds the number of the income entry, so
    // that the two VAT lines can be attached to it.
    const int entrada = asiento;
    // Both lines share entry and line number and differ in reference and base. The bases, 1000 and
    // 500, add up to the 1500 of income; a join that repeated the income for each line would give
    // 3000.
    for (const auto &[ref, base] : {std::pair{"REF-A", 1000.0}, std::pair{"REF-B", 500.0}})
        InsertaFila(c, QStringLiteral("diario"),
                        {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), entrada}, {QStringLiteral("dia_lin"), 2},
                         {QStringLiteral("dia_cuent"), QStringLiteral("4770000000")}, {QStringLiteral("dia_fecha"), f},
                         {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_basei"), base},
                         {QStringLiteral("dia_refcat"), QString::fromLatin1(ref)}, {QStringLiteral("dia_t_dia"), QStringLiteral("N")}});
    apunte(c, QStringLiteral("6310000001"), 80, 0, 1, f);   // 63100 + 00001: the mask widened to 10 digits
    apunte(c, QStringLiteral("6310001000"), 9, 0, 1, f);    // not the widened mask
    apunte(c, QStringLiteral("4730000000"), 15, 0, 1, f, {{QStringLiteral("dia_cl190"), QStringLiteral("A")}});
    Comun130::OpcionesCuentas o;
    o.todasClaves = true;
    // The 477 lines give no rows of their own. Account 6310001000 matches no mask, yet its 9.00 is
    // kept as an expense with an empty title and order 0 rather than lost.
    EXPECT_EQ(ejecuta(Comun130::CreaSpLisResRenCuentas(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 10, o), c),
              ordenadas({QStringLiteral("1|Arrendamientos|A|3|1500.00|0.00|0.00|0.00|1500.00"),
                         QStringLiteral("1||B|0|9.00|0.00|0.00|0.00|9.00"),
                         QStringLiteral("1|Tributos|B|7|80.00|0.00|0.00|0.00|80.00"),
                         QStringLiteral("1|Retenciones arrendamientos|R|98|15.00|0.00|0.00|0.00|15.00")}));
    o.tipo = QStringLiteral("V");
    o.porReferencia = true;
    o.referencia = QStringLiteral("REF-B");
    // Filtered by reference, the row keeps the whole income of the entry, 1500, in t1 and tt,
    // while tt2 holds only the base of REF-B, 500. The expense and withholding rows are gone.
    EXPECT_EQ(ejecuta(Comun130::CreaSpLisResRenCuentas(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 10, o), c,
                      QStringLiteral("tt2,refcat")),
              QStringList{QStringLiteral("1|Arrendamientos|A|3|1500.00|0.00|0.00|0.00|1500.00|500.00|REF-B")});
}

TEST_P(Comun130Prueba, ResultadoKexComoTablaDerivada)
{
    empieza(QStringLiteral("O"));
    rama(1, 1, 1, 1, "S", "N");
    rama(1, 2, 1, 3, "S", "S");   // objective estimation: left out
    const QString c = diario(QStringLiteral("O"), 1);
    const QDate f(2021, 2, 1);
    // No line is posted to 70000000 itself: the income comes from the base of the VAT line, whose
    // dia_ctacv names the income account. The quota of 21 stays out of the total.
    apunte(c, QStringLiteral("47700000"), 0, 21, 1, f, {{QStringLiteral("dia_basei"), 100}, {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}});
    apunte(c, QStringLiteral("47700000"), 0, 21, 2, f, {{QStringLiteral("dia_basei"), 100}, {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}});
    apunte(c, QStringLiteral("47300000"), 7, 0, 1, f, {{QStringLiteral("dia_cl190"), QStringLiteral("A")}});
    Comun130::OpcionesResRen o;
    // Left unordered because the statement goes inside another SELECT, where an inner order would
    // not decide the order of the outer rows.
    o.ordenada = false;
    const Sentencia s = Comun130::CreaSpLisResRen(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021,
                                                  Mmain::ConexionApp(1), o);
    Sentencia q;
    q << QStringLiteral("SELECT tip, SUM(tt) AS tt FROM (") << s.sql << QStringLiteral(") r GROUP BY tip ORDER BY tip");
    // The outer text adds no placeholders, so the inner parameters can be passed on unchanged and
    // in the same order.
    q.parametros = s.parametros;
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, c);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.campo(QStringLiteral("tip")).aTexto() + QLatin1Char('|') + QString::number(rs.campo(QStringLiteral("tt")).aNumero());
    // Income is 100 and not 200 because centre 2 is left out.
    EXPECT_EQ(r, (QStringList{QStringLiteral("A|100"), QStringLiteral("R|7")}));
}

// An income line of a centre of VAT regime 3 (base 100, quota 21, credit 5,
// surcharge 2): 100 + (21 - 5) + 2 = 118 in the 2021 edition, its base 100 alone
// in the 2020 edition; a centre of another regime counts its base in both.
TEST_P(Comun130Prueba, IngresosDelRegimen3PorEdicion)
{
    empieza(QStringLiteral("O"));
    // The two centres differ only in the last argument, the VAT regime, and receive identical
    // lines, so a difference between their totals can only come from the regime.
    rama(1, 1, 1, 1, "S", "N", 3);
    rama(1, 2, 1, 1, "S", "N", 1);
    const QString c = diario(QStringLiteral("O"), 1);
    for (int centro : {1, 2})
        apunte(c, QStringLiteral("47700000"), 0, 5, centro, QDate(2021, 2, 1),
               {{QStringLiteral("dia_basei"), 100}, {QStringLiteral("dia_cuotaf"), 21}, {QStringLiteral("dia_imprec"), 2},
                {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}});
    for (const auto &[anyo, esperado] : {std::pair<int, QStringList>{2021, {"1|118", "2|100"}}, {2020, {"1|100", "2|100"}}}) {
        // The edition is global and matters while the statement is being built, not while it runs.
        // It is therefore set just before the call and put back to 2021 right after, so that
        // neither the query below nor a later test works under 2020.
        Edition::establece(Edition(anyo));
        Comun130::OpcionesResRen o;
        o.ordenada = false;
        const Sentencia s = Comun130::CreaSpLisResRen(ene(), dic(), QStringLiteral("001"), QStringLiteral("999"), 1, 2021,
                                                      Mmain::ConexionApp(1), o);
        Edition::establece(Edition(2021));
        Sentencia q;
        q << QStringLiteral("SELECT centro, SUM(tt) AS tt FROM (") << s.sql << QStringLiteral(") r WHERE tip = 'A' GROUP BY centro ORDER BY centro");
        q.parametros = s.parametros;
        Recordset rs;
        ModSQL::AbreRs(rs, q.sql, q.parametros, c);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(rs.campo(QStringLiteral("centro")).entero()) + QLatin1Char('|')
                     + QString::number(rs.campo(QStringLiteral("tt")).aNumero());
        EXPECT_EQ(r, esperado) << anyo;
    }
}

// Declarants get their names from dircon, their companies from mod130 and their quarterly amounts
// from mod130res, so each case needs rows in all three tables.
TEST_P(Comun130Prueba, PagosFraccionadosPorDeclaranteYEmpresa)
{
    auto dir = [&](const char *nif, const char *ape1, const char *ape2, const char *nom, const char *prin) {
        zavFila(QStringLiteral("dircon"), {{QStringLiteral("dir_nif"), QString::fromLatin1(nif)}, {QStringLiteral("dir_ndir"), 1},
                                           {QStringLiteral("dir_ape1"), QString::fromLatin1(ape1)},
                                           {QStringLiteral("dir_ape2"), QString::fromLatin1(ape2)},
                                           {QStringLiteral("dir_nom"), QString::fromLatin1(nom)},
                                           {QStringLiteral("dir_prin"), QString::fromLatin1(prin)}});
    };
    // The blanks around GARCIA must be trimmed, and an empty second surname must not leave a
    // double space: the list shows "GARCIA LOPEZ ANA" and "PEREZ LUIS".
    dir("11111111H", " GARCIA ", "LOPEZ", "ANA", "S");
    dir("E99999999", "BIENES", "", "CB", "S");
    dir("22222222J", "PEREZ", "", "LUIS", "S");
    dir("33333333P", "SIN", "PRINCIPAL", "", "N");
    auto fila = [&](int emp, const char *cif, const char *dni) {
        inserta(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), 1},
                                           {QStringLiteral("cif"), QString::fromLatin1(cif)}, {QStringLiteral("dni"), QString::fromLatin1(dni)},
                                           {QStringLiteral("ndni"), 0}, {QStringLiteral("list"), QStringLiteral("L")}});
    };
    fila(1, "11111111H", "");
    // With a dni the declarant is the co-owner, and the cif is only the entity that owns the
    // company. The row is listed under PEREZ LUIS with BIENES CB as the company.
    fila(9, "E99999999", "22222222J");
    fila(3, "33333333P", "");
    auto total = [&](const char *nif, int per, const QVariant &ingre, double c18) {
        inserta(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                              {QStringLiteral("per"), per}, {QStringLiteral("cif"), QString::fromLatin1(nif)},
                                              {QStringLiteral("dni"), QString::fromLatin1(nif)}, {QStringLiteral("ingre"), ingre},
                                              {QStringLiteral("c18"), c18}});
    };
    total("11111111H", 1, 100.0, 0);
    // A typed Null, not a zero, goes into ingre. The quarter must still show the 50 of c18, which
    // gives T1 100, T2 50 and TT 150.
    total("11111111H", 2, QVariant(QMetaType(QMetaType::Double)), 50);   // box 18 alone
    total("22222222J", 1, 30.0, 0);
    total("33333333P", 1, 7.0, 0);
    auto lista = [&](const QString &desde, const QString &hasta) {
        Sentencia s = Comun130::SqlPagosFraccionados(QStringLiteral("130"), desde, hasta);
        // The statement comes without an order of its own, so the caller can append one; here it
        // fixes the sequence of the expected rows.
        s << QStringLiteral(" ORDER BY NomDec, Emp");
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const char *c : {"DniCom", "NomDec", "Emp", "NomEmp", "Cif", "Tipo", "T1", "T2", "T3", "T4", "TT"}) {
                const Valor v = rs.campo(QLatin1String(c));
                // Null is written as "-" to keep a quarter without totals apart from one that adds
                // up to 0, a difference ejecuta would hide.
                f << (v.esNulo() ? QStringLiteral("-") : v.esNumero() ? QString::number(v.numero()) : v.aTexto());
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    };
    // No principal address of 33333333P: his company is not listed; a quarter without totals is Null.
    EXPECT_EQ(lista(QStringLiteral("0"), QStringLiteral("Z")),
              (QStringList{QStringLiteral("11111111H|GARCIA LOPEZ ANA|1|GARCIA LOPEZ ANA|11111111H|130|100|50|-|-|150"),
                           QStringLiteral("22222222J|PEREZ LUIS|9|BIENES CB|E99999999|130|30|-|-|-|30")}));
    // The entity's NIF outside the range: its co-owner is not listed.
    EXPECT_EQ(lista(QStringLiteral("0"), QStringLiteral("3")).size(), 1);
    // A quote in the range is a value, not SQL.
    EXPECT_TRUE(lista(QStringLiteral("0' OR '1' = '1"), QStringLiteral("0")).isEmpty());
    // A model it does not handle gives an empty text instead of an error, so a caller must check
    // for that before running it.
    EXPECT_TRUE(Comun130::SqlPagosFraccionados(QStringLiteral("303"), QStringLiteral("0"), QStringLiteral("Z")).sql.isEmpty());
}

// Runs every test above once for each engine that motores() returns, with NombreMotor naming the
// instances.
INSTANTIATE_TEST_SUITE_P(Motores, Comun130Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
