// The year-end page of the 303 editor for a company exempt from the annual summary:
// its activities and operation boxes, the no-volume mark, box 80 and the checks before saving.

#include "models/m303/win/frm303.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m303/fichero303.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Piezas303;

namespace {

// The year-end operation boxes, in the order of the page.
struct Operacion {
    // The box number as text. It is appended to "txtCla" to name the control, so "80" is found as
    // txtCla80, and deLaEdicion reads it as a number, so it must hold digits only.
    const char *casilla;
    // UTF-8 caption, used as it stands except where paginaExonerados puts another wording: box 93
    // in the 2020 edition, boxes 84 and 88 in the other.
    const char *texto;
};
// One table drives the page, MarcaSinVolumen and CompruebaExonerado390, which all filter it with
// deLaEdicion first. A row added here is therefore laid out, zeroed, locked and checked without
// further code, and its place in the table decides its place on the page.
constexpr Operacion kOperaciones[] = {
    {"80", "Operaciones en régimen general"},
    {"81", "Operaciones a las que habiéndoles sido aplicado el régimen especial del criterio de caja hubieran "
           "resultado devengadas conforme a la regla general del devengo contenida en el art. 75 LIVA"},
    {"93", "Entregas intracomunitarias de bienes y servicios"},   // 2020: "Entregas intracomunitarias exentas"
    {"94", "Exportaciones y otras operaciones exentas con derecho a deducción"},
    {"83", "Operaciones exentas sin derecho a deducción"},
    {"84", "Operaciones no sujetas por reglas de localización o con inversión del sujeto pasivo"},
    {"85", "Entregas de bienes objeto de instalación o montaje en otros Estados miembros"},
    // 2021 in place of box 85.
    {"125", "Operaciones sujetas con inversión del sujeto pasivo"},
    {"126", "OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS"},
    {"127", "OSS. Operaciones sujetas y acogidas a la OSS"},
    {"128", "Operaciones intragrupo valoradas conforme a lo dispuesto en los arts. 78 y 79 LIVA"},
    {"86", "Operaciones en régimen simplificado"},
    {"95", "Operaciones en régimen especial de la agricultura, ganadería y pesca"},
    {"96", "Operaciones realizadas por sujetos pasivos acogidos al régimen especial del recargo de equivalencia"},
    {"97", "Operaciones en Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección"},
    {"98", "Operaciones en régimen especial de Agencias de Viajes"},
    {"79", "Entregas de bienes inmuebles, operaciones financieras y relativas al oro de inversión no habituales"},
    {"99", "Entregas de bienes de inversión"},
    {"88", "Total volumen  op. (Atr. 121 Ley IVA) (80 + 81 + 93 + 94 + 83 + 84 + 85 + 86 + 95 + 96 + 97 + 98 - 79 - 99)"},
};

// The boxes of kOperaciones each edition shows: 2020 has box 85, 2021 boxes 125 to 128.
bool deLaEdicion(const Operacion &o)
{
    // A text that is not a number would give 0 here and so show in both editions.
    const int c = QByteArray(o.casilla).toInt();
    return Edition::actual().es2020() ? c < 125 : c != 85;
}

}

// Builds the page once, for the edition current at that moment: a box the edition lacks is never
// created, so later code that looks boxes up by name has to apply the same deLaEdicion filter. The
// object names given here are the ones those lookups use.
QWidget *Frm303::paginaExonerados()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Pic4"));
    auto *v = new QVBoxLayout(p);
    auto *act = new QGroupBox(
        QStringLiteral("Actividades a las que se refiere la declaración (de mayor a menor importancia por volumen de operaciones)"), p);
    auto *ga = new QGridLayout(act);
    ga->setVerticalSpacing(2);
    ga->addWidget(rotulo(QString(), QStringLiteral("A"), act), 0, 1, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("B"), act), 0, 2, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("C"), act), 0, 3, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("Clave"), act), 1, 2, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("Epígrafe I.A.E."), act), 1, 3, Qt::AlignCenter);
    for (int fila = 0; fila < 6; ++fila) {
        // Three consecutive indexes a row: the first row is Txtp1(9) to Txtp1(11), the sixth
        // Txtp1(24) to Txtp1(26). The mark further down goes on with Txtp1(27), so a seventh row
        // would clash with it.
        const int i = 9 + fila * 3;
        ga->addWidget(rotulo(QString(), fila == 0 ? QStringLiteral("Principal") : QStringLiteral("Otras"), act), fila + 2, 0);
        ga->addWidget(cajaLetras(QStringLiteral("Txtp1(%1)").arg(i), 40, act, 330), fila + 2, 1);
        txtLetras *clave = cajaLetras(QStringLiteral("Txtp1(%1)").arg(i + 1), 1, act, 30);
        clave->setSoloDigitos(true);
        ga->addWidget(clave, fila + 2, 2);
        txtLetras *epi = cajaLetras(QStringLiteral("Txtp1(%1)").arg(i + 2), 6, act, 70);
        epi->setCaracteres(QStringLiteral("0123456789."));
        ga->addWidget(epi, fila + 2, 3);
    }
    // The empty column 4 takes the spare width, which keeps the entry columns together at the left
    // and pushes the links in column 5 to the right edge.
    ga->setColumnStretch(4, 1);
    LblAaet = enlace(QStringLiteral("LblAaet"), QStringLiteral("Ayuda Aeat"), act);
    LblNov = enlace(QStringLiteral("LblNov"), QStringLiteral("Tabla Epígrafes"), act);
    auto *links = new QVBoxLayout;
    links->addWidget(LblAaet);
    links->addWidget(LblNov);
    links->addStretch(1);
    ga->addLayout(links, 2, 5, 4, 1);
    v->addWidget(act);

    auto *marcas = new QGridLayout;
    auto *l27 = rotulo(QString(), QStringLiteral("Si ha efectuado operaciones por las que tenga obligación de presentar la "
                                                   "declaración anual de operaciones con terceras personas, marque una X "), p);
    l27->setWordWrap(false);
    marcas->addWidget(rotulo(QString(), QStringLiteral("D"), p), 0, 0);
    marcas->addWidget(l27, 0, 1);
    txtLetras *t27 = cajaLetras(QStringLiteral("Txtp1(27)"), 1, p, 26);
    t27->setCaracteres(QStringLiteral("Xx"));
    marcas->addWidget(t27, 0, 2);
    marcas->addWidget(rotulo(QString(), QStringLiteral("Marque la casilla si en el ejercicio no tiene volumen de operaciones "
                                                         "(art. 121 LIVA) ........................"), p), 1, 1);
    txtLetras *nv = cajaLetras(QStringLiteral("txtNoVolOpe"), 1, p, 26);
    nv->setCaracteres(QStringLiteral("Xx"));
    marcas->addWidget(nv, 1, 2);
    marcas->setColumnStretch(3, 1);
    v->addLayout(marcas);
    // The form filters the events of both marks, so it sees a key before the box does.
    for (txtLetras *t : {t27, nv})
        t->installEventFilter(this);

    auto *ops = new QGroupBox(QStringLiteral("Operaciones realizadas en el ejercicio"), p);
    auto *go = new QGridLayout(ops);
    go->setVerticalSpacing(2);
    int f = 0;
    // The 2020 edition shows 15 boxes, split 8 and 7, the second column starting at box 95. The
    // other shows 18, split 10 and 8, starting at box 86. Adding or removing a row of the table
    // calls for a look at these figures.
    const int enPrimera = Edition::actual().es2020() ? 8 : 10;   // boxes in the first column
    for (const Operacion &o : kOperaciones) {
        // A skipped row does not advance f, so the grid has no gap where the other edition's box
        // would be.
        if (!deLaEdicion(o))
            continue;
        const QString c = QString::fromUtf8(o.casilla);
        // Each half takes four grid columns: caption, number, box and icons. With 10 boxes in the
        // first half, f = 10 lands on row 0 of column 4 and f = 12 on row 2.
        const int col = f < enPrimera ? 0 : 4;
        const int fila = f < enPrimera ? f : f - enPrimera;
        const bool exentas2020 = Edition::actual().es2020() && c == QLatin1String("93");
        QString texto = exentas2020 ? QStringLiteral("Entregas intracomunitarias exentas") : QString::fromUtf8(o.texto);
        if (!Edition::actual().es2020() && c == QLatin1String("84"))
            texto = QStringLiteral("Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 126)");
        else if (!Edition::actual().es2020() && c == QLatin1String("88"))
            texto = QStringLiteral("Total volumen op. (Art. 121 Ley IVA) (80 + 81 + 93 + 94 + 83 + 84 + 125 + 126 + 127 + 128 + 86 "
                                   "+ 95 + 96 + 97 + 98 - 79 - 99)");
        auto *l = rotulo(QString(), texto, ops);
        l->setWordWrap(true);
        go->addWidget(l, fila, col);
        auto *n = new QLabel(c, ops);
        n->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 0 2px; }"));
        go->addWidget(n, fila, col + 1);
        txtNum *caja = numerica(QStringLiteral("txtCla") + c, ops, 120);
        // Box 88 is the total named in its own caption, not an entry; MarcaSinVolumen likewise
        // keeps it locked whatever the mark says.
        if (c == QLatin1String("88"))
            calculada(caja);
        go->addWidget(caja, fila, col + 2);
        if (c == QLatin1String("80")) {
            auto *imgs = new QHBoxLayout;
            ImgC80 = rotulo(QStringLiteral("ImgC80"), QString(), ops);
            ImgC80->setPixmap(Imagenes::Lupa());
            ImgC80->setCursor(Qt::PointingHandCursor);
            ImgC80->setToolTip(QStringLiteral("Desglose cálculo de la casilla 80"));
            ImgAyu2 = rotulo(QStringLiteral("ImgAyu(2)"), QString(), ops);
            ImgAyu2->setPixmap(Imagenes::IconoMensaje(3, 18));
            ImgAyu2->setCursor(Qt::PointingHandCursor);
            Aviso = rotulo(QStringLiteral("Aviso"), QString(), ops);
            Aviso->setPixmap(Imagenes::IconoMensaje(2, 18));
            // Both start hidden; CompruebaAvisoCasilla80 decides whether the warning is due and
            // starts the timer for it.
            ImgAyu2->hide();
            Aviso->hide();
            imgs->addWidget(ImgC80);
            imgs->addWidget(ImgAyu2);
            imgs->addWidget(Aviso);
            go->addLayout(imgs, fila, col + 3);
            // Only the two icons with the hand cursor answer to the mouse; Aviso is just a
            // picture.
            for (QLabel *i : {ImgC80, ImgAyu2})
                i->installEventFilter(this);
        }
        ++f;
    }
    go->setColumnStretch(0, 1);
    go->setColumnStretch(4, 1);
    // Reserves room for the icons of box 80, so the boxes do not shift as the warning icons come
    // and go.
    go->setColumnMinimumWidth(3, 70);
    v->addWidget(ops, 1);
    for (QLabel *l : {LblAaet, LblNov})
        l->installEventFilter(this);
    return p;
}

// ------------------------------------------------------------------------------------- year-end page

bool Frm303::UltimoPeriodo() const
{
    // The number alone is ambiguous: 4 is the last quarter of a quarterly return but April in a
    // monthly one. So "T" with 4 and "M" with 12 give true, while "M" with 4 gives false.
    const int p = periodo();
    return (p == 4 && Mensu303 == QLatin1String("T")) || (p == 12 && Mensu303 == QLatin1String("M"));
}

// Tells whether the loaded company is exempt from form 390. The answer is kept with the company
// code as its key, so a flag changed in the database for the same company is seen only after
// HabilitaPaginasExonerado drops the kept value. Callers must be ready for ErrorSql.
bool Frm303::Exenta390()
{
    // Read once for the company loaded: the boxes ask it at each key.
    if (exenta390_ && exenta390_->first == Emp)
        return exenta390_->second;
    // A read that fails is shown by the data layer and thrown on: it answers nothing.
    const ValoresPrograma &v = Mmain::Valores();
    // In both branches the column is looked for first, and && stops there if it is missing: a
    // database without it answers "not exempt" instead of failing on the SELECT. Under "O" the
    // flag is kept by company and year; otherwise it is one flag per company, read from its 'C'
    // row.
    bool exenta = false;
    if (v.Apli == QLatin1String("O"))
        exenta = ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), v.ConnOrigen)
              && ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND ram_ex390 = 'S' "
                                                       "AND ejer = ?"),
                                        {qint64(Emp), Edition::actual().ano()}, v.ConnOrigen);
    else
        exenta = ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), v.ConnOrigen)
              && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                       "AND emp_ex390 = 'S'"),
                                        {qint64(Emp)}, v.ConnOrigen);
    // Reached only when no query has thrown, so a failed read is never remembered as a "no".
    exenta390_ = std::make_pair(Emp, exenta);
    return exenta;
}

// Sets which pages and boxes are open for the record in r_. The state of the tabs then serves as
// the answer elsewhere: CompruebaExonerado390 and ReglaCasilla70 look at the tab instead of
// working out period and exemption again.
void Frm303::HabilitaPaginasExonerado()
{
    // A "yes" given to the volume warnings holds only until this runs; from then on each group of
    // boxes asks again.
    AvisadoC01 = AvisadoBIva10 = AvisadoBIva21 = AvisadoC14 = false;
    const bool ultimo = (r_->MensuClave() == QLatin1String("T") && r_->Per == 4)
                     || (r_->MensuClave() == QLatin1String("M") && r_->Per == 12);
    // Must come before Exenta390, which would otherwise return the kept answer without reading the
    // database.
    exenta390_.reset();
    bool exenta = false;
    try {
        exenta = Exenta390();
    } catch (const ErrorSql &) {
        // Shown by the data layer: the pages stay off, and the boxes read it again.
    }
    const bool activa = ultimo && exenta;
    Ficha->setTabEnabled(kExonerados, activa);
    Ficha->setTabEnabled(kProrratas, activa);
    // 2021: box 61 up to June, boxes 120 to 124 from July.
    if (!Edition::actual().es2020()) {
        const bool segunda = Gen303::SegundaMitad2021(r_->MensuClave(), r_->Per);
        num(QStringLiteral("TxtCla44"))->setEnabled(!segunda);
        for (const char *c : {"TxtCla120", "TxtCla122", "TxtCla123", "TxtCla124"})
            num(QString::fromUtf8(c))->setEnabled(segunda);
    }
}

// Chooses the taxation entry from the boxes. With application "C" or a monthly return it is fixed
// at "3" and the list disabled. Otherwise the general regime counts as used if TxtCla21 or
// TxtCla37 is not zero, and the simplified one if TxtCla48Act, TxtCla58 or TxtCla54 is not zero.
void Frm303::AsignaTributacion()
{
    // While cargando_ is true, ReglaTributacion ignores the change of entry made here. The earlier
    // value is put back on both ways out, not just false, so a load already under way stays marked
    // as such.
    const bool c = cargando_;
    cargando_ = true;
    CmbTributacion->setEnabled(!SoloLectura());
    if (Mmain::Valores().Apli == QLatin1String("C") || Mensu303 == QLatin1String("M")) {
        CmbTributacion->setCurrentIndex(ModSQL::BuscaEnLista(elementos(QStringLiteral("CmbTributacion")),
                                                             QStringLiteral("3"), 1, false));
        CmbTributacion->setEnabled(false);
        cargando_ = c;
        return;
    }
    const auto no0 = [this](const char *n) { return numero(QString::fromUtf8(n)) != 0; };
    const bool general = no0("TxtCla21") || no0("TxtCla37");
    const bool simplificado = no0("TxtCla48Act") || no0("TxtCla58") || no0("TxtCla54");
    QString t;
    // With TxtCla58 = 100 and both general boxes at zero the entry is "1"; with TxtCla21 = 50 as
    // well it is "2"; with TxtCla21 alone, "3".
    if (simplificado && !general)
        t = QStringLiteral("1");
    else if (simplificado && general)
        t = QStringLiteral("2");
    else if (general)
        t = QStringLiteral("3");
    // With neither regime in use nothing is chosen, and the entry already selected stays.
    if (!t.isEmpty())
        CmbTributacion->setCurrentIndex(ModSQL::BuscaEnLista(elementos(QStringLiteral("CmbTributacion")), t, 1, false));
    cargando_ = c;
}

// Returns the name of the company's stored year-end return when changing the current one could
// disturb it. It is empty if this is itself the last period, if the company is not exempt, or if
// no such return is stored yet. A failed read throws ErrorSql.
QString Frm303::PeriodoFinalExonerado()
{
    if (UltimoPeriodo() || !Exenta390())
        return QString();
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT mensu FROM mod303 WHERE ano = ? AND emp = ? AND apli = ? "
                                      "AND ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))"),
                   {Edition::actual().ano(), qint64(Emp), v.Apli}, v.ConnModelos);
    QString r;
    if (!rs.Eof())
        r = rs.campo(QStringLiteral("mensu")).aTexto() == QLatin1String("T") ? QStringLiteral("4 trimestre")
                                                                              : QStringLiteral("mes 12");
    ModSQL::CierraRs(rs);
    return r;
}

// Asks once before a box that feeds the annual volume is changed. The caller's flag remembers a
// "yes"; setting tecla to 0 discards the key. After a "no" the flag stays false, so the next key
// asks again. Without a stored year-end return the key passes silently and the flag is left alone,
// so the check is repeated at the next key.
void Frm303::AvisoCasillasVolumen(bool &avisado, QWidget *caja, int &tecla)
{
    if (avisado)
        return;
    QString p;
    try {
        p = PeriodoFinalExonerado();
    } catch (const ErrorSql &) {
        // Shown by the data layer: the key is not taken, and the next one asks again.
        tecla = 0;
        caja->setFocus();
        return;
    }
    if (p.isEmpty())
        return;
    const int b = ComunI::Mensaje(
        QStringLiteral("Entidad exonerada de la presentación del modelo 390 la modificación de estas casillas variará el "
                       "volumen de ")
            + QStringLiteral("operaciones declarado en la casilla 80 del modelo del ") + p + QStringLiteral(".\r\n")
            + QStringLiteral("¿Esta seguro de continuar?"),
        ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
    if (b != ComunI::vbYes)
        tecla = 0;
    else
        avisado = true;
    // The message box took the focus, so it goes back to the box whatever the answer.
    caja->setFocus();
}

// Switches the operation boxes between open and closed. By the code, true on entry means they are
// open: they are set to zero, the flag turns false and they are locked. False on entry turns it
// true and unlocks them, and the zeroed figures do not come back.
void Frm303::MarcaSinVolumen(bool &sin)
{
    QList<const char *> cajas;
    for (const Operacion &o : kOperaciones)
        if (deLaEdicion(o))
            cajas << o.casilla;
    if (sin)
        for (const char *c : cajas)
            num(QStringLiteral("txtCla") + QString::fromUtf8(c))->setValor(0);
    sin = !sin;
    for (const char *c : cajas) {
        txtNum *n = num(QStringLiteral("txtCla") + QString::fromUtf8(c));
        // Reads the flag after it was flipped. A read-only return and the total in box 88 stay
        // locked in either state.
        n->setLocked(!sin || SoloLectura() || QLatin1String(c) == QLatin1String("88"));
    }
}

// Returns true when the save may go on. The question comes up only if the year-end pages are on,
// every operation box of the edition is zero and the no-volume mark is blank; one box at 0.01 is
// enough to pass.
bool Frm303::CompruebaExonerado390()
{
    if (!Ficha->isTabEnabled(kProrratas))
        return true;
    for (const Operacion &o : kOperaciones)
        if (deLaEdicion(o) && num(QStringLiteral("txtCla") + QString::fromUtf8(o.casilla))->Valor() != 0)
            return true;
    if (!letras(QStringLiteral("txtNoVolOpe"))->text().trimmed().isEmpty())
        return true;
    // "No" is the default button, so pressing Enter without reading stops the save.
    const int b = ComunI::Mensaje(
        QStringLiteral("La entidad está exonerada del modelo 390 y no ha cumplimentado datos en el apartado 'Operaciones "
                       "realizadas en el ejercicio' y tampoco ha marcado la casilla que indica que no tiene volumen de "
                       "operaciones en el ejercicio. ")
            + QStringLiteral("\r\n") + QStringLiteral("Este fichero generará el siguiente error de validación al presentarlo en la aeat: ")
            + QStringLiteral("\r\n")
            + QStringLiteral("30640  si '¿existe volumen anual de operaciones (art. 121 liva)? = 'Si' debe cumplimentar las "
                             "'operaciones realizadas en el ejercicio'.")
            + QStringLiteral("\r\n\r\n") + QStringLiteral("¿Desea continuar de todas formas?"),
        ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
    return b == ComunI::vbYes;
}

// Works out afresh whether box 80 needs its warning. Timer and icons are cleared first, so each
// early return below leaves no warning from a previous state.
void Frm303::CompruebaAvisoCasilla80()
{
    TimerAvi->stop();
    ImgAyu2->hide();
    Aviso->hide();
    if (letras(QStringLiteral("txtNoVolOpe"))->text() == QLatin1String("X"))
        return;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(C14Sum) AS C14Sum FROM mod303 WHERE emp = ? AND apli = ? AND ano = ?"),
                       {qint64(Emp), v.Apli, Edition::actual().ano()}, v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    if (!rs.Eof()) {
        // A SUM over no rows still gives one row, holding null, which NuloACero turns into 0.
        // Rounding to cents stops a residue of the additions, such as 0.0001, from counting as an
        // amount.
        const double s = QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(QStringLiteral("C14Sum"))).aNumero(), 2);
        // The warning is for a year with amounts in C14Sum while the record has neither a
        // breakdown figure for box 80 nor the "S" that marks it as manual.
        if (s != 0 && r_->C80Desglose == 0 && r_->Cas80Manual != QLatin1String("S"))
            TimerAvi->start();
    }
    ModSQL::CierraRs(rs);
}

