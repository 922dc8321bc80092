#pragma once
// The shared model services that other subsystems open by name
// (AccionesPrincipal): the deletion of the main window, the summary windows,
// and the run dialogs and the position window, each shown modally with the
// properties its caller sets and answering a map of what the caller reads back
// ("Tag" empty when the user accepted). Start-up installs them once.
//
//   "FrmRgen303": Modelo, DesdeEmp, Mensual, Anual, EmpIni, EmpFin, Periodo,
//                 LimiteSuperior, Longitud → Tag, DesdeEmpresa, HastaEmpresa,
//                 Periodo, Mensu, DesdeFecha, HastaFecha, Complementaria
//   "frmRGen":    Modelo, DesdeEmp, Certificado, EmpIni, EmpFin, Periodo → Tag,
//                 DesdeEmpresa, HastaEmpresa, Periodo, DesdeFecha, HastaFecha,
//                 CoeficienteGastos, Arrendamientos
//   "FrmRlis303": Modelo, DEmpresa, Inter, Mensu, Borrador, EmpIni, EmpFin,
//                 Periodo → Tag, DesdeEmpresa, HastaEmpresa, Periodo, Mensu,
//                 Domiciliacion, Justificante, FechaPresentacion, ComDev,
//                 Complementaria, Copia, Efectivo, Renuncia, ReduceDias
//   "FrmRlis":    Modelo, DEmpresa, Inter, Borrador, EmpIni, EmpFin, Periodo →
//                 Tag, DesdeEmpresa, HastaEmpresa, Periodo, Domiciliacion,
//                 Justificante, CodigoElectronico, FechaPresentacion, ComDev,
//                 Complementaria, Copia, Efectivo
//   "FrmPosicion": Per, Modelo → Tag, Empresa, Periodo
//   "ComunMod.BorraModelo": Modelo, DesdeEmp, HastaEmp, Preguntar (Pregunta: the
//                 caller's own question), Periodo, DesdePeriodo, FechaCierre, Mensual,
//                 DesdePrincipal, ConActividades, Dni → true when the deletion was done
//   "ComunMod.MuestraResumen": Emp, Modelo
//   "ComunI.GeneraModelos": DesdeEmp, HastaEmp, Periodo, DesdeUnaEmpresa, Modelo,
//                 Mensual, Mensual349 → DesdeEmp, HastaEmp
//   "ComunI.ListaModelos": DesdeEmp, HastaEmp, Periodo, DesdeUnaEmpresa, Modelo,
//                 Fichero, Mensual, Salida, Borrador → Resultado, DesdeEmp,
//                 HastaEmp, Periodo, Mensual, Salida
//   "ComunI.CambiaBloqueo": Bloqueo, Emp, Modelo, Periodo, Mensual → locked
//   "Frmerror": see common/win/frmerror.h
//   "ComunI.AvisoPresentacionWeb": Modelo
//   "ComunI.VerDeclaracionCsv": Nif, Csv
//   "ComunI.ConsultaModeloWeb": Modo, Modelo, Periodo, Nif

namespace VentanasComunes {
void Instala();
}
