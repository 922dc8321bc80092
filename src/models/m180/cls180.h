#pragma once
// One line of a company's 180: a row of Mod180 of the fiscal year and current
// application, found by company, line code, declarant NIF and key. One line per
// landlord, key and rented property (its cadastral reference). The code 999999
// is the company's placeholder row (no perceptors). A save also adds a new
// perceptor to the shared address book.

#include "models/comun/tabla_campos.h"

#include <QString>

class Cls180 {
public:
    bool Anadir = false;          // the next save inserts; else it updates the stored line
    int Emp = 0;
    int codE = 0;
    int b180_cod = 0;
    QString Cif;
    QString b180_NIF;
    QString b180_NIFR;
    QString b180_NOM;
    QString B180_Ape1;
    QString B180_Ape2;
    QString b180_CLA;
    double b180ERTB = 0;
    double b180ERTC = 0;
    double b180_IRP = 0;
    int b180_EJE = 0;
    QString b180_MUN;
    QString b180_PROV;
    QString b180_cpos;
    QString b180_cpro;
    QString b180_puer;
    QString b180_NUM;
    QString b180_PIS;
    QString b180_SIG;
    QString b180_DOM;
    QString b180_TEL;
    QString List;
    QString b180_CERT;
    int Ndir = 0;
    int NdirPer = 0;              // the perceptor's address number (not stored)
    QString b180_RefCat;
    QString Bloqueado;            // "S" locked, as stored
    QString Nie;                  // identification type for the address book
    QString PF;                   // "S" natural person, "N" legal entity
    bool GeneradoDesdeAnoAnterior = false;
    bool GeneradoDesdeFichero = false;

    // The editor's boxes; none outside the editor.
    ControlesEditor *Formulario = nullptr;

    // Fills the defaults, inserts (Anadir) or updates the line, adds a missing
    // perceptor to the address book and clears Anadir. A failing statement throws
    // ErrorSql and leaves Anadir as it was.
    void GrabarMod(bool DesdeFormulario);
    void AsignaValores();
    void RecuperaValores();
    // Loads the stored line Emp, b180_cod, b180_CLA; false when there is none.
    bool CargarDatosPerceptor();
    void CambiarBloqueo(const QString &Estado);
    // "S" when the stored mark is not "S", "N" otherwise (Null too).
    void CambiarRevision();

    static constexpr int kMarcador = 999999;

private:
    void ValoresPorDefecto();
    void GrabarDirCon();
};
