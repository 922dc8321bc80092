/*
 * Turns one line of a 340 file into what the viewer's window shows. Paneles picks the panels from
 * the record type and the book letter, Campos gives the fields of each panel, and Muestra cuts a
 * field from the line and formats it by its class with the readers and captions. The only state is
 * constant tables built on first use, so the calls may come in any order. Nothing here reports an
 * error: what cannot be read becomes an empty text, a zero or a default caption.
 */
#include "models/m340/verfic340.h"

#include <QHash>
#include <QLocale>
#include <QtMath>

namespace VerFic340 {

namespace {

// Builds one row of the tables. Captions and headings are decoded as UTF-8 because they hold
// accents, while control names are plain ASCII. When apartado is left out it becomes an empty
// text, which means no heading.
CampoVisor c(const char *etiqueta, int pos, int lon, Clase clase, const char *control, const char *apartado = "")
{
    return CampoVisor{QString::fromUtf8(etiqueta), pos, lon, clase, QString::fromLatin1(control), QString::fromUtf8(apartado)};
}

// Boxes shown together carry the same heading text, so their rows share these constants instead of
// repeating the literal.
const char *const kTotales = "IMPORTE TOTAL de las OPERACIONES INCLUIDAS en la DECLARACIÓN";
const char *const kContacto = "PERSONA CON QUIEN RELACIONARSE";
const char *const kIntervalo = "Intervalo de identificación de la acumulación";
const char *const kRecargo = "Recargo de equivalencia";
const char *const kCaja = "Criterio caja:";

// The leading number of a text the way the run time reads one: blanks skipped.
double valor(const QString &texto)
{
    // Collects only the characters that can form a number. "12 34" gives 1234, "12.5.3" gives 12.5
    // because the second point stops the reading, and "12,5" gives 12 because a comma is no
    // decimal sign here.
    QString d;
    bool punto = false;
    for (QChar ch : texto) {
        if (ch == QLatin1Char(' '))
            continue;
        if (ch.isDigit()) {
            d += ch;
        } else if (ch == QLatin1Char('.') && !punto) {
            punto = true;
            d += ch;
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && d.isEmpty()) {
            // A sign counts only before the first digit or point; later on it ends the number, so
            // "12-3" reads as 12.
            d += ch;
        } else {
            break;
        }
    }
    return d.toDouble();
}

// Decimal and grouping signs come from the default locale, so the result is for display and not
// for reading back with valor.
QString importe(double v) { return QLocale().toString(v, 'f', 2); }

}

const QList<CampoVisor> &Campos(Panel panel)
{
    // The length of a signed amount includes its sign position: 18 is 1 for the sign, 15 whole
    // digits and 2 decimals. The declaration type covers 121 and 122 as one field, which Muestra
    // takes apart again.
    static const QList<CampoVisor> declarante{
        c("Ejercicio", 5, 4, Clase::Texto, "TxtEje"),
        c("NIF del declarante", 9, 9, Clase::Texto, "TxtNif"),
        c("Apellidos y nombre o Razón Social del declarante", 18, 40, Clase::Texto, "TxtNom"),
        c("Tipo de soporte", 58, 1, Clase::Soporte, "TxtSop"),
        c("Teléfono", 59, 9, Clase::Texto, "TxtTel", kContacto),
        c("Apellidos y nombre", 68, 40, Clase::Texto, "TxtCon", kContacto),
        c("Nº Justificante declaración", 108, 13, Clase::Texto, "TxtJus"),
        c("Tipo declaración", 121, 2, Clase::TipoDeclaracion, "TxtTipDec"),
        c("Justificante decl. anterior", 123, 13, Clase::Texto, "TxtJusAnt"),
        c("Periodo", 136, 2, Clase::Periodo, "TxtPer"),
        c("Nº total registros", 138, 9, Clase::Numero, "TxtTotReg", kTotales),
        c("Total base imponible", 147, 18, Clase::ImporteSigno, "TxtTotBas", kTotales),
        c("Total cuota del impuesto", 165, 18, Clase::ImporteSigno, "TxtTotCuo", kTotales),
        c("Total de las facturas", 183, 18, Clase::ImporteSigno, "TxtTotFac", kTotales),
        c("Nif repres. Legal", 391, 9, Clase::Texto, "TxtNifRep"),
        c("Código electrónico Mod 303", 400, 16, Clase::Texto, "TxtCodE"),
    };
    // Some rows join fields that the record layout keeps apart: the foreign tax number takes 17
    // positions from 79, the 2 of prefijo and the 15 of nifExtranjero. Control names are unique
    // over the five tables, hence the 2 in TxtEje2 and TxtNifRep2.
    static const QList<CampoVisor> comun{
        c("Ejercicio", 5, 4, Clase::Texto, "TxtEje2"),
        c("Nif declarante", 9, 9, Clase::Texto, "TxtNifDec"),
        c("Nif declarado", 18, 9, Clase::Texto, "TxtNifDdo"),
        c("Nif representante legal", 27, 9, Clase::Texto, "TxtNifRep2"),
        c("Apellidos y nombre o Razón Social del declarado", 36, 40, Clase::Texto, "TxtNomDdo"),
        c("Cod.País", 76, 2, Clase::Texto, "TxtPais"),
        c("Clave Nº Identif.     País residencia", 78, 1, Clase::Texto, "TxtClaIde"),
        c("Id.Fiscal País residencia", 79, 17, Clase::Texto, "TxtIdFis"),
        c("Clave tipo de libro", 99, 1, Clase::Libro, "TxtLibro"),
        c("Clave de operación", 100, 1, Clase::Operacion, "TxtClaOpe"),
        c("Fecha expedición", 101, 8, Clase::Fecha, "TxtFecExp"),
        c("Fecha operación", 109, 8, Clase::Fecha, "TxtFecOpe"),
        c("Tipo", 117, 5, Clase::Importe, "TxtTipo"),
        c("Base imponible", 122, 14, Clase::ImporteSigno, "TxtBase"),
        c("Cuota", 136, 14, Clase::ImporteSigno, "TxtCuota"),
        c("Total de la factura", 150, 14, Clase::ImporteSigno, "TxtTotal"),
        c("Base imponible a coste", 164, 14, Clase::ImporteSigno, "TxtCoste"),
        c("Identificación de la factura", 178, 40, Clase::Texto, "TxtFactura"),
        c("Nº de registro", 218, 18, Clase::Texto, "TxtNumReg"),
    };
    // The invoice count is 8 wide here and 18 in the received book, so the other interval boxes
    // start 10 positions earlier than there and the two books cannot share rows.
    static const QList<CampoVisor> emitidas{
        c("Nº de facturas", 236, 8, Clase::Numero, "TxtNumFacE", kIntervalo),
        c("Nº de registros", 244, 2, Clase::Numero, "TxtNumRegE", kIntervalo),
        c("Primer núm.", 246, 40, Clase::Texto, "TxtPriE", kIntervalo),
        c("Ultimo núm.", 286, 40, Clase::Texto, "TxtUltE", kIntervalo),
        c("Id factura rectificada", 326, 40, Clase::Texto, "TxtRecti"),
        c("Tipo..", 366, 5, Clase::Importe, "TxtTipRec", kRecargo),
        c("Cuota recargo", 371, 14, Clase::ImporteSigno, "TxtCuoRec", kRecargo),
        c("Situación.....", 385, 1, Clase::Texto, "TxtSitu"),
        c("Referencia catastral..", 386, 25, Clase::Texto, "TxtRefCat"),
        c("Importe metálico", 411, 15, Clase::ImporteSigno, "TxtMetal"),
        c("Ejercicio", 426, 4, Clase::Texto, "TxtEjeMet"),
        c("Fecha cobro", 445, 8, Clase::Fecha, "TxtFecCob", kCaja),
        c("Importe cobrado", 453, 13, Clase::Importe, "TxtImpCob", kCaja),
        c("Medio cobro", 466, 1, Clase::Texto, "TxtMedCob", kCaja),
        c("Cta bancaria o medio", 467, 34, Clase::Texto, "TxtCtaCob", kCaja),
    };
    // The payment rows have the lengths and the order of the collection rows of the issued book,
    // but start at 350 instead of 445.
    static const QList<CampoVisor> recibidas{
        c("Nº de facturas", 236, 18, Clase::Numero, "TxtNumFacR", kIntervalo),
        c("Nº de registros", 254, 2, Clase::Numero, "TxtNumRegR", kIntervalo),
        c("Primer núm.", 256, 40, Clase::Texto, "TxtPriR", kIntervalo),
        c("Ultimo núm.", 296, 40, Clase::Texto, "TxtUltR", kIntervalo),
        c("Cuota deducible", 336, 14, Clase::ImporteSigno, "TxtCuoDed"),
        c("Fecha pago", 350, 8, Clase::Fecha, "TxtFecPag", kCaja),
        c("Importe pagado", 358, 13, Clase::Importe, "TxtImpPag", kCaja),
        c("Medio pago", 371, 1, Clase::Texto, "TxtMedPag", kCaja),
        c("Cta bancaria o medio", 372, 34, Clase::Texto, "TxtCtaPag", kCaja),
    };
    // The address box joins street, town and postal code: 40 + 22 + 10 positions make the 72 from
    // 278 to 349.
    static const QList<CampoVisor> intra{
        c("Tipo operación intracomunitaria", 236, 1, Clase::Texto, "TxtTipIntra"),
        c("Clave declarado", 237, 1, Clase::Texto, "TxtClaDdo"),
        c("Código estado miembro", 238, 2, Clase::Texto, "TxtEstado"),
        c("Plazo de la operación", 240, 3, Clase::Numero, "TxtPlazo"),
        c("Descripción de los bienes", 243, 35, Clase::Texto, "TxtBienes"),
        c("Dirección del operador intracomunitario", 278, 72, Clase::Texto, "TxtDirOpe"),
        c("Otras facturas o documentación", 350, 135, Clase::Texto, "TxtOtrDoc"),
    };
    switch (panel) {
    case Panel::Declarante: return declarante;
    case Panel::Comun: return comun;
    case Panel::Emitidas: return emitidas;
    case Panel::Recibidas: return recibidas;
    case Panel::Intra: return intra;
    }
    // Reached only with a value outside the enumeration, since each Panel value returns from the
    // switch.
    return declarante;
}

QString Texto(const QString &linea, int posicion, int longitud)
{
    // Position 0 and positions past the last character give an empty text. A field cut by the end
    // of the line gives what is left of it: "ABC" from 2 with length 5 is "BC".
    if (posicion < 1 || posicion > linea.size())
        return QString();
    return linea.mid(posicion - 1, longitud);
}

double LeeImporte(const QString &linea, int posicion, int longitud, int decimales, bool signo)
{
    const QString campo = Texto(linea, posicion, longitud);
    double v;
    // The sign position is left out before the digits are read, because a letter there would stop
    // valor at once and give 0.
    if (signo)
        v = valor(campo.mid(1));
    else
        v = valor(campo);
    // The file holds no decimal point. With 2 decimals and a sign, "N0000000012345" is read as
    // 12345, becomes 123.45 here and -123.45 below; a sign character other than N leaves the
    // amount as it is.
    v /= qPow(10, decimales);
    if (signo && campo.startsWith(QLatin1Char('N')))
        v = -v;
    return v;
}

QString LeeFecha(const QString &linea, int posicion)
{
    const QString f = Texto(linea, posicion, 8);
    // Blanks, zeros and a field past the end of the line read as 0 and show nothing. Otherwise the
    // characters are only rearranged, with no calendar check: 20150307 becomes 07/03/2015.
    if (valor(f) == 0)
        return QString();
    return f.mid(6, 2) + QLatin1Char('/') + f.mid(4, 2) + QLatin1Char('/') + f.left(4);
}

QString TextoPeriodo(const QString &periodo)
{
    static const char *const trimestres[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    // Quarters are tried first, because "2T" would fail as a number. The range test on the first
    // character keeps the index within the four names: 2 gives index 1, SEGUNDO.
    if (periodo.size() == 2 && periodo.at(1) == QLatin1Char('T') && periodo.at(0) >= QLatin1Char('1')
        && periodo.at(0) <= QLatin1Char('4'))
        return periodo + QStringLiteral(" - ") + QLatin1String(trimestres[periodo.at(0).digitValue() - 1])
               + QStringLiteral(" TRIMESTRE");
    bool ok = false;
    const int n = periodo.toInt(&ok);
    // Texts such as "00", "13" or "5T" end here with an empty caption.
    if (!ok || n < 1 || n > 12)
        return QString();
    QString mes = QLocale().standaloneMonthName(n, QLocale::LongFormat);
    // The default locale may give the month in lower case, so the first letter is raised; the test
    // protects the access to it when the name is empty. periodo goes into the caption as it was
    // read, so "05" keeps its zero.
    if (!mes.isEmpty())
        mes[0] = mes.at(0).toUpper();
    return periodo + QStringLiteral(" - ") + mes;
}

QString DescripcionOperacion(const QString &clave)
{
    static const QHash<QString, QString> t{
        {QString(), QStringLiteral("Operación Normal")},
        {QStringLiteral("A"), QStringLiteral("Asiento resumen de Facturas")},
        {QStringLiteral("B"), QStringLiteral("Asiento resumen de Tique")},
        {QStringLiteral("C"), QStringLiteral("Factura con varios asientos (varios tipos impositivos)")},
        {QStringLiteral("D"), QStringLiteral("Factura Rectificativa")},
        {QStringLiteral("E"), QStringLiteral("Iva devengado pendiente de emitir factura")},
        {QStringLiteral("F"), QStringLiteral("Adquisiciones agencias de viaje")},
        {QStringLiteral("G"), QStringLiteral("Régimen especial Grupo entidades Iva")},
        {QStringLiteral("H"), QStringLiteral("Régimen especial de oro de inversión")},
        {QStringLiteral("I"), QStringLiteral("Inversión del Sujeto Pasivo")},
        {QStringLiteral("J"), QStringLiteral("Tiques")},
        {QStringLiteral("K"), QStringLiteral("Rectificación de errores registrales")},
        {QStringLiteral("L"), QStringLiteral("Adquisi. comerciantes minoristas IGIC")},
        {QStringLiteral("M"), QStringLiteral("Iva facturado pendiente de devengar (emitir factura)")},
        {QStringLiteral("N"), QStringLiteral("Facturación prest. servicios Ag.Viajes")},
        {QStringLiteral("O"), QStringLiteral("Sustitución de tiques facturados y declarados")},
        {QStringLiteral("P"), QStringLiteral("Adquisiciones Intracomunitarias de bienes")},
        {QStringLiteral("Q"), QStringLiteral("Q - Operaciones aplicar R.E. Bienes Usados")},
        {QStringLiteral("R"), QStringLiteral("Arrendamiento local de negocio")},
        {QStringLiteral("S"), QStringLiteral("Subvenciones recibidas o satisfechas")},
        {QStringLiteral("T"), QStringLiteral("Cobros por cuenta de terceros honor.prof")},
        {QStringLiteral("U"), QStringLiteral("Operaciones de seguros")},
        {QStringLiteral("V"), QStringLiteral("Compras Agencias de viajes")},
        {QStringLiteral("W"), QStringLiteral("Op. sujetas ceuta y melilla")},
        {QStringLiteral("X"), QStringLiteral("Op. que satisfagan compensaciones agrícolas")},
        {QStringLiteral("Z"), QStringLiteral("Régimen especial criterio de caja")},
        {QStringLiteral("1"), QStringLiteral("Asiento resumen de Facturas RECC")},
        {QStringLiteral("2"), QStringLiteral("Factura con varios tipos impositivos RECC")},
        {QStringLiteral("3"), QStringLiteral("Factura Rectificativa RECC")},
        {QStringLiteral("4"), QStringLiteral("Adquisiciones agencias de viaje (No va al 303) RECC")},
        {QStringLiteral("5"), QStringLiteral("Asiento resumen de Tique/Factura simplificada RECC")},
        {QStringLiteral("6"), QStringLiteral("Rectificación de errores registrales (No va al 303) RECC")},
        {QStringLiteral("7"), QStringLiteral("Facturación prest. servicios Ag.Viajes (No va al 303) RECC")},
        {QStringLiteral("8"), QStringLiteral("Operaciones de arrendamiento de local de negocio RECC")},
    };
    // A blank position trims to an empty key and finds the first entry, the normal operation. A
    // key without an entry, such as Y or 9, gives an empty text.
    return t.value(clave.trimmed());
}

QString TextoLibro(const QString &letra)
{
    // The comparison is exact, so a lower-case letter or a blank falls through to the empty text
    // at the end.
    if (letra == QLatin1String("E"))
        return QStringLiteral("E - Libro Registro Facturas Expedidas");
    if (letra == QLatin1String("R"))
        return QStringLiteral("R - Libro Registro Facturas Recibidas");
    if (letra == QLatin1String("I"))
        return QStringLiteral("I - Libro Registro Bienes de Inversión");
    if (letra == QLatin1String("U"))
        return QStringLiteral("U - Lib.Reg.Determinadas Operaciones Intracomunitarias");
    return QString();
}

QString CabeceraLibro(const QString &letra)
{
    // Takes the same four letters as TextoLibro; a book added to one has to be added to the other.
    if (letra == QLatin1String("E"))
        return QStringLiteral("TIPO DE REGISTRO 2:  LIBRO REGISTRO DE FACTURAS EXPEDIDAS");
    if (letra == QLatin1String("R"))
        return QStringLiteral("TIPO DE REGISTRO 2:  LIBRO REGISTRO DE FACTURAS RECIBIDAS");
    if (letra == QLatin1String("I"))
        return QStringLiteral("TIPO DE REGISTRO 2:  LIBRO REGISTRO DE BIENES DE INVERSION");
    if (letra == QLatin1String("U"))
        return QStringLiteral("TIPO DE REGISTRO 2:  LIBRO REGISTRO DETERMINADAS OPERACIONES INTRACOMUNITARIAS");
    return QString();
}

QString Muestra(const CampoVisor &c, const QString &linea)
{
    // The cut text serves the plain and the caption classes. Numbers, amounts and dates go back to
    // the line by position, because their readers cut the field themselves.
    const QString t = Texto(linea, c.posicion, c.longitud);
    switch (c.clase) {
    case Clase::Texto: return t;
    // With 0 decimals the reader just drops the leading zeros: "000000012" shows as 12, and a
    // blank field as 0.
    case Clase::Numero: return QString::number(qint64(LeeImporte(linea, c.posicion, c.longitud, 0, false)));
    case Clase::Importe: return importe(LeeImporte(linea, c.posicion, c.longitud, 2, false));
    case Clase::ImporteSigno: return importe(LeeImporte(linea, c.posicion, c.longitud, 2, true));
    case Clase::Fecha: return LeeFecha(linea, c.posicion);
    // Only C is told apart; a blank or another letter shows as telematic transmission.
    case Clase::Soporte: return t == QLatin1String("C") ? QStringLiteral("C: CD-ROM") : QStringLiteral("T: TRANSMISIÓN TELEMÁTICA");
    case Clase::TipoDeclaracion:
        // The field holds two marks, C in its first position and S in its second. C is tested
        // first and wins when both are present; with neither, it is a first declaration.
        if (t.left(1) == QLatin1String("C"))
            return QStringLiteral("C: COMPLEMENTARIA");
        if (t.mid(1, 1) == QLatin1String("S"))
            return QStringLiteral("S: SUSTITUTIVA");
        return QStringLiteral("PRIMERA DECLARACION");
    case Clase::Periodo: return TextoPeriodo(t);
    case Clase::Libro: return TextoLibro(t);
    case Clase::Operacion: return DescripcionOperacion(t);
    }
    // Reached only when the class is none of the enumerated values; the characters are then shown
    // as they stand.
    return t;
}

QList<Panel> Paneles(const QString &linea)
{
    if (linea.startsWith(QLatin1Char('1')))
        return {Panel::Declarante};
    if (!linea.startsWith(QLatin1Char('2')))
        return {};
    // The book letter has a meaning only in type 2 records, so it is read after the type is known.
    // A line shorter than 99 characters gives an empty letter and so no panels.
    const QString libro = Texto(linea, 99, 1);
    if (libro == QLatin1String("E"))
        return {Panel::Comun, Panel::Emitidas};
    if (libro == QLatin1String("R"))
        return {Panel::Comun, Panel::Recibidas};
    if (libro == QLatin1String("U"))
        return {Panel::Comun, Panel::Intra};
    if (libro == QLatin1String("I"))
        return {Panel::Comun};
    return {};
}

}
