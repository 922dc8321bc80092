/*
 * Turns layout tables into fixed-position text and writes it to disk as AEAT files. Small builders
 * produce the rows of a layout; Compone walks them in order, asks a Fuente for the values by name
 * and checks positions and widths as the text grows. Informative statements go through Registro
 * and EscribeRegistros, while self-assessments gather their pages in a Trama, close it with
 * Completa and go to EscribeTrama. Both paths end in EscribeFichero. Layout faults and refused
 * amounts are exceptions, but a failed write is a false result that the caller has to check.
 */
#include "models/comun/fichero_aeat.h"

#include "data/qvarcom.h"
#include "data/ficini.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSet>

#ifndef KARDO_NIF_DESARROLLADOR
// A build may define its own value beforehand; it has to be a quoted literal, since
// NifDesarrolladorDefecto passes it to QStringLiteral.
#define KARDO_NIF_DESARROLLADOR "B00000000"
#endif

namespace FicheroAeat {

namespace {

// Amounts take their width from their digit counts, whatever ancho says: 15 and 2 give 17 for "D"
// and "P", and 18 for "I". Compone measures the formatted text against this.
int anchoDe(const Campo &c)
{
    if (c.tipo == QLatin1String("D") || c.tipo == QLatin1String("P"))
        return c.enteros + c.decimales;
    if (c.tipo == QLatin1String("I"))
        return 1 + c.enteros + c.decimales;
    return c.ancho;
}

Campo campo(int posicion, int ancho, const char *tipo, const QString &fuente, int enteros = 0, int decimales = 0)
{
    return Campo{posicion, ancho, QString::fromLatin1(tipo), fuente, enteros, decimales};
}

QString describe(const Campo &c)
{
    return QStringLiteral("%1 (posición %2, tipo %3)").arg(c.fuente.isEmpty() ? QStringLiteral("blancos") : c.fuente)
        .arg(c.posicion).arg(c.tipo);
}

}

Campo Constante(int posicion, const QString &texto) { return campo(posicion, int(texto.size()), "K", texto); }
// Blanks are a constant row made of spaces, so Compone does not ask the source for them.
Campo Blancos(int posicion, int ancho) { return campo(posicion, ancho, "K", QString(ancho, QLatin1Char(' '))); }
Campo Texto(int posicion, int ancho, const QString &fuente) { return campo(posicion, ancho, "C", fuente); }
Campo Numero(int posicion, int ancho, const QString &fuente) { return campo(posicion, ancho, "N", fuente); }
Campo Digitos(int posicion, int ancho, const QString &fuente) { return campo(posicion, ancho, "S", fuente); }
Campo Importe(int posicion, int enteros, int decimales, const QString &fuente)
{
    return campo(posicion, enteros + decimales, "D", fuente, enteros, decimales);
}
Campo ImporteConSigno(int posicion, int enteros, int decimales, const QString &fuente)
{
    return campo(posicion, 1 + enteros + decimales, "I", fuente, enteros, decimales);
}
Campo ImporteSinSigno(int posicion, int enteros, int decimales, const QString &fuente)
{
    return campo(posicion, enteros + decimales, "P", fuente, enteros, decimales);
}
Campo Nif(int posicion, int ancho, const QString &fuente) { return campo(posicion, ancho, "F", fuente); }
Campo TalCual(int posicion, int ancho, const QString &fuente) { return campo(posicion, ancho, "X", fuente); }

namespace {

// Cuts the "#" and row number that the template Compone adds to keep source names distinct, so the
// user reads "C12" and not "C12#3".
QString nombreCasilla(const QString &fuente)
{
    const qsizetype almohadilla = fuente.lastIndexOf(QLatin1Char('#'));
    return almohadilla < 0 ? fuente : fuente.left(almohadilla);
}

QString textoImporte(double importe)
{
    return QString::number(importe, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}

ErrorImporteNegativo::ErrorImporteNegativo(const QString &casilla, double importe, const QString &campo)
    : ErrorArgumento((campo.isEmpty() ? QStringLiteral("Casilla ") + nombreCasilla(casilla) : campo)
                     + QStringLiteral(": importe negativo %1 en un campo sin signo").arg(textoImporte(importe))),
      casilla_(nombreCasilla(casilla)), importe_(importe)
{
}

// The lambda keeps its own copy of the hash, so the source stays usable after the caller's hash is
// gone.
Fuente DeValores(const QHash<QString, Valor> &valores)
{
    return [valores](const QString &nombre) { return valores.value(nombre, Valor::nulo()); };
}

QString Compone(const Diseno &diseno, const Fuente &fuente, int longitud)
{
    QString r;
    for (const Campo &c : diseno) {
        // Positions count from 1: with 8 characters composed the next field may start at 9 at the
        // earliest, and one at 8 would overlap.
        if (c.posicion < int(r.size()) + 1)
            throw ErrorArgumento(QStringLiteral("Diseño de registro: el campo %1 empieza antes del final del anterior")
                                     .arg(describe(c)));
        // A field at 12 after 8 characters gets 3 blanks before it, for positions 9 to 11.
        r += QString(c.posicion - 1 - int(r.size()), QLatin1Char(' '));
        QString t;
        if (c.tipo == QLatin1String("K"))
            t = c.fuente;
        else if (c.tipo == QLatin1String("X"))
            t = QvaRCom::NuloACadena(fuente(c.fuente));
        else if (c.tipo == QLatin1String("P")) {
            // Rounded as written: -0.004 is a zero, not a refusal.
            const double x = QvaRCom::Redondea(QvaRCom::NuloACero(fuente(c.fuente)).aNumero(), c.decimales);
            if (x < 0)
                throw ErrorImporteNegativo(c.fuente, x);
            t = QvaRCom::FormateaCampo(Valor(x), QStringLiteral("D"), c.ancho, c.enteros, c.decimales);
        } else
            t = QvaRCom::FormateaCampo(fuente(c.fuente), c.tipo, c.ancho, c.enteros, c.decimales);
        const int ancho = anchoDe(c);
        // Only an "X" of width 0 may take the length of its value; the next field must then start
        // beyond that length or the position check throws.
        if ((c.tipo != QLatin1String("X") || ancho > 0) && int(t.size()) != ancho)
            throw ErrorArgumento(QStringLiteral("Diseño de registro: el campo %1 ocupa %2 posiciones en lugar de %3")
                                     .arg(describe(c)).arg(t.size()).arg(ancho));
        r += t;
    }
    if (longitud > 0) {
        if (int(r.size()) > longitud)
            throw ErrorArgumento(QStringLiteral("Diseño de registro: %1 posiciones en un registro de %2")
                                     .arg(r.size()).arg(longitud));
        r += QString(longitud - int(r.size()), QLatin1Char(' '));
    }
    return r;
}

QString Registro(const Diseno &diseno, const Fuente &fuente)
{
    // The text fields as the informative returns' records want them, the tax
    // identifiers in upper case (a NIF typed "66666666q" is written "66666666Q").
    Diseno d = diseno;
    // Identifiers are recognised by source name, because a Fuente receives the name and not the
    // field. Another field sharing that name gets the upper-case text too.
    QSet<QString> nifs;
    for (Campo &c : d) {
        if (c.tipo == QLatin1String("C"))
            c.tipo = QStringLiteral("T");
        else if (c.tipo == QLatin1String("F"))
            nifs.insert(c.fuente);
    }
    if (nifs.isEmpty())
        return Compone(d, fuente, kLongitudRegistro);
    return Compone(d,
                   [&](const QString &nombre) {
                       const Valor v = fuente(nombre);
                       // Null passes through untouched, so the formatter still sees Null and not a
                       // text.
                       if (!nifs.contains(nombre) || v.esNulo())
                           return v;
                       return Valor(QvaRCom::NuloACadena(v).toUpper());
                   },
                   kLongitudRegistro);
}

namespace {

// Returning the static by reference lets PonPausaEscritura replace what EscribeFichero later
// passes on. It starts empty, and setting an empty function removes the hook.
std::function<void()> &pausaEscritura()
{
    static std::function<void()> f;
    return f;
}

}

bool EscribeFichero(const QString &ruta, const QByteArray &bytes)
{
    return Rutas::EscribePrivado(Rutas::Mapea(ruta), bytes, pausaEscritura());
}

void PonPausaEscritura(std::function<void()> pausa)
{
    pausaEscritura() = std::move(pausa);
}

// The whole content is built in memory first, so that one write replaces the file. An empty list
// asks for an empty file.
bool EscribeRegistros(const QString &ruta, const QStringList &registros)
{
    QByteArray bytes;
    for (const QString &r : registros) {
        bytes += TextoAnsi::Codifica(r);
        bytes += "\r\n";
    }
    return EscribeFichero(ruta, bytes);
}

// The positions assume a three-character model code: "1" and "190" fill 1 to 4, and the code with
// ten zeros fills 108 to 120. A four-character code would reach position 5, and Compone would
// throw at the year. Rows added by a caller start at 136 or later.
Diseno CabeceraDeclarante(const QString &modelo)
{
    return {
        Constante(1, QStringLiteral("1") + modelo),
        Digitos(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),
        Texto(18, 40, QStringLiteral("nombre")),
        Constante(58, QStringLiteral("T")),   // type of support: filed online
        Digitos(59, 9, QStringLiteral("telefono")),
        Texto(68, 40, QStringLiteral("contacto")),
        Constante(108, modelo + QString(10, QLatin1Char('0'))),
        Texto(121, 1, QStringLiteral("complementaria")),
        Texto(122, 1, QStringLiteral("sustitutiva")),
        Digitos(123, 13, QStringLiteral("anterior")),
    };
}

// Blanks are skipped between digits too: "12 34/5" gives 1234, while "A12" gives 0.
qint64 NumeroInicial(const QString &texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c == QLatin1Char(' '))
            continue;
        if (!c.isDigit())
            break;
        d += c;
    }
    // Eighteen digits always fit in a qint64, so cutting a longer run keeps the conversion from
    // overflowing.
    return d.isEmpty() ? 0 : d.left(18).toLongLong();
}

QString NifDesarrolladorDefecto() { return QStringLiteral(KARDO_NIF_DESARROLLADOR); }

QString NifDesarrollador()
{
    const QString carpeta = Mmain::Valores().RutaDat;
    if (carpeta.isEmpty())
        return NifDesarrolladorDefecto();
    QString nif;
    try {
        nif = FicIni::LeerValorIni(QStringLiteral("Aeat"), QStringLiteral("NifDesarrollador"),
                                   QDir(carpeta).filePath(QStringLiteral("aeat.ini")))
                  .trimmed()
                  .toUpper();
    } catch (const std::exception &) {
        return NifDesarrolladorDefecto();
    }
    // Nine letters or digits, or the default.
    static const QRegularExpression valido(QStringLiteral("^[0-9A-Z]{9}$"));
    // Tested after trimming and upper-casing, so a lower-case entry with blanks around it can
    // pass. The pattern looks at the form alone, not at the control character.
    return valido.match(nif).hasMatch() ? nif : NifDesarrolladorDefecto();
}

Trama::Trama(const QString &modelo, int ano, const QString &periodo)
    : modelo_(modelo), clave_(QString::number(ano) + periodo)
{
}

// For model "303" and page "01" the text inside the brackets is T303001000, with a slash before it
// when closing.
QString Trama::EtiquetaPagina(const QString &modelo, const QString &pagina, bool cierre)
{
    return (cierre ? QStringLiteral("</T") : QStringLiteral("<T")) + modelo + QLatin1Char('0') + pagina
         + QStringLiteral("000>");
}

// Positions count from the start of this block. With a three-character model, a four-digit year
// and a two-character period the frame's opening tag takes 17 characters, so the identifier at 84
// lands at 101 of the frame. That holds only when this is called before Anade or Pagina, because
// they all append to the same body.
void Trama::Auxiliar(const QString &version, const QString &nifDesarrollador)
{
    const Diseno aux{Constante(1, QStringLiteral("<AUX>")), Blancos(6, 70), Texto(76, 4, QStringLiteral("version")),
                     Blancos(80, 4), Texto(84, 9, QStringLiteral("nif")), Blancos(93, 213),
                     Constante(306, QStringLiteral("</AUX>"))};
    cuerpo_ += Compone(aux, DeValores({{QStringLiteral("version"), Valor(version)},
                                        {QStringLiteral("nif"), Valor(nifDesarrollador)}}));
}

void Trama::Anade(const QString &pagina) { cuerpo_ += pagina; }

void Trama::Pagina(const QString &pagina, const QString &contenido)
{
    cuerpo_ += EtiquetaPagina(modelo_, pagina, false) + contenido + EtiquetaPagina(modelo_, pagina, true);
}

// Both outer tags are built here from the same clave_, so they always match. The body is left
// unchanged, and the frame can be composed again after more pages are added.
QString Trama::Completa(bool finDeRegistro) const
{
    return QStringLiteral("<T") + modelo_ + QLatin1Char('0') + clave_ + QStringLiteral("0000>") + cuerpo_
         + QStringLiteral("</T") + modelo_ + QLatin1Char('0') + clave_ + QStringLiteral("0000>")
         + (finDeRegistro ? QStringLiteral("\r\n") : QString());
}

bool EscribeTrama(const QString &ruta, const QString &trama) { return EscribeFichero(ruta, TextoAnsi::Codifica(trama)); }

}
