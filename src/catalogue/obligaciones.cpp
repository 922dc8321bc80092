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

bool leeFila(Recordset &rs, const QString &sql, const ModSQL::Parametros &p)
{
    ModSQL::AbreRs(rs, sql, p, conn());
    return !rs.Eof();
}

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

// A flag of the sibling programs: set when not Null and other than "N".
bool marcado(const Recordset &rs, const QString &campo)
{
    const Valor v = rs.campo(campo);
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

// The rows of one company written together.
class Escritor {
public:
    Escritor(int ejer, long empresa, QString tag, QString estado)
        : ejer_(ejer), empresa_(empresa), tag_(std::move(tag)), estado_(std::move(estado)) {}

    void datos(const QString &denom, const QString &cif)
    {
        denom_ = denom.left(50);
        cif_ = cif;
    }
    void anade(const QString &modelo, const QString &per) { filas_.append({modelo, per}); }
    void anade(const QString &modelo, const QStringList &periodos)
    {
        for (const QString &p : periodos)
            anade(modelo, p);
    }

    void graba()
    {
        constexpr int kPorSentencia = 50;
        const QString tabla = TablaTemporal();
        for (qsizetype i = 0; i < filas_.size(); i += kPorSentencia) {
            QStringList marcas;
            ModSQL::Parametros p;
            for (qsizetype j = i; j < std::min(filas_.size(), i + kPorSentencia); ++j) {
                marcas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
                p << QString::number(ejer_) << QString::number(empresa_) << denom_ << cif_ << filas_.at(j).first
                  << tag_ << estado_ << filas_.at(j).second;
            }
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (ano, emp, denom, cif, modelo, apli, list, per) VALUES %2")
                                   .arg(tabla, marcas.join(QStringLiteral(", "))),
                               p, conn());
        }
        filas_.clear();
    }

private:
    int ejer_;
    long empresa_;
    QString tag_, estado_, denom_, cif_;
    QList<QPair<QString, QString>> filas_;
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
void recorreModelos(const QString &apli, const Recordset &rs, const QSet<QString> &columnas, const Ventana &v,
                    Escritor &w, const ReglaPropia &propia)
{
    for (const ModeloFiscal *m : CatalogoModelos::DeAplicacion(apli)) {
        // A model whose flag the program has not (or names none there) is not filed.
        const QString marca = CatalogoModelos::CampoMarca(m->codigo, apli);
        if (marca.isEmpty() || !columnas.contains(marca) || !marcado(rs, marca))
            continue;
        const CatalogoModelos::Regla regla = CatalogoModelos::ReglaDe(*m);
        // A periodic model that names no period kind here files every quarter.
        const bool sinPeriodos = regla == CatalogoModelos::Regla::Periodos
                                 && CatalogoModelos::CampoPeriodo(m->codigo, apli, 1).isEmpty();
        if (!sinPeriodos && propia(*m, regla))
            continue;
        if (regla == CatalogoModelos::Regla::Anual)
            w.anade(m->codigo, QStringLiteral("A"));
        else if (regla == CatalogoModelos::Regla::Pagos)
            w.anade(m->codigo, kPagos);
        else
            w.anade(m->codigo, trimestres(v));
    }
}

bool ventana(long empresa, const QString &apli, int ejer, Ventana &v, int rama, const QString &regimen)
{
    const int fin = FinActividad(empresa, apli, ejer, v.ultimoTrimestre, v.ultimoMes, rama, regimen);
    if (fin != Activa)
        return false;
    return InicioActividad(empresa, apli, ejer, v.primerTrimestre, v.primerMes, rama, regimen) == Activa;
}

void contabilidad(int ejer, long empresa)
{
    Ventana v;
    if (!ventana(empresa, QStringLiteral("C"), ejer, v, 0, QString()))
        return;
    Recordset e;
    if (!leeFila(e, QStringLiteral("SELECT e.*") + seleccionDircon(QStringLiteral("d"))
                        + QStringLiteral("FROM zavoruzadi.empconta e INNER JOIN zavoruzadi.dircon d "
                                         "ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                                         "WHERE e.emp_cod = ? AND e.apli = 'C'"),
                 {qint64(empresa)}))
        return;
    const QSet<QString> columnas = columnasDe(e);
    Recordset ejercicio;
    const bool hayEjercicio = leeFila(ejercicio, QStringLiteral("SELECT * FROM zavoruzadi.ejerconta WHERE emp = ? AND ejer = ?"),
                                      {qint64(empresa), ejer});
    QString nif = texto(e, QStringLiteral("obl_nif"));
    Escritor w(ejer, empresa, kTagContabilidad, QStringLiteral("PENDIENTE"));
    w.datos(texto(e, QStringLiteral("obl_denom")), nif);

    recorreModelos(QStringLiteral("C"), e, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
        if (regla == CatalogoModelos::Regla::Trimestres) {
            if (CatalogoModelos::CampoTrimestre(m.codigo, 1).isEmpty())
                return false;
            // The quarters the company flags, or for an entity the largest flag of its co-owners.
            QStringList marcas;
            if (!CatalogoModelos::CampoComuneros(m.codigo, 1).isEmpty() && EsEntidad(nif, empresa, QStringLiteral("C"))) {
                QStringList cols;
                for (int q = 1; q <= 4; ++q)
                    cols << QStringLiteral("MAX(%1) AS q%2").arg(CatalogoModelos::CampoComuneros(m.codigo, q)).arg(q);
                Recordset co;
                const bool hay = SqlCatalogo::TieneColumna(QStringLiteral("zavoruzadi.comuneros"),
                                                           CatalogoModelos::CampoComuneros(m.codigo, 4), conn())
                                 && leeFila(co, QStringLiteral("SELECT %1 FROM zavoruzadi.comuneros WHERE com_emp = ? AND apli = 'C'")
                                                    .arg(cols.join(QStringLiteral(", "))),
                                            {qint64(empresa)});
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
        if (hayEjercicio && valoresTrimestre(ejercicio, columnasDe(ejercicio), m.codigo, QStringLiteral("C"), false, valores))
            w.anade(m.codigo, ExpandePeriodos(valores, v, false, anual));
        if (CatalogoModelos::CuartoTrimestreTrasBaja(m.codigo) && v.ultimoTrimestre < 4)
            w.anade(m.codigo, QStringLiteral("4T"));
        return true;
    });
    w.graba();
}

void nomina(int ejer, long empresa, const QString &regimen)
{
    const QString apli = QStringLiteral("N");
    Ventana v;
    if (!ventana(empresa, apli, ejer, v, 0, regimen))
        return;
    Recordset e;
    if (!leeFila(e, QStringLiteral("SELECT em.*") + seleccionDircon(QStringLiteral("dircon"))
                        + QStringLiteral("FROM %1 em INNER JOIN zavoruzadi.dircon dircon "
                                         "ON em.empcif = dircon.dir_nif AND em.ndir = dircon.dir_ndir "
                                         "WHERE em.empcod = ? AND em.regimen = ?")
                              .arg(SqlCatalogo::TablaEmpresas(apli)),
                 {codigoNomina(empresa), regimen}))
        return;
    const QSet<QString> columnas = columnasDe(e);
    Escritor w(ejer, empresa, kTagNomina, QStringLiteral("PENDIENTE"));
    w.datos(texto(e, QStringLiteral("obl_denom")), texto(e, QStringLiteral("obl_nif")));
    const QString delegacion = texto(e, QStringLiteral("emph_c")).left(2);
    const bool foral = delegacion == QLatin1String("01") || delegacion == QLatin1String("20")
                       || delegacion == QLatin1String("48");

    recorreModelos(apli, e, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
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
    w.graba();
}

void estimacion(int ejer, long empresa)
{
    const QString apli = QStringLiteral("O");
    Ventana empresaV;
    if (!ventana(empresa, apli, ejer, empresaV, 0, QString()))
        return;
    Recordset r;
    leeFila(r, QStringLiteral("SELECT r.*") + seleccionDircon(QStringLiteral("d"))
                   + QStringLiteral("FROM zavoruzadi.empconta em INNER JOIN zavoruzadi.ramas r "
                                    "ON r.ram_emp = em.emp_cod AND r.ejer = ? "
                                    "INNER JOIN zavoruzadi.dircon d ON em.emp_cif = d.dir_nif AND em.ndir = d.dir_ndir "
                                    "WHERE em.apli = 'O' AND em.emp_cod = ? ORDER BY r.ram_cod"),
            {ejer, qint64(empresa)});
    const QSet<QString> columnas = columnasDe(r);
    Escritor w(ejer, empresa, kTagEstimacion, QStringLiteral("P"));
    // The annual row of a model once per company, whatever its branches.
    QSet<QString> anuales;
    for (; !r.Eof(); r.MoveNext()) {
        w.datos(texto(r, QStringLiteral("obl_denom")), texto(r, QStringLiteral("obl_nif")));
        const int rama = int(QvaRCom::NuloACero(r.campo(QStringLiteral("ram_cod"))).numero());
        Ventana v;
        InicioActividad(empresa, apli, ejer, v.primerTrimestre, v.primerMes, rama);
        FinActividad(empresa, apli, ejer, v.ultimoTrimestre, v.ultimoMes, rama);
        recorreModelos(apli, r, columnas, v, w, [&](const ModeloFiscal &m, CatalogoModelos::Regla regla) {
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
        });
    }
    w.graba();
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

TransaccionRelleno::TransaccionRelleno(const QString &conn)
{
    if (MotorDe(conn) != Motor::SQLite)
        return;
    t_.emplace(QStringList{conn});
    t_->deshaceEntera();
}

void TransaccionRelleno::confirma()
{
    if (t_)
        t_->confirma();
}

void VaciaTablaTemporal()
{
    // On PostgreSQL a DELETE would leave its rows dead, for every later read to scan.
    const QString c = conn();
    ModSQL::EjecutaSql((MotorDe(c) == Motor::PostgreSQL ? QStringLiteral("TRUNCATE TABLE ") : QStringLiteral("DELETE FROM "))
                           + TablaTemporal(),
                       c);
}

int TrimestreDeMes(int mes)
{
    return (mes - 1) / 3 + 1;
}

namespace {

// The company's registration (alta) or deregistration date; false when the company is not found.
bool fechaEmpresa(long empresa, const QString &apli, const QString &regimen, bool alta, QDate &fecha)
{
    Recordset rs;
    const bool hay = apli == QLatin1String("N")
        ? leeFila(rs, QStringLiteral("SELECT %1 FROM %2 WHERE empcod = ? AND regimen = ?")
                          .arg(alta ? QStringLiteral("empfeca") : QStringLiteral("empfecb"), SqlCatalogo::TablaEmpresas(apli)),
                  {codigoNomina(empresa), regimen})
        : leeFila(rs, QStringLiteral("SELECT %1 FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = ?")
                          .arg(alta ? QStringLiteral("emp_alta") : QStringLiteral("emp_baja")),
                  {qint64(empresa), apli});
    if (hay)
        fecha = QvaRCom::NuloAFecha(rs.campo(0));
    return hay;
}

// The start or the deregistration of the first Kex branch of the year (rama 0: any);
// false when the company has none. A deregistration counts while it is in the year
// or none (the zero date).
bool fechaRama(long empresa, int ejer, int rama, bool alta, QDate &fecha)
{
    QString sql = QStringLiteral("SELECT %1 FROM zavoruzadi.ramas WHERE ram_emp = ? AND ejer = ? AND ram_ini <= ?")
                      .arg(alta ? QStringLiteral("ram_ini") : QStringLiteral("ram_baj"));
    ModSQL::Parametros p{qint64(empresa), ejer, QDate(ejer, 12, 31)};
    if (!alta) {
        sql += QStringLiteral(" AND (ram_baj >= ? OR ram_baj <= ? OR ram_baj IS NULL)");
        p << QDate(ejer, 1, 1) << QDate(1900, 1, 1);
    }
    if (rama != 0) {
        sql += QStringLiteral(" AND ram_cod = ?");
        p << rama;
    }
    Recordset r;
    if (!leeFila(r, sql + QStringLiteral(" ORDER BY ram_cod"), p))
        return false;
    fecha = QvaRCom::NuloAFecha(r.campo(0));
    return true;
}

} // namespace

int FinActividad(long empresa, const QString &apli, int ejer, int &ultimoTrimestre, int &ultimoMes, int rama,
                 const QString &regimen)
{
    ultimoTrimestre = 4;
    ultimoMes = 12;
    QDate baja;
    if (!fechaEmpresa(empresa, apli, regimen, false, baja))
        return FueraDelEjercicio;
    if (!QvaRCom::EsFechaCero(baja) && baja.year() < ejer)
        return FueraDelEjercicio;
    mesDelAno(baja, ejer, ultimoMes, ultimoTrimestre);
    if (apli != QLatin1String("O"))
        return Activa;
    QDate bajaRama;
    if (!fechaRama(empresa, ejer, rama, false, bajaRama))
        return SinRama;
    int mes = 12, trimestre = 4;
    mesDelAno(bajaRama, ejer, mes, trimestre);
    ultimoMes = std::min(ultimoMes, mes);
    ultimoTrimestre = std::min(ultimoTrimestre, trimestre);
    return Activa;
}

int InicioActividad(long empresa, const QString &apli, int ejer, int &primerTrimestre, int &primerMes, int rama,
                    const QString &regimen)
{
    primerTrimestre = 1;
    primerMes = 1;
    QDate alta;
    if (!fechaEmpresa(empresa, apli, regimen, true, alta))
        return FueraDelEjercicio;
    if (!QvaRCom::EsFechaCero(alta) && alta.year() > ejer)
        return FueraDelEjercicio;
    mesDelAno(alta, ejer, primerMes, primerTrimestre);
    if (apli != QLatin1String("O"))
        return Activa;
    QDate inicioRama;
    if (!fechaRama(empresa, ejer, rama, true, inicioRama))
        return SinRama;
    int mes = 1, trimestre = 1;
    mesDelAno(inicioRama, ejer, mes, trimestre);
    primerMes = std::max(primerMes, mes);
    primerTrimestre = std::max(primerTrimestre, trimestre);
    return Activa;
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
        if (leeFila(rs, QStringLiteral("SELECT emp_cif FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = ?"),
                    {qint64(empresa), apli}))
            nif = texto(rs, QStringLiteral("emp_cif"));
    }
    const QString t = nif.trimmed();
    return t.isEmpty() || QStringLiteral("EGHJUV").contains(t.at(0));
}

void CreaObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones)
{
    CreaTablaTemporal();
    AnadeObligaciones(ejer, empresas, aplicaciones);
}

void AnadeObligaciones(int ejer, const QStringList &empresas, const QStringList &aplicaciones)
{
    for (qsizetype i = 0; i < empresas.size(); ++i) {
        long empresa = 0;
        if (!SqlCatalogo::LeeEmpresa(empresas.at(i), 0, empresa) || empresas.at(i).trimmed().isEmpty())
            continue;
        const QString a = aplicaciones.value(i);
        if (a.size() == 2 && a.at(0) == QLatin1Char('N') && QStringLiteral("GAMT").contains(a.at(1)))
            nomina(ejer, empresa, a.right(1));
        else if (a == QLatin1String("O"))
            estimacion(ejer, empresa);
        else if (a == QLatin1String("C"))
            contabilidad(ejer, empresa);
    }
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
