#pragma once
// The windows of report output, summaries, filing and the agency's online
// services that other subsystems open by name (AccionesPrincipal). Start-up
// installs them once.
//
//   "FrmEnvioModelo": Modelo, Fichero, Empresa, Periodo, CifEmpresa (modal)

namespace VentanasInformes {
void Instala();
}
