#pragma once
// The one seam through which core code asks and tells the user. kardo_ui
// implements it with real windows; tests implement it with a scripted answerer.

#include "data/valor.h"

#include <QString>
#include <QStringList>

// Everything the SQL-error window shows.
struct InfoErrorSql {
    QString programa;    // program name
    QString ventana;     // the window loaded most recently before the error window
    qint32 numero = 0;
    QString descripcion;
    QString sentencia;
};

enum class RespuestaErrorSql { Continuar, CerrarPrograma };

// One prompt of ComunI::PideDato.
struct PeticionDato {
    QString texto;        // prompt
    int tipo = 0;         // 0 text, 6 date, any other a number
    int longitud = 0;     // maximum length of a text
    int enteros = 0;      // integer digits of a number
    int decimales = 0;    // decimal digits of a number
    int icono = 64;
    QString titulo;
    Valor defecto;
    bool clave = false;   // password entry: characters hidden
};

class Interaccion {
public:
    virtual ~Interaccion() = default;

    // Message with a standard button set; the code has the system message box's
    // bit layout (buttons & 7, icon & 0x70, default button & 0x300). Returns
    // 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No (or 1-4 for caller's captions, set 6).
    virtual int mensaje(const QString &texto, int codigo, const QString &titulo,
                        const QStringList &botones, int anchos) = 0;
    // Entered value, or the empty text when cancelled.
    virtual Valor pideDato(const PeticionDato &p) = 0;
    // Progress window: show/keep semantics of Mmain::Progreso.
    virtual void progreso(bool mostrar, const QString &texto, bool mantener) = 0;
    // The SQL-error window, shown modally after every other window was hidden.
    virtual RespuestaErrorSql errorSql(const InfoErrorSql &e) = 0;
    // A line of the SQL-error window's log for an error the user was told of in the
    // program's own words (the engine's text goes only there); no window.
    virtual void registraError(const InfoErrorSql &e) { (void)e; }
    // The folder-browse dialog; empty text when cancelled.
    virtual QString eligeCarpeta(const QString &titulo) = 0;
    // The same with the dialog flags (64: folders can be created) and the network root.
    virtual QString eligeCarpeta(const QString &titulo, int opciones, bool raizRed)
    {
        (void)opciones;
        (void)raizRed;
        return eligeCarpeta(titulo);
    }
    // The system's own message box, used by a few routines instead of the program's window.
    virtual void mensajeSistema(const QString &texto, const QString &titulo, int icono) = 0;
    // Opens a document or web address with the desktop's associated program.
    virtual bool abreDocumento(const QString &ruta) { (void)ruta; return false; }
    // Keeps the interface responsive during long runs.
    virtual void procesaEventos() {}
    // Name of the window loaded most recently (the error window reports it).
    virtual QString ventanaActual() const { return QString(); }
    // Hides every loaded window, from the most recent to the first.
    virtual void ocultaVentanas() {}
};

// The current implementation. Without one installed, a silent default answers
// the default button and logs nothing.
Interaccion &interaccion();
void estableceInteraccion(Interaccion *i);   // nullptr restores the silent default

namespace ComunI {
// Icon codes of the message window.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    kBotonesPropios = 6,
    vbCritical = 0x10, vbQuestion = 0x20, vbExclamation = 0x30, vbInformation = 0x40,
    vbDefaultButton2 = 0x100, vbDefaultButton3 = 0x200, kSinDefecto = 0x300,
    vbOK = 1, vbCancel = 2, vbRetry = 4, vbYes = 6, vbNo = 7
};

// Default title of messages: the program's title and the fiscal year.
QString TituloDefecto();

int Mensaje(const QString &texto, int codigo = 0, const QString &titulo = QString(),
            bool sinPuntero = true, int anchos = 0);
// A message in the program's own words with the engine's or the system's text
// below it as its detail ("Detalle: ..."); the text alone when there is none.
QString ConDetalle(const QString &texto, const QString &detalle);
int Pregunta(const QString &texto, const QString &b1, const QString &b2 = QString(),
             const QString &b3 = QString(), const QString &b4 = QString(), int codigo = 0,
             const QString &titulo = QString(), bool sinPuntero = true, int anchos = 0);
Valor PideDato(const QString &texto, int tipo = 0, int longitud = 0, int enteros = 0,
               int decimales = 0, int icono = 0, const QString &titulo = QString(),
               const Valor &defecto = Valor(), bool sinPuntero = true);
}

namespace Mmain {
void Progreso(bool mostrar, const QString &texto, bool mantener = false);
}
