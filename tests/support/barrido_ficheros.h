#pragma once
// Every statement of an AEAT-file run made to fail in turn, over a few companies whose
// returns are stored: the run goes once as it is (to count its statements N and keep
// what it writes: each company's files, its returns' state and lock, its history rows),
// then for each k asked, from the same data, with the k-th statement failing (the
// connection closed under it on PostgreSQL, the engine's disk-full or input/output error
// on SQLite) and the fault's box answered Cancelar or Reintentar; and with the file
// itself failing half-way (the disk full while it is written). After each run: every
// file in the filing folder whole (as the untouched run wrote it) or absent, each
// company either as before (no file, its returns and history untouched) or wholly
// written, each one not written named with the reason in the run's result list or its
// box, one box of the fault and no SQL-error window, never "correctamente", no engine
// text in a box or the list; with Reintentar every company written; and the next run
// (no fault) writes every company as the untouched run did.

#include "data/fallos_sentencias.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct PuntoFichero {
    int k = 0;                // 0: the file's own write failing
    bool cancela = true;
    QStringList faltas;       // what did not hold; empty: held
};

class BarridoFicheros {
public:
    BarridoFicheros(const QString &conn, const QString &modelo, const QList<long> &empresas, const QString &carpeta)
        : conn(conn), modelo(modelo), empresas(empresas), carpeta(carpeta)
    {
    }
    QString conn;                       // the models' catalog
    QString modelo;
    QList<long> empresas;
    QString carpeta;                    // the filing folder the run writes to
    // False: the run writes no file, it files those prepara put in the folder (as the
    // model's generation wrote them); each company is judged by its returns and history,
    // and every file must stay there whole.
    bool escribeFicheros = true;
    ModSQL::Fallo fallo = ModSQL::Fallo::Conexion;
    bool duradera = false;   // the fault lasts until its box is answered
    // The stored returns (and the rest of the data) before each run, the same every time;
    // the filing folder is emptied and the model's history rows deleted by the harness.
    std::function<void()> prepara;
    // The run over the companies desde..hasta.
    std::function<void(long desde, long hasta)> ejecuta;
    // The company's returns as the run leaves them (state, lock, dates).
    std::function<QString(long emp)> filas;

    // The run untouched: its statements counted, each company's files found; false (with
    // the reason in falta) when it does not write every company.
    bool cuenta();
    int n() const { return n_; }
    // The points k of the list (0: the file's write), each with Cancelar and Reintentar.
    QList<PuntoFichero> barre(const QList<int> &puntos);
    QString falta;

private:
    struct Estado {
        QString filas;
        int historia = 0;
    };
    void preparaDatos();
    QMap<QString, QByteArray> ficheros() const;
    Estado estado(long emp) const;
    PuntoFichero punto(int k, bool cancela);
    int n_ = 0;
    QMap<long, Estado> antes_, escrita_;
    QMap<long, QStringList> deEmpresa_;     // the files of each company
    QMap<QString, QByteArray> enteros_;     // every file of the untouched run
    QString relacion_;                      // its result list, without its date
};

// The sweep of b with the faults of the engine and the file's own write, every point
// checked (every third k in the short form, every one with KARDO_BARRIDO=completo); its
// table lines added to KARDO_BARRIDO_TABLA when it is named.
void BarreFicheroYComprueba(BarridoFicheros &b, bool postgres);
