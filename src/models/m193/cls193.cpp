#include "models/m193/cls193.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/dircon_perceptor.h"

#include <variant>
#include <vector>

namespace {

using R = Cls193;

struct Columna {
    const char *nombre;
    std::variant<double R::*, int R::*, QString R::*> campo;
    int corte = 0;
    bool soloAlta = false;
};

const std::vector<Columna> &Columnas()
{
    static const std::vector<Columna> c = {
        {"code", &R::codE, 0, true},
        {"b193_cod", &R::b193_cod},
        {"cif", &R::Cif},
        {"b193_nif", &R::b193_NIF},
        {"b193_nifr", &R::b193_NIFR},
        {"b193_nom", &R::b193_NOM, 40},
        {"b193_ape1", &R::B193_Ape1, 50},
        {"b193_ape2", &R::B193_Ape2, 50},
        {"b193_cla", &R::b193_CLA},
        {"b193_scla", &R::b193_SCLA},
        {"b193_imp", &R::b193_IMP},
        {"b193_base", &R::b193_BASE},
        {"b193_por", &R::b193_POR},
        {"b193_ret", &R::b193_RET},
        {"b193_red", &R::b193_RED},
        {"b193_eje", &R::b193_EJE},
        {"b193_tip", &R::b193_TIP},
        {"b193_mun", &R::b193_MUN, 30},
        {"b193_prov", &R::b193_PROV, 30},
        {"b193_cpos", &R::b193_cpos},
        {"b193_cpro", &R::b193_cpro},
        {"b193_puer", &R::b193_puer},
        {"b193_num", &R::b193_NUM, 4},
        {"b193_pis", &R::b193_PIS},
        {"b193_sig", &R::b193_SIG},
        {"b193_dom", &R::b193_DOM, 30},
        {"b193_tel", &R::b193_TEL, 9},
        {"b193_cert", &R::b193_CERT},
        {"ndir", &R::Ndir},
        {"b193_pena", &R::b193_PENA},
    };
    return c;
}

QString t(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

QVariant ValorColumna(const R &r, const Columna &c)
{
    return std::visit(
        [&](auto m) -> QVariant {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, QString R::*>)
                return t(c.corte > 0 ? QvaRCom::Corta(r.*m, c.corte) : r.*m);
            else
                return QVariant(r.*m);
        },
        c.campo);
}

QString CondicionLinea(const R &r, ModSQL::Parametros &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    p << r.Emp << v.Apli << Edition::actual().ano() << r.b193_cod << t(r.Cif) << t(r.b193_CLA);
    return QStringLiteral("emp = ? AND apli = ? AND ano = ? AND b193_cod = ? AND cif = ? AND b193_cla = ?");
}

}

void Cls193::GrabarMod(bool DesdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (DesdeFormulario)
        RecuperaValores();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        QStringList cols{QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("emp")};
        p << Edition::actual().ano() << v.Apli << Emp;
        for (const Columna &c : Columnas()) {
            cols << QLatin1String(c.nombre);
            p << ValorColumna(*this, c);
        }
        const QString rev = GeneradoDesdeAnoAnterior ? QStringLiteral("A")
                            : GeneradoDesdeFichero   ? QStringLiteral("F")
                            : DesdeFormulario        ? QStringLiteral("N")
                                                     : QStringLiteral("G");
        cols << QStringLiteral("list") << QStringLiteral("fecpres") << QStringLiteral("b193_rev");
        p << QStringLiteral("G") << QDate(1900, 1, 1) << rev;
        sql = QStringLiteral("INSERT INTO mod193 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
              + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const Columna &c : Columnas()) {
            if (c.soloAlta)
                continue;
            sets << QLatin1String(c.nombre) + QStringLiteral(" = ?");
            p << ValorColumna(*this, c);
        }
        sets << QStringLiteral("list = ?") << QStringLiteral("fecpres = ?") << QStringLiteral("b193_rev = ?");
        p << t(List) << QDate(1900, 1, 1) << QStringLiteral("N");
        sql = QStringLiteral("UPDATE mod193 SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
              + CondicionLinea(*this, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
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
    f.ponTexto(QStringLiteral("Tnif"), b193_NIF);
    f.ponTexto(QStringLiteral("TnifR"), b193_NIFR);
    f.ponTexto(QStringLiteral("Tcodpro"), b193_cpro);
    f.ponTexto(QStringLiteral("Tejer"), QString::number(b193_EJE));
    f.ponNumero(QStringLiteral("Timp"), b193_IMP);
    f.ponNumero(QStringLiteral("Tbas"), b193_BASE);
    f.ponNumero(QStringLiteral("Tpor"), b193_POR);
    f.ponNumero(QStringLiteral("Tret"), b193_RET);
    f.ponNumero(QStringLiteral("Tred"), b193_RED);
    f.ponIndice(QStringLiteral("CmbSubCla"),
                ModSQL::BuscaEnLista(f.elementos(QStringLiteral("CmbSubCla")), b193_SCLA, 2, false));
    f.ponIndice(QStringLiteral("CmbTip193"),
                ModSQL::BuscaEnLista(f.elementos(QStringLiteral("CmbTip193")), b193_TIP, 1, false));
    f.ponNumero(QStringLiteral("Tpena"), b193_PENA);
    f.ponTexto(QStringLiteral("Txttex(2)"), B193_Ape1);
    f.ponTexto(QStringLiteral("Txttex(15)"), B193_Ape2);
    f.ponTexto(QStringLiteral("Txttex(16)"), b193_NOM);
}

void Cls193::RecuperaValores()
{
    if (!Formulario)
        return;
    const ControlesEditor &f = *Formulario;
    b193_NIF = f.texto(QStringLiteral("Tnif"));
    b193_NIFR = f.texto(QStringLiteral("TnifR"));
    b193_cpro = f.texto(QStringLiteral("Tcodpro"));
    b193_EJE = f.texto(QStringLiteral("Tejer")).trimmed().toInt();
    b193_IMP = f.numero(QStringLiteral("Timp"));
    b193_BASE = f.numero(QStringLiteral("Tbas"));
    b193_POR = f.numero(QStringLiteral("Tpor"));
    b193_RET = f.numero(QStringLiteral("Tret"));
    b193_RED = f.numero(QStringLiteral("Tred"));
    b193_SCLA = f.texto(QStringLiteral("CmbSubCla")).left(2);
    b193_TIP = f.texto(QStringLiteral("CmbTip193")).left(1);
    b193_PENA = f.numero(QStringLiteral("Tpena"));
    B193_Ape1 = f.texto(QStringLiteral("Txttex(2)"));
    B193_Ape2 = f.texto(QStringLiteral("Txttex(15)"));
    b193_NOM = f.texto(QStringLiteral("Txttex(16)"));
}

bool Cls193::CargarDatosPerceptor()
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod193 WHERE emp = ? AND apli = ? AND ano = ? AND b193_cod = ? AND b193_cla = ?"),
                   {Emp, v.Apli, Edition::actual().ano(), b193_cod, t(b193_CLA)}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        auto s = [&](const char *c, int n = 0) {
            const QString x = QvaRCom::NuloACadena(rs.campo(QLatin1String(c)));
            return n > 0 ? QvaRCom::Corta(x, n) : x;
        };
        auto d = [&](const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); };
        Cif = s("cif");
        b193_NIF = s("b193_nif");
        b193_NIFR = s("b193_nifr");
        b193_NOM = s("b193_nom", 40);
        b193_CLA = s("b193_cla");
        b193_SCLA = s("b193_scla");
        b193_IMP = d("b193_imp");
        b193_BASE = d("b193_base");
        b193_POR = d("b193_por");
        b193_RET = d("b193_ret");
        b193_RED = d("b193_red");
        b193_EJE = int(d("b193_eje"));
        b193_TIP = QvaRCom::NuloACero(rs.campo(QStringLiteral("b193_tip"))).aTexto();
        b193_MUN = s("b193_mun", 30);
        b193_cpos = s("b193_cpos");
        b193_cpro = s("b193_cpro");
        b193_puer = s("b193_puer");
        b193_NUM = s("b193_num");
        b193_PIS = s("b193_pis");
        b193_SIG = s("b193_sig");
        b193_TEL = s("b193_tel");
        b193_DOM = s("b193_dom", 30);
        b193_PROV = s("b193_prov", 30);
        B193_Ape1 = s("b193_ape1");
        B193_Ape2 = s("b193_ape2");
        AsignaValores();
    }
    ModSQL::CierraRs(rs);
    return hay;
}

void Cls193::CambiarRevision()
{
    ModSQL::Parametros p;
    const QString w = CondicionLinea(*this, p);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod193 SET b193_rev = CASE WHEN b193_rev = 'S' THEN 'N' WHEN b193_rev IS NULL "
                                      "THEN 'N' ELSE 'S' END WHERE ")
                           + w,
                       p, Mmain::Valores().ConnModelos, true);
}
