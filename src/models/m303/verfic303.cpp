#include "models/m303/verfic303.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

namespace VerFic303 {

namespace {

CampoVisor texto(int pos, int lon, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, lon, QString(), QString::fromUtf8(etiqueta), Clase::Texto, Lista::Ninguna,
                      QString::fromLatin1(control)};
}
CampoVisor codigo(int pos, Lista lista, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, 1, QString(), QString::fromUtf8(etiqueta), Clase::Codigo, lista, QString::fromLatin1(control)};
}
CampoVisor importe(int pos, int lon, const char *casilla, const char *etiqueta, const char *control)
{
    return CampoVisor{pos, lon, QString::fromLatin1(casilla), QString::fromUtf8(etiqueta), Clase::Importe,
                      Lista::Ninguna, QString::fromLatin1(control)};
}

}

const QList<CampoVisor> &Diseno()
{
    static const QList<CampoVisor> d{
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
        CampoVisor{1327, 16, QString(), QStringLiteral("Fecha"), Clase::Fecha, Lista::Ninguna, QStringLiteral("TFecha")},
    };
    return d;
}

QString Extrae(const QString &registro, int posicion, int longitud)
{
    if (posicion < 1 || posicion > registro.size() || longitud <= 0)
        return QString();
    return registro.mid(posicion - 1, longitud);
}

double ImporteCampo(const QString &registro, int decimales, int inicio, int longitud, bool signo)
{
    const double divisor = decimales > 0 ? std::pow(10.0, decimales) : 1.0;
    double s = 1;
    QString digitos;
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

QString TextoFecha(const QString &campo)
{
    return Extrae(campo, 1, 2) + QStringLiteral(" de ") + Extrae(campo, 3, 10) + QStringLiteral(" de ")
         + Extrae(campo, 13, 4);
}

QString TextoCampo(const CampoVisor &c, const QString &registro)
{
    const QString t = Extrae(registro, c.posicion, c.longitud);
    switch (c.clase) {
    case Clase::Texto:
        return t;
    case Clase::Fecha:
        return TextoFecha(t);
    case Clase::Importe:
        return QString::number(ImporteCampo(registro, 2, c.posicion, c.longitud, true), 'f', 2);
    case Clase::Codigo:
        switch (c.lista) {
        case Lista::TipoDeclaracion: return TextoTipoDeclaracion(t);
        case Lista::DevolucionMensual: return TextoDevolucionMensual(t);
        case Lista::SiNo: return TextoSiNo(t);
        case Lista::FormaPago: return TextoFormaPago(t);
        case Lista::Ninguna: return t;
        }
    }
    return t;
}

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
    if (indice >= 5 && indice <= 16)
        return QStringLiteral("%1").arg(indice - 4, 2, 10, QLatin1Char('0'));
    return QStringLiteral("T");
}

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

namespace {

const QString kInicio01 = QStringLiteral("<T30301000>");
const QString kFin01 = QStringLiteral("</T30301000>");
const QString kInicio03 = QStringLiteral("<T30303000>");
constexpr int kLargo01 = 1464;   // page 01 of the 2021 design, both tags included

// One page of the frame from its opening tag; empty when the frame lacks it.
QString pagina(const QString &registro, const QString &inicio)
{
    const qsizetype i = registro.indexOf(inicio);
    return i < 0 ? QString() : registro.mid(i);
}

}

bool EsDisenoVigente(const QString &registro)
{
    const qsizetype i = registro.indexOf(kInicio01);
    return i >= 0 && registro.indexOf(kFin01, i) == i + kLargo01 - kFin01.size();
}

QString EnDisenoAntiguo(const QString &registro)
{
    if (!EsDisenoVigente(registro))
        return registro;
    const QString p1 = pagina(registro, kInicio01);
    const QString p3 = pagina(registro, kInicio03);
    QString r(1342, QLatin1Char(' '));
    // Field of the older layout at posicion (1-based) and longitud, from the page's field.
    const auto pon = [&r](int posicion, int longitud, const QString &valor) {
        r.replace(posicion - 1, longitud, valor.leftJustified(longitud, QLatin1Char(' '), true));
    };
    const auto de = [](const QString &p, int posicion, int longitud) { return Extrae(p, posicion, longitud); };
    // A flag of the current design ("1" yes, "2" no) or a mark ("X") as the older "1" / "0".
    const auto marca = [](const QString &v) {
        const QString t = v.trimmed().toUpper();
        return t == QLatin1String("1") || t == QLatin1String("X") ? QStringLiteral("1") : QStringLiteral("0");
    };

    pon(10, 1, de(p1, 13, 1));      // declaration type
    pon(11, 9, de(p1, 14, 9));      // NIF
    pon(20, 45, de(p1, 23, 80));    // name
    pon(65, 1, de(p1, 110, 1));     // monthly refund register: "1" / "2" in both
    pon(66, 4, de(p1, 103, 4));     // year
    pon(70, 2, de(p1, 107, 2));     // period
    // General regime: the older box and the current one (position, length).
    struct Caja {
        int antigua, nueva, longitud;
    };
    static const Caja general[] = {
        {72, 130, 17},  {89, 147, 5},   {94, 152, 17},  // 01 02 03
        {111, 169, 17}, {128, 186, 5},  {133, 191, 17}, // 04 05 06
        {150, 208, 17}, {167, 225, 5},  {172, 230, 17}, // 07 08 09
        {189, 349, 17}, {206, 366, 5},  {211, 371, 17}, // equivalence surcharge: 16 17 18
        {228, 388, 17}, {245, 405, 5},  {250, 410, 17}, // 19 20 21
        {267, 427, 17}, {284, 444, 5},  {289, 449, 17}, // 22 23 24
        {306, 247, 17}, {323, 264, 17},                 // intra-EU acquisitions: 10 11
        {340, 500, 17},                                 // total accrued: 27
        {357, 517, 17}, {374, 534, 17}, {391, 551, 17}, {408, 568, 17}, // 28 to 31
        {425, 585, 17}, {442, 602, 17}, {459, 619, 17}, {476, 636, 17}, // 32 to 35
        {493, 653, 17}, {510, 670, 17}, {527, 687, 17}, {544, 704, 17}, // 36 to 39
        {561, 755, 17}, {578, 772, 17}, {595, 789, 17},                 // 42 43 44
        {612, 806, 17}, {629, 823, 17},                                 // 45 46
    };
    for (const Caja &c : general)
        pon(c.antigua, c.longitud, de(p1, c.nueva, c.longitud));
    if (!p3.isEmpty()) {
        static const Caja resultado[] = {
            {646, 250, 5},  {651, 255, 17}, // 65 66
            {668, 306, 17},                 // compensated from earlier periods: 78
            {685, 12, 17},  {702, 29, 17},  {719, 46, 17}, // 59 60 61
            {736, 340, 17},                 // annual regularisation: 68
            {753, 357, 17}, {770, 374, 17}, {787, 391, 17}, // 69 70 71
        };
        for (const Caja &c : resultado)
            pon(c.antigua, c.longitud, de(p3, c.nueva, c.longitud));
        pon(821, 1, marca(de(p3, 422, 1)));    // without activity
        pon(897, 1, marca(de(p3, 408, 1)));    // complementary
        pon(898, 13, de(p3, 409, 13));         // earlier receipt
        // The result of the liquidation as the amount to pay or to refund, by the declaration type.
        const QString tipo = de(p1, 13, 1).toUpper();
        const QString liquidacion = de(p3, 391, 17);
        if (tipo == QLatin1String("I") || tipo == QLatin1String("U") || tipo == QLatin1String("G"))
            pon(860, 17, liquidacion);
        else if (tipo == QLatin1String("D") || tipo == QLatin1String("V"))
            pon(822, 17, QStringLiteral("0") + liquidacion.mid(1));
        else if (tipo == QLatin1String("C"))
            pon(804, 17, QStringLiteral("0") + liquidacion.mid(1));
    }
    return r;
}

QString LeeRegistro(const QString &ruta, bool *existe)
{
    bool ok = false;
    QString todo = QFileInfo::exists(ruta) ? TextoAnsi::LeeArchivo(ruta, &ok) : QString();
    if (existe)
        *existe = ok;
    if (!ok)
        return QString();
    todo.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QStringList lineas = todo.split(QLatin1Char('\r'));
    // A final line end closes the last line; it does not open another.
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas.isEmpty() ? QString() : lineas.last();
}

}
