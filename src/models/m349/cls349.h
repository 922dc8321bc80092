#pragma once
// One line of a model 349 statement: a company's intra-community operations of
// one period (a month "M", a quarter "T" or the year "A", period 0) with one
// declared operator, country and operation key, ordinary or rectifying an
// earlier period. One row of Mod349; the statement of a period is the set of its
// lines, with no row of its own: its state, lock and change-of-periodicity mark
// are repeated on every line and changed for the whole period at once.
//
// The callers fill the public fields and save; there is no load (the readers
// query Mod349 directly). Which field goes to which column and how a save writes
// it is the table of fields CamposMod349, which the update script is checked
// against. The record keeps no connection.

#include "data/edition.h"
#include "registry/clave_declaracion.h"
#include "models/comun/tabla_campos.h"

#include <QList>
#include <QString>

class Cls349 {
public:
    explicit Cls349(const Edition &edicion = Edition::actual());

    bool Anadir = false;          // the save inserts a new line; else it updates line NunLin
    int Emp = 0;
    QString Cif;                  // the declaring company's NIF
    QString Ndir;                 // its address-book entry, as the text of the number
    int Per = 0;                  // 1-4 a quarter, 1-12 a month, 0 the annual statement
    QString Mensu;                // "T", "M", "A"
    QString Pais;                 // the operator's country; "XX" in the line of a period without operations
    QString NifPer;
    QString Nombre;
    double Base = 0;              // a rectification line: the rectified base
    QString Tipo;                 // the operation key
    int NunLin = 0;               // 0: the save takes the period's next number
    QString Recti;                // "S" a rectification line
    double BaseRecti = 0;         // a rectification line: the base declared before
    QString EjerRecti;            // a rectification line: the year and period corrected
    QString PeriodoRecti;
    QString CambioPeriodicidad;   // "S", "N" or empty
    bool Bloqueado = false;
    QString PaisSujeto;           // key "C": the substitute
    QString NifSujeto;
    QString NombreSujeto;

    // Inserts the line (taking the period's next number when NunLin is 0, then
    // counting NunLin up) or updates line NunLin of the period and key, then sets
    // the whole period generated again ("G", no presentation date), a filed one too
    // (its filing code stays). A failed statement
    // takes the SQL-error path and throws ErrorSql; the state is not set then.
    void Grabar();
    // Inserts new lines of one period at once, numbered on from the period's next
    // number (NunLin of each set), several lines a statement, then sets the state of
    // the period as Grabar does. Nothing without lines. With vacio the period is known to
    // hold no line: they are numbered from 1 without reading it (a line another
    // workstation stored meanwhile refuses the insert by the line's key). With aparte, a
    // period that needs no state set has its inserts handed back there unsent.
    static void GrabarLineas(QList<Cls349> &lineas, bool vacio = false, QList<ModSQL::Sentencia> *aparte = nullptr);
    // Locks ("S") or unlocks ("N") every line of the period; Bloqueado is true only
    // when a line was locked.
    void CambiarBloqueo(const QString &Estado);

    // The period's key: year, application, company, period and period kind.
    ClaveDeclaracion Clave() const;
    const Edition &edicion() const { return edicion_; }

    static const TablaCampos<Cls349> &CamposMod349();

    // Longest names the insert keeps.
    static constexpr int kLongitudNombreAlta = 50;

private:
    // The lines of the period (and, with conClave, of the key Tipo).
    QString CondicionPeriodo(bool conClave, ModSQL::Parametros &p) const;
    // The period's filed state as stored (filed: its presentation date and filing code),
    // and the state set again on every line of the period after a save.
    struct Presentacion {
        bool enviada = false;
        Valor fecpres, csv;
    };
    Presentacion LeePresentacion(const QString &conn) const;
    void FijaEstado(const Presentacion &e, const QString &conn) const;

    Edition edicion_;
};
