#pragma once
// The 347 generation: for every company of a run, its declared parties of the year
// gathered from its journal (one statement per kind of operation, thresholds and
// groupings done by the server), recorded as Mod347 rows; the locked, the not
// obliged and the failed companies in the run's incident file "Gen347.txt".

#include "bridge/sentencia.h"
#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>
#include <optional>

namespace Gen347 {

// The run as the generation driver hands it over (its company query; the option
// "Arrendamientos" of the run dialog). False when the user cancelled at a
// replacement question.
bool GeneraModelo347(const PeticionGeneracion &peticion);
// peticion: the run's range of companies (none: every company's stored 347 read at once).
bool GeneraModelo347(const QString &consulta, const ModSQL::Parametros &parametros, bool incluirArrendamientos,
                     const PeticionGeneracion *peticion = nullptr);

// The companies of a run go through Empresa347 (empresa347.h), the object of one
// company's generation; the run itself is Ejecucion347 (genera347.cpp). The functions
// below are the steps of a company taken one by one, outside a run (nothing read of the
// company is kept between them): the statements, the recording of a row, the journal's
// preparation.

// The recording of one gathered row (the current row of rs) as Mod347 records, numbered
// and stamped from Actual().
void GrabaDeclarado(long empresa, bool compras, const Recordset &rs, bool anteriores, bool subvenciones, bool desdeIva,
                    const QString &clave);
// The lease lines of a sales party just recorded: one per cadastral reference of
// its lease invoices of the year (cash-criterion leases with caja).
void GrabaArrendamientos(long empresa, int codigo, const QString &nif, bool caja, const QString &clave);
// The marker row of a company without declared parties.
void GrabaDeclaradoFicticio(long empresa);

// Journal preparation: the 347 columns each added when missing (the journal upgrade
// ModComCOFI::ActualizaBDContabilidad does not add them); the cash marks of
// the year's lines of entries with a cash line; the closing date of a party's
// subsidy rows of the year and type (31 December above the threshold, else 1 January).
void AmpliaTablaDiario(long empresa);
// hayEfectivo: whether the journal has a line paid in cash, when already known.
void MarcaAsientosEfectivo(long empresa, std::optional<bool> hayEfectivo = std::nullopt);
void CierraSubvenciones(long empresa, const QString &nif, double total, const QString &tipo);

// The statements of the gathering, on the company's journal catalog.
Sentencia ConsultaCompras(long empresa, bool incluirArrendamientos);
Sentencia ConsultaVentas(long empresa);
Sentencia ConsultaEfectivoAnteriores(long empresa);
// Cash-criterion amounts settled this year for documents of earlier years of the
// parties declared last year under the key ("C" purchases, else sales).
Sentencia ConsultaCajaAnteriores(long empresa, const QString &lado);
Sentencia ConsultaSubvenciones(long empresa);
Sentencia ConsultaComprasAgencias(long empresa);
Sentencia ConsultaVentasAgencias(long empresa);
// The accounting program's own: collections on behalf of third parties (key C) and
// the ledger's purchases and sales by party account.
Sentencia ConsultaCobrosTerceros(long empresa);
// The VAT book's purchases (ordinary or the travel agency's, with or without the
// leases with withholding) and sales (no cash column for a split year).
Sentencia ConsultaComprasContabilidad(long empresa, bool incluirArrendamientos, bool ordinario);
Sentencia ConsultaVentasContabilidad(long empresa, bool partido, bool ordinario);
// The rows of both ordinary statements of the VAT book, as each side's statement gives
// them, from one statement that reads the journal's other operations once for the two.
void LeeLadosContabilidad(long empresa, bool incluirArrendamientos, bool partido, Recordset &compras, Recordset &ventas);
Sentencia ConsultaMayor(long empresa, bool compras);

// The 2020 edition's exclusion of the operations that go to the 349, as conditions on
// the journal line (alias d) itself: its country (NULL as 'ES') among the year's 27
// member states; a sales line kept when its mark is neither X nor O and, for an EU
// country, is empty or none of A, E, M, H, T, S (" AND ..."); a purchase line left
// out when of an EU country with the mark A or I (and, for leases and the accounting
// program's purchases, the special-regime key 09).
const QStringList &PaisesUE2020();
struct Filtros2020 {
    QString paises, intra;
};
Filtros2020 ConstruyeFiltros();
QString FiltroPaisesUE();
QString FiltroIntracomunitario();
QString ExclusionComprasUE(bool regimen09);
// The journal lines without a country (NULL, empty or blank) read 'ES' from now on:
// on a connection of its own, 5 minutes of time-out.
void AsignaPaisEspana(long empresa);

// Values of a company being generated: its data and the code of its next party row.
struct Estado {
    QString CifEmpresa;
    int NdirEmpresa = 0;
    int ContadorDeclarados = 1;
};
// Those of the steps taken one by one (GrabaDeclarado, GrabaDeclaradoFicticio); a run's
// companies keep their own.
Estado &Actual();

// The incident file of the runs.
QString FicheroIncidencias();

}
