#pragma once
// What the tests of a model's generation share: a journal line, the run's request as the
// generation driver hands it over (over the driver's own company query), the stored rows
// as text and the run's incident file.

#include "common/consulta_empresas.h"
#include "common/ficheros_ejecucion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "platform/texto_ansi.h"
#include "registry/modelo.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace PruebaGeneracion {

// A row of a table of the catalog of conn, its columns by name.
inline void InsertaFila(const QString &conn, const QString &tabla, const QVariantMap &fila)
{
    QStringList columnas, marcas;
    ModSQL::Parametros valores;
    for (auto it = fila.constBegin(); it != fila.constEnd(); ++it) {
        columnas << it.key();
        marcas << QStringLiteral("?");
        valores << it.value();
    }
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       valores, conn);
}

// A line of the journal of conn: entry asiento (line 1) of the year, account, debit,
// credit, centre and date; more columns in extra. An ordinary entry unless extra names
// its kind (dia_t_dia).
inline void Apunte(const QString &conn, int anio, int asiento, const QString &cuenta, double debe, double haber,
                   int centro, const QDate &fecha, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("ejer"), anio);
    extra.insert(QStringLiteral("dia_asien"), asiento);
    extra.insert(QStringLiteral("dia_lin"), 1);
    extra.insert(QStringLiteral("dia_cuent"), cuenta);
    extra.insert(QStringLiteral("dia_debe"), debe);
    extra.insert(QStringLiteral("dia_haber"), haber);
    extra.insert(QStringLiteral("dia_cen"), centro);
    extra.insert(QStringLiteral("dia_fecha"), fecha);
    if (!extra.contains(QStringLiteral("dia_t_dia")))
        extra.insert(QStringLiteral("dia_t_dia"), QStringLiteral("N"));
    InsertaFila(conn, QStringLiteral("diario"), extra);
}

// The run of companies desde..hasta for period per of the year (of kind mensu), from the
// first day of the year (or of the period, delPeriodo) to the period's end, as the
// generation driver hands it over.
inline PeticionGeneracion Peticion(const QString &modelo, int anio, int per, long desde = 1, long hasta = 9999,
                                   bool delPeriodo = false, const QString &mensu = QStringLiteral("T"))
{
    PeticionGeneracion p;
    p.desdeEmpresa = desde;
    p.hastaEmpresa = hasta;
    p.periodo = per;
    p.mensu = mensu;
    p.desdeFecha = delPeriodo ? QvaRCom::FechaPeriodo(per, anio, true, QString(), false) : QDate(anio, 1, 1);
    p.hastaFecha = QvaRCom::FechaPeriodo(per, anio, false, QString(), false);
    const auto s = ComunMod::SqlEmpresasModelo(modelo, desde, hasta, p.desdeFecha, per, p.hastaFecha, mensu);
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    return p;
}

// Columns of the rows of tabla in conn ("|"-joined, amounts with two decimals, dates ISO),
// in the order given; the condition's "?" bound to parametros.
inline QStringList Filas(const QString &conn, const QString &tabla, const QString &columnas,
                         const QString &donde = QStringLiteral("1 = 1"), const QString &orden = QStringLiteral("1"),
                         const ModSQL::Parametros &parametros = {})
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columnas, tabla, donde, orden), parametros, conn);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.numCampos(); ++i) {
            const Valor v = rs.campo(i);
            if (v.esNumero())
                f << QString::number(QvaRCom::Redondea(v.numero(), 2), 'f', 2);
            else if (v.esFecha())
                f << v.fecha().toString(Qt::ISODate);
            else
                f << QvaRCom::NuloACadena(v);
        }
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

// The model's incident file of the last run as text ("" when none was written).
inline QString Incidencias(const QString &modelo)
{
    bool ok = false;
    return TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(modelo), &ok);
}

}
