/*
 * Fills the six boxes of the box-80 breakdown and writes the result into the Cls303 record in
 * CL303, which must be set before the first show. That first showEvent loads the boxes through
 * CargaCasilla80, sums them and locks those that are not typed. TotalCasillas14 refills box 4 from
 * the database, and GrabaCasilla80 copies boxes 4 to 6 into the record; both return at once
 * without a record or when bloqueado() is true.
 */
#include "models/m303/win/frm303cas80.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m303/cls303.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtnum.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const FrmDesgloseCasilla::Textos kTextos = {
    "80",
    {"(+) Sumatorio de casillas 01 .................", "(+) Sumatorio de casillas 04 .................",
     "(+) Sumatorio de casillas 07 .................", "(+) Modificaciones de bases aplicables ...",
     "(+) Otras modificaciones ......................", "(=) Casilla 80 ......................................."},
    "(Sumatorio total o parcial de las casillas 14)",
    "&Total casillas 14",
    "Sumatorio del importe de las casillas 14",
};

// The parameters must keep the order of the ? marks: emp, apli, ano. SUM over no rows still gives
// one row holding NULL, which becomes 0 here. An ErrorSql is left for the caller to catch.
double suma(const QString &sql, const QString &campo, const Cls303 &r)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, sql, {r.Emp, v.Apli, Edition::actual().ano()}, v.ConnModelos);
    const double s = rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(campo)).aNumero();
    ModSQL::CierraRs(rs);
    return s;
}

}

Frm303Cas80::Frm303Cas80(QWidget *parent) : FrmDesgloseCasilla(QStringLiteral("Frm303Cas80"), kTextos, parent)
{
    ImgAyu = new QLabel(this);
    ImgAyu->setObjectName(QStringLiteral("ImgAyu"));
    ImgAyu->setPixmap(Imagenes::IconoMensaje(3, 20));
    ImgAyu->setCursor(Qt::PointingHandCursor);
    ImgAyu->installEventFilter(this);
    Arriba->addWidget(ImgAyu);
}

bool Frm303Cas80::bloqueado() const
{
    return SoloLectura || (CL303 && CL303->Bloqueado);
}

void Frm303Cas80::showEvent(QShowEvent *e)
{
    // The flag is set before loading, so a failed query is not retried on the next show and typed
    // values are not overwritten. After an ErrorSql the boxes filled so far stay and are still
    // summed.
    if (!cargada_) {
        cargada_ = true;
        try {
            CargaCasilla80();
        } catch (const ErrorSql &) {
        }
        SumaCasilla80();
        ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
        // Set after BloqueaModelo, so these locks hold whatever state that call left: boxes 1, 2,
        // 3 and 6 are computed even in an open return.
        for (int i : {1, 2, 3, 6})
            Txtclave[i]->setLocked(true);
        Txtclave[6]->setEnabled(false);
        adjustSize();
    }
    QDialog::showEvent(e);
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm303Cas80::CargaCasilla80()
{
    if (!CL303)
        return;
    // The query skips the last period (quarter 4 or month 12) because the record being edited
    // supplies it below. With quarters of 100, 200 and 300 saved and C01 at 400, box 1 shows 600 +
    // 400 = 1000; without the exclusion a saved fourth quarter would count twice.
    const QString sql = QStringLiteral("SELECT SUM(c01) AS c01, SUM(CBIva10) AS CBIva10, SUM(CBIva21) AS CBIva21 FROM mod303 "
                                       "WHERE emp = ? AND apli = ? AND ano = ? "
                                       "AND NOT ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))");
    Txtclave[1]->setValor(suma(sql, QStringLiteral("c01"), *CL303) + CL303->C01);
    Txtclave[2]->setValor(suma(sql, QStringLiteral("CBIva10"), *CL303) + CL303->CBIva10);
    Txtclave[3]->setValor(suma(sql, QStringLiteral("CBIva21"), *CL303) + CL303->CBIva21);
    Txtclave[4]->setValor(CL303->C80Desglose);
    Txtclave[5]->setValor(CL303->C80DesMod);
}

void Frm303Cas80::SumaCasilla80()
{
    Suma();
}

void Frm303Cas80::TotalCasillas14()
{
    if (!CL303 || bloqueado())
        return;
    try {
        Txtclave[4]->setValor(suma(QStringLiteral("SELECT SUM(C14Sum) AS C14Sum FROM mod303 WHERE emp = ? AND apli = ? "
                                                  "AND ano = ?"),
                                   QStringLiteral("C14Sum"), *CL303));
    } catch (const ErrorSql &) {
        return;
    }
    SumaCasilla80();
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm303Cas80::GrabaCasilla80()
{
    if (!CL303 || bloqueado())
        return;
    // Summing again first keeps the stored C80 in step with boxes 4 and 5, even if the last edit
    // has not yet lost the focus.
    SumaCasilla80();
    CL303->Cas80Manual = QStringLiteral("S");
    CL303->C80Desglose = Txtclave[4]->Valor();
    CL303->C80DesMod = Txtclave[5]->Valor();
    CL303->C80 = Txtclave[6]->Valor();
    grabada_ = true;
    accept();
}

bool Frm303Cas80::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && o == ImgAyu) {
        Mutilidades::AbreDocumento(QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebSoporte"),
                                                                                 QStringLiteral("www.kardo.es"))
                                       + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2() + QStringLiteral(".pdf"),
                                   1);
        return true;
    }
    if (e->type() == QEvent::FocusOut)
        for (int i = 1; i <= 6; ++i)
            if (o == Txtclave[i])
                SumaCasilla80();
    return FrmDesgloseCasilla::eventFilter(o, e);
}
