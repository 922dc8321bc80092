#pragma once
// A company's journal catalog in the shape a journal has once this program's
// upgrades ran on it: the sibling program's own columns (the stand-in), then the
// SII columns of the journal upgrade and the 347's cash columns, each added by
// its routine.

#include <QChar>
#include <QString>

// connServidor: any connection string of the test server; apli 'C' or 'O'.
// Returns the journal catalog's connection string.
QString CreaDiarioActualizado(const QString &connServidor, QChar apli, int empresa);

// The journal lines written (updated) on the catalog since it was made: a check that a
// routine leaves an unchanged journal unwritten. SQLite counts them by a trigger of the
// catalog, PostgreSQL by the rows' transaction stamps.
class EscriturasDiario {
public:
    explicit EscriturasDiario(const QString &connDiario);
    ~EscriturasDiario();
    EscriturasDiario(const EscriturasDiario &) = delete;
    EscriturasDiario &operator=(const EscriturasDiario &) = delete;
    int cuenta() const;

private:
    QString conn_;
    bool sqlite_ = true;
    qint64 desde_ = 0;
};
