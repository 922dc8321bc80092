// The editor of a company's Basque-Country 111 of a period and kind
// (Frm111PaisVasco: Emp, Tri, Mensu111), laid out from the record's lines.
#include "models/comun/win/frmretencion.h"
#include "models/m111pv/cls111pv.h"
#include "models/m111pv/win/frmexp111pv.h"
#include "registry/registro.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <memory>

namespace {

// Builds the description from which the generic editor draws this model. The lines come from
// Cls111PV::kLineas, so a line added there appears here with its three boxes and labels; the
// totals and the final box are numbered by hand.
DisenoEditor diseno111PV()
{
    DisenoEditor d;
    d.modelo = QStringLiteral("111PV");
    d.numero = QStringLiteral("111");
    d.ventana = QStringLiteral("Frm111PaisVasco");
    d.caption = QStringLiteral("Modelo 111PV");
    d.titulos = {QStringLiteral("País Vasco"), QStringLiteral("Retenciones e ingresos a cuenta del IRPF")};
    d.cabeceras = {QStringLiteral("Nº Contribuyentes"), QStringLiteral("Cantidades abonadas"), QStringLiteral("Retenciones")};
    // Each line gives its box numbers in the order of the three headings: recipients, amount paid,
    // withholding. The label is trimmed only for the box descriptions; the line itself keeps its
    // spacing.
    for (const Cls111PV::Linea &l : Cls111PV::kLineas) {
        DisenoEditor::Linea li{QString::fromUtf8(l.rotulo), {l.perceptores, l.importe, l.retencion}};
        d.lineas << li;
        d.rotulos.insert(l.perceptores, li.rotulo.trimmed() + QStringLiteral(": Nº Contribuyentes"));
        d.rotulos.insert(l.importe, li.rotulo.trimmed() + QStringLiteral(": Cantidades abonadas"));
        d.rotulos.insert(l.retencion, li.rotulo.trimmed() + QStringLiteral(": Retenciones"));
    }
    d.cajasTotales = {34, 35, 36};
    d.rotulos.insert(34, QStringLiteral("Total Nº Contribuyentes"));
    d.rotulos.insert(35, QStringLiteral("Total Cantidades abonadas"));
    d.rotulos.insert(36, QStringLiteral("Total Retenciones"));
    d.cajaFinal = 39;
    d.rotuloFinal = QStringLiteral("Deuda a ingresar ..........................");
    d.rotulos.insert(39, QStringLiteral("Deuda a ingresar"));
    d.cajas = 52;
    d.resultados = {39};
    // Boxes held as whole numbers; 34 is the total of recipients, while the money totals 35 and 36
    // stay out of the list.
    for (int c = 1; c <= 11; ++c)
        d.enteros << c;
    d.enteros << 34 << 50;
    d.cajaGraba = 33;
    d.textoInternet = QStringLiteral("BizkaiBai");
    d.ayudaInternet = QStringLiteral("Enviar Telemáticamente el Modelo");
    d.modeloBorrador = QStringLiteral("111");
    d.borradorConAccion = false;
    d.comprobacion = false;
    d.copiaElectronica = false;
    d.mensuDelRegistro = true;
    // A factory, so that each call yields a record of its own, owned by whoever receives it.
    d.registro = [] { return std::unique_ptr<RegistroEditor>(std::make_unique<RegistroDe<Cls111PV>>()); };
    return d;
}

}

KARDO_REGISTRO_VENTANAS
{
    RetencionesVentanas::RegistraEditor(QStringLiteral("Frm111PaisVasco"), QStringLiteral("Mensu111"), diseno111PV);
    // The hand-over's run dialog: EmpIni, EmpFin, Periodo and Mensu in; the range,
    // period and kind out, with Tag empty when accepted.
    AccionesPrincipal::Registra(QStringLiteral("FrmExp111PV"), [](const QVariantMap &p) {
        // Everything is filled before the window opens, because showEvent reads Mensu and the
        // first company. The period set here survives the opening, since the first cambiaClase
        // leaves it alone. A missing "Mensu" arrives as an empty string and so means quarterly.
        auto d = std::make_unique<FrmExp111PV>();
        d->Mensu = p.value(QStringLiteral("Mensu")).toString();
        d->txtEmpIni->setText(p.value(QStringLiteral("EmpIni")).toString());
        d->txtEmpFin->setText(p.value(QStringLiteral("EmpFin")).toString());
        d->txtTrimestre->setValor(p.value(QStringLiteral("Periodo")).toInt());
        Ventanas::Abre(d.get(), true);
        // The map is returned after a cancel too, then with Tag still "ESC", so the caller has to
        // look at Tag before using the range. Once accepted, a blank final company comes back as
        // 9999.
        return QVariant(QVariantMap{{QStringLiteral("Tag"), d->Tag},
                                    {QStringLiteral("DesdeEmpresa"), d->txtEmpIni->text().trimmed().toLongLong()},
                                    {QStringLiteral("HastaEmpresa"), d->txtEmpFin->text().trimmed().toLongLong()},
                                    {QStringLiteral("Periodo"), int(d->txtTrimestre->Valor())},
                                    {QStringLiteral("Mensu"), d->Mensu}});
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmRuta111PV"), [](const QVariantMap &) {
        // Nothing is handed back: the outcome is only in the settings file, and a cancel leaves
        // that as it was.
        FrmRuta111PV w;
        Ventanas::Abre(&w, true);
        return QVariant();
    });
}
