/*
 * Reads the record of a 303 file and turns its fields into what a viewer window shows. LeeRegistro
 * takes the record from the file, FormatoDe recognises its layout, and Diseno gives that layout's
 * table of fields. With each field, TextoCampo or ImporteDe then finds the characters through
 * Fuente and decodes them by the field's kind. Positions are 1-based, counted from the start of
 * the whole record in the older layout and from the opening tag of the page in the framed ones.
 * The only state kept between calls is constant tables, so the order of the calls matters only
 * because a table must match the record's own layout.
 */
#include "models/m303/verfic303.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

namespace VerFic303 {

namespace {

// The three builders leave page and group empty; en fills them for the framed layouts and antiguo
// fills the group for the older one. Labels carry accents and are read as UTF-8, while control
// names are plain ASCII.
CampoVisor texto(int pos, int lon, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, lon, QString(), QString::fromUtf8(etiqueta), Clase::Texto, Lista::Ninguna,
                      QString::fromLatin1(control), QString(), QString()};
}
// The length is fixed at 1 because the list decoders compare a single character.
CampoVisor codigo(int pos, Lista lista, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, 1, QString(), QString::fromUtf8(etiqueta), Clase::Codigo, lista, QString::fromLatin1(control),
                      QString(), QString()};
}
// lon counts the sign position too: 17 is a sign and 16 digits, 5 a sign and 4 digits. Rates are
// built here as well, since they carry the same two implied decimals ("02100" is 21.00).
CampoVisor importe(int pos, int lon, const char *casilla, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, lon, QString::fromLatin1(casilla), QString::fromUtf8(etiqueta), Clase::Importe,
                      Lista::Ninguna, QString::fromLatin1(control), QString(), QString()};
}

// The field comes in by value, so the page and group are set on a copy that is then returned.
CampoVisor en(const char *pagina, const char *grupo, CampoVisor c)
{
    c.pagina = QString::fromLatin1(pagina);
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

// The older layout's groups: the field that opens each.
const struct {
    // The entries must stay in ascending order of this position, because the grouping loop in
    // antiguo only moves forward.
    int desde;
    const char *titulo;
} kGruposAntiguo[] = {
    {10, "Identificación"}, {72, "IVA devengado"}, {357, "IVA deducible"}, {629, "Resultado"}, {1311, "Firma"},
};

// No field here names a page, so Fuente hands each of them the whole record. Box "50" stands
// twice, for the refund at 822 and for the payment at 860, so a box number does not identify a
// field in this table; the control name does. Positions 911 to 1310 are not read.
QList<CampoVisor> antiguo()
{
    QList<CampoVisor> d{
        codigo(10, Lista::TipoDeclaracion, "Tipo de Declaración", "TTipoSoporte"),
        texto(11, 9, "NIF del Declarante", "TNifDeclarante"),
        texto(20, 45, "Apellidos y Nombre o Razón Social del Declarante", "TNombreDeclarante"),
        codigo(65, Lista::DevolucionMensual, "Devolución Mensual", "TDevMensual"),
        texto(66, 4, "Ejercicio", "TEjercicio"),
        texto(70, 2, "Periodo", "TPeriodo"),
        importe(72, 17, "01", "Régimen general: base", "TBaseImponible1"),
        importe(89, 5, "02", "Tipo %", "TTipo1"),
        importe(94, 17, "03", "Cuota", "TCuota1"),
        importe(111, 17, "04", "Régimen general: base", "TBaseImponible2"),
        importe(128, 5, "05", "Tipo %", "TTipo2"),
        importe(133, 17, "06", "Cuota", "TCuota2"),
        importe(150, 17, "07", "Régimen general: base", "TBaseImponible3"),
        importe(167, 5, "08", "Tipo %", "TTipo3"),
        importe(172, 17, "09", "Cuota", "TCuota3"),
        importe(189, 17, "10", "Recargo de equivalencia: base", "TBaseImponible4"),
        importe(206, 5, "11", "Tipo %", "TTipo4"),
        importe(211, 17, "12", "Cuota", "TCuota4"),
        importe(228, 17, "13", "Recargo de equivalencia: base", "TBaseImponible5"),
        importe(245, 5, "14", "Tipo %", "TTipo5"),
        importe(250, 17, "15", "Cuota", "TCuota5"),
        importe(267, 17, "16", "Recargo de equivalencia: base", "TBaseImponible6"),
        importe(284, 5, "17", "Tipo %", "TTipo6"),
        importe(289, 17, "18", "Cuota", "TCuota6"),
        importe(306, 17, "19", "Adquisiciones intracomunitarias: base", "TBaseImponible7"),
        importe(323, 17, "20", "Cuota", "TCuota7"),
        importe(340, 17, "21", "Total cuota devengada", "TTotalDevengo"),
        importe(357, 17, "22", "Interiores, bienes corrientes: base", "TBaseDed1"),
        importe(374, 17, "23", "Cuota", "TCuotaDed1"),
        importe(391, 17, "24", "Interiores, bienes de inversión: base", "TBaseDed2"),
        importe(408, 17, "25", "Cuota", "TCuotaDed2"),
        importe(425, 17, "26", "Importaciones, bienes corrientes: base", "TBaseDed3"),
        importe(442, 17, "27", "Cuota", "TCuotaDed3"),
        importe(459, 17, "28", "Importaciones, bienes de inversión: base", "TBaseDed4"),
        importe(476, 17, "29", "Cuota", "TCuotaDed4"),
        importe(493, 17, "30", "Intracomunitarias, bienes corrientes: base", "TBaseDed5"),
        importe(510, 17, "31", "Cuota", "TCuotaDed5"),
        importe(527, 17, "32", "Intracomunitarias, bienes de inversión: base", "TBaseDed6"),
        importe(544, 17, "33", "Cuota", "TCuotaDed6"),
        importe(561, 17, "34", "Compensaciones del régimen agrario", "TCuotaDed7"),
        importe(578, 17, "35", "Regularización bienes de inversión", "TCuotaDed8"),
        importe(595, 17, "36", "Regularización por la prorrata definitiva", "TCuotaDed9"),
        importe(612, 17, "37", "Total a deducir", "TTotalDeducible"),
        importe(629, 17, "38", "Diferencia", "TDiferencia"),
        importe(646, 5, "39", "Atribuible a la Administración del Estado %", "TPorEstado"),
        importe(651, 17, "40", "Atribuible a la Administración del Estado", "TAtribEstado"),
        importe(668, 17, "41", "Cuotas a compensar de periodos anteriores", "TCCompAnt"),
        importe(685, 17, "42", "Entregas intracomunitarias", "TEntregaIntra"),
        importe(702, 17, "43", "Exportaciones y operaciones asimiladas", "TExportaciones"),
        importe(719, 17, "44", "Operaciones no sujetas o con inversión del sujeto pasivo con derecho a deducción", "TSujPas"),
        importe(736, 17, "45", "Regularización anual (tributación conjunta al Estado y a las Diputaciones Forales)", "TTribCon"),
        importe(753, 17, "46", "Resultado", "TResultado46"),
        importe(770, 17, "47", "A deducir (sólo declaración complementaria)", "TDedComp"),
        importe(787, 17, "48", "Resultado de la liquidación", "TResLiq48"),
        importe(804, 17, "49", "A compensar", "TImpComp"),
        codigo(821, Lista::SiNo, "Sin actividad", "TSinAct"),
        importe(822, 17, "50", "Importe de la devolución", "TImpDevol"),
        texto(839, 20, "Código Cta Cliente Devolución", "TCCCDev"),
        codigo(859, Lista::FormaPago, "Forma de pago", "TFPago"),
        importe(860, 17, "50", "Importe del ingreso", "TImpIng"),
        texto(877, 20, "Código Cta Cliente Ingreso", "TCCCIng"),
        codigo(897, Lista::SiNo, "Declaración complementaria", "TCompement"),
        texto(898, 13, "Nº Just. Dec. Anterior..", "TNJusAnt"),
        texto(1311, 16, "Localidad", "TLocalidad"),
        CampoVisor{1327, 16, QString(), QStringLiteral("Fecha"), Clase::Fecha, Lista::Ninguna, QStringLiteral("TFecha"),
                   QString(), QString()},
    };
    // Fields and groups both ascend, so one index that never goes back is enough. The field at 340
    // is still below 357 and stays in "IVA devengado"; the one at 357 moves g on to "IVA
    // deducible". A field inserted out of order would take the group reached by the field before
    // it.
    size_t g = 0;
    for (CampoVisor &c : d) {
        while (g + 1 < std::size(kGruposAntiguo) && c.posicion >= kGruposAntiguo[g + 1].desde)
            ++g;
        c.grupo = QString::fromUtf8(kGruposAntiguo[g].titulo);
    }
    return d;
}

// The page 01 liquidation (boxes 01 to 46, 710 positions) from its first position:
// 130 in 2021, 126 in 2018 to 2020.
void liquidacion(QList<CampoVisor> &d, int inicio)
{
    // desde is an offset from inicio, so one set of numbers serves both starting positions. The
    // control name is the box number after "TCasilla"; the temporary QByteArray lives until the
    // end of the statement, long enough for importe to copy its text.
    const auto base = [&](int desde, const char *casilla, const char *etiqueta, const char *grupo) {
        d << en("01", grupo, importe(inicio + desde, 17, casilla, etiqueta, (QByteArray("TCasilla") + casilla).constData()));
    };
    // A rate takes 5 positions where a base or a quota takes 17, which makes a base, rate and
    // quota block 17 + 5 + 17 = 39 wide.
    const auto tipo = [&](int desde, const char *casilla, const char *grupo) {
        d << en("01", grupo, importe(inicio + desde, 5, casilla, "Tipo %", (QByteArray("TCasilla") + casilla).constData()));
    };
    // A quota has the width of a base and differs only in its label.
    const auto cuota = [&](int desde, const char *casilla, const char *grupo) { base(desde, casilla, "Cuota", grupo); };
    const char *dev = "IVA devengado";
    static const char *const kRegimen[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09"};
    // Each turn lays one 39-position block and takes three boxes from the array. For i = 1, boxes
    // 04, 05 and 06 fall at offsets 39, 56 and 61, which are positions 169, 186 and 191 when
    // inicio is 130.
    for (int i = 0; i < 3; ++i) {
        base(39 * i, kRegimen[3 * i], "Régimen general: base", dev);
        tipo(39 * i + 17, kRegimen[3 * i + 1], dev);
        cuota(39 * i + 22, kRegimen[3 * i + 2], dev);
    }
    // Offset 117 is the end of the three blocks (3 x 39). Boxes 10 to 15 have no rate, so they
    // follow one another every 17 positions up to 219.
    base(117, "10", "Adquisiciones intracomunitarias de bienes y servicios: base", dev);
    cuota(134, "11", dev);
    base(151, "12", "Otras operaciones con inversión del sujeto pasivo: base", dev);
    cuota(168, "13", dev);
    base(185, "14", "Modificación de bases y cuotas: base", dev);
    cuota(202, "15", dev);
    static const char *const kRecargo[] = {"16", "17", "18", "19", "20", "21", "22", "23", "24"};
    // The same 39-position block as above, starting at 219; the third one ends where box 25
    // begins, 219 + 117 = 336.
    for (int i = 0; i < 3; ++i) {
        base(219 + 39 * i, kRecargo[3 * i], "Recargo de equivalencia: base", dev);
        tipo(219 + 39 * i + 17, kRecargo[3 * i + 1], dev);
        cuota(219 + 39 * i + 22, kRecargo[3 * i + 2], dev);
    }
    base(336, "25", "Modificaciones del recargo de equivalencia: base", dev);
    cuota(353, "26", dev);
    base(370, "27", "Total cuota devengada", dev);
    const char *ded = "IVA deducible";
    static const char *const kDeducible[] = {
        "Operaciones interiores corrientes: base",
        "Operaciones interiores con bienes de inversión: base",
        "Importaciones de bienes corrientes: base",
        "Importaciones de bienes de inversión: base",
        "Adquisiciones intracomunitarias corrientes: base",
        "Adquisiciones intracomunitarias de bienes de inversión: base",
        "Rectificación de deducciones: base",
    };
    // Seven pairs of base and quota, 34 positions each, with even box numbers for the bases and
    // odd ones for the quotas. The last turn, i = 6, gives boxes 40 and 41 at offsets 591 and 608,
    // so the next free offset is 625.
    for (int i = 0; i < 7; ++i) {
        // The numbers are held in named variables because base and cuota receive bare pointers to
        // their characters.
        const QByteArray b = QByteArray::number(28 + 2 * i), q = QByteArray::number(29 + 2 * i);
        base(387 + 34 * i, b.constData(), kDeducible[i], ded);
        cuota(404 + 34 * i, q.constData(), ded);
    }
    base(625, "42", "Compensaciones del régimen especial de la agricultura, ganadería y pesca", ded);
    base(642, "43", "Regularización bienes de inversión", ded);
    base(659, "44", "Regularización por aplicación del porcentaje definitivo de prorrata", ded);
    base(676, "45", "Total a deducir", ded);
    base(693, "46", "Resultado régimen general", ded);
}

// Unlike the offsets of liquidacion, pos is already the final position within page 03.
CampoVisor caja03(int pos, int lon, const char *casilla, const char *etiqueta, const char *grupo)
{
    return en("03", grupo, importe(pos, lon, casilla, etiqueta, (QByteArray("TCasilla") + casilla).constData()));
}

// Builds the table of one framed design; the three share most fields and differ in position or in
// a few boxes. The opening tag, such as "<T30301000>", takes positions 1 to 11 of its page, so no
// field can start before 12.
QList<CampoVisor> disenoActual(Formato f)
{
    const bool de2020 = f == Formato::Diseno2020;
    const char *id = "Identificación";
    QList<CampoVisor> d{
        en("01", id, codigo(13, Lista::TipoDeclaracion, "Tipo de Declaración", "TTipoSoporte")),
        en("01", id, texto(14, 9, "NIF del Declarante", "TNifDeclarante")),
    };
    // The name fills positions 23 to 102 either way, as 60 + 20 or as 80. That keeps the year at
    // 103 and the period at 107 in every design, and FormatoDe depends on it because it reads both
    // before the design is known.
    if (de2020)
        d << en("01", id, texto(23, 60, "Apellidos o Razón Social del Declarante", "TNombreDeclarante"))
          << en("01", id, texto(83, 20, "Nombre", "TNombrePila"));
    else
        d << en("01", id, texto(23, 80, "Apellidos y Nombre o Razón Social del Declarante", "TNombreDeclarante"));
    d << en("01", id, texto(103, 4, "Ejercicio", "TEjercicio")) << en("01", id, texto(107, 2, "Periodo", "TPeriodo"))
      << en("01", id, codigo(de2020 ? 109 : 110, Lista::DevolucionMensual, "Devolución Mensual", "TDevMensual"));
    liquidacion(d, de2020 ? 126 : 130);

    const char *adi = "Información adicional", *res = "Resultado", *dec = "Declaración";
    d << caja03(12, 17, "59", "Entregas intracomunitarias de bienes y servicios", adi)
      << caja03(29, 17, "60", "Exportaciones y operaciones asimiladas", adi);
    // Box 61 and boxes 120 to 124 exclude each other. Whichever is present, the boxes that follow
    // start at 148 in both 2021 designs, so the positions left between them are simply not read.
    if (f != Formato::Diseno2021Segundo)
        d << caja03(46, 17, "61", "Operaciones no sujetas o con inversión del sujeto pasivo con derecho a deducción", adi);
    if (f == Formato::Diseno2021Segundo)
        d << caja03(63, 17, "120", "Operaciones no sujetas por reglas de localización", adi)
          << caja03(97, 17, "122", "Operaciones sujetas con inversión del sujeto pasivo", adi)
          << caja03(114, 17, "123", "OSS. No sujetas por reglas de localización acogidas a la OSS", adi)
          << caja03(131, 17, "124", "OSS. Sujetas y acogidas a la OSS", adi);
    // 2021 moved the cash-criterion boxes and the result 85 positions on.
    const int c = de2020 ? 63 : 148;
    // Offsets from c hold for both years as far as box 65. Box 66 starts at 174 in one and 255 in
    // the other, a shift of 81 instead of 85, so from there on each design writes its own
    // positions.
    d << caja03(c, 17, "62", "Criterio de caja, importes devengados: base", adi)
      << caja03(c + 17, 17, "63", "Cuota", adi)
      << caja03(c + 34, 17, "74", "Criterio de caja, cuotas soportadas: base", adi)
      << caja03(c + 51, 17, "75", "Cuota", adi)
      << caja03(c + 68, 17, "76", "Regularización cuotas art. 80.cinco.5ª LIVA", res)
      << caja03(c + 85, 17, "64", "Suma de resultados", res)
      << caja03(c + 102, 5, "65", "% Atribuible a la Administración del Estado", res);
    // Where the common tail starts, at box 68. Both branches must set it to the position just
    // after their last box: 208 + 17 = 225, or 323 + 17 = 340.
    int p;
    if (de2020) {
        d << caja03(174, 17, "66", "Atribuible a la Administración del Estado", res)
          << caja03(191, 17, "77", "IVA a la importación liquidado por la Aduana pendiente de ingreso", res)
          << caja03(208, 17, "67", "Cuotas a compensar de periodos anteriores", res);
        p = 225;
    } else {
        d << caja03(255, 17, "66", "Atribuible a la Administración del Estado", res)
          << caja03(272, 17, "77", "IVA a la importación liquidado por la Aduana pendiente de ingreso", res)
          << caja03(289, 17, "110", "Cuotas a compensar pendientes de periodos anteriores", res)
          << caja03(306, 17, "78", "Cuotas a compensar de periodos anteriores aplicadas en este periodo", res)
          << caja03(323, 17, "87", "Cuotas a compensar pendientes para periodos posteriores", res);
        p = 340;
    }
    // The tail is the same in each design apart from its start: the IBAN, at p + 94, stands at 319
    // or at 434. The complementary and no-activity fields use the "X" mark here, not the "1"/"0"
    // list of the older layout.
    d << caja03(p, 17, "68", "Resultado de la regularización anual", res)
      << caja03(p + 17, 17, "69", "Resultado", res)
      << caja03(p + 34, 17, "70", "A deducir", res)
      << caja03(p + 51, 17, "71", "Resultado de la liquidación", res)
      << en("03", dec, codigo(p + 68, Lista::Marca, "Declaración complementaria", "TCompement"))
      << en("03", dec, texto(p + 69, 13, "Nº Just. Dec. Anterior..", "TNJusAnt"))
      << en("03", dec, codigo(p + 82, Lista::Marca, "Sin actividad", "TSinAct"))
      << en("03", dec, texto(p + 83, 11, "Devolución. SWIFT-BIC", "TBic"))
      << en("03", dec, texto(p + 94, 34, "Domiciliación/Devolución - IBAN", "TIban"));
    return d;
}

} // namespace

const QList<CampoVisor> &Diseno(Formato f)
{
    // All four tables are built on the first call, whichever is asked for, and live until the
    // program ends, so callers may keep the reference.
    static const QList<CampoVisor> a = antiguo(), b = disenoActual(Formato::Diseno2020),
                                   c = disenoActual(Formato::Diseno2021), e = disenoActual(Formato::Diseno2021Segundo);
    // A Formato value without a case of its own ends up with the older layout.
    switch (f) {
    case Formato::Diseno2020: return b;
    case Formato::Diseno2021: return c;
    case Formato::Diseno2021Segundo: return e;
    case Formato::Antiguo: break;
    }
    return a;
}

// Position 1 of the result is the "<" of the opening tag, which is what the positions in the
// tables count from. The closing tag is sought after the opening one; if it is not there, the page
// runs to the end of the record, so a cut file can still be read as far as it goes.
QString Pagina(const QString &registro, const QString &pagina)
{
    const QString inicio = QStringLiteral("<T303") + pagina + QStringLiteral("000>");
    const QString fin = QStringLiteral("</T303") + pagina + QStringLiteral("000>");
    const qsizetype i = registro.indexOf(inicio);
    if (i < 0)
        return QString();
    const qsizetype j = registro.indexOf(fin, i);
    return j < 0 ? registro.mid(i) : registro.mid(i, j + fin.size() - i);
}

// A record without page 01 is taken as the older layout. Otherwise the length of the page, tags
// included, decides first and the year settles the other lengths.
Formato FormatoDe(const QString &registro)
{
    const QString p1 = Pagina(registro, QStringLiteral("01"));
    if (p1.isEmpty())
        return Formato::Antiguo;
    if (p1.size() == 1442)
        return Formato::Diseno2020;
    // Length 1464 goes on to the period whatever the year says. With another length, a year below
    // 2021 means the 2018 to 2020 design, and so does an unreadable one, because toInt then gives
    // 0. A page of 1450 positions with year 2022 goes on to the period.
    if (p1.size() != 1464 && Extrae(p1, 103, 4).toInt() < 2021)
        return Formato::Diseno2020;
    const QString per = Extrae(p1, 107, 2);
    static const QStringList segundo{QStringLiteral("3T"), QStringLiteral("4T"), QStringLiteral("07"), QStringLiteral("08"),
                                     QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    // Any period not in the list, an empty one included, gives the first 2021 design.
    return segundo.contains(per) ? Formato::Diseno2021Segundo : Formato::Diseno2021;
}

QString NombreFormato(Formato f)
{
    switch (f) {
    case Formato::Diseno2020: return QStringLiteral("Diseño de 2018 a 2020");
    case Formato::Diseno2021: return QStringLiteral("Diseño de 2021 (1T, 2T, 01 a 06)");
    case Formato::Diseno2021Segundo: return QStringLiteral("Diseño de 2021 (3T, 4T, 07 a 12)");
    case Formato::Antiguo: break;
    }
    return QStringLiteral("Registro de posiciones fijas");
}

// When the field's page is missing the source is empty, and the field then decodes as an empty
// text or as 0 without an error. The page is searched for again at each call.
QString Fuente(const CampoVisor &c, const QString &registro)
{
    return c.pagina.isEmpty() ? registro : Pagina(registro, c.pagina);
}

// Rates go through here too, as every amount field has two decimals and a sign position.
double ImporteDe(const CampoVisor &c, const QString &registro)
{
    return ImporteCampo(Fuente(c, registro), 2, c.posicion, c.longitud, true);
}

QString Extrae(const QString &registro, int posicion, int longitud)
{
    // A position outside the record gives an empty text, so the decoders need no bounds checks of
    // their own. A field that starts inside and runs over is cut: position 8, length 5 of a
    // 10-character record gives 3 characters.
    if (posicion < 1 || posicion > registro.size() || longitud <= 0)
        return QString();
    return registro.mid(posicion - 1, longitud);
}

// "N", eleven zeros and 12345 in a 17-position field give -123.45 with two decimals. With
// decimales at 0 or below there is no division.
double ImporteCampo(const QString &registro, int decimales, int inicio, int longitud, bool signo)
{
    const double divisor = decimales > 0 ? std::pow(10.0, decimales) : 1.0;
    double s = 1;
    QString digitos;
    // The sign position is read apart from the digits. "N" turns the result negative, a digit is
    // put back in front of the rest, and another character, such as a blank, is dropped and leaves
    // the amount positive. "10000" thus becomes "1" + "0000", 10000 / 100 = 100.
    if (signo) {
        const QString marca = Extrae(registro, inicio, 1);
        if (marca == QLatin1String("N"))
            s = -1;
        // A digit there is the first one of an unsigned field (the current design's "10000", 100 %).
        digitos = (marca.size() == 1 && marca.at(0).isDigit() ? marca : QString()) + Extrae(registro, inicio + 1, longitud - 1);
    } else {
        digitos = Extrae(registro, inicio, longitud);
    }
    // As a number is read from text: blanks do not count; the longest number at the start.
    digitos.remove(QLatin1Char(' '));
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(digitos);
    const double v = m.hasMatch() ? m.captured(0).toDouble() : 0;
    return s * v / divisor;
}

// Several of these texts end in a blank, which is part of the result; code that compares or joins
// them must count on it.
QString TextoTipoDeclaracion(const QString &codigo)
{
    const QString c = codigo.toUpper();
    if (c == QLatin1String("C")) return QStringLiteral("C (solicitud de compensación) ");
    if (c == QLatin1String("D")) return QStringLiteral("D (devolución) ");
    if (c == QLatin1String("G")) return QStringLiteral("G (cuenta corriente tributaria-ingreso) ");
    if (c == QLatin1String("I")) return QStringLiteral("I (ingreso) ");
    if (c == QLatin1String("N")) return QStringLiteral("N (resultado cero)");
    if (c == QLatin1String("V")) return QStringLiteral("V (cuenta corriente tributaria -devolución) ");
    if (c == QLatin1String("U")) return QStringLiteral("U (domiciliacion del ingreso en CCC) ");
    return QString();
}

// "No" is "2" in this list but "0" in TextoSiNo, so the two decoders cannot stand in for each
// other.
QString TextoDevolucionMensual(const QString &codigo)
{
    if (codigo == QLatin1String("1")) return QStringLiteral("1- SI");
    if (codigo == QLatin1String("2")) return QStringLiteral("2- NO");
    return QString();
}

QString TextoSiNo(const QString &codigo)
{
    if (codigo == QLatin1String("1")) return QStringLiteral("1- SI");
    if (codigo == QLatin1String("0")) return QStringLiteral("0- NO");
    return QString();
}

QString TextoFormaPago(const QString &codigo)
{
    if (codigo == QLatin1String("0")) return QStringLiteral("0 No consta");
    if (codigo == QLatin1String("1")) return QStringLiteral("1 Efectivo ");
    if (codigo == QLatin1String("2")) return QStringLiteral("2 Adeudo en Cuenta ");
    if (codigo == QLatin1String("3")) return QStringLiteral("3 Domiciliación ");
    return QString();
}

// This decoder has no empty answer: whatever is not an "X" reads as "NO", including the empty text
// of a missing page.
QString TextoMarca(const QString &codigo)
{
    return codigo.trimmed().toUpper() == QLatin1String("X") ? QStringLiteral("X- SI") : QStringLiteral("NO");
}

// campo is the field already cut out, so the positions count from its own start. The month keeps
// its padding to ten characters, and an empty field still gives the two " de ".
QString TextoFecha(const QString &campo)
{
    return Extrae(campo, 1, 2) + QStringLiteral(" de ") + Extrae(campo, 3, 10) + QStringLiteral(" de ")
         + Extrae(campo, 13, 4);
}

QString TextoCampo(const CampoVisor &c, const QString &registro)
{
    const QString fuente = Fuente(c, registro);
    const QString t = Extrae(fuente, c.posicion, c.longitud);
    // An amount is decoded from the source again and not from t, because ImporteCampo cuts the
    // field itself to tell the sign from the digits. It is shown with two decimals and a point,
    // without thousands separators.
    switch (c.clase) {
    case Clase::Texto:
        return t;
    case Clase::Fecha:
        return TextoFecha(t);
    case Clase::Importe:
        return QString::number(ImporteCampo(fuente, 2, c.posicion, c.longitud, true), 'f', 2);
    case Clase::Codigo:
        switch (c.lista) {
        case Lista::TipoDeclaracion: return TextoTipoDeclaracion(t);
        case Lista::DevolucionMensual: return TextoDevolucionMensual(t);
        case Lista::SiNo: return TextoSiNo(t);
        case Lista::FormaPago: return TextoFormaPago(t);
        case Lista::Marca: return TextoMarca(t);
        case Lista::Ninguna: return t;
        }
    }
    return t;
}

// The order is a contract with PeriodoElegido, which works from the index alone: the quarters must
// stay at 1 to 4 and January at 5.
QStringList Periodos()
{
    return {QStringLiteral("TODOS"),     QStringLiteral("1. Trimestre"), QStringLiteral("2. Trimestre"),
            QStringLiteral("3. Trimestre"), QStringLiteral("4. Trimestre"), QStringLiteral("Enero"),
            QStringLiteral("Febrero"),   QStringLiteral("Marzo"),        QStringLiteral("Abril"),
            QStringLiteral("Mayo"),      QStringLiteral("Junio"),        QStringLiteral("Julio"),
            QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),   QStringLiteral("Octubre"),
            QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
}

QString PeriodoElegido(int indice)
{
    if (indice >= 1 && indice <= 4)
        return QString::number(indice) + QLatin1Char('T');
    // Index 5 gives "01" and 16 gives "12"; the zero fill keeps the period at two characters,
    // which the fixed position tested in ListaFicheros needs.
    if (indice >= 5 && indice <= 16)
        return QStringLiteral("%1").arg(indice - 4, 2, 10, QLatin1Char('0'));
    return QStringLiteral("T");
}

// Year 2021, index 3 and application "C" give "2021_303_3T_C_*.txt"; index 0 gives
// "2021_303_*.txt". An index out of range acts as 0, so the "T" of PeriodoElegido does not get
// into a pattern.
QString PatronFicheros(int ano, int indicePeriodo, const QString &apli)
{
    QString p = QString::number(ano) + QStringLiteral("_303");
    if (indicePeriodo > 0 && indicePeriodo <= 16)
        p += QLatin1Char('_') + PeriodoElegido(indicePeriodo) + QLatin1Char('_') + apli;
    return p + QStringLiteral("_*.txt");
}

QStringList ListaFicheros(const QString &carpeta, int ano, int indicePeriodo, const QString &apli)
{
    QDir dir(carpeta);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QRegularExpression patron(
        QRegularExpression::wildcardToRegularExpression(PatronFicheros(ano, indicePeriodo, apli)),
        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const QString &n : dir.entryList())
        if (patron.match(n).hasMatch() && n.mid(12, 1).toUpper() == apli.toUpper())
            r << n;
    return r;
}

// Only the last line is returned, so a framed record must stand whole on that line for Pagina to
// find its tags.
QString LeeRegistro(const QString &ruta, bool *existe)
{
    bool ok = false;
    QString todo = QFileInfo::exists(ruta) ? TextoAnsi::LeeArchivo(ruta, &ok) : QString();
    if (existe)
        *existe = ok;
    if (!ok)
        return QString();
    // CR LF is reduced to CR first so that one split serves both line ends; a lone LF does not end
    // a line. "a", CR LF, "b", CR LF splits into "a", "b" and an empty piece, which is dropped,
    // leaving "b". Just one empty piece is dropped, so a file that ends in a blank line gives an
    // empty record.
    todo.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QStringList lineas = todo.split(QLatin1Char('\r'));
    // A final line end closes the last line; it does not open another.
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas.isEmpty() ? QString() : lineas.last();
}

}
