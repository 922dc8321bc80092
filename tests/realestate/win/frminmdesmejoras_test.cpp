// The improvements window driven as a person would: an account of the mask
// filled from the journal and the fixed-asset register, the pick list of the
// accounts nothing else uses, the messages, the accept with its total.

#include "support/diario_prueba.h"
#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/frminmdesmejoras.h"
#include "realestate/win/frminmeconomico.h"
#include "support/guion.h"

#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "sibling/esquema_hermanos.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QString kEmpresa = QStringLiteral("B12345674");

// The company's journal catalog with its fixed-asset register, and the window
// on the property's owner.
class BaseMejoras : public EntornoVentanasInmuebles {
protected:
    void SetUp() override
    {
        EntornoVentanasInmuebles::SetUp();
        Mmain::Valores().EmpresaActual = 1;
        CreaDiarioActualizado(origen(), QLatin1Char('C'), 1);
        diario = db->conn(QStringLiteral("qvcon1"));
        Mmain::Valores().ConnEmpresa = diario;
    }
    // An improvement asset booked on 15/03 of the year.
    void activo(int y, const QString &cta, const QString &des, double importe, const QVariant &baja,
                const QVariant &nif = QVariant(), int clase = 2, const QVariant &centro = QVariant())
    {
        InsertaFila(diario, QStringLiteral("amortiza"),
                    {{QStringLiteral("amo_cta"), cta}, {QStringLiteral("amo_des"), des},
                     {QStringLiteral("amo_invsub"), QStringLiteral("I")}, {QStringLiteral("amo_cla"), clase},
                     {QStringLiteral("amo_fec"), QDate(y, 3, 15)}, {QStringLiteral("amo_ctable"), importe},
                     {QStringLiteral("amo_baja"), baja}, {QStringLiteral("amo_nifexp"), nif},
                     {QStringLiteral("amo_cen"), centro}});
    }
    // The year's closing date and a journal input-VAT line naming the supplier of the account.
    void ejercicio(int y)
    {
        InsertaFila(origen(), QStringLiteral("ejerconta"),
                    {{QStringLiteral("emp"), 1}, {QStringLiteral("ejer"), y}, {QStringLiteral("fecf"), QDate(y, 12, 31)}});
    }
    void ivaSoportado(int y, const QString &cta, const QString &nif)
    {
        InsertaFila(diario, QStringLiteral("diario"),
                    {{QStringLiteral("dia_cuent"), QStringLiteral("47200000")}, {QStringLiteral("dia_ctacv"), cta},
                     {QStringLiteral("dia_nif"), nif}, {QStringLiteral("ejer"), y}});
    }
    std::unique_ptr<frmInmDesMejoras> ventana(const QString &mascara)
    {
        auto w = std::make_unique<frmInmDesMejoras>();
        w->Referencia = kRef;
        w->NifComu = kEmpresa;
        w->ValoresMascara7 = mascara;
        w->ValorPrin = QStringLiteral("21100001");
        w->CodEmp = 1;
        w->show();
        return w;
    }
    QString diario;
};

class FrmInmDesMejoras : public BaseMejoras {
protected:
    void SetUp() override
    {
        BaseMejoras::SetUp();
        ejercicio(2021);
        mejora(QStringLiteral("21500001"), QStringLiteral("TEJADO"), 5000, QVariant());
        mejora(QStringLiteral("21500002"), QStringLiteral("ASCENSOR"), 12000, QDate(2021, 6, 30));
        mejora(QStringLiteral("21500003"), QStringLiteral("FACHADA"), 3000, QDate(2021, 9, 30));
        mejora(QStringLiteral("21500004"), QStringLiteral("PORTAL"), 800, QVariant());
        ivaSoportado(2021, QStringLiteral("21500001"), QStringLiteral("B55555555"));
    }
    void mejora(const QString &cta, const QString &des, double importe, const QVariant &baja)
    {
        activo(2021, cta, des, importe, baja);
    }
    std::unique_ptr<frmInmDesMejoras> abre(const QString &mascara = QStringLiteral("21500001,21500002,21500003,21500004"))
    {
        return ventana(mascara);
    }
};

}

// An account of the mask: the supplier from the journal's input VAT, amount,
// date and days from the register (to the derecognition, or the closing date).
TEST_P(FrmInmDesMejoras, CuentaConSusDatos)
{
    titular(kRef, kEmpresa, 100);
    Guion g;
    auto w = abre();
    EXPECT_FALSE(w->txtCta(1)->isEnabled());
    escribe(w->txtCta(0), QStringLiteral("21500001"));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(w->txtNif(0)->text(), QStringLiteral("B55555555"));
    EXPECT_DOUBLE_EQ(w->txtImp(0)->Valor(), 5000);
    EXPECT_EQ(w->txtFec_(0)->Fecha(), QDate(2021, 3, 15));
    EXPECT_DOUBLE_EQ(w->txtDias(0)->Valor(), 292);
    EXPECT_EQ(w->txtDescr(0)->text(), QStringLiteral("TEJADO"));
    EXPECT_TRUE(w->txtCta(1)->isEnabled());
    escribe(w->txtCta(1), QStringLiteral("21500002"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se ha localizado la contabilización en el diario, debe "
                                                     "rellenar el NIF manualmente para la mejora 2")});
    EXPECT_TRUE(w->txtNif(1)->text().isEmpty());
    EXPECT_DOUBLE_EQ(w->txtDias(1)->Valor(), 108);
    // Derecognised after the closing date: the closing date ends it.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET fecf = ?"), {QDate(2021, 6, 30)}, origen());
    escribe(w->txtCta(2), QStringLiteral("21500003"));
    EXPECT_DOUBLE_EQ(w->txtDias(2)->Valor(), 108);
    EXPECT_TRUE(w->txtImpResto->isEnabled());
    captura(w.get(), QStringLiteral("frmInmDesMejoras"));
}

// The pick list offers the year's improvement assets of the mask that no other
// row, no other property of the owner and not the property's own account use;
// with every mask account used, every improvement asset of the year.
TEST_P(FrmInmDesMejoras, ListaDeCuentasLibres)
{
    titular(kRef, kEmpresa, 100, 0, 2021, {{QStringLiteral("ctarefmejora1"), QStringLiteral("21500001")}});
    titular(QStringLiteral("SINRC1"), kEmpresa, 100, 0, 2021, {{QStringLiteral("ctarefmejora1"), QStringLiteral("21500002")}});
    QList<QStringList> listas;
    Elegir::Instala([&](const PeticionElegir &p) {
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.campo(0).aTexto();
        l.sort();
        listas << l;
        EXPECT_EQ(p.Cabecera, QStringLiteral("Selección de Subcuenta"));
        return ResultadoElegir{};
    });
    Guion g;
    auto w = abre(QStringLiteral("21500001,21500002,21500003,21500004,21100001"));
    EXPECT_EQ(w->CuentasOtrasRef(), QStringLiteral("21500002"));
    escribe(w->txtCta(1), QString());
    ASSERT_EQ(listas.size(), 1);
    EXPECT_EQ(listas.first(), (QStringList{QStringLiteral("21500003"), QStringLiteral("21500004")}));
    // The chosen nothing: refused without a message.
    EXPECT_TRUE(g.textos().isEmpty());
    auto todas = abre(QStringLiteral("21500001,21500002"));
    escribe(todas->txtCta(1), QString());
    ASSERT_EQ(listas.size(), 2);
    EXPECT_EQ(listas.last().size(), 4);
}

// The messages of the account check.
TEST_P(FrmInmDesMejoras, MensajesDeLaCuenta)
{
    titular(kRef, kEmpresa, 100);
    Guion g;
    auto w = abre();
    w->txtCta(1)->setEnabled(true);
    escribe(w->txtCta(1), QStringLiteral("21500002"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe cubrir antes la cuenta anterior.")});
    EXPECT_EQ(w->focusWidget(), w->txtCta(0));
    g.limpia();
    escribe(w->txtCta(0), QStringLiteral("62900000"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El valor de la cuenta no se encuentra en la máscara.")});
    EXPECT_TRUE(w->txtCta(0)->text().isEmpty());
    auto conPrincipal = abre(QStringLiteral("21500001,21100001"));
    g.limpia();
    escribe(conPrincipal->txtCta(0), QStringLiteral("21100001"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El valor introducido no es correcto. Pertenece a la cuenta "
                                                     "contable de la referencia principal.")});
    auto sinMascara = abre(QString());
    g.limpia();
    escribe(sinMascara->txtCta(0), QStringLiteral("21500001"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen valores de máscaras. Revise la configuración de "
                                                     "máscaras del inmueble.")});
    // Empty date, amount or days of an enabled row.
    escribe(w->txtCta(0), QStringLiteral("21500004"));
    g.limpia();
    w->txtImp(0)->setValor(0);
    EXPECT_FALSE(w->ValidaDatos(3, 0));
    w->txtFec_(0)->setFecha(QDate());
    EXPECT_FALSE(w->ValidaDatos(2, 0));
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Debe cubrir el campo del importe."),
                                       QStringLiteral("Debe cubrir el campo de fecha.")}));
}

// Accept with two improvements: the rest stays 0 and off; the total is saved
// with them; exit writes nothing. A row without year gets the year's row.
TEST_P(FrmInmDesMejoras, AceptarYSalir)
{
    titular(kRef, kEmpresa, 100, 0, 0);
    Guion g;
    {
        auto w = abre();
        escribe(w->txtCta(0), QStringLiteral("21500001"));
        escribe(w->txtCta(1), QStringLiteral("21500004"));
        EXPECT_FALSE(w->txtImpResto->isEnabled());
        w->cmdSalir->click();
        EXPECT_EQ(w->Tag, QStringLiteral("ESC"));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco")), QStringLiteral("1"));
    auto w = abre();
    escribe(w->txtCta(0), QStringLiteral("21500001"));
    escribe(w->txtCta(1), QStringLiteral("21500004"));
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_TRUE(w->Tag.isEmpty());
    EXPECT_DOUBLE_EQ(w->TotalImporte, 5800);
    EXPECT_EQ(filas(QStringLiteral("SELECT ctarefmejora1, nifrefmejora1, imprefmejora1, diasrefmejora1, fecrefmejora1, "
                                   "ctarefmejora2, imprefmejora2, imprefmejorar, mejorasact, dias5 FROM refcatdateco "
                                   "WHERE ejer = 2021")),
              QStringList{QStringLiteral("21500001|B55555555|5000|292|2021-03-15|21500004|800|0|5800|0")});
}

// From the economic data window: the row is saved first, the total comes back.
TEST_P(FrmInmDesMejoras, DesdeDatosEconomicos)
{
    principal(kEmpresa, QStringLiteral("TALLERES"));
    titular(kRef, kEmpresa, 100, 0, 2021,
            {{QStringLiteral("oneroso"), 1}, {QStringLiteral("ctarefprin"), QStringLiteral("21100001")}});
    InsertaFila(origen(), QStringLiteral("mascarasinmobiliario"),
                {{QStringLiteral("emp"), 1}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("ejer"), 2021},
                 {QStringLiteral("linea"), 70}, {QStringLiteral("referencia"), kRef},
                 {QStringLiteral("cuentas"), QStringLiteral("21500001,21500004")}});
    Guion g;
    frmInmEconomico e;
    e.Referencia = kRef;
    e.NifComu = kEmpresa;
    e.NifEmpresa = kEmpresa;
    e.CodEmp = 1;
    e.show();
    e.Qvtool1->boton(Qvtool::Modificar)->click();
    escribe(e.txtVCatastral, QStringLiteral("90000"));
    alAbrir<frmInmDesMejoras>([](frmInmDesMejoras *m) {
        EXPECT_EQ(m->ValoresMascara7, QStringLiteral("21500001,21500004"));
        EXPECT_EQ(m->ValorPrin, QStringLiteral("21100001"));
        escribe(m->txtCta(0), QStringLiteral("21500004"));
        m->cmdAceptar->click();
    });
    e.CmdDes->click();
    // That asset has no input-VAT line in the journal.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se ha localizado la contabilización en el diario, debe "
                                                     "rellenar el NIF manualmente para la mejora 1")});
    EXPECT_DOUBLE_EQ(e.txtImpMejorasAct->Valor(), 800);
    EXPECT_TRUE(e.Editando());
    EXPECT_EQ(filas(QStringLiteral("SELECT vcatastral, mejorasact FROM refcatdateco")), QStringList{QStringLiteral("90000|800")});
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmDesMejoras, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

namespace {

// The same property with the register and journal of both years, the edition
// chosen by each test.
class FrmInmDesMejorasEdicion : public BaseMejoras {
protected:
    void SetUp() override
    {
        BaseMejoras::SetUp();
        for (int y : {2020, 2021}) {
            ejercicio(y);
            activo(y, QStringLiteral("21500001"), QStringLiteral("TEJADO"), 5000, QVariant(), QStringLiteral("B55555555"));
            activo(y, QStringLiteral("21500002"), QStringLiteral("ASCENSOR"), 12000, QDate(y, 6, 30));
            activo(y, QStringLiteral("21500003"), QStringLiteral("FACHADA"), 3000, QDate(y, 9, 30), QStringLiteral("B66666666"));
            // Furniture: class 3.
            activo(y, QStringLiteral("21500005"), QStringLiteral("MOBILIARIO"), 900, QVariant(), QStringLiteral("B77777777"), 3);
            titular(kRef, kEmpresa, 100, 0, y);
            // The input VAT of the roof names another supplier.
            ivaSoportado(y, QStringLiteral("21500001"), QStringLiteral("B99999999"));
        }
    }
    std::unique_ptr<frmInmDesMejoras> abre(int edicion)
    {
        Edition::establece(Edition(edicion));
        return ventana(QStringLiteral("21500001,21500002,21500003,21500005,21500006"));
    }
};

}

// The 2020 edition fills an improvement from the register alone: the supplier
// NIF of the asset (not the journal's), class 2 assets only; days to the
// disposal, or the closing date when that is earlier, or 31/12 without disposal.
// The account reaches the statement as a value: a quote in it finds nothing.
TEST_P(FrmInmDesMejorasEdicion, DatosDeLaCuentaPorEdicion)
{
    struct Caso {
        int edicion;
        QString cuenta;
        QDate cierre;
        QString mensaje;
        QString nif;
        double importe;
        QDate fecha;
        double dias;
    };
    const QString sinDatos = QStringLiteral("No se han encontrado datos para el cálculo de los días.");
    const QString sinDiario =
        QStringLiteral("No se ha localizado la contabilización en el diario, debe rellenar el NIF manualmente para la mejora 1");
    // 15/03 to 31/12 of 2020: 17 + 30 + 31 + 30 + 31 + 31 + 30 + 31 + 30 + 31 = 292 days; to 30/06: 17 + 30 + 31 + 30 = 108.
    const QList<Caso> casos = {
        {2020, QStringLiteral("21500001"), QDate(2020, 12, 31), QString(), QStringLiteral("B55555555"), 5000, QDate(2020, 3, 15), 292},
        {2020, QStringLiteral("21500001"), QDate(2020, 6, 30), QString(), QStringLiteral("B55555555"), 5000, QDate(2020, 3, 15), 292},
        {2020, QStringLiteral("21500002"), QDate(2020, 12, 31), QString(), QString(), 12000, QDate(2020, 3, 15), 108},
        {2020, QStringLiteral("21500003"), QDate(2020, 6, 30), QString(), QStringLiteral("B66666666"), 3000, QDate(2020, 3, 15), 108},
        {2020, QStringLiteral("21500005"), QDate(2020, 12, 31), sinDatos, QStringLiteral("B11111111"), 1, QDate(2020, 1, 2), 1},
        {2020, QStringLiteral("21500001' OR '1'='1"), QDate(2020, 12, 31), sinDatos, QStringLiteral("B11111111"), 1,
         QDate(2020, 1, 2), 1},
        // The 2021 edition: the NIF from the journal, any class.
        {2021, QStringLiteral("21500001"), QDate(2021, 12, 31), QString(), QStringLiteral("B99999999"), 5000, QDate(2021, 3, 15), 292},
        {2021, QStringLiteral("21500005"), QDate(2021, 12, 31), sinDiario, QStringLiteral("B11111111"), 900, QDate(2021, 3, 15), 292},
    };
    for (const Caso &c : casos) {
        const QString etiqueta = QString::number(c.edicion) + QLatin1Char(' ') + c.cuenta;
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET fecf = ? WHERE ejer = ?"), {c.cierre, c.edicion}, origen());
        Guion g;
        auto w = abre(c.edicion);
        w->txtNif(0)->setText(QStringLiteral("B11111111"));
        w->txtImp(0)->setValor(1);
        w->txtFec_(0)->setFecha(QDate(2020, 1, 2));
        w->txtDias(0)->setValor(1);
        w->CargaDatosCuenta(c.cuenta, 0);
        EXPECT_EQ(g.textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << etiqueta.toStdString();
        EXPECT_EQ(w->txtNif(0)->text(), c.nif) << etiqueta.toStdString();
        EXPECT_DOUBLE_EQ(w->txtImp(0)->Valor(), c.importe) << etiqueta.toStdString();
        EXPECT_EQ(w->txtFec_(0)->Fecha(), c.fecha) << etiqueta.toStdString();
        EXPECT_DOUBLE_EQ(w->txtDias(0)->Valor(), c.dias) << etiqueta.toStdString();
    }
    // The register is as it was: four assets a year.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM amortiza"), {}, diario);
    EXPECT_EQ(rs.campo(0).aTexto(), QStringLiteral("8"));
    ModSQL::CierraRs(rs);
}

// In the Kex program the branch's closing date ends the days when the
// disposal comes later: 15/03 to 31/05/2020 is 17 + 30 + 31 = 78 days.
TEST_P(FrmInmDesMejorasEdicion, CierreDeLaRamaEnKex)
{
    activo(2020, QStringLiteral("21500006"), QStringLiteral("TOLDO"), 640, QDate(2020, 9, 30), QStringLiteral("B88888888"), 2, 7);
    InsertaFila(origen(), QStringLiteral("ramas"),
                {{QStringLiteral("ram_emp"), 1}, {QStringLiteral("ejer"), 2020}, {QStringLiteral("ram_cod"), 7},
                 {QStringLiteral("ram_baj"), QDate(2020, 5, 31)}});
    Mmain::Valores().Apli = QStringLiteral("O");
    Guion g;
    auto w = abre(2020);
    w->CargaDatosCuenta(QStringLiteral("21500006"), 1);
    Mmain::Valores().Apli = QStringLiteral("C");
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(w->txtNif(1)->text(), QStringLiteral("B88888888"));
    EXPECT_DOUBLE_EQ(w->txtImp(1)->Valor(), 640);
    EXPECT_DOUBLE_EQ(w->txtDias(1)->Valor(), 78);
}

// The delete icon of a row empties it and the rows below; the rows above and
// the manual rest stay. The 2021 edition shows no icons.
TEST_P(FrmInmDesMejorasEdicion, IconosDeBorrado)
{
    for (int fila = 0; fila < 3; ++fila) {
        Guion g;
        auto w = abre(2020);
        escribe(w->txtCta(0), QStringLiteral("21500001"));
        escribe(w->txtCta(1), QStringLiteral("21500002"));
        escribe(w->txtCta(2), QStringLiteral("21500003"));
        escribe(w->txtImpResto, QStringLiteral("250"));
        escribe(w->txtDiasResto, QStringLiteral("30"));
        ASSERT_TRUE(w->cmbBorrar(fila)->isVisible());
        if (fila == 0)
            captura(w.get(), QStringLiteral("frmInmDesMejoras2020"));
        w->cmbBorrar(fila)->click();
        const QStringList cuentas = {QStringLiteral("21500001"), QStringLiteral("21500002"), QStringLiteral("21500003")};
        const QStringList descripciones = {QStringLiteral("TEJADO"), QStringLiteral("ASCENSOR"), QStringLiteral("FACHADA")};
        const double importes[] = {5000, 12000, 3000};
        for (int i = 0; i < 3; ++i) {
            const bool queda = i < fila;
            const std::string et = std::to_string(fila) + "/" + std::to_string(i);
            EXPECT_EQ(w->txtCta(i)->text(), queda ? cuentas.at(i) : QString()) << et;
            EXPECT_EQ(w->txtDescr(i)->text(), queda ? descripciones.at(i) : QString()) << et;
            EXPECT_DOUBLE_EQ(w->txtImp(i)->Valor(), queda ? importes[i] : 0) << et;
            EXPECT_DOUBLE_EQ(w->txtDias(i)->Valor(), queda ? (i == 0 ? 292 : 108) : 0) << et;
            EXPECT_EQ(w->txtFec_(i)->Fecha().isValid() && !txtFec::EsFechaCero(w->txtFec_(i)->Fecha()), queda) << et;
            if (!queda) {
                EXPECT_TRUE(w->txtNif(i)->text().isEmpty()) << et;
            }
        }
        EXPECT_EQ(w->txtNif(0)->text(), fila > 0 ? QStringLiteral("B55555555") : QString());
        EXPECT_DOUBLE_EQ(w->txtImpResto->Valor(), 250);
        EXPECT_DOUBLE_EQ(w->txtDiasResto->Valor(), 30);
    }
    auto w = abre(2021);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->cmbBorrar(i)->isVisible());
}

// A row whose account was erased keeps its amount in the box: the 2020 total
// leaves it out (5000), the 2021 total adds it (5000 + 12000); the total saved
// is the one handed back.
TEST_P(FrmInmDesMejorasEdicion, TotalDeMejorasPorEdicion)
{
    for (const auto &[edicion, total] : {std::pair{2020, 5000.0}, std::pair{2021, 17000.0}}) {
        Guion g;
        auto w = abre(edicion);
        escribe(w->txtCta(0), QStringLiteral("21500001"));
        escribe(w->txtCta(1), QStringLiteral("21500002"));
        escribe(w->txtCta(1), QString(), false);
        EXPECT_DOUBLE_EQ(w->txtImp(1)->Valor(), 12000) << edicion;
        w->cmdAceptar->click();
        EXPECT_TRUE(w->Tag.isEmpty());
        EXPECT_DOUBLE_EQ(w->TotalImporte, total) << edicion;
        EXPECT_EQ(filas(QStringLiteral("SELECT ctarefmejora1, imprefmejora1, ctarefmejora2, imprefmejora2, mejorasact "
                                       "FROM refcatdateco WHERE ejer = ?"),
                        {edicion}),
                  QStringList{QStringLiteral("21500001|5000||0|") + QString::number(total)})
            << edicion;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmDesMejorasEdicion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
