/*
 * Registers the catalogue windows under the names the main window opens them by, and gives them
 * shared pieces: the top of a listing window and the check of a company box. Each registered
 * action creates its window, hands it to Ventanas::Abre and then calls Inicia, returning an empty
 * QVariant. PreparaCajaEmpresa ties Enter in a range box to CompruebaEmpresa, which reads the
 * number and asks for the user's access.
 */
#include "catalogue/win/ventanas_catalogo.h"

#include "catalogue/salida_listado.h"
#include "common/sql_catalogo.h"
#include "catalogue/win/frmlmodelos.h"
#include "catalogue/win/frmlmodemp.h"
#include "catalogue/win/frmlrelmodimp.h"
#include "catalogue/win/frmoblig.h"
#include "data/interaccion.h"
#include "data/permisos.h"
#include "data/valores_programa.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"
#include "ui/controls/qvtool.h"
#include "ui/win/ventanas.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace VentanasCatalogo {

// Installs the main layout of w, so w must not have one yet. The widgets get w or the group box as
// parent and are deleted with it; the caller gets plain pointers and must not free them.
PartesListado CabeceraListado(QWidget *w, const QString &nombre, const QString &caption, const QString &titulo)
{
    w->setObjectName(nombre);
    w->setWindowTitle(caption);
    auto *l = new QVBoxLayout(w);
    auto *barra = new Qvtool(w);
    barra->setModoListado(true);
    l->addWidget(barra);
    auto *cab = new QLabel(titulo, w);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cab->setFont(f);
    l->addWidget(cab);
    auto *marco = new QGroupBox(QStringLiteral("Rangos Listado"), w);
    auto *form = new QFormLayout(marco);
    l->addWidget(marco);
    return {barra, cab, form};
}

void Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmOblig"), [](const QVariantMap &) {
        // Without the family's catalogs found at start there are no companies to list.
        if (const QStringList &ausentes = Mmain::Valores().CatalogosAusentes; !ausentes.isEmpty()) {
            ComunI::Mensaje(QStringLiteral("No se puede preparar el listado de obligaciones: en la base de datos no se "
                                           "encuentran estos catálogos o tablas de los programas de contabilidad, Kex y "
                                           "nóminas: %1.\n\nCompruebe en Configuración que el servidor es el que usan esos "
                                           "programas.")
                                .arg(ausentes.join(QStringLiteral(", "))),
                            ComunI::vbExclamation);
            return QVariant();
        }
        auto *w = new FrmOblig();
        Ventanas::Abre(w, false);
        // Inicia comes after Abre, so the messages it may show and the focus it may move find the
        // window already opened.
        w->Inicia();
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmlModelos"), [](const QVariantMap &p) {
        auto *w = new FrmlModelos();
        // Both values are set before Inicia runs; a parameter that is not given becomes an empty
        // text or false.
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->Resumen = p.value(QStringLiteral("Resumen")).toBool();
        Ventanas::Abre(w, false);
        w->Inicia();
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmLModEmp"), [](const QVariantMap &) {
        auto *w = new FrmLModEmp();
        Ventanas::Abre(w, false);
        w->Inicia();
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("frmLRelModImp"), [](const QVariantMap &) {
        auto *w = new frmLRelModImp();
        Ventanas::Abre(w, false);
        w->Inicia();
        return QVariant();
    });
}

void PreparaCajaEmpresa(txtLetras *caja, const QString &defecto)
{
    caja->setMaxLength(4);
    caja->setSoloDigitos(true);
    caja->setValorDefecto(defecto);
    caja->setText(defecto);
    // The box is also the context object, so the connection ends with it. On Enter a refused
    // company sets ascii to 0, which takes the key back; other keys pass untouched.
    QObject::connect(caja, &txtLetras::KeyPress, caja, [caja](int, int &ascii) {
        if (ascii == 13 && !CompruebaEmpresa(caja->text()))
            ascii = 0;
    });
}

bool CompruebaEmpresa(const QString &texto)
{
    long empresa = 0;
    if (!SqlCatalogo::LeeEmpresa(texto, 0, empresa)) {
        ComunI::Mensaje(SalidaListado::EmpresaNoValida(texto), ComunI::vbInformation);
        return false;
    }
    // A blank text passes without asking for access, as it names no company; the number is checked
    // only when there is one.
    return texto.trimmed().isEmpty() || ComunI::TieneAcceso(QString::number(empresa));
}

}
