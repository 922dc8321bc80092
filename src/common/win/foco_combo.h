#pragma once
// The focus on a combo box, as the 193 editor's key handlers ask for it.

#include <QComboBox>
#include <QVariant>

namespace ComunI {
inline QVariant FocoCombo(QComboBox *combo)
{
    if (combo)
        combo->setFocus();
    return QVariant();
}
}
