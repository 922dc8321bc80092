/*
 * Builds one positional list of eight values and feeds it to three consumers: the report's
 * parameters, a run of the procedure by parameter name, and the EXEC text given to the preview.
 * The listing function clears the shared report lists, fills them, creates the procedure, tests it
 * for rows and only then prints. Position is the sole link between these uses, so a reordered
 * value must move in all of them.
 */
#include "models/m347/listados347.h"

#include "common/declarante.h"
#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <QDate>
#include <QStringList>

namespace Listados347 {

namespace {
const QString kProcedimiento = QStringLiteral("SPLstCompEfect");
const QString kPlantilla = QStringLiteral("LstCompEfect.rpt");
// Same order as the list from ParametrosCobrosEfectivo, since names and values are paired by
// index.
const char *const kNombres[8] = {"cuentaini", "cuentafin", "cenini", "cenfin", "nif", "ejercicio", "empresa", "apli"};
}

QVariantList ParametrosCobrosEfectivo(long emp, const QString &apli, int digitosCuenta, int ano)
{
    // With 8 digits the filler is 3, giving 43000000 to 44999999; with 5 or fewer it is 0 and the
    // five-digit bounds stay whole.
    const int relleno = std::max(0, digitosCuenta - 5);
    return {QStringLiteral("43000") + QString(relleno, QLatin1Char('0')),
            QStringLiteral("44999") + QString(relleno, QLatin1Char('9')),
            QStringLiteral("0"),
            QStringLiteral("999"),
            QStringLiteral(" "),
            QString::number(ano),
            qint64(emp),
            apli};
}

QString SentenciaCobrosEfectivo(const QVariantList &valores)
{
    QStringList partes;
    // Index 6 is the company, the one value written as a bare number; the year at index 5 is
    // quoted as text.
    for (int i = 0; i < valores.size(); ++i)
        partes << (i == 6 ? QString::number(valores.at(i).toLongLong()) : ModSQL::Texto(valores.at(i).toString()));
    return QStringLiteral("EXEC ") + kProcedimiento + partes.join(QLatin1Char(','));
}

QVariantMap NombradosCobrosEfectivo(const QVariantList &valores)
{
    QVariantMap m;
    // A shorter list yields fewer names, and values past the eighth are ignored.
    for (int i = 0; i < 8 && i < valores.size(); ++i)
        m.insert(QLatin1String(kNombres[i]), valores.at(i));
    return m;
}

bool ListadoCobrosEfectivo(long emp, const QString &nombreEmpresa)
{
    try {
        ListasInforme &l = Mmain::Informes();
        l.vaciaParamInforme();
        l.vaciaParamFormulas();
        const ValoresPrograma &v = Mmain::Valores();
        const QVariantList valores = ParametrosCobrosEfectivo(emp, v.Apli, ComunMod::NivelEmpresa(emp), Edition::actual().ano());
        for (int i = 0; i < 8; ++i) {
            // Text, except the year and the company (whole numbers).
            const bool entero = i == 5 || i == 6;
            l.ParamInforme[i + 1] = ParametroInforme{entero ? 3 : 0, Valor::desdeVariant(valores.at(i))};
        }
        l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Empresa"), Valor(nombreEmpresa)};
        l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Fecha"),
                                            Valor(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))};

        const QString conn = Mmain::ConexionApp(emp);
        if (!ComunI::CreaProcedimiento(kProcedimiento, conn, true, QString()))
            return false;
        Recordset rs;
        RegistroProcedimientos::ejecuta(rs, conn, kProcedimiento, NombradosCobrosEfectivo(valores));
        // Read before the recordset is closed, because the result is needed afterwards.
        const bool hay = !rs.Eof();
        ModSQL::CierraRs(rs);
        if (!hay) {
            ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
            return false;
        }
        return MICristal::ImprimeInforme(SentenciaCobrosEfectivo(valores), conn, kPlantilla, true);
    } catch (const ErrorSql &) {
        // The SQL-error window was shown; the action ends here.
        return false;
    }
}

}
