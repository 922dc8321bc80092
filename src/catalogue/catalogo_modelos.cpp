#include "catalogue/catalogo_modelos.h"

#include "common/consulta_empresas.h"
#include "common/sql_catalogo.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <algorithm>

namespace CatalogoModelos {

namespace {

// What the descriptor of the model says; the defaults for a code no module registers.
const ObligacionesModelo &de(const QString &codigo)
{
    return RegistroModelos::Descriptor(codigo).obligaciones;
}

const MarcaObligacion &lado(const ObligacionesModelo &o, const QString &apli)
{
    if (apli == QLatin1String("C"))
        return o.contabilidad;
    if (apli == QLatin1String("O"))
        return o.kex;
    // Any application other than "C" and "O" is answered as payroll, an unknown letter included.
    return o.nomina;
}

} // namespace

Regla ReglaDe(const ModeloFiscal &m)
{
    // The order of the tests decides for a model with several period kinds: payments win over the
    // rest, and one that is both monthly and quarterly is Periodos, not Trimestres.
    if (m.periodos & Periodos::Pago)
        return Regla::Pagos;
    if (m.periodos & Periodos::Mensual)
        return Regla::Periodos;
    if (m.periodos & Periodos::Trimestral)
        return Regla::Trimestres;
    return Regla::Anual;
}

QList<const ModeloFiscal *> DeAplicacion(const QString &apli)
{
    QList<const ModeloFiscal *> r;
    // Either list of applications is enough to include the model, but one without a table is left
    // out in both cases.
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if ((m->aplicaciones.contains(apli) || m->obligaciones.aplicaciones.contains(apli)) && !m->tabla.isEmpty())
            r << m;
    return r;
}

QString CampoMarca(const QString &codigo, const QString &apli)
{
    return lado(de(codigo), apli).marca.toLower();
}

QString MarcaQueFalta(const QString &codigo, const QString &apli)
{
    const QString marca = CampoMarca(codigo, apli);
    if (marca.isEmpty())
        return QString();
    // The Kex flags are looked for in the ramas table; the other applications keep theirs in the
    // table of their companies.
    const QString tabla = apli == QLatin1String("O") ? QStringLiteral("zavoruzadi.ramas") : SqlCatalogo::TablaEmpresas(apli);
    return SqlCatalogo::ColumnaQueFalta({tabla}, marca, Mmain::Valores().ConnModelos);
}

QString AvisoMarcasQueFaltan(const QList<const ModeloFiscal *> &modelos, const QString &apli)
{
    QStringList avisos;
    for (const ModeloFiscal *m : modelos)
        if (const QString falta = MarcaQueFalta(m->codigo, apli); !falta.isEmpty())
            avisos << ComunMod::AvisoMarcaQueFalta(m->codigo, falta);
    return avisos.join(QLatin1Char('\n'));
}

QString CampoPeriodo(const QString &codigo, const QString &apli, int trimestre)
{
    const QString c = lado(de(codigo), apli).periodo;
    // The descriptor holds a pattern with %1 for the quarter: "per%1" and quarter 2 would give
    // "per2". CampoTrimestre and CampoComuneros work the same way.
    return c.isEmpty() ? QString() : c.arg(trimestre).toLower();
}

QString CampoTrimestre(const QString &codigo, int trimestre)
{
    const QString c = de(codigo).trimestresContabilidad;
    return c.isEmpty() ? QString() : c.arg(trimestre).toLower();
}

QString CampoComuneros(const QString &codigo, int trimestre)
{
    const QString c = de(codigo).trimestresComuneros;
    return c.isEmpty() ? QString() : c.arg(trimestre).toLower();
}

QString Variante(const QString &codigo)
{
    // Searches backwards, since it is the variant that names the model it replaces: asked for
    // "111", it finds the descriptor whose varianteForalDe is "111". The first in registry order
    // wins. The code must not be empty, as it would equal the empty field of a model that is no
    // variant.
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if (m->obligaciones.varianteForalDe.compare(codigo, Qt::CaseInsensitive) == 0)
            return m->codigo;
    return QString();
}

QString ColumnaDe(const QString &codigo)
{
    // The opposite direction to Variante: "111PV" gives "111", and a model that is no variant
    // gives its own code.
    const QString v = de(codigo).varianteForalDe;
    return v.isEmpty() ? codigo : v;
}

QList<const ModeloFiscal *> EnCuadro()
{
    QList<const ModeloFiscal *> r;
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if (m->obligaciones.columna > 0)
            r << m;
    // A column of 0 or less means no place in the window. The sort is stable, so models sharing a
    // column number stay in registry order.
    std::stable_sort(r.begin(), r.end(), [](const ModeloFiscal *a, const ModeloFiscal *b) {
        return a->obligaciones.columna < b->obligaciones.columna;
    });
    return r;
}

bool CuartoTrimestreTrasBaja(const QString &codigo)
{
    return de(codigo).cuartoTrimestreTrasBaja;
}

ImportesListado Importes(const QString &codigo)
{
    const ObligacionesModelo &o = de(codigo);
    // Filled by position, so the order must stay that of the fields of ImportesListado: base,
    // amount, then the flag that hides the bank.
    return {o.baseListado, o.importeListado, o.listadoSinCuenta};
}

QString ImportePago(const QString &codigo)
{
    return de(codigo).pago;
}

QString TablaTotales(const QString &codigo)
{
    return de(codigo).totales;
}

bool PendientesPorContribuyente(const QString &codigo)
{
    return de(codigo).pendientesPorContribuyente;
}

bool DeSociedades(const QString &codigo)
{
    return de(codigo).deSociedades;
}

bool MarcaConModalidad(const QString &codigo)
{
    return de(codigo).marcaConModalidad;
}

QList<const ModeloFiscal *> DePago(const QString &apli)
{
    QList<const ModeloFiscal *> r;
    // Starts from DeAplicacion and so inherits its order and its demand for a table. An amount on
    // the return itself or a table of per-taxpayer totals is enough to count as a payment model.
    for (const ModeloFiscal *m : DeAplicacion(apli))
        if (!ImportePago(m->codigo).isEmpty() || !TablaTotales(m->codigo).isEmpty())
            r << m;
    return r;
}

}
