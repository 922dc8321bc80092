/*
 * Turns the dialog's boxes into one certificates listing and settles the marks that choose what is
 * printed. showEvent fills the boxes once per opening through abre, which leaves the company range
 * enabled only when no marked certificate was found. ImprimeCertificados reads that enabled state
 * to know whether it must place the marks itself. The procedure's rows pass through soloPermitidas
 * before they reach the report. A run whose report succeeded sets listado_, which hideEvent turns
 * into the Listado signal and Registra into the opener's answer.
 */
#include "models/comun/win/frmrliscer.h"

#include "common/empresas.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/listado_certificados.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "reporting/micristal.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QSet>
#include <QShowEvent>

namespace {

const QString kSinCertificados = QStringLiteral("No existen Certificados marcardos para imprimir en el rango especificado");

// A company box as a number: empty gives the default, anything else its digits' value.
long numeroEmpresa(const txtLetras *caja, long defecto)
{
    // Only an empty box takes the default; text that is not a whole number makes toLong answer 0.
    const QString t = caja->text().trimmed();
    if (t.isEmpty())
        return defecto;
    return t.toLong();
}

// The date box as entered, empty when it holds no date.
QString textoFecha(const txtFec *caja)
{
    const QDate d = QvaRCom::NuloAFecha(Valor(caja->text()));
    return txtFec::EsFechaCero(d) || !d.isValid() ? QString() : caja->text().trimmed();
}

// The procedure's rows of the companies the user may use: marks set by others
// on companies outside the user's permissions are not printed.
void soloPermitidas(Recordset &rs, const QString &modelo, long desde, long hasta)
{
    // The scope's SQL stands before the range in the WHERE, so its parameters come first and the
    // two bounds last.
    const ModSQL::Sentencia a = ListadoCertificados::Ambito(modelo);
    ModSQL::Parametros p = a.parametros;
    p << qint64(desde) << qint64(hasta);
    Recordset e;
    ModSQL::AbreRs(e, QStringLiteral("SELECT DISTINCT emp FROM cerret WHERE ") + a.sql + QStringLiteral(" AND emp >= ? AND emp <= ?"),
                   p, Mmain::Valores().ConnModelos);
    // With rows of companies 3, 5 and 8 and a set of 3 and 8, the report gets the rows of 3 and 8
    // in their old order.
    QSet<qint64> permitidas;
    for (; !e.Eof(); e.MoveNext())
        permitidas.insert(qint64(QvaRCom::NuloACero(e.campo(QStringLiteral("emp"))).aNumero()));
    ModSQL::CierraRs(e);
    QVector<int> tipos;
    for (int i = 0; i < rs.numCampos(); ++i)
        tipos << rs.tipoCampo(i);
    QList<QVector<QVariant>> filas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (permitidas.contains(qint64(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero())))
            filas << rs.filas().at(rs.posicion());
    // Names, types and rows are copied out before abre replaces the contents of this same
    // recordset.
    const QStringList nombres = rs.nombresCampos();
    rs.abre(nombres, tipos, filas);
}

}

FrmRLisCer::FrmRLisCer(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmRLisCer"), QStringLiteral("Listado de Certificados"), QStringLiteral("ESC"),
                       parent)
{
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Pantalla || b == Qvtool::Imprimir || b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);

    LblTitulo = new QLabel(QStringLiteral("Listado de Certificados de Retenciones"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = LblTitulo->font();
    f.setBold(true);
    LblTitulo->setFont(f);
    l->addWidget(LblTitulo);

    Frame1 = new QGroupBox(QStringLiteral("Datos Listados"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(Frame1);
    txtEmpIni = cajaEmpresa(Frame1, QStringLiteral("txtEmpIni"));
    txtEmpFin = cajaEmpresa(Frame1, QStringLiteral("txtEmpFin"));
    form->addRow(QStringLiteral("Empresa Inicial............"), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final.............."), txtEmpFin);
    TxtIfec = new txtFec(Frame1);
    TxtIfec->setObjectName(QStringLiteral("TxtIfec"));
    form->addRow(QStringLiteral("Fecha Presentación......"), TxtIfec);
    ChkLis = new QvCheck(QStringLiteral("Volver a Imprimir los Certificados ya Listados.................."), Frame1);
    ChkLis->setObjectName(QStringLiteral("ChkLis"));
    form->addRow(ChkLis);
    chkDesglose = new QvCheck(QStringLiteral("Desglose de operarios ..."), Frame1);
    chkDesglose->setObjectName(QStringLiteral("chkDesglose"));
    form->addRow(chkDesglose);
    l->addWidget(Frame1);

    FrFechas = new QGroupBox(QStringLiteral("Fechas del ejercicio"), this);
    FrFechas->setObjectName(QStringLiteral("FrFechas"));
    auto *ff = new QFormLayout(FrFechas);
    LblNota = new QLabel(QStringLiteral("Cubrir sólo si el periodo impositivo no es el año natural"), FrFechas);
    LblNota->setObjectName(QStringLiteral("LblNota"));
    ff->addRow(LblNota);
    TfecIni = new txtFec(FrFechas);
    TfecIni->setObjectName(QStringLiteral("TfecIni"));
    TFecFin = new txtFec(FrFechas);
    TFecFin->setObjectName(QStringLiteral("TFecFin"));
    ff->addRow(QStringLiteral("Fecha inicial..."), TfecIni);
    ff->addRow(QStringLiteral("Fecha Final..."), TFecFin);
    l->addWidget(FrFechas);
    l->addStretch(1);

    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvPantalla)
            ImprimeCertificados(true);
        else if (ev == Qvtool::EvImprimir)
            ImprimeCertificados(false);
        else if (ev == Qvtool::EvCerrar)
            Sale();
    });
    // Setting tecla to 0 swallows the Enter of a refused company, so the focus CompruebaEmpresas
    // has just put back stays there. cual is captured by value, as the loop variable is gone when
    // the key arrives.
    for (int cual : {1, 2}) {
        txtLetras *caja = cual == 1 ? txtEmpIni : txtEmpFin;
        connect(caja, &CajaFamilia::KeyPress, this, [this, cual](int, int &tecla) {
            if (tecla == 13 && !CompruebaEmpresas(cual))
                tecla = 0;
        });
    }
    connect(TFecFin, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla == 13) {
            tecla = 0;
            ImprimeCertificados(true);
        }
    });
    connect(chkDesglose, &QvCheck::KeyPress, this, [this](int, int &tecla) {
        if (tecla == 13) {
            tecla = 0;
            ImprimeCertificados(true);
        }
    });
    // isHidden reads the box's own flag, which abre sets for the model and application, and not
    // whether the window is on screen.
    connect(TxtIfec, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla == 13 && Modelo.trimmed() == QLatin1String("190") && chkDesglose->isHidden()) {
            tecla = 0;
            ImprimeCertificados(true);
        }
    });
}

// The opener's DesdeEmp, Emp and Modelo must be set by now. listado_ is cleared here and not on
// closing, so HaListado can still be asked once the dialog is hidden.
void FrmRLisCer::abre()
{
    abierto_ = true;
    listado_ = false;
    // Both are needed: DesdeEmp with an Emp of 0 still offers the whole range, 1 to 9999.
    const bool una = DesdeEmp && Emp > 0;
    txtEmpIni->setText(una ? QString::number(Emp) : QStringLiteral("1"));
    txtEmpFin->setText(una ? QString::number(Emp) : QStringLiteral("9999"));
    TxtIfec->setFecha(QDate::currentDate());
    chkDesglose->setChecked(false);
    const QString m = Modelo.trimmed();
    chkDesglose->setVisible(m == QLatin1String("190") && Mmain::Valores().Apli == QLatin1String("N"));
    FrFechas->setVisible(m == QLatin1String("180"));
    adjustSize();
    HabilitaRango();
}

// ImprimeCertificados takes an enabled txtEmpIni as the sign that the marks are its own, so
// enabling or disabling that box anywhere else would change which marks get placed and removed.
void FrmRLisCer::HabilitaRango()
{
    bool marcados = false;
    try {
        marcados = ListadoCertificados::HayMarcados(Modelo.trimmed());
    } catch (const ErrorSql &) {
        // Shown in the SQL-error window; the range stays open.
    }
    txtEmpIni->setEnabled(!marcados);
    txtEmpFin->setEnabled(!marcados);
}

bool FrmRLisCer::CompruebaEmpresas(int cual)
{
    txtLetras *caja = cual == 1 ? txtEmpIni : txtEmpFin;
    if (ComunMod::CompruebaEmpresa(caja, false))
        return true;
    caja->setFocus();
    return false;
}

void FrmRLisCer::ImprimeCertificados(bool vistaPrevia)
{
    const QString modelo = Modelo.trimmed();
    // With 20 and 5 the last company is raised to 20, so company 20 alone is listed; two empty
    // boxes mean 1 to 9999. Both bounds are written back so that the boxes show the range really
    // used.
    const long desde = numeroEmpresa(txtEmpIni, 1);
    long hasta = numeroEmpresa(txtEmpFin, 9999);
    if (hasta < desde)
        hasta = desde;
    txtEmpIni->setText(QString::number(desde));
    txtEmpFin->setText(QString::number(hasta));
    try {
        // Nothing was marked when the dialog opened: the range is marked here.
        const bool marcaDialogo = txtEmpIni->isEnabled();
        if (marcaDialogo)
            ListadoCertificados::MarcaRango(modelo, desde, hasta);

        // The request starts from the model's current values and the boxes overwrite their part.
        // The parameters are filled before the procedure is prepared and run.
        ListadoCertificados::Peticion p = ListadoCertificados::PeticionActual(modelo);
        p.desde = desde;
        p.hasta = hasta;
        p.relistar = ChkLis->isChecked();
        p.fecha = TxtIfec->text();
        p.desglose = chkDesglose->isChecked();
        p.fechaInicio = textoFecha(TfecIni);
        p.fechaFin = textoFecha(TFecFin);
        ListadoCertificados::LlenaParametros(p);
        if (!ListadoCertificados::PreparaProcedimiento(modelo))
            return;
        Recordset rs;
        ListadoCertificados::Ejecuta(rs, p);
        soloPermitidas(rs, modelo, desde, hasta);
        // Tested after the filter, so a range whose rows all belong to companies outside the
        // user's permissions ends with the message too.
        if (rs.Eof()) {
            ModSQL::CierraRs(rs);
            ComunI::Mensaje(kSinCertificados, ComunI::vbInformation);
            return;
        }
        // A report that failed or a print that was cancelled changes nothing:
        // the range this dialog marked is unmarked again.
        rs.MoveFirst();
        if (!MICristal::ImprimeInforme(rs, ListadoCertificados::Plantilla(modelo), vistaPrevia)) {
            if (marcaDialogo)
                ListadoCertificados::QuitaMarcasRango(modelo, desde, hasta);
            return;
        }
        // The marks are cleared by model, without a range, so after a print those set in the
        // certificates window go as well.
        if (!vistaPrevia) {
            ListadoCertificados::PonListados(modelo, desde, hasta);
            ListadoCertificados::QuitaMarcas(modelo);
        } else if (marcaDialogo) {
            // A preview leaves the certificates window's own marks alone.
            ListadoCertificados::QuitaMarcasRango(modelo, desde, hasta);
        }
        // Reached by a completed preview as well as a print, so both count for the opener. A later
        // run that fails does not take it back.
        listado_ = true;
    } catch (const ErrorSql &) {
        // Shown in the SQL-error window; the listing ends here.
    }
}

void FrmRLisCer::Acepta()
{
    ImprimeCertificados(true);
}

// abierto_ keeps a second show event of the same opening, such as a restore from minimised, from
// resetting what the user has typed.
void FrmRLisCer::showEvent(QShowEvent *e)
{
    if (!abierto_)
        abre();
    DialogoEjecucion::showEvent(e);
}

// A spontaneous hide comes from the window system, as when minimising, and does not end the
// opening. Clearing abierto_ keeps Listado from being emitted twice for one closing and makes the
// next show start afresh.
void FrmRLisCer::hideEvent(QHideEvent *e)
{
    if (!e->spontaneous() && abierto_) {
        abierto_ = false;
        if (listado_)
            Q_EMIT Listado();
    }
    DialogoEjecucion::hideEvent(e);
}

// The dialog lives on the stack of this call, so it has to be shown modally: the answer is read
// once Abre returns, before w is destroyed.
void FrmRLisCer::Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmRLisCer"), [](const QVariantMap &p) {
        FrmRLisCer w;
        w.DesdeEmp = p.value(QStringLiteral("DesdeEmp")).toBool();
        w.Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w.Modelo = p.value(QStringLiteral("Modelo")).toString();
        Ventanas::Abre(&w, true);
        return QVariant(w.HaListado());
    });
}
