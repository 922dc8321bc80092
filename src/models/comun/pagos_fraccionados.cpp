#include "models/comun/pagos_fraccionados.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"

namespace PagosFraccionados {

namespace {

const QString kSalto = QStringLiteral("\r\n");

}

void LeeOpciones(const PeticionListado &p, OpcionesFichero &o)
{
    o.desde = p.desdeEmpresa;
    o.hasta = p.hastaEmpresa;
    o.trimestre = p.periodo;
    o.modo = p.borrador ? QStringLiteral("B") : p.modo;
    o.fechaPresentacion = p.fechaPresentacion;
    o.complementaria = p.opciones.value(QStringLiteral("Complementaria")).toString();
    o.justificante = p.opciones.value(QStringLiteral("Justificante")).toString();
    o.efectivo = p.opciones.value(QStringLiteral("Efectivo")).toString();
    o.tipo = p.opciones.value(QStringLiteral("Domiciliacion")).toString();
}

QString TipoDeclaracion(double resultado, int trimestre, const OpcionesFichero &o)
{
    const double R = QvaRCom::Redondea(resultado, 2);
    if (R == 0)
        return QStringLiteral("N");
    if (R > 0)
        return o.modo == QLatin1String("I") ? o.tipo.left(1) : QStringLiteral(" ");
    return trimestre < 4 ? QStringLiteral("B") : QStringLiteral("N");
}

QHash<QString, Valor> ValoresComunes(const PagoFraccionado &r, const QString &declarante,
                                                  const OpcionesFichero &o, const QString &iban)
{
    QHash<QString, Valor> v;
    v.insert(QStringLiteral("tipo"), Valor(TipoDeclaracion(r.Ingre, r.Per, o)));
    v.insert(QStringLiteral("declarante"), Valor(declarante));
    v.insert(QStringLiteral("iban"), Valor(!iban.isEmpty() && o.efectivo != QLatin1String("S") ? iban : QString()));
    return v;
}

QString Trama(const PagoFraccionado &r, const FicheroAeat::Diseno &pagina01,
              const QHash<QString, Valor> &valores, int ancho)
{
    using namespace FicheroAeat;
    FicheroAeat::Trama t(r.modelo(), r.edicion().ano(), QString::number(r.Per) + QLatin1Char('T'));
    t.Auxiliar(Mmain::VersionNumero());
    try {
        t.Anade(Compone(pagina01, DeValores(valores), ancho));
    } catch (const ErrorImporteNegativo &e) {
        throw ErrorImporteNegativo(e.casilla(), e.importe(),
                                   QStringLiteral("Casilla [%1]").arg(e.casilla().mid(1).toInt(), 2, 10, QLatin1Char('0')));
    }
    return t.Completa();
}

bool CompruebaEmpresas(const QString &modelo, const Sentencia &deben, const QString &nif, int trimestre)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs, deben.sql + QStringLiteral(" ORDER BY 1"), deben.parametros, v.ConnOrigen);
    QList<long> empresas;
    for (; !rs.Eof(); rs.MoveNext())
        empresas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
    ModSQL::CierraRs(rs);
    QStringList faltan;
    for (long emp : empresas)
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod") + modelo
                                        + QStringLiteral(" WHERE emp = ? AND per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)"),
                                    {qint64(emp), trimestre, v.Apli, ano, nif, nif}, v.ConnModelos))
            faltan << QString::number(emp);
    if (faltan.isEmpty())
        return true;
    ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(" No tiene generado el ") + modelo
                        + QStringLiteral(" en la/s empresa/s ") + kSalto + kSalto + faltan.join(QStringLiteral(", ")),
                    ComunI::vbInformation);
    return false;
}

Sentencia ConsultaFichero(const QString &modelo, const QString &apli, int trimestre, long desde, long hasta,
                          const FilaUnica &fila)
{
    Sentencia q;
    q << QStringLiteral("SELECT emp, cif, dni, ndni FROM mod") << modelo << QStringLiteral(" WHERE per = ") << ligado(trimestre)
      << QStringLiteral(" AND apli = ") << ligado(apli) << QStringLiteral(" AND ano = ") << ligado(Edition::actual().ano());
    if (!fila.dni.isEmpty())
        q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND dni = ") << ligado(fila.dni);
    else if (!fila.cif.isEmpty())
        q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND cif = ") << ligado(fila.cif);
    else
        q << QStringLiteral(" AND emp >= ") << ligado(qint64(desde)) << QStringLiteral(" AND emp <= ") << ligado(qint64(hasta));
    q << ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) << QStringLiteral(" ORDER BY emp, dni, ndni");
    return q;
}

void PreparaRegistro(PagoFraccionado &r, const Contribuyentes::Fila &f, int trimestre)
{
    r.Anadir = false;
    r.Listar = true;
    r.Per = trimestre;
    r.Emp = int(f.emp);
    r.Cif = f.cif;
    r.CifComu = f.dni;
    r.NdirComu = QString::number(f.ndni);
}

QString Iban(const Recordset &declarante, const OpcionesFichero &o)
{
    if (o.efectivo == QLatin1String("S"))
        return QString();
    return QvaRCom::NuloACadena(declarante.campo(QStringLiteral("IbanAeat"))).trimmed();
}

Contribuyentes::PeticionFichero Peticion(const OpcionesFichero &o)
{
    Contribuyentes::PeticionFichero e;
    e.desde = o.desde;
    e.hasta = o.hasta;
    e.periodo = o.trimestre;
    e.modo = o.modo;
    e.fechaPresentacion = o.fechaPresentacion;
    return e;
}

}
