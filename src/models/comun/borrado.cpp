#include "models/comun/borrado.h"

#include <algorithm>
#include <utility>

#include "common/ejecuta_modelos.h"
#include "common/ficheros_ejecucion.h"
#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/transaccion_perdida.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/confirmacion_perdida.h"
#include "models/comun/estado_declaracion.h"
#include "registry/registro.h"

#include <QHash>

namespace ComunMod {

namespace {

const QString kSalto = QStringLiteral("\r\n\r\n");

// The company's generation count (genmod) as this workstation read it at the first
// question about the company, kept for its transaction. Further questions about the same
// company (the 349 asks two) keep that read: another workstation's generation between
// them must still refuse the transaction. A question about another company, or one that
// ends without generating, leaves nothing behind.
struct Vista {
    QString clave;
    int veces = 0;
    int per = 0;          // the period and kind asked about, which the count's row names
    QString mensu;
};
std::optional<Vista> &vista()
{
    thread_local std::optional<Vista> v;
    return v;
}

QString claveVista(const QString &modelo, long emp) { return modelo.toUpper() + QLatin1Char('|') + QString::number(emp); }

ModSQL::Parametros claveGeneracion(const QString &modelo, long emp)
{
    return {modelo.toUpper(), Edition::actual().ano(), Mmain::Valores().Apli, qint64(emp)};
}

const QString kCondicionGeneracion = QStringLiteral("modelo = ? AND ano = ? AND apli = ? AND emp = ?");

// 0 when the company's returns of the model were never generated.
int vecesGenerada(const QString &modelo, long emp)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE ") + kCondicionGeneracion, claveGeneracion(modelo, emp),
                   Mmain::Valores().ConnModelos);
    const int n = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(QStringLiteral("veces"))).aNumero());
    ModSQL::CierraRs(rs);
    return n;
}

void anotaVista(const QString &modelo, long emp, int per, const QString &mensu)
{
    const QString clave = claveVista(modelo, emp);
    if (vista() && vista()->clave == clave)
        return;
    vista() = Vista{clave, vecesGenerada(modelo, emp), per, mensu};
}

// The questions ended without a generation of the company.
void olvidaVista() { vista().reset(); }

// Whether the query finds a stored return (a row). At the first question about the
// company its count of generations is read in the same statement (anotaVista), and,
// when asked (bloqueada), whether the return of the period and kind is locked.
bool hayGuardadaAnotandoVista(const QString &modelo, long emp, int per, const QString &mensu, const QString &consulta,
                              const ModSQL::Parametros &p, bool *bloqueada = nullptr)
{
    const QString conn = Mmain::Valores().ConnModelos;
    const QString clave = claveVista(modelo, emp);
    if (vista() && vista()->clave == clave) {
        if (bloqueada)
            *bloqueada = ComunI::EstaBloqueado(emp, modelo, per, mensu);
        return ModSQL::ExisteRegistro(consulta, p, conn);
    }
    ModSQL::Parametros todos = claveGeneracion(modelo, emp) + p;
    QString sql = QStringLiteral("SELECT (SELECT veces FROM genmod WHERE ") + kCondicionGeneracion
                + QStringLiteral(") AS veces, CASE WHEN EXISTS (") + consulta + QStringLiteral(") THEN 1 ELSE 0 END AS hay");
    if (bloqueada != nullptr)
        sql += QStringLiteral(", CASE WHEN EXISTS (") + ComunI::ConsultaBloqueo(emp, modelo, per, mensu, todos)
             + QStringLiteral(") THEN 1 ELSE 0 END AS bloqueada");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, todos, conn);
    const int veces = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("veces"))).aNumero());
    const bool hay = QvaRCom::NuloACero(rs.campo(QStringLiteral("hay"))).aNumero() != 0;
    if (bloqueada)
        *bloqueada = QvaRCom::NuloACero(rs.campo(QStringLiteral("bloqueada"))).aNumero() != 0;
    ModSQL::CierraRs(rs);
    vista() = Vista{clave, veces, per, mensu};
    return hay;
}

// The first write of the company's transaction (on PostgreSQL under CuentaConLaHistoria,
// sent with its first history row): the count goes up from what this workstation read.
// Another workstation that raised it since (or holds it raised in its own transaction,
// whose end this one waits for) leaves no row to raise, and the insert of the same key
// is refused by genmod_clave: the company is not generated twice.
// Without a question (nothing was asked, or the model asks none) the count is read now,
// and the period is the pending deletion's.
Vista tomaVista(const QString &modelo, long emp, const std::optional<PeticionBorrado> &pendiente)
{
    const QString clave = claveVista(modelo, emp);
    Vista v;
    if (vista() && vista()->clave == clave)
        v = *vista();
    else
        v = Vista{clave, vecesGenerada(modelo, emp), pendiente ? pendiente->periodo : 0,
                  pendiente ? pendiente->mensu : QString()};
    olvidaVista();
    return v;
}

// The count's row also says who generated the company last, and which period: what a
// workstation refused by it is told.
void escribeGeneracion(const QString &modelo, long emp, const Vista &leida)
{
    const QString conn = Mmain::Valores().ConnModelos;
    const QString puesto = ClsHistMod::Puesto();
    ModSQL::Parametros p = claveGeneracion(modelo, emp);
    if (leida.veces > 0) {
        ModSQL::Parametros u{leida.veces + 1, puesto, leida.per, leida.mensu};
        u << p << leida.veces;
        if (ModSQL::EjecutaSql(QStringLiteral("UPDATE genmod SET veces = ?, puesto = ?, per = ?, mensu = ? WHERE ")
                                   + kCondicionGeneracion + QStringLiteral(" AND veces = ?"),
                               u, conn)
            == 1)
            return;
    }
    p << leida.veces + 1 << puesto << leida.per << leida.mensu;
    ModSQL::EjecutaSql(
        QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        p, conn);
}

// The count's write left for the company's history row (CuentaConLaHistoria).
struct CuentaDiferida {
    QString modelo;
    long emp = 0;
    Vista leida;
};
thread_local int g_cuentaConUltima = 0;
std::optional<CuentaDiferida> &cuentaDiferida()
{
    thread_local std::optional<CuentaDiferida> c;
    return c;
}

void tomaGeneracion(const QString &modelo, long emp, const Vista &leida)
{
    cuentaDiferida().reset();
    if (g_cuentaConUltima > 0 && MotorDe(Mmain::Valores().ConnModelos) == Motor::PostgreSQL) {
        cuentaDiferida() = CuentaDiferida{modelo, emp, leida};
        return;
    }
    escribeGeneracion(modelo, emp, leida);
}

// The company another workstation generated while this one was refused: who and which
// period, from the count's row (nothing known when the count is still the one read: the
// refusal came from the model's own key).
struct Rechazo {
    bool conocido = false;
    bool sinFecha = false;   // the key met a stored return the deletion by period date leaves

    QString puesto;
    int per = 0, miPer = 0;
    QString mensu, miMensu;
};
std::optional<Rechazo> &ultimoRechazo()
{
    thread_local std::optional<Rechazo> r;
    return r;
}

// The later returns a regeneration's deletions kept (locked or filed) in the company's
// transaction: set while one runs (they go to the run's incident file, not to a window
// each), what the last one kept once it committed.
struct Conservadas {
    bool recogiendo = false;
    QList<ClaveDeclaracion> claves;
};
Conservadas &conservadas()
{
    thread_local Conservadas c;
    return c;
}

bool guardadaSinFecha(const QString &modelo, long emp, const Vista &leida);

Rechazo leeRechazo(const QString &modelo, long emp, const Vista &leida)
{
    Rechazo r;
    r.miPer = leida.per;
    r.miMensu = leida.mensu;
    try {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT veces, puesto, per, mensu FROM genmod WHERE ") + kCondicionGeneracion,
                       claveGeneracion(modelo, emp), Mmain::Valores().ConnModelos);
        if (!rs.Eof() && int(QvaRCom::NuloACero(rs.campo(QStringLiteral("veces"))).aNumero()) != leida.veces) {
            r.conocido = true;
            r.puesto = QvaRCom::NuloACadena(rs.campo(QStringLiteral("puesto"))).trimmed();
            r.per = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero());
            r.mensu = QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu"))).trimmed().toUpper();
        }
        ModSQL::CierraRs(rs);
        if (!r.conocido)
            r.sinFecha = guardadaSinFecha(modelo, emp, leida);
    } catch (const ErrorSql &) {
    }
    return r;
}

// -1, 0 or 1: the period a ends before, with or after b (0 also for a whole year).
int comparaPeriodos(int perA, const QString &mensuA, int perB, const QString &mensuB)
{
    const auto anual = [](int per, const QString &mensu) { return per == 0 || mensu == QLatin1String("A"); };
    if (anual(perA, mensuA) || anual(perB, mensuB))
        return 0;
    if (mensuA == mensuB)
        return perA < perB ? -1 : perA > perB ? 1 : 0;
    const int ano = Edition::actual().ano();
    const QDate finA = QvaRCom::FechaPeriodo(perA, ano, false, QString(), mensuA != QLatin1String("T"));
    const QDate finB = QvaRCom::FechaPeriodo(perB, ano, false, QString(), mensuB != QLatin1String("T"));
    return finA < finB ? -1 : finA > finB ? 1 : 0;
}

QString textoRechazo(const Rechazo &r)
{
    static const QString kMisma = QStringLiteral("Otro puesto ha grabado a la vez esta declaración");
    static const QString kConserva = QStringLiteral("; se conserva la suya y esta no se graba.");
    if (r.sinFecha)
        return QStringLiteral("Ya hay una declaración de este periodo grabada sin su fecha de periodo, que la generación no "
                              "borra: se conserva y esta no se graba. Bórrela desde la ventana principal y vuelva a generarla.");
    if (!r.conocido)
        return kMisma + kConserva;
    const QString quien = r.puesto.isEmpty() ? QStringLiteral("Otro puesto") : QStringLiteral("El puesto ") + r.puesto;
    const int orden = comparaPeriodos(r.per, r.mensu, r.miPer, r.miMensu);
    if (orden == 0) {
        QString datos;
        if (!r.puesto.isEmpty())
            datos = QStringLiteral("el puesto ") + r.puesto;
        if (r.per != 0 && r.mensu != QLatin1String("A"))
            datos += (datos.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("periodo ")
                   + QvaRCom::TextoPeriodo(r.per, r.mensu);
        return kMisma + (datos.isEmpty() ? QString() : QStringLiteral(" (") + datos + QLatin1Char(')')) + kConserva;
    }
    const QString suyo = QvaRCom::TextoPeriodo(r.per, r.mensu), mio = QvaRCom::TextoPeriodo(r.miPer, r.miMensu);
    QString t = quien + QStringLiteral(" ha generado a la vez el periodo ") + suyo + QStringLiteral(" de esta empresa; este (")
              + mio + QStringLiteral(") no se graba: ");
    if (orden > 0)
        t += QStringLiteral("al generarlo se borran los modelos desde su periodo en adelante, y se borraría el suyo sin que "
                            "nadie lo viera. Genérelo de nuevo cuando aquel termine, si debe sustituirlo.");
    else
        t += QStringLiteral("aquella generación borra los modelos desde su periodo en adelante, y este se calcula sobre los "
                            "anteriores. Genérelo de nuevo cuando aquella termine.");
    return t;
}
const QDate kFinFechaCero(1900, 12, 31);

// The descriptor of the model, or one of its table alone when it is not registered.
ModeloFiscal descriptor(const QString &modelo)
{
    if (const ModeloFiscal *m = RegistroModelos::Busca(modelo))
        return *m;
    ModeloFiscal m;
    m.codigo = modelo;
    m.tabla = QStringLiteral("Mod") + modelo;
    return m;
}

// The columns of the model's table that the deletion reads.
struct Columnas {
    QString tabla;
    bool per = false, mensu = false, reg = false, fecper = false, bloqueo = false, list = false, csv = false;
};

// What was read of a table's columns, by models connection and table, with the
// table's count of changes then: read again only after a change of its columns.
struct ColumnasLeidas {
    quint64 cambios = 0;
    Columnas c;
};

Columnas columnas(const ModeloFiscal &m)
{
    Columnas c;
    c.tabla = IdentificadorSeguro(m.tabla);
    thread_local QHash<QString, ColumnasLeidas> leidas;
    const QString clave = Mmain::Valores().ConnModelos + QLatin1Char('\n') + c.tabla.toLower();
    const quint64 cambios = Conexiones::cambiosDeTabla(c.tabla);
    const auto leida = leidas.constFind(clave);
    if (leida != leidas.constEnd() && leida->cambios == cambios)
        return leida->c;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ") + c.tabla + QStringLiteral(" WHERE 1 = 0"), ModSQL::Parametros{},
                   Mmain::Valores().ConnModelos);
    c.per = rs.tieneCampo(QStringLiteral("per"));
    c.mensu = rs.tieneCampo(QStringLiteral("mensu"));
    c.reg = rs.tieneCampo(QStringLiteral("reg"));
    c.fecper = rs.tieneCampo(QStringLiteral("fecper"));
    c.bloqueo = rs.tieneCampo(QStringLiteral("bloqueo"));
    c.list = rs.tieneCampo(QStringLiteral("list"));
    c.csv = rs.tieneCampo(QStringLiteral("csv"));
    leidas.insert(clave, {cambios, c});
    return c;
}

bool nomina()
{
    return Mmain::Valores().Apli == QLatin1String("N");
}

// The company range of the fiscal year and application (and regime).
QString condicionBase(const Columnas &c, long desde, long hasta, ModSQL::Parametros &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString s = QStringLiteral("emp >= ? And emp <= ? And ano = ? And apli = ?");
    p << qint64(desde) << qint64(hasta) << Edition::actual().ano() << v.Apli;
    if (nomina() && c.reg) {
        s += QStringLiteral(" And reg = ?");
        p << v.Regimen;
    }
    return s;
}

// A stored return of the company's period that a regeneration's deletion by period date
// leaves in place: one without that date (from the main window it goes too).
bool guardadaSinFecha(const QString &modelo, long emp, const Vista &leida)
{
    const ModeloFiscal m = descriptor(modelo);
    if (!m.borradoPorFechaPeriodo || leida.per == 0)
        return false;
    const Columnas c = columnas(m);
    if (!c.fecper || !c.per)
        return false;
    ModSQL::Parametros p;
    QString sql = QStringLiteral("SELECT emp FROM ") + c.tabla + QStringLiteral(" WHERE ") + condicionBase(c, emp, emp, p)
                + QStringLiteral(" And per = ? And (fecper IS NULL Or fecper <= ?)");
    p << leida.per << kFinFechaCero;
    if (c.mensu && !leida.mensu.isEmpty()) {
        sql += QStringLiteral(" And mensu = ?");
        p << leida.mensu;
    }
    return ModSQL::ExisteRegistro(sql, p, Mmain::Valores().ConnModelos);
}

bool conClase(const ModeloFiscal &m, const Columnas &c, const QString &mensu)
{
    return m.borradoConClase && c.mensu && !mensu.isEmpty();
}

// The periods of the deletion: that one, or it and the later ones of the year;
// of the kind asked when the model keeps its returns by kind.
QString condicionPeriodo(const ModeloFiscal &m, const Columnas &c, const PeticionBorrado &b, ModSQL::Parametros &p)
{
    if (b.periodo != 0 && c.per && b.desdePeriodo && m.condicionBorrado)
        return QStringLiteral(" And (") + m.condicionBorrado(b, p) + QStringLiteral(")");
    QString s;
    if (b.periodo != 0 && c.per) {
        if (b.desdePeriodo && m.borradoPorFechaPeriodo && c.fecper) {
            const QDate fin = QvaRCom::FechaPeriodo(b.periodo, Edition::actual().ano(), false, QString(),
                                                    b.mensu != QLatin1String("T"));
            s = QStringLiteral(" And (fecper >= ?");
            p << fin;
            if (b.desdePrincipal) {
                // From the main window the rows without a period date go too.
                s += QStringLiteral(" Or fecper IS NULL Or fecper <= ?");
                p << kFinFechaCero;
            }
            s += QStringLiteral(")");
        } else {
            s = b.desdePeriodo ? QStringLiteral(" And per >= ?") : QStringLiteral(" And per = ?");
            p << b.periodo;
        }
    }
    if (conClase(m, c, b.mensu)) {
        s += QStringLiteral(" And mensu = ?");
        p << b.mensu;
    }
    return s;
}

// One stored return found by a deletion.
struct Encontrada {
    ClaveDeclaracion clave;
    bool perNulo = false;
    bool mensuNulo = false;
    bool protegida = false;   // locked or filed
};

QString condicionClave(const Columnas &c, const Encontrada &e, ModSQL::Parametros &p)
{
    QString s = QStringLiteral(" And emp = ?");
    p << qint64(e.clave.emp);
    if (c.per) {
        if (e.perNulo) {
            s += QStringLiteral(" And per IS NULL");
        } else {
            s += QStringLiteral(" And per = ?");
            p << *e.clave.per;
        }
    }
    if (c.mensu) {
        if (e.mensuNulo) {
            s += QStringLiteral(" And mensu IS NULL");
        } else {
            s += QStringLiteral(" And mensu = ?");
            p << e.clave.mensu;
        }
    }
    return s;
}

QString textoPeriodo(const ClaveDeclaracion &k)
{
    if (!k.per)
        return QString();
    return QStringLiteral(" periodo ") + QvaRCom::TextoPeriodo(*k.per, k.mensu);
}

QString preguntaBorrado(const ModeloFiscal &m, const PeticionBorrado &b)
{
    const QString emp = QString::number(b.desdeEmpresa);
    const QString per = QString::number(b.periodo);
    if (m.anual() || b.mensu == QLatin1String("A"))
        return QStringLiteral("¿Está seguro de Borrar el modelo de la empresa: ") + emp + QStringLiteral("?");
    if (m.borradoConFechaCierre)
        return QStringLiteral("¿Está seguro de Borrar el periodo: ") + per + kSalto + QStringLiteral(" de la empresa: ") + emp
             + QStringLiteral(" ?");
    if (b.mensu == QLatin1String("M"))
        return QStringLiteral("¿Está seguro de Borrar Todos los periodos de la empresa: ") + emp
             + QStringLiteral(" a partir de mes: ") + per + QStringLiteral(" ?");
    return QStringLiteral("¿Está seguro de Borrar Todos los Trimestres de la empresa: ") + emp
         + QStringLiteral(" a partir del: ") + per + QStringLiteral("T?");
}

int pregunta(const QString &texto)
{
    return ComunI::Pregunta(texto, QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar"),
                            QStringLiteral("Si a &Todo"), 0);
}

QList<ClaveDeclaracion> claves(const QList<Encontrada> &l)
{
    QList<ClaveDeclaracion> r;
    for (const Encontrada &e : l)
        r << e.clave;
    return r;
}

}

ResultadoBorrado Borra(const PeticionBorrado &b)
{
    ResultadoBorrado r;
    const ModeloFiscal m = descriptor(b.modelo);
    // A period the model has not got would read as a date before or after the year's.
    if (b.periodo != 0) {
        if (const QString error = ComunI::PeriodoNoValido(b.modelo, b.mensu, b.periodo); !error.isEmpty()) {
            ComunI::Mensaje(error + QStringLiteral(" No se ha borrado ningún modelo."), ComunI::vbInformation);
            return r;
        }
    }

    const ValoresPrograma &v = Mmain::Valores();
    const Columnas c = columnas(m);
    ModSQL::Parametros pw;
    QString donde = condicionBase(c, b.desdeEmpresa, b.hastaEmpresa, pw);
    donde += condicionPeriodo(m, c, b, pw);

    // The returns found, one per company, period and kind, with their lock and filing.
    QStringList grupo{QStringLiteral("emp")};
    if (c.per)
        grupo << QStringLiteral("per");
    if (c.mensu)
        grupo << QStringLiteral("mensu");
    QStringList filed;
    if (c.list)
        filed << QStringLiteral("list = 'T'");
    if (c.csv)
        filed << QStringLiteral("COALESCE(csv,'') <> ''");
    const QString bloqueada = c.bloqueo ? QStringLiteral("MAX(CASE WHEN bloqueo = 'S' THEN 1 ELSE 0 END)") : QStringLiteral("0");
    const QString presentada = filed.isEmpty()
                             ? QStringLiteral("0")
                             : QStringLiteral("MAX(CASE WHEN ") + filed.join(QStringLiteral(" OR ")) + QStringLiteral(" THEN 1 ELSE 0 END)");
    // Filed is a filing code; state "T" alone says only that its file was written.
    const QString conCsv = c.csv ? QStringLiteral("MAX(CASE WHEN COALESCE(csv,'') <> '' THEN 1 ELSE 0 END)") : QStringLiteral("0");
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ") + grupo.join(QLatin1Char(',')) + QStringLiteral(",") + bloqueada
                       + QStringLiteral(" AS bloqueada,") + presentada + QStringLiteral(" AS presentada,") + conCsv
                       + QStringLiteral(" AS concsv FROM ") + c.tabla
                       + QStringLiteral(" WHERE ") + donde + QStringLiteral(" GROUP BY ") + grupo.join(QLatin1Char(','))
                       + QStringLiteral(" ORDER BY ") + grupo.join(QLatin1Char(',')),
                   pw, v.ConnModelos);

    QList<Encontrada> borrar, conservar;
    QList<ClaveDeclaracion> presentadas;   // asked for and filed, or its file written
    QList<ClaveDeclaracion> conCodigo, soloFichero;
    for (; !rs.Eof(); rs.MoveNext()) {
        Encontrada e;
        e.clave = ClaveDeclaracion::Actual(long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).numero()));
        if (!c.reg)
            e.clave.reg.clear();
        if (c.per) {
            const Valor per = rs.campo(QStringLiteral("per"));
            e.perNulo = per.esNulo();
            e.clave.per = int(QvaRCom::NuloACero(per).numero());
        }
        if (c.mensu) {
            const Valor mensu = rs.campo(QStringLiteral("mensu"));
            e.mensuNulo = mensu.esNulo();
            e.clave.mensu = QvaRCom::NuloACadena(mensu);
        }
        // The return asked for goes whatever its state; a later one that is locked or filed stays.
        const bool pedida = b.periodo == 0 || !c.per
                         || (!e.perNulo && *e.clave.per == b.periodo
                             && (!c.mensu || b.mensu.isEmpty() || e.clave.mensu == b.mensu));
        const bool protegida = rs.campo(QStringLiteral("bloqueada")).numero() != 0
                            || rs.campo(QStringLiteral("presentada")).numero() != 0;
        if (!pedida && protegida)
            conservar << e;
        else
            borrar << e;
        if (pedida && rs.campo(QStringLiteral("presentada")).numero() != 0) {
            presentadas << e.clave;
            (rs.campo(QStringLiteral("concsv")).numero() != 0 ? conCodigo : soloFichero) << e.clave;
        }
    }

    if (b.preguntar) {
        // A filed return is named before the question, which then defaults to "No" as always.
        QString texto;
        const auto nombra = [&texto](const QList<ClaveDeclaracion> &l, const QString &una, const QString &varias) {
            if (l.isEmpty())
                return;
            texto += l.size() == 1 ? una : varias;
            for (const ClaveDeclaracion &k : l)
                texto += QStringLiteral("\r\n   Empresa ") + QString::number(k.emp) + textoPeriodo(k);
            texto += kSalto;
        };
        nombra(conCodigo, QStringLiteral("Esta declaración ya está presentada en la AEAT:"),
               QStringLiteral("Estas declaraciones ya están presentadas en la AEAT:"));
        nombra(soloFichero,
               QStringLiteral("Esta declaración no consta como presentada, pero su fichero para la AEAT ya está generado:"),
               QStringLiteral("Estas declaraciones no constan como presentadas, pero su fichero para la AEAT ya está generado:"));
        if (ComunI::Mensaje(texto + (b.pregunta.isEmpty() ? preguntaBorrado(m, b) : b.pregunta), 292) != ComunI::vbYes)
            return r;
    }
    r.hecho = true;

    // What the user was told of: the filed returns the question named.
    QList<ClaveDeclaracion> vistas;
    if (b.preguntar)
        vistas = presentadas;
    QList<ClaveDeclaracion> rechazadas;
    if (!borrar.isEmpty()) {
        if (m.antesDeBorrar)
            m.antesDeBorrar(b, claves(borrar));
        for (const Encontrada &e : borrar) {
            ModSQL::Parametros p = pw;
            const QString clave = condicionClave(c, e, p);
            // A window's deletion: the return's lock and state read again in its own
            // transaction, its rows taken first, so that one locked or filed since it was
            // shown (by another workstation, or a file run the window did not show) stays.
            std::optional<ModSQL::Transaccion> t;
            if (!b.regeneracion && (c.bloqueo || !filed.isEmpty())) {
                t.emplace(QStringList{v.ConnModelos});
                ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + c.tabla + QStringLiteral(" SET emp = emp WHERE ") + donde + clave, p,
                                   v.ConnModelos, true);
                Recordset ahora;
                ModSQL::AbreRs(ahora,
                               QStringLiteral("SELECT ") + bloqueada + QStringLiteral(" AS bloqueada,") + presentada
                                   + QStringLiteral(" AS presentada FROM ") + c.tabla + QStringLiteral(" WHERE ") + donde + clave,
                               p, v.ConnModelos);
                const bool protegida = !ahora.Eof()
                                    && (ahora.campo(QStringLiteral("bloqueada")).numero() != 0
                                        || ahora.campo(QStringLiteral("presentada")).numero() != 0);
                ModSQL::CierraRs(ahora);
                const bool vista = std::any_of(vistas.cbegin(), vistas.cend(), [&e](const ClaveDeclaracion &k) {
                    return k.emp == e.clave.emp && k.per == e.clave.per && k.mensu == e.clave.mensu && k.reg == e.clave.reg;
                });
                if (protegida && !vista) {
                    rechazadas << e.clave;
                    continue;
                }
            }
            ClsHistMod h;
            h.Modelo = b.modelo;
            h.Emp = e.clave.emp;
            h.Per = e.clave.per ? *e.clave.per : b.periodo;
            h.Accion = QStringLiteral("BOR");
            QList<ModSQL::Sentencia> escrituras;
            if (m.borraDependientes)
                escrituras << m.borraDependientes(b, e.clave);
            escrituras << ModSQL::Sentencia{QStringLiteral("DELETE FROM ") + c.tabla + QStringLiteral(" WHERE ") + donde + clave, p};
            h.AnadirCon(escrituras);
            if (t)
                t->confirma();
            r.borradas << e.clave;
        }
        if (m.trasBorrar)
            m.trasBorrar(b, r.borradas);
    }
    if (!rechazadas.isEmpty()) {
        QString aviso = rechazadas.size() == 1
                          ? QStringLiteral("No se ha borrado esta declaración: está bloqueada o presentada en la AEAT.")
                          : QStringLiteral("No se han borrado estas declaraciones: están bloqueadas o presentadas en la AEAT.");
        aviso += QStringLiteral(" Otro puesto puede haberla cambiado desde que usted la vio:");
        for (const ClaveDeclaracion &k : rechazadas)
            aviso += QStringLiteral("\r\n   Empresa ") + QString::number(k.emp) + textoPeriodo(k);
        ComunI::Mensaje(aviso, ComunI::vbInformation);
    }
    r.rechazadas = rechazadas;
    // Refused, every one of them: nothing was deleted.
    if (!borrar.isEmpty() && r.borradas.isEmpty())
        r.hecho = false;

    r.conservadas = claves(conservar);
    if (b.avisar && !conservar.isEmpty()) {
        if (b.regeneracion && conservadas().recogiendo) {
            conservadas().claves << r.conservadas;
        } else {
            QString aviso = QStringLiteral("No se han borrado los modelos posteriores bloqueados o presentados:");
            for (const ClaveDeclaracion &k : r.conservadas)
                aviso += QStringLiteral("\r\n   Empresa ") + QString::number(k.emp) + textoPeriodo(k);
            ComunI::Mensaje(aviso, ComunI::vbInformation);
        }
    }
    return r;
}

PeticionBorrado PeticionEditor(const QString &modelo, long empresa, int periodo, const QString &mensu)
{
    PeticionBorrado b;
    b.modelo = modelo;
    b.desdeEmpresa = b.hastaEmpresa = empresa;
    b.preguntar = true;
    b.periodo = periodo;
    b.desdePeriodo = true;
    b.mensu = mensu;
    return b;
}

bool BorraModelo(const QString &modelo, long desde, long hasta, bool preguntar, int periodo, bool desdePeriodo,
                 const QDate &fechaCierre, const QString &mensu, bool desdePrincipal, bool conActividades)
{
    PeticionBorrado b;
    b.modelo = modelo;
    b.desdeEmpresa = desde;
    b.hastaEmpresa = hasta;
    b.preguntar = preguntar;
    b.periodo = periodo;
    b.desdePeriodo = desdePeriodo;
    b.fechaCierre = fechaCierre;
    b.mensu = mensu;
    b.desdePrincipal = desdePrincipal;
    b.conActividades = conActividades;
    return Borra(b).hecho;
}

ModSQL::Sentencia ConsultaGeneraciones(const QString &modelo, long empresa)
{
    return {QStringLiteral("SELECT veces FROM genmod WHERE ") + kCondicionGeneracion, claveGeneracion(modelo, empresa)};
}

QString CondicionRangoEmpresas(const PeticionGeneracion &peticion, ModSQL::Parametros &p)
{
    if (peticion.hastaEmpresa <= 0 || peticion.desdeEmpresa > peticion.hastaEmpresa)
        return QString();
    p << qint64(peticion.desdeEmpresa) << qint64(peticion.hastaEmpresa);
    return QStringLiteral(" AND emp >= ? AND emp <= ?");
}

bool GuardadasDelRango::lee(const QString &modelo, const PeticionGeneracion &peticion, const QStringList &otras)
{
    guardadas_.clear();
    otras_.clear();
    veces_.clear();
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    ModSQL::Parametros pr;
    const QString rango = CondicionRangoEmpresas(peticion, pr);
    ModSQL::Parametros p;
    p << v.Apli << ano << pr;
    QString sql = QStringLiteral("SELECT 0 AS que, emp, 0 AS veces FROM ") + descriptor(modelo).tabla.toLower()
                  + QStringLiteral(" WHERE apli = ? AND ano = ?") + rango + QStringLiteral(" GROUP BY emp");
    for (qsizetype i = 0; i < otras.size(); ++i) {
        sql += QStringLiteral(" UNION ALL SELECT %1, emp, 0 FROM ").arg(i + 1) + IdentificadorSeguro(otras.at(i))
               + QStringLiteral(" WHERE apli = ? AND ano = ?") + rango + QStringLiteral(" GROUP BY emp");
        p << v.Apli << ano << pr;
    }
    sql += QStringLiteral(" UNION ALL SELECT -1, emp, veces FROM genmod WHERE modelo = ? AND ano = ? AND apli = ?") + rango;
    p << modelo << ano << v.Apli << pr;
    QList<QSet<long>> conFilas(otras.size());
    try {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, v.ConnModelos, false);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(rs.campo(1)).aNumero());
            const int que = int(QvaRCom::NuloACero(rs.campo(0)).aNumero());
            if (que == 0)
                guardadas_.insert(emp);
            else if (que > 0)
                conFilas[que - 1].insert(emp);
            else
                veces_.insert(emp, int(QvaRCom::NuloACero(rs.campo(2)).aNumero()));
        }
        ModSQL::CierraRs(rs);
    } catch (const ErrorSql &) {
        guardadas_.clear();
        veces_.clear();
        return false;
    }
    otras_ = conFilas;
    return true;
}

CuentaConLaHistoria::CuentaConLaHistoria() { ++g_cuentaConUltima; }

CuentaConLaHistoria::~CuentaConLaHistoria()
{
    --g_cuentaConUltima;
    cuentaDiferida().reset();
}

std::optional<CuentaPendiente> TomaCuentaPendiente()
{
    const std::optional<CuentaDiferida> c = std::exchange(cuentaDiferida(), std::nullopt);
    if (!c)
        return std::nullopt;
    const Vista &leida = c->leida;
    const ModSQL::Parametros clave = claveGeneracion(c->modelo, c->emp);
    const QString puesto = ClsHistMod::Puesto();
    const QString columnas = QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces, puesto, per, mensu) ");
    CuentaPendiente r;
    if (leida.veces <= 0) {
        r.insercion.sql = columnas + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        r.insercion.parametros << clave << leida.veces + 1 << puesto << leida.per << leida.mensu;
        return r;
    }
    // The count raised from the one read, or inserted when there is no row: a row raised
    // since by another workstation refuses the insert under genmod_clave.
    r.subida.sql = QStringLiteral("kardo_cuenta AS (UPDATE genmod SET veces = ?, puesto = ?, per = ?, mensu = ? WHERE ")
                   + kCondicionGeneracion + QStringLiteral(" AND veces = ? RETURNING veces)");
    r.subida.parametros << leida.veces + 1 << puesto << leida.per << leida.mensu << clave << leida.veces;
    r.insercion.sql = columnas
                      + QStringLiteral("SELECT CAST(? AS VARCHAR(5)), CAST(? AS INTEGER), CAST(? AS VARCHAR(1)), CAST(? AS INTEGER), "
                                       "CAST(? AS INTEGER), CAST(? AS VARCHAR(100)), CAST(? AS INTEGER), CAST(? AS VARCHAR(1)) "
                                       "WHERE NOT EXISTS (SELECT 1 FROM kardo_cuenta)");
    r.insercion.parametros << clave << leida.veces + 1 << puesto << leida.per << leida.mensu;
    return r;
}

void EscribeCuentaPendiente()
{
    if (const std::optional<CuentaDiferida> c = std::exchange(cuentaDiferida(), std::nullopt))
        escribeGeneracion(c->modelo, c->emp, c->leida);
}

void AnotaGeneraciones(const QString &modelo, long empresa, int periodo, const QString &mensu, int veces)
{
    vista() = Vista{claveVista(modelo, empresa), veces, periodo, mensu};
}

int ConfirmaRegenerar(const QString &modelo, long empresa, int periodo, int &respuesta, const QString &libros,
                      const QString &mensu)
{
    std::optional<PeticionBorrado> pendiente;
    const int r = ConfirmaRegenerar(modelo, empresa, periodo, respuesta, libros, mensu, pendiente);
    if (r == Regeneracion::Generar && pendiente && !Borra(*pendiente).hecho) {
        olvidaVista();
        return Regeneracion::Terminar;
    }
    return r;
}

QString TextoFalloEmpresa(const ErrorSql &e)
{
    if (ErroresBd::ClaveRepetida(e)) {
        // In the program's words only: the engine's text names keys and codes nobody knows.
        const Rechazo r = ultimoRechazo().value_or(Rechazo{});
        return textoRechazo(r);
    }
    const QString conn = Mmain::Valores().ConnModelos;
    if (ErroresBd::ConexionPerdida(e, conn))
        return QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. ") + ErroresBd::ExplicaPerdida(e, conn);
    if (ErroresBd::EnUso(e))
        return QStringLiteral("No se ha generado el modelo, la empresa queda como estaba. ") + ErroresBd::ExplicaEnUso(e);
    return QStringLiteral("Error al generar el modelo, la empresa queda como estaba: ") + e.descripcion();
}

bool FalloConTextoPropio(const ErrorSql &e)
{
    return ErroresBd::ClaveRepetida(e) || ErroresBd::ConexionPerdida(e, Mmain::Valores().ConnModelos) || ErroresBd::EnUso(e);
}

namespace {
thread_local bool g_reintento = false;
thread_local bool g_incierta = false;   // the company left said unknown (NombraEmpresasRestantes)
}

bool EsReintento() { return g_reintento; }

bool PerdidaSinReintento(const ErrorSql &e) { return ErroresBd::ConexionPerdida(e, Mmain::Valores().ConnModelos); }

void NombraEmpresasRestantes(Recordset &empresas, const ErrorSql &e,
                             const std::function<void(long empresa, const QString &texto)> &anota)
{
    const QString texto = TextoFalloEmpresa(e);
    // The company whose commit lost its answer, the server not saying what it did.
    QString primera = std::exchange(g_incierta, false)
                        ? QStringLiteral("No se sabe si se ha generado el modelo: se perdió la conexión con el servidor al "
                                         "grabarlo y el servidor no ha vuelto a responder. Compruebe esta empresa cuando "
                                         "vuelva.")
                        : texto;
    for (; !empresas.Eof(); empresas.MoveNext())
        anota(long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero()), std::exchange(primera, texto));
}

QString IncidenciaConservadas()
{
    const QList<ClaveDeclaracion> &k = conservadas().claves;
    if (k.isEmpty())
        return QString();
    QStringList periodos;
    for (const ClaveDeclaracion &c : k)
        periodos << textoPeriodo(c).trimmed();
    periodos.removeAll(QString());
    periodos.removeDuplicates();
    return QStringLiteral("No se han borrado los modelos posteriores bloqueados o presentados")
         + (periodos.isEmpty() ? QString() : QStringLiteral(": ") + periodos.join(QStringLiteral(", ")));
}

bool GeneraEmpresaEnTransaccion(const QString &modelo, long empresa, const std::optional<PeticionBorrado> &pendiente,
                                const QStringList &conexiones, const std::function<void()> &genera,
                                const std::function<void(const ErrorSql &)> &anota)
{
    Vista leida;
    // A count left for a write that never came goes with the company.
    struct OlvidaCuenta {
        ~OlvidaCuenta() { cuentaDiferida().reset(); }
    } olvidaCuenta;
    // What the company's deletions keep is told only when the company is done.
    struct Recoge {
        Conservadas antes = conservadas();
        bool hecha = false;
        Recoge() { conservadas() = Conservadas{true, {}}; }
        ~Recoge()
        {
            // A company undone kept nothing new: it stays as it was.
            if (antes.recogiendo)
                conservadas() = antes;
            else
                conservadas() = Conservadas{false, hecha ? conservadas().claves : QList<ClaveDeclaracion>{}};
        }
    } recoge;
    bool dentro = false;
    bool leidaYa = false;
    bool llamada = false, reintento = false;   // genera() ran in a try undone
    for (;;) try {
        ModSQL::RechazosSinMensaje sinMensaje;
        // Read before the transaction: on SQLite its first statement is then a write,
        // which waits for another workstation's transaction instead of failing. Read once:
        // Reintentar keeps the count read before the first try.
        if (!std::exchange(leidaYa, true))
            leida = tomaVista(modelo, empresa, pendiente);
        conservadas() = Conservadas{true, {}};
        ModSQL::Transaccion t(conexiones);
        dentro = true;
        // A server lost under the company comes back here with no message: the company
        // is undone, then the loss is said once.
        t.perdidaAlLlamador();
        // Its commit marked: a commit whose answer is lost is found done or undone.
        t.marca(Mmain::Valores().ConnModelos);
        // Any failure undoes the whole company: no savepoint before each statement.
        t.deshaceEntera();
        tomaGeneracion(modelo, empresa, leida);
        if (pendiente)
            Borra(*pendiente);
        {
            struct Intento {
                bool antes;
                explicit Intento(bool r) : antes(std::exchange(g_reintento, r)) {}
                ~Intento() { g_reintento = antes; }
            } intento(reintento);
            llamada = true;
            genera();
        }
        // The count no write of the company took.
        EscribeCuentaPendiente();
        t.confirma();
        ErroresBd::SinEmpresaGenerada::generada();
        recoge.hecha = true;
        return true;
    } catch (const EmpresaRechazada &) {
        return false;
    } catch (const ErrorSql &e) {
        // A server lost at the read before the transaction was said once, and the user did
        // not try again: not this company's failure, the run stops.
        if (!dentro && PerdidaSinReintento(e))
            throw;
        // A server lost under the company: undone by now, or committed with its answer lost
        // (its mark says which, the server answering again: done, the company is generated).
        // Reintentar tries the company again; Cancelar stops the run, which names this
        // company and those left.
        if (dentro && PerdidaSinReintento(e) && !ModSQL::TransaccionActiva()) {
            switch (ResuelvePerdida(e, Mmain::Valores().ConnModelos)) {
            case TrasPerdida::Aplicada:
                ErroresBd::SinEmpresaGenerada::generada();
                recoge.hecha = true;
                return true;
            case TrasPerdida::Reintentar:
                dentro = false;
                reintento = llamada;
                continue;
            case TrasPerdida::Incierta:
                g_incierta = true;
                throw;
            case TrasPerdida::Cancelada:
                throw;
            }
        }
        // Undone by now: what the other workstation committed can be read.
        if (ErroresBd::ClaveRepetida(e))
            ultimoRechazo() = leeRechazo(modelo, empresa, leida);
        // A loss inside the transaction was said by no message: the engine's text goes to the log.
        if (dentro)
            ErroresBd::RegistraPerdida(e, Mmain::Valores().ConnModelos);
        if (anota)
            anota(e);
        else
            ComunI::AnadeIncidencia(modelo, empresa, TextoFalloEmpresa(e));
        ultimoRechazo().reset();
        return false;
    }
}

int ConfirmaRegenerar(const QString &modelo, long empresa, int periodo, int &respuesta, const QString &libros,
                      const QString &mensu, std::optional<PeticionBorrado> &pendiente, bool conBloqueo)
{
    using namespace Regeneracion;
    pendiente.reset();
    // Nothing is asked nor deleted for a period the model has not got.
    if (periodo != 0) {
        if (const QString error = ComunI::PeriodoNoValido(modelo, mensu, periodo); !error.isEmpty()) {
            ComunI::Mensaje(error + QStringLiteral(" No se ha generado ningún modelo."), ComunI::vbInformation);
            return Terminar;
        }
    }
    const ModeloFiscal m = descriptor(modelo);
    const Columnas c = columnas(m);
    PeticionBorrado b;
    b.modelo = modelo;
    b.desdeEmpresa = empresa;
    b.hastaEmpresa = empresa;
    b.periodo = m.anual() ? 0 : periodo;
    b.desdePeriodo = !m.anual();
    b.mensu = mensu;
    b.regeneracion = true;

    ModSQL::Parametros p;
    QString donde = condicionBase(c, empresa, empresa, p);
    if (!libros.isEmpty() && libros != QLatin1String("N") && c.per) {
        // A company that keeps the VAT books: only the same period of the same kind.
        donde += QStringLiteral(" And per = ?");
        p << periodo;
        if (c.mensu) {
            donde += QStringLiteral(" And mensu = ?");
            p << mensu;
        }
    } else {
        donde += condicionPeriodo(m, c, b, p);
    }
    bool bloqueada = false;
    const bool hay = hayGuardadaAnotandoVista(modelo, empresa, m.anual() ? 0 : periodo, mensu,
                                              QStringLiteral("SELECT emp FROM ") + c.tabla + QStringLiteral(" WHERE ") + donde, p,
                                              conBloqueo ? &bloqueada : nullptr);
    if (bloqueada) {
        olvidaVista();
        return Bloqueada;
    }
    if (!hay)
        return Generar;

    QString texto = QStringLiteral("Generando empresa: ") + QString::number(empresa) + kSalto;
    if (m.anual())
        texto += QStringLiteral("Modelo Generado. Se borrará los datos del modelo actual ");
    else if (m.borradoConClase && mensu == QLatin1String("M"))
        texto += QStringLiteral("Periodo cerrado. Se borrarán todos los modelos a partir del mes ") + QString::number(periodo)
               + QLatin1Char(' ');
    else
        texto += QStringLiteral("Trimestre cerrado. Se borrarán todos los modelos a partir de esta fecha ");
    texto += QStringLiteral("¿Está seguro de Repetir el proceso?");
    if (respuesta != SiATodo)
        respuesta = pregunta(texto);
    switch (respuesta) {
    case Si:
    case SiATodo:
        pendiente = b;
        return Generar;
    case Cancelar:
        olvidaVista();
        return Cancelada;
    case No:
        olvidaVista();
        return Terminar;
    default:
        // The window closed without a button: as cancelling (a generation without
        // the deletion would store the return twice).
        return Cancelada;
    }
}

int ConfirmaRegenerarAnual(const QString &modelo, long desde, long hasta, int periodo, int &respuesta,
                           bool soloAnuales, const QString &mensu)
{
    std::optional<PeticionBorrado> pendiente;
    const int r = ConfirmaRegenerarAnual(modelo, desde, hasta, periodo, respuesta, soloAnuales, mensu, pendiente);
    if (r == Regeneracion::GenerarAnual && pendiente && !Borra(*pendiente).hecho) {
        olvidaVista();
        return Regeneracion::Terminar;
    }
    return r;
}

int ConfirmaRegenerarAnual(const QString &modelo, long desde, long hasta, int periodo, int &respuesta,
                           bool soloAnuales, const QString &mensu, std::optional<PeticionBorrado> &pendiente)
{
    using namespace Regeneracion;
    pendiente.reset();
    if (desde == hasta)
        anotaVista(modelo, desde, periodo, mensu);
    const ModeloFiscal m = descriptor(modelo);
    const Columnas c = columnas(m);
    ModSQL::Parametros p;
    QString sql = QStringLiteral("SELECT emp, per FROM ") + c.tabla + QStringLiteral(" WHERE ")
                + condicionBase(c, desde, hasta, p);
    if (soloAnuales)
        sql += QStringLiteral(" AND per = 0 AND mensu = 'A'");
    // A return of another kind comes first.
    sql += QStringLiteral(" ORDER BY CASE WHEN per = 0 THEN 1 ELSE 0 END LIMIT 1");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    if (rs.Eof())
        return GenerarAnual;
    if (QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).numero() != 0) {
        olvidaVista();
        return Terminar;
    }
    if (respuesta != SiATodo)
        respuesta = pregunta(QStringLiteral("Generando empresa: ") + QString::number(desde) + kSalto
                             + QStringLiteral("Modalidad ANUAL. ") + kSalto
                             + QStringLiteral("Modelo Generado. Se borrará los datos del modelo actual ")
                             + QStringLiteral("¿Está seguro de Repetir el proceso?"));
    switch (respuesta) {
    case Si:
    case SiATodo: {
        PeticionBorrado b;
        b.modelo = modelo;
        b.desdeEmpresa = desde;
        b.hastaEmpresa = hasta;
        b.periodo = periodo;
        b.mensu = mensu;
        pendiente = b;
        return GenerarAnual;
    }
    case Cancelar:
        olvidaVista();
        return Cancelada;
    case No:
        olvidaVista();
        return Terminar;
    default:
        // The window closed without a button: as cancelling (a generation without
        // the deletion would store the return twice).
        return Cancelada;
    }
}

}
