#include "models/m349/cls349.h"

#include "data/modsql.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"

#include <algorithm>

namespace {
const QString kTabla = QStringLiteral("mod349");
}

Cls349::Cls349(const Edition &edicion) : edicion_(edicion) {}

ClaveDeclaracion Cls349::Clave() const
{
    ClaveDeclaracion c = ClaveDeclaracion::Actual(Emp, Per, Mensu);
    c.ano = edicion_.ano();
    c.reg.clear();
    return c;
}

QString Cls349::CondicionPeriodo(bool conClave, ModSQL::Parametros &p) const
{
    QString s = Clave().condicion(p);
    if (conClave) {
        s += QStringLiteral(" AND b349_tipo = ?");
        p << Tipo;
    }
    return s;
}

// The state of a period whose AEAT file was written stays with it (with its
// presentation date and filing code); any other period is generated again.
Cls349::Presentacion Cls349::LeePresentacion(const QString &conn) const
{
    ModSQL::Parametros pe;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT fecpres, csv FROM mod349 WHERE ") + CondicionPeriodo(false, pe)
                       + QStringLiteral(" AND list = 'T' LIMIT 1"),
                   pe, conn);
    Presentacion e;
    e.enviada = !rs.Eof();
    if (e.enviada) {
        e.fecpres = rs.campo(QStringLiteral("fecpres"));
        e.csv = rs.campo(QStringLiteral("csv"));
    }
    ModSQL::CierraRs(rs);
    return e;
}

void Cls349::FijaEstado(const Presentacion &e, const QString &conn) const
{
    ModSQL::Parametros ps;
    QString estado;
    if (e.enviada) {
        estado = QStringLiteral("UPDATE mod349 SET list = 'T', fecpres = ?, csv = ? WHERE ");
        ps << e.fecpres.aVariant() << e.csv.aVariant();
    } else {
        estado = QStringLiteral("UPDATE mod349 SET list = 'G' WHERE ");
    }
    estado += CondicionPeriodo(false, ps);
    ModSQL::EjecutaSql(estado, ps, conn, true);
}

void Cls349::Grabar()
{
    const QString conn = Mmain::Valores().ConnModelos;

    const Presentacion presentada = LeePresentacion(conn);

    const TablaCampos<Cls349> &campos = CamposMod349();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        if (NunLin == 0) {
            ModSQL::Parametros pc;
            const QString condicion = CondicionPeriodo(false, pc);
            NunLin = ModSQL::SiguienteCodigo(conn, kTabla, QStringLiteral("b349_lin"), condicion, pc, 0, true).toInt();
            if (NunLin <= 0)
                NunLin = 1;
        }
        sql = TablaCampo::Insercion(kTabla, campos, *this, edicion_, p);
    } else {
        ModSQL::Parametros pc;
        QString condicion = CondicionPeriodo(true, pc);
        condicion += QStringLiteral(" AND b349_lin = ?");
        pc << NunLin;
        sql = TablaCampo::Actualizacion(kTabla, campos, *this, edicion_, condicion, pc, p);
    }
    ModSQL::EjecutaSql(sql, p, conn, true);
    if (Anadir)
        ++NunLin;

    FijaEstado(presentada, conn);
}

void Cls349::GrabarLineas(QList<Cls349> &lineas)
{
    if (lineas.isEmpty())
        return;
    const QString conn = Mmain::Valores().ConnModelos;
    const Cls349 &primera = lineas.first();

    const Presentacion presentada = primera.LeePresentacion(conn);

    ModSQL::Parametros pc;
    const QString condicion = primera.CondicionPeriodo(false, pc);
    int siguiente = ModSQL::SiguienteCodigo(conn, kTabla, QStringLiteral("b349_lin"), condicion, pc, 0, true).toInt();
    if (siguiente <= 0)
        siguiente = 1;
    for (Cls349 &l : lineas)
        l.NunLin = siguiente++;

    // 24 values a line: 40 lines stay below the engines' smallest limit of bound values.
    constexpr qsizetype kLineasPorSentencia = 40;
    const TablaCampos<Cls349> &campos = CamposMod349();
    for (qsizetype i = 0; i < lineas.size(); i += kLineasPorSentencia) {
        const qsizetype fin = std::min(lineas.size(), i + kLineasPorSentencia);
        ModSQL::Parametros p;
        QString sql = TablaCampo::Insercion(kTabla, campos, lineas.at(i), lineas.at(i).edicion_, p);
        const QString valores = sql.mid(sql.lastIndexOf(QStringLiteral(" VALUES ")) + 8);
        for (qsizetype j = i + 1; j < fin; ++j) {
            TablaCampo::Insercion(kTabla, campos, lineas.at(j), lineas.at(j).edicion_, p);
            sql += QStringLiteral(", ") + valores;
        }
        ModSQL::EjecutaSql(sql, p, conn, true);
    }

    primera.FijaEstado(presentada, conn);
}

void Cls349::CambiarBloqueo(const QString &Estado)
{
    const bool bloquear = Estado == QLatin1String("S");
    const int filas = EstadoDeclaracion::CambiaBloqueo(kTabla, Clave(), bloquear);
    Bloqueado = bloquear && filas > 0;
}
