#include "catalogue/catalogo_modelos.h"

#include "bridge/periodicidad.h"
#include "registry/registro.h"

#include <QHash>

namespace CatalogoModelos {

namespace {

struct Particular {
    QString marcaContabilidad;   // empty: "emp_m" + model
    QString marcaKex;            // empty: "ram_" + model
    QString variante;
    bool cuartoTrasBaja = false;
    ImportesListado listado;
    QString pago;
    QString totales;
    bool modalidad = false;
    bool porContribuyente = false;
    // Applications whose obligations and pending returns list the model though
    // their tree has no node for it (another program files it).
    QStringList obligaciones;
    bool deSociedades = false;
};

const QHash<QString, Particular> &particulares()
{
    static const QHash<QString, Particular> t = [] {
        QHash<QString, Particular> h;
        Particular p;

        p = Particular();
        p.marcaContabilidad = QStringLiteral("emp_m110");
        p.marcaKex = QStringLiteral("ram_110");
        p.variante = QStringLiteral("111PV");
        p.listado = {QStringLiteral("(b110_c02+b110_c05+b110_c08+b110_c11+b110_c14+B110_c17+B110_c20+B110_c23+B110_c26)"),
                     QStringLiteral("B110_c29+ingre"), false};
        p.pago = QStringLiteral("ingre");
        h.insert(QStringLiteral("111"), p);

        p = Particular();
        p.listado = {QStringLiteral("c02"), QStringLiteral("c04+ingre"), false};
        p.pago = QStringLiteral("ingre");
        h.insert(QStringLiteral("115"), p);

        p = Particular();
        p.listado = {QStringLiteral("c02"), QStringLiteral("c07+ingre"), false};
        p.pago = QStringLiteral("ingre");
        h.insert(QStringLiteral("123"), p);

        p = Particular();
        p.listado.importe = QStringLiteral("CASE WHEN c03=0 THEN c17+c19 ELSE c02+c03 END");
        p.pago = p.listado.importe;
        p.modalidad = true;
        h.insert(QStringLiteral("202"), p);

        p = Particular();
        p.marcaContabilidad = QStringLiteral("emp_m300");
        p.cuartoTrasBaja = true;
        p.listado.importe = QStringLiteral("c47+ingre");
        p.pago = QStringLiteral("ingre");
        h.insert(QStringLiteral("303"), p);

        p = Particular();
        p.totales = QStringLiteral("Mod130Res");
        p.porContribuyente = true;
        h.insert(QStringLiteral("130"), p);
        p.porContribuyente = false;
        p.totales = QStringLiteral("Mod131Res");
        h.insert(QStringLiteral("131"), p);

        p = Particular();
        p.listado.sinCuenta = true;
        h.insert(QStringLiteral("180"), p);
        h.insert(QStringLiteral("190"), p);
        h.insert(QStringLiteral("193"), p);

        p = Particular();
        p.marcaContabilidad = QStringLiteral("emp_m201");
        p.obligaciones = {QStringLiteral("C")};
        p.deSociedades = true;
        h.insert(QStringLiteral("200"), p);
        return h;
    }();
    return t;
}

Particular particular(const QString &codigo)
{
    return particulares().value(codigo.toUpper());
}

} // namespace

Regla ReglaDe(const ModeloFiscal &m)
{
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
    for (const ModeloFiscal *m : RegistroModelos::Todos())
        if ((m->aplicaciones.contains(apli) || particular(m->codigo).obligaciones.contains(apli)) && !m->tabla.isEmpty())
            r << m;
    return r;
}

QString CampoMarca(const QString &codigo, const QString &apli)
{
    const Particular p = particular(codigo);
    const QString c = codigo.toLower();
    if (apli == QLatin1String("C"))
        return p.marcaContabilidad.isEmpty() ? QStringLiteral("emp_m") + c : p.marcaContabilidad;
    if (apli == QLatin1String("O"))
        return p.marcaKex.isEmpty() ? QStringLiteral("ram_") + c : p.marcaKex;
    return QStringLiteral("emp") + c;
}

QString CampoPeriodo(const QString &codigo, const QString &apli, int trimestre)
{
    if (apli == QLatin1String("N"))
        return QStringLiteral("emp%1%2t").arg(codigo.toLower()).arg(trimestre);
    return ModComImpConKex::CampoPeriodoModelo(trimestre, QStringLiteral("T"), codigo, apli).toLower();
}

QString Variante(const QString &codigo)
{
    const QString v = particular(codigo).variante;
    return !v.isEmpty() && RegistroModelos::Busca(v) ? v : QString();
}

QString ColumnaDe(const QString &codigo)
{
    for (auto it = particulares().constBegin(); it != particulares().constEnd(); ++it)
        if (!it->variante.isEmpty() && it->variante.compare(codigo, Qt::CaseInsensitive) == 0)
            return it.key();
    return codigo;
}

bool CuartoTrimestreTrasBaja(const QString &codigo)
{
    return particular(codigo).cuartoTrasBaja;
}

ImportesListado Importes(const QString &codigo)
{
    return particular(codigo).listado;
}

QString ImportePago(const QString &codigo)
{
    return particular(codigo).pago;
}

QString TablaTotales(const QString &codigo)
{
    return particular(codigo).totales;
}

bool PendientesPorContribuyente(const QString &codigo)
{
    return particular(codigo).porContribuyente;
}

bool DeSociedades(const QString &codigo)
{
    return particular(codigo).deSociedades;
}

bool MarcaConModalidad(const QString &codigo)
{
    return particular(codigo).modalidad;
}

QList<const ModeloFiscal *> DePago(const QString &apli)
{
    QList<const ModeloFiscal *> r;
    for (const ModeloFiscal *m : DeAplicacion(apli))
        if (!ImportePago(m->codigo).isEmpty() || !TablaTotales(m->codigo).isEmpty())
            r << m;
    return r;
}

}
