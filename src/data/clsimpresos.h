#pragma once
// The launcher's hand-over: what the family's launcher wrote into kardo.ini
// (section Confi) before starting the program, read once at start-up. Its
// program-wide instance is Mmain::ImpresosGlobal(); the write-back at the end
// of the run is start-up's (app/clsimpresos.h).

#include <QSet>
#include <QString>
#include <QStringList>

struct Sentencia;

class ClsImpresos {
public:
    // Fiscal year, set by whoever creates the instance.
    int Ejer = 0;

    QString Aplicacion;
    QString Empresa;
    QString Modelo;
    QString Estado;
    QString Periodo;
    QString Mensual = QStringLiteral("T");
    QString CodigoUsuario;
    QString NombreUsuario;
    QString Regimen;
    // A company was handed over: the main window works on that company only.
    bool CargarSoloEmpresa = false;

    // Fills the fields from kardo.ini of the family folder.
    void ObtenerValoresIni();

    // Hands the fields over to a new run of the program of the year Ejer (the
    // executable "Kardo" + its two digits in the programs folder) through
    // kardo.ini, and waits for it to end. A program that is not there is told.
    void AbreImpreso();

    // Numeric value of a text as the run time's Val reads it (leading blanks
    // skipped, stops at the first character that is not part of a number).
    static double Val(const QString &texto);
    long EmpresaNumero() const { return long(Val(Empresa)); }

    // Due, pending and generated returns (src/catalogue/impresos_consultas.cpp).
    // The company lists are parallel: codes, application entries ("C", "O", or
    // "N" + regime letter) and regimes. NumEmp 0: every period; otherwise only
    // Periodo and its companion. Listado: the statement fills this computer's
    // listing table instead of giving ordered rows.
    QStringList ModelosConsulta;
    void consigueModelos(const QStringList &arraplicaciones);
    Sentencia ObtenImpresos2(QString &Cif, const QStringList &arrempresas, const QStringList &arraplicaciones,
                             const QStringList &arrRegimen, int NumEmp, bool Listado);
    // Recreates this computer's obligations work table for the companies and gives the
    // obligations beside the stored return of the same company, model and period.
    Sentencia obtenPendientes(QString &Cif, const QStringList &arrempresas, const QStringList &arraplicaciones,
                              const QStringList &arrRegimen, int NumEmp, bool Listado);
};
