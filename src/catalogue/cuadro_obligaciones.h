#pragma once
// The table of the obligations window: for one reference month of the fiscal
// year, one row per company of the current application with at least one
// obligation in the month, one column per model, and in each cell the kind of
// period of the obligation ("T" quarter, "P" payment period, "S" annual, "M"
// month). The rows are worked out company by company through the obligations
// engine and gathered in this computer's table ObligacionesEmpresa + computer;
// filtering and sorting work on the table in memory.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CuadroObligaciones {
public:
    struct Columna {
        QString titulo;
        QString modelo;       // empty for the company and name columns
    };

    CuadroObligaciones();

    // Company code, name, then one column per model, the same for every
    // application (a regional variant shares its model's column).
    const QList<Columna> &columnas() const { return columnas_; }
    int columnaDe(const QString &modelo) const;

    // The month preselected on opening: the month before today's in the fiscal
    // year (January in January), December in any other year.
    static int MesInicial(int ejer, const QDate &hoy);
    // The periods listed in a month: the month, its quarter, the payment period
    // due in it, and the annual ones.
    static QStringList PeriodosDelMes(int mes);
    // The cell of a period: "T", "P", "S" (annual) or "M". A company deregistered
    // before the fourth quarter shows its 303 "4T" as "S", as the window's note says.
    static QString LetraCelda(const QString &per);

    // The steps of a fill, for the fill and for tests that interleave workstations.
    // Prepara: this computer's ObligacionesEmpresa created afresh, the companies read.
    void Prepara();
    int NumEmpresas() const { return int(empresas_.size()); }
    // The obligations of the n-th company (from 1) into ObligacionesEmpresa.
    void AnadeEmpresa(int n);
    // The month's rows of ObligacionesEmpresa into the month table (the rows this fill
    // wrote there, kept as written: the table is not read again).
    void LeeMes(int mes);
    // All of it, with the progress window.
    void Rellena(int mes);

    // Filter texts per column (empty imposes nothing; a row passes when its cell
    // begins with the text, case ignored), then sorted and shown.
    void Filtra(const QStringList &filtros);
    // A heading click: the same column reverses the direction, another sorts ascending.
    void PulsaCabecera(int columna);
    void Ordena();

    const QList<QStringList> &mes() const { return mes_; }
    const QList<QStringList> &mostradas() const { return mostradas_; }
    int columnaOrden() const { return columnaOrden_; }
    bool ascendente() const { return ascendente_; }
    // "Ordenación:   Empresa  -  Ascendente".
    QString TextoOrden() const;

private:
    // The rows of companies desde to hasta (from 1) into the table, their rows read
    // together; atiende lets the interface answer after each company.
    void anade(int desde, int hasta, bool atiende);

    struct Empresa {
        QString codigo, regimen, nif;
    };
    QList<Columna> columnas_;
    QList<Empresa> empresas_;
    QSet<int> bajas_;   // numbers of the companies deregistered before the fourth quarter
    // The rows written to ObligacionesEmpresa since Prepara, as written.
    struct Escrita {
        int numEmp = 0;
        QString emp, denom, modelo, per;
    };
    QList<Escrita> escritas_;
    QString apli_;
    QList<QStringList> mes_;
    QList<QStringList> mostradas_;
    QStringList filtros_;
    int columnaOrden_ = 99;
    bool ascendente_ = true;
};
