#include "models/comun/contribuyentes.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/utiles_modelo.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/edition.h"
#include "models/comun/clshistmod.h"
#include "models/comun/fichero_aeat.h"

#include <QSet>

namespace Contribuyentes {

bool Recorre(const Sentencia &q, const QList<long> *marcadas, const QString &tabla, const QString &modelo,
             const QString &modo, int periodo, int ano, const std::function<bool(const QString &nif)> &compruebaNif,
             const std::function<void(const Fila &f, const QString &nif, Recordset &declarante)> &cada)
{
    const ValoresPrograma &v = Mmain::Valores();
    QList<Fila> filas;
    {
        Recordset rs;
        ModSQL::AbreRs(rs, q.sql, q.parametros, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext()) {
            Fila f;
            f.emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
            if (marcadas && !marcadas->contains(f.emp))
                continue;
            f.cif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif")));
            f.dni = QvaRCom::NuloACadena(rs.campo(QStringLiteral("dni")));
            f.ndni = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("ndni"))).aNumero());
            filas.append(f);
        }
        ModSQL::CierraRs(rs);
    }
    if (filas.isEmpty())
        return false;
    if (modo == QLatin1String("I"))
        ComunI::IniciaRelacion(modelo);

    const QString vetadas = ComunI::FiltroPermisos(QStringLiteral("emp"), true, false);
    QSet<QString> vistos;
    for (const Fila &f : filas) {
        const QString nif = Nif(f);
        if (vistos.contains(nif))
            continue;
        vistos.insert(nif);
        // Every row of his in a company the user may use, or none written.
        if (!vetadas.trimmed().isEmpty()
            && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla
                                          + QStringLiteral(" WHERE per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)") + vetadas,
                                      {periodo, v.Apli, ano, nif, nif}, v.ConnModelos)) {
            ComunI::Mensaje(QStringLiteral("El Nif: ") + nif
                                + QStringLiteral(" tiene declaraciones en empresas a las que no tiene acceso. No se ha generado su fichero"),
                            ComunI::vbInformation);
            continue;
        }
        if (!compruebaNif(nif))
            continue;
        Recordset d;
        const Sentencia sd = f.dni.isEmpty() ? ComunMod::SqlDatosDeclarante(Valor(), true, false, false, f.emp)
                                             : ComunMod::SqlDatosComunero(f.emp, f.dni, f.ndni, false);
        ModSQL::AbreRs(d, sd.sql, sd.parametros, v.ConnOrigen);
        if (d.Eof()) {
            ComunI::Mensaje(QStringLiteral("No existen los datos del declarante ") + nif + QStringLiteral(" de la empresa ")
                                + QString::number(f.emp) + QStringLiteral(". No se ha generado su fichero"),
                            ComunI::vbInformation);
            continue;
        }
        cada(f, nif, d);
        ModSQL::CierraRs(d);
    }
    return true;
}

bool EjecutaFichero(const PasosFichero &p, const PeticionFichero &o, QString &fichero, int *escritos)
{
    const int ano = Edition::actual().ano();
    if (escritos)
        *escritos = 0;
    if (!ComunI::CompruebaCarpetaPresentacion()) {
        ComunI::Mensaje(QStringLiteral("No se ha generado el fichero"), ComunI::vbInformation);
        return false;
    }
    long desde = o.desde, hasta = o.hasta;
    QList<long> marcadas;
    const bool enMarcadas = desde == 0 && hasta == 0;
    if (enMarcadas && !ComunMod::EmpresasMarcadas(desde, hasta, marcadas))
        return false;
    int n = 0;
    const bool hay = Recorre(
        p.consulta(desde, hasta), enMarcadas ? &marcadas : nullptr, p.tabla, p.modelo, o.modo, o.periodo, ano, p.compruebaNif,
        [&](const Fila &f, const QString &nif, Recordset &d) {
            const Salida s = p.salida(f, nif, d, hasta);
            if (!s.escribir) {
                if (s.contado)
                    ++n;
                return;
            }
            QString trama;
            try {
                trama = s.ruta.isEmpty() ? QString() : s.trama();
            } catch (const FicheroAeat::ErrorImporteNegativo &e) {
                ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(", empresa ") + QString::number(f.emp)
                                    + QStringLiteral(". Modelo ") + p.modelo + QStringLiteral(". ") + e.mensaje()
                                    + QStringLiteral(". No se ha generado su fichero"),
                                ComunI::vbInformation);
                return;
            }
            if (s.ruta.isEmpty() || !FicheroAeat::EscribeTrama(s.ruta, trama)) {
                ComunI::Mensaje(QStringLiteral("No se ha podido escribir el fichero del Nif: ") + nif, ComunI::vbInformation);
                return;
            }
            fichero = s.ruta;
            ++n;
            // A draft leaves the return as it was.
            if (o.modo == QLatin1String("B"))
                return;
            ComunMod::HistorialListado(f.emp, o.periodo, p.modelo, o.modo, s.ruta);
            MarcaEscrito(p.tabla, o.modo, o.fechaPresentacion, o.periodo, ano, nif);
            if (s.trasMarcar)
                s.trasMarcar();
        });
    if (!hay)
        return true;
    if (escritos)
        *escritos = n;
    if (o.modo == QLatin1String("I") && n > 0)
        ComunI::MuestraRelacion(p.modelo, fichero, n == 1, 0, QString(), 0);
    return true;
}

QString RutaFichero(const QString &modelo, int periodo, const QString &modo, const Fila &f, long hasta,
                    const Recordset &declarante)
{
    const auto campo = [&](const char *c) { return QvaRCom::NuloACadena(declarante.campo(QLatin1String(c))).trimmed(); };
    QString nombre = campo("dir_ape1") + QLatin1Char('_') + campo("dir_ape2") + QLatin1Char('_') + campo("dir_nom");
    QString nifComu = f.dni;
    int ndni = f.ndni;
    return ComunMod::NombreFicheroPresentacion(modelo, periodo, modo, f.emp, hasta, nifComu, nombre, ndni,
                                               QStringLiteral("T"));
}

void MarcaEscrito(const QString &tabla, const QString &modo, const QDate &fechaPresentacion, int periodo, int ano,
                  const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::Parametros p;
    QString sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET list = ?, bloqueo = 'S'");
    if (modo == QLatin1String("L")) {
        p << QStringLiteral("L") << (fechaPresentacion.isValid() ? fechaPresentacion : QDate::currentDate());
        sql += QStringLiteral(", fecpres = ?");
    } else {
        p << QStringLiteral("T");
    }
    sql += QStringLiteral(" WHERE per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)");
    p << periodo << v.Apli << ano << nif << nif;
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}

}
