#pragma once
// One company of a 347 generation run: what the run knows of it (its data, the split
// year, whether its journal is there), its statements, its rows waiting in its batch and
// their numbering, and its steps: the gathering of its source program (the accounting
// program's in contabilidad347.cpp, the Kex program's in kex347.cpp), the recording of
// the gathered rows (graba347.cpp), the look for the parties it cannot declare.

#include "models/comun/alta_baja.h"
#include "models/m347/cls347.h"
#include "models/m347/genera347.h"
#include "models/m347/piezas347.h"

#include <optional>

namespace Gen347 {

// The run's choices, and the EU parties' forms it read.
struct OpcionesEjecucion {
    bool desdeIva = true;
    bool incluirArrendamientos = false;
    const FormasUe *formas = nullptr;
};

// The rows of a gathering that are recorded.
using Filtro = bool (*)(const Recordset &);
bool aceptaCompra(const Recordset &rs);
bool aceptaVenta(const Recordset &rs);
bool todas(const Recordset &);

class Empresa347 {
public:
    // partido: the accounting program's company whose activity started in the year
    // (ComunI::FechaInicioActividad347), as the run read it; fechas: its registration and
    // deregistration dates read with it (read by the gathering when not given).
    Empresa347(long empresa, const Estado &estado, bool partido = false, std::optional<AltaBaja::Fechas> fechas = std::nullopt);
    Empresa347(const Empresa347 &) = delete;
    Empresa347 &operator=(const Empresa347 &) = delete;

    // The company's generation in its transaction: its rows written a few statements at
    // a time; true when it named parties it cannot declare.
    bool Genera(const OpcionesEjecucion &opciones);

    // The recording of one gathered row (the current row of rs) as Mod347 records.
    void GrabaDeclarado(bool compras, const Recordset &rs, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave);
    // The lease lines of a sales party just recorded.
    void GrabaArrendamientos(int codigo, const QString &nif, bool caja, const QString &clave);
    // The marker row of a company without declared parties.
    void GrabaDeclaradoFicticio();
    // Names the parties above the threshold that cannot be declared; true when any.
    bool SinDeclarar(bool desdeIva);
    // A company that declares nobody while its VAT book has lines of the year says so;
    // true when it did.
    bool SinTerceroSobreElUmbral();
    // Whether its journal is there (asked once).
    bool HayDiario();

    const Estado &estado() const { return estado_; }

private:
    void desdeKex(bool desdeIva, bool incluirArrendamientos);
    void desdeContabilidad(bool desdeIva, bool incluirArrendamientos);
    // The journal brought to the shape the statements read, before any of them.
    void preparaDiario();
    // The forms of its EU parties read as their numbers in its statements.
    void leeFormas();
    // Runs one gathering: every row with a NIF that the filter keeps is recorded.
    void recoge(Recordset &rs, bool compras, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave, Filtro acepta);
    void recoge(const Sentencia &s, bool compras, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave,
                Filtro acepta);
    // The subsidies book: a party above the threshold is recorded; every party's rows are closed.
    void subvenciones(bool desdeIva);
    void cierra();
    // Whether a sales row of the party (B or C) already carries cash: read once a company
    // in a run (its rows written first), then kept as its rows are recorded.
    bool conEfectivo(const QString &nif);
    void anotaEfectivo(const Cls347 &r);
    // The parties whose journal NIF held control characters, named once each in the
    // incident file; true when any.
    bool nombraNifsConControles();

    const long empresa_;
    const FormasUe *formasUe_ = nullptr;
    Estado estado_;
    const bool partido_;
    const std::optional<AltaBaja::Fechas> fechas_;
    Sentencias347 sentencias_;
    std::optional<LoteMod347> lote_;
    std::optional<bool> diario_;             // whether its journal is there, once read
    std::optional<QSet<QString>> efectivos_; // the NIFs of its sales rows with cash, in a run
    std::optional<Recordset> arrendamientos_; // its sales parties' lease lines, read at its first lease record
    // The parties (upper case) and lease kinds (1 under the cash criterion) whose lines
    // were written: a party with several lease records of a kind has them once.
    QSet<QPair<QString, int>> arrendados_;
    // In a run: its lease lines' inserts, written after its parties' rows, and each
    // record's last line number (those stored read once, at its first lease line).
    std::optional<TablaCampo::LoteInsercion> loteArrendamientos_;
    std::optional<QHash<QPair<int, QString>, int>> ultimasLineas_;
    int siguienteLinea(const Cls347Arr &a);
    bool nada_ = true;                       // no row recorded: it gets its marker
    QStringList nifsConControles_;           // their lines, in the order met
    QSet<QString> nifsNombrados_;
};

}
