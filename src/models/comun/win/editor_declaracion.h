#pragma once
// The editor of a return of one row (a ClsDeclaracion): the toolbar (Generar, Borrar,
// Grabar, Internet, Salir and the moves), the lock and history links, and the guard
// that keeps a save or a lock change from overwriting what another workstation
// changed since the return was read. The model's editor lays out the header and its
// boxes and says what its record does; the actions here work on the model's code
// and the record's company, period and lock.

#include "models/comun/estado_declaracion.h"

#include <QString>
#include <QWidget>
#include <functional>

class ClsDeclaracion;
class ListaImagenes;
class QLabel;
class Qvtool;

class EditorDeclaracion : public QWidget {
    Q_OBJECT
public:
    explicit EditorDeclaracion(const QString &modelo, QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    long Emp = 0;
    bool Modificado = false;

    Qvtool *Qvtool1 = nullptr;
    QLabel *ImgBloqueo = nullptr, *LblBloqueo = nullptr, *LblHist = nullptr;
    ListaImagenes *ImgsBloqueo = nullptr;

    const QString &modelo() const { return modelo_; }
    // The period the window shows.
    virtual int periodo() const = 0;

    void Genera();
    void Borra();
    // Saves the boxes; false when the return is locked or the save failed.
    bool Grabar();
    // Asks before changed boxes are left (close, moves, generation); true when the window may go on.
    bool PuedeDejar();
    void ListaModelo(bool borrador);
    void AlternaBloqueo();
    void VerHistorial();
    // Declares the writing actions of the editor registered as ventana (EscriturasEditor).
    static void RegistraEscrituras(const QString &ventana);
    // The buttons a model's editor gives a meaning: the draft (Extra3), "Posicionarse"
    // (Extra2) and the previous and next declarant.
    virtual void Borrador() {}
    virtual void Posiciona() {}
    virtual void CambiaDeclarante(bool) {}

protected:
    // The record the window shows.
    virtual ClsDeclaracion &declaracion() const = 0;
    // Writes the boxes into the stored return (ErrorSql passes on).
    virtual void grabaRegistro() = 0;
    // Reads the period's return again, and the company's header with it.
    virtual void CargaPeriodo(int per) = 0;
    virtual void MuestraEmpresa() = 0;
    // The buttons of a stored return (hay) or of a pending one.
    virtual void HabilitaBotones(bool hay) = 0;
    // After a save that worked (the state shown, the buttons of a stored return).
    virtual void trasGrabar() {}
    // Around the deletion of the period's returns from per on (the second only when one
    // went, from the first period deleted).
    virtual void antesDeBorrar(int) {}
    virtual void trasBorrar(int) {}
    // Whether the toolbar shows the draft of the return (Extra3, "Borrador").
    virtual bool conBorrador() const { return true; }
    // The company's name as the header shows it (the history window's title).
    virtual QString nombreEmpresa() const = 0;
    // The focus after an action.
    virtual QWidget *primeraCaja() const { return nullptr; }
    void foco();

    // The toolbar with its buttons wired to the actions above.
    void construyeBarra();
    // The lock's image and label and the history link, clicks included.
    void construyePie();

    bool anadir() const;
    bool bloqueado() const;

    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia(int per);
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);

    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    QString modelo_;
};
