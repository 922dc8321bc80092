#pragma once
// The annual VAT summary (model 390) of one company and declarant NIF for the
// fiscal year and application: one row of Mod390 with every box and page text,
// and the pair of simplified-regime activity lines of Act390 that is loaded
// (the odd line in the fields ending in I, the even line in those ending in P).
//
// A box is held in the field named C and its number on the form (C47 is box 47),
// except C192, C193 (boxes 660, 661), C555 (box 662) and C841 (the second box 84,
// of the territory section); the amounts at 10 and 21 % (1.4 and 5.2 % for the
// surcharge) are the b390_ fields: line code, b base or c quota, 10 or 21. C03 to
// C06, C09 to C14, C23 to C26, C502 to C505, C547, C548, C551 and C552 are earlier
// columns kept as stored: nothing computes or shows them.
//
// Which field goes to which column, how each column is written and read and which
// editor control shows it is one table of fields per table (CamposMod390, the two
// lines of Act390, the prorrata lines of Prorra390); the update scripts are checked
// against them. The editor is reached through ControlesEditor (Editor): the record
// includes no window.

#include "data/edition.h"
#include "models/comun/tabla_campos.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// One prorrata line of a 390 (Prorra390), kept by the editor and read by the AEAT file.
struct LineaProrra390 {
    int ano = 0;
    QString apli;
    int emp = 0;
    QString cif;
    int codE = 0;
    int Lin = 0;               // a new line takes the highest number of the table plus one
    QString ProT01;            // activity carried on
    QString ProT02;            // its CNAE code
    double Pro01 = 0;          // total amount of the operations
    double Pro02 = 0;          // of them, with the right to deduct
    QString ProT03;            // "G" general, "E" special, blank none
    int Pro03 = 0;             // prorrata percentage

    static const TablaCampos<LineaProrra390> &Campos();
};

class Cls390 {
public:
    explicit Cls390(const Edition &edicion = Edition::actual());

    // --- Return -------------------------------------------------------------------------------
    bool Anadir = false;       // the next save inserts the row (else it updates it)
    int Emp = 0;
    bool Bloqueado = false;    // column Bloqueo "S"
    int codE = 0;              // written on insert; nothing sets it
    QString Cif;               // declarant NIF
    int Ndir = 0;              // the declarant's address-book entry
    // Page texts: identification, statistics (six activities as name, key, heading),
    // 347 mark, joint self-assessment, insolvency. There is no T08.
    QString T01, T02, T03, T04, T05, T06, T07;
    QString T09, T10, T11, T12, T13, T14, T15, T16, T17, T18, T19, T20, T21, T22, T23, T24, T25, T26;
    QString T27, T28, T29, T30;
    // The five agricultural activity lines: code (with Cc 5n-4 to 5n: income, quota index,
    // accrued, supported and derived quota).
    QString TC01, TC02, TC03, TC04, TC05;
    // Every box and amount, in the order of the table's columns.
    double C01 = 0, C02 = 0, C03 = 0, C04 = 0, C05 = 0, C06 = 0, C500 = 0, C501 = 0, C502 = 0, C503 = 0;
    double C504 = 0, C505 = 0, C07 = 0, C08 = 0, C09 = 0, C10 = 0, C11 = 0, C12 = 0, C13 = 0, C14 = 0;
    double C21 = 0, C22 = 0, C23 = 0, C24 = 0, C25 = 0, C26 = 0, C27 = 0, C28 = 0, C29 = 0, C30 = 0;
    double C31 = 0, C32 = 0, C33 = 0, C34 = 0, C35 = 0, C36 = 0, C41 = 0, C42 = 0, C43 = 0, C44 = 0;
    double C45 = 0, C46 = 0, C47 = 0, C190 = 0, C191 = 0, C192 = 0, C193 = 0, C48 = 0, C49 = 0, C506 = 0;
    double C507 = 0, C512 = 0, C513 = 0, C196 = 0, C197 = 0, C50 = 0, C51 = 0, C514 = 0, C515 = 0, C520 = 0;
    double C521 = 0, C202 = 0, C203 = 0, C52 = 0, C53 = 0, C208 = 0, C209 = 0, C54 = 0, C55 = 0, C214 = 0;
    double C215 = 0, C56 = 0, C57 = 0, C220 = 0, C221 = 0, C58 = 0, C59 = 0, C60 = 0, C61 = 0, C62 = 0;
    double C63 = 0, C522 = 0, C64 = 0, C65 = 0, Cc01 = 0, Cc02 = 0, Cc03 = 0, Cc04 = 0, Cc05 = 0, Cc06 = 0;
    double Cc07 = 0, Cc08 = 0, Cc09 = 0, Cc10 = 0, Cc11 = 0, Cc12 = 0, Cc13 = 0, Cc14 = 0, Cc15 = 0, Cc16 = 0;
    double Cc17 = 0, Cc18 = 0, Cc19 = 0, Cc20 = 0, Cc21 = 0, Cc22 = 0, Cc23 = 0, Cc24 = 0, Cc25 = 0, C74 = 0;
    double C75 = 0, C76 = 0, C77 = 0, C78 = 0, C79 = 0, C80 = 0, C81 = 0, C82 = 0, C83 = 0, C84 = 0;
    double C85 = 0, C86 = 0, C87 = 0, C88 = 0, C89 = 0, C90 = 0, C91 = 0, C841 = 0, C92 = 0, C93 = 0;
    double C94 = 0, C95 = 0, C96 = 0, C524 = 0, C97 = 0, C98 = 0, C525 = 0, C526 = 0, C99 = 0, C103 = 0;
    double C104 = 0, C105 = 0, C110 = 0, C112 = 0, C100 = 0, C101 = 0, C102 = 0, C227 = 0, C228 = 0, C106 = 0;
    // 2021 in place of box 112: reverse charge (125), one-stop shop not subject (126)
    // and subject (127), intra-group operations (128).
    double C125 = 0, C126 = 0, C127 = 0, C128 = 0;
    double C107 = 0, C108 = 0, C230 = 0, C109 = 0, C231 = 0, C232 = 0, C111 = 0, C113 = 0, C523 = 0, C139 = 0;
    double C140 = 0, C141 = 0, C142 = 0, C143 = 0, C144 = 0, C145 = 0, C146 = 0, C147 = 0, C148 = 0, C149 = 0;
    double C150 = 0, C151 = 0, C152 = 0, C153 = 0, C154 = 0, C155 = 0, C156 = 0, C157 = 0, C158 = 0, C159 = 0;
    double C160 = 0, C161 = 0, C162 = 0, C163 = 0, C164 = 0, C165 = 0, C166 = 0, C167 = 0, C168 = 0, C169 = 0;
    double C170 = 0, C171 = 0, C172 = 0, C173 = 0, C174 = 0, C175 = 0, C176 = 0, C177 = 0, C178 = 0, C179 = 0;
    double C180 = 0, C181 = 0, C182 = 0, C183 = 0, C184 = 0, C185 = 0, C186 = 0, C187 = 0, C188 = 0, C189 = 0;
    double C545 = 0, C546 = 0, C547 = 0, C548 = 0, C551 = 0, C552 = 0, C555 = 0, C587 = 0, C588 = 0, C597 = 0;
    double C598 = 0, b390_rob10 = 0, b390_roc10 = 0, b390_rob21 = 0, b390_roc21 = 0, b390_oib10 = 0, b390_oic10 = 0, b390_oib21 = 0, b390_oic21 = 0, b390_ebub10 = 0;
    double b390_ebuc10 = 0, b390_ebub21 = 0, b390_ebuc21 = 0, b390_eavb21 = 0, b390_eavc21 = 0, b390_aibb10 = 0, b390_aibc10 = 0, b390_aibb21 = 0, b390_aibc21 = 0, b390_aisb10 = 0;
    double b390_aisc10 = 0, b390_aisb21 = 0, b390_aisc21 = 0, b390_reb10 = 0, b390_rec10 = 0, b390_reb21 = 0, b390_rec21 = 0, b390_oibsb10 = 0, b390_oibsc10 = 0, b390_oibsb21 = 0;
    double b390_oibsc21 = 0, b390_ogbsb10 = 0, b390_ogbsc10 = 0, b390_ogbsb21 = 0, b390_ogbsc21 = 0, b390_oibib10 = 0, b390_oibic10 = 0, b390_oibib21 = 0, b390_oibic21 = 0, b390_ogbib10 = 0;
    double b390_ogbic10 = 0, b390_ogbib21 = 0, b390_ogbic21 = 0, b390_ibcb10 = 0, b390_ibcc10 = 0, b390_ibcb21 = 0, b390_ibcc21 = 0, b390_ibib10 = 0, b390_ibic10 = 0, b390_ibib21 = 0;
    double b390_ibic21 = 0, b390_aibcb10 = 0, b390_aibcc10 = 0, b390_aibcb21 = 0, b390_aibcc21 = 0, b390_aibib10 = 0, b390_aibic10 = 0, b390_aibib21 = 0, b390_aibic21 = 0, b390_daisb10 = 0;
    double b390_daisc10 = 0, b390_daisb21 = 0, b390_daisc21 = 0, C639 = 0, C640 = 0, C641 = 0, C642 = 0, C643 = 0, C644 = 0, C645 = 0;
    double C646 = 0, C647 = 0, C648 = 0, C651 = 0, C652 = 0, C653 = 0, C654 = 0, C655 = 0, C656 = 0, C657 = 0;
    double C658 = 0, C659 = 0, C649 = 0, C650 = 0, C99Desglose = 0, C99DesMod = 0;
    QString b390_AcreUltP;            // "S"/"N": insolvency declared in the last period
    QString b390_RegCriterioCaja;     // "S"/"N": opted for the cash-accounting regime
    QString b390_DestRegCriterioCaja; // "S"/"N": received operations under that regime
    QString Cas99Manual;              // "S" once box 99 was set through its breakdown window
    QString Sus, NDecAnt;             // always empty
    QString List;                     // state; the save writes "G"
    QDate FecPres;                    // presentation date; the save writes the zero date

    // --- Activity lines -----------------------------------------------------------------------
    int NActivi = 0;           // stored lines of the return
    double SCasJ = 0;          // sum of their derived quotas (AC22)
    // The return has no stored lines (a generation has just deleted them and writes
    // none): the totals are zero without reading them.
    bool SinLineasAct = false;
    // The loaded pair: heading, the 22 figures (units and amounts of seven modules, then
    // C, D, E, F, G, I, H and the derived quota J), activity code, Lorca reduction.
    QString AT01I;
    double AC01I = 0, AC02I = 0, AC03I = 0, AC04I = 0, AC05I = 0, AC06I = 0, AC07I = 0, AC08I = 0, AC09I = 0, AC10I = 0;
    double AC11I = 0, AC12I = 0, AC13I = 0, AC14I = 0, AC15I = 0, AC16I = 0, AC17I = 0, AC18I = 0, AC19I = 0, AC20I = 0;
    double AC21I = 0, AC22I = 0;
    int CodI = 0;
    double Lo12I = 0;
    QString AT01P;
    double AC01P = 0, AC02P = 0, AC03P = 0, AC04P = 0, AC05P = 0, AC06P = 0, AC07P = 0, AC08P = 0, AC09P = 0, AC10P = 0;
    double AC11P = 0, AC12P = 0, AC13P = 0, AC14P = 0, AC15P = 0, AC16P = 0, AC17P = 0, AC18P = 0, AC19P = 0, AC20P = 0;
    double AC21P = 0, AC22P = 0;
    int CodP = 0;
    double Lo12P = 0;

    // The editor window showing this record; none: the copy operations touch no window.
    ControlesEditor *Editor = nullptr;

    // --- The return ---------------------------------------------------------------------------
    // Saves the row: inserted (Anadir) or updated; from the editor, its values read and the
    // boxes recomputed first. The return is generated again ("G", no presentation date),
    // a filed one too: what is stored may no longer be what was filed.
    // False when the update found no row of the company and NIF (said to the user): nothing
    // was saved and Anadir stays as it was. A refused statement throws ErrorSql, Anadir unchanged.
    bool GrabarMod(bool DesdeFormulario);
    // Loads the company's return of the year and application (of several declarants, the
    // lowest NIF); false, and Anadir, when none. Box 74 becomes the sum of the lines.
    bool DatosPeriodo(int empresa, bool DesdeFormulario = true);
    void AsignaValores();
    void RecuperaValores(bool Calculo);
    // The derived boxes, in the form's order; nothing rounded.
    void CalculaModelo();
    // Locks ("S") or unlocks every 390 row of the company in the year and application.
    void CambiarBloqueo(const QString &Estado);

    // --- Activity lines -----------------------------------------------------------------------
    // The pair of the line: 1-2 below 3, 3-4 for 3 and 4, 5-6 above.
    bool CargaDatosActividad(int MiAct, bool DesdeFrm);
    void GrabarDatosActividad(int MiAct);
    // Lines Act (odd fields) and Act + 1 (even fields), each by its number; true when either exists.
    bool DatosAct(int Act, bool DesdeFrm);
    void AsignaAct();
    void RecuperaValoresAct(bool Calculo);
    // Saves line Act from the odd (odd Act) or even fields; a blank heading saves nothing.
    void GrabarAct(int Act, bool DesdeFrm = true);
    // Asks, deletes line Act, moves the later lines down, recomputes and shows the pair again.
    // Asks, then deletes line Act and renumbers the ones after it through guarda (the
    // editor's stale-save guard; false: refused, nothing else done); none: as it is.
    void BorraAct(int Act, const std::function<bool(const std::function<void()> &)> &guarda = {});
    // Simplified-regime content: 1 lines, 2 agricultural codes, 3 boxes 74-79, 4 boxes 80-82,
    // 5 box 83; Todos: any of them.
    bool RegimenSimplificado(int Tipo, bool Todos) const;

    // --- Prorrata lines -----------------------------------------------------------------------
    // The return's lines in the order first entered.
    std::vector<LineaProrra390> LineasProrrata() const;
    // Saves a line: a line numbered 0 is added with the next free number (set in it).
    void GrabaLineaProrrata(LineaProrra390 &linea) const;
    void BorraLineaProrrata(int lin) const;

    // --- The tables of fields -----------------------------------------------------------------
    static const TablaCampos<Cls390> &CamposMod390();
    static const TablaCampos<Cls390> &CamposActImpar();
    static const TablaCampos<Cls390> &CamposActPar();

    const Edition &edicion() const { return edicion_; }
    // The line an activity-line statement addresses.
    int LinAct = 0;

private:
    // The tail of the update: the rate-split boxes, the cash-accounting and insolvency
    // answers, boxes 639 to 659 and the box-99 breakdown.
    void CompletaUpdate(QStringList &asignaciones, ModSQL::Parametros &p) const;
    void RenumeraActividades(int lin);
    void TotalesActividades();
    QString condicionLineas(ModSQL::Parametros &p) const;
    void limpiaPar();

    Edition edicion_;
};
