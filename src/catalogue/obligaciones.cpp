#include "catalogue/obligaciones.h"

#include "catalogue/catalogo_modelos.h"
#include "common/sql_catalogo.h"
#include "data/conexion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

namespace Obligaciones {

namespace {

QString conn() { return Mmain::Valores().ConnQvinto; }

QString nombreTabla(const QString &base)
{
    return IdentificadorSeguro(base + Mmain::Valores().EquipoSql);
}

// A work table dropped when it exists and created again; the message when it is still missing.
// The drop goes first: inside a window's transaction on SQLite its first statement writes,
// so one that meets another workstation's writing waits for it instead of being refused.
void recreaTabla(const QString &tabla, const QString &columnas)
{
    const QString c = conn();
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS ") + tabla, c);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, columnas), c);
    if (!ModSQL::ExisteTabla(tabla, QStringLiteral("emp"), c))
        ComunI::Mensaje(QStringLiteral("No se pudo crear"), ComunI::vbOKOnly);
}

const QString kColumnasTemporal = QStringLiteral(
    "ano VARCHAR(4), emp VARCHAR(5), denom VARCHAR(50), cif VARCHAR(15), modelo VARCHAR(5), "
    "apli VARCHAR(10), list VARCHAR(15), per VARCHAR(2)");

// Payroll keeps its company codes as three digits.
QString codigoNomina(long empresa) { return QStringLiteral("%1").arg(empresa, 3, 10, QLatin1Char('0')); }

QSet<QString> columnasDe(const Recordset &rs)
{
    QSet<QString> s;
    for (const QString &n : rs.nombresCampos())
        s.insert(n.toLower());
    return s;
}

QString texto(const Recordset &rs, const QString &campo)
{
    return QvaRCom::NuloACadena(rs.campo(campo));
}

// A flag of the sibling programs: set when not Null and other than "N"; a Kex branch's
// (nuloCuenta) is set unless "N", Null and empty included.
bool marcado(const Recordset &rs, const QString &campo, bool nuloCuenta)
{
    const Valor v = rs.campo(campo);
    if (nuloCuenta)
        return QvaRCom::NuloACadena(v) != QLatin1String("N");
    return !v.esNulo() && !v.esVacio() && QvaRCom::NuloACadena(v) != QLatin1String("N");
}

// Month and quarter of a date inside the year; false when the date is none.
bool mesDelAno(const QDate &d, int ejer, int &mes, int &trimestre)
{
    if (QvaRCom::EsFechaCero(d) || d.year() != ejer)
        return false;
    mes = d.month();
    trimestre = TrimestreDeMes(mes);
    return true;
}

// The rows of one company, added to the fill's.
class Escritor {
public:
    Escritor(QList<Obligacion> &salida, int indice, int ejer, long empresa, QString tag, QString estado)
        : salida_(salida), indice_(indice), ano_(QString::number(ejer)), emp_(QString::number(empresa)),
          tag_(std::move(tag)), estado_(std::move(estado)) {}

    void datos(const QString &denom, const QString &cif)
    {
        denom_ = denom.left(50);
        cif_ = cif;
    }
    void anade(const QString &modelo, const QString &per)
    {
        salida_.append(Obligacion{indice_, ano_, emp_, denom_, cif_, modelo, tag_, estado_, per});
    }
    void anade(const QString &modelo, const QStringList &periodos)
    {
        for (const QString &p : periodos)
            anade(modelo, p);
    }

private:
    QList<Obligacion> &salida_;
    int indice_;
    QString ano_, emp_, tag_, estado_, denom_, cif_;
};

QString seleccionDircon(const QString &prefijo)
{
    return QStringLiteral(", %1 AS obl_denom, %2.dir_nif AS obl_nif ").arg(SqlCatalogo::NombreJunto(prefijo), prefijo);
}

// The quarter values of a periodic model in a row, all four when the row has them.
bool valoresTrimestre(const Recordset &rs, const QSet<QString> &columnas, const QString &codigo,
                      const QString &apli, bool todosConValor, QStringList &valores)
{
    valores.clear();
    for (int q = 1; q <= 4; ++q) {
        const QString c = CatalogoModelos::CampoPeriodo(codigo, apli, q);
        if (!columnas.contains(c))
            return false;
        const Valor v = rs.campo(c);
        if (todosConValor && (v.esNulo() || QvaRCom::NuloACadena(v).isEmpty()))
            return false;
        valores << QvaRCom::NuloACadena(v);
    }
    return true;
}

const QStringList kPagos{QStringLiteral("1P"), QStringLiteral("2P"), QStringLiteral("3P")};

QStringList trimestres(const Ventana &v)
{
    QStringList r;
    for (int q = v.primerTrimestre; q <= v.ultimoTrimestre; ++q)
        r << QStringLiteral("%1T").arg(q);
    return r;
}

// The application's models whose flag the row sets. The application's own rule
// writes a model's rows when it answers true; otherwise the annual row, the payment
// periods or every quarter of the window (also a model that names no period kinds).
using ReglaPropia = std::function<bool(const ModeloFiscal &m, CatalogoModelos::Regla regla)>;
// A model of the application as the engine takes it: its flag column and its rule.
struct ModeloDeAplicacion {
    const ModeloFiscal *m;
    QString marca;
    CatalogoModelos::Regla regla;
    bool sinPeriodos;   // a periodic model that names no period kind here files every quarter
};
QList<ModeloDeAplicacion> modelosDe(const QString &apli)
{
    QList<ModeloDeAplicacion> r;
    for (const ModeloFiscal *m : CatalogoModelos::DeAplicacion(apli)) {
        const CatalogoModelos::Regla regla = CatalogoModelos::ReglaDe(*m);
        r << ModeloDeAplicacion{m, CatalogoModelos::CampoMarca(m->codigo, apli), regla,
                                regla == CatalogoModelos::Regla::Periodos && CatalogoModelos::CampoPeriodo(m->codigo, apli, 1).isEmpty()};
    }
    return r;
}
void recorreModelos(const QList<ModeloDeAplicacion> &modelos, const Recordset &rs, const QSet<QString> &columnas,
                    const Ventana &v, Escritor &w, const ReglaPropia &propia, bool nuloCuenta = false)
{
    for (const ModeloDeAplicacion &d : modelos) {
        // A model whose flag the program has not (or names none there) is not filed.
        if (d.marca.isEmpty() || !columnas.contains(d.marca) || !marcado(rs, d.marca, nuloCuenta))
            continue;
        if (!d.sinPeriodos && propia(*d.m, d.regla))
            continue;
        if (d.regla == CatalogoModelos::Regla::Anual)
            w.anade(d.m->codigo, QStringLiteral("A"));
        else if (d.regla == CatalogoModelos::Regla::Pagos)
            w.anade(d.m->codigo, kPagos);
        else
            w.anade(d.m->codigo, trimestres(v));
    }
}

// The columns of the companies' records the engine reads, those the table has: the key, the
// NIF and the dates, and of every model of the application its flag and quarter columns.
QString columnasEmpresa(const QString &apli, const QString &prefijo)
{
    const bool nomina = apli == QLatin1String("N");
    QStringList c = nomina ? QStringList{QStringLiteral("empcod"), QStringLiteral("empcif"), QStringLiteral("ndir"),
                                         QStringLiteral("regimen"), QStringLiteral("empfeca"), QStringLiteral("empfecb"),
                                         QStringLiteral("emph_c"), QStringLiteral("empreg")}
                           : QStringList{QStringLiteral("emp_cod"), QStringLiteral("emp_cif"), QStringLiteral("ndir"),
                                         QStringLiteral("apli"), QStringLiteral("emp_alta"), QStringLiteral("emp_baja")};
    for (const ModeloFiscal *m : CatalogoModelos::DeAplicacion(apli)) {
        c << CatalogoModelos::CampoMarca(m->codigo, apli);
        for (int q = 1; q <= 4; ++q)
            c << CatalogoModelos::CampoTrimestre(m->codigo, q) << CatalogoModelos::CampoPeriodo(m->codigo, apli, q);
    }
    c.removeAll(QString());
    c.removeDuplicates();
    const QString tabla = SqlCatalogo::TablaEmpresas(apli);
    QStringList r;
    for (const QString &col : std::as_const(c))
        if (SqlCatalogo::TieneColumna(tabla, col, conn()))
            r << prefijo + QLatin1Char('.') + col;
    return r.join(QStringLiteral(", "));
}

// The rows of one read, by company; a company's rows are opened on the read's columns
// (their look-up by name made once for all of them).
struct Filas {
    Recordset columnas;
    QSet<QString> nombres;   // in lower case
    QHash<QString, QList<QVector<QVariant>>> porEmpresa;

    void carga(const QString &sql, const ModSQL::Parametros &p, const QString &campo, bool codigoNumerico)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn());
        const int c = rs.columna(campo);
        for (const QVector<QVariant> &f : rs.filas()) {
            const QVariant &v = f.value(c);
            porEmpresa[codigoNumerico ? QString::number(v.toLongLong()) : v.toString()].append(f);
        }
        columnas.abreComo(rs, {});
        nombres = columnasDe(columnas);
        ModSQL::CierraRs(rs);
    }
    // The company's rows in rs; false when it has none.
    bool abre(const QString &empresa, Recordset &rs) const
    {
        rs.abreComo(columnas, porEmpresa.value(empresa));
        return !rs.Eof();
    }
};

// The companies of one application entry: their records (with their name and NIF from
// the address book when they have one there), and for accounting and Kex what is read
// when first asked: the year's periods, the branches, the co-owners' flags of a model.
struct Grupo {
    QString apli, regimen;
    int ejer = 0;
    std::optional<QSet<long>> solo;   // none: every company of the entry
    Filas empresas;
    std::optional<Filas> ejercicios, ramas;
    QHash<QString, std::optional<Filas>> comuneros;
    std::optional<QList<ModeloDeAplicacion>> modelosApli;

    // The application's models, taken from the catalogue once a reading.
    const QList<ModeloDeAplicacion> &modelos()
    {
        if (!modelosApli)
            modelosApli = modelosDe(apli);
        return *modelosApli;
    }

    bool nomina() const { return apli == QLatin1String("N"); }
    QString clave(long empresa) const { return nomina() ? codigoNomina(empresa) : QString::number(empresa); }

    // " AND columna IN (...)" for the companies read, nothing for every company.
    QString filtro(const QString &columna, ModSQL::Parametros &p, bool comoNomina = false) const
    {
        if (!solo)
            return QString();
        QStringList marcas;
        for (long e : *solo) {
            marcas << QStringLiteral("?");
            p << (comoNomina ? QVariant(codigoNomina(e)) : QVariant(qint64(e)));
        }
        return QStringLiteral(" AND %1 IN (%2)").arg(columna, marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", ")));
    }

    void leeEmpresas()
    {
        ModSQL::Parametros p;
        if (nomina()) {
            p << regimen;
            const QString f = filtro(QStringLiteral("em.empcod"), p, true);
            empresas.carga(QStringLiteral("SELECT ") + columnasEmpresa(apli, QStringLiteral("em")) + seleccionDircon(QStringLiteral("dircon"))
                               + QStringLiteral("FROM %1 em LEFT JOIN zavoruzadi.dircon dircon "
                                                "ON em.empcif = dircon.dir_nif AND em.ndir = dircon.dir_ndir "
                                                "WHERE em.regimen = ?%2")
                                     .arg(SqlCatalogo::TablaEmpresas(apli), f),
                           p, QStringLiteral("empcod"), false);
            return;
        }
        p << apli;
        const QString f = filtro(QStringLiteral("e.emp_cod"), p);
        empresas.carga(QStringLiteral("SELECT ") + columnasEmpresa(apli, QStringLiteral("e")) + seleccionDircon(QStringLiteral("d"))
                           + QStringLiteral("FROM zavoruzadi.empconta e LEFT JOIN zavoruzadi.dircon d "
                                            "ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.apli = ?%1")
                                 .arg(f),
                       p, QStringLiteral("emp_cod"), true);
    }

    // The company's record; with its name and NIF only when the address book has it.
    bool empresa(long e, Recordset &rs, bool conDireccion) const
    {
        return empresas.abre(clave(e), rs) && (!conDireccion || !rs.campo(QStringLiteral("obl_nif")).esNulo());
    }

    const Filas &ejercicio()
    {
        if (!ejercicios) {
            ejercicios.emplace();
            ModSQL::Parametros p{ejer};
            const QString f = filtro(QStringLiteral("emp"), p);
            ejercicios->carga(QStringLiteral("SELECT * FROM zavoruzadi.ejerconta WHERE ejer = ?") + f, p, QStringLiteral("emp"), true);
        }
        return *ejercicios;
    }

    // The branches of the year, by number.
    const Filas &ramasDelAno()
    {
        if (!ramas) {
            ramas.emplace();
            ModSQL::Parametros p{ejer};
            const QString f = filtro(QStringLiteral("ram_emp"), p);
            ramas->carga(QStringLiteral("SELECT * FROM zavoruzadi.ramas WHERE ejer = ?%1 ORDER BY ram_emp, ram_cod").arg(f), p,
                         QStringLiteral("ram_emp"), true);
        }
        return *ramas;
    }

    // The largest flag of each quarter among a company's co-owners (q1 to q4); none when
    // the co-owners' table lacks the model's columns.
    const Filas *comunerosDe(const QString &codigo)
    {
        auto it = comuneros.find(codigo);
        if (it == comuneros.end()) {
            std::optional<Filas> f;
            if (SqlCatalogo::TieneColumna(QStringLiteral("zavoruzadi.comuneros"), CatalogoModelos::CampoComuneros(codigo, 4), conn())) {
                QStringList cols;
                for (int q = 1; q <= 4; ++q)
                    cols << QStringLiteral("MAX(%1) AS q%2").arg(CatalogoModelos::CampoComuneros(codigo, q)).arg(q);
                ModSQL::Parametros p;
                const QString filtroEmp = filtro(QStringLiteral("com_emp"), p);
                f.emplace();
                f->carga(QStringLiteral("SELECT com_emp, %1 FROM zavoruzadi.comuneros WHERE apli = 'C'%2 GROUP BY com_emp")
                             .arg(cols.join(QStringLiteral(", ")), filtroEmp),
                         p, QStringLiteral("com_emp"), true);
            }
            it = comuneros.insert(codigo, f);
        }
        return it->has_value() ? &**it : nullptr;
    }
};

QString claveGrupo(const QString &apli, const QString &regimen)
{
    return apli == QLatin1String("N") ? apli + regimen : apli;
}

// An application entry of the fill: "N" + regime letter is payroll's.
bool esNomina(const QString &entrada)
{
    return entrada.size() == 2 && entrada.at(0) == QLatin1Char('N') && QStringLiteral("GAMT").contains(entrada.at(1));
}

// Above this many companies an entry reads every company of its own.
constexpr int kLecturaPorCodigos = 200;

} // namespace

struct Lectura::Datos {
    int ejer = 0;
    QHash<QString, Grupo> grupos;

    Grupo *cubre(const QString &clave, long empresa, int ano)
    {
        if (ano != ejer)
            return nullptr;
        auto it = grupos.find(clave);
        if (it == grupos.end() || (it->solo && !it->solo->contains(empresa)))
            return nullptr;
        return &*it;
    }
};

namespace {
thread_local Lectura::Datos *datosActivos = nullptr;

Grupo *cubierto(const QString &clave, long empresa, int ejer)
{
    return datosActivos ? datosActivos->cubre(clave, empresa, ejer) : nullptr;
}
}

Lectura::Lectura(int ejer, const QStringList &empresas, const QStringList &aplicaciones) : d_(std::make_unique<Datos>())
{
    d_->ejer = ejer;
    QHash<QString, QSet<long>> codigos;
    for (qsizetype i = 0; i < empresas.size(); ++i) {
        long e = 0;
        if (!SqlCatalogo::LeeEmpresa(empresas.at(i), 0, e) || empresas.at(i).trimmed().isEmpty())
            continue;
        const QString a = aplicaciones.value(i);
        if (a.startsWith(QLatin1Char('N')) || a == QLatin1String("C") || a == QLatin1String("O"))
            codigos[a].insert(e);
    }
    for (auto it = codigos.cbegin(); it != codigos.cend(); ++it) {
        Grupo g;
        const bool n = it.key().startsWith(QLatin1Char('N'));
        g.apli = n ? QStringLiteral("N") : it.key();
        g.regimen = n ? it.key().mid(1) : QString();
        g.ejer = ejer;
        if (it->size() <= kLecturaPorCodigos)
            g.solo = *it;
        g.leeEmpresas();
        d_->grupos.insert(it.key(), std::move(g));
    }
    anterior_ = datosActivos;
    datosActivos = d_.get();
}

Lectura::~Lectura()
{
    datosActivos = anterior_;
}

namespace {

// The company's group, from the active reading or one read for it alone.
Grupo &grupoDe(const QString &apli, const QString &regimen, long empresa, int ejer, std::unique_ptr<Lectura> &propia)
{
    const QString clave = claveGrupo(apli, regimen);
    if (Grupo *g = cubierto(clave, empresa, ejer))
        return *g;
    propia = std::make_unique<Lectura>(ejer, QStringList{QString::number(empresa)}, QStringList{clave});
    return *cubierto(clave, empresa, ejer);
}

// The company's registration (alta) or deregistration date; false when the company is not found.
bool fechaEmpresa(const Grupo &g, long empresa, bool alta, QDate &fecha)
{
    Recordset rs;
    if (!g.empresa(empresa, rs, false))
        return false;
    const QString campo = g.nomina() ? (alta ? QStringLiteral("empfeca") : QStringLiteral("empfecb"))
                                     : (alta ? QStringLiteral("emp_alta") : QStringLiteral("emp_baja"));
    fecha = QvaRCom::NuloAFecha(rs.campo(campo));
    return true;
}

// The start or the deregistration of the first Kex branch of the year (rama 0: any) that
// starts within it; false when the company has none. A deregistration counts while it is
// in the year or none (the zero date).
bool fechaRama(Grupo &g, long empresa, int rama, bool alta, QDate &fecha)
{
    const QDate fin(g.ejer, 12, 31), inicio(g.ejer, 1, 1), cero(1900, 1, 1);
    Recordset r;
    g.ramasDelAno().abre(QString::number(empresa), r);
    for (; !r.Eof(); r.MoveNext()) {
        const Valor ini = r.campo(QStringLiteral("ram_ini"));
        if (ini.esNulo() || QvaRCom::NuloAFecha(ini) > fin)
            continue;
        const Valor baj = r.campo(QStringLiteral("ram_baj"));
        if (!alta && !baj.esNulo()) {
            const QDate b = QvaRCom::NuloAFecha(baj);
            if (b < inicio && b > cero)
                continue;
        }
        if (rama != 0 && qint64(QvaRCom::NuloACero(r.campo(QStringLiteral("ram_cod"))).numero()) != rama)
            continue;
        fecha = QvaRCom::NuloAFecha(alta ? ini : baj);
        return true;
    }
    return false;
}

// The first (alta) or the last month and quarter of the company's activity in the year,
// bounded by the Kex branch's.
int limiteActividad(Grupo &g, long empresa, bool alta, int &trimestre, int &mes, int rama)
{
    trimestre = alta ? 1 : 4;
    mes = alta ? 1 : 12;
    QDate fecha;
    if (!fechaEmpresa(g, empresa, alta, fecha))
        return FueraDelEjercicio;
    if (!QvaRCom::EsFechaCero(fecha) && (alta ? fecha.year() > g.ejer : fecha.year() < g.ejer))
        return FueraDelEjercicio;
    mesDelAno(fecha, g.ejer, mes, trimestre);
    if (g.apli != QLatin1String("O"))
        return Activa;
    QDate deRama;
    if (!fechaRama(g, empresa, rama, alta, deRama))
        return SinRama;
    int m = alta ? 1 : 12, t = alta ? 1 : 4;
    mesDelAno(deRama, g.ejer, m, t);
    mes = alta ? std::max(mes, m) : std::min(mes, m);
    trimestre = alta ? std::max(trimestre, t) : std::min(trimestre, t);
    return Activa;
}

int finActividad(Grupo &g, long empresa, int &ultimoTrimestre, int &ultimoMes, int rama)
{
    return limiteActividad(g, empresa, false, ultimoTrimestre, ultimoMes, rama);
}

int inicioActividad(Grupo &g, long empresa, int &primerTrimestre, int &primerMes, int rama)
{
    return limiteActividad(g, empresa, true, primerTrimestre, primerMes, rama);
}

bool ventana(Grupo &g, long empresa, Ventana &v)
{
    if (finActividad(g, empresa, v.ultimoTrimestre, v.ultimoMes, 0) != Activa)
        return false;
    return inicioActividad(g, empresa, v.primerTrimestre, v.primerMes, 0) == Activa;
}

bool nifDeEntidad(const QString &nif)
{
    const QString t = nif.trimmed();
    return t.isEmpty() || QStringLiteral("EGHJUV").contains(t.at(0));
}

// An entity by its NIF, or by the company record's when that is empty (handed back).
bool entidad(QString &nif, const Recordset &empresa)
{
    if (nif.trimmed().isEmpty())
        nif = texto(empresa, QStringLiteral("emp_cif"));
    return nifDeEntidad(nif);
}

void contabilidad(Grupo &g, long empresa, Escritor &w)
{
    Ventana v;
    Recordset e;
    if (!ventana(g, empresa, v) || !g.empresa(empresa, e, true))
        return;
    const QSet<QString> &columnas = g.empresas.nombres;
    Recordset ejercicio;
    const Filas &ejercicios = g.ejercicio();
    const bool hayEjercicio = ejercicios.abre(QString::number(empresa), ejercicio);
    QString nif = texto(e, QStringLiteral("obl_nif"));
    w.datos(texto(e, QStringLiteral("obl_denom")), nif);

    recorreModelos(g.modelos(), e, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
        if (regla == CatalogoModelos::Regla::Trimestres) {
            if (CatalogoModelos::CampoTrimestre(m.codigo, 1).isEmpty())
                return false;
            // The quarters the company flags, or for an entity the largest flag of its co-owners.
            QStringList marcas;
            if (!CatalogoModelos::CampoComuneros(m.codigo, 1).isEmpty() && entidad(nif, e)) {
                const Filas *comuneros = g.comunerosDe(m.codigo);
                Recordset co;
                const bool hay = comuneros && comuneros->abre(QString::number(empresa), co);
                for (int q = 1; q <= 4; ++q)
                    marcas << (hay ? texto(co, QStringLiteral("q%1").arg(q)) : QString());
            } else {
                for (int q = 1; q <= 4; ++q) {
                    const QString campo = CatalogoModelos::CampoTrimestre(m.codigo, q);
                    marcas << (columnas.contains(campo) ? texto(e, campo) : QString());
                }
            }
            for (int q = v.primerTrimestre; q <= v.ultimoTrimestre; ++q)
                if (marcas.value(q - 1) == QLatin1String("S"))
                    w.anade(m.codigo, QStringLiteral("%1T").arg(q));
            return true;
        }
        if (regla != CatalogoModelos::Regla::Periodos)
            return false;
        QStringList valores;
        bool anual = false;
        if (hayEjercicio && valoresTrimestre(ejercicio, ejercicios.nombres, m.codigo, QStringLiteral("C"), false, valores))
            w.anade(m.codigo, ExpandePeriodos(valores, v, false, anual));
        if (CatalogoModelos::CuartoTrimestreTrasBaja(m.codigo) && v.ultimoTrimestre < 4)
            w.anade(m.codigo, QStringLiteral("4T"));
        return true;
    });
}

void nomina(Grupo &g, long empresa, Escritor &w)
{
    const QString apli = QStringLiteral("N");
    Ventana v;
    Recordset e;
    if (!ventana(g, empresa, v) || !g.empresa(empresa, e, true))
        return;
    const QSet<QString> &columnas = g.empresas.nombres;
    w.datos(texto(e, QStringLiteral("obl_denom")), texto(e, QStringLiteral("obl_nif")));
    const QString delegacion = texto(e, QStringLiteral("emph_c")).left(2);
    const bool foral = delegacion == QLatin1String("01") || delegacion == QLatin1String("20")
                       || delegacion == QLatin1String("48");

    recorreModelos(g.modelos(), e, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
        if (regla != CatalogoModelos::Regla::Periodos)
            return false;
        const Valor reg = e.campo(QStringLiteral("empreg"));
        QStringList valores;
        bool anual = false;
        if (reg.esNulo() || QvaRCom::NuloACadena(reg) == QLatin1String("0138")
            || !valoresTrimestre(e, columnas, m.codigo, apli, false, valores))
            return true;
        const QString variante = CatalogoModelos::Variante(m.codigo);
        w.anade(foral && !variante.isEmpty() ? variante : m.codigo, ExpandePeriodos(valores, v, true, anual));
        return true;
    });
}

void estimacion(Grupo &g, long empresa, Escritor &w)
{
    const QString apli = QStringLiteral("O");
    Ventana empresaV;
    Recordset em;
    if (!ventana(g, empresa, empresaV) || !g.empresa(empresa, em, true))
        return;
    // The year's branches, each with the company's name and NIF.
    const Filas &ramas = g.ramasDelAno();
    QList<QVector<QVariant>> filas = ramas.porEmpresa.value(QString::number(empresa));
    const QVariant denom = em.filas().at(em.posicion()).value(em.columna(QStringLiteral("obl_denom")));
    const QVariant nif = em.filas().at(em.posicion()).value(em.columna(QStringLiteral("obl_nif")));
    for (QVector<QVariant> &f : filas)
        f << denom << nif;
    Recordset r;
    QVector<int> tipos;
    for (int i = 0; i < ramas.columnas.numCampos(); ++i)
        tipos << ramas.columnas.tipoCampo(i);
    r.abre(ramas.columnas.nombresCampos() + QStringList{QStringLiteral("obl_denom"), QStringLiteral("obl_nif")},
           tipos + QVector<int>{em.tipoCampo(em.columna(QStringLiteral("obl_denom"))), em.tipoCampo(em.columna(QStringLiteral("obl_nif")))},
           filas);
    const QSet<QString> columnas = columnasDe(r);
    // The annual row of a model once per company, whatever its branches.
    QSet<QString> anuales;
    for (; !r.Eof(); r.MoveNext()) {
        w.datos(texto(r, QStringLiteral("obl_denom")), texto(r, QStringLiteral("obl_nif")));
        const int rama = int(QvaRCom::NuloACero(r.campo(QStringLiteral("ram_cod"))).numero());
        Ventana v;
        inicioActividad(g, empresa, v.primerTrimestre, v.primerMes, rama);
        finActividad(g, empresa, v.ultimoTrimestre, v.ultimoMes, rama);
        recorreModelos(g.modelos(), r, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
            if (regla != CatalogoModelos::Regla::Periodos)
                return false;
            QStringList valores;
            if (!valoresTrimestre(r, columnas, m.codigo, apli, true, valores))
                return true;
            bool anual = anuales.contains(m.codigo);
            w.anade(m.codigo, ExpandePeriodos(valores, v, false, anual));
            if (anual)
                anuales.insert(m.codigo);
            if (CatalogoModelos::CuartoTrimestreTrasBaja(m.codigo) && v.ultimoTrimestre < 4)
                w.anade(m.codigo, QStringLiteral("4T"));
            return true;
        }, true);
    }
}

} // namespace

QString TablaTemporal()
{
    return nombreTabla(QStringLiteral("tempObligaciones"));
}

void CreaTablaTemporal()
{
    recreaTabla(TablaTemporal(), kColumnasTemporal);
}

TransaccionRelleno::TransaccionRelleno(const QString &conn) : t_(QStringList{conn})
{
    t_.deshaceEntera();
}

void TransaccionRelleno::confirma()
{
    t_.confirma();
}

int TrimestreDeMes(int mes)
{
    return (mes - 1) / 3 + 1;
}

int FinActividad(long empresa, const QString &apli, int ejer, int &ultimoTrimestre, int &ultimoMes, int rama,
                 const QString &regimen)
{
    std::unique_ptr<Lectura> propia;
    return finActividad(grupoDe(apli, regimen, empresa, ejer, propia), empresa, ultimoTrimestre, ultimoMes, rama);
}

int InicioActividad(long empresa, const QString &apli, int ejer, int &primerTrimestre, int &primerMes, int rama,
                    const QString &regimen)
{
    std::unique_ptr<Lectura> propia;
    return inicioActividad(grupoDe(apli, regimen, empresa, ejer, propia), empresa, primerTrimestre, primerMes, rama);
}

QStringList ExpandePeriodos(const QStringList &valores, const Ventana &v, bool nomina, bool &anualEscrito)
{
    QStringList r;
    for (int q = v.primerTrimestre; q <= v.ultimoTrimestre; ++q) {
        const QString valor = valores.value(q - 1);
        if (valor == QLatin1String("T")) {
            r << QStringLiteral("%1T").arg(q);
        } else if (valor == QLatin1String("M") || nomina) {
            // The first month bounds the first quarter, also when it is the last one.
            const int desde = q == v.primerTrimestre ? std::max(v.primerMes, 3 * q - 2) : 3 * q - 2;
            const int hasta = q == v.ultimoTrimestre ? std::min(v.ultimoMes, 3 * q) : 3 * q;
            for (int mes = desde; mes <= hasta; ++mes)
                r << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        } else if (!anualEscrito) {
            r << QStringLiteral("A");
            anualEscrito = true;
        }
    }
    return r;
}

bool EsEntidad(QString &nif, long empresa, const QString &apli)
{
    if (nif.trimmed().isEmpty()) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cif FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = ?"),
                       {qint64(empresa), apli}, conn());
        if (!rs.Eof())
            nif = texto(rs, QStringLiteral("emp_cif"));
    }
    return nifDeEntidad(nif);
}

QList<Obligacion> Calcula(int ejer, const QStringList &empresas, const QStringList &aplicaciones)
{
    // The companies' rows read together unless the fill's reading has them.
    std::unique_ptr<Lectura> propia;
    for (qsizetype i = 0; i < empresas.size() && !propia; ++i) {
        long e = 0;
        const QString a = aplicaciones.value(i);
        if (SqlCatalogo::LeeEmpresa(empresas.at(i), 0, e) && !empresas.at(i).trimmed().isEmpty()
            && (esNomina(a) || a == QLatin1String("O") || a == QLatin1String("C")) && !cubierto(a, e, ejer))
            propia = std::make_unique<Lectura>(ejer, empresas, aplicaciones);
    }
    QList<Obligacion> filas;
    for (qsizetype i = 0; i < empresas.size(); ++i) {
        long empresa = 0;
        if (!SqlCatalogo::LeeEmpresa(empresas.at(i), 0, empresa) || empresas.at(i).trimmed().isEmpty())
            continue;
        const QString a = aplicaciones.value(i);
        Grupo *g = cubierto(a, empresa, ejer);
        if (!g)
            continue;
        if (esNomina(a)) {
            Escritor w(filas, int(i), ejer, empresa, kTagNomina, QStringLiteral("PENDIENTE"));
            nomina(*g, empresa, w);
        } else if (a == QLatin1String("O")) {
            Escritor w(filas, int(i), ejer, empresa, kTagEstimacion, QStringLiteral("P"));
            estimacion(*g, empresa, w);
        } else if (a == QLatin1String("C")) {
            Escritor w(filas, int(i), ejer, empresa, kTagContabilidad, QStringLiteral("PENDIENTE"));
            contabilidad(*g, empresa, w);
        }
    }
    return filas;
}

namespace {

// An array of PostgreSQL in its text form: each element quoted (its quotes and backslashes
// escaped), a null one NULL.
void anadeElemento(QString &array, const QString &v)
{
    array += array.isEmpty() ? QLatin1Char('{') : QLatin1Char(',');
    if (v.isNull()) {
        array += QStringLiteral("NULL");
        return;
    }
    array += QLatin1Char('"');
    for (const QChar c : v) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            array += QLatin1Char('\\');
        array += c;
    }
    array += QLatin1Char('"');
}

// On PostgreSQL the rows go as one array a column, bound, taken apart by the server: a
// statement of thousands of bound values costs more in their sending than in the writing.
void grabaEnArrays(const QString &tabla, const QList<Obligacion> &filas, bool conNumero)
{
    constexpr qsizetype kPorSentencia = 10000;
    for (qsizetype i = 0; i < filas.size(); i += kPorSentencia) {
        QString a[9];
        for (qsizetype j = i; j < std::min(filas.size(), i + kPorSentencia); ++j) {
            const Obligacion &o = filas.at(j);
            anadeElemento(a[0], QString::number(o.indice + 1));
            int k = 1;
            for (const QString *v : {&o.ano, &o.emp, &o.denom, &o.cif, &o.modelo, &o.apli, &o.list, &o.per})
                anadeElemento(a[k++], *v);
        }
        ModSQL::Parametros p;
        for (int k = conNumero ? 0 : 1; k < 9; ++k)
            p << a[k] + QLatin1Char('}');
        const QString texto = QStringLiteral("CAST(? AS VARCHAR[])");
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2ano, emp, denom, cif, modelo, apli, list, per) SELECT * FROM unnest(%3%4)")
                               .arg(tabla, conNumero ? QStringLiteral("numEmp, ") : QString(),
                                    conNumero ? QStringLiteral("CAST(? AS INTEGER[]), ") : QString(),
                                    QStringList(8, texto).join(QStringLiteral(", "))),
                           p, conn());
    }
}

}

void Graba(const QString &tabla, const QList<Obligacion> &filas, bool conNumero)
{
    if (filas.isEmpty())
        return;
    if (MotorDe(conn()) == Motor::PostgreSQL) {
        grabaEnArrays(tabla, filas, conNumero);
        return;
    }
    // One row's statement, prepared once and run for every row.
    QList<ModSQL::Parametros> valores;
    valores.reserve(filas.size());
    for (const Obligacion &o : filas) {
        ModSQL::Parametros p;
        if (conNumero)
            p << o.indice + 1;
        // A row of no state (a null text) is written Null.
        p << o.ano << o.emp << o.denom << o.cif << o.modelo << o.apli << (o.list.isNull() ? QVariant() : QVariant(o.list)) << o.per;
        valores << p;
    }
    ModSQL::EjecutaFilas(QStringLiteral("INSERT INTO %1 (%2ano, emp, denom, cif, modelo, apli, list, per) VALUES (%3?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(tabla, conNumero ? QStringLiteral("numEmp, ") : QString(), conNumero ? QStringLiteral("?, ") : QString()),
                         valores, conn());
}

void CreaObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones)
{
    CreaTablaTemporal();
    Graba(TablaTemporal(), Calcula(ejer, empresas, aplicaciones), false);
}

}

namespace ComunI {

QString TablaObligaciones()
{
    return Obligaciones::nombreTabla(QStringLiteral("ObligacionesEmpresa"));
}

QString TablaLstOblig()
{
    return Obligaciones::nombreTabla(QStringLiteral("LstObligEmpresa"));
}

void CreaTablaObligaciones()
{
    Obligaciones::recreaTabla(TablaObligaciones(), QStringLiteral("numEmp INTEGER, ") + Obligaciones::kColumnasTemporal);
}

void CreaTablaLstOblig()
{
    Obligaciones::recreaTabla(TablaLstOblig(), QStringLiteral("emp INTEGER, denom VARCHAR(50), modelo VARCHAR(5)"));
}

}
