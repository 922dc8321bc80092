#include "reports/borrador.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <QMetaType>

namespace Borrador {

namespace {

struct Casilla {
    const char *columna;
    const char *casilla;
    const char *concepto;
};

QList<Casilla> casillas(const QString &modelo)
{
    if (modelo == QLatin1String("111")) {
        static const char *grupos[9] = {"Rendimientos del trabajo. Dinerarios", "Rendimientos del trabajo. En especie",
                                        "Actividades económicas. Dinerarios", "Actividades económicas. En especie",
                                        "Premios. Dinerarios", "Premios. En especie",
                                        "Ganancias aprovechamientos forestales. Dinerarios",
                                        "Ganancias aprovechamientos forestales. En especie", "Cesión de derechos de imagen"};
        static const char *cols[30] = {"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10",
                                       "C11", "C12", "C13", "C14", "C15", "C16", "C17", "C18", "C19", "C20",
                                       "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29", "Ingresos"};
        static const char *nums[30] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                       "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                       "21", "22", "23", "24", "25", "26", "27", "28", "29", "30"};
        static QByteArray textos[30];
        static bool hecho = false;
        if (!hecho) {
            const char *partes[3] = {"Nº de perceptores", "Importe de las percepciones", "Importe de las retenciones"};
            for (int i = 0; i < 27; ++i)
                textos[i] = QByteArray(grupos[i / 3]) + " - " + partes[i % 3];
            textos[27] = "Suma de retenciones";
            textos[28] = "A deducir (declaración complementaria)";
            textos[29] = "Resultado a ingresar";
            hecho = true;
        }
        QList<Casilla> l;
        for (int i = 0; i < 30; ++i)
            l << Casilla{cols[i], nums[i], textos[i].constData()};
        return l;
    }
    if (modelo == QLatin1String("115"))
        return {{"c01", "01", "Nº de perceptores"},
                {"c02", "02", "Base de las retenciones e ingresos a cuenta"},
                {"c03", "03", "Retenciones e ingresos a cuenta"},
                {"c04", "04", "A deducir (declaración complementaria)"},
                {"ingre", "05", "Resultado a ingresar"}};
    return {{"c01", "01", "Rendimientos dinerarios - Nº de perceptores"},
            {"c02", "02", "Rendimientos dinerarios - Base de las retenciones"},
            {"c03", "03", "Rendimientos dinerarios - Retenciones"},
            {"c04", "04", "Rendimientos en especie - Nº de perceptores"},
            {"c05", "05", "Rendimientos en especie - Base de los ingresos a cuenta"},
            {"c06", "06", "Rendimientos en especie - Ingresos a cuenta"},
            {"c07", "07", "A deducir (declaración complementaria)"},
            {"ingre", "08", "Resultado a ingresar"}};
}

QString sumas111()
{
    QString s;
    for (int i = 1; i <= 29; ++i)
        s += QStringLiteral("SUM(mod111.b110_c%1) AS C%1, ").arg(i, 2, 10, QLatin1Char('0'));
    return s + QStringLiteral("SUM(mod111.ingre) AS Ingresos");
}

const QString kNombre = QStringLiteral("TRIM(COALESCE(d.dir_ape1, '') || ' ' || COALESCE(d.dir_ape2, '') || ' ' || COALESCE(d.dir_nom, ''))");

}

QString Plantilla(const QString &modelo)
{
    const QString sufijo = modelo == QLatin1String("131")   ? QStringLiteral("2015.rpt")
                         : modelo == QLatin1String("130")   ? QStringLiteral("2011.rpt")
                                                            : QStringLiteral("2012.rpt");
    return QStringLiteral("bor") + modelo + sufijo;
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
    if (!ComunI::CreaProcedimiento(proc, v.ConnModelos, true, QString()))
        return false;
    RegistroProcedimientos::ejecuta(rs, v.ConnModelos, proc,
                                    {{QStringLiteral("emp"), qint64(empresa)}, {QStringLiteral("per"), periodo},
                                     {QStringLiteral("ejer"), Edition::actual().ano()}, {QStringLiteral("apli"), v.Apli},
                                     {QStringLiteral("mensu"), mensu}});
    return true;
}

Recordset FilasInforme(const QString &modelo, Recordset &datos)
{
    QList<QVector<QVariant>> filas;
    const QList<Casilla> cs = casillas(modelo);
    for (datos.MoveFirst(); !datos.Eof(); datos.MoveNext()) {
        const QString nif = QvaRCom::NuloACadena(datos.campo(QStringLiteral("cif"))).trimmed();
        const QString nombre = QvaRCom::NuloACadena(datos.campo(QStringLiteral("NomEmp"))).trimmed();
        const QString banco = (QvaRCom::NuloACadena(datos.campo(QStringLiteral("Empban2"))).trimmed() + QLatin1Char(' ')
                               + QvaRCom::NuloACadena(datos.campo(QStringLiteral("Empcta2"))).trimmed()).trimmed();
        const QString grupo = nif + QStringLiteral("  ") + nombre;
        for (const Casilla &c : cs)
            filas << QVector<QVariant>{grupo, nif, nombre, banco, QString::fromLatin1(c.casilla), QString::fromUtf8(c.concepto),
                                       QvaRCom::NuloACero(datos.campo(QString::fromLatin1(c.columna))).numero()};
    }
    datos.MoveFirst();
    Recordset r;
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
    const QString kind = mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T");
    Recordset rs;
    if (modelo == QLatin1String("111")) {
        const Sentencia s = Consulta111(cif, periodo, kind);
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
    } else if (modelo == QLatin1String("115") || modelo == QLatin1String("123")) {
        if (!Datos(modelo, empresa, periodo, kind, rs))
            return false;
    } else {
        return false;
    }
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
