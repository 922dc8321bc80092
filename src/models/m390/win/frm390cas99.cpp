/*
 * Shows the amounts that make up box 99 of the record in CL390, keeps their sum up to date and
 * stores the result. The first showing copies the record into the lines; Total and the user change
 * the adjustments, and Graba writes them back to the record and the editor before saving. CL390
 * must be set before the window is shown, because loading, Total and Graba all do nothing without
 * it.
 */
#include "models/m390/win/frm390cas99.h"

#include "bridge/win/bloquea_modelo.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "models/m390/cls390.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtnum.h"

namespace {

const FrmDesgloseCasilla::Textos kTextos = {
    "99",
    {"(+) Importe de casilla 01 (Página 2) .......", "(+) Importe de casilla 03 (Página 2) .......",
     "(+) Importe de casilla 05 (Página 2) .......", "(+) Modificaciones de bases aplicables ...",
     "(+) Otras modificaciones ......................", "(=) Casilla 99 ......................................."},
    "(Sumatorio total o parcial de las casillas 29 + 31)",
    "&Total casillas 29 + 31",
    "Sumatorio del importe de las casillas 29 y 31",
};

}

Frm390Cas99::Frm390Cas99(QWidget *parent) : FrmDesgloseCasilla(QStringLiteral("Frm390Cas99"), kTextos, parent)
{
    // The total follows every line.
    for (int i = 1; i < 6; ++i)
        connect(Txtclave[i], &CajaFamilia::Change, this, [this](int) { Suma(); });
}

bool Frm390Cas99::bloqueado() const
{
    return CL390 && CL390->Bloqueado;
}

void Frm390Cas99::showEvent(QShowEvent *e)
{
    // The load happens once per window: showing it again keeps the amounts typed so far.
    if (!cargada_ && CL390) {
        cargada_ = true;
        Txtclave[1]->setValor(CL390->C01);
        Txtclave[2]->setValor(CL390->b390_rob10);
        Txtclave[3]->setValor(CL390->b390_rob21);
        Txtclave[4]->setValor(CL390->C99Desglose);
        Txtclave[5]->setValor(CL390->C99DesMod);
        Suma();
        ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
        for (int i : {1, 2, 3, 6})
            Txtclave[i]->setLocked(true);
        if (bloqueado())
            for (int i : {4, 5})
                Txtclave[i]->setLocked(true);
        CmdTotal->setEnabled(!bloqueado());
        Qvtool1->setBotonVisible(Qvtool::Grabar, true);
        Qvtool1->HabiBoton(10, !bloqueado());
        adjustSize();
    }
    QDialog::showEvent(e);
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm390Cas99::Total()
{
    if (!CL390 || bloqueado())
        return;
    Txtclave[4]->setValor(CL390->C31 + CL390->C29);
    Suma();
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm390Cas99::Graba()
{
    if (!CL390 || bloqueado())
        return;
    Suma();
    CL390->Cas99Manual = QStringLiteral("S");
    CL390->C99Desglose = Txtclave[4]->Valor();
    CL390->C99DesMod = Txtclave[5]->Valor();
    CL390->C99 = Txtclave[6]->Valor();
    if (Editor)
        Editor->ponNumero(QStringLiteral("txtCla(99)"), CL390->C99);
    try {
        // Two results matter here: Guarda tells whether the save was let through, grabado whether
        // the record accepted it. The window closes when both are true.
        bool grabado = false;
        const auto graba = [&] { grabado = CL390->GrabarMod(false); };
        if (Guarda) {
            if (!Guarda(graba))
                return;
        } else {
            graba();
        }
        if (!grabado)
            return;
    } catch (const ErrorSql &) {
        return;   // the error was shown; the window stays open
    }
    ComunI::Mensaje(QStringLiteral("Datos guardados"), ComunI::vbInformation);
    accept();
}
