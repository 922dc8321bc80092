#pragma once
// A workstation of its own for each test: the path root in a temporary folder
// (family folder, program folder and its data folder beneath it), fresh
// program-wide values, and the server of a test database in the settings.

#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "platform/rutas.h"
#include "support/basedatos_prueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

class EntornoApp {
public:
    EntornoApp()
    {
        Rutas::EstableceRaiz(raiz_.path());
        Mmain::EstableceCarpetaPrograma(QString());
        Mmain::Valores() = ValoresPrograma();
        Mmain::ImpresosGlobal() = ClsImpresos();
        Mmain::EstableceUsuarioAdministrador(QStringLiteral("000"));
        Mmain::EstableceVentanas(Mmain::Ventanas());
        Edition::establece(Edition(2021));
        ModoDesarrollo::establece(false);
        QDir().mkpath(familia());
        QDir().mkpath(datos());
    }
    ~EntornoApp()
    {
        Conexiones::cierraTodas();
        Mmain::EstableceVentanas(Mmain::Ventanas());
        Rutas::EstableceRaiz(QString());
        Edition::establece(Edition(2021));
        ModoDesarrollo::establece(false);
    }

    QString raiz() const { return raiz_.path(); }
    QString familia() const { return raiz_.path() + QStringLiteral("/qvintow"); }
    QString programa() const { return familia() + QStringLiteral("/kardo"); }
    QString datos() const { return programa() + QStringLiteral("/datos"); }

    void kardo(const QString &clave, const QString &valor)
    {
        FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniKardo());
    }
    QString leeKardo(const QString &clave) const
    {
        return FicIni::LeerValorIni(QStringLiteral("Confi"), clave, Mmain::IniKardo());
    }
    void iniPrograma(const QString &clave, const QString &valor)
    {
        FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniPrograma());
    }
    void iniFamilia(const QString &clave, const QString &valor)
    {
        FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniFamilia());
    }

    // Points the settings at the test database's server; the family catalog exists.
    void usaBase(BaseDatosPrueba &db)
    {
        const QString qv = db.conn(QStringLiteral("qvinto"));
        db.conn(QStringLiteral("modelos"));
        db.conn(QStringLiteral("zavoruzadi"));
        const CadenaConexion c = CadenaConexion::analiza(qv);
        if (c.motor == Motor::SQLite) {
            iniPrograma(QStringLiteral("NomServidor"), Mmain::ServidorSqlite(c.origen));
        } else {
            Mmain::GrabaCredenciales(c.usuario, c.clave);
            iniPrograma(QStringLiteral("NomServidor"), QStringLiteral("PostgreSQL:%1:%2/%3").arg(c.origen).arg(c.puerto).arg(c.baseDatos));
        }
    }

private:
    QTemporaryDir raiz_;
};

// The values start-up sets before the main window, without the database updates:
// settings, the hand-over, the user, the company-table names and the connection strings.
inline void ValoresDeArranque()
{
    Mmain::LeeConfiguracion();
    ClsImpresos &h = Mmain::ImpresosGlobal();
    h.Ejer = 2021;
    h.ObtenerValoresIni();
    ValoresPrograma &v = Mmain::Valores();
    v.CodUsu = h.CodigoUsuario.isEmpty() ? Mmain::UsuarioAdministrador() : h.CodigoUsuario;
    v.NomUsu = h.NombreUsuario;
    Mmain::NombresEmpresas();
    if (v.Apli != QLatin1String("N"))
        v.Regimen = QStringLiteral("G");
    Mmain::ConexionesCatalogos();
}

// Start-up without the database updates: the values start-up sets, the frame
// (kept in marco, of the size given, else its own) and the main window with its
// first activation.
inline Frmkardo *AbrePrincipal(QPointer<Frmini1> &marco, QSize tamano = QSize())
{
    ValoresDeArranque();
    marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    if (tamano.isValid())
        marco->resize(tamano);
    marco->show();
    return Frmkardo::MuestraPrincipal();
}

// The events still pending, windows scheduled for deletion included.
inline void VaciaEventos()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every top-level window (the frame with the main window in it).
inline void CierraVentanas()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    VaciaEventos();
}
