#pragma once
// The statements a piece of work sends that read the address directory and, on
// SQLite, the engine's plan of each (EXPLAIN QUERY PLAN with the values it bound):
// the directory must be searched by its key (dir_nif, dir_ndir), never scanned
// once per party or company, since it holds every party of every program of the
// family. A statement that reads the directory alone and is sent once (a run's own
// read of it, such as the entries not stored in capitals) may scan it.

#include "data/modsql.h"

#include <QList>
#include <QString>
#include <QStringList>

class BaseDatosPrueba;

class PlanesDirectorio {
public:
    explicit PlanesDirectorio(BaseDatosPrueba &db);   // observes until destroyed
    ~PlanesDirectorio();
    PlanesDirectorio(const PlanesDirectorio &) = delete;
    PlanesDirectorio &operator=(const PlanesDirectorio &) = delete;

    // The statements that read the directory (those refused aside).
    int lecturas() const { return int(enviadas_.size()); }
    // On SQLite, each statement (text, then plan) that reads the directory other than
    // by its key but a run's own read; none on PostgreSQL.
    QStringList recorridos() const;

private:
    BaseDatosPrueba &db_;
    ModSQL::ObservadorSentencias anterior_;
    QList<ModSQL::SentenciaEnviada> enviadas_;
};
