#include "models/m184/win/frm184desinmob.h"

frm184DesInmob::frm184DesInmob(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm184DesInmob"));
    setWindowTitle(QStringLiteral("Desglose rendimientos capital inmobiliario"));
    setModal(true);
}

frm184DesInmob::~frm184DesInmob() = default;

void frm184DesInmob::MuestraDatos() {}

void frm184DesInmob::RecuperaDatos() {}

void frm184DesInmob::Recalcula()
{
    RecuperaDatos();
    if (Cl184)
        Gen184::CalculaDesgloseInmueble(*Cl184);
    MuestraDatos();
}

void frm184DesInmob::Salir(bool cancelar)
{
    Cancelar = cancelar;
    if (!cancelar)
        Recalcula();
    hide();
}
