#include "models/m193/cls193.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/dircon_perceptor.h"
#include "models/comun/linea_perceptor.h"

namespace {

using R = Cls193;

// The columns whose value is a field, in the order the insert names them.
const TablaCampos<R> &Campos()
{
    using namespace Campo;
    static const TablaCampos<R> c = {
        Entero(QStringLiteral("code"), &R::codE).alta().sinCarga(),
        Entero(QStringLiteral("b193_cod"), &R::b193_cod).sinCarga(),
        Texto(QStringLiteral("cif"), &R::Cif, 0),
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
        Entero(QStringLiteral("ndir"), &R::Ndir).sinCarga(),
        Importe(QStringLiteral("b193_pena"), &R::b193_PENA).sinCarga().editor(QStringLiteral("Tpena")),
    };
    return c;
}

// The year box is a text box; the subkey list's items begin with their two-digit code.
const QString kEjercicio = QStringLiteral("Tejer");
const QString kSubclave = QStringLiteral("CmbSubCla");

QString t(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

QString CondicionLinea(const R &r, ModSQL::Parametros &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    p << r.Emp << v.Apli << Edition::actual().ano() << r.b193_cod << t(r.Cif) << t(r.b193_CLA);
    return QStringLiteral("emp = ? AND apli = ? AND ano = ? AND b193_cod = ? AND cif = ? AND b193_cla = ?");
}

}

void Cls193::GrabarMod(bool DesdeFormulario)
{
    if (DesdeFormulario)
        RecuperaValores();
    ModSQL::Parametros pc;
    const QString w = CondicionLinea(*this, pc);
    LineaPerceptor::Graba(QStringLiteral("mod193"), QStringLiteral("b193_rev"), Campos(), *this, Anadir, DesdeFormulario,
                          w, pc);
    GrabarDirCon();
    Anadir = false;
}

void Cls193::GrabarDirCon()
{
    DirConPerceptor::Graba({b193_NIF, b193_NIFR, b193_NOM, B193_Ape1, B193_Ape2, b193_MUN, b193_PROV, b193_cpos, b193_cpro,
                            b193_puer, b193_NUM, b193_PIS, b193_SIG, b193_DOM, b193_TEL, PF, Nie});
}

void Cls193::AsignaValores()
{
    if (!Formulario)
        return;
    ControlesEditor &f = *Formulario;
    TablaCampo::AsignaCampos(*this, Campos(), f);
    f.ponTexto(kEjercicio, QString::number(b193_EJE));
    f.ponIndice(kSubclave, ModSQL::BuscaEnLista(f.elementos(kSubclave), b193_SCLA, 2, false));
}

void Cls193::RecuperaValores()
{
    if (!Formulario)
        return;
    const ControlesEditor &f = *Formulario;
    TablaCampo::RecuperaCampos(*this, Campos(), f);
    b193_EJE = f.texto(kEjercicio).trimmed().toInt();
    b193_SCLA = f.texto(kSubclave).left(2);
}

bool Cls193::CargarDatosPerceptor()
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod193 WHERE emp = ? AND apli = ? AND ano = ? AND b193_cod = ? AND b193_cla = ?"),
                   {Emp, v.Apli, Edition::actual().ano(), b193_cod, t(b193_CLA)}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        LineaPerceptor::Carga(*this, Campos(), rs);
        // A Null type reads as "0".
        b193_TIP = QvaRCom::NuloACero(rs.campo(QStringLiteral("b193_tip"))).aTexto();
        AsignaValores();
    }
    ModSQL::CierraRs(rs);
    return hay;
}

void Cls193::CambiarRevision()
{
    ModSQL::Parametros p;
    const QString w = CondicionLinea(*this, p);
    LineaPerceptor::CambiaRevision(QStringLiteral("mod193"), QStringLiteral("b193_rev"), w, p);
}
