#pragma once
// The points of a sweep a test runs and where its table line goes: every third
// statement by default (the short form; a sweep may take a longer step), every one
// with KARDO_BARRIDO=completo;
// KARDO_BARRIDO_TABLA names a file the line of each sweep is added to.

#include "support/barrido_fallos.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>

inline QList<int> PuntosBarrido(int n, int pasoCorto = 3)
{
    const bool completo = qgetenv("KARDO_BARRIDO") == "completo";
    QList<int> r;
    for (int k = 1; k <= n; k += completo ? 1 : pasoCorto)
        r << k;
    return r;
}

// A sweep's run over the returns of a run before it: b's run once, under a seam of its
// own, then cambia (the amounts changed, so that the run's returns differ from those
// stored). Called at the end of b's prepara.
inline void GuardaAntes(BarridoFallos &b, const std::function<void()> &cambia)
{
    {
        GuionBarrido antes;
        b.ejecuta();
    }
    cambia();
}

// The sweep of b with each of the faults of the engine, every point checked; its lines
// added to the table file when one is named.
// pendientes: the statements (a fragment of their text) whose points are known not to
// hold yet, mended elsewhere: counted in the table, not failed here.
inline void BarreYComprueba(BarridoFallos &b, bool postgres, const QStringList &pendientes = {})
{
    const QString &modelo = b.nombre.isEmpty() ? b.modelo : b.nombre;
    ASSERT_TRUE(b.cuenta()) << b.falta.toStdString();
    for (const FalloBarrido &f : FallosBarrido(postgres)) {
        b.fallo = f.fallo;
        b.duradera = f.duradera;
        const QList<PuntoBarrido> r = b.barre(PuntosBarrido(b.n(), b.pasoCorto));
        for (const PuntoBarrido &p : r) {
            bool pendiente = false;
            for (const QString &t : pendientes)
                pendiente = pendiente || (!p.faltas.isEmpty() && p.faltas.first().contains(t));
            EXPECT_TRUE(p.faltas.isEmpty() || pendiente) << "k=" << p.k << (p.cancela ? " Cancelar: " : " Reintentar: ")
                                            << p.faltas.join(QStringLiteral("; ")).toStdString();
        }
        const QString &motor = f.motor;
        const QByteArray tabla = qgetenv("KARDO_BARRIDO_TABLA");
        if (!tabla.isEmpty()) {
            QFile t(QString::fromLocal8Bit(tabla));
            if (t.open(QIODevice::Append))
                t.write((BarridoFallos::linea(modelo, motor, b.n(), r) + QLatin1Char('\n')).toUtf8());
            // The points not held, one line each, beside the table.
            QFile f(QString::fromLocal8Bit(tabla) + QStringLiteral(".faltas"));
            if (f.open(QIODevice::Append))
                for (const PuntoBarrido &p : r)
                    if (!p.faltas.isEmpty())
                        f.write(QStringLiteral("%1, %2, k=%3 %4: %5\n")
                                    .arg(modelo, motor)
                                    .arg(p.k)
                                    .arg(p.cancela ? QStringLiteral("Cancelar") : QStringLiteral("Reintentar"),
                                         p.faltas.join(QStringLiteral("; ")))
                                    .toUtf8());
        }
    }
}
