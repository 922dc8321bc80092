/*
 * Ties one stored line of the 180 to its table and to its editor. Diseno gathers what the shared
 * summary code works from: table and column names, the field table of Campos, the defaults, and
 * small functions that move the year box and tidy the lock flag. Editor boxes are matched by
 * object name, so the names here must be the ones the form gives its controls. CambiarBloqueo then
 * changes the lock of a line through the shared module.
 */
#include "models/m180/cls180.h"

#include "data/edition.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"

namespace {

using R = Cls180;

// The columns whose value is a field, in the order the insert names them.
const TablaCampos<R> &Campos()
{
    using namespace Campo;
    // Built once, on the first call, and shared after that. Each editor name is the object name of
    // a box: Txtnum(0) holds the base, Txtnum(1) the rate and Txtnum(2) the withholding, so
    // renumbering the boxes means changing both places.
    static const TablaCampos<R> c = {
        Entero<R>(QStringLiteral("code"), &R::codE).alta().sinCarga(),
        Entero(QStringLiteral("b180_cod"), &R::b180_cod).sinCarga(),
        Texto<R>(QStringLiteral("cif"), &R::Cif, 0),
        Texto(QStringLiteral("b180_ape1"), &R::B180_Ape1, 50).editor(QStringLiteral("Txttex(0)")),
        Texto(QStringLiteral("b180_ape2"), &R::B180_Ape2, 50).editor(QStringLiteral("Txttex(15)")),
        Texto(QStringLiteral("b180_nom"), &R::b180_NOM, 50).editor(QStringLiteral("Txttex(16)")),
        Texto(QStringLiteral("b180_nif"), &R::b180_NIF, 0).editor(QStringLiteral("Txttex(1)")),
        Texto(QStringLiteral("b180_nifr"), &R::b180_NIFR, 0).editor(QStringLiteral("Txttex(2)")),
        Texto(QStringLiteral("b180_cla"), &R::b180_CLA, 0),
        Importe(QStringLiteral("b180ertb"), &R::b180ERTB).editor(QStringLiteral("Txtnum(0)")),
        Importe(QStringLiteral("b180_irp"), &R::b180_IRP).editor(QStringLiteral("Txtnum(1)")),
        Importe(QStringLiteral("b180ertc"), &R::b180ERTC).editor(QStringLiteral("Txtnum(2)")),
        Entero(QStringLiteral("b180_eje"), &R::b180_EJE),
        Texto(QStringLiteral("b180_mun"), &R::b180_MUN, 30),
        Texto(QStringLiteral("b180_prov"), &R::b180_PROV, 30),
        Texto(QStringLiteral("b180_cpos"), &R::b180_cpos, 0),
        Texto(QStringLiteral("b180_cpro"), &R::b180_cpro, 0).editor(QStringLiteral("Txttex(4)")),
        Texto(QStringLiteral("b180_puer"), &R::b180_puer, 0),
        Texto(QStringLiteral("b180_num"), &R::b180_NUM, 4),
        Texto(QStringLiteral("b180_pis"), &R::b180_PIS, 0),
        Texto(QStringLiteral("b180_sig"), &R::b180_SIG, 0),
        Texto(QStringLiteral("b180_dom"), &R::b180_DOM, 30),
        Texto(QStringLiteral("b180_tel"), &R::b180_TEL, 9),
        Texto(QStringLiteral("b180_cert"), &R::b180_CERT, 0).sinCarga(),
        Entero<R>(QStringLiteral("ndir"), &R::Ndir).sinCarga(),
        Texto(QStringLiteral("b180_refcat"), &R::b180_RefCat, 0).editor(QStringLiteral("Txttex(14)")),
        Texto(QStringLiteral("bloqueo"), &R::Bloqueado, 0),
    };
    return c;
}

// The year box is a text box.
const QString kEjercicio = QStringLiteral("Txttex(3)");

void ValoresPorDefecto(R &r)
{
    if (r.b180_EJE == 0)
        r.b180_EJE = Edition::actual().ano();
    if (r.b180_CLA.isEmpty())
        r.b180_CLA = QStringLiteral("A");
    // Two digits are the least a province needs: postal code 28013 gives 28, while a lone 2 leaves
    // the province empty. A province already typed is kept.
    if (r.b180_cpro.isEmpty() && r.b180_cpos.size() >= 2)
        r.b180_cpro = r.b180_cpos.left(2);
}

}

const ResumenRetenciones::DisenoLinea<Cls180> &Cls180::Diseno()
{
    static const ResumenRetenciones::DisenoLinea<R> d{
        QStringLiteral("mod180"),
        QStringLiteral("b180_cod"),
        QStringLiteral("b180_cla"),
        QStringLiteral("b180_rev"),
        &R::b180_cod,
        &R::b180_CLA,
        Campos,
        {&R::b180_NIF, &R::b180_NIFR, &R::b180_NOM, &R::B180_Ape1, &R::B180_Ape2, &R::b180_MUN, &R::b180_PROV,
         &R::b180_cpos, &R::b180_cpro, &R::b180_puer, &R::b180_NUM, &R::b180_PIS, &R::b180_SIG, &R::b180_DOM,
         &R::b180_TEL},
        &R::NdirPer,
        ValoresPorDefecto,
        [](const R &r, ControlesEditor &f) { f.ponTexto(kEjercicio, QString::number(r.b180_EJE)); },
        // An empty or unreadable year is 0, which the defaults make the fiscal year.
        [](R &r, const ControlesEditor &f) { r.b180_EJE = f.texto(kEjercicio).trimmed().toInt(); },
        [](R &r, const Recordset &) {
            // Anything but S, an empty column included, becomes N, so a loaded line holds one of
            // two values.
            r.Bloqueado = r.Bloqueado == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        },
    };
    return d;
}

// Bloqueado takes the state that CambiaBloqueo returns, not the one asked for in Estado, so the
// line shows the lock as that call reports it.
void Cls180::CambiarBloqueo(const QString &Estado)
{
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, QStringLiteral("180"), 0, QString()) ? QStringLiteral("S")
                                                                                         : QStringLiteral("N");
}
