#include "models/m180/cls180.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/dircon_perceptor.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/linea_perceptor.h"

namespace {

using R = Cls180;

// The columns whose value is a field, in the order the insert names them.
const TablaCampos<R> &Campos()
{
    using namespace Campo;
    static const TablaCampos<R> c = {
        Entero(QStringLiteral("code"), &R::codE).alta().sinCarga(),
        Entero(QStringLiteral("b180_cod"), &R::b180_cod).sinCarga(),
        Texto(QStringLiteral("cif"), &R::Cif, 0),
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
        Entero(QStringLiteral("ndir"), &R::Ndir).sinCarga(),
        Texto(QStringLiteral("b180_refcat"), &R::b180_RefCat, 0).editor(QStringLiteral("Txttex(14)")),
        Texto(QStringLiteral("bloqueo"), &R::Bloqueado, 0),
    };
    return c;
}

// The year box is a text box.
const QString kEjercicio = QStringLiteral("Txttex(3)");

QString t(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

QString CondicionLinea(const R &r, ModSQL::Parametros &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    p << r.Emp << v.Apli << Edition::actual().ano() << r.b180_cod << t(r.Cif) << t(r.b180_CLA);
    return QStringLiteral("emp = ? AND apli = ? AND ano = ? AND b180_cod = ? AND cif = ? AND b180_cla = ?");
}

}

void Cls180::ValoresPorDefecto()
{
    if (b180_EJE == 0)
        b180_EJE = Edition::actual().ano();
    if (b180_CLA.isEmpty())
        b180_CLA = QStringLiteral("A");
    if (b180_cpro.isEmpty() && b180_cpos.size() >= 2)
        b180_cpro = b180_cpos.left(2);
}

void Cls180::GrabarMod(bool DesdeFormulario)
{
    if (DesdeFormulario)
        RecuperaValores();
    ValoresPorDefecto();
    ModSQL::Parametros pc;
    const QString w = CondicionLinea(*this, pc);
    LineaPerceptor::Graba(QStringLiteral("mod180"), QStringLiteral("b180_rev"), Campos(), *this, Anadir, DesdeFormulario,
                          w, pc);
    GrabarDirCon();
    Anadir = false;
}

void Cls180::GrabarDirCon()
{
    DirConPerceptor::Graba({b180_NIF, b180_NIFR, b180_NOM, B180_Ape1, B180_Ape2, b180_MUN, b180_PROV, b180_cpos, b180_cpro,
                            b180_puer, b180_NUM, b180_PIS, b180_SIG, b180_DOM, b180_TEL, PF, Nie});
}

void Cls180::AsignaValores()
{
    if (!Formulario)
        return;
    TablaCampo::AsignaCampos(*this, Campos(), *Formulario);
    Formulario->ponTexto(kEjercicio, QString::number(b180_EJE));
}

void Cls180::RecuperaValores()
{
    if (!Formulario)
        return;
    TablaCampo::RecuperaCampos(*this, Campos(), *Formulario);
    // An empty or unreadable year is 0, which the defaults make the fiscal year.
    b180_EJE = Formulario->texto(kEjercicio).trimmed().toInt();
}

bool Cls180::CargarDatosPerceptor()
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod180 WHERE emp = ? AND apli = ? AND ano = ? AND b180_cod = ? AND b180_cla = ?"),
                   {Emp, v.Apli, Edition::actual().ano(), b180_cod, t(b180_CLA)}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        LineaPerceptor::Carga(*this, Campos(), rs);
        Bloqueado = Bloqueado == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        AsignaValores();
    }
    ModSQL::CierraRs(rs);
    return hay;
}

void Cls180::CambiarBloqueo(const QString &Estado)
{
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, QStringLiteral("180"), 0, QString()) ? QStringLiteral("S")
                                                                                         : QStringLiteral("N");
}

void Cls180::CambiarRevision()
{
    ModSQL::Parametros p;
    const QString w = CondicionLinea(*this, p);
    LineaPerceptor::CambiaRevision(QStringLiteral("mod180"), QStringLiteral("b180_rev"), w, p);
}
