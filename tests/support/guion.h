#pragma once
// Scripted seam for tests: records what was shown and answers from a queue.
// A question (anything with more than one button, an input box, the SQL-error
// window or the folder dialog) with no queued answer fails the test.

#include "data/interaccion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

struct Mostrado {
    enum Clase { Mensaje, Dato, ErrorSql, Carpeta, Sistema } clase;
    QString texto;
    int codigo = 0;
    QString titulo;
    QStringList botones;
    InfoErrorSql error;
};

class Guion : public Interaccion {
public:
    Guion();                  // installs itself as the current seam
    ~Guion() override;        // restores the silent default

    // Answers, in the order the questions come.
    // Message buttons: the vb* answers, or for a question with its own buttons their
    // number from 1 (0: the window closed); another number fails the test.
    Guion &responde(int boton);
    Guion &respondeDato(const Valor &v);                 // input boxes
    Guion &respondeError(RespuestaErrorSql r);           // SQL-error window
    Guion &respondeCarpeta(const QString &carpeta);      // folder dialog

    const QList<Mostrado> &mostrados() const { return mostrados_; }
    QStringList textos() const;                          // texts of every message shown
    int errores() const;                                 // SQL-error windows shown
    bool contiene(const QString &fragmento) const;       // any message text holds it
    void limpia() { mostrados_.clear(); }
    QStringList progresos;                                // texts of the progress window
    QList<InfoErrorSql> registrados;                      // errors handed to the error log
    std::function<void(const QString &texto)> alMostrar;  // run as a message is shown, before its answer
    std::function<void(const QString &texto)> alProgreso; // run as the progress window shows a text

    int mensaje(const QString &texto, int codigo, const QString &titulo,
                const QStringList &botones, int anchos) override;
    Valor pideDato(const PeticionDato &p) override;
    void progreso(bool mostrar, const QString &texto, bool mantener) override;
    RespuestaErrorSql errorSql(const InfoErrorSql &e) override;
    void registraError(const InfoErrorSql &e) override { registrados.append(e); }
    QString eligeCarpeta(const QString &titulo) override;
    void mensajeSistema(const QString &texto, const QString &titulo, int icono) override;

private:
    QList<Mostrado> mostrados_;
    std::deque<int> botones_;
    std::deque<Valor> datos_;
    std::deque<RespuestaErrorSql> errores_;
    std::deque<QString> carpetas_;
};
