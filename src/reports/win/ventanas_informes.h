#pragma once
// The windows of report output, summaries, filing and the agency's online
// services that other subsystems open by name (AccionesPrincipal). Start-up
// installs them once.
//
//   "FrmEnvioModelo": Modelo, Fichero, Empresa, Periodo, CifEmpresa (modal)
//   "FrmConAeat": Modelo, Per, Emp, Mensu303 (modeless)
//   "FrmBorrador": Modelo, Emp, Tri, Cif, CifComu, Mensu (modeless)
//   "FrmBorAeat": Modelo, Emp, NomEmp, Per, Mensu303 (modeless)
//   "FrmAclara" (modal)
//   "ModPdf.AbrePdf": NomPdf
//   "FrmResAnu": Emp, Modelo (modeless)
//   "GenCert184.ImprimeCertificados184": Emp, Ano, Nif ("T" or empty: every member)
//   "Frmlin": Modelo (modal) -> true when a company is marked
//   "FrmRes110": Emp, Pend, Mensu, Anu (modeless)

namespace VentanasInformes {
void Instala();
}
