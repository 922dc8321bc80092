#pragma once
// A NIF compared with the address directory's regardless of case and through the
// directory's key (dir_nif, dir_ndir): an UPPER() on dir_nif would make the engines
// read the whole directory once per party. The family's programs write the numbers
// in capitals, so a number is looked up as written in capitals, except the few
// entries stored otherwise: those are read once (once a run inside an Ejecucion,
// else at each call) and a number in capitals reads as the stored form of its entry.
// Where an entry is stored both in capitals and otherwise, the one in capitals is
// taken (the other never doubles the party); of two stored otherwise, the lowest.
// An entry that another workstation adds during a run, not in capitals, is found by
// the next run.

#include <QHash>
#include <QMap>
#include <QString>
#include <utility>

namespace NifDirectorio {

class Formas {
public:
    // The directory's entries not stored in capitals, from one read of it.
    static Formas lee(const QString &conn);

    bool vacia() const { return numero_.isEmpty(); }
    // The dir_nif to look up the entries of a number in any case.
    QString numero(const QString &nif) const;
    // The dir_nif to look up the principal entry of a number in any case.
    QString principal(const QString &nif) const;
    // The dir_nif of the entry (number in any case, address number).
    QString entrada(const QString &nif, int ndir) const;
    // The same in SQL, over an expression that gives a number in capitals (and one
    // that gives its address number): the expression itself when no entry is stored
    // otherwise.
    QString sqlPrincipal(const QString &mayusculas) const;
    QString sqlEntrada(const QString &mayusculas, const QString &ndir) const;

private:
    QMap<QString, QString> numero_;                      // capitals -> stored form
    QMap<QString, QString> principal_;                   // the same of the principal entries
    QMap<std::pair<QString, int>, QString> entrada_;     // (capitals, address) -> stored form
};

// The run's forms, read at their first use and kept until the run ends.
class Ejecucion {
public:
    Ejecucion();
    ~Ejecucion();
    Ejecucion(const Ejecucion &) = delete;
    Ejecucion &operator=(const Ejecucion &) = delete;
};

// The forms of the run under way, or read now when no run is.
Formas Actuales(const QString &conn);

}
