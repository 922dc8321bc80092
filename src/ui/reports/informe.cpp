/*
 * Reads a report template from JSON, fills it with rows and renders it as HTML that is paginated,
 * painted on a printer or written to a file. The usual order is abre, then parameters and formula
 * texts, then leeDatos, then the output. cuerpo turns the sorted rows into HTML pieces, evaluating
 * the template's expressions with Lector, which calls back into the report for fields, formulas
 * and parameters. Counting, printing and searching all cut the pages with paginasDe, so their page
 * numbers agree for the same printer settings. Failures in the template or its data are thrown as
 * ErrorInforme.
 */
#include "reporting/informe.h"

#include "data/errorsql.h"
#include "data/modsql.h"

#include <QHash>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A formula that reaches itself through others would recurse without end; valorFormula throws once
// the depth passes this value.
constexpr int kProfundidadMaxima = 20;

// Goes by the stored type, not by the look of the value: the text "12" is not a number here.
// Joining with +, comparing and the plain text form all depend on this.
bool esNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool esNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Digits grouped by three with '.', decimal ',' (the Spanish listing form).
QString conMiles(double d, int decimales)
{
    // Rounded before the sign is decided, so that -0.004 with two decimals prints "0,00" and not
    // "-0,00". -1234567.891 gives "-1.234.567,89".
    const double r = std::round(std::abs(d) * std::pow(10.0, decimales)) / std::pow(10.0, decimales);
    QString s = QString::number(r, 'f', decimales);
    QString entera = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = decimales > 0 ? s.section(QLatin1Char('.'), 1, 1) : QString();
    // Working from the right keeps the positions still to come valid: "1234567" becomes "1234.567"
    // and then "1.234.567".
    for (int i = int(entera.size()) - 3; i > 0; i -= 3)
        entera.insert(i, QLatin1Char('.'));
    QString out = entera + (decimales > 0 ? QLatin1Char(',') + frac : QString());
    if (d < 0 && r != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QDate comoFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Ten characters hold the date in both forms, so a time after it is ignored:
    // "2024-03-05T10:00:00" is read as 5 March 2024. Text in neither form gives an invalid date,
    // which the caller has to test.
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The text of a value inside an expression that joins texts.
QString textoDe(const QVariant &v)
{
    if (esNulo(v))
        return QString();
    if (esNumero(v)) {
        const double d = v.toDouble();
        // A whole number prints without decimals, others with two: 12.0 gives "12", 12.5 gives
        // "12,50". The limit keeps the conversion to a 64-bit integer in range.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return comoFecha(v).toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

double numeroDe(const QVariant &v)
{
    if (esNulo(v))
        return 0;
    if (esNumero(v))
        return v.toDouble();
    bool ok = false;
    // Accepts a decimal comma or point, "12,5" or "12.5". Text that is not a number throws instead
    // of counting as zero; a null value has already returned 0 above.
    const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw ErrorInforme(QStringLiteral("Se esperaba un número: ") + v.toString());
    return d;
}

// Expressions of the templates: a recursive-descent reader.
class Lector {
public:
    using Resuelve = std::function<QVariant(QChar clase, const QString &nombre)>;
    // Precedence comes from the call order: suma reads its operands with producto, and producto
    // reads its own with factor, so 2+3*4 gives 14. Operators of one level apply from left to
    // right: 10-4-3 gives 3. pos_ moves forward through the text and is shared by all the readers.
    Lector(const QString &s, Resuelve r) : s_(s), r_(std::move(r)) {}

    QVariant lee()
    {
        salta();
        // A blank expression is valid and gives an empty text.
        if (pos_ >= s_.size())
            return QString();
        QVariant v = suma();
        salta();
        // Anything left after a complete expression is an error: "2 3" fails at the 3 instead of
        // returning 2.
        if (pos_ < s_.size())
            falla();
        return v;
    }

private:
    [[noreturn]] void falla() const
    {
        throw ErrorInforme(QStringLiteral("Error en la fórmula: ") + s_);
    }
    void salta()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    QVariant suma()
    {
        QVariant a = producto();
        for (;;) {
            salta();
            if (pos_ >= s_.size()) return a;
            const QChar op = s_.at(pos_);
            if (op != QLatin1Char('+') && op != QLatin1Char('-')) return a;
            ++pos_;
            const QVariant b = producto();
            // + adds when both sides are numbers or null and joins texts otherwise. As it works
            // from the left, 1 + 2 + ' km' gives "3 km", while 'n' + 1 + 2 gives "n12". The minus
            // sign always calculates.
            if (op == QLatin1Char('+') && !((esNumero(a) || esNulo(a)) && (esNumero(b) || esNulo(b))))
                a = textoDe(a) + textoDe(b);
            else
                a = op == QLatin1Char('+') ? numeroDe(a) + numeroDe(b) : numeroDe(a) - numeroDe(b);
        }
    }
    QVariant producto()
    {
        QVariant a = factor();
        for (;;) {
            salta();
            if (pos_ >= s_.size()) return a;
            const QChar op = s_.at(pos_);
            if (op != QLatin1Char('*') && op != QLatin1Char('/')) return a;
            ++pos_;
            const double y = numeroDe(factor());
            // Stopped here, since a floating-point division would go on with infinity or NaN and
            // print it in the listing.
            if (op == QLatin1Char('/') && y == 0)
                throw ErrorInforme(QStringLiteral("División por cero en la fórmula: ") + s_);
            a = op == QLatin1Char('*') ? numeroDe(a) * y : numeroDe(a) / y;
        }
    }
    QVariant factor()
    {
        salta();
        if (pos_ >= s_.size()) falla();
        const QChar c = s_.at(pos_);
        if (c == QLatin1Char('(')) {
            ++pos_;
            QVariant v = suma();
            salta();
            if (pos_ >= s_.size() || s_.at(pos_) != QLatin1Char(')')) falla();
            ++pos_;
            return v;
        }
        if (c == QLatin1Char('-')) {
            ++pos_;
            // Binds tighter than * and /, as it takes just the next factor.
            return -numeroDe(factor());
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString t;
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size()) falla();
                if (s_.at(pos_) == c) {
                    // A quote doubled inside the text stands for one quote: 'd''or' gives d'or.
                    // The other kind of quote needs no doubling.
                    if (pos_ + 1 < s_.size() && s_.at(pos_ + 1) == c) { t += c; pos_ += 2; continue; }
                    ++pos_;
                    return t;
                }
                t += s_.at(pos_++);
            }
        }
        if (c == QLatin1Char('{')) {
            const qsizetype fin = s_.indexOf(QLatin1Char('}'), pos_);
            if (fin < 0) falla();
            QString dentro = s_.mid(pos_ + 1, fin - pos_ - 1).trimmed();
            // The cursor is moved past the brace before the name is resolved. A nested formula is
            // read by a Lector of its own, so this position is not disturbed.
            pos_ = fin + 1;
            // A space marks a plain field, '@' a formula and '?' a parameter; evaluaEn chooses the
            // lookup by this mark.
            QChar clase = QLatin1Char(' ');
            if (dentro.startsWith(QLatin1Char('@')) || dentro.startsWith(QLatin1Char('?'))) {
                clase = dentro.at(0);
                dentro = dentro.mid(1).trimmed();
            }
            if (dentro.isEmpty()) falla();
            return r_(clase, dentro);
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype ini = pos_;
            while (pos_ < s_.size() && (s_.at(pos_).isDigit() || s_.at(pos_) == QLatin1Char('.')))
                ++pos_;
            bool ok = false;
            const double d = s_.mid(ini, pos_ - ini).toDouble(&ok);
            if (!ok) falla();
            return d;
        }
        falla();
    }

    QString s_;
    qsizetype pos_ = 0;
    Resuelve r_;
};

QString cadena(const QJsonObject &o, const char *clave)
{
    // A missing key, or a value that is not a string, gives an empty text, so optional keys need
    // no test in abre.
    return o.value(QLatin1String(clave)).toString();
}

QStringList lista(const QJsonValue &v)
{
    QStringList out;
    // A template may give a single line as a plain string instead of an array of one.
    if (v.isString()) {
        out << v.toString();
        return out;
    }
    const QJsonArray a = v.toArray();
    for (const QJsonValue &x : a)
        out << x.toString();
    return out;
}

// Nulls sort first and equal each other; two numbers compare by value, so 9 comes before 10. Any
// other pair compares as text in the user's locale without regard to case, and a number facing a
// text is compared as text too.
int compara(const QVariant &a, const QVariant &b)
{
    const bool na = esNulo(a), nb = esNulo(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (esNumero(a) && esNumero(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(textoDe(a).toUpper(), textoDe(b).toUpper());
}

}

// Throws when the file cannot be opened or does not hold a JSON object. Keys that are absent leave
// their member empty, and the later steps treat empty as "not used".
std::shared_ptr<Informe> Informe::abre(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorInforme(QStringLiteral("No se puede abrir el informe ") + QFileInfo(ruta).fileName());
    QJsonParseError err;
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !d.isObject())
        throw ErrorInforme(QStringLiteral("El informe %1 no es válido: %2").arg(QFileInfo(ruta).fileName(), err.errorString()));
    const QJsonObject o = d.object();
    auto inf = std::make_shared<Informe>();
    inf->ruta_ = ruta;
    inf->titulo_ = cadena(o, "titulo");
    inf->tabla_ = cadena(o, "tabla");
    const QJsonObject origen = o.value(QLatin1String("origen")).toObject();
    inf->origenSql_ = cadena(origen, "sql");
    inf->origenProc_ = cadena(origen, "procedimiento");
    inf->origenTabla_ = cadena(origen, "tabla");
    const QJsonObject celdas = origen.value(QLatin1String("celdas")).toObject();
    inf->separadorCeldas_ = cadena(celdas, "separador");
    if (inf->separadorCeldas_.isEmpty())
        inf->separadorCeldas_ = QStringLiteral("|");
    const QJsonArray bloques = celdas.value(QLatin1String("bloques")).toArray();
    for (const QJsonValue &v : bloques) {
        BloqueCeldas b;
        const QJsonObject constantes = v.toObject().value(QLatin1String("constantes")).toObject();
        // QJsonObject goes through its keys in sorted order, so the fields of a block come
        // alphabetically and not as they are written in the template.
        for (auto it = constantes.constBegin(); it != constantes.constEnd(); ++it)
            b.constantes.append({it.key(), it.value().toString()});
        const QJsonObject campos = v.toObject().value(QLatin1String("campos")).toObject();
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            b.campos.append({it.key(), it.value().toString()});
        inf->bloquesCeldas_ << b;
    }
    if (inf->tabla_.isEmpty())
        inf->tabla_ = inf->origenTabla_;
    const QJsonArray formulas = o.value(QLatin1String("formulas")).toArray();
    for (const QJsonValue &v : formulas)
        inf->formulas_ << Formula{cadena(v.toObject(), "nombre"), cadena(v.toObject(), "texto")};
    const QJsonArray parametros = o.value(QLatin1String("parametros")).toArray();
    // The value starts invalid, which marks the parameter as not given until ponParametro sets it.
    for (const QJsonValue &v : parametros)
        inf->parametros_ << Parametro{cadena(v.toObject(), "nombre"), cadena(v.toObject(), "tipo"), QVariant()};
    inf->cabecera_ = lista(o.value(QLatin1String("cabecera")));
    const QJsonArray columnas = o.value(QLatin1String("columnas")).toArray();
    for (const QJsonValue &v : columnas) {
        const QJsonObject c = v.toObject();
        Columna col;
        col.titulo = cadena(c, "titulo");
        col.campo = cadena(c, "campo");
        col.formula = cadena(c, "formula");
        col.formato = cadena(c, "formato").toLower();
        col.alinea = cadena(c, "alinea").toLower();
        // A relative weight, not a size; 0 means not given, and cuerpo then counts it as 10.
        col.ancho = c.value(QLatin1String("ancho")).toInt(0);
        col.visible = cadena(c, "visible");
        inf->columnas_ << col;
    }
    inf->orden_ = lista(o.value(QLatin1String("orden")));
    const QJsonObject g = o.value(QLatin1String("grupo")).toObject();
    inf->grupoCampo_ = cadena(g, "campo");
    inf->grupoCabecera_ = cadena(g, "cabecera");
    inf->grupoPie_ = cadena(g, "pie");
    inf->grupoPagina_ = cadena(g, "pagina");
    inf->totales_ = lista(o.value(QLatin1String("totales")));
    inf->pie_ = lista(o.value(QLatin1String("pie")));
    inf->apaisado_ = cadena(o, "orientacion").compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0;
    return inf;
}

// Returns a position counted from 1, with 0 for "not found", and ignores case. ponTextoFormula and
// textoFormula take the same numbering.
int Informe::buscaFormula(const QString &nombre) const
{
    const QString buscado = (QStringLiteral("{@") + nombre + QLatin1Char('}')).toUpper();
    for (int i = 0; i < formulas_.size(); ++i)
        if ((QStringLiteral("{@") + formulas_.at(i).nombre + QLatin1Char('}')).toUpper() == buscado)
            return i + 1;
    return 0;
}

void Informe::ponTextoFormula(int posicion, const QString &texto)
{
    // Refuses the 0 that buscaFormula gives for an unknown name, so the result of a failed lookup
    // cannot change the wrong formula. textoFormula, in contrast, answers an empty text for a bad
    // position.
    if (posicion < 1 || posicion > formulas_.size())
        throw ErrorInforme(QStringLiteral("Índice de fórmula no válido: %1").arg(posicion));
    formulas_[posicion - 1].texto = texto;
}

QString Informe::textoFormula(int posicion) const
{
    return posicion >= 1 && posicion <= formulas_.size() ? formulas_.at(posicion - 1).texto : QString();
}

void Informe::ponParametro(int posicion, const QVariant &valor)
{
    // Positions count from 1, in the order in which the template declares its parameters.
    if (posicion < 1 || posicion > parametros_.size())
        throw ErrorInforme(QStringLiteral("El informe no tiene el parámetro %1").arg(posicion));
    parametros_[posicion - 1].valor = valor;
}

void Informe::ordena(const QStringList &campos)
{
    // The first table's fields: those of the rows once they are known, the
    // columns' fields otherwise.
    QStringList conocidos = campos_;
    if (conocidos.isEmpty())
        for (const Columna &c : columnas_)
            if (!c.campo.isEmpty()) conocidos << c.campo;
    // The new order replaces the template's. Names that match no known field are left out without
    // an error, and the known spelling is stored; if none matches, the order is empty and
    // filasOrdenadas falls back to the group's field.
    orden_.clear();
    for (const QString &c : campos) {
        const QString n = c.trimmed();
        for (const QString &k : conocidos)
            if (k.compare(n, Qt::CaseInsensitive) == 0) { orden_ << k; break; }
    }
}

void Informe::ponDatos(const Recordset &rs)
{
    ponDatos(rs.nombresCampos(), rs.filas());
}

void Informe::ponDatos(const QStringList &campos, const QList<QVector<QVariant>> &filas)
{
    campos_ = campos;
    filas_ = filas;
    // Set even when there are no rows: a report without rows has still been given its data.
    hayDatos_ = true;
}

void Informe::leeCeldas()
{
    // The columns are the fields of all the blocks put together, in the order in which they first
    // appear. A row has a place for each of them, and those its own block does not supply stay as
    // empty text.
    QStringList campos;
    for (const BloqueCeldas &b : bloquesCeldas_) {
        for (const auto &c : b.constantes)
            if (!campos.contains(c.first, Qt::CaseInsensitive)) campos << c.first;
        for (const auto &c : b.campos)
            if (!campos.contains(c.first, Qt::CaseInsensitive)) campos << c.first;
    }
    QList<QVector<QVariant>> filas;
    for (const BloqueCeldas &b : bloquesCeldas_) {
        QList<QStringList> columnas;
        qsizetype n = 0;
        for (const auto &c : b.campos) {
            // Cells come out of the report's formulas, so their texts must be set before leeDatos
            // is called. With "|" as separator, "A|B|" splits into A, B and an empty piece, which
            // is dropped below, leaving two cells.
            QStringList celdas = evalua(QStringLiteral("{@") + c.second + QLatin1Char('}')).toString().split(separadorCeldas_);
            // Every cell ends with the separator: the text after the last one is not a cell.
            if (!celdas.isEmpty() && celdas.last().isEmpty())
                celdas.removeLast();
            // The longest column decides the number of rows. With cells "A|B|" beside "1|2|3|"
            // there are three rows, and value(k) leaves the first column of the third one empty.
            n = std::max(n, celdas.size());
            columnas << celdas;
        }
        for (qsizetype k = 0; k < n; ++k) {
            QVector<QVariant> fila(campos.size(), QString());
            for (const auto &c : b.constantes)
                fila[campos.indexOf(c.first)] = c.second;
            for (int i = 0; i < b.campos.size(); ++i)
                fila[campos.indexOf(b.campos.at(i).first)] = columnas.at(i).value(k);
            filas << fila;
        }
    }
    ponDatos(campos, filas);
}

// The first origin present wins: cell blocks, then SQL, then procedure, then table. With none of
// them the report gets an empty set of rows, which is not an error. Parameter values must be set
// beforehand, as they are read here.
void Informe::leeDatos(const QString &conn)
{
    if (!bloquesCeldas_.isEmpty()) {
        leeCeldas();
        return;
    }
    Recordset rs;
    if (!origenSql_.isEmpty()) {
        // {?parámetro} becomes a bound parameter.
        QString sql;
        ModSQL::Parametros p;
        bool enTexto = false;
        for (qsizetype i = 0; i < origenSql_.size(); ++i) {
            const QChar c = origenSql_.at(i);
            // Inside quotes {? is ordinary text. A doubled quote in a literal flips the flag twice
            // and so leaves it as it was.
            if (c == QLatin1Char('\'')) enTexto = !enTexto;
            if (!enTexto && c == QLatin1Char('{') && i + 1 < origenSql_.size() && origenSql_.at(i + 1) == QLatin1Char('?')) {
                const qsizetype fin = origenSql_.indexOf(QLatin1Char('}'), i);
                if (fin < 0)
                    throw ErrorInforme(QStringLiteral("Parámetro sin cerrar en el origen del informe"));
                // "emp = {?emp}" becomes "emp = ?" with the value added to p. A parameter used
                // twice is added twice, keeping the values in step with the marks.
                p << valorParametro(origenSql_.mid(i + 2, fin - i - 2).trimmed());
                sql += QLatin1Char('?');
                // The loop's own ++i then steps over the closing brace.
                i = fin;
                continue;
            }
            sql += c;
        }
        if (p.isEmpty())
            ModSQL::AbreRs(rs, sql, ModSQL::adOpenForwardOnly, conn);
        else
            ModSQL::AbreRs(rs, sql, p, conn);
    } else if (!origenProc_.isEmpty()) {
        QVariantMap m;
        // A parameter that was given no value is left out of the map instead of being passed as
        // null.
        for (const Parametro &p : parametros_)
            if (p.valor.isValid()) m.insert(p.nombre, p.valor);
        RegistroProcedimientos::ejecuta(rs, conn, origenProc_, m);
    } else if (!origenTabla_.isEmpty()) {
        // A table name cannot be a bound parameter, so it is limited to a plain name or
        // schema.name before it is joined to the statement; a space, quote or semicolon makes it
        // fail.
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
        if (!re.match(origenTabla_).hasMatch())
            throw ErrorInforme(QStringLiteral("Tabla no válida en el informe: ") + origenTabla_);
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ") + origenTabla_, ModSQL::adOpenForwardOnly, conn);
    } else {
        ponDatos(QStringList(), {});
        return;
    }
    ponDatos(rs);
}

QVariant Informe::campo(int fila, const QString &nombre) const
{
    // The table part is dropped: "clientes.nombre" looks for "nombre".
    const QString n = nombre.contains(QLatin1Char('.')) ? nombre.section(QLatin1Char('.'), -1) : nombre;
    for (int i = 0; i < campos_.size(); ++i) {
        if (campos_.at(i).compare(n.trimmed(), Qt::CaseInsensitive) == 0) {
            // -1 stands for "no particular row" and reads the first one, which lets header lines
            // name fields. Without rows the value is invalid and prints as blank, but an unknown
            // name still throws.
            if (fila < 0) fila = 0;
            if (fila >= filas_.size()) return QVariant();
            return filas_.at(fila).value(i);
        }
    }
    throw ErrorInforme(QStringLiteral("No se encuentra el campo {%1} en los datos del informe").arg(nombre));
}

QVariant Informe::valorParametro(const QString &nombre) const
{
    // A parameter can be asked for by name or by its position from 1: {?2} is the second one.
    bool esPos = false;
    const int pos = nombre.toInt(&esPos);
    for (int i = 0; i < parametros_.size(); ++i)
        if ((esPos && pos == i + 1) || parametros_.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return parametros_.at(i).valor;
    throw ErrorInforme(QStringLiteral("No se encuentra el parámetro {?%1} en el informe").arg(nombre));
}

QVariant Informe::valorFormula(const QString &nombre, int fila, int profundidad) const
{
    const int p = buscaFormula(nombre);
    if (p == 0)
        throw ErrorInforme(QStringLiteral("No se encuentra la fórmula {@%1} en el informe").arg(nombre));
    if (profundidad > kProfundidadMaxima)
        throw ErrorInforme(QStringLiteral("La fórmula {@%1} se usa a sí misma").arg(nombre));
    // The text is evaluated afresh for each use, with the fields of the row given; no result is
    // kept. The depth grows by one with each formula inside another.
    return evaluaEn(formulas_.at(p - 1).texto, fila, profundidad + 1);
}

QVariant Informe::evaluaEn(const QString &expresion, int fila, int profundidad) const
{
    // The depth travels in the closure: Lector calls this, it calls valorFormula, and that starts
    // a new Lector one level deeper. Fields and parameters end the chain.
    Lector l(expresion, [this, fila, profundidad](QChar clase, const QString &nombre) -> QVariant {
        if (clase == QLatin1Char('@')) return valorFormula(nombre, fila, profundidad);
        if (clase == QLatin1Char('?')) return valorParametro(nombre);
        return campo(fila, nombre);
    });
    return l.lee();
}

QVariant Informe::evalua(const QString &expresion, int fila) const
{
    return evaluaEn(expresion, fila, 0);
}

QString Informe::formatea(const QVariant &v, const QString &formato) const
{
    if (esNulo(v))
        return QString();
    // 1234.5 prints as "1.234,50" under "importe" and as "1.235" under "entero". Formats not named
    // here take the plain text form.
    if (formato == QLatin1String("importe"))
        return conMiles(numeroDe(v), 2);
    if (formato == QLatin1String("entero"))
        return conMiles(numeroDe(v), 0);
    if (formato == QLatin1String("fecha")) {
        const QDate d = comoFecha(v);
        // An unreadable date, and any date up to and including 1 January 1900, prints as blank.
        return d.isValid() && d > QDate(1900, 1, 1) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return textoDe(v);
}

QVariant Informe::valorColumna(const Columna &c, int fila) const
{
    // A formula wins over a field when a column has both; a column with neither prints empty.
    if (!c.formula.isEmpty())
        return evaluaEn(c.formula, fila, 0);
    if (!c.campo.isEmpty())
        return campo(fila, c.campo);
    return QVariant();
}

// Sorts positions and leaves filas_ as it was read; cuerpo follows the list returned.
QList<int> Informe::filasOrdenadas() const
{
    QList<int> idx;
    for (int i = 0; i < filas_.size(); ++i)
        idx << i;
    // The order's own keys first (a company number sorts as a number); without them the
    // group's key.
    const QStringList claves = orden_.isEmpty() && !grupoCampo_.isEmpty() ? QStringList{grupoCampo_} : orden_;
    if (claves.isEmpty())
        return idx;
    for (const QString &k : claves)
        campo(-1, k);   // an unknown field fails here, not in the middle of the sort
    if (!grupoCampo_.isEmpty())
        campo(-1, grupoCampo_);
    // The stable sort keeps rows with equal keys in the order in which the data source gave them.
    std::stable_sort(idx.begin(), idx.end(), [this, &claves](int a, int b) {
        for (const QString &k : claves) {
            const int c = compara(campo(a, k), campo(b, k));
            if (c != 0) return c < 0;
        }
        return false;
    });
    if (grupoCampo_.isEmpty() || orden_.isEmpty())
        return idx;
    // A group's rows together, the groups in the order of their first row: a group key
    // built of the first keys ("10|..." of company 10) follows their order.
    QHash<QString, int> primera;
    // Indexed by the row's original position, it holds the place of its group's first row in the
    // order found above. If the sorted rows belong to groups B, A, B, their ranks are 0, 1, 0 and
    // the second sort gives B, B, A. Being stable, that sort keeps the order inside a group.
    QList<int> grupoDe(filas_.size());
    for (int i = 0; i < idx.size(); ++i) {
        const QString g = textoDe(campo(idx.at(i), grupoCampo_));
        auto it = primera.constFind(g);
        grupoDe[idx.at(i)] = it != primera.cend() ? it.value() : *primera.insert(g, i);
    }
    std::stable_sort(idx.begin(), idx.end(), [&grupoDe](int a, int b) { return grupoDe.at(a) < grupoDe.at(b); });
    return idx;
}

QString Informe::htmlCabecera() const
{
    QString h = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    h += QStringLiteral("<tr><td align=\"center\" style=\"font-size:13pt; font-weight:bold\">")
         + titulo_.toHtmlEscaped() + QStringLiteral("</td></tr>");
    // Evaluated with row -1, so a field in a header line shows the value of the first row.
    for (const QString &linea : cabecera_)
        h += QStringLiteral("<tr><td>") + textoDe(evalua(linea, -1)).toHtmlEscaped() + QStringLiteral("</td></tr>");
    h += QStringLiteral("</table>");
    return h;
}

Informe::Cuerpo Informe::cuerpo() const
{
    // A column whose "visible" expression gives "N" is left out.
    QList<Columna> columnas;
    // Decided once for the whole report, from the first row or the parameters, and not row by row.
    // Widths, totals and column spans below count just the columns that remain.
    for (const Columna &c : columnas_)
        if (c.visible.isEmpty() || textoDe(evaluaEn(c.visible, -1, 0)).trimmed().toUpper() != QLatin1String("N"))
            columnas << c;
    const int nc = int(columnas.size());
    int anchoTotal = 0;
    for (const Columna &c : columnas)
        anchoTotal += c.ancho > 0 ? c.ancho : 10;
    // An alignment given in the template comes first; without one, the numeric formats go to the
    // right and the rest to the left.
    auto alinea = [](const Columna &c) {
        if (c.alinea == QLatin1String("derecha")) return QStringLiteral("right");
        if (c.alinea == QLatin1String("centro")) return QStringLiteral("center");
        if (c.alinea.isEmpty() && (c.formato == QLatin1String("importe") || c.formato == QLatin1String("entero")
                                   || c.formato == QLatin1String("numero")))
            return QStringLiteral("right");
        return QStringLiteral("left");
    };
    QList<bool> suma;
    for (const Columna &c : columnas) {
        bool s = false;
        // The template may name a total by the column's title or by its field.
        for (const QString &t : totales_)
            if (t.compare(c.titulo, Qt::CaseInsensitive) == 0 || (!c.campo.isEmpty() && t.compare(c.campo, Qt::CaseInsensitive) == 0))
                s = true;
        suma << s;
    }

    // The table with its headings; a new one, on a new page, for each group when asked.
    auto abreTabla = [&](bool nuevaPagina) {
        QString t = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\"");
        if (nuevaPagina)
            t += QStringLiteral(" style=\"page-break-before: always\"");
        t += QStringLiteral("><thead><tr>");
        for (const Columna &c : columnas) {
            const int a = c.ancho > 0 ? c.ancho : 10;
            // Weights become whole percentages: 10, 30 and one not given (10) add up to 50 and
            // give 20%, 60% and 20%. The minimum of 1 guards the division.
            t += QStringLiteral("<th bgcolor=\"#d9d9d9\" width=\"%1%\" align=\"%2\">").arg(a * 100 / std::max(1, anchoTotal)).arg(alinea(c))
                 + c.titulo.toHtmlEscaped() + QStringLiteral("</th>");
        }
        return t + QStringLiteral("</tr></thead>");
    };
    const bool grupoPorPagina = !grupoCampo_.isEmpty() && !grupoPagina_.isEmpty()
                                && textoDe(evaluaEn(grupoPagina_, -1, 0)).trimmed().toUpper() == QLatin1String("S");
    bool primerGrupo = true;
    Cuerpo cu;
    cu.abre = abreTabla(false);
    cu.abreEnPagina = abreTabla(true);
    bool salto = false;
    // Each row of the table is one piece; the first of a group that opens a page says so.
    auto fila = [&](const QString &tr) {
        // The mark is used up by the next piece added, so a page break belongs to one row alone.
        cu.filas << Cuerpo::Fila{tr, salto};
        salto = false;
    };

    auto filaTotales = [&](const QString &etiqueta, const QVector<double> &t, const char *color) {
        // The label spans the columns before the first total.
        int lead = 0;
        // With totals on the second and fourth of four columns, the label takes one column, the
        // third cell stays blank and the sums stand under their own columns. With no totals at all
        // the label spans the whole width.
        while (lead < nc && !suma.at(lead))
            ++lead;
        QString r = QStringLiteral("<tr>");
        int i = 0;
        if (lead > 0) {
            r += QStringLiteral("<td colspan=\"%1\" bgcolor=\"%2\"><b>").arg(lead).arg(QLatin1String(color))
                 + etiqueta.toHtmlEscaped() + QStringLiteral("</b></td>");
            i = lead;
        }
        for (; i < nc; ++i) {
            r += QStringLiteral("<td bgcolor=\"%1\" align=\"%2\"><b>").arg(QLatin1String(color), alinea(columnas.at(i)));
            if (suma.at(i)) {
                // A total takes its column's format, or that of an amount when the column has
                // none.
                const QString f = columnas.at(i).formato.isEmpty() ? QStringLiteral("importe") : columnas.at(i).formato;
                r += formatea(t.at(i), f).toHtmlEscaped();
            } else if (lead == 0 && i == 0) {
                r += etiqueta.toHtmlEscaped();
            }
            r += QStringLiteral("</b></td>");
        }
        return r + QStringLiteral("</tr>");
    };

    const QList<int> orden = filasOrdenadas();
    QVector<double> totalGrupo(nc, 0.0), totalGeneral(nc, 0.0);
    bool grupoAbierto = false;
    QVariant valorGrupo;
    int ultima = -1;
    const bool hayTotales = suma.contains(true);
    auto cierraGrupo = [&] {
        if (!grupoAbierto) return;
        // A footer expression is evaluated on ultima, the last row already written, which still
        // belongs to the group being closed; hence ultima is updated at the end of the row loop.
        const QString etiqueta = grupoPie_.isEmpty() ? QStringLiteral("Total ") + textoDe(valorGrupo)
                                                     : textoDe(evaluaEn(grupoPie_, ultima, 0));
        // With neither totals nor a footer text the group closes without a row of its own.
        if (hayTotales || !grupoPie_.isEmpty())
            fila(filaTotales(etiqueta, totalGrupo, "#eeeeee"));
        totalGrupo.fill(0.0);
        grupoAbierto = false;
    };
    for (int f : orden) {
        if (!grupoCampo_.isEmpty()) {
            const QVariant g = campo(f, grupoCampo_);
            // Just a change from the row before is noticed, which is enough because filasOrdenadas
            // has brought the rows of a group together.
            if (!grupoAbierto || compara(g, valorGrupo) != 0) {
                cierraGrupo();
                // Set after cierraGrupo, so that the previous group's totals stay on its page and
                // the break falls on the new heading. The first group needs none, as it already
                // starts on a fresh page.
                if (grupoPorPagina && !primerGrupo)
                    salto = true;
                primerGrupo = false;
                valorGrupo = g;
                grupoAbierto = true;
                const QString cab = grupoCabecera_.isEmpty() ? textoDe(g) : textoDe(evaluaEn(grupoCabecera_, f, 0));
                fila(QStringLiteral("<tr><td colspan=\"%1\"><b>").arg(std::max(1, nc)) + cab.toHtmlEscaped()
                     + QStringLiteral("</b></td></tr>"));
            }
        }
        QString h = QStringLiteral("<tr>");
        for (int i = 0; i < nc; ++i) {
            const Columna &c = columnas.at(i);
            const QVariant v = valorColumna(c, f);
            if (suma.at(i)) {
                // Adds the value itself and not its rounded text, so a total can differ slightly
                // from the sum of the printed figures. A null counts as 0, and text that is not a
                // number stops the report.
                totalGrupo[i] += numeroDe(v);
                totalGeneral[i] += numeroDe(v);
            }
            const QString formato = c.formato.isEmpty() && esNumero(v) ? QStringLiteral("numero") : c.formato;
            h += QStringLiteral("<td align=\"%1\">").arg(alinea(c)) + formatea(v, formato).toHtmlEscaped()
                 + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>");
        fila(h);
        ultima = f;
    }
    cierraGrupo();
    if (hayTotales)
        fila(filaTotales(QStringLiteral("Total general"), totalGeneral, "#d9d9d9"));
    // Closing lines read the last row in print order; with no rows ultima is still -1 and their
    // fields come out blank.
    for (const QString &linea : pie_)
        cu.pie += QStringLiteral("<p>") + textoDe(evaluaEn(linea, ultima, 0)).toHtmlEscaped() + QStringLiteral("</p>");
    return cu;
}

QString Informe::html() const
{
    const Cuerpo c = cuerpo();
    QString h = c.abre;
    for (const Cuerpo::Fila &f : c.filas) {
        // A break cannot fall inside the table here, so the table is closed and another opened,
        // with its headings, under a page-break style.
        if (f.abrePagina)
            h += QStringLiteral("</table>") + c.abreEnPagina;
        h += f.html;
    }
    return h + QStringLiteral("</table>") + c.pie;
}

QString Informe::htmlCompleto() const
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + titulo_.toHtmlEscaped()
           + QStringLiteral("</title></head><body>") + htmlCabecera() + html() + QStringLiteral("</body></html>");
}

namespace {

// A document of the printer's page width; with alto, paginated at that height (set before
// the HTML, so that it is laid out once).
std::unique_ptr<QTextDocument> nuevoDocumento(QPrinter *printer, double ancho, const QString &html, double alto = 0)
{
    auto d = std::make_unique<QTextDocument>();
    // Set first, so that point sizes are converted with the printer's resolution; the heights
    // measured then match what is painted.
    d->documentLayout()->setPaintDevice(printer);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.5);
    d->setDefaultFont(f);
    // Without a height the document is one continuous strip, as used for the heading and for
    // painting a page; with one, Qt breaks it into pages, which paginasDe needs.
    if (alto > 0)
        d->setPageSize(QSizeF(ancho, alto));
    else
        d->setTextWidth(ancho);
    d->setHtml(html);
    return d;
}

}

namespace {

// The report's page: the body's rows [desde, hasta) under the table's headings (none when
// sinTabla) and the closing lines when pie.
struct PaginaInforme {
    int desde = 0;
    int hasta = 0;
    bool pie = false;
    bool sinTabla = false;
};

struct Medidas {
    // All in the printer's device pixels; the heading, the body and the footer band share the
    // height of the printable area.
    double ancho = 0;
    double altoCab = 0;
    double altoPie = 0;
    double altoCuerpo = 0;
};

// Used both to measure the footer band and to write in it, so the two cannot drift apart.
QFont fuentePie()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(7.5);
    return f;
}

}

// The HTML of one page of the body.
static QString htmlPagina(const Informe::Cuerpo &c, int desde, int hasta, bool pie, bool sinTabla)
{
    QString h;
    if (!sinTabla) {
        h = c.abre;
        // The rows stand in a complete table with its headings, which is how the headings repeat
        // on each page. paginasDe measures and imprime paints this same HTML.
        for (int i = desde; i < hasta; ++i)
            h += c.filas.at(i).html;
        h += QStringLiteral("</table>");
    }
    return pie ? h + c.pie : h;
}

// The body cut into pages, each laid out on its own (a document of every row grows
// faster than its rows): from each page's first row, a document of the page before's
// rows and a few more is laid out at the page's height and cut where its second page
// begins, as one document of every row breaks; a group that opens a page starts one.
static QList<PaginaInforme> paginasDe(const Informe::Cuerpo &c, QPrinter *printer, const Medidas &m)
{
    QList<PaginaInforme> r;
    const int n = int(c.filas.size());
    int i = 0;
    int tramo = 64;
    // Runs at least once, so that a report without rows still gets a page with its headings and
    // closing lines.
    while (i < n || r.isEmpty()) {
        // Rows up to the next one that opens a page may share this page. Starting at i + 1 keeps a
        // row that opens this very page from stopping the search at once.
        int fin = i + 1;
        while (fin < n && !c.filas.at(fin).abrePagina)
            ++fin;
        fin = std::min(fin, n);
        for (;;) {
            const int j = std::min(fin, i + tramo);
            // The closing lines join the trial only when it reaches the last row, so that their
            // height is counted on the page where they belong.
            const bool conPie = j == n;
            auto d = nuevoDocumento(printer, m.ancho, htmlPagina(c, i, j, conPie, false), m.altoCuerpo);
            if (d->pageCount() <= 1) {
                // Everything fitted and rows are left, so a longer trial follows: 64 rows become
                // 96, then 144. The growth is at least 4, so the trial reaches fin in the end.
                if (j < fin) {
                    tramo += std::max(4, tramo / 2);
                    continue;
                }
                // Reached when the rows run out or a group forces a new page, with space left
                // below.
                r << PaginaInforme{i, j, conPie, false};
                i = j;
                break;
            }
            // The first row that begins on the second page.
            QTextTable *tabla = nullptr;
            for (QTextFrame *f : d->rootFrame()->childFrames())
                if ((tabla = qobject_cast<QTextTable *>(f)))
                    break;
            int k = j;
            if (tabla) {
                const int cabeceras = tabla->format().headerRowCount();
                for (int f = i; f < j; ++f) {
                    // The document's rows start at i and come after the heading rows, so row f of
                    // the body is found at cabeceras + f - i.
                    const QTextTableCell celda = tabla->cellAt(cabeceras + f - i, 0);
                    if (!celda.isValid())
                        continue;
                    const QRectF b = d->documentLayout()->blockBoundingRect(celda.firstCursorPosition().block());
                    // The pages of a document lie one below the other in its coordinates, so a top
                    // at or beyond the page height means the second page.
                    if (b.top() >= m.altoCuerpo) {
                        k = f;
                        break;
                    }
                }
            }
            if (k == j && conPie) {
                // Every row fits; the closing lines go on a page of their own.
                r << PaginaInforme{i, j, false, false} << PaginaInforme{j, j, true, true};
                i = j;
                break;
            }
            if (k == j && j < fin) {
                // Only the table's end spilled over: the page may hold the next row.
                tramo += std::max(4, tramo / 2);
                continue;
            }
            // Without this minimum, a first row pushed to the second page would leave k equal to
            // i, and the loop would never advance.
            k = std::max(k, i + 1);   // a row taller than a page still takes one
            r << PaginaInforme{i, k, false, false};
            // The next page's document: this page's rows and a few more, enough to spill
            // over unless the next rows are shorter.
            tramo = (k - i) + std::max(2, (k - i) / 16);
            i = k;
            break;
        }
        if (n == 0)
            break;
    }
    return r;
}

static Medidas medidas(QPrinter *printer, const QTextDocument &cab)
{
    Medidas m;
    const QRectF r = printer->pageLayout().paintRectPixels(printer->resolution());
    m.ancho = r.width();
    m.altoPie = QFontMetricsF(fuentePie(), printer).height() * 1.6;
    m.altoCab = cab.size().height();
    // Kept positive even when the heading fills the sheet, because nuevoDocumento does not
    // paginate at a height of 0 or less.
    m.altoCuerpo = std::max(1.0, r.height() - m.altoCab - m.altoPie);
    return m;
}

// Builds and lays out the whole report to count its pages, so it costs about as much as the first
// half of imprime.
int Informe::numPaginas(QPrinter *printer) const
{
    const QRectF r = printer->pageLayout().paintRectPixels(printer->resolution());
    auto cab = nuevoDocumento(printer, r.width(), htmlCabecera());
    return int(paginasDe(cuerpo(), printer, medidas(printer, *cab)).size());
}

int Informe::imprime(QPrinter *printer) const
{
    const QRectF r = printer->pageLayout().paintRectPixels(printer->resolution());
    auto cab = nuevoDocumento(printer, r.width(), htmlCabecera());
    const Medidas m = medidas(printer, *cab);
    const Cuerpo c = cuerpo();
    // All the pages are cut before painting starts, since each footer states the total.
    const QList<PaginaInforme> lista = paginasDe(c, printer, m);
    const int paginas = int(lista.size());

    int desde = 1, hasta = paginas;
    // Pages 3 to 9 of a report of 5 print 3, 4 and 5; a last page below the first prints just the
    // first. The footers keep the numbers of the whole report.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        desde = std::max(1, printer->fromPage());
        hasta = std::min(paginas, std::max(desde, printer->toPage()));
    }
    QPainter p;
    if (!p.begin(printer))
        throw ErrorInforme(printer->outputFormat() == QPrinter::PdfFormat
                               ? QStringLiteral("No se puede escribir el fichero ") + printer->outputFileName()
                               : QStringLiteral("No se puede imprimir en ") + printer->printerName());
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int i = desde; i <= hasta; ++i) {
        // QPainter::begin has already opened the first sheet; a call there would leave a blank
        // one.
        if (i > desde)
            printer->newPage();
        p.save();
        cab->drawContents(&p);
        p.restore();

        const PaginaInforme &pg = lista.at(i - 1);
        // Laid out again without a page height, so that nothing is moved to a second page; the
        // clip below trims whatever passes the body's area.
        auto cuerpoPagina = nuevoDocumento(printer, m.ancho, htmlPagina(c, pg.desde, pg.hasta, pg.pie, pg.sinTabla));
        p.save();
        p.translate(0, m.altoCab);
        // A row taller than the page is cut here and does not run over the footer.
        p.setClipRect(QRectF(0, 0, m.ancho, m.altoCuerpo));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, 0, m.ancho, m.altoCuerpo);
        cuerpoPagina->documentLayout()->draw(&p, ctx);
        p.restore();

        p.save();
        p.setFont(fuentePie());
        const QRectF pie(0, r.height() - m.altoPie, r.width(), m.altoPie);
        p.drawText(pie, Qt::AlignLeft | Qt::AlignVCenter, hoy);
        p.drawText(pie, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(i).arg(paginas));
        p.restore();
    }
    p.end();
    // The pages of the whole report, even when a range printed fewer of them.
    return paginas;
}

// Returns the first page from desdePagina on that holds the text, or 0; it does not go back to the
// start, which is left to the viewer. Case is ignored, as in QTextDocument::find by default, and
// the footer's date and page number are not searched.
int Informe::buscaTexto(QPrinter *printer, const QString &texto, int desdePagina) const
{
    if (texto.isEmpty())
        return 0;
    const QRectF r = printer->pageLayout().paintRectPixels(printer->resolution());
    auto cab = nuevoDocumento(printer, r.width(), htmlCabecera());
    // The heading is on all the pages, so a match there counts for the starting page and no pages
    // need to be cut. That number may lie past the last page; the viewer's irA brings it back into
    // range.
    if (!cab->find(texto).isNull())
        return std::max(1, desdePagina);
    const Medidas m = medidas(printer, *cab);
    const Cuerpo c = cuerpo();
    const QList<PaginaInforme> lista = paginasDe(c, printer, m);
    for (int i = std::max(1, desdePagina); i <= int(lista.size()); ++i) {
        const PaginaInforme &pg = lista.at(i - 1);
        // Plain searching needs no layout, so neither the printer nor a width is set.
        QTextDocument d;
        d.setHtml(htmlPagina(c, pg.desde, pg.hasta, pg.pie, pg.sinTabla));
        if (!d.find(texto).isNull())
            return i;
    }
    return 0;
}

void Informe::preparaImpresora(QPrinter *printer) const
{
    // Must run before pages are counted or painted, as paper and orientation decide where they
    // break; it replaces the layout the printer had.
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(apaisado_ ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Informe::exportaPdf(const QString &archivo) const
{
    // A printer of its own, so that exporting does not alter the one behind the preview. Format,
    // file and paper are set before imprime starts to paint; if the file cannot be opened, imprime
    // throws with its name.
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(archivo);
    preparaImpresora(&pr);
    pr.setDocName(titulo_);
    imprime(&pr);
}

void Informe::exportaHtml(const QString &archivo) const
{
    QFile f(archivo);
    // Replaces an existing file. The text is written as UTF-8, the encoding that htmlCompleto
    // declares.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorInforme(QStringLiteral("No se puede escribir el fichero ") + archivo);
    f.write(htmlCompleto().toUtf8());
}
