/*
 * Adds an optional digits-only filter ahead of the character check of CajaFamilia.
 */
#include "ui/controls/txtletras.h"

txtLetras::txtLetras(QWidget *parent) : CajaFamilia(parent)
{
    setTeclaEnter(true);
}

bool txtLetras::aceptaCaracter(QChar c) const
{
    if (soloDigitos_ && !c.isDigit())
        return false;
    return CajaFamilia::aceptaCaracter(c);
}
