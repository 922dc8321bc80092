#pragma once
// One line of a company's 193: a row of Mod193 of the fiscal year and current
// application, found by company, line code, declarant NIF and key; one line per
// perceptor, key, subkey, type of perception and percentage. The code 999999 is
// the company's placeholder row. The lock (bloqueo) is written only by the lock
// routine, never by a save. A save also adds a new perceptor to the address book.

#include "models/comun/tabla_campos.h"

#include <QString>

class Cls193 {
public:
    bool Anadir = false;
    int Emp = 0;
    int codE = 0;
    int b193_cod = 0;
    QString Cif;
    QString b193_NIF;
    QString b193_NIFR;
    QString b193_NOM;
    QString B193_Ape1;
    QString B193_Ape2;
    QString b193_CLA;
    QString ClaveDiario;
    QString b193_SCLA;
    double b193_IMP = 0;
    double b193_BASE = 0;
    double b193_POR = 0;
    double b193_RET = 0;
    double b193_RED = 0;
    int b193_EJE = 0;
    QString b193_TIP;
    QString b193_MUN;
    QString b193_PROV;
    QString b193_cpos;
    QString b193_cpro;
    QString b193_puer;
    QString b193_NUM;
    QString b193_PIS;
    QString b193_SIG;
    QString b193_DOM;
    QString b193_TEL;
    QString List;
    QString b193_CERT;
    double b193_PENA = 0;
    int Ndir = 0;
    QString Nie;
    QString PF;
    bool GeneradoDesdeAnoAnterior = false;
    bool GeneradoDesdeFichero = false;

    ControlesEditor *Formulario = nullptr;

    // Inserts (Anadir) or updates the line (no defaults: a year of 0 and an empty
    // key are stored as they are), adds a missing perceptor to the address book and
    // clears Anadir. A failing statement throws ErrorSql and leaves Anadir.
    void GrabarMod(bool DesdeFormulario);
    void AsignaValores();
    void RecuperaValores();
    bool CargarDatosPerceptor();
    void CambiarRevision();

    static constexpr int kMarcador = 999999;

private:
    void GrabarDirCon();
};
