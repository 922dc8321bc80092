// The postal-address dialog of a perceptor: what it shows of a stored address, what
// accepting stores, cancelling and Esc, Page Down, typed lengths, and the opening
// that other editors use.

#include "models/m190/cls190.h"
#include "models/m190/win/frm190aux3.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/ventana_prueba.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

Cls190 direccion()
{
    Cls190 r;
    r.b190_SIG = QStringLiteral("CL");
    r.b190_DOM = QStringLiteral("MAYOR DE LA PLAZA DEL AYUNTAMIENTO 1234567890");   // 45 characters
    r.b190_NUM = QStringLiteral("12");
    r.b190_PIS = QStringLiteral("3");
    r.b190_puer = QStringLiteral("B");
    r.b190_cpos = QStringLiteral("28001");
    r.b190_MUN = QStringLiteral("MADRID");
    r.b190_PROV = QStringLiteral("PROVINCIA DE NOMBRE MUY LARGO 0123456789");   // 40 characters
    r.b190_TEL = QStringLiteral("912345678");
    return r;
}

void captura(QWidget *w, const QString &nombre)
{
    const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(nombre));
}

// Drives the dialog as shown: acts, then returns with the window hidden.
std::function<void(QDialog *)> conduce(const std::function<void(Frm190Aux3 *)> &accion)
{
    return [accion](QDialog *d) {
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        accion(qobject_cast<Frm190Aux3 *>(d));
        d->hide();
    };
}

}

TEST(Direccion190, MuestraLaDireccionGuardadaYAlAceptarGuardaLasLongitudesDeCadaCampo)
{
    ASSERT_EQ(direccion().b190_DOM.size(), 45);
    ASSERT_EQ(direccion().b190_PROV.size(), 40);
    Cls190 r = direccion();
    QStringList vistos;
    const bool aceptado = Frm190Aux3::Edita(r, nullptr, conduce([&](Frm190Aux3 *d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dirección de envio del certificado por correo postal"));
        for (int i = 14; i <= 22; ++i)
            vistos << d->Txttex(i)->text();
        EXPECT_EQ(d->Txttex(14)->toolTip(), QStringLiteral("Signatura"));
        EXPECT_EQ(d->Txttex(21)->toolTip(), QStringLiteral("Provincia"));
        captura(d, QStringLiteral("frm190aux3.png"));
        d->Txttex(20)->setText(QStringLiteral("ALCALA DE HENARES"));
        d->CmdAceptar->click();
    }));
    EXPECT_TRUE(aceptado);
    // The street shows its first 30 characters, the province all its 40.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("CL"), QStringLiteral("MAYOR DE LA PLAZA DEL AYUNTAMI"), QStringLiteral("12"),
                                   QStringLiteral("3"), QStringLiteral("B"), QStringLiteral("28001"), QStringLiteral("MADRID"),
                                   QStringLiteral("PROVINCIA DE NOMBRE MUY LARGO 0123456789"), QStringLiteral("912345678")}));
    EXPECT_EQ(r.b190_SIG, QStringLiteral("CL"));
    EXPECT_EQ(r.b190_DOM, QStringLiteral("MAYOR DE LA PLAZA DEL AYUNTAMI"));
    EXPECT_EQ(r.b190_NUM, QStringLiteral("12"));
    EXPECT_EQ(r.b190_PIS, QStringLiteral("3"));
    EXPECT_EQ(r.b190_puer, QStringLiteral("B"));
    EXPECT_EQ(r.b190_cpos, QStringLiteral("28001"));
    EXPECT_EQ(r.b190_MUN, QStringLiteral("ALCALA DE HENARES"));
    EXPECT_EQ(r.b190_PROV, QStringLiteral("PROVINCIA DE NOMBRE MUY LARGO "));   // cut to 30
    EXPECT_EQ(r.b190_TEL, QStringLiteral("912345678"));
}

// Cancelling, Esc and Page Down, each after typing into the municipality.
TEST(Direccion190, CancelarYEscNoCambianNadaYAvPagAcepta)
{
    struct Caso {
        const char *nombre;
        std::function<void(Frm190Aux3 *)> cierre;
        bool aceptado;
    };
    const Caso casos[] = {
        {"Cancelar", [](Frm190Aux3 *d) { d->CmdSalir->click(); }, false},
        {"Esc", [](Frm190Aux3 *d) { QTest::keyClick(d->Txttex(20), Qt::Key_Escape); }, false},
        {"AvPag", [](Frm190Aux3 *d) { QTest::keyClick(d->Txttex(20), Qt::Key_PageDown); }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Cls190 r = direccion();
        const bool aceptado = Frm190Aux3::Edita(r, nullptr, conduce([&](Frm190Aux3 *d) {
            d->Txttex(20)->setFocus();
            d->Txttex(20)->selectAll();
            QTest::keyClicks(d->Txttex(20), QStringLiteral("TOLEDO"));
            EXPECT_EQ(d->Txttex(20)->text(), QStringLiteral("TOLEDO"));
            c.cierre(d);
        }));
        EXPECT_EQ(aceptado, c.aceptado);
        EXPECT_EQ(r.b190_MUN, c.aceptado ? QStringLiteral("TOLEDO") : QStringLiteral("MADRID"));
        // The rest of the address is never touched but by cutting what was too long.
        EXPECT_EQ(r.b190_DOM, c.aceptado ? QStringLiteral("MAYOR DE LA PLAZA DEL AYUNTAMI") : direccion().b190_DOM);
        EXPECT_EQ(r.b190_TEL, QStringLiteral("912345678"));
    }
}

// Typing stops at each box's own length; the province, which shows up to 50 stored
// characters, takes no more than 30 typed ones.
TEST(Direccion190, LoTecleadoSeDetieneEnLaLongitudDeCadaCaja)
{
    const struct {
        int caja;
        int largo;
    } casos[] = {{14, 2}, {15, 30}, {16, 4}, {17, 2}, {18, 2}, {19, 5}, {20, 30}, {21, 30}, {22, 9}};
    Cls190 r;
    Frm190Aux3::Edita(r, nullptr, conduce([&](Frm190Aux3 *d) {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caja);
            d->Txttex(c.caja)->setFocus();
            QTest::keyClicks(d->Txttex(c.caja), QString(40, QLatin1Char('7')));
            EXPECT_EQ(d->Txttex(c.caja)->text().size(), c.largo);
        }
        // A stored province of 40 characters: no more typing, and a selection may be replaced.
        d->Txttex(21)->setText(direccion().b190_PROV);
        d->Txttex(21)->setFocus();
        d->Txttex(21)->end(false);
        QTest::keyClicks(d->Txttex(21), QStringLiteral("X"));
        EXPECT_EQ(d->Txttex(21)->text(), direccion().b190_PROV);
        d->Txttex(21)->selectAll();
        QTest::keyClicks(d->Txttex(21), QStringLiteral("SEVILLA"));
        EXPECT_EQ(d->Txttex(21)->text(), QStringLiteral("SEVILLA"));
        d->CmdAceptar->click();
    }));
    EXPECT_EQ(r.b190_SIG, QStringLiteral("77"));
    EXPECT_EQ(r.b190_cpos, QStringLiteral("77777"));
    EXPECT_EQ(r.b190_PROV, QStringLiteral("SEVILLA"));
}

// Through the shared modal opening, as another editor calls it; without a record set
// the dialog works on an empty one of its own.
TEST(Direccion190, LaAperturaModalComunYElRegistroPropio)
{
    Cls190 r = direccion();
    alAparecer<Frm190Aux3>([](Frm190Aux3 *d) {
        d->Txttex(22)->setText(QStringLiteral("600111222"));
        d->CmdAceptar->click();
    });
    EXPECT_TRUE(Frm190Aux3::Edita(r));
    EXPECT_EQ(r.b190_TEL, QStringLiteral("600111222"));
    alAparecer<Frm190Aux3>([](Frm190Aux3 *d) { d->CmdSalir->click(); });
    EXPECT_FALSE(Frm190Aux3::Edita(r));
    EXPECT_EQ(r.b190_TEL, QStringLiteral("600111222"));

    Frm190Aux3 d;
    d.show();
    EXPECT_TRUE(d.Txttex(15)->text().isEmpty());
    d.Txttex(15)->setText(QStringLiteral("REAL"));
    d.Acepta();
    EXPECT_EQ(d.Cl190Aux().b190_DOM, QStringLiteral("REAL"));
    EXPECT_EQ(d.Txttex(13), nullptr);
    EXPECT_EQ(d.Txttex(23), nullptr);
}
