/*
 * Turns a model's draft settings from the registry into the limits of the period box and into the
 * SQL that lists its filed returns. Both functions go by the same periodoCopia value, so a model
 * with no period box gets no period filter either. Nothing is run here: the caller receives the
 * statement with its values, which must be added in the order of their question marks.
 */
#include "reports/consulta_presentados.h"

#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "data/permisos.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

namespace ConsultaPresentados {

Periodo PreparaPeriodo(const QString &modelo, bool mensual)
{
    const ModeloFiscal &m = RegistroModelos::Descriptor(modelo);
    switch (m.borradores.periodoCopia) {
    case BorradoresModelo::PeriodoCopia::Ano:
        break;
    case BorradoresModelo::PeriodoCopia::Modalidad:
        if (mensual)
            return {QStringLiteral("Mes ( 1 - 12 )..................."), 12, 2, true};
        return {QStringLiteral("Trimestre (1/2/3/4)..........."), 4, 1, true};
    case BorradoresModelo::PeriodoCopia::Periodo: {
        const int n = m.rangos.periodos;
        // Four periods are shown as quarters, but without the modality list; other counts are
        // spelled out, so 3 gives "1/2/3", a maximum of 3 and one digit.
        if (n == 4)
            return {QStringLiteral("Trimestre (1/2/3/4)..........."), 4, 1, false};
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QString::number(i);
        return {QStringLiteral("Período (") + l.join(QLatin1Char('/')) + QStringLiteral(")..........."), n,
                int(QString::number(n).size()), false};
    }
    }
    // Yearly models end here: the empty label means no box.
    return {};
}

ModSQL::Sentencia Consulta(const QString &modelo, int periodo, const QString &mensu, long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const BorradoresModelo &b = RegistroModelos::Descriptor(modelo).borradores;
    const QString t = QStringLiteral("mod") + modelo;
    // The table name is joined into the SQL text, where no parameter can stand, so a name failing
    // the check gets a query without rows.
    if (!ModSQL::EsIdentificador(t))
        return {QStringLiteral("SELECT 0 AS Emp WHERE 1 = 0")};
    // The 2020 edition keeps no filing code. A filed return saved again is generated, and
    // its filing code still names what was filed.
    const bool conCsv = !Edition::actual().es2020();
    const QString csv = conCsv ? t + QStringLiteral(".csv AS csv") : QStringLiteral("'' AS csv");
    // The parentheses matter: AND binds tighter than OR, and without them returns of other
    // applications or years would be listed. COALESCE makes a null code count as empty.
    const QString presentada = conCsv ? QStringLiteral("(%1.list = 'T' OR COALESCE(%1.csv, '') <> '')").arg(t)
                                      : t + QStringLiteral(".list = 'T'");
    ModSQL::Sentencia s;
    s.sql = QStringLiteral("SELECT ") + (b.copiaDistinta ? QStringLiteral("DISTINCT ") : QString()) + t
          + QStringLiteral(".emp AS Emp, ") + t + QStringLiteral(".cif AS cif, ") + v.NombreEmpresaSql
          + QStringLiteral("AS Nom, ") + csv + QStringLiteral(" FROM ") + t + ComunI::JoinDircon(modelo)
          + QStringLiteral("WHERE ") + t + QStringLiteral(".apli = ? AND ") + presentada + QStringLiteral(" AND ") + t
          + QStringLiteral(".ano = ?");
    s.parametros << v.Apli << Edition::actual().ano();
    if (b.periodoCopia != BorradoresModelo::PeriodoCopia::Ano) {
        s.sql += QStringLiteral(" AND ") + t + QStringLiteral(".per = ?");
        s.parametros << periodo;
    }
    if (b.periodoCopia == BorradoresModelo::PeriodoCopia::Modalidad) {
        s.sql += QStringLiteral(" AND ") + t + QStringLiteral(".mensu = ?");
        s.parametros << mensu;
    }
    if (empresa != 0) {
        s.sql += QStringLiteral(" AND ") + t + QStringLiteral(".emp = ?");
        s.parametros << qint64(empresa);
    }
    // The regime separates returns only under application "N".
    if (b.copiaDelRegimen && v.Apli == QLatin1String("N")) {
        s.sql += QStringLiteral(" AND ") + t + QStringLiteral(".reg = ?");
        s.parametros << v.Regimen;
    }
    s.sql += ComunI::FiltroPermisos(t + QStringLiteral(".emp"), true, true) + QStringLiteral(" ORDER BY Emp");
    return s;
}

}
