#pragma once
// The letters' e-mail of the 347 letters windows: the export and send window
// with the letters' procedures and PDFs of this module.
#include "mail/envio_cartas.h"
#include "models/m347/cartas347.h"

// The letters of one request: the procedure run with the report parameters
// that the export runs set, its rows made into letters and written as PDF.
class Cartas347Pdf : public CartasPdf {
public:
    explicit Cartas347Pdf(Cartas347::PeticionCartas p) : p_(std::move(p)) {}
    bool CreaProcedimiento(const QString &nomSp) override;
    bool HayDatos(const QString &nomSp) override;
    Recordset Filas(const QString &nomSp) override;
    bool ExportaPdf(const QString &nomInf, const QString &nomSp, const QString &rutaPdf) override;
    Recordset Declarados(const QString &tabla, bool soloConDireccion) override;

private:
    bool ejecuta(Recordset &rs, const QString &nomSp) const;
    Cartas347::PeticionCartas p_;
};

// Installs the hand-over: the letters windows' e-mail action opens the export
// and send window in mail mode (in the 2020 edition, or in development mode);
// "Proceso cancelado por el usuario" when it was closed without completing.
void InstalaEnvioCartas347();
