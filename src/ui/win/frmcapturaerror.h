#pragma once
// "Error en el programa": the statement the server refused, with the program,
// the window loaded before, the error number and its description. It writes
// one line to the error log when it first shows. "Continuar" shows the other
// windows again; "Cerrar el programa" or Esc asks for the end of the program.

#include "data/interaccion.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QvBoton;

class FrmCapturaError : public QDialog {
    Q_OBJECT
public:
    explicit FrmCapturaError(const InfoErrorSql &e, QWidget *parent = nullptr);

    void setInstruccion(const QString &sentencia);
    RespuestaErrorSql respuesta() const { return respuesta_; }
    bool lineaEscrita() const { return escrita_; }

    QLabel *LblApp, *LblDescripcion, *LblError, *Label1;
    QPlainTextEdit *Instruccion;
    QvBoton *CmdCont, *CmdSalir;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void continuar();
    void salir();

    QString programa_;
    RespuestaErrorSql respuesta_ = RespuestaErrorSql::Continuar;
    bool escrita_ = false;
    bool terminada_ = false;
};
