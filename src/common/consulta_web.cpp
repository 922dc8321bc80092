/*
 * Opens tax agency queries in the user's browser. For a form query it builds an HTML page of
 * hidden fields that posts itself on loading, writes it to a folder private to the user and opens
 * that file; for a copy by verification code it opens an address directly. Hosts come from the
 * settings, with fixed defaults. The pages written are remembered in one list and deleted when the
 * application object is destroyed. The period must be coded for the agency before it enters a
 * page, and the functions here differ in who does that.
 */
#include "common/consulta_web.h"

#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "registry/registro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kFin = QStringLiteral("\r\n");

// The settings key that may replace a host, and the host used when the setting is absent or
// malformed.
struct Sitio {
    const char *clave;
    const char *defecto;
};

Sitio sitio(ComunI::SitioAeat s)
{
    switch (s) {
    case ComunI::SitioAeat::Presentacion: return {"WebPresentacionAeat", "www1.agenciatributaria.gob.es"};
    case ComunI::SitioAeat::Pruebas: return {"WebPruebasAeat", "prewww1.aeat.es"};
    case ComunI::SitioAeat::Sede: return {"SedeAeat", "sede.agenciatributaria.gob.es"};
    case ComunI::SitioAeat::Informacion: return {"WebInformacionAeat", "www.agenciatributaria.es"};
    case ComunI::SitioAeat::Servicios: return {"ServiciosAeat", "www2.agenciatributaria.gob.es"};
    }
    // Reached only by a value outside the enumeration; it falls back to the filing site.
    return {"WebPresentacionAeat", "www1.agenciatributaria.gob.es"};
}

bool soloLetrasYDigitos(const QString &s)
{
    // The + makes an empty text fail too, so an absent NIF or code yields no address.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return re.match(s).hasMatch();
}

// The letter of a period that is not a month: "P" for a payment period, else "T".
QString letraPeriodo(const QString &modelo)
{
    return RegistroModelos::Descriptor(modelo).periodos & Periodos::Pago ? QStringLiteral("P") : QStringLiteral("T");
}

}

namespace ComunI {

// The setting may hold only a host name, with an optional port of one to five digits. "host:443"
// is taken; "host/ruta", a value with a scheme and an empty one give the default.
QString HostAeat(const QString &clave, const QString &porDefecto)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    const QString h = FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo()).trimmed();
    return re.match(h).hasMatch() ? h : porDefecto;
}

// The scheme is fixed here, so a setting can change the host but not turn https off.
QString DireccionAeat(SitioAeat s)
{
    const Sitio d = sitio(s);
    return QStringLiteral("https://") + HostAeat(QString::fromLatin1(d.clave), QString::fromLatin1(d.defecto));
}

QString WebPublicaAeat()
{
    return HostAeat(QStringLiteral("WebPublicaAeat"), QStringLiteral("www.agenciatributaria.es"));
}

// Works one character at a time, so the ampersand of an entity just added is not escaped again.
// The single quote is left as it is, so attribute values built with this must stand in double
// quotes.
QString EscapaHtml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

// Leaves the form open for the fields, and PiePagina closes it. The form's name must stay the one
// the onload script submits, or the page would load and send nothing.
QString CabeceraPagina(const QString &titulo, const QString &destino)
{
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
                          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
         + kFin + QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"es\" lang=\"es\">") + kFin
         + QStringLiteral("<head>") + kFin + QStringLiteral("  <title>") + EscapaHtml(titulo) + QStringLiteral("</title>")
         + kFin + QStringLiteral("</head>") + kFin + QStringLiteral("<body onload=\"document.formu.submit();\">") + kFin
         + QStringLiteral("<form action=\"") + EscapaHtml(destino)
         + QStringLiteral("\" method=\"post\" name=\"formu\" id=\"formu\">") + kFin;
}

QString PiePagina()
{
    return QStringLiteral("</form>") + kFin + QStringLiteral("</body>") + kFin + QStringLiteral("</html>");
}

QString PaginaAutoenvio(const QString &titulo, const QString &destino, const QList<CampoPagina> &campos)
{
    QString p = CabeceraPagina(titulo, destino);
    // Names and values are both escaped, so a quote in a company name cannot end the attribute
    // early. dosBlancos changes only the spacing before the closing of the tag.
    for (const CampoPagina &c : campos)
        p += QStringLiteral("     <input type=\"hidden\" name=\"") + EscapaHtml(c.nombre) + QStringLiteral("\" value=\"")
           + EscapaHtml(c.valor) + (c.dosBlancos ? QStringLiteral("\"  />") : QStringLiteral("\" />")) + kFin;
    return p + PiePagina() + kFin;
}

QString CabeceraConsultaWeb()
{
    return CabeceraPagina(QStringLiteral("Consulta Modelo"),
                          DireccionAeat(SitioAeat::Presentacion) + QStringLiteral("/wlpl/SCEJ-MANT/ConsultaExt"));
}

QString PieConsultaWeb()
{
    return PiePagina();
}

// Monthly periods take two digits from the right: "3" becomes "003" and then "03", while "12"
// becomes "0012" and then "12". Any other mode adds the model's letter, so "2" gives "2T" or "2P".
QString PeriodoConsultaWeb(const QString &modo, const QString &modelo, const QString &periodo)
{
    if (modo == QLatin1String("M"))
        return (QStringLiteral("00") + periodo).right(2);
    return periodo + letraPeriodo(modelo);
}

QString PaginaConsultaWeb(const QString &modo, const QString &modelo, const QString &periodo, const QString &nif)
{
    const PaginasAeat &paginas = RegistroModelos::Descriptor(modelo).paginas;
    // A model whose query takes no period still sends PER, with an empty value.
    const QString per = paginas.consultaConPeriodo ? PeriodoConsultaWeb(modo, modelo, periodo) : QString();
    // A model without a query identifier of its own gets the general one: COINX followed by its
    // number.
    const QString hid = paginas.consulta.isEmpty() ? QStringLiteral("COINX") + modelo : paginas.consulta;
    const QList<CampoPagina> campos{{QStringLiteral("HID"), hid},
                                    {QStringLiteral("NIF"), nif},
                                    {QStringLiteral("EJF"), QString::number(Edition::actual().ano())},
                                    {QStringLiteral("PER"), per},
                                    {QStringLiteral("CEL"), QString(), true},
                                    {QStringLiteral("EXP"), QString(), true},
                                    {QStringLiteral("NIU"), QString(), true},
                                    {QStringLiteral("IDI"), QStringLiteral("ES")},
                                    {QStringLiteral("VIA"), QString(), true},
                                    {QStringLiteral("FIN"), QString(), true}};
    return PaginaAutoenvio(QStringLiteral("Consulta Modelo"),
                           DireccionAeat(SitioAeat::Presentacion) + QStringLiteral("/wlpl/SCEJ-MANT/ConsultaExt"), campos);
}



// Annual "0" is tested first, whatever the periodicity, as it would otherwise get a letter or a
// leading zero. Quarterly "1" gives "1T" or "1P", and monthly "5" gives "05". The input must be
// the plain number: a coded "1T" passed again as quarterly would become "1TT".
QString CodigoPeriodoDeclaracion(const QString &modelo, const QString &periodo, const QString &periodicidad)
{
    if (periodo == QLatin1String("0"))
        return QStringLiteral("0A");
    if (periodicidad != QLatin1String("M"))
        return periodo + letraPeriodo(modelo);
    return periodo.size() < 2 ? periodo.rightJustified(2, QLatin1Char('0')) : periodo;
}

// The period goes into the page as given, so it must already have been through
// CodigoPeriodoDeclaracion.
QString PaginaDeclaracionWeb(const QString &modelo, const QString &nif, const QString &nombre, const QString &periodo)
{
    const QList<CampoPagina> campos{{QStringLiteral("NIF"), nif},
                                    {QStringLiteral("ANR"), nombre},
                                    {QStringLiteral("MOD"), modelo},
                                    {QStringLiteral("EJF"), QString::number(Edition::actual().ano())},
                                    {QStringLiteral("PER"), periodo}};
    return PaginaAutoenvio(QStringLiteral("Consulta Modelo"),
                           DireccionAeat(SitioAeat::Presentacion) + QStringLiteral("/wlpl/SCEJ-MANT/ConsultaExt"), campos);
}

namespace {
// The list is created at its first use and shared by the writer, which adds to it, and the
// clean-up, which empties it.
QStringList &paginasEscritas()
{
    static QStringList l;
    return l;
}
void borraPaginas()
{
    for (const QString &f : paginasEscritas())
        QFile::remove(f);
    paginasEscritas().clear();
}
}

// Creates the folder as well as naming it. The results of mkpath and setPermissions are not looked
// at here; EscribePaginaPrivada checks the folder's actual state before it puts a page there.
QString CarpetaPaginas()
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty())
        usuario = qEnvironmentVariable("USERNAME");
    // The user's runtime folder where there is one, else the temporary folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString carpeta = QDir(base).filePath(QStringLiteral("kardo-paginas-") + Rutas::NombreSeguro(usuario));
    QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

namespace {
// The folder is a real folder of the user's that only the user can enter.
bool carpetaPropia(const QString &carpeta)
{
    const QFileInfo i(carpeta);
    // isDir() follows a symbolic link to its target, so the link itself needs a test of its own.
    if (!i.isDir() || i.isSymLink())
        return false;
#ifdef Q_OS_UNIX
    // The temporary folder may be shared, and the name could already belong to another user there.
    if (i.ownerId() != ::getuid())
        return false;
#endif
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // A single permission bit for the group or for others is enough to refuse the folder.
    return !(i.permissions() & otros);
}
}

// Returns the path of the new file, or an empty text when the folder is not private, no name is
// free or the writing falls short. Callers must not open an empty path.
QString EscribePaginaPrivada(const QString &prefijo, const QString &pagina)
{
    static bool registrado = false;
    if (!registrado) {
        // Qt runs post routines when the application object is destroyed; the static flag
        // registers this one once, however many pages are written. A page therefore lasts no
        // longer than a normal run.
        qAddPostRoutine(borraPaginas);
        registrado = true;
    }
    const QDir carpeta(CarpetaPaginas());
    if (!carpetaPropia(carpeta.path()))
        return QString();
    const QByteArray datos = TextoAnsi::Codifica(pagina);
    // Pages left by a run that ended abruptly keep their numbers, and the next free one is taken.
    // Any other failure to open also moves on to the next number, so an unwritable folder ends in
    // an empty result after 9999 tries.
    for (int n = 1; n < 10000; ++n) {
        QFile f(carpeta.filePath(Rutas::NombreSeguro(prefijo) + QStringLiteral("-%1.html").arg(n)));
        // A new file each time: one that exists is never written over.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        // Access is narrowed while the file is still empty, before the taxpayer's data goes in.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const bool ok = f.write(datos) == datos.size();
        f.close();
        // A partly written page would post incomplete data, so it is removed and not added to the
        // list.
        if (!ok) {
            f.remove();
            return QString();
        }
        paginasEscritas() << f.fileName();
        return f.fileName();
    }
    return QString();
}

void ConsultaModeloWeb(const QString &modo, const QString &modelo, const QString &periodo, const QString &nif)
{
    // The page carries the NIF: a new private file of the user's page folder.
    const QString ruta = EscribePaginaPrivada(QStringLiteral("Consul") + modelo, PaginaConsultaWeb(modo, modelo, periodo, nif));
    if (ruta.isEmpty()) {
        Mensaje(QStringLiteral("No se puede escribir la página de consulta en la carpeta ") + CarpetaPaginas(), vbInformation);
        return;
    }
    Mutilidades::AbreDocumento(ruta, 3);
}

QString ConsultaDeclaracionWeb(const QString &modelo, const QString &nif, const QString &nombre, QString &periodo,
                               const QString &periodicidad)
{
    // periodo is both input and output: the caller gets the coded period back even when the page
    // cannot be written, and must not pass that value in again.
    periodo = CodigoPeriodoDeclaracion(modelo, periodo, periodicidad);
    const QString ruta = EscribePaginaPrivada(QStringLiteral("Consul") + modelo,
                                              PaginaDeclaracionWeb(modelo, nif, nombre, periodo));
    if (ruta.isEmpty()) {
        Mensaje(QStringLiteral("No se puede escribir la página de consulta en la carpeta ") + CarpetaPaginas(),
                vbInformation);
        return QString();
    }
    Mutilidades::AbreDocumento(ruta, 3);
    return ruta;
}

QString DireccionDeclaracionCsv(const QString &nif, const QString &csv)
{
    // Nothing is trimmed here, so a blank around either value gives an empty result.
    if (!soloLetrasYDigitos(nif) || !soloLetrasYDigitos(csv))
        return QString();
    // The mere presence of this file switches to the Servicios host; its content is not read.
    const bool pruebas = QFileInfo::exists(Rutas::Mapea(QStringLiteral("c:\\qvintow\\AEATPrueba.con")));
    return DireccionAeat(pruebas ? SitioAeat::Servicios : SitioAeat::Sede)
         + QStringLiteral("/wlpl/inwinvoc/es.aeat.dit.adu.eeca.catalogo.vis.VisualizaSc?COMPLETA=SI&ORIGEN=E&NIF=")
         + QString::fromLatin1(QUrl::toPercentEncoding(nif)) + QStringLiteral("&CSV=")
         + QString::fromLatin1(QUrl::toPercentEncoding(csv));
}

void VerDeclaracionCsv(const QString &nif, const QString &csv)
{
    // Blanks around pasted values are removed first, since the check accepts only letters and
    // digits.
    const QString direccion = DireccionDeclaracionCsv(nif.trimmed(), csv.trimmed());
    if (direccion.isEmpty()) {
        Mensaje(QStringLiteral("No se puede consultar la copia electrónica de la declaración: el NIF y el código "
                               "seguro de verificación deben tener sólo letras y números."),
                vbInformation);
        return;
    }
    Mutilidades::AbreDocumento(direccion, 1);
}

QString TextoAvisoPresentacionWeb(const QString &modelo)
{
    QString t = QStringLiteral("Obtenga el fichero desde el botón (INTERNET) y preséntelo en:") + kFin + kFin
              + WebPublicaAeat() + QStringLiteral(" siguiendo los pasos: ") + kFin + kFin
              + QStringLiteral("   1.- Ir a la opción: Formulario del Modelo ") + modelo
              + QStringLiteral(" para su Presentación") + kFin + QStringLiteral("   2.- Importar datos del fichero") + kFin
              + QStringLiteral("   3.- Pinchar en Validar y Generar PDF");
    // A model's own note replaces the sentence about paying at the bank. That sentence appears
    // only for a model with neither a note nor the borrador mark.
    const ModeloFiscal &m = RegistroModelos::Descriptor(modelo);
    if (!m.notaPresentacionWeb.isEmpty())
        t += kFin + kFin + m.notaPresentacionWeb;
    else if (!m.paginas.borrador)
        t += kFin + kFin + QStringLiteral(" El Pdf generado podrá llevarlo a la ENTIDAD FINANCIERA para REALIZAR el INGRESO");
    return t;
}

void AvisoPresentacionWeb(const QString &modelo)
{
    Mensaje(TextoAvisoPresentacionWeb(modelo), 0);
}

}
