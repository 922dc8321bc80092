// The shared AEAT-file run, driven through its services with units of its own:
// what it does with the filing folder, the marked companies, each outcome of the
// model's step, and when it starts and shows the result list.

#include "models/comun/ejecucion_fichero.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

using namespace ComunMod;

struct Unidad {
    long emp = 0;
    Escritura escritura = Escritura::Escrito;
    bool anotado = false;
};

// A run over units given beforehand, recording what the run called.
struct Ejecucion {
    QList<Unidad> unidades;
    QList<long> marcadas;
    bool carpeta = true;
    QStringList llamadas;      // "inicia", "anade <linea>", "escribe <emp>", "marca <emp>", "muestra <fichero> <directo>"
    long desdeVisto = -1, hastaVisto = -1;

    PasosFichero<Unidad> pasos(Muestra muestra = Muestra::Siempre)
    {
        PasosFichero<Unidad> p;
        p.modelo = QStringLiteral("999");
        p.muestra = muestra;
        p.servicios.compruebaCarpeta = [this] { return carpeta; };
        p.servicios.empresasMarcadas = [this](long &d, long &h, QList<long> &e) {
            if (marcadas.isEmpty())
                return false;
            e = marcadas;
            d = marcadas.first();
            h = marcadas.last();
            return true;
        };
        p.servicios.iniciaRelacion = [this](const QString &m) { llamadas << QStringLiteral("inicia ") + m; };
        p.servicios.anadeRelacion = [this](const QString &l) { llamadas << QStringLiteral("anade ") + l; };
        p.servicios.muestraRelacion = [this](const QString &, const QString &f, const EnvioDirecto &e) {
            llamadas << QStringLiteral("muestra %1 %2").arg(f).arg(e.directo ? 1 : 0);
        };
        p.unidades = [this](long d, long h, const QList<long> &) {
            desdeVisto = d;
            hastaVisto = h;
            return unidades;
        };
        p.empresaDe = [](const Unidad &u) { return u.emp; };
        p.escribe = [this](Unidad &u, long) {
            llamadas << QStringLiteral("escribe %1").arg(u.emp);
            Salida s;
            s.escritura = u.escritura;
            s.anotado = u.anotado;
            if (u.escritura == Escritura::Escrito)
                s.ruta = QStringLiteral("f%1").arg(u.emp);
            return s;
        };
        p.marca = [this](const Unidad &u, const QString &) { llamadas << QStringLiteral("marca %1").arg(u.emp); };
        p.envio = [](const Unidad *ultimo, long) { return EnvioDirecto::De(ultimo && ultimo->emp == 2); };
        return p;
    }
};

Unidad u(long emp, Escritura e = Escritura::Escrito, bool anotado = false) { return {emp, e, anotado}; }

TEST(EjecucionFichero, CadaSalidaDelPasoDelModelo)
{
    Guion guion;
    struct Caso {
        const char *nombre;
        QList<Unidad> unidades;
        ResultadoFichero::Fin fin;
        int escritos;
        QStringList llamadas;
        QString fichero;
    };
    const QList<Caso> casos{
        {"todas escritas", {u(1), u(2)}, ResultadoFichero::Hecha, 2,
         {"inicia 999", "escribe 1", "anade f1", "marca 1", "escribe 2", "anade f2", "marca 2", "muestra f2 1"}, "f2"},
        // A file left out is neither listed nor marked; the last one written is shown.
        {"una omitida", {u(2), u(3, Escritura::Omitido)}, ResultadoFichero::Hecha, 1,
         {"inicia 999", "escribe 2", "anade f2", "marca 2", "escribe 3", "muestra f2 1"}, "f2"},
        // Stopping keeps what was written and still shows the list.
        {"se detiene", {u(1), u(2, Escritura::Detiene), u(3)}, ResultadoFichero::Hecha, 1,
         {"inicia 999", "escribe 1", "anade f1", "marca 1", "escribe 2", "muestra f1 0"}, "f1"},
        // Cancelling leaves at once: no more files, no list shown.
        {"se cancela", {u(1), u(2, Escritura::Cancela), u(3)}, ResultadoFichero::Cancelada, 1,
         {"inicia 999", "escribe 1", "anade f1", "marca 1", "escribe 2"}, "f1"},
        // Done without a file: counted, neither listed nor marked, not the last file.
        {"una contada", {u(1), u(2, Escritura::Contado)}, ResultadoFichero::Hecha, 2,
         {"inicia 999", "escribe 1", "anade f1", "marca 1", "escribe 2", "muestra f1 0"}, "f1"},
        // Nothing to write: the list is never started.
        {"sin unidades", {}, ResultadoFichero::SinUnidades, 0, {}, ""},
    };
    for (const Caso &c : casos) {
        Ejecucion e;
        e.unidades = c.unidades;
        QString fichero;
        const ResultadoFichero r = EjecutaFichero(e.pasos(), 1, 9, fichero);
        EXPECT_EQ(r.fin, c.fin) << c.nombre;
        EXPECT_EQ(r.escritos, c.escritos) << c.nombre;
        EXPECT_EQ(e.llamadas, c.llamadas) << c.nombre << ": " << e.llamadas.join(" | ").toStdString();
        EXPECT_EQ(fichero, c.fichero) << c.nombre;
        EXPECT_EQ(e.desdeVisto, 1) << c.nombre;
        EXPECT_EQ(e.hastaVisto, 9) << c.nombre;
    }
    // Only the run without units says something: that it found nothing to write.
    EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("No hay ningún modelo 999 grabado para las empresas de la 1 a la 9."
                                                         "\r\nNo se ha generado ningún fichero.")});
    // A model that says it itself is left to say it.
    guion.limpia();
    Ejecucion propia;
    PasosFichero<Unidad> p = propia.pasos();
    p.diceSinUnidades = false;
    QString fichero;
    EXPECT_EQ(EjecutaFichero(p, 1, 9, fichero).fin, ResultadoFichero::SinUnidades);
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

TEST(EjecucionFichero, CuandoSeMuestraLaRelacion)
{
    Guion guion;
    struct Caso {
        Muestra muestra;
        QList<Unidad> unidades;
        bool mostrada;
    };
    const QList<Caso> casos{
        {Muestra::Siempre, {u(1, Escritura::Omitido)}, true},
        {Muestra::ConEscritos, {u(1, Escritura::Omitido, true)}, false},
        {Muestra::ConEscritos, {u(1, Escritura::Omitido), u(2)}, true},
        {Muestra::ConEscritosOAnotados, {u(1, Escritura::Omitido)}, false},
        {Muestra::ConEscritosOAnotados, {u(1, Escritura::Omitido, true)}, true},
        {Muestra::Nunca, {u(1)}, false},
    };
    for (qsizetype i = 0; i < casos.size(); ++i) {
        Ejecucion e;
        e.unidades = casos[i].unidades;
        QString fichero;
        EjecutaFichero(e.pasos(casos[i].muestra), 1, 9, fichero);
        EXPECT_EQ(e.llamadas.last().startsWith(QStringLiteral("muestra")), casos[i].mostrada) << "caso " << i;
        EXPECT_EQ(e.llamadas.first(), QStringLiteral("inicia 999")) << "caso " << i;
    }
    // A run that keeps no list starts and shows none, and lists no file.
    Ejecucion e;
    e.unidades = {u(1)};
    PasosFichero<Unidad> p = e.pasos();
    p.relacion = false;
    QString fichero;
    EXPECT_EQ(EjecutaFichero(p, 1, 9, fichero).escritos, 1);
    EXPECT_EQ(e.llamadas, (QStringList{"escribe 1", "marca 1"}));

    // Files written beforehand (the 340): the list is shown with no origin.
    Ejecucion sinOrigen;
    sinOrigen.unidades = {u(1), u(2)};
    PasosFichero<Unidad> q = sinOrigen.pasos();
    q.muestraConFichero = false;
    EXPECT_EQ(EjecutaFichero(q, 1, 9, fichero).escritos, 2);
    EXPECT_EQ(fichero, QStringLiteral("f2"));
    EXPECT_EQ(sinOrigen.llamadas.last(), QStringLiteral("muestra  1"));
}

TEST(EjecucionFichero, CarpetaYEmpresasMarcadas)
{
    Guion guion;
    // Without the filing folder nothing else is done, and the user is told.
    {
        Ejecucion e;
        e.carpeta = false;
        e.unidades = {u(1)};
        QString fichero;
        EXPECT_EQ(EjecutaFichero(e.pasos(), 1, 9, fichero).fin, ResultadoFichero::SinCarpeta);
        EXPECT_TRUE(e.llamadas.isEmpty());
        EXPECT_EQ(e.desdeVisto, -1);
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("No se ha generado el fichero")});
    }
    guion.limpia();
    // 0 to 0 without marked companies: nothing read, and said.
    {
        Ejecucion e;
        e.unidades = {u(1)};
        QString fichero;
        EXPECT_EQ(EjecutaFichero(e.pasos(), 0, 0, fichero).fin, ResultadoFichero::SinMarcadas);
        EXPECT_EQ(e.desdeVisto, -1);
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("No hay ningún modelo 999 grabado para las empresas marcadas."
                                                             "\r\nNo se ha generado ningún fichero.")});
        guion.limpia();
    }
    // 0 to 0 with marks: the units of the marked range, those of other companies passed over.
    {
        Ejecucion e;
        e.marcadas = {2, 5};
        e.unidades = {u(2), u(3), u(5)};
        QString fichero;
        const ResultadoFichero r = EjecutaFichero(e.pasos(), 0, 0, fichero);
        EXPECT_EQ(r.escritos, 2);
        EXPECT_EQ(e.desdeVisto, 2);
        EXPECT_EQ(e.hastaVisto, 5);
        EXPECT_FALSE(e.llamadas.contains(QStringLiteral("escribe 3")));
        EXPECT_EQ(fichero, QStringLiteral("f5"));
    }
    // A run that reads the marks itself gets 0 to 0 as it is.
    {
        Ejecucion e;
        e.unidades = {u(3)};
        PasosFichero<Unidad> p = e.pasos();
        p.leeMarcadas = false;
        QString fichero;
        EXPECT_EQ(EjecutaFichero(p, 0, 0, fichero).escritos, 1);
        EXPECT_EQ(e.desdeVisto, 0);
        EXPECT_EQ(e.hastaVisto, 0);
    }
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

}
