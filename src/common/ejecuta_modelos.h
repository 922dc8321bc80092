#pragma once
// The two entry points through which every run of a model starts, from the main
// window, the one-company mode, the model editors and the draft window: the
// generation driver and the listing and file driver. Each shows the run dialog
// the model's descriptor names (by name, AccionesPrincipal), reads the choices
// back and hands them to the model's hook through the registry
// (RegistroModelos::Genera / ListaFichero); a model whose generator or writer is
// not installed says "Opción pendiente de instalar: " and its name. A run that
// ended tells the main window to reload its grid; a dialog left reloads nothing.
//
// Generation: the model's genera hook receives a PeticionGeneracion with
//   desdeEmpresa, hastaEmpresa   the range chosen (1 to 9999 for the whole range)
//   periodo, mensu               "M" or "T" (FrmRgen303), "A" with period 0 (annual
//                                349), empty for the models of frmRGen
//   desdeFecha, hastaFecha       the dialog's dates of the period
//   complementaria               the complementary return (303)
//   desdeUnaEmpresa              called from an editor or the one-company mode
//   consultaEmpresas, parametrosEmpresas   ComunMod::SqlEmpresasModelo of those
//                                values, to open on ConnOrigen
//   opciones "CoeficienteGastos" (130, 184), "Arrendamientos" (347): booleans
// and answers whether it ran (the driver does not use the answer).
//
// Listing and file: the model's listaFichero hook receives a PeticionListado with
//   desdeEmpresa, hastaEmpresa   the range chosen; 0 to 0 stands for the companies
//                                marked for this computer (ComunMod::EmpresasMarcadas)
//   periodo                      the period chosen (0 for an annual 349 file)
//   mensu                        the kind chosen ("M", "T", "A"), the caller's for FrmRlis
//   modo                         "I" AEAT file, "L" paper listing
//   borrador                     the file is for the agency's draft service
//   fechaPresentacion            the dialog's presentation date
//   opciones (texts unless said) "Domiciliacion" ("U"/"I"), "Justificante" (previous
//                                receipt number), "CodigoElectronico", "ComDev" ("C"/"D"),
//                                "Complementaria" ("S"/"N"; empty for 349), "Copia" and
//                                "Efectivo" ("S"/"N"), "Renuncia" and "ReduceDias"
//                                (booleans, FrmRlis303), "CarpetaPrograma111PV" (FrmExp111PV)
// and sets fichero to the path of the file it wrote last; it answers its result
// (0 when nothing was written), which the driver returns.
//
// A listing dialog is opened with the properties DEmpresa, EmpIni, EmpFin, Modelo,
// Periodo, MiPer, Inter, Mensu and Borrador (each takes what it needs) and answers a
// map with Tag (empty when accepted), DesdeEmpresa, HastaEmpresa, Periodo, Mensu
// (when it offers a kind) and the values of the options above, under their names,
// and FechaPresentacion. A generation dialog other than FrmRgen303 and frmRGen is
// opened with Modelo, DesdeEmp, EmpIni, EmpFin, Periodo and Mensu and answers Tag,
// DesdeEmpresa, HastaEmpresa, Periodo, Mensu, DesdeFecha, HastaFecha and the options.

#include <QString>

namespace ComunI {

// desde and hasta: the range proposed, shown in the dialog as it is (the main
// window's 1 to 9999 is every company); periodo the
// period proposed; desdeEditor: an editor or the one-company mode (the range and
// kind stay as given); mensu: the caller's period kind ("T" quarterly, any other
// monthly); mensu349: the 349's ("A" or "T" not monthly).
void GeneraModelos(long &desde, long &hasta, int periodo, bool desdeEditor, const QString &modelo,
                   const QString &mensu, const QString &mensu349);

// The range, period and kind chosen come back in the caller's variables and the
// path of the file written in fichero. 0 when the dialog was left, when the print
// modules of the year are missing where the listing needs them, or when the
// folder of the Basque-Country program is not set; else the writer's result.
int ListaModelos(long &desde, long &hasta, int &periodo, bool desdeEditor, const QString &modelo, bool enFichero,
                 QString &mensu, QString &fichero, bool borrador);

// The folder of the Biscay council's model-111 program for this fiscal year:
// "Ruta111PV" of the family's IniQva.ini, or C:\BFA\MOD_LIBRE110\ + year when that
// exists, else the one the window FrmRuta111PV lets the user set; a folder of
// another year is turned into this year's. Empty when none is set.
QString CarpetaPrograma111PV();

// The message that refuses a period the model has not got in the kind asked: months
// 1 to 12 ("M"), quarters 1 to 4 ("T"), the instalments 1 to 3 of a payment model,
// period 0 of an annual return of a periodic model ("A"); an empty mensu stands for
// the model's own kind (a model of both kinds takes months when the print settings
// hand over monthly; a quarterly-only one always takes quarters). Empty
// when the period is one of the model's, and for annual models and models not
// registered (they take no period).
QString PeriodoNoValido(const QString &modelo, const QString &mensu, int periodo);

}
