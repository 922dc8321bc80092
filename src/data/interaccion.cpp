/*
 * Passes messages, questions, data prompts and progress notices from the core code to whichever
 * Interaccion is installed, after filling in defaults such as the information icon and a title
 * with the year. One program-wide pointer holds the current implementation; until
 * estableceInteraccion installs another, it points to a silent object that answers without showing
 * anything. The installed object is not owned here, so it must outlive its use or be replaced with
 * nullptr first.
 */
#include "data/interaccion.h"
#include "data/edition.h"

namespace {

class InteraccionSilenciosa : public Interaccion {
public:
    int mensaje(const QString &, int codigo, const QString &, const QStringList &botones, int) override
    {
        switch (codigo & 7) {
        case 1: return 1;
        case 3: case 4: return 6;
        case 5: return 4;
        // The answer is the place, counted from 1, of the first caption with text: {"", "Abrir"}
        // gives 2.
        case 6: {
            for (int i = 0; i < botones.size(); ++i)
                if (!botones.at(i).isEmpty()) return i + 1;
            return 1;
        }
        default: return 1;
        }
    }
    Valor pideDato(const PeticionDato &) override { return Valor(QString()); }
    void progreso(bool, const QString &, bool) override {}
    RespuestaErrorSql errorSql(const InfoErrorSql &) override { return RespuestaErrorSql::Continuar; }
    QString eligeCarpeta(const QString &) override { return QString(); }
    void mensajeSistema(const QString &, const QString &, int) override {}
};

InteraccionSilenciosa g_silenciosa;
Interaccion *g_actual = &g_silenciosa;

}

Interaccion &interaccion() { return *g_actual; }
void estableceInteraccion(Interaccion *i) { g_actual = i ? i : &g_silenciosa; }

namespace ComunI {

QString TituloDefecto()
{
    return QStringLiteral("Vazorare %1").arg(Edition::actual().ano());
}

int Mensaje(const QString &texto, int codigo, const QString &titulo, bool, int anchos)
{
    if (codigo == 0)
        codigo = vbInformation;
    // With no captions to show, the set falls back to a plain OK while the icon stays: 0x46
    // becomes 0x40.
    if ((codigo & 7) == kBotonesPropios)   // the caller's captions come only through Pregunta
        codigo &= ~7;
    return interaccion().mensaje(texto, codigo, titulo.isEmpty() ? TituloDefecto() : titulo,
                                 QStringList(), anchos);
}

QString ConDetalle(const QString &texto, const QString &detalle)
{
    const QString d = detalle.trimmed();
    return d.isEmpty() ? texto : texto + QStringLiteral("\n\nDetalle: ") + d;
}

int Pregunta(const QString &texto, const QString &b1, const QString &b2, const QString &b3,
             const QString &b4, int codigo, const QString &titulo, bool, int anchos)
{
    if (codigo == 0)
        codigo = vbInformation;
    // The caller's button set is replaced, and its icon and default-button bits are kept: 0x24
    // becomes 0x26.
    codigo = (codigo & ~7) | kBotonesPropios;
    // Empty captions keep their places in the list, so an answer of 3 means b3 even when b2 is
    // empty.
    return interaccion().mensaje(texto, codigo, titulo.isEmpty() ? TituloDefecto() : titulo,
                                 QStringList{b1, b2, b3, b4}, anchos);
}

Valor PideDato(const QString &texto, int tipo, int longitud, int enteros, int decimales,
               int icono, const QString &titulo, const Valor &defecto, bool)
{
    PeticionDato p;
    p.texto = texto;
    p.tipo = tipo;
    p.longitud = longitud;
    p.enteros = enteros;
    p.decimales = decimales;
    p.icono = icono == 0 ? vbInformation : icono;
    p.titulo = titulo.isEmpty() ? QStringLiteral("Nómina %1").arg(Edition::actual().ano()) : titulo;
    p.defecto = defecto;
    return interaccion().pideDato(p);
}

}

namespace Mmain {
void Progreso(bool mostrar, const QString &texto, bool mantener)
{
    interaccion().progreso(mostrar, texto, mantener);
}
}
