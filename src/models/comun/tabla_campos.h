#pragma once
// A record's table of fields: one entry per column of one of its tables, naming
// the record's field that holds it, its SQL type, how a save writes it, whether
// a load reads it, and the editor control that shows it. The update script of
// the table (checked against it by a test), the save, the load and the copy to
// and from the editor window all follow the one table, so a box is added in one
// place.
//
// The editor is reached through ControlesEditor, the window's controls by
// name: the record never includes a window.

#include "data/conexion.h"
#include "data/edition.h"
#include "data/limites_sql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valor.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// The kind of a column and the SQL type its update script gives it.
enum class TipoColumna {
    Importe,   // DOUBLE PRECISION
    Entero,    // INTEGER
    Texto,     // VARCHAR(ancho)
    Fecha,     // DATE; the zero date stored as 1900-01-01
    Marca,     // VARCHAR(1): a Boolean field as "S" or "N"
};

// How a save writes a column.
enum class Escritura {
    Clave,             // the insert writes it; the row is found by it
    Alta,              // only the insert writes it
    Siempre,           // the insert and every update write it
    Nunca,             // no save writes it (a state change or the filing does)
};

// How the copy to and from the editor treats a field.
enum class Copia {
    Ninguna,
    Ambos,     // shown, and read back
    Muestra,   // shown only: the record computes it
    FinAno,    // shown; read back only while the year-end page is on, cleared otherwise
};

// The control that shows a field: a box (number, text or date, after the field's
// type), a check box, or a list whose items begin with their one-letter code.
enum class Control { Caja, Casilla, Lista };

// The editions that have a column.
enum class Ediciones { Todas, Desde2021, Hasta2020 };

// The controls of a model's editor window by name, as the window designer names
// them; an element of a control array is named with its index, "Txtp1(9)".
class ControlesEditor {
public:
    virtual ~ControlesEditor() = default;
    // Number boxes.
    virtual double numero(const QString &control) const = 0;
    virtual void ponNumero(const QString &control, double valor) = 0;
    // Text boxes; for a list, its displayed text.
    virtual QString texto(const QString &control) const = 0;
    virtual void ponTexto(const QString &control, const QString &valor) = 0;
    // Date boxes; an empty box is the zero date.
    virtual QDate fecha(const QString &control) const = 0;
    virtual void ponFecha(const QString &control, const QDate &valor) = 0;
    // Check boxes: ticked or not, and the box's tag.
    virtual bool marcado(const QString &control) const = 0;
    virtual void ponMarcado(const QString &control, bool valor) = 0;
    virtual QString etiqueta(const QString &control) const = 0;
    // Lists: their items, the selected item (-1 none), whether shown.
    virtual QStringList elementos(const QString &control) const = 0;
    virtual void ponElementos(const QString &control, const QStringList &elementos) = 0;
    virtual void ponIndice(const QString &control, int indice) = 0;
    virtual void ponVisible(const QString &control, bool visible) = 0;
    // Whether page `indice` of the window's tab strip is switched on.
    virtual bool fichaActiva(int indice) const = 0;
};

// One column of a record's table.
template <class R> struct CampoTabla {
    using Miembro = std::variant<std::monostate, double R::*, int R::*, QString R::*, QDate R::*, bool R::*>;
    using Calculo = QVariant (*)(const R &);

    QString columna;
    Miembro miembro;                          // the field; none for a column the save computes
    TipoColumna tipo = TipoColumna::Importe;
    int ancho = 0;                            // characters of a text column
    Escritura escritura = Escritura::Siempre;
    bool carga = true;                        // a load reads it into the field
    Calculo valor = nullptr;                  // what the save writes in place of the field
    QString control;                          // the editor control; empty: none
    Copia copia = Copia::Ninguna;
    Control clase = Control::Caja;
    Ediciones ediciones = Ediciones::Todas;

    // --- Set-up of an entry, chained after its maker ---------------------------------
    CampoTabla clave() const { CampoTabla c = *this; c.escritura = Escritura::Clave; c.carga = false; return c; }
    CampoTabla alta() const { CampoTabla c = *this; c.escritura = Escritura::Alta; return c; }
    CampoTabla nunca() const { CampoTabla c = *this; c.escritura = Escritura::Nunca; return c; }
    CampoTabla sinCarga() const { CampoTabla c = *this; c.carga = false; return c; }
    CampoTabla cargada() const { CampoTabla c = *this; c.carga = true; return c; }
    CampoTabla graba(Calculo f) const { CampoTabla c = *this; c.valor = f; return c; }
    CampoTabla editor(const QString &ctl, Copia cp = Copia::Ambos) const
    { CampoTabla c = *this; c.control = ctl; c.copia = cp; return c; }
    CampoTabla casilla(const QString &ctl) const { CampoTabla c = editor(ctl); c.clase = Control::Casilla; return c; }
    CampoTabla lista(const QString &ctl) const { CampoTabla c = editor(ctl); c.clase = Control::Lista; return c; }
    CampoTabla finAno(const QString &ctl = QString()) const { return editor(ctl, Copia::FinAno); }
    CampoTabla desde2021() const { CampoTabla c = *this; c.ediciones = Ediciones::Desde2021; return c; }
    CampoTabla hasta2020() const { CampoTabla c = *this; c.ediciones = Ediciones::Hasta2020; return c; }

    bool enEdicion(const Edition &e) const
    {
        return ediciones == Ediciones::Todas || (ediciones == Ediciones::Desde2021) != e.es2020();
    }
    bool tieneMiembro() const { return !std::holds_alternative<std::monostate>(miembro); }

    // The SQL type of the column, as its update script declares it.
    QString tipoSql() const
    {
        switch (tipo) {
        case TipoColumna::Importe: return QStringLiteral("DOUBLE PRECISION");
        case TipoColumna::Entero: return QStringLiteral("INTEGER");
        case TipoColumna::Texto: return QStringLiteral("VARCHAR(%1)").arg(ancho);
        case TipoColumna::Fecha: return QStringLiteral("DATE");
        case TipoColumna::Marca: return QStringLiteral("VARCHAR(1)");
        }
        return QString();
    }
};

template <class R> using TablaCampos = std::vector<CampoTabla<R>>;

// --- Makers of entries: the column, the field, and the type it gives ---------------------
namespace Campo {
template <class R> CampoTabla<R> Importe(const QString &col, double R::*m)
{ CampoTabla<R> c; c.columna = col; c.miembro = m; c.tipo = TipoColumna::Importe; return c; }
template <class R> CampoTabla<R> Entero(const QString &col, int R::*m)
{ CampoTabla<R> c; c.columna = col; c.miembro = m; c.tipo = TipoColumna::Entero; return c; }
template <class R> CampoTabla<R> Texto(const QString &col, QString R::*m, int ancho)
{ CampoTabla<R> c; c.columna = col; c.miembro = m; c.tipo = TipoColumna::Texto; c.ancho = ancho; return c; }
template <class R> CampoTabla<R> Fecha(const QString &col, QDate R::*m)
{ CampoTabla<R> c; c.columna = col; c.miembro = m; c.tipo = TipoColumna::Fecha; return c; }
template <class R> CampoTabla<R> Marca(const QString &col, bool R::*m)
{ CampoTabla<R> c; c.columna = col; c.miembro = m; c.tipo = TipoColumna::Marca; return c; }
// A column the save computes; no load reads it.
template <class R> CampoTabla<R> Calculada(const QString &col, TipoColumna tipo, int ancho,
                                           typename CampoTabla<R>::Calculo f)
{ CampoTabla<R> c; c.columna = col; c.tipo = tipo; c.ancho = ancho; c.valor = f; c.carga = false; return c; }
}

// --- What the mechanism does with a table -------------------------------------------------
namespace TablaCampo {

// The state column of every return row.
inline const QString kColumnaEstado = QStringLiteral("list");

// The zero date as the tables store it.
inline QDate FechaCeroTabla() { return QDate(1900, 1, 1); }

// What the save binds for the column: the computed value or the field's, a text
// cut to its width (an emoji one character, never split) and never Null, a Boolean
// as "S" or "N", the zero date as 1900-01-01.
template <class R> QVariant Escribe(const R &r, const CampoTabla<R> &c)
{
    if (c.valor)
        return c.valor(r);
    return std::visit(
        [&](auto m) -> QVariant {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>) {
                return QVariant();
            } else if constexpr (std::is_same_v<M, double R::*> || std::is_same_v<M, int R::*>) {
                return QVariant(r.*m);
            } else if constexpr (std::is_same_v<M, QString R::*>) {
                QString s = c.ancho > 0 ? QvaRCom::Corta(r.*m, c.ancho) : r.*m;
                return QVariant(s.isNull() ? QStringLiteral("") : s);
            } else if constexpr (std::is_same_v<M, QDate R::*>) {
                return QVariant(QvaRCom::EsFechaCero(r.*m) ? FechaCeroTabla() : r.*m);
            } else {
                return QVariant((r.*m) ? QStringLiteral("S") : QStringLiteral("N"));
            }
        },
        c.miembro);
}

// Reads a stored value into the field: Null reads as 0, the empty text or the
// zero date; a Boolean is true only for exactly "S".
template <class R> void Lee(R &r, const CampoTabla<R> &c, const Valor &v)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, double R::*>)
                r.*m = QvaRCom::NuloACero(v).aNumero();
            else if constexpr (std::is_same_v<M, int R::*>)
                r.*m = int(QvaRCom::NuloACero(v).aNumero());
            else if constexpr (std::is_same_v<M, QString R::*>)
                r.*m = QvaRCom::NuloACadena(v);
            else if constexpr (std::is_same_v<M, QDate R::*>)
                r.*m = QvaRCom::NuloAFecha(v);
            else if constexpr (std::is_same_v<M, bool R::*>)
                r.*m = QvaRCom::NuloACadena(v) == QLatin1String("S");
        },
        c.miembro);
}

// Gives the field its value of a new record.
template <class R> void Limpia(R &r, const CampoTabla<R> &c)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, double R::*>)
                r.*m = 0;
            else if constexpr (std::is_same_v<M, int R::*>)
                r.*m = 0;
            else if constexpr (std::is_same_v<M, QString R::*>)
                r.*m = QString();
            else if constexpr (std::is_same_v<M, QDate R::*>)
                r.*m = QvaRCom::FechaCero();
            else if constexpr (std::is_same_v<M, bool R::*>)
                r.*m = false;
        },
        c.miembro);
}

// The field into its control.
template <class R> void Asigna(const R &r, const CampoTabla<R> &c, ControlesEditor &e)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, double R::*> || std::is_same_v<M, int R::*>) {
                e.ponNumero(c.control, double(r.*m));
            } else if constexpr (std::is_same_v<M, QString R::*>) {
                if (c.clase == Control::Casilla)
                    e.ponMarcado(c.control, ModSQL::EsMarcado(Valor(r.*m)));
                else if (c.clase == Control::Lista)
                    e.ponIndice(c.control, ModSQL::BuscaEnLista(e.elementos(c.control), r.*m, 1, false));
                else
                    e.ponTexto(c.control, r.*m);
            } else if constexpr (std::is_same_v<M, QDate R::*>) {
                e.ponFecha(c.control, r.*m);
            } else if constexpr (std::is_same_v<M, bool R::*>) {
                e.ponMarcado(c.control, r.*m);
            }
        },
        c.miembro);
}

// The control into its field: a check box as "S"/"N" ("X" when its tag is "X"),
// a list as the first character of its displayed text.
template <class R> void Recupera(R &r, const CampoTabla<R> &c, const ControlesEditor &e)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, double R::*>) {
                r.*m = e.numero(c.control);
            } else if constexpr (std::is_same_v<M, int R::*>) {
                r.*m = int(e.numero(c.control));
            } else if constexpr (std::is_same_v<M, QString R::*>) {
                if (c.clase == Control::Casilla)
                    r.*m = ModSQL::ValorCheck(e.marcado(c.control), e.etiqueta(c.control));
                else if (c.clase == Control::Lista)
                    r.*m = e.texto(c.control).left(1);
                else
                    r.*m = e.texto(c.control);
            } else if constexpr (std::is_same_v<M, QDate R::*>) {
                r.*m = e.fecha(c.control);
            } else if constexpr (std::is_same_v<M, bool R::*>) {
                r.*m = e.marcado(c.control);
            }
        },
        c.miembro);
}

// Every field that has a control, into the editor (those `cual` accepts) and back.
template <class R, class Filtro> void AsignaCampos(const R &r, const TablaCampos<R> &campos, ControlesEditor &e, Filtro cual)
{
    for (const CampoTabla<R> &c : campos)
        if (!c.control.isEmpty() && cual(c))
            Asigna(r, c, e);
}
template <class R> void AsignaCampos(const R &r, const TablaCampos<R> &campos, ControlesEditor &e)
{
    AsignaCampos(r, campos, e, [](const CampoTabla<R> &) { return true; });
}
// A shown-only box (Copia::Muestra) is not read back: the record computes it.
template <class R> void RecuperaCampos(R &r, const TablaCampos<R> &campos, const ControlesEditor &e)
{
    for (const CampoTabla<R> &c : campos)
        if (!c.control.isEmpty() && c.copia != Copia::Muestra)
            Recupera(r, c, e);
}

// "SELECT <the loaded columns> FROM tabla".
template <class R> QString Seleccion(const QString &tabla, const TablaCampos<R> &campos, const Edition &ed)
{
    QStringList cols;
    for (const CampoTabla<R> &c : campos)
        if (c.carga && c.enEdicion(ed))
            cols << c.columna;
    return QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla;
}

// Every loaded column of the current row into its field.
template <class R> void Carga(R &r, const TablaCampos<R> &campos, const Recordset &rs, const Edition &ed)
{
    for (const CampoTabla<R> &c : campos)
        if (c.carga && c.enEdicion(ed))
            Lee(r, c, rs.campo(c.columna));
}

// Whether a save of a new row writes the column.
template <class R> bool SeInserta(const CampoTabla<R> &c, const Edition &ed)
{
    return c.escritura != Escritura::Nunca && c.enEdicion(ed);
}

// "INSERT INTO tabla (<every column a save writes>)": the same for every row of an edition.
template <class R> QString CabeceraInsercion(const QString &tabla, const TablaCampos<R> &campos, const Edition &ed)
{
    QStringList cols;
    for (const CampoTabla<R> &c : campos)
        if (SeInserta(c, ed))
            cols << c.columna;
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The record's values of those columns, in their order.
template <class R> void ValoresInsercion(const TablaCampos<R> &campos, const R &r, const Edition &ed, ModSQL::Parametros &p)
{
    for (const CampoTabla<R> &c : campos)
        if (SeInserta(c, ed))
            p << Escribe(r, c);
}

// The marks of a row of n values: "(?,?,...)".
inline QString MarcasFila(qsizetype n)
{
    QStringList marcas;
    for (qsizetype i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("(") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The insert of the record: every column a save writes.
template <class R>
QString Insercion(const QString &tabla, const TablaCampos<R> &campos, const R &r, const Edition &ed,
                  ModSQL::Parametros &p)
{
    const qsizetype antes = p.size();
    ValoresInsercion(campos, r, ed, p);
    return CabeceraInsercion(tabla, campos, ed) + QStringLiteral(" VALUES ") + MarcasFila(p.size() - antes);
}

// Rows inserted under one header in as few multi-row statements as the engine takes
// well (ModSQL::ValoresPorSentencia): a row of another header, or one past the values
// a statement takes, writes the rows gathered before it.
class LoteInsercion {
public:
    // With aparte, each statement is handed back there unsent (to go with another write).
    explicit LoteInsercion(QString conn, QList<ModSQL::Sentencia> *aparte = nullptr)
        : conn_(std::move(conn)), maximo_(ModSQL::ValoresPorSentencia(conn_)), aparte_(aparte)
    {
    }

    // With PostgreSQL's server the rows go in one statement of one text whatever their
    // number, their values one JSON text read by the table's own row type (its columns'
    // types convert them), so the server plans it once a run, where a statement of a
    // batch's own size was planned anew for each size (some 40 us a row); rows a value of
    // which has no JSON form go as on other engines.
    void enUnTexto() { json_ = MotorDe(conn_) == Motor::PostgreSQL; }

    void anade(const QString &cabecera, const ModSQL::Parametros &fila)
    {
        if (filas_ > 0 && (cabecera_ != cabecera || valores_.size() + fila.size() > maximo_))
            graba();
        cabecera_ = cabecera;
        columnas_ = fila.size();
        valores_ << fila;
        ++filas_;
    }

    // Writes the rows gathered; the batch is empty again whatever the statement does.
    void graba()
    {
        if (filas_ == 0)
            return;
        const ModSQL::Parametros valores = std::exchange(valores_, {});
        const qsizetype todas = std::exchange(filas_, 0);
        std::optional<ModSQL::Sentencia> s;
        if (json_)
            s = EnJson(cabecera_, valores, columnas_);
        if (!s) {
            QStringList filas;
            const QString marcas = MarcasFila(columnas_);
            for (qsizetype i = 0; i < todas; ++i)
                filas << marcas;
            s = ModSQL::Sentencia{cabecera_ + QStringLiteral(" VALUES ") + filas.join(QLatin1Char(',')), valores};
        }
        if (aparte_)
            *aparte_ << *s;
        else
            ModSQL::EjecutaSql(s->sql, s->parametros, conn_, true);
    }

    // The rows of "INSERT INTO tabla (columns)" as one statement over their JSON text:
    // "INSERT INTO tabla (columns) SELECT columns FROM json_populate_recordset(NULL::tabla, ?)".
    // None when the header is not of that form or a value has no JSON form.
    static std::optional<ModSQL::Sentencia> EnJson(const QString &cabecera, const ModSQL::Parametros &valores, qsizetype columnas)
    {
        static const QRegularExpression forma(QStringLiteral("^INSERT INTO (\\w+(?:\\.\\w+)?) \\((\\w+(?:,\\w+)*)\\)$"));
        const QRegularExpressionMatch m = forma.match(cabecera);
        if (!m.hasMatch())
            return std::nullopt;
        const QString cols = m.captured(2).toLower();
        const QStringList nombres = cols.split(QLatin1Char(','));
        if (nombres.size() != columnas)
            return std::nullopt;
        const QString json = ModSQL::FilasEnJson(nombres, valores);
        if (json.isEmpty())
            return std::nullopt;
        return ModSQL::Sentencia{QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, CAST(? AS JSON))")
                                     .arg(m.captured(1), cols),
                                 {json}};
    }

private:
    QString conn_;
    int maximo_;
    QList<ModSQL::Sentencia> *aparte_;
    bool json_ = false;
    QString cabecera_;
    qsizetype columnas_ = 0;
    qsizetype filas_ = 0;
    ModSQL::Parametros valores_;
};

// New rows of one table inserted with the values alike on every row bound once: the
// columns of `comunes` that hold one value in every row go once in the statement's
// SELECT, the others row by row in its VALUES list, "INSERT INTO t (<alike>, <others>)
// SELECT ?, ..., v.* FROM (VALUES (?, ...), ...) AS v", in as few statements as the
// engine takes well (ModSQL::ValoresPorSentencia). On PostgreSQL the values of the SELECT and of the first row are
// typed as their columns (the engine takes an untyped value there as text).
template <class R>
QList<ModSQL::Sentencia> InsercionConComunes(const QString &tabla, const TablaCampos<R> &campos, const QList<R> &filas,
                                             const Edition &ed, const QStringList &comunes, const QString &conn)
{
    const bool postgres = MotorDe(conn) == Motor::PostgreSQL;
    QList<const CampoTabla<R> *> columnas;
    for (const CampoTabla<R> &c : campos)
        if (SeInserta(c, ed))
            columnas << &c;
    QList<ModSQL::Parametros> valores;
    for (const R &r : filas) {
        ModSQL::Parametros p;
        for (const CampoTabla<R> *c : std::as_const(columnas))
            p << Escribe(r, *c);
        valores << p;
    }
    QList<qsizetype> unaVez, porFila;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        bool igual = comunes.contains(columnas.at(i)->columna);
        for (qsizetype f = 1; igual && f < valores.size(); ++f)
            igual = valores.at(f).at(i) == valores.at(0).at(i);
        (igual ? unaVez : porFila) << i;
    }
    if (porFila.isEmpty() && !unaVez.isEmpty())
        porFila << unaVez.takeLast();
    const auto marca = [&](qsizetype i, bool tipada) {
        if (!postgres || !tipada)
            return QStringLiteral("?");
        const CampoTabla<R> &c = *columnas.at(i);
        // A text cut to its width already: no width, so that a longer one is refused, not cut.
        const QString tipo = c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Marca ? QStringLiteral("VARCHAR")
                                                                                            : c.tipoSql();
        return QStringLiteral("CAST(? AS %1)").arg(tipo);
    };
    QStringList nombres, seleccion;
    for (qsizetype i : std::as_const(unaVez)) {
        nombres << columnas.at(i)->columna;
        seleccion << marca(i, true);
    }
    for (qsizetype i : std::as_const(porFila))
        nombres << columnas.at(i)->columna;
    seleccion << QStringLiteral("v.*");
    const QString cabecera = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + nombres.join(QLatin1Char(','))
                             + QStringLiteral(") SELECT ") + seleccion.join(QLatin1Char(',')) + QStringLiteral(" FROM (VALUES ");
    const qsizetype maximo = ModSQL::ValoresPorSentencia(conn) - unaVez.size();
    const qsizetype filasPorSentencia = std::max<qsizetype>(1, maximo / std::max<qsizetype>(1, porFila.size()));
    QList<ModSQL::Sentencia> r;
    for (qsizetype desde = 0; desde < valores.size(); desde += filasPorSentencia) {
        ModSQL::Sentencia s;
        for (qsizetype i : std::as_const(unaVez))
            s.parametros << valores.at(0).at(i);
        QStringList filasSql;
        for (qsizetype f = desde; f < std::min(valores.size(), desde + filasPorSentencia); ++f) {
            QStringList marcas;
            for (qsizetype i : std::as_const(porFila)) {
                marcas << marca(i, f == desde);
                s.parametros << valores.at(f).at(i);
            }
            filasSql << QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        s.sql = cabecera + filasSql.join(QLatin1Char(',')) + QStringLiteral(") AS v");
        r << s;
    }
    return r;
}

// The condition that finds the record's stored row: each key column (clave) of
// the edition equal to what the save writes for it, its values appended.
template <class R>
QString CondicionClave(const TablaCampos<R> &campos, const R &r, const Edition &ed, ModSQL::Parametros &p)
{
    QStringList condiciones;
    for (const CampoTabla<R> &c : campos)
        if (c.escritura == Escritura::Clave && c.enEdicion(ed)) {
            condiciones << c.columna + QStringLiteral(" = ?");
            p << Escribe(r, c);
        }
    return condiciones.join(QStringLiteral(" AND "));
}

// The update of the stored row (found by the condition and its values): every
// column an update writes.
template <class R>
QString Actualizacion(const QString &tabla, const TablaCampos<R> &campos, const R &r, const Edition &ed,
                      const QString &condicion, const ModSQL::Parametros &pc, ModSQL::Parametros &p)
{
    QStringList asignaciones;
    for (const CampoTabla<R> &c : campos) {
        if (!c.enEdicion(ed))
            continue;
        if (c.escritura != Escritura::Siempre)
            continue;
        asignaciones << c.columna + QStringLiteral(" = ?");
        p << Escribe(r, c);
    }
    p.append(pc);
    return QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(','))
         + QStringLiteral(" WHERE ") + condicion;
}

}
