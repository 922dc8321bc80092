/*
 * Describes a 193 line to the shared summary-line code: which column goes with which member, which
 * editor control shows it, and how values that need conversion are handled. Campos pairs columns
 * with members, and Diseno joins that list to the table's name, its key columns and small
 * functions for the controls and for loading. Both are built on first use and then shared, so they
 * hold nothing of any single line.
 */
#include "models/m193/cls193.h"

#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"

namespace {

using R = Cls193;

// The columns whose value is a field, in the order the insert names them.
const TablaCampos<R> &Campos()
{
    using namespace Campo;
    // Members are given as pointers to members, so one list serves all Cls193 objects. codE, Cif
    // and Ndir are inherited, and the address of an inherited member has the base's type; the
    // explicit <R> turns it into a pointer into Cls193. bloqueo and b193_rev have no entry here.
    static const TablaCampos<R> c = {
        Entero<R>(QStringLiteral("code"), &R::codE).alta().sinCarga(),
        Entero(QStringLiteral("b193_cod"), &R::b193_cod).sinCarga(),
        Texto<R>(QStringLiteral("cif"), &R::Cif, 0),
        Texto(QStringLiteral("b193_nif"), &R::b193_NIF, 0).editor(QStringLiteral("Tnif")),
        Texto(QStringLiteral("b193_nifr"), &R::b193_NIFR, 0).editor(QStringLiteral("TnifR")),
        Texto(QStringLiteral("b193_nom"), &R::b193_NOM, 40).editor(QStringLiteral("Txttex(16)")),
        Texto(QStringLiteral("b193_ape1"), &R::B193_Ape1, 50).editor(QStringLiteral("Txttex(2)")),
        Texto(QStringLiteral("b193_ape2"), &R::B193_Ape2, 50).editor(QStringLiteral("Txttex(15)")),
        Texto(QStringLiteral("b193_cla"), &R::b193_CLA, 0),
        Texto(QStringLiteral("b193_scla"), &R::b193_SCLA, 0),
        Importe(QStringLiteral("b193_imp"), &R::b193_IMP).editor(QStringLiteral("Timp")),
        Importe(QStringLiteral("b193_base"), &R::b193_BASE).editor(QStringLiteral("Tbas")),
        Importe(QStringLiteral("b193_por"), &R::b193_POR).editor(QStringLiteral("Tpor")),
        Importe(QStringLiteral("b193_ret"), &R::b193_RET).editor(QStringLiteral("Tret")),
        Importe(QStringLiteral("b193_red"), &R::b193_RED).editor(QStringLiteral("Tred")),
        Entero(QStringLiteral("b193_eje"), &R::b193_EJE),
        Texto(QStringLiteral("b193_tip"), &R::b193_TIP, 0).lista(QStringLiteral("CmbTip193")),
        Texto(QStringLiteral("b193_mun"), &R::b193_MUN, 30),
        Texto(QStringLiteral("b193_prov"), &R::b193_PROV, 30),
        Texto(QStringLiteral("b193_cpos"), &R::b193_cpos, 0),
        Texto(QStringLiteral("b193_cpro"), &R::b193_cpro, 0).editor(QStringLiteral("Tcodpro")),
        Texto(QStringLiteral("b193_puer"), &R::b193_puer, 0),
        Texto(QStringLiteral("b193_num"), &R::b193_NUM, 4),
        Texto(QStringLiteral("b193_pis"), &R::b193_PIS, 0),
        Texto(QStringLiteral("b193_sig"), &R::b193_SIG, 0),
        Texto(QStringLiteral("b193_dom"), &R::b193_DOM, 30),
        Texto(QStringLiteral("b193_tel"), &R::b193_TEL, 9),
        Texto(QStringLiteral("b193_cert"), &R::b193_CERT, 0).sinCarga(),
        Entero<R>(QStringLiteral("ndir"), &R::Ndir).sinCarga(),
        Importe(QStringLiteral("b193_pena"), &R::b193_PENA).sinCarga().editor(QStringLiteral("Tpena")),
    };
    return c;
}

// The year box is a text box; the subkey list's items begin with their two-digit code.
const QString kEjercicio = QStringLiteral("Tejer");
const QString kSubclave = QStringLiteral("CmbSubCla");

}

const ResumenRetenciones::DisenoLinea<Cls193> &Cls193::Diseno()
{
    // The fifteen members in braces are the perceptor's identity and address; key, subkey, type
    // and amounts are not among them. Campos is handed over as a function, not called here.
    static const ResumenRetenciones::DisenoLinea<R> d{
        QStringLiteral("mod193"),
        QStringLiteral("b193_cod"),
        QStringLiteral("b193_cla"),
        QStringLiteral("b193_rev"),
        &R::b193_cod,
        &R::b193_CLA,
        Campos,
        {&R::b193_NIF, &R::b193_NIFR, &R::b193_NOM, &R::B193_Ape1, &R::B193_Ape2, &R::b193_MUN, &R::b193_PROV,
         &R::b193_cpos, &R::b193_cpro, &R::b193_puer, &R::b193_NUM, &R::b193_PIS, &R::b193_SIG, &R::b193_DOM,
         &R::b193_TEL},
        nullptr,
        nullptr,
        [](const R &r, ControlesEditor &f) {
            // The b193_eje column names no control in Campos, so the year is shown here and read
            // back in the next function.
            f.ponTexto(kEjercicio, QString::number(r.b193_EJE));
            // The 2 is the length of the code that begins each item, which is the part b193_SCLA
            // holds.
            f.ponIndice(kSubclave, ModSQL::BuscaEnLista(f.elementos(kSubclave), r.b193_SCLA, 2, false));
        },
        [](R &r, const ControlesEditor &f) {
            // An empty box or text that is not a whole number gives year 0.
            r.b193_EJE = f.texto(kEjercicio).trimmed().toInt();
            // An item beginning with "03" is kept as "03"; without any text the subkey becomes
            // empty.
            r.b193_SCLA = f.texto(kSubclave).left(2);
        },
        // A Null type reads as "0".
        [](R &r, const Recordset &rs) { r.b193_TIP = QvaRCom::NuloACero(rs.campo(QStringLiteral("b193_tip"))).aTexto(); },
    };
    return d;
}
