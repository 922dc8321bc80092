#pragma once
// The statement of the main window's return grid as a small query object: the
// select with its joins, the conditions, the grouping, the order written on the
// result columns, and the values bound to its "?" placeholders, each with the
// part that holds it. The main window runs the base as a sub-select and puts
// the order around it, so nobody cuts statement text apart. With it, the pieces
// the models' grid statements share.

#include "data/modsql.h"

#include <QString>
#include <QStringList>
#include <optional>

class ConsultaSql {
public:
    ConsultaSql() = default;
    // SELECT ... FROM ... with its joins, and the values of its placeholders.
    explicit ConsultaSql(QString seleccion, ModSQL::Parametros p = {});

    // A WHERE condition, joined to the others with AND; an empty text adds nothing.
    ConsultaSql &donde(const QString &condicion, const ModSQL::Parametros &p = {});
    // GROUP BY list.
    ConsultaSql &agrupa(const QString &columnas);
    // A HAVING condition, joined with AND.
    ConsultaSql &teniendo(const QString &condicion, const ModSQL::Parametros &p = {});
    // ORDER BY list on the result columns; empty: the server's order.
    ConsultaSql &ordena(const QString &orden);

    // The statement without its order, and its values in placeholder order.
    QString base() const;
    ModSQL::Parametros parametros() const;
    const QString &orden() const { return orden_; }
    // The statement run on its own: the base as a sub-select, in its order.
    QString texto() const;
    // This statement as the source of an outer select: "SELECT columnas FROM (base) alias",
    // with the same values and no order.
    ConsultaSql envuelta(const QString &columnas, const QString &alias) const;

private:
    struct Parte {
        QString sql;
        ModSQL::Parametros valores;
    };
    Parte seleccion_;
    QList<Parte> donde_;
    QString agrupa_;
    QList<Parte> teniendo_;
    QString orden_;
};

// What the grid statements take of the program-wide values and the hand-over.
struct ContextoGrid {
    int ano = 0;
    QString apli;
    QString regimen;
    QString nombreEmpresa;        // the address-book name expression
    // One-company mode: only the handed-over company (and period and kind).
    bool unaEmpresa = false;
    long empresa = 0;
    std::optional<int> periodo;   // the handed-over period, when one was given
    QString mensual;              // the handed-over period kind
    // The 2020 edition carries no filing code.
    bool conCsv = true;

    bool nomina() const { return apli == QLatin1String("N"); }
    static ContextoGrid Actual();
};

namespace ConsultaGrid {

// Result column of a clicked heading 0..2 (company, name, NIF); empty otherwise.
QString CampoOrden(int columna);
// The lock read as "S" or "N" (a null lock reads "N").
QString Bloqueo(const QString &columna = QStringLiteral("Bloqueo"));
// The return's address-book entry by NIF and address number.
QString JoinDircon(const QString &tabla);
// The company-permission condition on a company column (empty for the administrator user).
QString CondicionPermisos(const QString &columna);
// The period label of a quarterly or monthly return: "1T", "01".
QString EtiquetaPeriodo();
// Two digits of a month: "04".
QString DosCifras();
// The period as text.
QString TextoPer();
// ", csv" (or the given text) except in the 2020 edition.
QString ConCsv(const ContextoGrid &c, const QString &texto = QStringLiteral(", csv"));

// The grids of the periodic returns of one shape (111, 111PV, 115, 123, 202, 303):
// company, name, NIF, period, state, amount, (kind and period label), the
// model's own columns, lock and filing code; one row per stored return.
struct OpcionesPeriodica {
    // The amount column; "ingre" when empty.
    QString importe;
    // The table has the period kind: it is selected with the period label,
    // it is part of the one-company condition and of the period order.
    bool conMensu = true;
    // The model's own columns after the period label (", col ..."), with their values.
    QString columnas;
    ModSQL::Parametros parametrosColumnas;
};
ConsultaSql Periodica(const ContextoGrid &c, const QString &tabla, const OpcionesPeriodica &o, int orden,
                      bool ascendente);

// The grids of the per-party models (190, 193, 180, 347): one row per company,
// with the number of its declared parties.
// conRegimen: the payroll regime is part of the key (190 of the payroll program).
ConsultaSql PorDeclarado(const ContextoGrid &c, const QString &modelo, bool conRegimen, int orden);

}
