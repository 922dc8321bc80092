#include "common/win/frmrgen.h"
#include "common/utiles_modelo.h"

#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>

namespace {

using ComunMod::EsModelo;

bool anual(const QString &modelo)
{
    return EsModelo(modelo, {"193", "190", "180", "347", "390", "184"});
}

const QString kSalto = QStringLiteral("\r\n");

}

frmRGen::frmRGen(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("frmRGen"), QStringLiteral("Especificación de Rangos"), QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    lblMod = cabeceraGeneracion(l, QStringLiteral("Label1_7"));
    QGroupBox *marco = nullptr;
    QFormLayout *form = rangoGeneracion(l, marco, txtEmpIni, txtEmpFin);
    txtTrimestre = cajaTrimestre(marco);
    // Two characters for the months of a monthly hand-over; the limits keep quarters to one.
    txtTrimestre->setMaxLength(2);
    validador_ = new QIntValidator(1, 4, txtTrimestre);
    txtTrimestre->setValidator(validador_);
    Label3 = new QLabel(QStringLiteral("Trimestre.............."), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(Label3, txtTrimestre);
    txtFini = new txtFec(marco);
    txtFfin = new txtFec(marco);
    txtFini->setObjectName(QStringLiteral("txtFini"));
    txtFfin->setObjectName(QStringLiteral("txtFfin"));
    txtFfin->setLocked(true);
    form->addRow(QStringLiteral("Fecha inicio......................"), txtFini);
    form->addRow(QStringLiteral("Fecha fin.........................."), txtFfin);
    Chkgas = new QvCheck(QStringLiteral("Aplicamos coeficiente de gastos."), marco);
    Chkgas->setObjectName(QStringLiteral("Chkgas"));
    ChkIncluirArren =
        new QvCheck(QStringLiteral("Incluir arrendamiento de negocio con retención en la clave A(compras)"), marco);
    ChkIncluirArren->setObjectName(QStringLiteral("ChkIncluirArren"));
    ChkIncluirArren->hide();
    form->addRow(Chkgas);
    form->addRow(ChkIncluirArren);

    Fra131 = new QGroupBox(QStringLiteral("Importante"), this);
    Fra131->setObjectName(QStringLiteral("Fra131"));
    auto *f131 = new QVBoxLayout(Fra131);
    f131->addWidget(new QLabel(QStringLiteral("Realice las amortizaciones del año, para tenerlas en cuenta en los pagos"), Fra131));
    Fra131->hide();
    l->addWidget(Fra131);

    auto *enlaces = new QHBoxLayout;
    LblConf = enlace(QStringLiteral("LblConf"), QStringLiteral("Configuración"),
                     [this] { abreDocumento(QStringLiteral("CONFIGURACION_202_1P_17.pdf")); });
    LblNov = enlace(QStringLiteral("LblNov"), QStringLiteral("Novedades"), [this] { abreDocumento(documentoNovedades()); });
    LblConf->hide();
    LblNov->hide();
    enlaces->addWidget(LblNov);
    enlaces->addWidget(LblConf);
    enlaces->addStretch();
    l->addLayout(enlaces);

    l->addLayout(botonesGeneracion(CmdGen, CmdSal, CmdRelacion, [this] { return Modelo; }));

    avPagAcepta = true;
    connect(txtTrimestre, &CajaFamilia::Change, this, &frmRGen::cambiaPeriodo);
    conectaEmpresa(txtEmpIni);
    conectaEmpresa(txtEmpFin, [this] {
        if (!txtFini->Locked() || !txtFfin->Locked())
            return false;
        Acepta();
        return true;
    });
    connect(txtFini, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (txtFini->text().trimmed().isEmpty())
            txtFini->setFecha(QDate(Edition::actual().ano(), 1, 1));
        if (txtTrimestre->isHidden() || compruebaInicio())
            Acepta();
    });
}

bool frmRGen::mensual() const
{
    return Mmain::ImpresosGlobal().Mensual == QLatin1String("M");
}

int frmRGen::periodo() const
{
    return txtTrimestre->text().trimmed().toInt();
}

void frmRGen::activa()
{
    const int ano = Edition::actual().ano();
    // The period handed over: the quarter due today, whose fourth is the 202's third
    // payment period. A period typed afterwards is the user's and is checked on accepting.
    if (recibido_) {
        recibido_ = false;
        if (Modelo == QLatin1String("202") && periodo() == 4)
            txtTrimestre->setText(QStringLiteral("3"));
    }
    if (!txtTrimestre->text().trimmed().isEmpty())
        cambiaPeriodo();
    if (Certificado) {
        lblMod->setText(QStringLiteral("Certificado de retenciones"));
        QFont f = lblMod->font();
        f.setPointSize(18);
        lblMod->setFont(f);
    } else {
        lblMod->setText(QStringLiteral("MODELO ") + Modelo);
    }
    // A certificates run keeps no generation warnings of the model.
    CmdRelacion->setVisible(!Certificado);
    if (EsModelo(Modelo, {"202", "130", "190", "193", "180", "347"}))
        txtFini->setLocked(true);
    if (Modelo == QLatin1String("202")) {
        Label3->setText(QStringLiteral("Periodo.............."));
        validador_->setTop(3);
    }
    if (anual(Modelo)) {
        Label3->hide();
        txtTrimestre->hide();
        txtFini->setFecha(QDate(ano, 1, 1));
        txtFfin->setFecha(QDate(ano, 12, 31));
        txtFini->setLocked(true);
        txtFfin->setLocked(true);
    }
    if (DesdeEmp) {
        if (!txtFini->Locked())
            txtFini->setFocus();
        else
            txtEmpFin->setFocus();
    }
    // A monthly hand-over: every model takes months (the heading keeps the model's own).
    if (mensual()) {
        Label3->setText(QStringLiteral("Mes .................."));
        validador_->setTop(12);
        txtTrimestre->setMaxLength(2);
    }
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    Chkgas->setVisible(kex && EsModelo(Modelo, {"184", "130"}));
    if (kex && Modelo == QLatin1String("184")) {
        Chkgas->setValue(1);
        Chkgas->setEnabled(false);
    } else if (kex && Modelo == QLatin1String("130")) {
        Chkgas->setEnabled(true);
    }
    LblConf->setVisible(Modelo == QLatin1String("202"));
    LblNov->setVisible(EsModelo(Modelo, {"184", "390", "347", "202"}) || (Modelo == QLatin1String("190") && !Certificado));
    if (Modelo == QLatin1String("190"))
        textoEnlace(LblNov, QStringLiteral("Novedades y criterios de generación"));
    else if (Modelo == QLatin1String("347"))
        textoEnlace(LblNov, QStringLiteral("Criterios de generación"));

    if (!avisos_)
        return;
    avisos_ = false;
    if (Modelo == QLatin1String("390"))
        ComunI::Pregunta(QStringLiteral(" -Si desea que se marque automáticamente la casilla de Operaciones con terceras personas, ")
                             + kSalto + QStringLiteral("debe generar antes el modelo 347.") + kSalto + kSalto
                             + QStringLiteral("  -Es necesario tener listado o telemático el modelo 303 del último período para que la ")
                             + QStringLiteral("cantidad a compensar o devolver del 390 se grabe correctamente.") + kSalto + kSalto
                             + QStringLiteral("  -Revise los avisos al finalizar la generación."),
                         QStringLiteral("&Aceptar"), QString(), QString(), QString(), ComunI::vbInformation,
                         QStringLiteral("Generación Modelo 390"));
    else if (Modelo == QLatin1String("184"))
        ComunI::Pregunta(QStringLiteral("Antes de generar el Modelo 184, debe asegurarse de que tanto, los datos de los comuneros "
                                        "como sus porcentajes de participación son correctos.")
                             + kSalto
                             + QStringLiteral("Recuerde que para el cálculo del Modelo, debe tener generadas y contabilizadas las "
                                              "amortizaciones, subvenciones y variaciones de existencias.")
                             + kSalto + kSalto
                             + QStringLiteral("  -Revise los avisos, y las aclaraciones posteriores, que se mostrarán al finalizar la generación."),
                         QStringLiteral("&Aceptar"), QString(), QString(), QString(), ComunI::vbInformation,
                         QStringLiteral("Generación Modelo 184"));
}

void frmRGen::cambiaPeriodo()
{
    const QString t = txtTrimestre->text().trimmed();
    if (t.isEmpty() || t.toInt() > 12)
        return;
    // A typed period the model has not got keeps the dates; accepting refuses it in words.
    if (Modelo == QLatin1String("202") && t.toInt() > 3)
        return;
    const int per = periodo();
    const int ano = Edition::actual().ano();
    txtFini->setFecha(QvaRCom::FechaPeriodo(per, ano, true, Modelo, mensual()));
    txtFfin->setFecha(QvaRCom::FechaPeriodo(per, ano, false, Modelo, mensual()));
    if (Modelo == QLatin1String("130"))
        txtFini->setFecha(QDate(ano, 1, 1));
    Fra131->setVisible(Modelo == QLatin1String("131") && per == 1);
    adjustSize();
}

bool frmRGen::compruebaInicio()
{
    const int ano = Edition::actual().ano();
    const int per = periodo();
    const QDate enero(ano, 1, 1);
    const QDate primero = QvaRCom::FechaPeriodo(per, ano, true, Modelo, mensual());
    const QDate d = txtFini->Fecha();
    if (d == enero || d == primero)
        return true;
    const QString corta = QStringLiteral("dd/MM/yyyy");
    QString aviso = QStringLiteral("La fecha de inicio del ") + QString::number(per)
                  + QStringLiteral(" Trimestre solo puede ser :<") + enero.toString(corta) + QStringLiteral("> ");
    if (per > 1)
        aviso += QStringLiteral("0 <") + primero.toString(corta) + QStringLiteral(">");
    ComunI::Mensaje(aviso, ComunI::vbInformation);
    txtFini->setFecha(primero);
    txtFini->setFocus();
    return false;
}

QString frmRGen::documentoNovedades() const
{
    const QString ano = QString::number(Edition::actual().ano());
    const QString apli = Mmain::Valores().Apli;
    if (Modelo == QLatin1String("202"))
        return QStringLiteral("NOVEDADES202_2p_18.pdf");
    if (Modelo == QLatin1String("347") || Modelo == QLatin1String("390"))
        return QStringLiteral("NOVEDADES") + Modelo + QLatin1Char('_') + ano + apli + QStringLiteral(".pdf");
    return QStringLiteral("NOVEDADES") + Modelo + QLatin1Char('_') + ano + QStringLiteral(".pdf");
}

void frmRGen::abreDocumento(const QString &fichero)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString ruta = QDir(v.RutaApp).filePath(fichero);
    if (!QFileInfo::exists(ruta)) {
        ComunI::Mensaje(QStringLiteral("NO existe el fichero ") + fichero + QStringLiteral(", Consulte con su proveedor ")
                            + v.NomProveedor,
                        ComunI::vbInformation);
        return;
    }
    Mutilidades::AbreDocumento(ruta);
}

void frmRGen::Acepta()
{
    if (!txtTrimestre->isHidden()) {
        if (txtTrimestre->text().trimmed().isEmpty())
            txtTrimestre->setText(QStringLiteral("1"));
        if (!compruebaPeriodo(Modelo, QString(), periodo(), txtTrimestre))
            return;
        if (!compruebaInicio())
            return;
    }
    if (!compruebaRangoGeneracion(txtEmpIni, txtEmpFin))
        return;
    cierraAceptado();
}

frmRGen::Resultado frmRGen::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.periodo = periodo();
    r.desdeFecha = txtFini->Fecha();
    r.hastaFecha = txtFfin->Fecha();
    r.coeficienteGastos = Chkgas->Value() == 1;
    r.arrendamientos = ChkIncluirArren->Value() == 1;
    return r;
}
