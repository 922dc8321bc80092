/*
 * Prepares what a browser needs to ask the agency for a draft: either an address that names the
 * file, or a page that carries the file's text in a form. For the page, the line read by
 * TextoFichero goes to Pagina111, which includes it whole and also cuts two fields from it by
 * fixed position. Nothing is sent from here; the functions only return text.
 */
#include "reports/borrador_aeat.h"

#include "common/consulta_web.h"
#include "data/edition.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QFileInfo>

namespace BorradorAeat {

// Model 349 gives "mop=33490": the fixed 3, the model and the 0 that follows it.
QString DireccionPredeclaracion(const QString &modelo, const QString &fichero)
{
    return ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + QStringLiteral("/es13/h/iemodeld.html?mop=3") + modelo
         + QStringLiteral("0&pdc=1&fic=") + fichero;
}

QString TextoFichero(const QString &fichero)
{
    const QString ruta = Rutas::Mapea(fichero);
    if (!QFileInfo::exists(ruta))
        return QString();
    QString t = TextoAnsi::LeeArchivo(ruta);
    // Without a line end the whole text counts as the first line.
    const qsizetype fin = t.indexOf(QLatin1Char('\n'));
    if (fin >= 0)
        t.truncate(fin);
    t = t.trimmed();
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

QString Pagina111(const QString &modelo, const QString &texto)
{
    using C = ComunI::CampoPagina;
    // Positions count from 0 in the line: its 341st character becomes TIA and the nine after it
    // NDC. A shorter line yields empty values, not an error.
    QList<C> c{C{QStringLiteral("HID"), QStringLiteral("IE61110B")},
               C{QStringLiteral("TIA"), texto.mid(340, 1)},
               C{QStringLiteral("NDC"), texto.mid(341, 9).trimmed()}};
    for (const char *n : {"NRC", "ING", "NRR", "ICO", "NR1", "IN1", "NR2", "IN2", "NR3", "IN3", "NR4", "IN4", "NR5", "IN5",
                          "NR6", "IN6", "NR7", "IN7", "CMN"})
        c << C{QString::fromLatin1(n), QString(), true};
    c << C{QStringLiteral("LOT"), QStringLiteral("0")} << C{QStringLiteral("IDI"), QStringLiteral("ES")}
      << C{QStringLiteral("LEV"), QStringLiteral("000000000000"), true};
    QString pagina = ComunI::PaginaAutoenvio(QStringLiteral("Borrador Modelo"),
                                             ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + QStringLiteral("/es13/l/zi21zilk0021"),
                                             c);
    // F01 closes with "/>" and FIN carries a size: written here, still escaped.
    QString resto = QStringLiteral("     <input type=\"hidden\" name=\"F01\" value=\"") + ComunI::EscapaHtml(texto)
                  + QStringLiteral("\"/>\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"PUN\" value=\"00000000\"  />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"TXT\" value=\"\"  />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"FIR\" value=\"\"  />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" size=\"1\" name=\"FIN\" value=\"F\" />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"EJF\" value=\"") + QString::number(Edition::actual().ano())
           + QStringLiteral("\" />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"MOD\" value=\"") + ComunI::EscapaHtml(modelo) + QStringLiteral("\" />\r\n");
    resto += QStringLiteral("     <input type=\"hidden\" name=\"PRG\" value=\"PTLINK9X\" />\r\n");
    // The extra fields must land before the closing text that PiePagina gives, so the insertion
    // point is counted back from the end. This holds only while PaginaAutoenvio ends its page with
    // that text and one CRLF.
    const QString pie = ComunI::PiePagina() + QStringLiteral("\r\n");
    pagina.insert(pagina.size() - pie.size(), resto);
    return pagina;
}


}
