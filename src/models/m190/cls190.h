#pragma once
// One perceptor line of a company's 190: a row of Mod190 of the fiscal year, the
// current application (and, for payroll, regime and employee code), the company,
// declarant NIF, key and line code. The code 999999 is the company's marker row
// (no perceptors). Every save of a perceptor also adds its NIF, when missing, to
// the shared address directory.

#include "models/comun/resumen_retenciones.h"

#include <QString>

class Cls190 : public ResumenRetenciones::Linea {
public:
    bool SumaApte = false;        // an update adds the amounts onto the stored ones
    int b190_cod = 0;
    // The perceptor: NIF, legal representative's NIF, first name, surnames or company name.
    QString b190_NIF, b190_NIFR, b190_NOM, B190_Ape1, B190_Ape2;
    QString b190_CLA, ClaveDiario, b190_SCLA;   // the key, the journal's key, the subkey
    double b190ERTB = 0, b190ERTC = 0, b190ERTBE = 0, b190ERTCE = 0, b190ERTCR = 0;
    int b190_EJE = 0;
    int b190_CEU = 0;
    int b190_NAC = 0;
    int b190_SF = 0;
    QString b190_NIFC;
    int b190_DIS = 0;
    int b190_REL = 0;
    int b190_LAB = 0;
    int b190_MOV = 0;
    double b190ERED = 0;
    double b190EGAS = 0;
    double b190EPEN = 0;
    double b190EANU = 0;
    int b190_D3 = 0, b190_D3E = 0, b190_DR = 0, b190_DRE = 0;
    int b190_DD33 = 0, b190_DD33E = 0, b190_DMOV = 0, b190_DENT = 0, b190_DD65 = 0, b190_DD65E = 0;
    int b190_A75 = 0, b190_A75E = 0, b190_A76 = 0, b190_A76E = 0;
    int b190_AD33 = 0, b190_AD33E = 0, b190_AMOV = 0, b190_AENT = 0, b190_AD65 = 0, b190_AD65E = 0;
    // The perceptor's address.
    QString b190_MUN, b190_PROV, b190_cpos, b190_cpro, b190_puer, b190_NUM, b190_PIS, b190_SIG, b190_DOM, b190_TEL;
    QString b190_CERT;
    double b190_PPensio = 0;
    double b190_SegDep = 0;
    int b190_HIP = 0;
    int b190_compu1 = 0, b190_compu2 = 0, b190_compu3 = 0;
    bool Bloqueado = false;
    QString b190_solo;
    QString Matri;
    bool Duplicado = false;
    double b190ERTBE_INC = 0;
    double b190ERTCE_INC = 0;
    double b190ERTCR_INC = 0;
    double b190ERTBE_INCD = 0;
    double b190ERTCE_INCD = 0;
    double b190ERTBE_INCE = 0;
    double b190ERTCE_INCE = 0;

    // The editor's boxes (Formulario) are "Txttex(n)" and "Txtnum(n)".

    // Inserts (Anadir) or updates the line, then adds a missing perceptor to the
    // address directory and clears Anadir. The answer is the number of rows the
    // line statement changed: an update that matched no row answers 0. A failing
    // statement throws ErrorSql and leaves Anadir as it was.
    int GrabarMod(bool DesdeFormulario);
    void AsignaValores();
    void RecuperaValores();
    // Loads the stored line Emp, b190_cod, b190_CLA; false (nothing changed) when
    // there is none.
    bool CargarDatosPerceptor();
    // Whether a stored line of the same perceptor, key and exercise exists (and
    // subkey when asked); loads its Matri, b190_cod and b190_REL.
    bool MiraExisteApte(bool MirarSubcla);
    void CambiarBloqueo(const QString &Estado);
    // "S" when the mark was not "S", "N" otherwise. Payroll lines are matched also
    // by regime and employee code.
    void CambiarRevision();

    // The 20 family counts in the order of the editor's boxes 9 to 28.
    int *Cuentas(int i);
    int Cuenta(int i) const { return const_cast<Cls190 *>(this)->Cuentas(i) ? *const_cast<Cls190 *>(this)->Cuentas(i) : 0; }

private:
    void GrabarDireccionPerceptor();
};
