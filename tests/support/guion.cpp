/*
 * Plays the user's part for the code under test. Messages, input boxes, SQL errors and folder
 * dialogs are appended to one list in the order they come, and an answer is taken from the front
 * of the queue kept for that kind of question. Progress texts go to a list of their own. The
 * object is the current seam from its construction to its destruction, so it must outlive the run
 * it answers.
 */
#include "support/guion.h"

#include <gtest/gtest.h>

Guion::Guion() { estableceInteraccion(this); }
Guion::~Guion() { estableceInteraccion(nullptr); }

// Each kind has its own queue, so order matters only among answers of the same kind; returning the
// object lets calls be chained.
Guion &Guion::responde(int boton) { botones_.push_back(boton); return *this; }
Guion &Guion::respondeDato(const Valor &v) { datos_.push_back(v); return *this; }
Guion &Guion::respondeError(RespuestaErrorSql r) { errores_.push_back(r); return *this; }
Guion &Guion::respondeCarpeta(const QString &c) { carpetas_.push_back(c); return *this; }

QStringList Guion::textos() const
{
    // Input boxes, folder dialogs and SQL errors are left out here, and so from contiene too.
    QStringList t;
    for (const auto &m : mostrados_)
        if (m.clase == Mostrado::Mensaje || m.clase == Mostrado::Sistema)
            t << m.texto;
    return t;
}

int Guion::errores() const
{
    int n = 0;
    for (const auto &m : mostrados_)
        n += m.clase == Mostrado::ErrorSql;
    return n;
}

bool Guion::contiene(const QString &fragmento) const
{
    for (const auto &t : textos())
        if (t.contains(fragmento)) return true;
    return false;
}

int Guion::mensaje(const QString &texto, int codigo, const QString &titulo,
                   const QStringList &botones, int)
{
    // Recorded before the hook runs, so the hook finds the message in the list; it can also still
    // queue the answer, which is taken afterwards.
    mostrados_.append({Mostrado::Mensaje, texto, codigo, titulo, botones, {}});
    if (alMostrar)
        alMostrar(texto);
    // The low three bits give the button set: code 36 is 32 + 4, set 4, two buttons.
    const int set = codigo & 7;
    int nBotones = 1;
    if (set == 1 || set == 4 || set == 5) nBotones = 2;
    else if (set == 3) nBotones = 3;
    else if (set == 6) {
        nBotones = 0;
        // Empty captions are not buttons: "A", "", "B" count as 2.
        for (const auto &b : botones) nBotones += !b.isEmpty();
    }
    // A queued answer is used up by whatever message comes next, even one with a single button.
    if (!botones_.empty()) {
        int r = botones_.front();
        botones_.pop_front();
        // A question with its own buttons answers 1 to their number (0: its window closed).
        if (set == 6 && (r < 0 || r > nBotones))
            ADD_FAILURE() << "Respuesta " << r << " fuera de los botones (" << botones.join(QStringLiteral(", ")).toStdString()
                          << ") de: " << texto.toStdString();
        return r;
    }
    if (nBotones > 1) {
        ADD_FAILURE() << "Pregunta sin respuesta prevista: " << texto.toStdString();
        // ADD_FAILURE does not stop the test, so the caller still needs a value to go on with.
        return set == 6 ? 1 : (set == 1 ? 1 : 6);
    }
    return 1;
}

Valor Guion::pideDato(const PeticionDato &p)
{
    mostrados_.append({Mostrado::Dato, p.texto, p.icono, p.titulo, {}, {}});
    if (datos_.empty()) {
        ADD_FAILURE() << "Dato pedido sin respuesta prevista: " << p.texto.toStdString();
        return Valor(QString());
    }
    Valor v = datos_.front();
    datos_.pop_front();
    return v;
}

void Guion::progreso(bool, const QString &texto, bool)
{
    // The text is kept whatever the flags say, and limpia does not clear this list.
    progresos << texto;
    if (alProgreso)
        alProgreso(texto);
}

RespuestaErrorSql Guion::errorSql(const InfoErrorSql &e)
{
    Mostrado m{Mostrado::ErrorSql, e.descripcion, e.numero, QString(), {}, e};
    mostrados_.append(m);
    if (errores_.empty())
        return RespuestaErrorSql::Continuar;
    auto r = errores_.front();
    errores_.pop_front();
    return r;
}

QString Guion::eligeCarpeta(const QString &titulo)
{
    mostrados_.append({Mostrado::Carpeta, titulo, 0, titulo, {}, {}});
    if (carpetas_.empty()) {
        ADD_FAILURE() << "Carpeta pedida sin respuesta prevista";
        return QString();
    }
    QString c = carpetas_.front();
    carpetas_.pop_front();
    return c;
}

void Guion::mensajeSistema(const QString &texto, const QString &titulo, int icono)
{
    mostrados_.append({Mostrado::Sistema, texto, icono, titulo, {}, {}});
}
