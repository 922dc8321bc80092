#pragma once
// One declared party and key of a company's model 347 statement of the year (a
// row of Mod347), and one lease line of such a party (a row of Mod347Arr). The
// gathering and the editor fill the fields and save; which field goes to which
// column is the record's table of fields, which the update script is checked
// against. Neither record keeps a connection.

#include "data/edition.h"
#include "registry/clave_declaracion.h"
#include "models/comun/tabla_campos.h"

#include <QString>

#include <optional>

class Cls347 {
public:
    explicit Cls347(const Edition &edicion = Edition::actual());

    // The marker row of a company without declared parties.
    static constexpr int kCodigoFicticio = 999999;

    bool Anadir = false;          // the next save inserts; false after every save
    int Emp = 0;
    int codE = 0;
    QString Cif;                  // the declaring company's NIF
    int b347_cod = 0;             // party code
    QString b347_Nif;
    QString b347_Nifr;
    QString b347_Nom;
    QString b347_ape1;
    QString b347_ape2;
    QString b347_cla;             // "A" ... "G"; empty on the marker row
    double b347_imp = 0;
    double b347_imp1T = 0, b347_imp2T = 0, b347_imp3T = 0, b347_imp4T = 0;
    QString b347_cpro;
    QString b347_cpai;
    QString b347_os;              // marks: "S", "N", "X" or empty
    QString b347_aln;
    double b347_impmet = 0;
    double b347_impinm = 0;
    double b347_impinm1T = 0, b347_impinm2T = 0, b347_impinm3T = 0, b347_impinm4T = 0;
    QString List;
    QString b347_metejer;         // year of the cash amount; empty: the fiscal year
    int Ndir = 0;
    QString b347_NifIvaDec;
    QString b347_CPaiNifIvaDec;
    double b347_ImpCritC = 0;
    QString b347_caja;
    QString b347_pasivo;
    QString b347_deposito;
    bool Bloqueado = false;
    bool GeneradoDesdeAnoAnterior = false;
    bool GeneradoDesdeFichero = false;
    bool b347_subven = false;
    QString Version;

    // Saves the record: inserts it (state "G") when Anadir, else updates the row of
    // the company, key, party code and NIF, leaving its state. A record not from
    // the editor without the cash-criterion mark takes its annual amounts as the
    // sum of its quarters; a community of owners (NIF beginning with "H") stores
    // zero quarters unless the option for communities is on. A failed statement
    // takes the SQL-error path and throws ErrorSql, Anadir unchanged.
    void GrabarMod(bool DesdeFormulario = false);
    // Locks ("S") or unlocks ("N") every row of the company's statement of the year.
    void CambiarBloqueo(const QString &Estado);
    // Toggles the reviewed mark of the row ("S" <-> "N").
    void CambiarRevision();
    // Writes Version into every row of the company's statement.
    void CambiarVersion();

    // The origin written into b347_Rev by a save.
    QString Origen(bool desdeFormulario) const;
    // The company's statement: year, application and company.
    ClaveDeclaracion Clave() const;
    const Edition &edicion() const { return edicion_; }
    bool desdeFormulario() const { return desdeFormulario_; }

    static const TablaCampos<Cls347> &CamposMod347();

private:
    Edition edicion_;
    bool desdeFormulario_ = false;
};

// The rows a generation inserts, written together: while one lives, the inserts of
// Cls347::GrabarMod wait in it (in order) and graba() writes them in one statement, or
// in as few as the engine's limit of bound values allows (on PostgreSQL their values as
// one JSON text, one statement text whatever the rows; a failed statement throws
// ErrorSql, as a save does). Rows not written when it ends are dropped, with the
// transaction that was to hold them. One at a time.
class LoteMod347 {
public:
    LoteMod347();
    ~LoteMod347();
    LoteMod347(const LoteMod347 &) = delete;
    LoteMod347 &operator=(const LoteMod347 &) = delete;
    void graba();
    // Writes the rows of the living batch, if any (before a read of the table).
    static void grabaActivo();
    // Queues an insert of the columns given; false when no batch lives.
    static bool anade(const QString &cabecera, int columnas, const ModSQL::Parametros &valores);

private:
    std::optional<TablaCampo::LoteInsercion> lote_;
};

class Cls347Arr {
public:
    explicit Cls347Arr(const Edition &edicion = Edition::actual());

    int Emp = 0;
    int codE = 0;
    QString Cif;                  // not stored
    int b347_cod = 0;
    QString b347_cla;
    int b347Arr_cod = 0;          // line number within its party
    double b347Arr_impa = 0;
    QString b347Arr_situa, b347Arr_refa, b347Arr_siga, b347Arr_doma, b347Arr_tiponum, b347Arr_numa, b347Arr_califica,
        b347Arr_bloque, b347Arr_portal, b347Arr_esca, b347Arr_pisa, b347Arr_puea, b347Arr_complemento, b347Arr_pob,
        b347Arr_muna, b347Arr_codmun, b347Arr_cppa, b347Arr_codpos;
    QString b347Arr_naturaleza;

    // Inserts the line (Anadir) or updates line b347Arr_cod of its party.
    void Grabar(bool Anadir);
    // Queues the line's insert in the batch, with the other lines of its company.
    void Anade(TablaCampo::LoteInsercion &lote) const;
    // The next free line number of the party (1 for its first line).
    int SiguienteLinea() const;
    // SQL expression of the address of a line as the AEAT file reads it: street type
    // and street, then "nº" and the number, "KM" and the kilometre point, "S/N" for a
    // property without number, or the number alone for another numbering. The columns
    // of the alias given ("a." or empty).
    static QString SqlDireccion(const QString &alias = QString());

    const Edition &edicion() const { return edicion_; }
    static const TablaCampos<Cls347Arr> &CamposMod347Arr();

private:
    Edition edicion_;
};
