/*
 * Two dialogs that prepare the hand-over of stored 111PV returns. The first takes a company range,
 * a kind and a period, and closes as accepted only when a return is stored for them and the user
 * may open each company found. Its caller fills Mensu and the boxes before showing it; showEvent
 * then brings the combo into line with Mensu, and cambiaClase keeps Mensu, label and period box
 * together from there on. The second dialog asks for the folder of the council's program and
 * writes it to the settings file once the program is found there.
 */
#include "models/m111pv/win/frmexp111pv.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/valores_programa.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "platform/rutas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kIni = QStringLiteral("c:\\qvintow\\IniQva.ini");

}

FrmExp111PV::FrmExp111PV(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmExp111PV"), QStringLiteral("Exportar a BFA"), QStringLiteral("ESC"), parent)
{
    // The combo is connected last because cambiaClase writes to Label3 and txtTrimestre, which
    // exist only after filaPeriodo.
    auto *l = new QVBoxLayout(this);
    Qvtool1 = barraListado(l);
    l->addWidget(cabecera(QStringLiteral("LblCabecera"), QStringLiteral("Exportar a BFA"), this));
    auto *marco = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    auto *form = new QFormLayout(marco);
    filasEmpresa(form, marco, txtEmpIni, txtEmpFin);
    CmbTip300 = listaModalidad(marco);
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    txtTrimestre = filaPeriodo(form, marco, Label3, QStringLiteral("Trimestre (1/2/3/4)..........."));
    l->addWidget(marco);
    connect(CmbTip300, &QComboBox::currentIndexChanged, this, &FrmExp111PV::cambiaClase);
    aceptaConEnter(txtTrimestre);
}

void FrmExp111PV::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    // Set on each showing, so a dialog closed without being accepted still reads as cancelled.
    Tag = QStringLiteral("ESC");
    Qvtool1->boton(Qvtool::Grabar)->setText(QStringLiteral("Exportar"));
    const int item = (Mensu == QLatin1String("M") || Mensu == QLatin1String("D")) ? 0 : 1;
    // setCurrentIndex emits nothing when the index stays the same, so cambiaClase is called by
    // hand in that case. With Mensu "D" the item is 0, and a combo already at 0 would otherwise
    // leave label and Mensu untouched.
    if (CmbTip300->currentIndex() == item)
        cambiaClase();
    else
        CmbTip300->setCurrentIndex(item);
    if (empresa(txtEmpIni) > 0)
        txtTrimestre->setFocus();
    adjustSize();
}

void FrmExp111PV::cambiaClase()
{
    const int i = CmbTip300->currentIndex();
    if (i < 0)
        return;
    ponClase(Label3, txtTrimestre, i == 0);
    // A "D" from the caller becomes "M" here, and the query of CompruebaDatos compares with this
    // value.
    Mensu = i == 0 ? QStringLiteral("M") : QStringLiteral("T");
    // The first call comes from showEvent and must keep the period the caller put in the box.
    // Later calls are changes of kind, where the old number may not fit (month 11 is no quarter),
    // so the current period is proposed.
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        return;
    }
    txtTrimestre->setValor(periodoActual(i == 0));
}

void FrmExp111PV::Acepta()
{
    // The range is checked first; compruebaPeriodo runs only when CompruebaDatos has found returns
    // to export.
    if (CompruebaDatos() && compruebaPeriodo(QStringLiteral("111PV"), Mensu, int(txtTrimestre->Valor()), txtTrimestre))
        cierraAceptado();
}

bool FrmExp111PV::CompruebaDatos()
{
    // A blank end means "up to the last company" and must be filled in before the range is read
    // below.
    if (txtEmpFin->text().trimmed().isEmpty())
        txtEmpFin->setText(QStringLiteral("9999"));
    const long desde = empresa(txtEmpIni), hasta = empresa(txtEmpFin);
    if (desde > hasta) {
        ComunI::Mensaje(QStringLiteral("La empresa final no puede ser inferior a la inicial"), ComunI::vbInformation);
        txtEmpFin->setFocus();
        return false;
    }
    // Reached with 0 only when the start is not above it: 5 to 0 already stops at the previous
    // message, 0 to 0 stops here.
    if (hasta == 0) {
        ComunI::Mensaje(QStringLiteral("Debe especificar la empresa final"), ComunI::vbInformation);
        txtEmpFin->setFocus();
        return false;
    }
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    // One stored return is enough to go on: in a range of 1 to 9999, companies without a return of
    // this year, regime, kind and period are simply not listed.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT DISTINCT emp FROM mod111pv WHERE ano = ? AND emp >= ? AND emp <= ? AND apli = 'N' "
                                  "AND reg = ? AND mensu = ? AND per = ? ORDER BY emp"),
                   {Edition::actual().ano(), qint64(desde), qint64(hasta), v.Regimen, Mensu, int(txtTrimestre->Valor())},
                   v.ConnModelos);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        ComunI::Mensaje(QStringLiteral("No existen empresas con el modelo 111PV generado en el rango especificado."),
                        ComunI::vbInformation);
        txtEmpIni->setFocus();
        return false;
    }
    // The exporter reads every return of the range: a barred company stops it here.
    QList<long> empresas;
    // The numbers are copied out so that the recordset is closed before the access checks, which
    // can leave the method early.
    for (; !rs.Eof(); rs.MoveNext())
        empresas << long(rs.campo(QStringLiteral("emp")).aNumero());
    ModSQL::CierraRs(rs);
    // Access is asked for with the company padded to three digits: 7 goes as "007", 1234 stays
    // "1234". The first barred company refuses the whole range.
    for (long e : empresas)
        if (!ComunI::TieneAcceso(QStringLiteral("%1").arg(e, 3, 10, QLatin1Char('0')))) {
            txtEmpIni->setFocus();
            return false;
        }
    return true;
}

FrmRuta111PV::FrmRuta111PV(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRuta111PV"));
    setWindowTitle(QStringLiteral("Ubicación Bizkaiko Foru Aldundia - Modelo 111"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = DialogoEjecucion::barraGrabarCerrar(this, [this] { Graba(); }, [this] { reject(); });
    l->addWidget(Qvtool1);
    l->addWidget(DialogoEjecucion::cabecera(QStringLiteral("LblCabecera"), QStringLiteral("Ubicación Bizkaiko Foru Aldundia - Modelo 111"), this));
    auto *marco = new QGroupBox(QStringLiteral("Datos "), this);
    auto *h = new QHBoxLayout(marco);
    h->addWidget(new QLabel(QStringLiteral("Ubicación"), marco));
    Txt111PV = new txtLetras(marco);
    Txt111PV->setObjectName(QStringLiteral("Txt111PV"));
    Txt111PV->setMinimumWidth(320);
    h->addWidget(Txt111PV, 1);
    auto *examinar = new QvBoton(marco);
    examinar->setObjectName(QStringLiteral("CmdExaminar"));
    examinar->setText(QStringLiteral("..."));
    connect(examinar, &QPushButton::clicked, this, &FrmRuta111PV::Examina);
    h->addWidget(examinar);
    l->addWidget(marco);
    // Enter (13) does the same as the save button; the key arrives by reference and is cleared
    // before Graba runs, as that may close the dialog.
    connect(Txt111PV, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        Graba();
    });
}

void FrmRuta111PV::Examina()
{
    // "Cancelar" in the chooser keeps the folder shown.
    if (const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Ruta Bizkaiko Foru Aldundia - Modelo 111:")); !c.isEmpty())
        Txt111PV->setText(c);
    Txt111PV->setFocus();
}

bool FrmRuta111PV::Graba()
{
    const QString t = Txt111PV->text().trimmed();
    if (t.isEmpty()) {
        ComunI::Mensaje(QStringLiteral("Debe especificar la ubicación del programa de autoayuda del modelo 111 suministrado "
                                       "por el BFA."),
                        ComunI::vbInformation);
        Txt111PV->setFocus();
        return false;
    }
    // The mapped path serves only for looking at the disk; the setting keeps the text as the user
    // typed it.
    const QString dir = Rutas::Mapea(t);
    // Both spellings are tried because a case-sensitive file system treats them as different
    // files.
    if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("m110-app.jar")))
        && !QFileInfo::exists(QDir(dir).filePath(QStringLiteral("m110-App.jar")))) {
        ComunI::Mensaje(QStringLiteral("En la ubicación especificada no existe el programa de autoayuda del modelo 111 "
                                       "suministrado por el BFA."),
                        ComunI::vbInformation);
        Txt111PV->setFocus();
        return false;
    }
    FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("Ruta111PV"), t, Mmain::IniAjustesFamilia());
    accept();
    return true;
}
