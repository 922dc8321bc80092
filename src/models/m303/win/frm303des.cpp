/*
 * Shows a table of bases and quotas by tax rate for one group of boxes of a Cls303 record and
 * copies the typed values back on acceptance. Static Panel tables tie each rate to two record
 * fields and two box names, so the window code is the same for every panel. On the first show,
 * carga() builds the grid from the chosen panel and loads the record; sumaTotales() then follows
 * each change, and Cerrar() writes the boxes back unless the user cancels or the return is locked.
 * Boxes and total labels are found by object name, so a name must be unique within its panel. Keys
 * typed in the boxes pass through eventFilter() and guardaTecla() first, which can refuse them.
 */
#include "models/m303/win/frm303des.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/navegacion.h"
#include "data/interaccion.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>

namespace Desglose303 {

namespace {

using C = Cls303;

// Three rates of a deductible group: bases and quotas at 4, 10 and 21 %.
std::vector<Tipo> tres(double C::*b4, double C::*c4, double C::*b10, double C::*c10, double C::*b21, double C::*c21)
{
    // The six arguments alternate base and quota and share one type, so a swapped pair compiles
    // and silently crosses two fields. Every panel built here reuses the names TxtB4 to TxtC21,
    // which works because a window shows a single panel.
    return {{"4", b4, c4, "TxtB4", "TxtC4"}, {"10", b10, c10, "TxtB10", "TxtC10"}, {"21", b21, c21, "TxtB21", "TxtC21"}};
}

// One untitled block in column 0 with a totals row. The empty title makes carga() leave out the
// title row, so the Bases/Cuotas headings come first.
Panel des(const char *titulo, std::vector<Tipo> tipos)
{
    return Panel{titulo, {Bloque{"", 0, std::move(tipos), true, "LblB2", "LblC2"}}};
}

}

// Looks the panel up by its number, counted from 1 in the order of the table, so inserting an
// entry in the middle renumbers those after it. The pointer refers to a static table and stays
// valid for the whole run; nobody has to free it.
const Panel *PanelDes(const QString &tipo)
{
    // In the seventh panel the box names do not follow the rates: Tbas7 belongs to 8.5 and Tbas8
    // to 9. The pairing comes only from these rows, so it must not be deduced from a name.
    static const std::vector<Panel> p = {
        des("Cuota operaciones interiores", tres(&C::C2204, &C::C2304, &C::C2210, &C::C2310, &C::C2221, &C::C2321)),
        des("Cuota operaciones interiores (BI)", tres(&C::C2404, &C::C2504, &C::C2410, &C::C2510, &C::C2421, &C::C2521)),
        des("Cuotas satisfechas en importaciones",
            tres(&C::C2604, &C::C2704, &C::C2610, &C::C2710, &C::C2621, &C::C2721)),
        des("Cuotas satisfechas en importaciones (BI)",
            tres(&C::C2804, &C::C2904, &C::C2810, &C::C2910, &C::C2821, &C::C2921)),
        des("Adquisiciones intracomunitarias", tres(&C::C3004, &C::C3104, &C::C3010, &C::C3110, &C::C3021, &C::C3121)),
        des("Adquisiciones intracomunitarias (BI)",
            tres(&C::C3204, &C::C3304, &C::C3210, &C::C3310, &C::C3221, &C::C3321)),
        Panel{"Comp. Régimen especial AG. y pesca",
              {Bloque{"", 0,
                      {{"7.5", &C::C3407B, &C::C3407, "Tbas4", "Tcuo4"},
                       {"8.5", &C::C3408B, &C::C3408, "Tbas7", "Tcuo7"},
                       {"9", &C::C3400B, &C::C3400, "Tbas8", "Tcuo8"},
                       {"10", &C::C3410B, &C::C3410, "Tbas10", "Tcuo10"},
                       {"10.5", &C::C34105B, &C::C34105, "Tbas16", "Tcuo16"},
                       {"12", &C::C3412B, &C::C3412, "Tbas18", "Tcuo18"}},
                      true, "LblB1", "LblC1"}}},
        des("Cuota Op. Interiores adq. Intrac. servicios",
            tres(&C::C22Ai04, &C::C23Ai04, &C::C22Ai10, &C::C23Ai10, &C::C22Ai21, &C::C23Ai21)),
        des("Cuota Op. Interiores otros supuestos ISP",
            tres(&C::C22Ot04, &C::C23Ot04, &C::C22Ot10, &C::C23Ot10, &C::C22Ot21, &C::C23Ot21)),
        des("Cuota Op. Interiores criterio de caja",
            tres(&C::C2204Cc, &C::C2304Cc, &C::C2210Cc, &C::C2310Cc, &C::C2221Cc, &C::C2321Cc)),
        des("Cuota Op. Interiores criterio caja (BI)",
            tres(&C::C2404Cc, &C::C2504Cc, &C::C2410Cc, &C::C2510Cc, &C::C2421Cc, &C::C2521Cc)),
    };
    bool ok = false;
    const int n = tipo.toInt(&ok);
    // Text that is not a number, or a number outside the table, gives nullptr: with eleven panels,
    // "1" returns the first entry and "11" the last, while "0", "12" and "abc" return none.
    // Callers have to handle that null.
    return ok && n >= 1 && n <= int(p.size()) ? &p[std::size_t(n - 1)] : nullptr;
}

// Same lookup as PanelDes over a second, independent table, so the same number means a different
// panel in each: "1" is interior operations there and intra-community acquisitions here.
const Panel *PanelDes1(const QString &tipo)
{
    // The lambda runs once, on the first call. The order of the push_back calls fixes the panel
    // numbers, 1 to 7.
    static const std::vector<Panel> p = [] {
        std::vector<Panel> v;
        // Two blocks side by side, in columns 0 and 1. Each needs its own pair of total labels
        // (LblB2/LblC2 and LblB1/LblC1), since sumaTotales() looks them up by name and would
        // otherwise write both sums into the same label.
        v.push_back(Panel{"Adquisiciones intracomunitarias de bienes y servicios",
                          {Bloque{"Adquisiciones intracom. bienes", 0,
                                  {{"4", &C::Ai1, &C::Ai2, "TxtAi1", "TxtAi2"},
                                   {"10", &C::AI11, &C::AI12, "TxtAi11", "TxtAi12"},
                                   {"21", &C::AI13, &C::AI14, "TxtAi13", "TxtAi14"}},
                                  true, "LblB2", "LblC2"},
                           Bloque{"Adquisiciones intracom. servicios", 1,
                                  {{"4", &C::Is1, &C::Is2, "TxtIs1", "TxtIs2"},
                                   {"10", &C::IS11, &C::IS12, "TxtIs11", "TxtIs12"},
                                   {"21", &C::IS13, &C::IS14, "TxtIs13", "TxtIs14"}},
                                  true, "LblB1", "LblC1"}}});
        v.push_back(Panel{"Otas op. inversión sujeto pasivo",
                          {Bloque{"", 0,
                                  {{"4", &C::IsOt1, &C::IsOt2, "TxtIsOt1", "TxtIsOt2"},
                                   {"10", &C::IsOt11, &C::IsOt12, "TxtIsOt11", "TxtIsOt12"},
                                   {"21", &C::IsOt13, &C::IsOt14, "TxtIsOt13", "TxtIsOt14"}},
                                  true, "LblB3", "LblC3"}}});
        // Blocks with the same column number stack in the order listed, so each cash-criterion
        // block lands under the seven-rate block of its column. The rates 7, 8, 16 and 18 are
        // former Spanish VAT rates, which corrections of older operations can still carry.
        v.push_back(Panel{"Modificación bases y cuotas",
                          {Bloque{"Régimen general", 0,
                                  {{"4", &C::Bc1, &C::Bc2, "TxtBc1", "TxtBc2"},
                                   {"7", &C::C04, &C::C06, "TxtCla4", "TxtCla6"},
                                   {"8", &C::CBIva8, &C::CCIva8, "txtBIva8", "txtCIva8"},
                                   {"10", &C::Bc3, &C::Bc4, "TxtBc3", "TxtBc4"},
                                   {"16", &C::C07, &C::C09, "TxtCla7", "TxtCla9"},
                                   {"18", &C::CBIva18, &C::CCIva18, "txtBIva18", "txtCIva18"},
                                   {"21", &C::Bc5, &C::Bc6, "TxtBc5", "TxtBc6"}}},
                           Bloque{"Criterio de caja", 0,
                                  {{"4", &C::BcCc1, &C::BcCc2, "TxtBcCc1", "TxtBcCc2"},
                                   {"10", &C::BcCc3, &C::BcCc4, "TxtBcCc3", "TxtBcCc4"},
                                   {"21", &C::BcCc5, &C::BcCc6, "TxtBcCc5", "TxtBcCc6"}}},
                           Bloque{"Concurso de acreedores", 1,
                                  {{"4", &C::BcCa1, &C::BcCa2, "TxtBcCA1", "TxtBcCA2"},
                                   {"7", &C::BcCa3, &C::BcCa4, "TxtBcCA3", "TxtBcCA4"},
                                   {"8", &C::BcCa5, &C::BcCa6, "TxtBcCA5", "TxtBcCA6"},
                                   {"10", &C::BcCa7, &C::BcCa8, "TxtBcCA7", "TxtBcCA8"},
                                   {"16", &C::BcCa9, &C::BcCa10, "TxtBcCA9", "TxtBcCA10"},
                                   {"18", &C::BcCa11, &C::BcCa12, "TxtBcCA11", "TxtBcCA12"},
                                   {"21", &C::BcCa13, &C::BcCa14, "TxtBcCA13", "TxtBcCA14"}}},
                           Bloque{"Criterio de caja", 1,
                                  {{"4", &C::BcCaCc1, &C::BcCaCc2, "TxtBcCACc1", "TxtBcCACc2"},
                                   {"10", &C::BcCaCc3, &C::BcCaCc4, "TxtBcCACc3", "TxtBcCACc4"},
                                   {"21", &C::BcCaCc5, &C::BcCaCc6, "TxtBcCACc5", "TxtBcCACc6"}}}}});
        v.push_back(Panel{"Modificación bases y cuotas RE",
                          {Bloque{"Recargo de equivalencia", 0,
                                  {{"0.5", &C::C13, &C::C15, "TxtCla13", "TxtCla15"},
                                   {"1", &C::CBRec8, &C::CCRec8, "txtBRec8", "txtCRec8"},
                                   {"1.4", &C::C16, &C::C18, "TxtCla16", "TxtCla18"},
                                   {"4", &C::CBRec18, &C::CCRec18, "txtBRec18", "txtCRec18"},
                                   {"5.2", &C::Br21, &C::Cr21, "TxtBr21", "TxtCr21"}}},
                           Bloque{"Criterio de caja", 0,
                                  {{"0.5", &C::Br1Cc, &C::Br2Cc, "TxtBr1Cc", "TxtBr2Cc"},
                                   {"1.4", &C::Br3Cc, &C::Br4Cc, "TxtBr3Cc", "TxtBr4Cc"},
                                   {"5.2", &C::Br5Cc, &C::Br6Cc, "TxtBr5Cc", "TxtBr6Cc"}}},
                           Bloque{"Concurso de acreedores", 1,
                                  {{"0.5", &C::Br1Ca, &C::Br2Ca, "TxtBr1Ca", "TxtBr2Ca"},
                                   {"1", &C::Br3Ca, &C::Br4Ca, "TxtBr3Ca", "TxtBr4Ca"},
                                   {"1.4", &C::Br5Ca, &C::Br6Ca, "TxtBr5Ca", "TxtBr6Ca"},
                                   {"4", &C::Br7Ca, &C::Br8Ca, "TxtBr7Ca", "TxtBr8Ca"},
                                   {"5.2", &C::Br9Ca, &C::Br10Ca, "TxtBr9Ca", "TxtBr10Ca"}}},
                           Bloque{"Criterio de caja", 1,
                                  {{"0.5", &C::Br1CaCc, &C::Br2CaCc, "TxtBr1CaCc", "TxtBr2CaCc"},
                                   {"1.4", &C::Br3CaCc, &C::Br4CaCc, "TxtBr3CaCc", "TxtBr4CaCc"},
                                   {"5.2", &C::Br5CaCc, &C::Br6CaCc, "TxtBr5CaCc", "TxtBr6CaCc"}}}}});
        const char *rcc5 = "Importes de las entregas de bienes y prestaciones de servicios a las que se les aplicó "
                           "el RCC hubieran resultado devengadas";
        const char *rcc6 = "Adquisiciones de bienes y servicios a las que sea de aplicación o afecte el RCC";
        v.push_back(Panel{"Acogidos/destinatarios RCC",
                          {Bloque{rcc5, 0,
                                  {{"4", &C::C6204, &C::C6304, "TxtBcc4", "TxtCcc4"},
                                   {"10", &C::C6210, &C::C6310, "TxtBcc10", "TxtCcc10"},
                                   {"21", &C::C6221, &C::C6321, "TxtBcc21", "TxtCcc21"}},
                                  true, "LblBcc", "LblCcc"}}});
        // Panel 6 repeats the window title, box names and label names of panel 5 but is bound to
        // other record fields (C74xx/C75xx instead of C62xx/C63xx). Only the block title tells the
        // user which of the two is open.
        v.push_back(Panel{"Acogidos/destinatarios RCC",
                          {Bloque{rcc6, 0,
                                  {{"4", &C::C7404, &C::C7504, "TxtBcc4", "TxtCcc4"},
                                   {"10", &C::C7410, &C::C7510, "TxtBcc10", "TxtCcc10"},
                                   {"21", &C::C7421, &C::C7521, "TxtBcc21", "TxtCcc21"}},
                                  true, "LblBcc", "LblCcc"}}});
        // Rectifications: four column blocks, current operations over investment goods.
        v.push_back(Panel{
            "Rectificaciones de deducciones",
            {Bloque{"Operaciones interiores", 0,
                    {{"4", &C::C2204R, &C::C2304R, "Txt2204r", "Txt2304r"},
                     {"7", &C::C2207, &C::C2307, "Txt2207", "Txt2307"},
                     {"8", &C::C2208, &C::C2308, "Txt2208", "Txt2308"},
                     {"10", &C::C2210R, &C::C2310R, "Txt2210r", "Txt2310r"},
                     {"16", &C::C2216, &C::C2316, "Txt2216", "Txt2316"},
                     {"18", &C::C2218, &C::C2318, "Txt2218", "Txt2318"},
                     {"21", &C::C2221R, &C::C2321R, "Txt2221r", "Txt2321r"}}},
             Bloque{"Bienes de inversión ", 0,
                    {{"4", &C::C2404R, &C::C2504R, "Txt2404r", "Txt2504r"},
                     {"7", &C::C2407, &C::C2507, "Txt2407", "Txt2507"},
                     {"8", &C::C2408, &C::C2508, "Txt2408", "Txt2508"},
                     {"10", &C::C2410R, &C::C2510R, "Txt2410r", "Txt2510r"},
                     {"16", &C::C2416, &C::C2516, "Txt2416", "Txt2516"},
                     {"18", &C::C2418, &C::C2518, "Txt2418", "Txt2518"},
                     {"21", &C::C2421R, &C::C2521R, "Txt2421r", "Txt2521r"}}},
             Bloque{"Intracomunitarias", 1,
                    {{"4", &C::C3004R, &C::C3104R, "Txt3004r", "Txt3104r"},
                     {"7", &C::C3007, &C::C3107, "Txt3007", "Txt3107"},
                     {"8", &C::C3008, &C::C3108, "Txt3008", "Txt3108"},
                     {"10", &C::C3010R, &C::C3110R, "Txt3010r", "Txt3110r"},
                     {"16", &C::C3016, &C::C3116, "Txt3016", "Txt3116"},
                     {"18", &C::C3018, &C::C3118, "Txt3018", "Txt3118"},
                     {"21", &C::C3021R, &C::C3121R, "Txt3021r", "Txt3121r"}}},
             Bloque{"Bienes de inversión ", 1,
                    {{"4", &C::C3204R, &C::C3304R, "Txt3204r", "Txt3304r"},
                     {"7", &C::C3207, &C::C3307, "Txt3207", "Txt3307"},
                     {"8", &C::C3208, &C::C3308, "Txt3208", "Txt3308"},
                     {"10", &C::C3210R, &C::C3310R, "Txt3210r", "Txt3310r"},
                     {"16", &C::C3216, &C::C3316, "Txt3216", "Txt3316"},
                     {"18", &C::C3218, &C::C3318, "Txt3218", "Txt3318"},
                     {"21", &C::C3221R, &C::C3321R, "Txt3221r", "Txt3321r"}}},
             Bloque{"Importaciones", 2,
                    {{"4", &C::C2604R, &C::C2704R, "Txt2604r", "Txt2704r"},
                     {"7", &C::C2607, &C::C2707, "Txt2607", "Txt2707"},
                     {"8", &C::C2608, &C::C2708, "Txt2608", "Txt2708"},
                     {"10", &C::C2610R, &C::C2710R, "Txt2610r", "Txt2710r"},
                     {"16", &C::C2616, &C::C2716, "Txt2616", "Txt2716"},
                     {"18", &C::C2618, &C::C2718, "Txt2618", "Txt2718"},
                     {"21", &C::C2621R, &C::C2721R, "Txt2621r", "Txt2721r"}}},
             Bloque{"Bienes de inversión ", 2,
                    {{"4", &C::C2804R, &C::C2904R, "Txt2804r", "Txt2904r"},
                     {"7", &C::C2807, &C::C2907, "Txt2807", "Txt2907"},
                     {"8", &C::C2808, &C::C2908, "Txt2808", "Txt2908"},
                     {"10", &C::C2810R, &C::C2910R, "Txt2810r", "Txt2910r"},
                     {"16", &C::C2816, &C::C2916, "Txt2816", "Txt2916"},
                     {"18", &C::C2818, &C::C2918, "Txt2818", "Txt2918"},
                     {"21", &C::C2821R, &C::C2921R, "Txt2821r", "Txt2921r"}}},
             Bloque{"Criterio de caja", 3,
                    {{"4", &C::C2204CcR, &C::C2304CcR, "Txt2204CcR", "Txt2304CcR"},
                     {"10", &C::C2210CcR, &C::C2310CcR, "Txt2210CcR", "Txt2310CcR"},
                     {"21", &C::C2221CcR, &C::C2321CcR, "Txt2221CcR", "Txt2321CcR"}}},
             Bloque{"Bienes de inversión ", 3,
                    {{"4", &C::C2404CcR, &C::C2504CcR, "Txt2404CcR", "Txt2504CcR"},
                     {"10", &C::C2410CcR, &C::C2510CcR, "Txt2410CcR", "Txt2510CcR"},
                     {"21", &C::C2421CcR, &C::C2521CcR, "Txt2421CcR", "Txt2521CcR"}}}}});
        return v;
    }();
    bool ok = false;
    const int n = tipo.toInt(&ok);
    return ok && n >= 1 && n <= int(p.size()) ? &p[std::size_t(n - 1)] : nullptr;
}

}

using namespace Desglose303;

namespace {

QString formatoTotal(double v)
{
    return txtNum::Formatea(v, 2, true);
}

// The object name is what lets total() and sumaTotales() find the label again later.
QLabel *rotulo(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

}

// Builds only the frame: lock images, title, buttons and an empty body. The grid waits for carga()
// on the first show, so CL303, SoloLectura and the choice of panel have to be in place by then.
VentanaDesglose303::VentanaDesglose303(const QString &nombre, const QString &titulo, QWidget *parent) : QDialog(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = rotulo(QStringLiteral("ImgBloqueo"), QString(), this);
    LblBloqueo = rotulo(QStringLiteral("LblBloqueo"), QStringLiteral("Modelo bloqueado"), this);
    // Routes clicks on the label to eventFilter(), which explains where the lock is changed.
    LblBloqueo->installEventFilter(this);
    Label3 = rotulo(QStringLiteral("Label3"), QString(), this);
    QFont b = Label3->font();
    b.setBold(true);
    b.setPointSize(b.pointSize() + 2);
    Label3->setFont(b);
    CmdGra = new QvBoton(QStringLiteral("Aceptar"), this);
    CmdGra->setObjectName(QStringLiteral("CmdGra"));
    CmdSal = new QvBoton(QStringLiteral("Cancelar"), this);
    CmdSal->setObjectName(QStringLiteral("CmdSal"));
    CmdSal->setTag(QStringLiteral("NO"));
    // Buttons in a QDialog are autoDefault by default, so Enter could press one of them. Turning
    // it off leaves Enter to eventFilter(), which uses it to step through the boxes.
    CmdGra->setAutoDefault(false);
    CmdSal->setAutoDefault(false);
    connect(CmdGra, &QPushButton::clicked, this, [this] { Cerrar(false); });
    connect(CmdSal, &QPushButton::clicked, this, [this] { Cerrar(true); });

    cuerpo_ = new QWidget(this);
    cuerpo_->setObjectName(QStringLiteral("Pic"));
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(ImgBloqueo);
    arriba->addWidget(LblBloqueo);
    arriba->addStretch(1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdGra);
    botones->addWidget(CmdSal);
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(Label3);
    v->addWidget(cuerpo_, 1);
    v->addLayout(botones);
}

Frm303Des::Frm303Des(QWidget *parent)
    : VentanaDesglose303(QStringLiteral("Frm303Des"), QStringLiteral("Adquisiciones Intracomunitarias ( B.I. )"), parent)
{
}

Frm303Des1::Frm303Des1(QWidget *parent) : VentanaDesglose303(QStringLiteral("Frm303Des1"), QStringLiteral("Desglose"), parent)
{
}

// Searches all descendants, so boxes inside cuerpo_ are found. Gives nullptr for an unknown name,
// and for every name until carga() has created the boxes.
txtNum *VentanaDesglose303::caja(const QString &nombre) const
{
    return findChild<txtNum *>(nombre);
}

// Returns the label's formatted text, not a number, and an empty string if the panel has no label
// of that name.
QString VentanaDesglose303::total(const QString &nombre) const
{
    auto *l = findChild<QLabel *>(nombre);
    return l ? l->text() : QString();
}

void VentanaDesglose303::showEvent(QShowEvent *e)
{
    // A second run would add another set of boxes with the same names, so the flag lets carga()
    // run once. A window hidden and shown again keeps its boxes as they were left.
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
    QDialog::showEvent(e);
    if (!cajas_.empty())
        cajas_.front()->setFocus();
}

void VentanaDesglose303::carga()
{
    // Without a panel the window still opens with an empty body: no boxes are created, and the
    // steps after the loops still run.
    const Panel *p = panel();
    if (p)
        Label3->setText(QString::fromUtf8(p->titulo));
    auto *g = new QGridLayout(cuerpo_);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    // Next free grid row of each block column. The four entries limit Bloque::columna to 0 to 3.
    int filaColumna[4] = {0, 0, 0, 0};
    // Investment-goods blocks are recognised by their exact title, including its trailing space;
    // changing that text in the table would lose the alignment. A titled block of seven rates
    // without totals takes 1 + 1 + 7 = 9 rows, so the band starts at row 9. The cash-criterion
    // column, with three rates, would be free at row 5 and is moved down to 9 to line up with the
    // others.
    int banda = 0;   // the row below the longest first block of a column
    if (p)
        for (const Bloque &b : p->bloques)
            if (QString::fromUtf8(b.titulo) != QStringLiteral("Bienes de inversión "))
                banda = std::max(banda, (*b.titulo ? 1 : 0) + 1 + int(b.tipos.size()) + (b.totales ? 1 : 0));
    if (p) {
        for (const Bloque &b : p->bloques) {
            // Each block column spans four grid columns: base, rate, quota and a gap. Block column
            // 1 therefore has its bases in grid column 4, rates in 5 and quotas in 6, with 7 as
            // the gap.
            const int col = b.columna * 4;
            // A reference, so each increment below also moves the start of the next block in the
            // same column.
            int &f = filaColumna[b.columna];
            // The investment-goods band starts on one row across the columns.
            if (QString::fromUtf8(b.titulo) == QStringLiteral("Bienes de inversión "))
                f = std::max(f, banda);
            auto *tit = new QLabel(QString::fromUtf8(b.titulo), cuerpo_);
            tit->setWordWrap(true);
            QFont n = tit->font();
            n.setBold(true);
            tit->setFont(n);
            if (*b.titulo)
                g->addWidget(tit, f++, col, 1, 3);
            g->addWidget(new QLabel(QStringLiteral("Bases"), cuerpo_), f, col, Qt::AlignCenter);
            g->addWidget(new QLabel(QStringLiteral("Cuotas"), cuerpo_), f, col + 2, Qt::AlignCenter);
            ++f;
            for (const Desglose303::Tipo &t : b.tipos) {
                // k = 0 makes the base box and k = 1 the quota box. This creation order is also
                // the order of cajas_, on which the tab sequence, the initial focus and the test
                // for the last box depend.
                for (int k = 0; k < 2; ++k) {
                    auto *c = new txtNum(cuerpo_);
                    c->setObjectName(QString::fromUtf8(k == 0 ? t.cajaBase : t.cajaCuota));
                    c->setEnteros(13);
                    c->setDecimales(2);
                    c->setNegativos(true);
                    c->setFixedWidth(110);
                    c->setAlignment(Qt::AlignRight);
                    // The table holds pointers to members, so the same expression reads whichever
                    // field the row names. Without a record the boxes start at 0.
                    c->setValor(CL303 ? CL303->*(k == 0 ? t.base : t.cuota) : 0);
                    c->installEventFilter(this);
                    // Connected after setValor, so loading the values does not trigger a sum for
                    // each box while the grid is still incomplete; one call after the loops covers
                    // them all.
                    connect(c, &CajaFamilia::Change, this, [this](int) { sumaTotales(); });
                    g->addWidget(c, f, col + k * 2);
                    cajas_.push_back(c);
                }
                auto *tipo = new QLabel(QString::fromUtf8(t.tipo), cuerpo_);
                tipo->setAlignment(Qt::AlignCenter);
                tipo->setMinimumWidth(34);
                g->addWidget(tipo, f, col + 1);
                ++f;
            }
            if (b.totales) {
                for (int k = 0; k < 2; ++k) {
                    QLabel *l = rotulo(QString::fromUtf8(k == 0 ? b.totalBase : b.totalCuota), QString(), cuerpo_);
                    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    l->setFrameShape(QFrame::StyledPanel);
                    g->addWidget(l, f, col + k * 2);
                }
                ++f;
            }
            g->setColumnMinimumWidth(col + 3, 16);
        }
    }
    // The focus runs block by block, each row base then quota.
    for (std::size_t i = 1; i < cajas_.size(); ++i)
        setTabOrder(cajas_[i - 1], cajas_[i]);
    sumaTotales();
    // Has to come after the loops, because the boxes to be locked do not exist before them.
    ModComImpConKex::BloqueaModelo(this, SoloLectura || (CL303 && CL303->Bloqueado), true);
    // A record whose List is "G" starts with permission to modify, so guardaTecla() never asks
    // about later periods for it.
    puedeModificar_ = CL303 && CL303->List == QLatin1String("G");
    adjustSize();
}

// Adds up the boxes as they stand on screen, not the record, so the totals follow typing before
// anything is accepted. Bases of 100, 200 and 300 put 600 in the base label; quotas are summed
// apart. Blocks without totals are skipped, and a name that finds no box adds nothing.
void VentanaDesglose303::sumaTotales()
{
    const Panel *p = panel();
    if (!p)
        return;
    for (const Bloque &b : p->bloques) {
        if (!b.totales)
            continue;
        double sb = 0, sc = 0;
        for (const Desglose303::Tipo &t : b.tipos) {
            if (txtNum *c = caja(QString::fromUtf8(t.cajaBase)))
                sb += c->Valor();
            if (txtNum *c = caja(QString::fromUtf8(t.cajaCuota)))
                sc += c->Valor();
        }
        if (auto *l = findChild<QLabel *>(QString::fromUtf8(b.totalBase)))
            l->setText(formatoTotal(sb));
        if (auto *l = findChild<QLabel *>(QString::fromUtf8(b.totalCuota)))
            l->setText(formatoTotal(sc));
    }
}

// Both buttons, Escape and Enter in the last box end here. The window is hidden rather than
// finished with a dialog result, so aceptada_ is what records that values were written.
void VentanaDesglose303::Cerrar(bool SinGrabar)
{
    // Accepting a locked or filed return writes nothing either.
    if (!SinGrabar && CL303 && !(SoloLectura || CL303->Bloqueado)) {
        if (const Panel *p = panel()) {
            for (const Bloque &b : p->bloques)
                for (const Desglose303::Tipo &t : b.tipos) {
                    // Relies on carga() having built a box for each row: caja() is used without a
                    // null test, so panel() must still give the panel that was shown. The totals
                    // are not stored, only bases and quotas.
                    CL303->*t.base = caja(QString::fromUtf8(t.cajaBase))->Valor();
                    CL303->*t.cuota = caja(QString::fromUtf8(t.cajaCuota))->Valor();
                }
            // Set only after a write; cancelling, a locked return or a missing panel leaves it as
            // it was.
            aceptada_ = true;
        }
    }
    hide();
}

// Decides whether a key may act on a box. tecla is both input and output: a refusal sets it to 0
// and returns false. Code 0 on entry means no character and passes, as does Escape (27).
bool VentanaDesglose303::guardaTecla(int &tecla)
{
    if (tecla == 0 || tecla == 27)
        return true;
    const bool bloqueado = SoloLectura || (CL303 && CL303->Bloqueado);
    // The question about later periods comes with the first key, Enter included, and not on
    // opening. A yes is kept in puedeModificar_ and not asked again; a no drops this key, and the
    // next one asks anew. A locked return skips the question.
    if (!bloqueado && !puedeModificar_ && CL303) {
        puedeModificar_ = ComunMod::AvisoPeriodosPosteriores(QStringLiteral("303"), CL303->Emp, CL303->Per,
                                                             QStringLiteral("M"));
        if (!puedeModificar_)
            tecla = 0;
    }
    // With Mod340 at "S" no character is let through, but Enter (13) stays allowed so that the
    // user can still move through the boxes. If the previous check has already zeroed the key,
    // this second message does not appear.
    if (tecla != 0 && tecla != 13 && Mod340 == QLatin1String("S")) {
        ComunI::Mensaje(QStringLiteral("La Empresa tiene asociado el Suministro Inmediato de Información.\r\n\r\n")
                            + QStringLiteral("NO se puede modificar el modelo"),
                        ComunI::vbInformation);
        tecla = 0;
    }
    return tecla != 0;
}

// Receives the events of every box and of the lock label. Returning true stops the event there, so
// a refused character never reaches the box.
bool VentanaDesglose303::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && o == LblBloqueo) {
        ComunI::Mensaje(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo."),
                        ComunI::vbInformation);
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Tested before guardaTecla(), so leaving with Escape never raises a question or a
        // message.
        if (k->key() == Qt::Key_Escape) {
            Cerrar(true);
            return true;
        }
        int tecla = Familia::codigoTecla(k);
        // Keys without text, such as the arrows, bypass the guard because they change nothing.
        // Enter is added by its code in case it arrives without text, and Tab (9) is left out
        // below so that moving on never asks for permission.
        const bool caracter = !k->text().isEmpty() || tecla == 13;
        if (caracter && tecla != 9) {
            if (!guardaTecla(tecla))
                return true;
            // Elsewhere focusNextChild() follows the tab order set in carga(): base, quota, then
            // the next row. Enter is consumed in both cases, so the box itself does not handle it.
            if (tecla == 13) {
                // Enter in the last box accepts; elsewhere it moves on.
                if (!cajas_.empty() && o == cajas_.back())
                    Cerrar(false);
                else
                    focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Catches Escape when the focus is outside the boxes, for example on a button. QDialog would
// answer it with reject(); going through Cerrar(true) gives the same exit as Cancelar.
void VentanaDesglose303::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Cerrar(true);
        return;
    }
    QDialog::keyPressEvent(e);
}
