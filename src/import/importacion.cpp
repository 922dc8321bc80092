/*
 * Turns a fixed-width filing file into checked lines and typed fields, and makes the saves of one
 * import stand or fall together. A file goes first through AbreFichero, which reads it, tests its
 * first line and measures its records, and then through RecorreRegistros, which hands one trimmed
 * record at a time to a callback. The field readers report bad content by throwing ErrorFormato,
 * which RecorreRegistros turns into a message and a false answer. GrabaTodo belongs after all
 * that, once every record has been converted. Nothing is remembered here between calls: lines and
 * the previous row's key stay with the caller.
 */
#include "import/importacion.h"

#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <limits>

namespace Importacion {

namespace {

// The text up to the first blank of the trimmed remainder; the remainder
// becomes what follows that blank, trimmed.
QString primeraPalabra(QString &resto)
{
    const QString t = resto.trimmed();
    const qsizetype blanco = t.indexOf(QLatin1Char(' '));
    // The last word empties the remainder, so a further call answers an empty string instead of
    // the same word again.
    if (blanco < 0) {
        resto.clear();
        return t;
    }
    // Trimming here swallows a run of blanks, which would otherwise give an empty second surname.
    resto = t.mid(blanco + 1).trimmed();
    return t.left(blanco);
}

}

void SeparaApellidosNombre(QString &ape1, QString &ape2, QString &nombre, const QString &completo, const QString &nif)
{
    QString id = nif;
    ape1.clear();
    ape2.clear();
    nombre.clear();
    if (ComunI::TipoIdentificacion(id) == QLatin1String("9")) {
        ape1 = completo;
        return;
    }
    QString resto = completo;
    // Each call shortens resto, so the order decides the parts: "GARCIA LOPEZ ANA MARIA" gives
    // GARCIA, LOPEZ and "ANA MARIA".
    ape1 = primeraPalabra(resto);
    ape2 = primeraPalabra(resto);
    nombre = resto.trimmed();
    // With two words the second is taken as the name: "GARCIA ANA" ends as GARCIA, no second
    // surname, ANA. A single word stays as first surname and leaves the other two empty.
    if (nombre.isEmpty()) {
        nombre = ape2;
        ape2.clear();
    }
}

double ConvierteImporte(const QString &importe)
{
    const bool negativo = importe.startsWith(QLatin1Char('N'));
    const QString cifras = negativo ? importe.mid(1) : importe;
    // The last two digits are cents, so both must be there once the "N" is off: "N5" is refused.
    if (cifras.size() < 2)
        throw ErrorFormato("importe demasiado corto");
    // Leading blanks are ignored; every other character must be a digit.
    qsizetype i = 0;
    // The skip stops before the last two characters, so "   05" is 0.05 while a field of blanks
    // fails the digit test below.
    while (i < cifras.size() - 2 && cifras.at(i) == QLatin1Char(' '))
        ++i;
    qint64 centimos = 0;
    for (; i < cifras.size(); ++i) {
        const QChar c = cifras.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErrorFormato("importe con caracteres que no son cifras");
        // Tested before multiplying, because signed overflow is undefined: up to this bound, ten
        // times the value plus a 9 still fits in 64 bits.
        if (centimos > (std::numeric_limits<qint64>::max() - 9) / 10)
            throw ErrorFormato("importe demasiado grande");
        centimos = centimos * 10 + (c.unicode() - '0');
    }
    const qint64 euros = centimos / 100;   // apart: a double may not hold every cent of a large amount
    const double valor = double(euros) + double(centimos % 100) / 100.0;
    // "N0000012345" arrives here as 12345 cents, that is 123 euros and 0.45, and leaves as
    // -123.45.
    return negativo ? -valor : valor;
}

int BorraDeclaradoFicticio(const QString &modelo, long empresa)
{
    // The model becomes part of the table and column names, which SQL cannot take as bound
    // parameters, so only these fixed values may reach the text.
    static const QStringList modelos = {QStringLiteral("180"), QStringLiteral("190"), QStringLiteral("193"),
                                        QStringLiteral("347")};
    if (!modelos.contains(modelo))
        throw std::invalid_argument("modelo sin declarado ficticio");
    const auto &v = Mmain::Valores();
    ModSQL::Parametros p{qint64(empresa), Edition::actual().ano(), v.Apli};
    const QString sql = QStringLiteral("DELETE FROM mod%1 WHERE emp = ? AND ano = ? AND apli = ? AND b%1_cod = 999999")
                            .arg(modelo);
    // Looked up before the delete, since afterwards the row can no longer be found; the answer is
    // 1 or 0.
    const int antes = ModSQL::ExisteRegistro(
                          QStringLiteral("SELECT 1 FROM mod%1 WHERE emp = ? AND ano = ? AND apli = ? AND b%1_cod = 999999")
                              .arg(modelo),
                          p, v.ConnModelos)
                          ? 1
                          : 0;
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    return antes;
}

bool LeeFichero(const QString &ruta, QStringList &lineas, QString *error)
{
    // Emptied first, so that a failed read leaves no lines of an earlier file behind.
    lineas.clear();
    if (ruta.trimmed().isEmpty() || !QFileInfo(ruta).isFile()) {
        if (error)
            *error = QStringLiteral("El fichero no existe.");
        return false;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede leer el fichero ") + ruta;
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    QString texto;
    // A file saved by an editor as UTF-8 with its mark: read as what it says it is.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Stateless makes a sequence cut off at the end of the file count as an error. The
        // decoding happens on the assignment to texto, so hasError has to be asked after it. The
        // three bytes of the mark are skipped, or the first record would not begin with its type.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8(bytes.mid(3));
        if (utf8.hasError()) {
            if (error)
                *error = QStringLiteral("El fichero empieza con la marca de texto UTF-8 pero su contenido no es UTF-8: "
                                        "guárdelo como texto ANSI (Windows-1252) o como UTF-8 y vuelva a importarlo.");
            return false;
        }
    } else {
        bool ok = false;
        texto = TextoAnsi::LeeArchivo(ruta, &ok);
        if (!ok) {
            if (error)
                *error = QStringLiteral("No se puede leer el fichero ") + ruta;
            return false;
        }
    }
    // The pair goes first: replacing lone CRs before it would turn every CR LF into two line ends
    // and shift the record numbers given in messages.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lineas = texto.split(QLatin1Char('\n'));
    // Text that ends in a line end splits into one empty piece too many. An empty file is also one
    // empty piece, and so becomes an empty list, which AbreFichero refuses.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return true;
}

bool CompruebaRegistros(const QStringList &lineas, const QString &modelo, QString *error)
{
    constexpr int kLargo = 500;
    const QString tipo2 = QLatin1Char('2') + modelo;
    auto rechaza = [&](qsizetype i, const QString &motivo) {
        if (error)
            *error = QStringLiteral("El fichero de importación no es válido. Registro ") + QString::number(i + 1)
                     + QStringLiteral(": ") + motivo + QStringLiteral(". No se ha importado ningún registro.");
        return false;
    };
    int registros = 0;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas.at(i);
        // Stands before the skip of the first line because the declarant record must be free of
        // NULs too.
        if (l.contains(QChar(0)))
            return rechaza(i, QStringLiteral("contiene el carácter nulo (código 0)"));
        if (i == 0)
            continue;
        // Blanks before a record are tolerated; those after it are part of it.
        qsizetype inicio = 0;
        while (inicio < l.size() && l.at(inicio).isSpace())
            ++inicio;
        if (!QStringView(l).mid(inicio).startsWith(tipo2))
            continue;
        // Trailing blanks count towards the length, so a record whose final blanks were stripped
        // is refused here.
        const qsizetype largo = l.size() - inicio;
        if (largo != kLargo)
            return rechaza(i, QStringLiteral("tiene %1 caracteres y debe tener %2").arg(largo).arg(kLargo));
        ++registros;
    }
    if (registros == 0) {
        if (error)
            *error = QStringLiteral("El fichero de importación no contiene ningún registro del modelo ") + modelo
                     + QStringLiteral(" tras el del declarante. No se ha importado ningún registro.");
        return false;
    }
    return true;
}

bool GrabaTodo(const std::function<void()> &graba)
{
    const ValoresPrograma &v = Mmain::Valores();
    try {
        // Only ErrorSql is handled below. Any other exception from graba skips confirma and goes
        // on to the caller.
        ModSQL::Transaccion t({v.ConnModelos, v.ConnOrigen, v.ConnZavoruzadi});
        graba();
        t.confirma();
    } catch (const ErrorSql &) {
        // The SQL-error window has shown the statement.
        ComunI::Mensaje(QStringLiteral("La importación se ha interrumpido por un error al grabar. "
                                       "No se ha importado ningún registro."),
                        ComunI::vbExclamation);
        return false;
    }
    return true;
}

QString Campo(const QString &registro, int desde, int ancho)
{
    // Positions are 1-based and QString is 0-based: Campo("2347...", 2, 3) is "347".
    return registro.mid(desde - 1, ancho);
}

bool AbreAnterior(Recordset &rs, const QString &sql, const QVariantList &parametros)
{
    ModSQL::AbreRs(rs, sql, parametros, Mmain::Valores().ConnModelos);
    if (!rs.Eof())
        return true;
    ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
    return false;
}

bool CabeceraDe(const QString &primera, const QString &modelo, int ano, const QString &nif)
{
    const QString cabecera = QLatin1Char('1') + modelo + QString::number(ano) + nif;
    // 1 + 3 + 4 + 9 characters make 17. Without the size test a NIF of eight would match a first
    // line holding just those 16 characters.
    return cabecera.size() == 17 && primera.left(17) == cabecera;
}

bool AbreFichero(const QString &ruta, const QString &modelo, const std::function<bool(const QString &)> &cabeceraValida,
                 QStringList &lineas)
{
    QString error;
    if (!LeeFichero(ruta, lineas, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    // The declarant is judged before the records, so a file of another model or year gets this
    // plain refusal, not a complaint about record lengths. After a false answer lineas may still
    // hold what was read.
    if (lineas.isEmpty() || !cabeceraValida(lineas.first())) {
        ComunI::Mensaje(QStringLiteral("El fichero de importación no es válido."), ComunI::vbInformation);
        return false;
    }
    if (!CompruebaRegistros(lineas, modelo, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    return true;
}

bool RecorreRegistros(const QStringList &lineas, const QString &modelo, const std::function<void(const QString &)> &registro)
{
    const QString tipo2 = QLatin1Char('2') + modelo;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        // Trimming also removes the trailing blanks that CompruebaRegistros counted, so a record
        // may be shorter than 500 here and Campo may give a short or empty text near its end.
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(tipo2))
            continue;
        try {
            // Records before a failing one have already been handed over, so the callback should
            // only collect them; saving here would belie the message that nothing was imported.
            registro(l);
        } catch (const std::exception &e) {
            ComunI::Mensaje(QStringLiteral("Se ha producido un error procesando el fichero. ") + QStringLiteral("Línea ")
                                + QString::number(i + 1) + QStringLiteral(": ") + QString::fromUtf8(e.what())
                                + QStringLiteral(". No se ha importado ningún registro."),
                            ComunI::vbInformation);
            return false;
        }
    }
    return true;
}

namespace {

QString completo(const QString &registro, int desde, int ancho)
{
    const QString c = Campo(registro, desde, ancho);
    // Campo cuts silently at the end of the record, and a number missing its last digits would
    // pass for a smaller one.
    if (c.size() != ancho)
        throw ErrorFormato(QStringLiteral("el registro es demasiado corto (posición %1)").arg(desde).toStdString());
    return c;
}

}

int Entero(const QString &registro, int desde, int ancho)
{
    // An int holds any number of nine digits, so ancho must not exceed nine. Blanks are refused,
    // unlike leading zeros: "0007" is 7.
    const QString c = completo(registro, desde, ancho);
    int n = 0;
    for (const QChar ch : c) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw ErrorFormato(QStringLiteral("la posición %1 no contiene un número (\"%2\")").arg(desde).arg(c).toStdString());
        n = n * 10 + (ch.unicode() - '0');
    }
    return n;
}

double Importe(const QString &registro, int desde, int ancho, bool signo)
{
    const QString c = completo(registro, desde, ancho);
    // With a sign position, " 0000012345" loses its blank and "N0000012345" goes on whole, for
    // ConvierteImporte to read the sign.
    const QString t = signo && c.startsWith(QLatin1Char(' ')) ? c.mid(1) : c;
    try {
        return ConvierteImporte(t);
    } catch (const ErrorFormato &) {
        throw ErrorFormato(QStringLiteral("la posición %1 no contiene un importe (\"%2\")").arg(desde).arg(c).toStdString());
    }
}

QString TextoColumna(const Recordset &rs, const char *columna)
{
    return QvaRCom::NuloACadena(rs.campo(QLatin1String(columna)));
}

QString Clave(const QStringList &campos)
{
    // The separator keeps "AB", "C" apart from "A", "BC". A NUL cannot come from a checked file,
    // since CompruebaRegistros refuses it.
    return campos.join(QChar(0));
}

bool RepiteClave(QString &anterior, const QStringList &clave)
{
    const QString esta = Clave(clave);
    const bool repite = esta == anterior;
    // Updated on every call, so only neighbours are compared: A, A, B, A answers false, true,
    // false, false when anterior starts as something else.
    anterior = esta;
    return repite;
}

}
