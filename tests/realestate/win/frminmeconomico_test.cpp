// The economic data window driven as a person would: the owners of the year,
// the row of each, its save with the imputed income and the revision mark, the
// field checks, the mask accounts, the fixed-asset buttons, the cadastre links.

#include "support/diario_prueba.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/frminmeconomico.h"
#include "support/guion.h"

#include "data/qvarcom.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "sibling/esquema_hermanos.h"
#include "ui/win/grid_datos.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QString kEmpresa = QStringLiteral("B12345674");
const QString kOtro = QStringLiteral("B22222222");

class FrmInmEconomico : public EntornoVentanasInmuebles {
protected:
    void SetUp() override
    {
        EntornoVentanasInmuebles::SetUp();
        refcat(kRef);
        principal(kEmpresa, QStringLiteral("TALLERES"), QStringLiteral("NORTE"));
        principal(kOtro, QStringLiteral("ALMACENES"), QStringLiteral("SUR"));
    }
    std::unique_ptr<frmInmEconomico> abre(const QString &nif, int codEmp = 0)
    {
        auto w = std::make_unique<frmInmEconomico>();
        w->Referencia = kRef;
        w->NifComu = nif;
        w->CodEmp = codEmp;
        w->NifEmpresa = kEmpresa;
        w->show();
        return w;
    }
    static void pulsa(frmInmEconomico &w, Qvtool::Boton b) { w.Qvtool1->boton(b)->click(); }
    // The empresa's row of the year with the data of a let dwelling.
    void filaEmpresa(const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("oneroso"), 1}, {QStringLiteral("vcatastral"), 100000},
                      {QStringLiteral("ndias14"), 365}, {QStringLiteral("ndias17"), 0},
                      {QStringLiteral("porotrouso"), 0}, {QStringLiteral("uso"), QStringLiteral("3")},
                      {QStringLiteral("criterioamortizacion"), 1}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        titular(kRef, kEmpresa, 60, 0, 2021, f);
    }
};

}

// The owners of the year and those without year, with a principal address, net
// of what they transferred up to today; the caller's owner is current and its
// row shown; an owner with a row without year shows the defaults.
TEST_P(FrmInmEconomico, PropietariosYFilaMostrada)
{
    filaEmpresa({{QStringLiteral("vadqtotal"), 150000}, {QStringLiteral("fechaadquisicion"), QDate(2010, 5, 3)}});
    titular(kRef, kOtro, 40, 0, 0,
            {{QStringLiteral("fechatransmision"), QDate(2021, 3, 1)}, {QStringLiteral("portransmision"), 10},
             {QStringLiteral("vadqtotal"), 999}});
    titular(kRef, QStringLiteral("B99999999"), 5);
    Guion g;
    auto w = abre(kOtro);
    ASSERT_EQ(VentanasInmuebles::Filas(w->Grid), 2);
    EXPECT_EQ(QvaRCom::NuloACadena(VentanasInmuebles::Campo(w->Grid, QStringLiteral("nif"))), kOtro);
    auto *m = w->Grid->model();
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("30,00"));
    // A row without year is listed, not loaded.
    EXPECT_DOUBLE_EQ(w->txtVAdqTotal->Valor(), 0);
    EXPECT_FALSE(w->PicDat->isEnabled());
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
    w->Grid->setCurrentIndex(m->index(0, 0));
    EXPECT_DOUBLE_EQ(w->txtVAdqTotal->Valor(), 150000);
    EXPECT_EQ(w->txtFAdq->Fecha(), QDate(2010, 5, 3));
    EXPECT_EQ(w->cmbUso->currentText(), QStringLiteral("3 - Otras Viviendas"));
    EXPECT_TRUE(w->chkOneroso->isChecked());
    captura(w.get(), QStringLiteral("frmInmEconomico"));
}

// Saving an existing row: the imputed income over the year's days, the
// revision mark for every owner of the year; saving an owner with only a row
// without year inserts its row of the year with the starting values and 0 income.
TEST_P(FrmInmEconomico, GrabaConRentaImputadaYRevision)
{
    filaEmpresa();
    titular(kRef, kOtro, 40, 0, 2021, {{QStringLiteral("revisado"), 0}, {QStringLiteral("lucrativa"), 1}});
    titular(kRef, kOtro, 40, 0, 2020, {{QStringLiteral("revisado"), 0}});
    Guion g;
    auto w = abre(kEmpresa);
    pulsa(*w, Qvtool::Modificar);
    EXPECT_TRUE(w->PicDat->isEnabled());
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(w->Editando());
    EXPECT_EQ(valor(QStringLiteral("SELECT rentaimputada FROM refcatdateco WHERE nif = ? AND ejer = 2021"), {kEmpresa}),
              QStringLiteral("2000"));
    pulsa(*w, Qvtool::Modificar);
    w->chkRevisado->setChecked(true);
    escribe(w->txtAnoRevision, QStringLiteral("2015"));
    pulsa(*w, Qvtool::Grabar);
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, nif, revisado, anorevision, rentaimputada FROM refcatdateco "
                                   "ORDER BY ejer, nif")),
              (QStringList{QStringLiteral("2020|") + kOtro + QStringLiteral("|0||"),
                           QStringLiteral("2021|") + kEmpresa + QStringLiteral("|1|2015|1100"),
                           QStringLiteral("2021|") + kOtro + QStringLiteral("|1||")}));
}

TEST_P(FrmInmEconomico, GrabaFilaNuevaDelEjercicio)
{
    titular(kRef, kOtro, 40, 0, 0);
    Guion g;
    auto w = abre(kOtro);
    // The row without year is listed; the panel starts from the defaults.
    EXPECT_DOUBLE_EQ(w->txtPorcentaje->Valor(), 0);
    pulsa(*w, Qvtool::Modificar);
    w->chkLucrativa->setChecked(true);
    escribe(w->txtPorcentaje, QStringLiteral("40"));
    escribe(w->txtVCatastral, QStringLiteral("80000"));
    pulsa(*w, Qvtool::Grabar);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, portitularidad, lucrativa, vcatastral, rentaimputada, dias5, "
                                   "intereses1, fechatransmision, uso FROM refcatdateco WHERE ejer = 2021")),
              QStringList{QStringLiteral("2021|40|1|80000|0|0|0|1900-01-01|3")});
}

// The revision year's rules, per edition: ten years back at most, never after
// the fiscal year; an unticked mark keeps only an older year.
TEST_P(FrmInmEconomico, AnoDeRevisionSegunEdicion)
{
    struct Caso { int edicion; bool marcado; QString ano; QString mensaje; bool marcaFinal; QString anoFinal; };
    const Caso casos[] = {
        {2021, true, QStringLiteral("2010"), QString(), false, QString()},
        {2021, true, QStringLiteral("2011"), QString(), true, QStringLiteral("2011")},
        {2021, true, QStringLiteral("2022"), QStringLiteral("El año de revisión no puede ser superior al ejercicio: 2021"),
         true, QStringLiteral("2022")},
        {2021, true, QString(), QStringLiteral("Debe cubrir el año de revisión."), true, QString()},
        {2021, false, QStringLiteral("2015"), QString(), false, QString()},
        {2021, false, QStringLiteral("2005"), QString(), false, QStringLiteral("2005")},
        {2020, true, QStringLiteral("2009"), QString(), false, QString()},
        {2020, true, QStringLiteral("2010"), QString(), true, QStringLiteral("2010")},
        {2020, true, QStringLiteral("2021"), QStringLiteral("El año de revisión no puede ser superior al ejercicio: 2020"),
         true, QStringLiteral("2021")},
    };
    for (const Caso &c : casos) {
        Edition::establece(Edition(c.edicion));
        Guion g;
        frmInmEconomico w;
        w.chkRevisado->setChecked(c.marcado);
        w.txtAnoRevision->setText(c.ano);
        const bool ok = w.ValidaDatos(8, false);
        EXPECT_EQ(ok, c.mensaje.isEmpty()) << c.edicion << " " << c.ano.toStdString();
        EXPECT_EQ(g.textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_EQ(w.chkRevisado->isChecked(), c.marcaFinal) << c.edicion << " " << c.ano.toStdString();
        EXPECT_EQ(w.txtAnoRevision->text(), c.anoFinal) << c.edicion << " " << c.ano.toStdString();
    }
}

// The construction part of the cadastral value and its percentage.
TEST_P(FrmInmEconomico, ValoresCatastrales)
{
    struct Caso { double v, s, cons, por; bool pasa; };
    const Caso casos[] = {{80000, 30000, 50000, 62.50, true}, {0, 0, 0, 0, true}, {20000, 30000, 0, 0, false}};
    for (const Caso &c : casos) {
        Guion g;
        frmInmEconomico w;
        w.txtVCatastral->setValor(c.v);
        w.txtVCatastralSuelo->setValor(c.s);
        EXPECT_EQ(w.ValidaDatos(9, false), c.pasa);
        if (c.pasa) {
            EXPECT_DOUBLE_EQ(w.txtVCatastralConst->Valor(), c.cons);
            EXPECT_DOUBLE_EQ(w.txtPorVCatastralConst->Valor(), c.por);
        } else {
            EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El valor catastral no puede ser menor que el valor del suelo.")});
        }
    }
}

// The transfer: inside the fiscal year only; a date with no percentages takes the
// owner's shares; no date clears them.
TEST_P(FrmInmEconomico, TransmisionDelEjercicio)
{
    Guion g;
    frmInmEconomico w;
    w.txtPorcentaje->setValor(50);
    w.txtFTrans->setFecha(QDate(2021, 6, 15));
    EXPECT_TRUE(w.ValidaDatos(7, false));
    EXPECT_DOUBLE_EQ(w.txtPorTrans->Valor(), 50);
    EXPECT_DOUBLE_EQ(w.txtPorTransUsuf->Valor(), 0);
    w.txtFTrans->setFecha(QDate(2020, 6, 15));
    EXPECT_FALSE(w.ValidaDatos(7, false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La fecha de transmisión debe ser del año 2021")});
    w.txtFTrans->setFecha(QDate());
    EXPECT_TRUE(w.ValidaDatos(7, false));
    EXPECT_DOUBLE_EQ(w.txtPorTrans->Valor(), 0);
}

// The shares against the other owners (net of what they transferred up to today),
// and the full check's own rules.
TEST_P(FrmInmEconomico, PorcentajesYComprobacionCompleta)
{
    filaEmpresa();
    titular(kRef, kOtro, 60);
    Guion g;
    auto w = abre(kEmpresa);
    pulsa(*w, Qvtool::Modificar);
    escribe(w->txtPorcentaje, QStringLiteral("50"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise el porcentaje de propiedad.")});
    EXPECT_EQ(w->focusWidget(), w->txtPorcentaje);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET fechatransmision = ?, portransmision = 20 WHERE nif = ?"),
                       {QDate(2021, 4, 1), kOtro}, origen());
    g.limpia();
    EXPECT_TRUE(w->ValidaDatos(0, false));
    // The full check: a transfer above the share, no kind of acquisition.
    w->txtPorcentaje->setValor(25);
    w->txtFTrans->setFecha(QDate(2021, 6, 1));
    w->txtPorTrans->setValor(30);
    EXPECT_FALSE(w->ValidaDatos(0, true));
    EXPECT_EQ(g.textos().last(),
              QStringLiteral("El porcentaje de transmisión no puede ser superior al porcentaje de propiedad."));
    w->txtPorTrans->setValor(25);
    w->chkOneroso->setChecked(false);
    EXPECT_FALSE(w->ValidaDatos(0, true));
    EXPECT_EQ(g.textos().last(), QStringLiteral("Debe seleccionar un tipo de adquisición."));
    EXPECT_EQ(valor(QStringLiteral("SELECT portitularidad FROM refcatdateco WHERE nif = ?"), {kEmpresa}),
              QStringLiteral("60"));
}

// The epigraph: only for the uses of an activity; typed as 8611 it is written
// 861.1 and found among the company's active activities; empty, the principal
// one is proposed; an owner that is no company is warned about and left empty.
TEST_P(FrmInmEconomico, Epigrafe)
{
    InsertaFila(origen(), QStringLiteral("empconta"),
                {{QStringLiteral("emp_cod"), 1}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("emp_cif"), kEmpresa}, {QStringLiteral("emp_iae1"), QStringLiteral("659.1")},
                 {QStringLiteral("actactiv1"), QStringLiteral("S")}, {QStringLiteral("actprinc1"), QStringLiteral("N")},
                 {QStringLiteral("emp_iae2"), QStringLiteral("8611")}, {QStringLiteral("actactiv2"), QStringLiteral("S")},
                 {QStringLiteral("actprinc2"), QStringLiteral("S")}, {QStringLiteral("emp_iae3"), QStringLiteral("999.9")},
                 {QStringLiteral("actactiv3"), QStringLiteral("N")}});
    filaEmpresa();
    titular(kRef, kOtro, 40);
    Guion g;
    auto w = abre(kEmpresa, 1);
    pulsa(*w, Qvtool::Modificar);
    w->cmbUso->setCurrentIndex(0);
    EXPECT_TRUE(w->ValidaDatos(5, false));
    EXPECT_FALSE(w->txtEpigrafe->isEnabled());
    w->cmbUso->setCurrentIndex(3);
    EXPECT_TRUE(w->ValidaDatos(5, false));
    EXPECT_TRUE(w->txtEpigrafe->isEnabled());
    EXPECT_EQ(w->txtEpigrafe->text(), QStringLiteral("8611"));
    struct Caso { QString tecleado, queda; bool aviso; };
    const Caso casos[] = {{QStringLiteral("8611"), QStringLiteral("861.1"), false},
                          {QStringLiteral("659.1"), QStringLiteral("659.1"), false},
                          {QStringLiteral("9999"), QStringLiteral("999.9"), true}};
    for (const Caso &c : casos) {
        g.limpia();
        w->txtEpigrafe->setText(c.tecleado);
        EXPECT_TRUE(w->ValidaDatos(6, false));
        EXPECT_EQ(w->txtEpigrafe->text(), c.queda);
        EXPECT_EQ(!g.textos().isEmpty(), c.aviso) << c.tecleado.toStdString();
    }
    // Another owner that is no company of the program.
    w->Grid->setCurrentIndex(w->Grid->model()->index(1, 0));
    g.limpia();
    w->txtEpigrafe->setText(QString());
    w->cmbUso->setCurrentIndex(4);
    EXPECT_TRUE(w->ValidaDatos(5, false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise el epígrafe.\r\nNo se ha validado correctamente")});
    EXPECT_TRUE(w->txtEpigrafe->text().isEmpty());
}

// The property's account holds the register's 11 characters: a company whose
// accounts are longer types no more, and the save is taken.
TEST_P(FrmInmEconomico, CuentaDelInmuebleDeOnceCaracteres)
{
    filaEmpresa();
    for (int digitos : {8, 12}) {
        SCOPED_TRACE(digitos);
        Mmain::Valores().DigitosCuenta = digitos;
        Guion g;
        auto w = abre(kEmpresa);
        pulsa(*w, Qvtool::Modificar);
        w->txtCta->clear();
        QTest::keyClicks(w->txtCta, QStringLiteral("211000000007"));
        pulsa(*w, Qvtool::Grabar);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT ctarefprin FROM refcatdateco WHERE nif = ?"), {kEmpresa}),
                  QStringLiteral("211000000007").left(qMin(digitos, 11)));
    }
}

// The mask accounts: showing rows deletes no mask row; an accessory reads line
// 75 of its main property, and its own mask goes when its row is saved.
TEST_P(FrmInmEconomico, CuentasDeMascara)
{
    const QString principal = QStringLiteral("SINRC1");
    auto mascara = [&](int emp, const QString &ref, int linea, const QString &cuentas) {
        InsertaFila(origen(), QStringLiteral("mascarasinmobiliario"),
                    {{QStringLiteral("emp"), emp}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("ejer"), 2021}, {QStringLiteral("linea"), linea},
                     {QStringLiteral("referencia"), ref}, {QStringLiteral("cuentas"), cuentas}});
    };
    Mmain::Valores().EmpresaActual = 1;
    mascara(1, kRef, 70, QStringLiteral("21100001"));
    mascara(1, principal, 70, QStringLiteral("21100002,21100003"));
    mascara(1, principal, 75, QStringLiteral("21100009"));
    mascara(1, QString(), 70, QStringLiteral("21100000"));
    filaEmpresa();
    titular(kRef, kOtro, 40, 0, 2021,
            {{QStringLiteral("ndias15"), 30}, {QStringLiteral("refprin"), principal}, {QStringLiteral("oneroso"), 1}});
    Guion g;
    auto w = abre(kEmpresa);
    EXPECT_FALSE(w->Accesorio());
    EXPECT_EQ(w->CuentasMascara(), QStringLiteral("21100001"));
    pulsa(*w, Qvtool::Modificar);
    EXPECT_EQ(w->txtCta->text(), QStringLiteral("21100001"));
    pulsa(*w, Qvtool::Cerrar);
    w->Grid->setCurrentIndex(w->Grid->model()->index(1, 0));
    EXPECT_TRUE(w->Accesorio());
    EXPECT_EQ(w->CuentasMascara(), QStringLiteral("21100009"));
    w->Grid->setCurrentIndex(w->Grid->model()->index(0, 0));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM mascarasinmobiliario")), QStringLiteral("4"));
    // The accessory's row saved: its own mask rows go, the others stay.
    w->Grid->setCurrentIndex(w->Grid->model()->index(1, 0));
    pulsa(*w, Qvtool::Modificar);
    pulsa(*w, Qvtool::Grabar);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT referencia, linea FROM mascarasinmobiliario ORDER BY referencia, linea")),
              (QStringList{QStringLiteral("|70"), principal + QStringLiteral("|70"), principal + QStringLiteral("|75")}));
}

// The fixed-asset buttons: the register's sums for the property's account;
// without a company, or without a positive sum, the message and no change.
TEST_P(FrmInmEconomico, BotonesDeInversiones)
{
    filaEmpresa({{QStringLiteral("ctarefprin"), QStringLiteral("2110001")}, {QStringLiteral("vadqtotal"), 7}});
    Guion g;
    {
        auto w = abre(kEmpresa, 0);
        pulsa(*w, Qvtool::Modificar);
        w->cmdVAdqTotal->click();
        w->cmdGtosyTribu->click();
        w->cmdImpMejoras->click();
        EXPECT_EQ(g.textos().size(), 3);
        EXPECT_EQ(g.textos().value(0), QStringLiteral("No se han podido calcular los datos solicitados desde inversiones "
                                                      "para el valor de la adquisición total.\r\nDebe rellenarlos manualmente."));
        EXPECT_DOUBLE_EQ(w->txtVAdqTotal->Valor(), 7);
    }
    CreaDiarioActualizado(origen(), QLatin1Char('C'), 1);
    const QString diario = db->conn(QStringLiteral("qvcon1"));
    auto activo = [&](const QVariantMap &f) { InsertaFila(diario, QStringLiteral("amortiza"), f); };
    activo({{QStringLiteral("amo_cta"), QStringLiteral("2110001")}, {QStringLiteral("amo_cla"), 2},
            {QStringLiteral("amo_ctable"), 120000}, {QStringLiteral("amo_fec"), QDate(2015, 1, 1)}});
    activo({{QStringLiteral("amo_cta"), QStringLiteral("2110001")}, {QStringLiteral("amo_cla"), 2},
            {QStringLiteral("amo_ctable"), 30000}, {QStringLiteral("amo_fec"), QDate(2016, 1, 1)}});
    activo({{QStringLiteral("amo_cta"), QStringLiteral("2130001")}, {QStringLiteral("amo_tipobien"), QStringLiteral("12")},
            {QStringLiteral("amo_caresp"), QStringLiteral("01")}, {QStringLiteral("amo_invrel"), QStringLiteral("2110001")},
            {QStringLiteral("amo_ctable"), 4500}, {QStringLiteral("amo_fec"), QDate(2015, 1, 1)}});
    activo({{QStringLiteral("amo_cta"), QStringLiteral("2130002")}, {QStringLiteral("amo_tipobien"), QStringLiteral("12")},
            {QStringLiteral("amo_caresp"), QStringLiteral("02")}, {QStringLiteral("amo_invrel"), QStringLiteral("2110001")},
            {QStringLiteral("amo_ctable"), 8000}, {QStringLiteral("amo_fec"), QDate(2019, 5, 1)}});
    activo({{QStringLiteral("amo_cta"), QStringLiteral("2130003")}, {QStringLiteral("amo_tipobien"), QStringLiteral("12")},
            {QStringLiteral("amo_caresp"), QStringLiteral("03")}, {QStringLiteral("amo_invrel"), QStringLiteral("2110001")},
            {QStringLiteral("amo_ctable"), 2000}, {QStringLiteral("amo_fec"), QDate(2021, 2, 1)}});
    g.limpia();
    Mmain::Valores().ConnEmpresa = diario;
    auto w = abre(kEmpresa, 1);
    pulsa(*w, Qvtool::Modificar);
    w->cmdVAdqTotal->click();
    w->cmdGtosyTribu->click();
    w->cmdImpMejoras->click();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_DOUBLE_EQ(w->txtVAdqTotal->Valor(), 150000);
    EXPECT_DOUBLE_EQ(w->txtGtosAdq->Valor(), 4500);
    // Improvements of earlier years only.
    EXPECT_DOUBLE_EQ(w->txtImpMejorasAnt->Valor(), 8000);
}

// The lock: the boxes and lists read-only, the fixed-asset buttons disabled; the
// check boxes and the toolbar's save still work.
TEST_P(FrmInmEconomico, Bloqueado)
{
    filaEmpresa();
    Guion g;
    auto w = std::make_unique<frmInmEconomico>();
    w->Referencia = kRef;
    w->NifComu = kEmpresa;
    w->NifEmpresa = kEmpresa;
    w->Bloquear = true;
    w->show();
    pulsa(*w, Qvtool::Modificar);
    EXPECT_TRUE(w->txtPorcentaje->isReadOnly());
    EXPECT_FALSE(w->cmdVAdqTotal->isEnabled());
    EXPECT_TRUE(w->chkLucrativa->isEnabled());
    w->chkLucrativa->setChecked(true);
    pulsa(*w, Qvtool::Grabar);
    EXPECT_EQ(valor(QStringLiteral("SELECT lucrativa FROM refcatdateco WHERE nif = ?"), {kEmpresa}), QStringLiteral("1"));
}

// Page Down saves in the 2021 edition whatever the state; the 2020 edition only
// while the toolbar offers saving (in edit mode), so browsing it writes nothing.
// The imputed income of 100000 not revised, every day at disposal: 2000.
// The cadastral reference takes no key: the 2020 edition drops even the
// cursor keys.
TEST_P(FrmInmEconomico, AvPagYReferenciaPorEdicion)
{
    struct Caso { int edicion; QString trasNavegar; int cursorTrasFin; };
    const QList<Caso> casos = {{2020, QString(), 0}, {2021, QStringLiteral("2000"), int(kRef.size())}};
    for (const Caso &c : casos) {
        Edition::establece(Edition(c.edicion));
        titular(kRef, kEmpresa, 60, 0, c.edicion,
                {{QStringLiteral("oneroso"), 1}, {QStringLiteral("vcatastral"), 100000},
                 {QStringLiteral("ndias14"), Inmuebles::DiasAno(c.edicion)}, {QStringLiteral("ndias17"), 0},
                 {QStringLiteral("porotrouso"), 0}, {QStringLiteral("uso"), QStringLiteral("3")},
                 {QStringLiteral("criterioamortizacion"), 1}});
        const QString renta = QStringLiteral("SELECT rentaimputada FROM refcatdateco WHERE nif = ? AND ejer = ?");
        Guion g;
        auto w = abre(kEmpresa);
        EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
        QTest::keyRelease(w.get(), Qt::Key_PageDown);
        EXPECT_TRUE(g.textos().isEmpty()) << c.edicion << g.textos().join(QLatin1Char('/')).toStdString();
        EXPECT_FALSE(w->Editando()) << c.edicion;
        EXPECT_EQ(valor(renta, {kEmpresa, c.edicion}), c.trasNavegar) << c.edicion;
        pulsa(*w, Qvtool::Modificar);
        QTest::keyRelease(w.get(), Qt::Key_PageDown);
        EXPECT_FALSE(w->Editando()) << c.edicion;
        EXPECT_EQ(valor(renta, {kEmpresa, c.edicion}), QStringLiteral("2000")) << c.edicion;

        EXPECT_EQ(w->txtNumRefCat->text(), kRef);
        EXPECT_TRUE(w->txtNumRefCat->isReadOnly());
        QTest::keyClicks(w->txtNumRefCat, QStringLiteral("X"));
        w->txtNumRefCat->setCursorPosition(0);
        QTest::keyClick(w->txtNumRefCat, Qt::Key_End);
        EXPECT_EQ(w->txtNumRefCat->text(), kRef) << c.edicion;
        EXPECT_EQ(w->txtNumRefCat->cursorPosition(), c.cursorTrasFin) << c.edicion;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmEconomico, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

namespace {

// Records what the desktop was asked to open.
class Navegador : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public Q_SLOTS:
    void abre(const QUrl &u) { abiertas << u; }
};

class SedeCatastro : public EntornoVentanasInmuebles {};

}

// Each link asks the desktop for the setting's https host and the page's path.
TEST_P(SedeCatastro, EnlacesALasPaginas)
{
    Navegador n;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &n, "abre");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &n, "abre");
    e->kardo(QStringLiteral("SedeCatastro"), QStringLiteral("catastro.prueba:8443"));
    e->kardo(QStringLiteral("SedeCatastroMapa"), QStringLiteral("mapas.prueba"));
    {
        frmSedeCatastro w;
        w.show();
        captura(&w, QStringLiteral("frmSedeCatastro"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.lblSede(i), Qt::LeftButton);
    }
    // A setting that is no host name gives the site's own.
    e->kardo(QStringLiteral("SedeCatastro"), QStringLiteral("evil.example/x?y=1"));
    {
        frmSedeCatastro w;
        w.show();
        QTest::mouseClick(w.lblSede(2), Qt::LeftButton);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QStringList urls;
    for (const QUrl &u : n.abiertas)
        urls << u.toString(QUrl::FullyEncoded);
    EXPECT_EQ(urls, (QStringList{QStringLiteral("https://mapas.prueba/Cartografia/mapa.aspx?buscar=S"),
                                 QStringLiteral("https://catastro.prueba:8443/Accesos/SECAccDNI.aspx?Dest=1"),
                                 QStringLiteral("https://catastro.prueba:8443/Accesos/SECAccInmuebles.aspx"),
                                 QStringLiteral("https://www.sedecatastro.gob.es/Accesos/SECAccInmuebles.aspx")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, SedeCatastro, ::testing::Values(Motor::SQLite), NombreMotor);

#include "frminmeconomico_test.moc"
