#include "support/diario_prueba.h"

#include "bridge/actualiza_contabilidad.h"
#include "data/conexion.h"
#include "data/valores_programa.h"
#include "models/m347/genera347.h"
#include "sibling/esquema_hermanos.h"

QString CreaDiarioActualizado(const QString &connServidor, QChar apli, int empresa)
{
    EsquemaHermanos::CreaDiario(connServidor, apli, empresa);
    const QString conn = ConCatalogo(connServidor, EsquemaHermanos::CatalogoDiario(apli, empresa));
    ModComCOFI::ActualizaCatalogo(conn, ConCatalogo(connServidor, QStringLiteral("zavoruzadi")), QString(apli),
                                  QString(apli));

    // The 347's routine finds the journal through the workstation's application and
    // program catalog: both are set for the call and put back.
    ValoresPrograma &v = Mmain::Valores();
    const QString apliAntes = v.Apli, modelosAntes = v.ConnModelos;
    v.Apli = QString(apli);
    v.ConnModelos = ConCatalogo(connServidor, QStringLiteral("zavoruzadi"));
    try {
        Gen347::AmpliaTablaDiario(empresa);
    } catch (...) {
        v.Apli = apliAntes;
        v.ConnModelos = modelosAntes;
        throw;
    }
    v.Apli = apliAntes;
    v.ConnModelos = modelosAntes;
    return conn;
}
