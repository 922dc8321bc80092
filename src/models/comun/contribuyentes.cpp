#include "models/comun/contribuyentes.h"

#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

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
