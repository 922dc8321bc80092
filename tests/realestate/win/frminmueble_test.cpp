// The property register driven as a person would: a new reference registered
// for an owner, the percentages checked against 100 %, the reference check and
// the abroad rule, the owners grid, the clean-up button.

#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/frminmeconomico.h"
#include "realestate/win/frminmueble.h"
#include "support/guion.h"

#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QString kEntidad = QStringLiteral("E12345674");

class FrmInmueble : public EntornoVentanasInmuebles {
protected:
    // Opened as the 184 breakdown opens it for the entity's reference.
    std::unique_ptr<frmInmueble> desde184(const QString &ref)
    {
        auto w = std::make_unique<frmInmueble>();
        w->DesdeEmpresa = true;
        w->CodEmp = 1;
        w->NifTit = kEntidad;
        w->NifEmpresa = kEntidad;
        w->NomTit = QStringLiteral("COMUNIDAD LUNA");
        w->RefCat = ref;
        w->show();
        return w;
    }
    void direccionInmueble(frmInmueble &w)
    {
        escribe(w.Txttex(8), QStringLiteral("CALLE"));
        escribe(w.Txttex(9), QStringLiteral("MAYOR"));
        escribe(w.Txttex(11), QStringLiteral("7"));
        escribe(w.Txttex(19), QStringLiteral("ZARAGOZA"));
        escribe(w.Txttex(20), QStringLiteral("ZARAGOZA"));
        escribe(w.Txttex(21), QStringLiteral("50297"));
        escribe(w.Txttex(22), QStringLiteral("50"));
        escribe(w.Txttex(23), QStringLiteral("50001"));
    }
};

}

// From the 184 breakdown a new reference gives one property record and one
// owner's row of the year with the starting values; saving again updates both.
TEST_P(FrmInmueble, NuevaReferenciaDesdeDesglose)
{
    Guion g;
    auto w = desde184(kRef);
    EXPECT_TRUE(w->NuevaReferencia());
    EXPECT_FALSE(w->Txttex(7)->isEnabled());
    EXPECT_EQ(w->txtPorcen->Valor(), 100);
    EXPECT_EQ(w->Txttex(10)->text(), QStringLiteral("NUM"));
    EXPECT_EQ(w->LblArren->text(), QStringLiteral("COMUNIDAD LUNA"));
    EXPECT_FALSE(w->lblDatEco->isVisible());
    direccionInmueble(*w);
    captura(w.get(), QStringLiteral("frmInmueble_nueva"));
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(w->Tag, kRef);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT ref, situ, naturaleza, sig, dom, tiponum, num, pob, mun, codmun, cpro, cpos "
                                   "FROM refcat")),
              QStringList{kRef + QStringLiteral("|1|1|CALLE|MAYOR|NUM|7|ZARAGOZA|ZARAGOZA|50297|50|50001")});
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, nif, portitularidad, porusufructo, vcatastral, uso, dias5, "
                                   "intereses1, pendgtosrep5, fechaadquisicion FROM refcatdateco")),
              QStringList{QStringLiteral("2021|") + kEntidad + QStringLiteral("|100|0|0|0|0|0|0|1900-01-01")});

    // Saving again: the record's address and the owner's shares are updated.
    principal(kEntidad, QStringLiteral("COMUNIDAD"), QStringLiteral("LUNA"));
    auto w2 = desde184(kRef);
    EXPECT_FALSE(w2->NuevaReferencia());
    EXPECT_EQ(w2->Txttex(9)->text(), QStringLiteral("MAYOR"));
    EXPECT_EQ(VentanasInmuebles::Filas(w2->Grid), 1);
    EXPECT_TRUE(w2->lblDatEco->isVisible());
    escribe(w2->Txttex(9), QStringLiteral("ALTA"));
    escribe(w2->txtPorcen, QStringLiteral("60"));
    escribe(w2->txtPorUsufructo, QStringLiteral("15"));   // Enter here saves
    EXPECT_EQ(w2->Tag, kRef);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), MAX(dom) FROM refcat")), QStringList{QStringLiteral("1|ALTA")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), MAX(portitularidad), MAX(porusufructo) FROM refcatdateco")),
              QStringList{QStringLiteral("1|60|15")});
}

// The shares against the other owners: what they leave free is proposed; more
// than that is refused with the message and nothing is written.
TEST_P(FrmInmueble, PorcentajesContraLosOtrosTitulares)
{
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("cpro"), QStringLiteral("50")}});
    titular(kRef, QStringLiteral("B11111111"), 45, 0, 0);
    titular(kRef, QStringLiteral("B22222222"), 15);
    Guion g;
    auto w = desde184(kRef);
    EXPECT_DOUBLE_EQ(w->txtPorcen->Valor(), 40);
    EXPECT_DOUBLE_EQ(w->txtPorUsufructo->Valor(), 0);
    escribe(w->Txttex(8), QStringLiteral("CALLE"));
    escribe(w->txtPorcen, QStringLiteral("40,01"));
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise el porcentaje de titularidad.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Tag.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco WHERE nif = ?"), {kEntidad}), QStringLiteral("0"));
    // Exactly what is free passes.
    escribe(w->txtPorcen, QStringLiteral("30"));
    escribe(w->txtPorUsufructo, QStringLiteral("10"));
    EXPECT_EQ(w->Tag, kRef);
    EXPECT_EQ(filas(QStringLiteral("SELECT portitularidad, porusufructo FROM refcatdateco WHERE nif = ?"), {kEntidad}),
              QStringList{QStringLiteral("30|10")});
}

// Typing the reference: a wrong one asks before it goes on; "SINRC" skips the
// check and is located nowhere; general mode refuses an unknown reference.
TEST_P(FrmInmueble, ReferenciaTecleada)
{
    Guion g;
    auto w = desde184(QString());
    EXPECT_TRUE(w->Txttex(7)->isEnabled());
    g.responde(ComunI::vbNo);
    escribe(w->Txttex(7), QStringLiteral("9872023VH5797S"));
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_EQ(g.textos().first(), QStringLiteral("Referencia catastral errónea.\n¿Desea continuar de todas formas?"));
    EXPECT_TRUE(w->Txttex(7)->isEnabled());
    g.limpia();
    g.responde(ComunI::vbYes);
    escribe(w->Txttex(7), QStringLiteral("9872023VH5797S"));
    EXPECT_FALSE(w->Txttex(7)->isEnabled());
    EXPECT_TRUE(w->NuevaReferencia());

    g.limpia();
    auto s = desde184(QString());
    escribe(s->Txttex(7), QStringLiteral("SINRC3"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(s->Cmbsitua->currentIndex(), 3);

    auto gen = std::make_unique<frmInmueble>();
    gen->General = true;
    gen->show();
    EXPECT_FALSE(gen->txtPorcen->isEnabled());
    escribe(gen->Txttex(7), kRef);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La Referencia catastral no existe.")});
    EXPECT_TRUE(gen->Txttex(7)->isEnabled());
    EXPECT_TRUE(gen->Txttex(7)->text().isEmpty());
}

// Enter in an empty reference box lists, in owner mode, only the owner's
// references of the year; the choice is loaded.
TEST_P(FrmInmueble, ListaDeReferenciasDelTitular)
{
    refcat(kRef);
    refcat(QStringLiteral("SINRC1"));
    refcat(QStringLiteral("SINRC2"));
    titular(kRef, kEntidad, 50);
    titular(QStringLiteral("SINRC1"), kEntidad, 50, 0, 2020);
    titular(QStringLiteral("SINRC2"), QStringLiteral("B11111111"), 50);
    QStringList listadas;
    Elegir::Instala([&](const PeticionElegir &p) {
        Recordset rs;
        ModSQL::AbreRs(rs, p.sSql, p.sParametros, p.CString);
        for (; !rs.Eof(); rs.MoveNext())
            listadas << rs.campo(0).aTexto();
        EXPECT_EQ(p.Cabecera, QStringLiteral("Selección de referecia catastral"));
        Elegir::PonTextoControl(p.cControl, listadas.value(0));
        return ResultadoElegir{};
    });
    Guion g;
    auto w = desde184(QString());
    escribe(w->Txttex(7), QString());
    EXPECT_EQ(listadas, QStringList{kRef});
    EXPECT_FALSE(w->Txttex(7)->isEnabled());
    EXPECT_EQ(w->Txttex(9)->text(), QStringLiteral("MAYOR"));
    EXPECT_DOUBLE_EQ(w->txtPorcen->Valor(), 50);
}

// Abroad: the reference, municipality, its code, province and postcode boxes
// are disabled and emptied, and the save asks for no province.
TEST_P(FrmInmueble, InmuebleEnElExtranjero)
{
    Guion g;
    auto w = desde184(QStringLiteral("SINRC9"));
    direccionInmueble(*w);
    w->Cmbsitua->setCurrentIndex(4);
    for (int i : {7, 20, 21, 22, 23})
        EXPECT_FALSE(w->Txttex(i)->isEnabled()) << i;
    for (int i : {20, 21, 22, 23})
        EXPECT_TRUE(w->Txttex(i)->text().isEmpty()) << i;
    EXPECT_EQ(w->Txttex(19)->text(), QStringLiteral("ZARAGOZA"));
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(w->Tag, QStringLiteral("SINRC9"));
    EXPECT_EQ(filas(QStringLiteral("SELECT situ, pob, cpro FROM refcat")), QStringList{QStringLiteral("5|ZARAGOZA|")});
}

// The owners of the year with a principal address, their shares with four
// decimals; a row without year and an owner outside the directory are not listed.
TEST_P(FrmInmueble, TitularesDelEjercicio)
{
    refcat(kRef);
    principal(QStringLiteral("B11111111"), QStringLiteral("ALMACENES"), QStringLiteral("SUR"), QStringLiteral("SA"));
    principal(QStringLiteral("B22222222"), QStringLiteral("TALLERES"));
    direccion(QStringLiteral("B33333333"), QStringLiteral("SIN PRINCIPAL"));
    titular(kRef, QStringLiteral("B11111111"), 33.3333, 5);
    titular(kRef, QStringLiteral("B22222222"), 20, 0, 0);
    titular(kRef, QStringLiteral("B33333333"), 10);
    titular(kRef, kEntidad, 20);
    Guion g;
    auto w = desde184(kRef);
    ASSERT_EQ(VentanasInmuebles::Filas(w->Grid), 1);
    auto *m = w->Grid->model();
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("B11111111"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString().simplified(), QStringLiteral("ALMACENES SUR SA"));
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("33,3333"));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("5,0000"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("% Usufr."));
    // The entity's shares: 100 - (33.3333 + 5 + 20 + 10), all rows counting.
    EXPECT_DOUBLE_EQ(w->txtPorcen->Valor(), 20);
    captura(w.get(), QStringLiteral("frmInmueble_titulares"));
}

// "Depurar": one row per reference is left and the end is reported.
TEST_P(FrmInmueble, BotonDepurar)
{
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE refcat"), origen());
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE refcat (ref VARCHAR(25), situ VARCHAR(1), sig VARCHAR(5), "
                                      "dom VARCHAR(50), tiponum VARCHAR(3), num VARCHAR(5), calific VARCHAR(3), "
                                      "bloque VARCHAR(3), portal VARCHAR(3), esc VARCHAR(3), pis VARCHAR(3), "
                                      "pue VARCHAR(3), comple VARCHAR(40), pob VARCHAR(30), mun VARCHAR(30), "
                                      "codmun VARCHAR(5), cpro VARCHAR(2), cpos VARCHAR(5), naturaleza VARCHAR(1))"),
                       origen());
    refcat(kRef);
    refcat(kRef);
    refcat(QStringLiteral(""));
    Guion g;
    auto w = std::make_unique<frmInmueble>();
    w->General = true;
    w->show();
    w->Qvtool1->botonPorTexto(QStringLiteral("Depurar"))->click();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de depuración finalizado")});
    EXPECT_EQ(g.progresos.value(0), QStringLiteral("Depurando. Espere ..."));
    EXPECT_EQ(filas(QStringLiteral("SELECT ref FROM refcat")), QStringList{kRef});
}

// General mode with no owners: Enter in the complementary data leaves without saving.
TEST_P(FrmInmueble, IntroEnDatosComplementariosSale)
{
    refcat(kRef);
    Guion g;
    auto w = std::make_unique<frmInmueble>();
    w->General = true;
    w->RefCat = kRef;
    w->show();
    escribe(w->Txttex(18), QStringLiteral("JUNTO AL RIO"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->Tag.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(comple, '') FROM refcat")), QString());
}

// Kardo21 outside development mode does not offer the window.
TEST_P(FrmInmueble, EdicionQueNoLaOfrece)
{
    ModoDesarrollo::establece(false);
    Guion g;
    VentanasInmuebles::PeticionInmueble p;
    p.RefCat = kRef;
    EXPECT_TRUE(VentanasInmuebles::AbreInmueble(p).isEmpty());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción pendiente de instalar")});
    // Kardo20 offers it: the window opens for the request and gives back what it saved.
    Edition::establece(Edition(2020));
    g.limpia();
    QString abierta;
    alAbrir<frmInmueble>([&](frmInmueble *w) {
        abierta = w->Txttex(7)->text() + QLatin1Char('|') + w->NifTit;
        w->Salir();
    });
    p.DesdeEmpresa = true;
    p.NifTit = kEntidad;
    EXPECT_TRUE(VentanasInmuebles::AbreInmueble(p).isEmpty());
    EXPECT_EQ(abierta, kRef + QLatin1Char('|') + kEntidad);
    EXPECT_TRUE(g.textos().isEmpty());
}

// Page Down clicked in the box being typed saves, once per press: a refused share
// gives its message once, the corrected one closes the window with the row.
TEST_P(FrmInmueble, AvanceDePaginaEnUnaCajaGrabaUnaVez)
{
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("cpro"), QStringLiteral("50")}});
    titular(kRef, QStringLiteral("B11111111"), 45, 0, 0);
    titular(kRef, QStringLiteral("B22222222"), 15);
    Guion g;
    auto w = desde184(kRef);
    escribe(w->Txttex(8), QStringLiteral("CALLE"));
    escribe(w->txtPorcen, QStringLiteral("40,01"), false);
    QTest::keyClick(w->txtPorcen, Qt::Key_PageDown);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise el porcentaje de titularidad.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco WHERE nif = ?"), {kEntidad}), QStringLiteral("0"));
    escribe(w->txtPorcen, QStringLiteral("40"), false);
    QTest::keyClick(w->txtPorcen, Qt::Key_PageDown);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Tag, kRef);
    EXPECT_EQ(g.textos().size(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT portitularidad FROM refcatdateco WHERE nif = ?"), {kEntidad}),
              QStringList{QStringLiteral("40")});
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmueble, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// An owner with only a row without year: its percentages are shown; the save
// writes the row of the year beside it.
TEST_P(FrmInmueble, TitularConFilaSinEjercicio)
{
    refcat(kRef, QStringLiteral("MAYOR"), {{QStringLiteral("sig"), QStringLiteral("CALLE")}, {QStringLiteral("cpro"), QStringLiteral("50")}});
    titular(kRef, kEntidad, 35, 5, 0);
    Guion g;
    auto w = desde184(kRef);
    EXPECT_DOUBLE_EQ(w->txtPorcen->Valor(), 35);
    EXPECT_DOUBLE_EQ(w->txtPorUsufructo->Valor(), 5);
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, portitularidad, porusufructo FROM refcatdateco ORDER BY ejer")),
              (QStringList{QStringLiteral("0|35|5"), QStringLiteral("2021|35|5")}));
}

// The save with an empty street type opens the street-type list; closed without a
// choice, nothing is saved and the window stays.
TEST_P(FrmInmueble, SinTipoDeViaNoSeGraba)
{
    Guion g;
    auto w = desde184(kRef);
    escribe(w->Txttex(9), QStringLiteral("MAYOR"));
    bool lista = false;
    alAbrir<QDialog>([&](QDialog *d) {
        lista = d->objectName() == QLatin1String("FelegirXml");
        d->reject();
    });
    QTest::keyRelease(w.get(), Qt::Key_PageDown);
    EXPECT_TRUE(lista);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Tag.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcat")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM refcatdateco")), QStringLiteral("0"));
}

// Asked for the percentages: the first showing says so, with the focus on them.
TEST_P(FrmInmueble, PidePorcentajes)
{
    Guion g;
    auto w = std::make_unique<frmInmueble>();
    w->DesdeEmpresa = true;
    w->NifTit = kEntidad;
    w->RefCat = kRef;
    w->PidePorcen = true;
    w->show();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise los datos del porcentaje para el titular del inmueble.")});
    EXPECT_EQ(w->focusWidget(), w->txtPorcen);
    w->hide();
    w->show();
    EXPECT_EQ(g.textos().size(), 1);
}

// A locked model: the owners grid opens the economic data locked too, by the
// link and by a double click alike.
TEST_P(FrmInmueble, BloqueoHastaDatosEconomicos)
{
    refcat(kRef);
    principal(kEntidad, QStringLiteral("COMUNIDAD"), QStringLiteral("LUNA"));
    titular(kRef, kEntidad, 100);
    Guion g;
    auto w = std::make_unique<frmInmueble>();
    w->DesdeEmpresa = true;
    w->NifTit = kEntidad;
    w->RefCat = kRef;
    w->Bloquear = true;
    w->show();
    EXPECT_TRUE(w->Txttex(9)->isReadOnly());
    QStringList abiertas;
    auto registra = [&](frmInmEconomico *e) {
        abiertas << QStringLiteral("%1|%2").arg(e->NifComu).arg(e->Bloquear);
        e->Salir();
    };
    alAbrir<frmInmEconomico>(registra);
    QTest::mouseClick(w->lblDatEco, Qt::LeftButton);
    alAbrir<frmInmEconomico>(registra);
    w->AbreDatosEconomicos();
    EXPECT_EQ(abiertas, (QStringList{kEntidad + QStringLiteral("|1"), kEntidad + QStringLiteral("|1")}));
}
