#pragma once
// What the run dialogs share: the outcome in Tag (empty when the user accepted),
// Esc anywhere leaves, PageDown accepts where the dialog says so, Enter in a
// company box runs the company check (a refused company keeps the focus there),
// the payment-type list moved through with Enter and Up, and the checks of the
// company range on accepting.

#include "common/ficheros_ejecucion.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class CajaFamilia;
class QBoxLayout;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QvBoton2;
class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;

// What a generation dialog hands back to the generation driver.
struct ValoresGeneracion {
    long desde = 0, hasta = 0;
    int periodo = 0;
    QDate desdeFecha, hastaFecha;
};

// What a listing and AEAT-file dialog hands back to the listing and file driver.
struct ValoresListado {
    long desde = 0, hasta = 0;       // 0 and 0: the companies marked for this computer
    int periodo = 0;
    QString domiciliacion;           // "U", "I", or empty
    QString justificante;
    QDate fechaPresentacion;
    QString compensarDevolver;
    QString complementaria;
    QString copia;                   // "S" or "N"
    QString efectivo;                // "S" or "N"
};

class DialogoEjecucion : public QDialog {
    Q_OBJECT
public:
    // Empty when the user accepted; the leave mark ("Esc" or "ESC") otherwise.
    QString Tag;

    // Accepts as the dialog's accept button does (after its checks).
    virtual void Acepta() = 0;
    // Leaves as Esc does.
    void Sale();

    // The kind and period last accepted for the model in this session (generation and
    // file runs alike), so that the next dialog of the model proposes them again.
    struct Eleccion {
        bool mensual = false;
        int periodo = 0;
    };
    static std::optional<Eleccion> ultimaEleccion(const QString &modelo);
    static void recuerdaEleccion(const QString &modelo, bool mensual, int periodo);
    static void olvidaElecciones();

    // A toolbar with only its save button (grabar) and close button (cerrar), named "Qvtool1".
    static Qvtool *barraGrabarCerrar(QWidget *padre, std::function<void()> grabar, std::function<void()> cerrar);
    // A dialog's heading, named nombre: bold, two points larger.
    static QLabel *cabecera(const QString &nombre, const QString &texto, QWidget *padre);

protected:
    DialogoEjecucion(const QString &nombre, const QString &titulo, const QString &marcaSalida, QWidget *parent);

    // Enter in the box checks the company; a refused one discards the key and keeps
    // the focus. trasAceptar runs after a company that passed (the key moves on unless
    // it returns true).
    void conectaEmpresa(txtLetras *caja, std::function<bool()> trasAceptar = {});
    // Enter on the list moves to the next control, Up to the previous one; other
    // keys leave the choice alone.
    void conectaListaPago(QComboBox *lista);
    // The dialog hides itself with Tag empty.
    void cierraAceptado();

    // Blank boxes are the whole range's ends: 1 and 9999.
    static void rellenaRango(txtLetras *desde, txtLetras *hasta);
    // Blank boxes are 1 and 9999; both boxes numeric and the last not below the first;
    // otherwise the message and the focus on the box that is wrong.
    bool compruebaRangoGeneracion(txtLetras *desde, txtLetras *hasta);
    // The period one of the model's in the kind (ComunI::PeriodoNoValido); otherwise
    // the message and the focus on the period box.
    bool compruebaPeriodo(const QString &modelo, const QString &mensu, int periodo, QWidget *caja);
    // Blank boxes are 1 and 9999; the first not above the last, and the last not 0
    // while its box is enabled; otherwise the message and the focus on the last box.
    bool compruebaRangoListado(txtLetras *desde, txtLetras *hasta);
    // The company selection window for the model: with companies left marked, both
    // boxes 0 and disabled and the focus on the period box when it can take it, else
    // on siguiente (true); otherwise the boxes enabled again (false).
    bool seleccionEmpresas(const QString &modelo, txtLetras *desde, txtLetras *hasta, QWidget *periodo,
                           QWidget *siguiente);

    // A company box: four characters, letters or digits (a name starts the pick list),
    // with the look-up button.
    txtLetras *cajaEmpresa(QWidget *padre, const QString &nombre);
    // The numeric period box of the listing dialogs: two digits, limits 1 to 4.
    txtNum *cajaPeriodo(QWidget *padre);
    // A button of the dialog's button row.
    QvBoton2 *boton(QBoxLayout *fila, const QString &nombre, const QString &texto);
    // The toolbar of a file dialog (added to l): save accepts, close leaves.
    Qvtool *barraListado(QBoxLayout *l);
    // "CmbTip300": "Mensual" and "Trimestral", none chosen.
    static QComboBox *listaModalidad(QWidget *padre);
    // The two company boxes of a file dialog's form, under their captions, Enter in
    // them running the company check.
    void filasEmpresa(QFormLayout *form, QWidget *padre, txtLetras *&desde, txtLetras *&hasta,
                      const QString &rotuloDesde = QStringLiteral("Empresa Inicial............"),
                      const QString &rotuloHasta = QStringLiteral("Empresa Final.............."));
    // The period box of a file dialog's form under its caption ("Label3", text).
    txtNum *filaPeriodo(QFormLayout *form, QWidget *padre, QLabel *&rotulo, const QString &texto);
    // Enter in the box accepts; the key goes no further.
    void aceptaConEnter(CajaFamilia *caja);
    // The period box and its caption for months (1 to 12) or quarters (1 to 4).
    static void ponClase(QLabel *rotulo, txtNum *periodo, bool mensual);
    // The heading of a generation dialog ("Generación de modelos", its label named
    // `nombre`), the label of the model under it (returned) and "Especificación de rangos".
    QLabel *cabeceraGeneracion(QBoxLayout *l, const QString &nombre);
    // The frame of a generation dialog's ranges (added to l) with the two company
    // boxes in its form (returned), for the dialog's own rows after them.
    QFormLayout *rangoGeneracion(QBoxLayout *l, QGroupBox *&marco, txtLetras *&desde, txtLetras *&hasta);
    // The period box of a generation dialog: digits, "1" by default, centred.
    txtLetras *cajaTrimestre(QWidget *padre);
    // The row of "Generar" (accepts), "Salir" (leaves) and "Última relación" (the
    // warnings of the model's last generation, see botonRelacion).
    QHBoxLayout *botonesGeneracion(QvBoton2 *&generar, QvBoton2 *&salir, QvBoton2 *&relacion, std::function<QString()> modelo);
    // The boxes of the listing dialogs: compensate (C) or refund (D), "C" by default,
    // with its label; the previous return's receipt number (13 digits); a tick box;
    // the payment type's group (its form returned) with the list and its note.
    txtLetras *cajaComDev(QWidget *padre, QLabel *&etiqueta);
    txtLetras *cajaJustificante(QWidget *padre);
    QvCheck *casilla(QWidget *padre, const QString &nombre, const QString &texto);
    QGroupBox *grupoPago(const QString &titulo, QComboBox *&lista, QFormLayout *&form);
    // "Última relación": opens again the model's last relation of the kind (the
    // model read when clicked); enabled while one is kept.
    QvBoton2 *botonRelacion(QBoxLayout *fila, ComunI::TipoRelacion tipo, std::function<QString()> modelo);
    // The values every listing dialog hands back.
    static void leeListado(ValoresListado &r, const txtLetras *desde, const txtLetras *hasta, const txtNum *periodo,
                           const QComboBox *domiciliacion, const txtLetras *justificante, const txtFec *fecha,
                           const txtLetras *comDev, const QvCheck *copia, const QvCheck *efectivo);

    // The period due today in the fiscal year.
    static int periodoActual(bool mensual);
    // The period to propose for the kind: the last accepted one of that kind, else today's.
    static int periodoPropuesto(const QString &modelo, bool mensual);
    // The text of a company box as a number (0 for anything else).
    static long empresa(const txtLetras *caja);
    // A label of the dialog that runs the action when its link is clicked; its
    // text (also its accessible name) changed through textoEnlace.
    QLabel *enlace(const QString &nombre, const QString &texto, std::function<void()> accion);
    static void textoEnlace(QLabel *etiqueta, const QString &texto);

    bool avPagAcepta = false;

    // What the dialog does each time it is shown or activated, after the shared steps.
    virtual void activa() {}

    // As wide as the title bar needs to show the whole title (bold, beside the window's
    // icon and buttons), within the screen.
    void anchoDelTitulo();

    void reject() override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void actualizaRelacion();
    QString marcaSalida_;
    bool filtros_ = false;
    QvBoton2 *relacion_ = nullptr;
    ComunI::TipoRelacion tipoRelacion_ = ComunI::TipoRelacion::Generacion;
    std::function<QString()> modeloRelacion_;
};
