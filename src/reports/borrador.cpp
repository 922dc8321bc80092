/*
 * Builds the draft of a withholding return by reading its stored figures, turning each record into
 * one row per box and handing the rows to the report wrapper. ImprimeBorrador drives the path: the
 * model's descriptor decides whether the figures come from Consulta111 or from a stored procedure,
 * and FilasInforme reshapes either result by column name. Both sources must therefore deliver cif,
 * NomEmp, Empban2, Empcta2 and the columns that the descriptor's boxes name. The formulas travel
 * apart, through the shared request lists.
 */
#include "reports/borrador.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <QMetaType>

namespace Borrador {

namespace {

// Writes 29 sums with two-digit numbers, from "SUM(mod111.b110_c01) AS C01, " up to C29. Each ends
// in a comma, so the Ingresos sum has to close the list.
QString sumas111()
{
    QString s;
    for (int i = 1; i <= 29; ++i)
        s += QStringLiteral("SUM(mod111.b110_c%1) AS C%1, ").arg(i, 2, 10, QLatin1Char('0'));
    return s + QStringLiteral("SUM(mod111.ingre) AS Ingresos");
}

// Joining a null with || gives null, so without COALESCE one missing surname would blank the whole
// name. A query that uses this text must give the address table the alias d.
const QString kNombre = QStringLiteral("TRIM(COALESCE(d.dir_ape1, '') || ' ' || COALESCE(d.dir_ape2, '') || ' ' || COALESCE(d.dir_nom, ''))");

}

// Model 111 with the descriptor text "2012.rpt" gives "bor1112012.rpt".
QString Plantilla(const QString &modelo)
{
    return QStringLiteral("bor") + modelo + RegistroModelos::Descriptor(modelo).borradores.plantilla;
}

QString Periodo(int periodo, const QString &mensu)
{
    if (mensu == QLatin1String("M"))
        return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
    return QString::number(periodo) + QStringLiteral(" T");
}

Sentencia Consulta111(const QString &cif, int periodo, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Sentencia s;
    // Payroll sums inside the subquery, before the bank is joined, so that a NIF with several
    // companies does not have its amounts multiplied by the outer join. MAX(ndir) reduces several
    // address numbers to one and LIMIT 1 keeps the first company. COALESCE makes a null empmat110
    // or empban2 rank as empty text, last in the descending order.
    if (v.Apli == QLatin1String("N")) {
        const QString empresas = QStringLiteral("nomina") + Edition::actual().ano2() + QStringLiteral(".empresas");
        s << QStringLiteral("SELECT a.*, ") << kNombre
          << QStringLiteral(" AS NomEmp, e.empban2 AS Empban2, e.empcta2 AS Empcta2 FROM (SELECT mod111.ano, mod111.cif, "
                            "mod111.per, mod111.mensu, MAX(mod111.ndir) AS ndir, ")
          << sumas111() << QStringLiteral(" FROM mod111 INNER JOIN ") << empresas
          << QStringLiteral(" empresas ON mod111.emp = CAST(empresas.empcod AS INTEGER) AND empresas.regimen = mod111.reg "
                            "WHERE mod111.cif = ")
          << ligado(cif) << QStringLiteral(" AND mod111.per = ") << ligado(periodo) << QStringLiteral(" AND mod111.mensu = ")
          << ligado(mensu) << QStringLiteral(" AND mod111.apli = ") << ligado(v.Apli) << QStringLiteral(" AND mod111.ano = ")
          << ligado(ano)
          << QStringLiteral(" GROUP BY mod111.cif, mod111.apli, mod111.ano, mod111.per, mod111.mensu) a INNER JOIN ")
          << empresas
          << QStringLiteral(" e ON e.empcif = a.cif LEFT JOIN zavoruzadi.dircon d ON d.dir_nif = a.cif AND d.dir_ndir = a.ndir "
                            "ORDER BY COALESCE(e.empmat110, '') DESC, COALESCE(e.empban2, '') DESC LIMIT 1");
        return s;
    }
    // Here joins and sums share one level, so each plain column selected, the parts of the name
    // included, must also stand in GROUP BY. The left join keeps a return whose address is
    // missing; its NomEmp is then empty text.
    s << QStringLiteral("SELECT mod111.ano, mod111.cif, mod111.ndir, mod111.per, mod111.mensu, ") << sumas111() << QStringLiteral(", ")
      << kNombre
      << QStringLiteral(" AS NomEmp, empconta.emp_ban2 AS Empban2, empconta.emp_cta2 AS Empcta2 FROM mod111 "
                        "INNER JOIN zavoruzadi.empconta empconta ON mod111.emp = empconta.emp_cod "
                        "LEFT JOIN zavoruzadi.dircon d ON d.dir_nif = mod111.cif AND d.dir_ndir = mod111.ndir WHERE mod111.cif = ")
      << ligado(cif) << QStringLiteral(" AND mod111.per = ") << ligado(periodo) << QStringLiteral(" AND mod111.mensu = ")
      << ligado(mensu) << QStringLiteral(" AND mod111.apli = ") << ligado(v.Apli) << QStringLiteral(" AND mod111.ano = ")
      << ligado(ano) << QStringLiteral(" AND empconta.apli = ") << ligado(v.Apli)
      << QStringLiteral(" GROUP BY mod111.cif, mod111.ndir, mod111.apli, mod111.ano, mod111.per, mod111.mensu, "
                        "empconta.emp_ban2, empconta.emp_cta2, d.dir_ape1, d.dir_ape2, d.dir_nom ORDER BY mod111.ndir");
    return s;
}

bool Datos(const QString &modelo, long empresa, int periodo, const QString &mensu, Recordset &rs)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString proc = QStringLiteral("SPLstBor") + modelo;
    // The procedure is named after the model, for example SPLstBor115, and has to be in place
    // before ejecuta calls it. On failure rs is left as it came.
    if (!ComunI::CreaProcedimiento(proc, v.ConnModelos, true, QString()))
        return false;
    RegistroProcedimientos::ejecuta(rs, v.ConnModelos, proc,
                                    {{QStringLiteral("emp"), qint64(empresa)}, {QStringLiteral("per"), periodo},
                                     {QStringLiteral("ejer"), Edition::actual().ano()}, {QStringLiteral("apli"), v.Apli},
                                     {QStringLiteral("mensu"), mensu}});
    return true;
}

// Two declarants and ten boxes give twenty rows, each repeating the declarant's data. A null
// amount becomes 0, so its box still gets a row. The caller's recordset is rewound before and
// after the pass.
Recordset FilasInforme(const QString &modelo, Recordset &datos)
{
    QList<QVector<QVariant>> filas;
    const QList<CasillaBorrador> cs = RegistroModelos::Descriptor(modelo).borradores.casillas;
    for (datos.MoveFirst(); !datos.Eof(); datos.MoveNext()) {
        const QString nif = QvaRCom::NuloACadena(datos.campo(QStringLiteral("cif"))).trimmed();
        const QString nombre = QvaRCom::NuloACadena(datos.campo(QStringLiteral("NomEmp"))).trimmed();
        // The outer trim removes the joining blank when the bank or the account is empty.
        const QString banco = (QvaRCom::NuloACadena(datos.campo(QStringLiteral("Empban2"))).trimmed() + QLatin1Char(' ')
                               + QvaRCom::NuloACadena(datos.campo(QStringLiteral("Empcta2"))).trimmed()).trimmed();
        const QString grupo = nif + QStringLiteral("  ") + nombre;
        for (const CasillaBorrador &c : cs)
            filas << QVector<QVariant>{grupo, nif, nombre, banco, c.casilla, c.concepto,
                                       QvaRCom::NuloACero(datos.campo(c.columna)).numero()};
    }
    datos.MoveFirst();
    Recordset r;
    // Names, types and the seven values of each row are matched by position, so a new column has
    // to go into the same place in all three.
    r.abre({QStringLiteral("Declarante"), QStringLiteral("Nif"), QStringLiteral("NomEmp"), QStringLiteral("Banco"),
            QStringLiteral("Casilla"), QStringLiteral("Concepto"), QStringLiteral("Importe")},
           {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString,
            QMetaType::QString, QMetaType::Double},
           filas);
    return r;
}

bool ImprimeBorrador(const QString &modelo, long empresa, int periodo, const QString &cif, const QString &mensu,
                     bool vistaPrevia)
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    // The sources receive only "M" or "T": any other mensu, an empty one included, is looked up as
    // "T". Periodo makes the same split, so the printed period agrees with the rows.
    const QString kind = mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T");
    Recordset rs;
    switch (RegistroModelos::Descriptor(modelo).borradores.datos) {
    case BorradoresModelo::Datos::SumaNif: {
        const Sentencia s = Consulta111(cif, periodo, kind);
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
        break;
    }
    case BorradoresModelo::Datos::Procedimiento:
        if (!Datos(modelo, empresa, periodo, kind, rs))
            return false;
        break;
    case BorradoresModelo::Datos::No:
        return false;
    }
    // Tested before the rows are laid out, so that an empty result ends in a message and not in a
    // blank report.
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return false;
    }
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(Periodo(periodo, mensu))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Modelo"), Valor(modelo)};
    Recordset filas = FilasInforme(modelo, rs);
    return MICristal::ImprimeInforme(filas, Plantilla(modelo), vistaPrevia);
}

}
