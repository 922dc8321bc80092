/*
 * Turns a template name, the shared lists of formulas and parameters and a source of rows into a
 * finished report, then sends it to a PDF, a preview window or a printer. The installed engine
 * hands the output step a callback that prepares the report, so that failures during preparation
 * end as a message box and the progress notice is taken down. Exporting the caller's rows straight
 * to PDF bypasses that step and lets exceptions reach the caller. The print dialog sits behind a
 * replaceable function kept in one static object.
 */
#include "ui/reports/motor_informes.h"

#include "reporting/micristal.h"

#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "reporting/listasinforme.h"
#include "ui/reports/frmliscrn.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <limits>

namespace {

// While this function is empty the real QPrintDialog is used; being a local static, it is built on
// the first call.
MICristal::DialogoImpresion &dialogo()
{
    static MICristal::DialogoImpresion f;
    return f;
}

// A type of its own lets the output step name the template in its message; its handler must stand
// before the one for std::exception, its base.
class PlantillaNoExiste : public std::exception {};

// Any value becomes a quoted text literal with inner quotes doubled: O'Neil gives 'O''Neil', the
// number 5 gives '5', and empty or null gives ''.
QString comoFormula(const Valor &v)
{
    QString t = v.esVacio() || v.esNulo() ? QString() : v.aTexto();
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A decimal comma is accepted as well as a point: "12,5" gives 12.5. Thousands separators are not
// removed, so "1.234,5" turns into "1.234.5" and throws, as does blank text.
double numeroDeTexto(const Valor &v)
{
    if (v.esNumero())
        return v.numero();
    bool ok = false;
    const double d = v.aTexto().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw ErrorInforme(QStringLiteral("No coinciden los tipos"));
    return d;
}

QVariant convierteParametro(const ParametroInforme &p, bool &usar)
{
    usar = true;
    switch (p.tipo) {
    case 0: case 5:
        return p.valor.aVariant();
    case 1: case 4:
        return numeroDeTexto(p.valor);
    case 2: case 3: {
        // Rounding comes before the range check, halves going away from zero: for type 2, 32767.4
        // is accepted as 32767, while 32767.5 becomes 32768 and throws. The lower limit lies one
        // further out, at -32768.
        const double d = std::round(numeroDeTexto(p.valor));
        const double lim = p.tipo == 2 ? 32767.0 : double(std::numeric_limits<qint32>::max());
        if (d > lim || d < -lim - 1)
            throw ErrorInforme(QStringLiteral("Desbordamiento"));
        return qint32(d);
    }
    case 6:
        return QvaRCom::NuloAFecha(p.valor);
    default:
        // An unlisted type is not an error; the caller leaves that parameter unset.
        usar = false;
        return QVariant();
    }
}

// Zero does not count as empty, so a parameter of 0 is still passed on.
bool valorVacio(const Valor &v)
{
    return v.esVacio() || v.esNulo() || (v.esTexto() && v.texto().isEmpty());
}

bool imprimeEn(const Informe &inf, int pagina, const QString &impresora)
{
    QPrinter pr(QPrinter::HighResolution);
    inf.preparaImpresora(&pr);
    pr.setDocName(inf.titulo());
    if (!impresora.isEmpty()) {
        // The printer name is what lies between the first and the last comma: "x, Laser ,y" gives
        // "Laser". Text with fewer than two commas is refused.
        const qsizetype a = impresora.indexOf(QLatin1Char(','));
        const qsizetype b = impresora.lastIndexOf(QLatin1Char(','));
        if (a < 0 || a == b)
            throw ErrorInforme(QStringLiteral("Impresora no válida: ") + impresora);
        const QString nombre = impresora.mid(a + 1, b - a - 1).trimmed();
        if (QPrinterInfo::printerInfo(nombre).isNull())
            throw ErrorInforme(QStringLiteral("No se encuentra la impresora ") + nombre);
        pr.setPrinterName(nombre);
        pr.setCopyCount(1);
        // Page 0 means no page limit. The page is applied only to a printer given by name, not
        // when the dialog is used.
        if (pagina != 0) {
            pr.setPrintRange(QPrinter::PageRange);
            pr.setFromTo(pagina, pagina);
        }
    } else if (!MICristal::MuestraDialogoImpresion(&pr, nullptr)) {
        return false;
    }
    inf.imprime(&pr);
    return true;
}

// The order of the tests sets the priority: a PDF path wins over the preview, and the preview over
// the printer. The result is false both when the user cancels the dialog and when an error was
// shown.
bool salida(const QString &plantilla, bool vistaPrevia, int pagina, const QString &impresora, const QString &pdf,
            const std::function<std::shared_ptr<Informe>()> &prepara)
{
    Mmain::Progreso(true, QStringLiteral("PREPARANDO LISTADO"));
    auto cierra = [] { Mmain::Progreso(false, QString()); };
    bool ok = false;
    try {
        std::shared_ptr<Informe> inf = prepara();
        if (!pdf.isEmpty()) {
            inf->exportaPdf(pdf);
            ok = true;
        } else if (vistaPrevia || (impresora.isEmpty() && !dialogo() && QPrinterInfo::availablePrinterNames().isEmpty())) {
            // With no printer installed the print dialog could only be refused: the
            // listing goes to the screen, whose window exports it to Pdf.
            if (!vistaPrevia)
                ComunI::Mensaje(QStringLiteral("No hay ninguna impresora instalada en este equipo: el listado se muestra "
                                               "en pantalla, desde donde puede exportarse a Pdf."),
                                ComunI::vbInformation);
            FrmLisCrN *v = FrmLisCrN::Ventana();
            v->Crp = inf;
            v->Imprime();
            v->Muestra();
            ok = true;
        } else {
            ok = imprimeEn(*inf, pagina, impresora);
        }
    } catch (const FinPrograma &) {
        // The request to end the program has to travel on, so the notice is closed here: the call
        // after the handlers is not reached.
        cierra();
        throw;
    } catch (const PlantillaNoExiste &) {
        ComunI::Mensaje(QStringLiteral("No existe el fichero de impresión ") + plantilla
                            + QStringLiteral(". Imposible realizar la consulta"),
                        ComunI::vbInformation);
    } catch (const ErrorInforme &e) {
        ComunI::Mensaje(e.descripcion, ComunI::vbInformation);
    } catch (const ErrorSql &e) {
        ComunI::Mensaje(e.descripcion(), ComunI::vbInformation);
    } catch (const std::exception &e) {
        ComunI::Mensaje(QString::fromUtf8(e.what()), ComunI::vbInformation);
    }
    cierra();
    return ok;
}

}

namespace MICristal {

void EstableceDialogoImpresion(DialogoImpresion f)
{
    dialogo() = std::move(f);
}

bool MuestraDialogoImpresion(QPrinter *printer, QWidget *padre)
{
    if (dialogo())
        return dialogo()(printer, padre);
    QPrintDialog d(printer, padre);
    return d.exec() == QDialog::Accepted;
}

std::shared_ptr<Informe> PreparaInforme(const QString &conn, const QString &plantilla, const QString &orden,
                                        const Recordset *filas)
{
    const QString ruta = RutaPlantilla(plantilla);
    if (ruta.isEmpty())
        throw PlantillaNoExiste();
    std::shared_ptr<Informe> inf = Informe::abre(ruta);
    const ListasInforme &l = Mmain::Informes();

    // Formulas: the first list by position up to the template's formula count, then the second list.
    const int m = std::min(inf->numFormulas(), 100);
    // Positions count from 1: a template with 3 formulas uses entries 1 to 3 of the list, and an
    // unnamed entry is skipped. A name the template lacks stops the whole report.
    for (int k = 1; k <= m; ++k) {
        const FormulaInforme &f = l.ParamFormulas.at(k);
        if (f.nombre.isEmpty())
            continue;
        const int p = inf->buscaFormula(f.nombre);
        if (p == 0)
            throw ErrorInforme(QStringLiteral("No se encuentra la fórmula {@%1} en el informe").arg(f.nombre));
        inf->ponTextoFormula(p, comoFormula(f.valor));
    }
    for (int k = 0; k < l.FormulasInforme.size(); ++k) {
        const int p = inf->buscaFormula(l.FormulasInforme.at(k));
        if (p == 0)
            throw ErrorInforme(QStringLiteral("No se encuentra la fórmula {@%1} en el informe").arg(l.FormulasInforme.at(k)));
        inf->ponTextoFormula(p, comoFormula(l.ValoresFormulas.value(k)));
    }

    // Parameters by position. A template fed with the caller's rows takes those it
    // declares (its header may show them) and ignores the rest.
    {
        // A report with its own source is offered every filled position up to 20; without one, a
        // template declaring 2 parameters gets at most positions 1 and 2.
        const bool propio = inf->tieneOrigen();
        for (int k = 1; k <= 20; ++k) {
            const ParametroInforme &p = l.ParamInforme.at(k);
            if (valorVacio(p.valor) || (!propio && k > inf->numParametros()))
                continue;
            bool usar = false;
            const QVariant v = convierteParametro(p, usar);
            if (usar)
                inf->ponParametro(k, v);
        }
    }

    if (filas)
        inf->ponDatos(*filas);
    else
        inf->leeDatos(conn);
    if (!orden.trimmed().isEmpty())
        inf->ordena(orden.split(QLatin1Char(',')));
    return inf;
}

namespace {

class MotorVentanas : public Motor {
public:
    bool Imprime(const QString &conn, const QString &plantilla, bool vistaPrevia, const QString &orden, int pagina,
                 const QString &impresora, const QString &pdf) override
    {
        return salida(plantilla, vistaPrevia, pagina, impresora, pdf,
                      [&] { return PreparaInforme(conn, plantilla, orden); });
    }
    bool Imprime(const Recordset &filas, const QString &plantilla, bool vistaPrevia, const QString &orden,
                 int pagina, const QString &impresora) override
    {
        return salida(plantilla, vistaPrevia, pagina, impresora, QString(),
                      [&] { return PreparaInforme(QString(), plantilla, orden, &filas); });
    }
    void ExportaPdf(const Recordset &filas, const QString &plantilla, const QString &archivoPdf) override
    {
        PreparaInforme(QString(), plantilla, QString(), &filas)->exportaPdf(archivoPdf);
    }
};

}

void InstalaMotor()
{
    // Static because only its address is handed over, so the object must outlive this call.
    // Calling again installs the same object.
    static MotorVentanas motor;
    EstableceMotor(&motor);
}

}
