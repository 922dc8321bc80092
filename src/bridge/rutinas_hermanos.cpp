/*
 * Gathers separate helpers for the tax screens and data: the sub-key texts of each key, the repair
 * of principal addresses in the directory, the reading of a company's settings, and two small
 * rules on a NIF and on an activity heading. The two that use the database work on ConnOrigen with
 * unqualified table names, so that connection has to stand in the catalog that holds dircon and
 * configuracion. The others depend only on their arguments and keep no state.
 */
#include "bridge/rutinas_hermanos.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"

namespace ModComConKexRen {

// Returns the texts for a list, each starting with its two-digit sub-key. Only type "C" looks at
// clave; for the other types tipo is itself the key. So ("A", anything) gives the two texts on
// earnings, while ("C", "A") gives the eight on dividends. Comparisons are case-sensitive, and an
// unknown type gives an empty list.
QStringList Subclaves(const QString &tipo, const QString &clave)
{
    if (tipo == QLatin1String("C")) {
        if (clave == QLatin1String("A"))
            return {
                QStringLiteral("01 - Primas por asistencia a juntas"),
                QStringLiteral("02 - Dividendos/participación de beneficios cuando no sea la clave 07 ni 08"),
                QStringLiteral("03 - Rdtos/rentas procedentes de cualquier activo excepto acciones liberadas"),
                QStringLiteral("04 - Rdtos/rentas que deriven de la constitución o cesión de derechos"),
                QStringLiteral("05 - Cualquier otra actividad distinta de los puntos anteriores"),
                QStringLiteral("06 - Rdtos Exentos"),
                QStringLiteral("07 - Dividendos/beneficios distribuidos por instituciones inversión colectiva"),
                QStringLiteral("08 - Dividendos no sometidos a retención o ingreso a cuenta"),
            };
        // Keys B and D share one list, so a change to a text here shows under both.
        if (clave == QLatin1String("B") || clave == QLatin1String("D"))
            return {
                QStringLiteral("01 - Intereses de obligaciones,bonos,certificados de depósito u otros títulos privados"),
                QStringLiteral("02 - Intereses de obligaciones,bonos,certificados de depósito u otros títulos públicos"),
                QStringLiteral("03 - Intereses de préstamos no bancarios"),
                QStringLiteral("04 - Rdtos/rentas que disfruten de régimen transitorio Disp. Trans. Sexta de la Ley 27/2014"),
                QStringLiteral("05 - Rdtos de entidad financiera por transmisión,cesión de crédito de titularidad de aquella"),
                QStringLiteral("06 - Otros Rdtos Capital Mobiliario o rentas no incluidos en los dígitos anteriores"),
                QStringLiteral("07 - Rdtos Exentos"),
            };
        if (clave == QLatin1String("C"))
            return {
                QStringLiteral("01 - Rdtos/Rentas propiedad intelectual cuando el perceptor no sea el autor"),
                QStringLiteral("02 - Rdtos/Rentas propiedad industrial no afectas a act.económicas realizadas por el perceptor"),
                QStringLiteral("03 - Rdtos/Rentas prestación de asistencia técnica salvo en el ámbito de act. económica"),
                QStringLiteral("04 - Rdtos/Rentas arriendo bienes muebles,negocios,minas que no constituyan act.econom."),
                QStringLiteral("05 - Rentas vitalicias/temporales imposición de capitales sin ser herencia,legados,seguros vida"),
                QStringLiteral("06 - Rdtos cesión derechos explotación de la imagen"),
                QStringLiteral("07 - Rdtos de subarriendo de bienes inmuebles urbanos que no constituya act.económica IRPF"),
                QStringLiteral("08 - Rentas de cesión de explotación de la imagen de sujetos pasivos de ISS o IRPF"),
                QStringLiteral("09 - Rentas premios participación juegos,concursos,rifas de sujetos pasivos de ISS o IRNR"),
                QStringLiteral("10 - Contraprestaciones de cargos de administrador o consejero otras entidades ISS O IRNR"),
                QStringLiteral("11 - Rdtos Exentos"),
                QStringLiteral("12 - Otros Rdtos Capital Mobiliario o rentas no contemplados anterior. a integrar en BIG."),
                QStringLiteral("13 - Otros Rdtos Capital Mobiliario o rentas no contemplados anterior. a integrar en BIA."),
                QStringLiteral("14 - Otr. Rdtos Cap. Mobiliario o rentas no contemplados anterior. no contribuyentes IRPF"),
            };
        // Type "C" ends here with an empty list for an unlisted key, and never falls through to
        // the lists below.
        return {};
    }
    if (tipo == QLatin1String("A"))
        return {
            QStringLiteral("01 - Percepciones --(NO derivadas de ILT)--"),
            QStringLiteral("02 - Percepciones derivadas de incapacidad laboral transitoria (ILT)."),
        };
    if (tipo == QLatin1String("F"))
        return {
            QStringLiteral("01 - Premios literarios, científicos o artísticos no exentos del Impuesto a que se refiere el "
                           "artículo 12.1, letra g), del Reglamento"),
            QStringLiteral("02 - Percepciones de la clave F distintas de las que deban relacionarse bajo la subclave 01."),
        };
    if (tipo == QLatin1String("H"))
        return {
            QStringLiteral("01 - Agricolas y ganaderas carácter general 2 %"),
            QStringLiteral("02 - Agricolas y ganaderas engorde de porcino y avicultura"),
            QStringLiteral("03 - Forestales carácter general"),
            QStringLiteral("04 - Retenciones determinadas actividades en estimacion objetiva"),
        };
    // These numbers are not consecutive (the third text is "15"), so the sub-key has to be taken
    // from the start of the text and not from its position.
    if (tipo == QLatin1String("L"))
        return {
            QStringLiteral("01 - Dietas y asignaciones para gastos de viaje exceptuadas de gravamen"),
            QStringLiteral("05 - Indemnizaciones por despido o cese del trabajador que estén exentas"),
            QStringLiteral("15 - Rentas del Trabajo obtenidas en el extranjero"),
            QStringLiteral("24 - Redtos. del trabajo en especie exentos de acuerdo con lo dispuesto en las letras a, b, c, e "
                           "y f del art. 42.3 de la Ley"),
            QStringLiteral("30 - Otras rentas exentas."),
        };
    if (tipo == QLatin1String("E"))
        return {
            QStringLiteral("01 - Consejero o Admin. régimen general de la S.S. «asimilado» a trabajadores x cuenta ajena, "
                           "y no subclave 02"),
            QStringLiteral("02 - Consejero o Admin. régimen general de la S.S. «asimilado» a trab. x, cuenta ajena, cifra de "
                           "negocios último per.  <  100.000 €."),
            QStringLiteral("03 - Consejero o Admin. régimen especial de la S.S de autónomos, cifra de negocios último "
                           "período finalizado < 100.000 €."),
            QStringLiteral("04 - Percepciones de la clave E distintas de las que deban relacionarse bajo las subclaves 01, "
                           "02 y 03"),
        };
    if (tipo == QLatin1String("G"))
        return {
            QStringLiteral("01 - Percepciones artículo 95.1 del Reglamento del Impuesto."),
            QStringLiteral("02 - Percepciones satisfechas a recaudadores municipales, mediadores de seguros, Loterias y "
                           "Apuestas..."),
            QStringLiteral("03 - tipo de retención contribuyentes que inicien activ. Profesionales. Art. 95.1."),
        };
    // Sub-key "02" is the one that the withholding statements separate from the prizes as forestry
    // gains, so its number must agree with the condition there.
    if (tipo == QLatin1String("K"))
        return {
            QStringLiteral("01 - Juego,(Premios en juegos, rifas o comb. aleatorias sin fines publicitarios, arriesgando  "
                           "dinero o patrimonio a cambio de premio)."),
            QStringLiteral("02 - Ganancias patrimoniales obtenidas por los vecinos como consecuencia de aprovechamientos "
                           "forestales en montes públicos."),
            QStringLiteral("03 - No Juego (Premios concursos o comb. aleatorias con fines publicitarios, sin desembolso "
                           "económico por participación en ellos)."),
        };
    if (tipo == QLatin1String("I"))
        return {
            QStringLiteral("01 - Rendimientos procedentes de la cesión del derecho a la explotación del derecho de imagen."),
            QStringLiteral("02 - Cualquier otro de los conceptos a que se refiere el artículo 75.2, letra b) del Reglamento "
                           "del Impuesto."),
        };
    return {};
}

// Gives a principal entry to each number that has none. Numbers that already have one are left as
// they are, so running it again changes nothing more.
void RevisaDireccionPrincipal()
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Mmain::Progreso(true, QStringLiteral("Actualizando dirección principal."));
    // After this the mark is no longer NULL in any entry, so plain comparisons with 'N' also find
    // the entries that had no mark.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'N' WHERE dir_prin IS NULL"), conn);
    Recordset rs;
    // The NOT EXISTS keeps only numbers without an entry marked 'S', and the GROUP BY gives one
    // row for each number however many addresses it has.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_nif FROM dircon d WHERE COALESCE(dir_prin, 'N') <> 'S' AND NOT EXISTS "
                                  "(SELECT 1 FROM dircon p WHERE p.dir_nif = d.dir_nif AND p.dir_prin = 'S') GROUP BY dir_nif"),
                   ModSQL::adOpenForwardOnly, conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = QvaRCom::NuloACadena(rs[QStringLiteral("dir_nif")]);
        // The lowest address number becomes the principal one: with addresses 3, 5 and 8 and none
        // marked, entry 3 gets 'S' and the others keep their mark.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S' WHERE dir_nif = ? AND dir_ndir IN "
                                          "(SELECT MIN(dir_ndir) AS M FROM dircon WHERE dir_nif = ? GROUP BY dir_nif)"),
                           ModSQL::Parametros{nif, nif}, conn);
    }
    ModSQL::CierraRs(rs);
    Mmain::Progreso(false, QString());
}

// Fills d from the settings row of the program-wide application and the company, of type "G" when
// general is set and "I" otherwise. Flags end as "N" when they have no value, so callers can
// compare them without a case for empty.
void LeeConfiguracion(long empresa, DatosConfiguracion &d, bool general)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    const QString n = QStringLiteral("N");
    // Pointers to the marks let one loop set them all; a new mark has to be added here to get its
    // default.
    QString *marcas[] = {&d.Marca2, &d.Marca3, &d.Marca4, &d.Marca5, &d.Marca6, &d.Marca8,
                         &d.Marca10, &d.Marca11, &d.Marca13, &d.Marca14, &d.Marca21};
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM configuracion WHERE apli = ? AND tipo = ? AND emp = ?"),
                   ModSQL::Parametros{Puente::Texto(Mmain::Valores().Apli), general ? QStringLiteral("G") : QStringLiteral("I"),
                                      qint64(empresa)},
                   conn);
    // With no row the company gets a full set of defaults: the flags are "N", and CtaGto and
    // CtaSup are emptied so that nothing from an earlier use of d remains.
    if (rs.Eof()) {
        for (QString *m : marcas)
            *m = n;
        d.Operacion = d.IFacCuo = d.PDes = d.pedTipoFac = d.pedClRegEsp = d.CodIncr = d.PedCod = n;
        d.CtaGto.clear();
        d.CtaSup.clear();
        ModSQL::CierraRs(rs);
        return;
    }
    // A NULL column reads as an empty text, which the steps below turn into "N" for the flags. It
    // reads the current row, so it can be used only while rs is open.
    const auto lee = [&](const char *c) { return QvaRCom::NuloACadena(rs[QLatin1String(c)]); };
    d.Operacion = lee("Operacion");
    d.PDes = lee("PDes");
    d.CtaGto = lee("CtaGto");
    d.CtaSup = lee("CtaSup");
    d.IFacCuo = lee("IFacCuo");
    // Columns that older tables lack are read only where they exist.
    const auto opcional = [&](const char *c, QString &destino) {
        // Asking rs for a column the table lacks is avoided by this check. In that case the field
        // keeps the value that the caller had in d.
        if (!ModSQL::ExisteColumna(QStringLiteral("configuracion"), QLatin1String(c), conn))
            return;
        destino = lee(c);
        if (destino.isEmpty())
            destino = n;
    };
    opcional("CodIncr", d.CodIncr);
    opcional("PedCod", d.PedCod);
    opcional("pedTipoFac", d.pedTipoFac);
    opcional("pedClRegEsp", d.pedClRegEsp);
    ModSQL::CierraRs(rs);
    // The marks are not taken from the row: those with a value keep it and the empty ones become
    // "N".
    for (QString *m : marcas)
        if (m->isEmpty())
            *m = n;
    // CtaGto and CtaSup are not in this list because empty is a valid value for them; the optional
    // fields had their default when they were read.
    for (QString *c : {&d.Operacion, &d.PDes, &d.IFacCuo})
        if (c->isEmpty())
            *c = n;
}

// Goes by the first letter alone: "H1234" gives true, "B1234" false, and a small "h" false, since
// the case counts. An empty NIF also gives true, and testing it first keeps at(0) from being
// called on an empty text.
bool EsEntidadAtribucion(const QString &nif)
{
    return nif.isEmpty() || QStringLiteral("EGHJUV").contains(nif.at(0), Qt::CaseSensitive);
}

// Puts the dot after the third character and keeps a single character behind it: "8491" and
// "849.1" both give "849.1", and "84912" gives "849.1" too.
QString FormateaEpigrafe(const QString &epigrafe)
{
    QString s = epigrafe;
    // Dots are dropped first so that a heading already written with one is not given a second.
    if (s.contains(QLatin1Char('.')))
        s.remove(QLatin1Char('.'));
    else
        s = s.trimmed();
    // Up to three characters there is nothing to put behind a dot, so "861" comes back without
    // one.
    if (s.size() <= 3)
        return s;
    // The left part is trimmed for headings padded to three places: "86 1" gives "86.1".
    return s.left(3).trimmed() + QLatin1Char('.') + s.mid(3, 1);
}

}
