#pragma once
// The record of the model 303 AEAT file: one tagged frame per return, built from
// the loaded Cls303 and what the run knows of the company (declarant block, bank
// data, declaration type, 390 exemption, the run's choices). Every page is one
// layout table (position, width, formatter type, source) composed by
// FicheroAeat over QvaRCom::FormateaCampo.
//
// 2021 design: pages 01, 02 (Kex quarterly returns), 03 (box 61 in periods 1T, 2T
// and 01 to 06, boxes 120 to 124 from 3T and 07 on), 04 (last period of the year of
// a company exempt from the 390, when it has content) and 05 (prorrata lines, when
// the company has any).
// 2020 design (the record's edition is 2020): pages 01, 02, 03 with box 67 and the
// year-end information (only in the last period of a company exempt from the 390,
// zeros and blanks otherwise), and 04 with the prorrata lines.

#include <QString>
#include <optional>

class Cls303;
class Recordset;

namespace Gen303 {

// What the run hands over for one record, besides the return.
struct DatosTrama303 {
    QString bloqueDeclarante;     // NIF and name(s) of the declarant block: 89 characters
    QString bic;                  // bic2 of the declarant row
    QString iban;                 // IbanAeat of the declarant row
    QString tipoDeclaracion;      // one letter: the positive-result type, "N" or the negative-result type
    QString periodo;              // "1T" to "4T", "01" to "12"
    int periodoEjecucion = 0;     // the run's period
    QString mensu;                // the selected row's period kind
    bool exento390 = false;       // the company is exempt from the annual summary
    QString justificanteAnterior; // receipt number of the return this one complements
    QString domiciliacion;        // the payment check: "S" keeps the IBAN out
    // 2020, first quarter: renounces the simplified regime, reduces the days of the
    // activity. Not written: the design reserves positions 840 and 841 of page 01.
    bool renuncia = false;
    bool reduceDias = false;
    // Read beforehand for a batch of returns (the file run); unset, the frame reads
    // them: the SII mark of the company, and its prorrata lines of kinds "A" and "B"
    // in line order (a recordset at its first row).
    std::optional<bool> sii;
    Recordset *prorrataA = nullptr;
    Recordset *prorrataB = nullptr;
};

// "1" yes, "2" no.
QString CodigoSiNo(bool si);
// "1" for a quarterly return of a company that keeps its VAT books in the SII, else "2".
QString IndicadorSii(const Cls303 &r);
// Fourth quarter of a quarterly return, twelfth month of a monthly one.
bool UltimoPeriodo(const QString &mensu, int periodo);
// The period as it goes into the frame: "1T" quarterly, "01" otherwise.
QString CodigoPeriodo(int periodo, const QString &mensu);
// The declaration type of a result: positive, "N" for zero cents, negative.
QString TipoDeclaracion(double ingre, const QString &positivo, const QString &negativo);

// The pages, each with its own tags. Page 01 and 03 follow the record's edition.
QString Pagina01(const Cls303 &r, const DatosTrama303 &d);
QString Pagina03(const Cls303 &r, const DatosTrama303 &d);
// Activity lines of the quarter (agricultural and simplified regime), two of each
// per block; empty when there are none, except the fixed block of a return
// without activity. In quarters 1 to 3 refreshes the record's activity totals.
QString Pagina02(Cls303 &r);
// The module slot that takes the seventh module pair of a heading (without its dot).
int PrimerModuloLibre(const QString &epigrafe);
// 2021: the periods of design v2.05 (3T, 4T, 07 to 12); the others follow v1.00.
bool SegundaMitad2021(const QString &mensu, int periodo);
// 2021: whether the year-end page has anything to say (an activity, the 347 mark or
// an amount); the design leaves an empty one out.
bool PaginaAnualConContenido(const Cls303 &r);
// 2021: year-end information, one block.
QString GeneraPaginaAnual(const Cls303 &r, const QString &mensu, int periodo, bool exento390);
// The prorrata and differentiated-regime lines of the company's year, five and two
// per block (page 05; 2020: page 04); empty without lines.
QString GeneraPaginaProrrata(const Cls303 &r);
QString GeneraPaginaProrrata(const Cls303 &r, Recordset &a, Recordset &b);
// One line of Prorra303 from the current row ("A" prorrata, any other kind a
// differentiated-regime line); past the last row the line of a missing row.
QString LineaProrrata(const Recordset &rs, const QString &tipo);

// The whole record: frame, auxiliary block (version of the program and the
// developer's tax id) and the pages of the return's design. Pages 02 and 04 are
// included as the run decides: page 02 for a quarterly Kex return, the year-end
// page in the last period of a company exempt from the 390 when it has content. A field that does not fit throws ErrorArgumento; a
// text the code page cannot hold has been replaced by the formatter, so the
// frame's length in bytes is its length in characters.
QString Registro303(Cls303 &r, const DatosTrama303 &d);

}
