// The simplified-regime page of the 303 editor: the agricultural and simplified-regime
// activity lines, their browsing, saving and deletion, and which of their boxes take typing.

#include "models/m303/win/frm303.h"

#include "data/errorsql.h"
#include "data/interaccion.h"
#include "models/m303/win/cajas303.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

using namespace Piezas303;

namespace {

// One kind of activity lines as its moves see them: the label with the line's number
// (or "Nuevo"), the record's current line and its look-ups, and the display of a line.
struct LineasActividad {
    // The label's text is also the state of the browsing: "Nuevo" means a line not stored yet,
    // anything else is read as the line's number. siguienteLinea and anteriorLinea branch on that
    // text, so a change of wording must reach them and grabaActividades too.
    QLabel *numero;
    // A reference to the record's own counter, not a copy: assigning it moves the record to
    // another line. It has to be set before muestra, which receives only the text for the label
    // and leaves the record to load its current line.
    int &actual;
    // Look-ups run at the moment of the move, not when the struct is built. A result of 0 means
    // there is no such line, and each of them may throw ErrorSql.
    std::function<int()> ultima, siguiente, anterior;
    std::function<void(const QString &)> muestra;
};

// Binds the shared moves to the agricultural counter and look-ups. The lambdas hold the record by
// reference, which is enough because the struct is built as a temporary for a single move and is
// not kept.
LineasActividad agricolas(Cls303 &r, QLabel *numero, std::function<void(const QString &)> muestra)
{
    return {numero, r.NumActAgri, [&r] { return r.UltActAgricola(); }, [&r] { return r.SigActAgricola(); },
            [&r] { return r.AntActAgricola(); }, std::move(muestra)};
}

// Same binding for the simplified-regime lines. The values are placed by position, so their order
// must follow the fields of LineasActividad: last, next, previous, then the display.
LineasActividad simplificadas(Cls303 &r, QLabel *numero, std::function<void(const QString &)> muestra)
{
    return {numero, r.NumRegSimpl, [&r] { return r.UltRegSimplificado(); }, [&r] { return r.SigRegSimplificado(); },
            [&r] { return r.AntRegSimplificado(); }, std::move(muestra)};
}

// The "Actividad Nº" row of a kind of activity lines: the line's number, the previous and
// next buttons and the delete button, named after the kind (suffix) and its delete index.
QHBoxLayout *filaNavegacion(QWidget *padre, const QString &sufijo, int borrado, QLabel *&numero, QvBoton *&anterior,
                            QvBoton *&siguiente, QvBoton *&borrar)
{
    // The four pointers are output parameters: the caller passes the window's members and finds
    // them set on return. The suffix "Ag" with index 1 yields LblNumAcAg, CmdAntAg, CmdSigAg and
    // cmdBorrAct(1).
    numero = rotulo(QStringLiteral("LblNumAc") + sufijo, QStringLiteral("0"), padre);
    anterior = new QvBoton(QStringLiteral("<"), padre);
    anterior->setObjectName(QStringLiteral("CmdAnt") + sufijo);
    siguiente = new QvBoton(QStringLiteral(">"), padre);
    siguiente->setObjectName(QStringLiteral("CmdSig") + sufijo);
    borrar = new QvBoton(QStringLiteral("Borrar"), padre);
    borrar->setObjectName(QStringLiteral("cmdBorrAct(%1)").arg(borrado));
    auto *fila = new QHBoxLayout;
    fila->addWidget(rotulo(QString(), QStringLiteral("Actividad Nº"), padre));
    // The list type is spelled out because a label and buttons have different pointer types, from
    // which the loop could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{numero, anterior, siguiente, borrar})
        fila->addWidget(w);
    fila->addStretch(1);
    return fila;
}

void siguienteLinea(const LineasActividad &l)
{
    // A new line has nothing after it; moving on would number a second new line without the first
    // being stored.
    if (l.numero->text() == QLatin1String("Nuevo"))
        return;
    try {
        // On the last stored line the move opens a new one. With 3 as the highest number and "3"
        // in the label, the current line becomes 4 and the label "Nuevo"; with "1" in the label it
        // goes on to the next stored line instead.
        if (l.ultima() == l.numero->text().toInt()) {
            // A new line takes the number after the highest stored one, never a stored one.
            l.actual = l.ultima() + 1;
            l.muestra(QStringLiteral("Nuevo"));
        } else {
            l.actual = l.siguiente();
            l.muestra(QString::number(l.actual));
        }
    } catch (const ErrorSql &) {
    }
}

void anteriorLinea(const LineasActividad &l)
{
    try {
        // Going back from a new line drops its provisional number and returns to the highest
        // stored line. The previous-line look-up is used only from a numbered line.
        if (l.numero->text() == QLatin1String("Nuevo")) {
            l.actual = l.ultima();
        } else {
            // With 0 the first line is already shown: the method leaves before touching the
            // counter, so the record and the label keep agreeing.
            const int a = l.anterior();
            if (a == 0)
                return;
            l.actual = a;
        }
        l.muestra(QString::number(l.actual));
    } catch (const ErrorSql &) {
    }
}

// After a deletion: the next line, else the last one.
void trasBorrar(const LineasActividad &l)
{
    int n = l.siguiente();
    if (n == 0)
        n = l.ultima();
    l.actual = n;
    l.muestra(QString::number(n));
}

}

// Builds the page's controls and connects its buttons. The object names given here are the link to
// the record, which reads and writes the boxes by name, and to the look-ups with num() and
// letras(), so renaming a box breaks code outside this method.
QWidget *Frm303::paginaSimplificado()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture2"));
    auto *v = new QVBoxLayout(p);

    // Agricultural line.
    auto *agr = new QGroupBox(QStringLiteral("Actividades agrícolas, ganaderas y forestales "), p);
    auto *ga = new QGridLayout(agr);
    const char *titulos[] = {"Código", "Volumen ingresos", "Índice cuota", "Cuota devengada", "% ingreso a cuenta",
                             "Ingreso a cuenta (A) 1T-3T", "Cuotas soportadas", "Cuota anual (B) 4T"};
    const char *cajasAgr[] = {"TxtCodAgr", "TxtVolIngAgr", "TxtIndCuoAgr", "TxtCuoDevAgr", "TxtPorIngAgr",
                              "TxtIngCtaAgr", "TxtCuoSopAgr", "TxtCuoAnuAgr"};
    // Title i and box i share an index, so both arrays must keep the same order. They go to column
    // i + 1: box 0, the code, stands in column 1 and box 7 in column 8.
    for (int i = 0; i < 8; ++i) {
        ga->addWidget(rotulo(QString(), QString::fromUtf8(titulos[i]), agr), 0, i + 1, Qt::AlignCenter);
        // The code is a text box limited to digits, not a numeric one, so an empty code can be
        // told from zero; grabaActividades relies on that.
        if (i == 0) {
            txtLetras *c = cajaLetras(QString::fromUtf8(cajasAgr[0]), 2, agr, 50);
            c->setSoloDigitos(true);
            ga->addWidget(c, 1, 1);
        } else {
            txtNum *n = numerica(QString::fromUtf8(cajasAgr[i]), agr, 104);
            if (i == 2) {
                n->setEnteros(1);
                n->setDecimales(5);
                n->setLimite(0.99999);
            }
            if (i == 4)
                n->setEnteros(3);
            if (i == 5 || i == 7)
                calculada(n);
            ga->addWidget(n, 1, i + 1);
        }
    }
    // This call sets the label and button members, so it has to come before the connections and
    // button settings further down.
    ga->addLayout(filaNavegacion(agr, QStringLiteral("Ag"), 1, LblNumAcAg, CmdAntAg, CmdSigAg, cmdBorrAct1), 2, 1, 1, 8);
    v->addWidget(agr);

    // Simplified-regime line and the sum of all activities.
    auto *abajo = new QHBoxLayout;
    auto *sim = new QGroupBox(QStringLiteral("Actividades en régimen simplificado (excepto agrícolas,ganaderas y forestales)"), p);
    auto *gs = new QGridLayout(sim);
    gs->setVerticalSpacing(2);
    auto *epi = new QHBoxLayout;
    epi->addWidget(rotulo(QString(), QStringLiteral("Epígrafe I.A.E."), sim));
    txtLetras *tp = cajaLetras(QStringLiteral("Txtp4(0)"), 6, sim, 70);
    tp->setCaracteres(QStringLiteral("0123456789."));
    epi->addWidget(tp);
    CmbEact = new QComboBox(sim);
    CmbEact->setObjectName(QStringLiteral("CmbEact"));
    CmbEact->setMinimumWidth(300);
    CmbEact->setMaximumWidth(420);
    CmbEact->hide();
    epi->addWidget(CmbEact, 1);
    epi->addStretch(1);
    gs->addLayout(epi, 0, 0, 1, 6);
    gs->addWidget(rotulo(QString(), QStringLiteral("Nº unidades de módulo"), sim), 1, 1, Qt::AlignCenter);
    gs->addWidget(rotulo(QString(), QStringLiteral("Importe"), sim), 1, 2, Qt::AlignCenter);
    // Each module owns two consecutive boxes, units in 2m - 1 and amount in 2m: module 1 uses
    // Txtmod(1) and Txtmod(2), module 7 uses Txtmod(13) and Txtmod(14). Index 0 and those from 15
    // up belong to the lettered lines beside them.
    for (int m = 1; m <= 7; ++m) {
        gs->addWidget(rotulo(QString(), QStringLiteral("Módulo %1").arg(m), sim), m + 1, 0);
        gs->addWidget(numerica(QStringLiteral("Txtmod(%1)").arg(2 * m - 1), sim, 100, 8), m + 1, 1);
        gs->addWidget(numerica(QStringLiteral("Txtmod(%1)").arg(2 * m), sim, 100), m + 1, 2);
    }
    struct Linea {
        const char *letra;
        const char *texto;
        const char *caja;
        bool calculada;
    };
    const Linea lineas[] = {
        {"C", "Cuota devengada por operaciones corrientes", "Txtmod(15)", true},
        {"D", "Reducciones", "Txtmod(16)", false},
        {"Z", "Índice corrector de temporada (1T-3T)", "txtNum7", false},
        {"E", "% ingreso a cuenta (1T-3T)", "txtNum8", false},
        {"F", "Ingreso a cuenta (1T-3T)", "Txtmod(0)", true},
        {"G", "Cuotas soportadas operaciones corrientes (4T)", "Txtmod(17)", false},
        {"H", "Índice corrector de temporada (4T)", "txtNum10", false},
        {"I", "Resultado [C] - [D] - [G] * [H]", "txtNum11", true},
        {"J", "% cuota mínima (4T)", "txtNum12", false},
        {"K", "Devolución de cuotas soportadas en otros países (4T)", "Txtmod(18)", false},
        {"L", "Cuota mínima (4T)", "Txtmod(20)", true},
        {"M", "Cuota anual régimen simplificado (4T)", "Txtmod(19)", true},
    };
    // The twelve lettered lines fill rows 1 to 12 in columns 3 to 5, next to the modules and the
    // season boxes. The navigation row sits in row 13, so one more line here would need it moved
    // down.
    int f = 1;
    for (const Linea &l : lineas) {
        gs->addWidget(rotulo(QString(), QString::fromUtf8(l.letra), sim), f, 3);
        gs->addWidget(rotulo(QString(), QString::fromUtf8(l.texto), sim), f, 4);
        txtNum *n = numerica(QString::fromUtf8(l.caja), sim, 100);
        const QString nombre = QString::fromUtf8(l.caja);
        if (nombre == QLatin1String("txtNum7") || nombre == QLatin1String("txtNum10")) {
            n->setEnteros(1);
        } else if (nombre == QLatin1String("txtNum8") || nombre == QLatin1String("txtNum12")) {
            n->setEnteros(3);
        }
        if (l.calculada)
            calculada(n);
        gs->addWidget(n, f, 5);
        ++f;
    }
    ChkTemp = new QvCheck(QStringLiteral("Actividad de temporada"), sim);
    ChkTemp->setObjectName(QStringLiteral("ChkTemp"));
    gs->addWidget(ChkTemp, 9, 0, 1, 2);
    gs->addWidget(rotulo(QString(), QStringLiteral("Días año anterior."), sim), 10, 0);
    gs->addWidget(numerica(QStringLiteral("tDAnt"), sim, 60, 3, 0), 10, 1);
    gs->addWidget(rotulo(QString(), QStringLiteral("Dias trabajados en el trimestre.........."), sim), 11, 0);
    gs->addWidget(numerica(QStringLiteral("tDTri"), sim, 60, 2, 0), 11, 1);
    // The limits are set through num(), which finds a box by its name, so both boxes must have
    // been created by then.
    num(QStringLiteral("tDAnt"))->setLimite(180);
    num(QStringLiteral("tDTri"))->setLimite(92);
    gs->addLayout(filaNavegacion(sim, QStringLiteral("RS"), 2, LblNumAcRS, CmdAntRS, CmdSigRS, cmdBorrAct2), 13, 0, 1, 6);
    gs->setColumnStretch(4, 1);
    for (QvBoton *b : {CmdAntAg, CmdSigAg, CmdAntRS, CmdSigRS}) {
        b->setFixedWidth(28);
        b->setTag(QStringLiteral("NO"));   // browsing the lines is not changing them
        // Without a focus policy, a click on these buttons leaves the keyboard focus in the box
        // being edited.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(CmdSigAg, &QPushButton::clicked, this, &Frm303::SiguienteAgricola);
    connect(CmdAntAg, &QPushButton::clicked, this, &Frm303::AnteriorAgricola);
    connect(CmdSigRS, &QPushButton::clicked, this, &Frm303::SiguienteSimplificada);
    connect(CmdAntRS, &QPushButton::clicked, this, &Frm303::AnteriorSimplificada);
    connect(cmdBorrAct1, &QPushButton::clicked, this, [this] { BorraActividad(1); });
    connect(cmdBorrAct2, &QPushButton::clicked, this, [this] { BorraActividad(2); });
    connect(ChkTemp, &QvCheck::Click, this, [this](int) { ReglaTemporada(); });
    abajo->addWidget(sim, 3);

    auto *suma = new QGroupBox(QStringLiteral("Suma de actividades"), p);
    auto *gsum = new QGridLayout(suma);
    // The row returned after the boxes takes the spare height, which keeps them together at the
    // top of the group.
    const int fs = Cajas303::Construye(Cajas303::SumaActividades(), gsum, suma);
    gsum->setRowStretch(fs, 1);
    abajo->addWidget(suma, 2);
    v->addLayout(abajo, 1);
    return p;
}

// ------------------------------------------------------------------------------------- activity lines

void Frm303::ActivaCamposActividad()
{
    // The boxes whose lock depends on the period; primeros, below, is the part used in periods 1
    // to 3.
    const QStringList todas = {QStringLiteral("TxtPorIngAgr"), QStringLiteral("TxtCuoSopAgr"), QStringLiteral("TxtCuoAnuAgr"),
                               QStringLiteral("txtNum7"),      QStringLiteral("txtNum8"),      QStringLiteral("Txtmod(17)"),
                               QStringLiteral("Txtmod(18)"),   QStringLiteral("Txtmod(19)"),   QStringLiteral("Txtmod(20)"),
                               QStringLiteral("txtNum10"),     QStringLiteral("txtNum12")};
    const QStringList primeros = {QStringLiteral("TxtPorIngAgr"), QStringLiteral("txtNum7"), QStringLiteral("txtNum8")};
    const bool cuarto = periodo() == 4;
    if (r_->MensuClave() == QLatin1String("T") && !SoloLectura()) {
        // All are unlocked first, so locks left by a previously shown period do not remain. Then
        // the group foreign to the period is locked: in period 4 TxtPorIngAgr, txtNum7 and
        // txtNum8, in the others everything else in the list.
        for (const QString &c : todas)
            num(c)->setLocked(false);
        if (cuarto) {
            for (const QString &c : primeros)
                num(c)->setLocked(true);
        } else {
            for (const QString &c : todas)
                if (!primeros.contains(c))
                    num(c)->setLocked(true);
        }
    }
    // The computed boxes of the lines stay locked.
    for (const char *c : {"TxtCuoAnuAgr", "Txtmod(19)", "Txtmod(20)"})
        num(QString::fromUtf8(c))->setLocked(true);
    if (cuarto) {
        for (const char *c : {"tDAnt", "tDTri", "TxtPorIngAgr", "txtNum7", "txtNum8"})
            num(QString::fromUtf8(c))->setEnabled(false);
        ChkTemp->setEnabled(false);
    } else {
        // tDAnt is missing from this list on purpose: it also depends on the season mark, and
        // reglaDias settles it below.
        for (const char *c : {"tDTri", "TxtPorIngAgr", "txtNum7", "txtNum8"})
            num(QString::fromUtf8(c))->setEnabled(true);
        ChkTemp->setEnabled(!SoloLectura());
        reglaDias();
    }
}

// Unlike ReglaTemporada, this neither moves the focus nor stores anything, so it can run while a
// line is merely being shown. An unmarked activity has its previous-year days set to 0.
void Frm303::reglaDias()
{
    txtNum *d = num(QStringLiteral("tDAnt"));
    d->setEnabled(ChkTemp->isChecked() && periodo() != 4);
    if (!ChkTemp->isChecked())
        d->setValor(0);
}

void Frm303::ponTotalActividades()
{
    try {
        r_->TotalesActAgricolas();
        r_->TotalesRegSimplificados();
    } catch (const ErrorSql &) {
    }
    // The box adds both kinds of activity: 300 from the simplified regime and 120 from the
    // agricultural lines give 420.
    num(QStringLiteral("txtNum9"))->setValor(r_->TotIngRegSimpl + r_->TotIngCtaAgr);
}

// NumActAgri must already point to the wanted line: contador is only the label's text, which may
// be "Nuevo", and does not choose what is loaded.
void Frm303::muestraLineaAgricola(const QString &contador)
{
    LblNumAcAg->setText(contador);
    try {
        r_->CargarDatosActAgricola();
    } catch (const ErrorSql &) {
    }
    r_->AsignaValoresActAgricola();
}

void Frm303::muestraLineaSimplificada(const QString &contador)
{
    LblNumAcRS->setText(contador);
    try {
        r_->CargarDatosRegSimplificado();
    } catch (const ErrorSql &) {
    }
    r_->AsignaValoresRegSimplificado();
    // Runs after the line's values are placed, so the days box follows the season mark as it then
    // stands.
    reglaDias();
}

void Frm303::CargaActividades()
{
    // The flag's former value is restored at the end instead of false, so a call made inside a
    // longer load does not end that load's state early.
    const bool c = cargando_;
    cargando_ = true;
    try {
        // The counter is set before the display, since the record loads the line it points to. A
        // failed agricultural read also skips the simplified line; the total is worked out either
        // way.
        r_->NumActAgri = r_->PrimerActAgricola();
        muestraLineaAgricola(QString::number(r_->NumActAgri));
        r_->NumRegSimpl = r_->PrimerRegSimplificado();
        muestraLineaSimplificada(QString::number(r_->NumRegSimpl));
    } catch (const ErrorSql &) {
    }
    ponTotalActividades();
    cargando_ = c;
}

void Frm303::SiguienteAgricola()
{
    siguienteLinea(agricolas(*r_, LblNumAcAg, [this](const QString &n) { muestraLineaAgricola(n); }));
}

void Frm303::AnteriorAgricola()
{
    anteriorLinea(agricolas(*r_, LblNumAcAg, [this](const QString &n) { muestraLineaAgricola(n); }));
}

void Frm303::SiguienteSimplificada()
{
    siguienteLinea(simplificadas(*r_, LblNumAcRS, [this](const QString &n) { muestraLineaSimplificada(n); }));
}

void Frm303::AnteriorSimplificada()
{
    anteriorLinea(simplificadas(*r_, LblNumAcRS, [this](const QString &n) { muestraLineaSimplificada(n); }));
    ponTotalActividades();
    reglaDias();
}

void Frm303::BorraActividad(int tipo)
{
    QLabel *contador = tipo == 1 ? LblNumAcAg : LblNumAcRS;
    // Checked before asking: a read-only return cannot lose lines, and a "Nuevo" one has nothing
    // stored to delete.
    if (SoloLectura() || contador->text() == QLatin1String("Nuevo"))
        return;
    if (ComunI::Mensaje(QStringLiteral("¿Desea borrar la actividad Nº: ") + contador->text() + QStringLiteral(".?"),
                        ComunI::vbYesNo | ComunI::vbQuestion)
        != ComunI::vbYes)
        return;
    if (tipo == 2)
        ComunI::Mensaje(QStringLiteral("El borrado afecta unicamente a los datos de módulos y al ingreso a cuenta de la "
                                       "actividad, no se eliminan el resto de cuotas devengadas ni el iva deducible  ya "
                                       "que son comunes a todas las actividades"),
                        ComunI::vbInformation, QString(), true, 5);
    try {
        // Everything that follows the deletion is inside the guarded step. When guardado refuses
        // the change, the status label and Cambiado therefore are not set as if it had been saved.
        guardado([&] {
            if (tipo == 1) {
                // The deletion comes first and trasBorrar next, because the latter starts from the
                // deleted line's number and leaves the record on a remaining line before the
                // totals and the return are stored.
                r_->BorrarActAgricola();
                trasBorrar(agricolas(*r_, LblNumAcAg, [this](const QString &n) { muestraLineaAgricola(n); }));
            } else {
                r_->BorrarRegSimplificado();
                trasBorrar(simplificadas(*r_, LblNumAcRS, [this](const QString &n) { muestraLineaSimplificada(n); }));
            }
            ponTotalActividades();
            r_->GrabarMod(true);
            r_->AsignaValoresRegSimplificado();
            Lblestado->setText(QStringLiteral("Guardado"));
            Cambiado = false;
        });
    } catch (const ErrorSql &) {
    }
}

// False covers three cases: a read-only return, a change refused by guardado and a database error.
// Callers cannot tell them apart from the result.
bool Frm303::GrabaActividades()
{
    if (SoloLectura())
        return false;
    try {
        return guardado([&] { grabaActividades(); });
    } catch (const ErrorSql &) {
        return false;
    }
}

void Frm303::grabaActividades()
{
    {
        // Counter 0 stands for no line yet, so the first one is stored as number 1.
        if (r_->NumActAgri == 0)
            r_->NumActAgri = 1;
        r_->GrabarActAgricola(true);
        // The label takes the number only when a code was entered. With "Nuevo" shown and the
        // counter at 4, a filled code turns it into "4"; a blank one leaves "Nuevo", so the
        // browsing still treats the line as new.
        if (!letras(QStringLiteral("TxtCodAgr"))->text().trimmed().isEmpty()
            && (LblNumAcAg->text() == QLatin1String("0") || LblNumAcAg->text() == QLatin1String("Nuevo")))
            LblNumAcAg->setText(QString::number(r_->NumActAgri));
        if (r_->NumRegSimpl == 0)
            r_->NumRegSimpl = 1;
        r_->GrabarRegSimplificado(true);
        // Same rule for the simplified line, decided by the record's Epi instead of by a box.
        if ((LblNumAcRS->text() == QLatin1String("0") || LblNumAcRS->text() == QLatin1String("Nuevo"))
            && !r_->Epi.isEmpty())
            LblNumAcRS->setText(QString::number(r_->NumRegSimpl));
        r_->AsignaValoresActAgricola();
        // The totals come after both lines are stored and before the return is, so that the sum
        // includes what has just been typed.
        ponTotalActividades();
        r_->GrabarMod(true);
        r_->AsignaValoresRegSimplificado();
        // Reached only when no step above threw, so the return is not marked as saved after a
        // database error.
        Lblestado->setText(QStringLiteral("Guardado"));
        Cambiado = false;
    }
}

// Answers a click on the season mark. Besides enabling or clearing the days box it stores the
// lines and the return, so it must not be used just to refresh the page; reglaDias serves for
// that.
void Frm303::ReglaTemporada()
{
    txtNum *d = num(QStringLiteral("tDAnt"));
    d->setEnabled(ChkTemp->isChecked() && periodo() != 4);
    // The days are cleared before the save below, which then works with 0 and not with the days of
    // the former mark. The focus moves only to a box that can take it, which excludes period 4.
    if (!ChkTemp->isChecked())
        d->setValor(0);
    else if (d->isEnabled())
        d->setFocus();
    GrabaActividades();
}

