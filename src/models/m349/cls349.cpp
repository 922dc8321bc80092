#include "models/m349/cls349.h"

#include "data/conexion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"

#include <algorithm>
#include <cmath>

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

    // Every line of the period generated again, a filed period too: what is stored may no
    // longer be what was filed. The filing code stays.
    ModSQL::Parametros ps;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET list = 'G', fecpres = NULL WHERE ") + CondicionPeriodo(false, ps),
                       ps, conn, true);
}

void Cls349::GrabarLineas(QList<Cls349> &lineas, bool vacio, QList<ModSQL::Sentencia> *aparte)
{
    if (lineas.isEmpty())
        return;
    const QString conn = Mmain::Valores().ConnModelos;
    const Cls349 &primera = lineas.first();

    // What the period holds, in one read: its lines, the last number and whether its
    // file was written (then its date and code are read).
    bool conLineas = false, enviada = false;
    Valor ultima;
    if (!vacio) {
        ModSQL::Parametros pc;
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT COUNT(*) AS n, MAX(CAST(b349_lin AS BIGINT)) AS t, "
                                      "SUM(CASE WHEN list = 'T' THEN 1 ELSE 0 END) AS enviadas FROM mod349 WHERE ")
                           + primera.CondicionPeriodo(false, pc),
                       pc, conn);
        conLineas = !rs.Eof() && rs.campo(QStringLiteral("n")).aNumero() > 0;
        enviada = conLineas && QvaRCom::NuloACero(rs.campo(QStringLiteral("enviadas"))).aNumero() > 0;
        ultima = rs.Eof() ? Valor() : rs.campo(QStringLiteral("t"));
        ModSQL::CierraRs(rs);
    }
    const Presentacion presentada = enviada ? primera.LeePresentacion(conn) : Presentacion();
    int siguiente = ultima.esNulo() ? 1 : int(std::llround(ultima.aNumero())) + 1;
    if (siguiente <= 0)
        siguiente = 1;
    for (Cls349 &l : lineas)
        l.NunLin = siguiente++;

    // The lines in one statement, or in as few as the engine takes well, what they share
    // (the period's columns, and the rectification's and substitute's when alike) bound once.
    const TablaCampos<Cls349> &campos = CamposMod349();
    static const QStringList comunes = [&campos] {
        QStringList c;
        for (const CampoTabla<Cls349> &f : campos)
            if (!QStringList{QStringLiteral("b349_lin"), QStringLiteral("b349_tipo"), QStringLiteral("b349_pais"),
                             QStringLiteral("b349_nif"), QStringLiteral("b349_nombr"), QStringLiteral("b349_base")}
                     .contains(f.columna))
                c << f.columna;
        return c;
    }();
    // A period that had no lines needs no state set: its inserts may go with another write.
    for (const ModSQL::Sentencia &s : TablaCampo::InsercionConComunes(kTabla, campos, lineas, primera.edicion_, comunes, conn)) {
        if (!conLineas && aparte)
            *aparte << s;
        else
            ModSQL::EjecutaSql(s, conn, true);
    }

    // New lines are inserted generated: a period that had none needs no state set.
    if (conLineas)
        primera.FijaEstado(presentada, conn);
}

void Cls349::CambiarBloqueo(const QString &Estado)
{
    const bool bloquear = Estado == QLatin1String("S");
    const int filas = EstadoDeclaracion::CambiaBloqueo(kTabla, Clave(), bloquear);
    Bloqueado = bloquear && filas > 0;
}
