/*
 * Turns values that may be Null, Empty, text, numbers or dates into definite text, amounts and
 * dates, and builds fixed-width fields from them. Fields start from NuloACadena or NuloACero, so a
 * missing value becomes blanks or zeros and not an error. FormateaCampo picks a builder by type
 * letter. Text is freed of control characters, mapped to windows-1252 and only then cut or padded;
 * amounts are rounded before their digits are laid out. Failures leave as exceptions: ErrorTipo
 * for text that is not a date, ErrorArgumento for a number wider than its field, ErrorFichero for
 * a file.
 */
#include "data/qvarcom.h"

#include "data/mutilidades.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace QvaRCom {

namespace {

const QChar kBlanco = QLatin1Char(' ');
const QChar kCero = QLatin1Char('0');

// Windows-1252 characters 0x80 to 0x9F; the rest matches Latin-1.
const char16_t kCp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString desdeAnsi(const QByteArray &b)
{
    QString s;
    s.reserve(b.size());
    for (char c : b) {
        // char may be signed, so the byte is made unsigned before it is compared or used as an
        // index. Byte 0x80 then gives U+20AC through the table, while 0xE9 keeps its number and is
        // "é".
        const auto u = static_cast<unsigned char>(c);
        s.append(u >= 0x80 && u < 0xA0 ? QChar(kCp1252Alto[u - 0x80]) : QChar(u));
    }
    return s;
}

// Trim of blanks only (tabs and line ends stay).
QString recortaBlancos(const QString &s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s.at(i) == kBlanco) ++i;
    while (j > i && s.at(j - 1) == kBlanco) --j;
    return s.mid(i, j - i);
}

// A zero or negative count gives an empty text, so callers can pass the difference of two widths
// without checking its sign.
QString relleno(QChar c, qsizetype n) { return n > 0 ? QString(n, c) : QString(); }

// Both patterns cover the whole text, so a date followed by anything but a time is refused. The
// ISO form is tried first, then the form with the day first. The patterns only count digits:
// "2024-02-30" matches and is turned down later by QDate.
QDate leeFechaTexto(const QString &texto)
{
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?$"));
    static const QRegularExpression diaPrimero(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    int a = 0, m = 0, d = 0;
    QRegularExpressionMatch r = iso.match(texto);
    if (r.hasMatch()) {
        a = r.captured(1).toInt(); m = r.captured(2).toInt(); d = r.captured(3).toInt();
    } else {
        r = diaPrimero.match(texto);
        if (!r.hasMatch())
            throw ErrorTipo(QStringLiteral("No coinciden los tipos"));
        d = r.captured(1).toInt(); m = r.captured(2).toInt(); a = r.captured(3).toInt();
    }
    // The last captured group is 3 for a bare date, 5 with hours and minutes and 6 with seconds.
    // The time is checked and then dropped, so "2024-05-01 25:00" throws although only the date is
    // returned.
    if (r.lastCapturedIndex() >= 5) {
        const int h = r.captured(4).toInt(), mi = r.captured(5).toInt(),
                  se = r.captured(6).isEmpty() ? 0 : r.captured(6).toInt();
        if (!QTime::isValid(h, mi, se))
            throw ErrorTipo(QStringLiteral("No coinciden los tipos"));
    }
    const QDate f(a, m, d);
    if (!f.isValid())
        throw ErrorTipo(QStringLiteral("No coinciden los tipos"));
    return f;
}

} // namespace

QDate FechaCero() { return QDate(1899, 12, 30); }

bool EsFechaCero(const QDate &d) { return !d.isValid() || d.year() <= 1900; }

QString TextoNumero(double d)
{
    // Zero has no useful exponent, and NaN and the infinities have no digits to place, so they all
    // leave here as "0".
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    // Fifteen significant digits, then the point placed by the exponent.
    const QString e = QString::number(std::fabs(d), 'e', 14);
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    QString cifras = e.left(pe);
    cifras.remove(QLatin1Char('.'));
    while (cifras.size() > 1 && cifras.endsWith(kCero))
        cifras.chop(1);
    // The exponent plus one is the count of digits before the point. 1234.5 gives digits "12345"
    // and 4, so "1234.5"; 1200 gives "12" and 4, so two zeros are added; 0.05 gives "5" and -1, so
    // one zero goes between "0." and the 5.
    const int enteras = e.mid(pe + 1).toInt() + 1;
    QString r;
    if (enteras <= 0)
        r = QStringLiteral("0.") + relleno(kCero, -enteras) + cifras;
    else if (enteras >= cifras.size())
        r = cifras + relleno(kCero, enteras - cifras.size());
    else
        r = cifras.left(enteras) + QLatin1Char('.') + cifras.mid(enteras);
    return d < 0 ? QLatin1Char('-') + r : r;
}

QString NuloACadena(const Valor &v)
{
    switch (v.tipo()) {
    case Valor::Tipo::Vacio:
    case Valor::Tipo::Nulo:
        return QString();
    case Valor::Tipo::Doble: {
        // TextoNumero writes at most one point and no thousands separators, so the replacement
        // touches only the decimal mark. Code that needs the same text under every locale must
        // call TextoNumero itself.
        QString s = TextoNumero(v.numero());
        s.replace(QLatin1Char('.'), QLocale().decimalPoint());
        return s;
    }
    default:
        return v.aTexto();
    }
}

Valor NuloACero(const Valor &v)
{
    if (v.esNumero())
        return v;   // a number's text is never empty
    if (!v.esNulo() && !v.esVacio() && !v.aTexto().isEmpty())
        return v;
    return Valor(0);
}

QDate NuloAFecha(const Valor &v)
{
    QDate f;
    switch (v.tipo()) {
    case Valor::Tipo::Vacio:
    case Valor::Tipo::Nulo:
        return FechaCero();
    case Valor::Tipo::Fecha:
        f = v.fecha();
        break;
    case Valor::Tipo::Texto: {
        const QString t = v.texto().trimmed();
        // Text holding only a midnight time carries no date, and leeFechaTexto would throw on it,
        // so it is caught before the parse.
        if (t.isEmpty() || t == QLatin1String("0:00:00"))
            return FechaCero();
        f = leeFechaTexto(t);
        break;
    }
    default:
        // A number is a day count from the zero date.
        f = FechaCero().addDays(qint64(std::floor(v.numero())));
        break;
    }
    // Early dates are folded into the one zero date, so callers can compare with FechaCero(). Day
    // count 366 is 31/12/1900 and still becomes the zero date; 367 is 01/01/1901 and is kept.
    return EsFechaCero(f) ? FechaCero() : f;
}

double Redondea(double v, int decimales)
{
    const double p = std::pow(10.0, decimales);
    // Rounding works on the magnitude, so both signs behave alike. The tiny addend makes up for
    // binary fractions just under a half: 1.005 × 100 is stored as slightly less than 100.5, yet
    // gives 1.01, and -1.005 gives -1.01.
    const double r = std::floor(std::fabs(v) * p + 0.5 + 0.0000001) / p;
    // A negative value that rounds away, such as -0.001 to two decimals, returns plain zero and
    // not minus zero.
    if (r == 0)
        return 0.0;
    return v < 0 ? -r : r;
}

Valor Redondea(const Valor &v, int decimales)
{
    if (v.esNulo())
        return Valor::nulo();
    return Valor(Redondea(v.aNumero(), decimales));
}

double Trunca(const Valor &v, int decimales)
{
    const double p = std::pow(10.0, decimales);
    // The addend keeps a value that should be exact from dropping a step: 2.3 × 100 is stored just
    // below 230 and still gives 2.3. Floor acts on the signed value, so -1.234 to two decimals
    // gives -1.24.
    const double r = std::floor(v.aNumero() * p + 0.0000001) / p;
    return r == 0 ? 0.0 : r;
}

QDate PrimerDiaMes(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1) : d;
}

QDate UltimoDiaMes(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
}

void AnadeElemento(ListaValores &lista, const Valor &valor)
{
    // The filler takes position 0 before the first real value, so that value lands at 1 and the
    // upper bound equals the number of values added.
    if (lista.v_.isEmpty())
        lista.v_.append(Valor());   // position 0, never used
    lista.v_.append(valor);
}

qint16 BuscaElemento(const ListaValores &lista, const Valor &valor)
{
    // Starting at 1 keeps the filler from matching an Empty value. A list never dimensioned has
    // upper bound -1, so the loop does not run and the result is 0.
    for (int i = 1; i <= lista.limiteSuperior(); ++i)
        if (lista[i] == valor)
            return qint16(i);
    return 0;
}

qint16 NumElementos(const ListaValores &lista)
{
    return qint16(lista.limiteSuperior());
}

int UltimaPosicion(const QString &texto, const QString &buscado)
{
    if (buscado.isEmpty())
        return int(texto.size());
    // lastIndexOf counts from 0 and gives -1 when nothing is found, so adding 1 yields both the
    // position and the 0 for absent: "/" in "a/b/c" is at index 3 and returns 4.
    return int(texto.lastIndexOf(buscado, -1, Qt::CaseSensitive)) + 1;
}

QString QuitaEspaciosDobles(const Valor &v)
{
    QString s = recortaBlancos(NuloACadena(v));
    const QString doble(2, kBlanco);
    qsizetype p;
    // Each pass turns two blanks into one and searches again from the start, so a run of four
    // shrinks to three, two and one.
    while ((p = s.indexOf(doble)) >= 0)
        s.replace(p, 2, kBlanco);
    return s;
}

QString QuitaEspaciosDobles(Valor &v)
{
    // The cast selects the const overload; without it this function would call itself without end.
    // The write-back also applies to Null and Empty, which are replaced by a value made from the
    // cleaned, empty text.
    const QString s = QuitaEspaciosDobles(static_cast<const Valor &>(v));
    v = Valor(s);
    return s;
}

QString Corta(const QString &texto, int n)
{
    qsizetype i = 0;
    // k counts characters and i counts UTF-16 units. For an emoji followed by "ab" and n = 2, i
    // ends at 3. A zero or negative n leaves i at 0 and gives an empty text.
    for (int k = 0; k < n && i < texto.size(); ++k)
        i += (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return texto.left(i);
}

QString SinSurrogadosSueltos(const QString &texto)
{
    if (std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isSurrogate(); }))
        return texto;
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // A whole pair is stepped over at once; otherwise its low half would be met alone on the
        // next turn and replaced.
        if (r.at(i).isHighSurrogate() && i + 1 < r.size() && r.at(i + 1).isLowSurrogate())
            ++i;
        else if (r.at(i).isSurrogate())
            r[i] = QChar(QChar::ReplacementCharacter);
    }
    return r;
}

QString LeeFicheroTexto(const QString &ruta)
{
    QFile f(ruta);
    // The check comes before opening, so a missing path or a folder is reported as 53, and 75 is
    // left for a file that exists but cannot be opened or read.
    if (!QFileInfo(ruta).isFile())
        throw ErrorFichero(53, QStringLiteral("No se encuentra el archivo: %1").arg(ruta));
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorFichero(75, QStringLiteral("No se puede leer el archivo: %1").arg(ruta));
    const QByteArray datos = f.readAll();
    // readAll returns whatever it got even when reading fails, so the error is tested first.
    // Otherwise a failed read could pass for an empty file or a complete one.
    if (f.error() != QFileDevice::NoError)
        throw ErrorFichero(75, QStringLiteral("No se puede leer el archivo: %1").arg(ruta));
    if (datos.isEmpty())
        throw ErrorFichero(62, QStringLiteral("El archivo está vacío: %1").arg(ruta));
    return desdeAnsi(datos);
}

QDate FechaPeriodo(int periodo, int ano, bool inicio, const QString &modelo, bool mensual)
{
    int mesInicio = 0, mesFin = 0;
    if (mensual) {
        if (periodo >= 1 && periodo <= 12)
            mesInicio = mesFin = periodo;
    } else if (modelo == QLatin1String("202")) {
        // Model 202 has three periods of unequal length: January to March, April to September, and
        // October to November.
        static const int ini[] = {1, 4, 10}, fin[] = {3, 9, 11};
        if (periodo >= 1 && periodo <= 3) {
            mesInicio = ini[periodo - 1];
            mesFin = fin[periodo - 1];
        }
    } else if (periodo >= 1 && periodo <= 4) {
        // Period 2 gives months 4 to 6, and period 4 gives 10 to 12.
        mesInicio = 3 * (periodo - 1) + 1;
        mesFin = 3 * periodo;
    }
    // Month 0 is the mark left when no branch accepted the period, for example 4 under model 202
    // or 13 in monthly mode.
    if (mesInicio == 0)
        return FechaCero();
    return inicio ? PrimerDiaMes(QDate(ano, mesInicio, 1)) : UltimoDiaMes(QDate(ano, mesFin, 1));
}

int PeriodoActual(const QDate &fecha, int ano, bool mensual, const QString &modelo,
                  const QDate &hoy)
{
    if (mensual) {
        // The month before the current one, 1 in January; neither the date nor the year counts.
        return hoy.month() == 1 ? 1 : hoy.month() - 1;
    }
    // The first month after a period still counts for that period: without model 202, April gives
    // 1, May gives 2 and November gives 4. A date in another year, earlier or later, gives the
    // last period.
    const int m = fecha.month();
    if (modelo == QLatin1String("202")) {
        if (fecha.year() != ano)
            return 3;
        return m <= 4 ? 1 : (m <= 10 ? 2 : 3);
    }
    if (fecha.year() != ano)
        return 4;
    return m <= 4 ? 1 : (m <= 7 ? 2 : (m <= 10 ? 3 : 4));
}

QString TextoPeriodo(int periodo, const QString &mensu)
{
    // The letter is accepted in either case and with blanks around it: period 3 with " t" gives
    // "3T". Any other letter gives two digits, "03".
    const QString k = mensu.trimmed().toUpper();
    if (k == QLatin1String("T") || k == QLatin1String("A") || k == QLatin1String("P"))
        return QString::number(periodo) + k;
    return QStringLiteral("%1").arg(periodo, 2, 10, kCero);
}

// ---------------------------------------------------------------------------
// Field formatter

namespace {

[[noreturn]] void noCabe()
{
    throw ErrorArgumento(QStringLiteral("Argumento o llamada a procedimiento no válida"));
}

QString rellenaIzquierda(const QString &s, qsizetype ancho, QChar c)
{
    // A number is refused and not cut, since losing its leading digits would write a different
    // number. A negative width fails here too, because the text of a number has at least one
    // digit.
    if (s.size() > ancho)
        noCabe();
    return relleno(c, ancho - s.size()) + s;
}

// The code page's own "?", which TextoAnsi::Codigo also gives for a character it lacks.
const QChar kSustituto = QLatin1Char('?');

bool esAnsi(QChar c) { return !c.isSurrogate() && (c == kSustituto || TextoAnsi::Codigo(c) != '?'); }

// Composed form, and control characters (tab, line ends, NUL...) as blanks.
QString sinControles(const QString &s)
{
    // Printable Latin-1 is already composed and holds no control character.
    const bool latin1 = std::all_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
    });
    if (latin1)
        return s;
    // Composing comes first so that "e" followed by a combining accent becomes one "é" and takes
    // one position; left apart, the accent would become a blank of its own.
    QString r = s.normalized(QString::NormalizationForm_C);
    for (QChar &c : r)
        if (c.category() == QChar::Other_Control)
            c = kBlanco;
    return r;
}

// The letter without its marks of a character that has one ("Ā" is "A", "ő" is
// "o"); none: a blank.
QChar letraBase(QChar c)
{
    // The decomposed form puts the plain letter first, followed by its marks. A letter with no
    // decomposition, such as "Ł", stays outside ASCII and gives a blank.
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    const QChar b = d.isEmpty() ? QChar() : d.at(0);
    return b.unicode() < 0x80 && b.isLetter() ? b : kBlanco;
}

// One windows-1252 character per character of the text, so that the field's
// width in characters is its width in bytes: a character the code page cannot
// hold becomes its letter without marks where it has one, else a blank (an emoji,
// Chinese, half a surrogate pair). With mayusculas each character is upper-cased
// when its capital is in the code page.
QString aAnsi(const QString &s, bool mayusculas)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() < 0x80) {
            r += mayusculas ? c.toUpper() : c;
            continue;
        }
        // The pair is handled before the code page test; otherwise each half would add its own
        // blank and an emoji would take two positions.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            r += kBlanco;
            ++i;
            continue;
        }
        if (!esAnsi(c)) {
            const QChar b = letraBase(c);
            r += mayusculas ? b.toUpper() : b;
            continue;
        }
        if (mayusculas) {
            // The capital is taken as a string because it can be longer than one character: "ß"
            // gives "SS". campoTexto measures and cuts only after this step, so its width still
            // holds. When the capital is outside the code page, as for "µ", the small letter
            // stays.
            const QString m = QString(c).toUpper();
            if (std::all_of(m.begin(), m.end(), esAnsi)) {
                r += m;
                continue;
            }
        }
        r += c;
    }
    return r;
}

QString campoTexto(Valor &valor, int ancho)
{
    if (ancho < 0)
        noCabe();
    if (!valor.esNulo() && !valor.esVacio())
        valor = Valor(sinControles(NuloACadena(valor)));
    // valor is not const here, so the overload that writes back runs: the caller gets the cleaned
    // text in its own letter case and full length, while the field is upper-cased and cut. Control
    // characters are already blanks by now, so they collapse with their neighbours.
    const QString s = aAnsi(QuitaEspaciosDobles(valor), true);
    if (s.size() >= ancho)
        return s.left(ancho);
    return s + relleno(kBlanco, ancho - s.size());
}

// Expects text already passed through sinControles. A decomposed "ñ" would miss the test for its
// code and come out as "N" and a blank.
QString textoInformativo(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            r += c.toUpper();
        } else if (u == 0xF1 || u == 0xD1) {
            r += QChar(0xD1);   // Ñ
        } else if (u == 0xE7 || u == 0xC7) {
            r += QChar(0xC7);   // Ç
        } else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            r += kBlanco;
            ++i;
        } else {
            r += letraBase(c).toUpper();
        }
    }
    return r;
}

QString campoEntero(const Valor &valor, const QString &tipo, int ancho)
{
    const double x = NuloACero(valor).aNumero();
    // The field is built from the magnitude and the sign is added apart: -45 in width 6 gives
    // "N00045" for type "N" and "000045" for "S".
    const QString s = TextoNumero(std::fabs(x));
    if (tipo == QLatin1String("N") && x < 0)
        return QLatin1Char('N') + rellenaIzquierda(s, ancho - 1, kCero);
    return rellenaIzquierda(s, ancho, kCero);
}

const double kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// An amount already rounded to its decimals (0 to 6), below 10^15 in its
// smallest unit: the sign ("N", or a blank for "I"), the whole part zero-filled
// to its positions and the decimals, built from one whole number.
QString importeEntero(double a, const QString &tipo, bool negativo, int enteros, int decimales)
{
    // The product can fall just beside the whole number it stands for, so it is rounded to the
    // nearest one. Being at most 10^15, it has no more than 16 digits and fits the buffer below.
    const qint64 n = qint64(std::floor(a * kPotencias[decimales] + 0.5));
    char cifras[24];                                    // least significant first
    int k = 0;
    // The loop runs past the decimals even when the number is used up, so a whole digit is
    // present: 0.05 with two decimals gives 5, 0, 0 and prints as 0 and 05.
    for (qint64 m = n; m > 0 || k <= decimales; m /= 10)
        cifras[k++] = char('0' + m % 10);
    const int deEntero = k - decimales;                 // at least one: "0"
    const bool conSigno = tipo == QLatin1String("I");
    // Only a negative "D" gives up a whole position for its sign. With 5 whole positions and 2
    // decimals, -12.5 is "N001250" as "D" and "N0001250" as "I".
    const int posiciones = conSigno || !negativo ? enteros : enteros - 1;
    if (deEntero > posiciones)
        noCabe();
    const int largo = (conSigno || negativo ? 1 : 0) + posiciones + decimales;
    // The buffer starts with no defined content. Sign, zero fill and digits add up to exactly
    // largo, so a change to one of the counts must be made in the others too.
    QString r(largo, Qt::Uninitialized);
    QChar *p = r.data();
    if (conSigno || negativo)
        *p++ = negativo ? QLatin1Char('N') : kBlanco;
    for (int i = deEntero; i < posiciones; ++i)
        *p++ = kCero;
    for (int i = k - 1; i >= 0; --i)
        *p++ = QLatin1Char(cifras[i]);
    return r;
}

QString campoImporte(Valor &valor, const QString &tipo, int enteros, int decimales)
{
    if (enteros < 0 || decimales < 0)
        noCabe();
    const double x = Redondea(NuloACero(valor).aNumero(), decimales);
    // The sign is read from the rounded amount, so -0.001 with two decimals is written as zero
    // without "N".
    valor = Valor(x);
    const double a = std::fabs(x);
    const bool negativo = x < 0;

    // The usual amount: its digits as one whole number of hundredths (or of the
    // decimals asked for), exact below 10^15.
    if (decimales <= 6 && a * kPotencias[decimales] < 1e15)
        return importeEntero(a, tipo, negativo, enteros, decimales);

    const double parteEntera = std::floor(a);
    const QString ent = TextoNumero(parteEntera);

    const QString f = TextoNumero(Redondea(a - parteEntera, decimales));
    // The decimals are the digits after the point, filled on the right: "0.5" gives "5" and then
    // "50". Without a point they are all zeros.
    const qsizetype punto = f.indexOf(QLatin1Char('.'));
    QString dec = punto < 0 ? QStringLiteral("0") : f.mid(punto + 1, decimales);
    dec = (dec + relleno(kCero, decimales)).left(decimales);

    if (tipo == QLatin1String("D")) {
        if (negativo)
            return QLatin1Char('N') + rellenaIzquierda(ent, enteros - 1, kCero) + dec;
        return rellenaIzquierda(ent, enteros, kCero) + dec;
    }
    return QChar(negativo ? QLatin1Char('N') : kBlanco) + rellenaIzquierda(ent, enteros, kCero) + dec;
}

QString campoNif(Valor &valor, int ancho)
{
    if (ancho < 0)
        noCabe();
    valor = Valor(recortaBlancos(NuloACadena(valor)));
    const QString s = aAnsi(sinControles(valor.texto()), false);
    if (!s.isEmpty() && s.at(0).isDigit() && s.at(0).unicode() < 128) {
        // A tax identifier is never refused for its length: the right end is kept, or zeros are
        // put in front. "1234567L" in width 9 becomes "01234567L".
        return s.size() > ancho ? s.right(ancho) : relleno(kCero, ancho - s.size()) + s;
    }
    if (!s.isEmpty() && Mutilidades::EsLetraNie(s.left(1))) {
        const QString resto = s.mid(1);
        // The first letter stays in front and the zeros go after it. If EsLetraNie accepts "X",
        // "X123456L" in width 9 becomes "X0123456L".
        const qsizetype n = qMax(ancho - 1, 0);
        return s.left(1) + (resto.size() > n ? resto.right(n) : relleno(kCero, n - resto.size()) + resto);
    }
    // Other identifiers are moved to the right with blanks, and an empty one gives a field of
    // blanks.
    return s.size() > ancho ? s.right(ancho) : relleno(kBlanco, ancho - s.size()) + s;
}

} // namespace

QString FormateaCampo(Valor &valor, const QString &tipo, int ancho, int enteros, int decimales)
{
    if (tipo == QLatin1String("C"))
        return campoTexto(valor, ancho);
    if (tipo == QLatin1String("T")) {
        // Null and Empty skip this step and reach campoTexto as they are, which turns them into a
        // field of blanks.
        if (!valor.esNulo() && !valor.esVacio())
            valor = Valor(textoInformativo(sinControles(NuloACadena(valor))));
        return campoTexto(valor, ancho);
    }
    if (tipo == QLatin1String("N") || tipo == QLatin1String("S"))
        return campoEntero(valor, tipo, ancho);
    if (tipo == QLatin1String("D") || tipo == QLatin1String("I"))
        return campoImporte(valor, tipo, enteros, decimales);
    if (tipo == QLatin1String("F"))
        return campoNif(valor, ancho);
    return QString();
}

QString TextoRegistroInformativo(const QString &texto) { return textoInformativo(sinControles(texto)); }

QString FormateaCampo(const Valor &valor, const QString &tipo, int ancho, int enteros, int decimales)
{
    // The copy is not const, so the call below reaches the overload that does the work, and the
    // write-back ends in the copy.
    Valor copia = valor;
    return FormateaCampo(copia, tipo, ancho, enteros, decimales);
}

}
