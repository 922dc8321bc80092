/*
 * Carries a company, model, period and user between programs through the Confi section of
 * kardo.ini. One method reads those keys into the object's fields, filling in defaults and
 * replacing old model numbers. The other writes the fields back under the same keys and then
 * starts the executable of the fiscal year. Ejer is not read from the file, so it must be set
 * before that launch.
 */
#include "data/clsimpresos.h"
#include "data/ejecucion.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString lee(const QString &clave)
{
    return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo());
}
void escribe(const QString &clave, const QString &valor)
{
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniKardo());
}
}

// Collects the longest numeric prefix and converts it, giving 0 when nothing usable was collected.
// "3T" gives 3, "1.2.3" gives 1.2, "1,5" gives 1 and a lone "-" gives 0.
double ClsImpresos::Val(const QString &texto)
{
    int i = 0;
    const int n = int(texto.size());
    while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    QString num;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        num += texto.at(i++);
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        if (c.isDigit() && c.unicode() < 128) num += c;
        else if (c == QLatin1Char('.') && !punto) { punto = true; num += c; }
        else break;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

void ClsImpresos::ObtenerValoresIni()
{
    Aplicacion = lee(QStringLiteral("Apli"));
    if (Aplicacion.isEmpty())
        Aplicacion = Mmain::Valores().Apli;
    Empresa = lee(QStringLiteral("EmpO"));
    Modelo = lee(QStringLiteral("NModLibO"));
    Estado = lee(QStringLiteral("EstadoO"));
    Periodo = lee(QStringLiteral("PerO"));
    Mensual = lee(QStringLiteral("EsMensu"));
    // Anything but an exact "M", an absent key included, counts as quarterly.
    if (Mensual != QLatin1String("M"))
        Mensual = QStringLiteral("T");
    CodigoUsuario = lee(QStringLiteral("CodUsu"));
    NombreUsuario = lee(QStringLiteral("NomUsu"));
    Regimen = lee(QStringLiteral("Regimen"));
    // An empty or non-numeric company gives 0, which means no single company.
    CargarSoloEmpresa = Val(Empresa) > 0;
    // The model is then kept per application, so Aplicacion must be settled before this key is
    // built.
    if (!CargarSoloEmpresa)
        Modelo = lee(QStringLiteral("nmod") + Aplicacion);
    if (Modelo == QLatin1String("110") || Modelo.isEmpty())
        Modelo = QStringLiteral("111");
    else if (Modelo == QLatin1String("370") || Modelo == QLatin1String("310"))
        Modelo = QStringLiteral("303");
}

void ClsImpresos::AbreImpreso()
{
    const ValoresPrograma &v = Mmain::Valores();
    // Two digits, zero-padded: 2009 gives "Kardo09".
    const QString programa = QDir(v.RutaProgramas)
                                 .filePath(QStringLiteral("Kardo%1").arg(Ejer % 100, 2, 10, QLatin1Char('0')));
    // Checked before anything is written, so a missing program leaves kardo.ini and the fields as
    // they were.
    if (!QFileInfo(programa).isFile()) {
        ComunI::Mensaje(QStringLiteral("No existe el Programa de Vazorare del año: ") + QString::number(Ejer)
                        + QStringLiteral("\n\nConsulte con su proveedor ") + v.NomProveedor);
        return;
    }
    // The period handed over: the quarter or payment period's digit, 13 for the
    // year, else the month.
    Mensual = QStringLiteral("T");
    QString per;
    if (Periodo.endsWith(QLatin1Char('T')) || Periodo.endsWith(QLatin1Char('P'))) {
        // "3T" is handed over as "3".
        per = Periodo.left(1);
    } else if (Periodo.endsWith(QLatin1Char('A'))) {
        per = QStringLiteral("13");
    } else {
        // Going through a number drops the leading zero: "07" becomes "7".
        per = QString::number(qint64(Val(Periodo)));
        Mensual = QStringLiteral("M");
    }
    // Server and data folder are written only when the file is new; an existing one keeps its own.
    if (!QFileInfo::exists(Mmain::IniKardo())) {
        QDir().mkpath(QFileInfo(Mmain::IniKardo()).absolutePath());
        escribe(QStringLiteral("NomServidor"), v.NomServidor);
        escribe(QStringLiteral("RutaDat"), v.RutaDat);
    }
    escribe(QStringLiteral("Apli"), Aplicacion);
    escribe(QStringLiteral("CodUsu"), CodigoUsuario);
    escribe(QStringLiteral("NomUsu"), NombreUsuario);
    escribe(QStringLiteral("Regimen"), Regimen);
    if (CargarSoloEmpresa) {
        escribe(QStringLiteral("NModLibO"), Modelo);
        // Only empty or not empty survives here: any non-empty Estado is written as "G".
        escribe(QStringLiteral("EstadoO"), Estado.isEmpty() ? QStringLiteral("P") : QStringLiteral("G"));
        escribe(QStringLiteral("PerO"), per);
        escribe(QStringLiteral("EmpO"), Empresa);
        escribe(QStringLiteral("EsMensu"), Mensual);
        if (Estado.isEmpty() && Ejer < 2014) {
            ComunI::Mensaje(QStringLiteral("No es posible consultar modelos no generados en años anteriores a 2014"));
            return;
        }
    }
    Mmain::Progreso(true, QStringLiteral("Abriendo programa Vazorare"));
    // The destructor ends the progress display however the scope is left, an exception included.
    struct Cierre { ~Cierre() { Mmain::Progreso(false, QString()); } } cierre;
    Mutilidades::EjecutaProceso(programa, {});
}
