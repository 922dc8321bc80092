#pragma once
// The tax agency's pages reached from a return: the consultation of a filed
// self-assessment return (a local page that posts itself to the agency's
// service), the electronic copy of a filed return by NIF and filing code, and
// the notice on filing a generated file through the agency's online form.
// The agency's base addresses are settings of kardo.ini, section Confi, each a
// host name with an optional port (anything else falls back to the default):
//   "WebPresentacionAeat"  filing site (online forms, consultation service)
//   "WebPruebasAeat"       test filing site
//   "SedeAeat"             electronic office (pre-declarations, electronic copy)
//   "WebInformacionAeat"   information site (procedure pages)
//   "ServiciosAeat"        service host (draft validation, copy in test mode)
//   "WebPublicaAeat"       the address the filing notice shows
// Pages are written into the family folder in windows-1252 with CR LF line ends
// and opened with the desktop's program; nothing is read back from the agency.

#include <QList>
#include <QString>

namespace ComunI {

enum class SitioAeat { Presentacion, Pruebas, Sede, Informacion, Servicios };

// "https://" + the host of the setting (its default when the setting is empty or not a host).
QString DireccionAeat(SitioAeat sitio);
// The host of a setting of kardo.ini, or the default.
QString HostAeat(const QString &clave, const QString &porDefecto);
// The agency's public address as the filing notice shows it.
QString WebPublicaAeat();

// The value with the characters HTML reserves in an attribute as references.
QString EscapaHtml(const QString &texto);

// One hidden field of an auto-posting page; dosBlancos writes two blanks before "/>".
struct CampoPagina {
    QString nombre;
    QString valor;
    bool dosBlancos = false;
};
// Lines 1 to 7 of an auto-posting page (each ended by CR LF): the XHTML 1.0
// Transitional declaration, html, head with the title, body that submits the
// form "formu" on load, and the form posting to destino.
QString CabeceraPagina(const QString &titulo, const QString &destino);
// "</form>", "</body>", "</html>" joined by CR LF, without the last line end.
QString PiePagina();
// The whole page, its last line ended by CR LF.
QString PaginaAutoenvio(const QString &titulo, const QString &destino, const QList<CampoPagina> &campos);

// The head and tail of the consultation page.
QString CabeceraConsultaWeb();
QString PieConsultaWeb();
// The period code of the consultation: "00" + period, its last two characters,
// for mode "M"; otherwise the period and "P" (202) or "T".
QString PeriodoConsultaWeb(const QString &modo, const QString &modelo, const QString &periodo);
// The consultation page of a filed return of the NIF, fiscal year and period.
QString PaginaConsultaWeb(const QString &modo, const QString &modelo, const QString &periodo, const QString &nif);
// Writes it as a new private page ("Consul" + model, EscribePaginaPrivada) and opens it maximised.
void ConsultaModeloWeb(const QString &modo, const QString &modelo, const QString &periodo, const QString &nif);

// The 2020 consultation of a filed return by the declarant's data: the period
// coded in place ("0A" for "0"; else the period and "P" (202) or "T", or the
// month in two digits for periodicity "M"), the page of NIF, ANR, MOD, EJF and
// PER.
QString CodigoPeriodoDeclaracion(const QString &modelo, const QString &periodo, const QString &periodicidad);
QString PaginaDeclaracionWeb(const QString &modelo, const QString &nif, const QString &nombre, const QString &periodo);
// Writes the page as a new file of the user's page folder and opens it maximised;
// returns the file, empty (after a message) when it cannot be written.
QString ConsultaDeclaracionWeb(const QString &modelo, const QString &nif, const QString &nombre, QString &periodo,
                               const QString &periodicidad);
// The user's folder of the pages that post data to the agency (mode 0700); its
// pages (mode 0600, one new file each, so that a browser still reading one does
// not post the next) are removed when the program ends.
QString CarpetaPaginas();
QString EscribePaginaPrivada(const QString &prefijo, const QString &pagina);

// The electronic copy of a filed return: on the service host while the test
// marker "c:\qvintow\AEATPrueba.con" exists, on the electronic office otherwise.
// Empty when the NIF or the filing code is not letters and digits only.
QString DireccionDeclaracionCsv(const QString &nif, const QString &csv);
// Opens it; a NIF or code that is not letters and digits is refused with a message.
void VerDeclaracionCsv(const QString &nif, const QString &csv);

// The notice on filing through the agency's online form of the model.
QString TextoAvisoPresentacionWeb(const QString &modelo);
void AvisoPresentacionWeb(const QString &modelo);

}
