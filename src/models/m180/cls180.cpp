#include "models/m180/cls180.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/dircon_perceptor.h"
#include "models/comun/estado_declaracion.h"

#include <variant>
#include <vector>

namespace {

using R = Cls180;

struct Columna {
    const char *nombre;
    std::variant<double R::*, int R::*, QString R::*> campo;
    int corte = 0;            // characters stored (0: all)
    bool soloAlta = false;    // only the insert writes it
};

// The columns whose value is a field, in the order the insert names them.
const std::vector<Columna> &Columnas()
{
    static const std::vector<Columna> c = {
        {"code", &R::codE, 0, true},
        {"b180_cod", &R::b180_cod},
        {"cif", &R::Cif},
        {"b180_nif", &R::b180_NIF},
        {"b180_nifr", &R::b180_NIFR},
        {"b180_nom", &R::b180_NOM, 50},
        {"b180_ape1", &R::B180_Ape1, 50},
        {"b180_ape2", &R::B180_Ape2, 50},
        {"b180_cla", &R::b180_CLA},
        {"b180ertb", &R::b180ERTB},
        {"b180ertc", &R::b180ERTC},
        {"b180_irp", &R::b180_IRP},
        {"b180_eje", &R::b180_EJE},
        {"b180_mun", &R::b180_MUN, 30},
        {"b180_prov", &R::b180_PROV, 30},
        {"b180_cpos", &R::b180_cpos},
        {"b180_cpro", &R::b180_cpro},
        {"b180_puer", &R::b180_puer},
        {"b180_num", &R::b180_NUM, 4},
        {"b180_pis", &R::b180_PIS},
        {"b180_sig", &R::b180_SIG},
        {"b180_dom", &R::b180_DOM, 30},
        {"b180_tel", &R::b180_TEL, 9},
        {"b180_cert", &R::b180_CERT},
        {"ndir", &R::Ndir},
        {"b180_refcat", &R::b180_RefCat},
        {"bloqueo", &R::Bloqueado},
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
    const ValoresPrograma &v = Mmain::Valores();
    if (DesdeFormulario)
        RecuperaValores();
    ValoresPorDefecto();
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
        cols << QStringLiteral("list") << QStringLiteral("b180_a2008") << QStringLiteral("fecpres") << QStringLiteral("b180_rev");
        p << QStringLiteral("G") << QStringLiteral("") << QDate(1900, 1, 1) << rev;
        sql = QStringLiteral("INSERT INTO mod180 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
              + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const Columna &c : Columnas()) {
            if (c.soloAlta)
                continue;
            sets << QLatin1String(c.nombre) + QStringLiteral(" = ?");
            p << ValorColumna(*this, c);
        }
        sets << QStringLiteral("list = ?") << QStringLiteral("b180_a2008 = ?") << QStringLiteral("fecpres = ?")
             << QStringLiteral("b180_rev = ?");
        p << t(List) << QStringLiteral("") << QDate(1900, 1, 1) << QStringLiteral("N");
        sql = QStringLiteral("UPDATE mod180 SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
              + CondicionLinea(*this, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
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
    ControlesEditor &f = *Formulario;
    f.ponTexto(QStringLiteral("Txttex(0)"), B180_Ape1);
    f.ponTexto(QStringLiteral("Txttex(15)"), B180_Ape2);
    f.ponTexto(QStringLiteral("Txttex(16)"), b180_NOM);
    f.ponTexto(QStringLiteral("Txttex(1)"), b180_NIF);
    f.ponTexto(QStringLiteral("Txttex(2)"), b180_NIFR);
    f.ponNumero(QStringLiteral("Txtnum(0)"), b180ERTB);
    f.ponNumero(QStringLiteral("Txtnum(1)"), b180_IRP);
    f.ponNumero(QStringLiteral("Txtnum(2)"), b180ERTC);
    f.ponTexto(QStringLiteral("Txttex(3)"), QString::number(b180_EJE));
    f.ponTexto(QStringLiteral("Txttex(4)"), b180_cpro);
    f.ponTexto(QStringLiteral("Txttex(14)"), b180_RefCat);
}

void Cls180::RecuperaValores()
{
    if (!Formulario)
        return;
    const ControlesEditor &f = *Formulario;
    B180_Ape1 = f.texto(QStringLiteral("Txttex(0)"));
    B180_Ape2 = f.texto(QStringLiteral("Txttex(15)"));
    b180_NOM = f.texto(QStringLiteral("Txttex(16)"));
    b180_NIF = f.texto(QStringLiteral("Txttex(1)"));
    b180_NIFR = f.texto(QStringLiteral("Txttex(2)"));
    b180ERTB = f.numero(QStringLiteral("Txtnum(0)"));
    b180_IRP = f.numero(QStringLiteral("Txtnum(1)"));
    b180ERTC = f.numero(QStringLiteral("Txtnum(2)"));
    // An empty or unreadable year is 0, which the defaults make the fiscal year.
    b180_EJE = f.texto(QStringLiteral("Txttex(3)")).trimmed().toInt();
    b180_cpro = f.texto(QStringLiteral("Txttex(4)"));
    b180_RefCat = f.texto(QStringLiteral("Txttex(14)"));
}

bool Cls180::CargarDatosPerceptor()
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod180 WHERE emp = ? AND apli = ? AND ano = ? AND b180_cod = ? AND b180_cla = ?"),
                   {Emp, v.Apli, Edition::actual().ano(), b180_cod, t(b180_CLA)}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        auto s = [&](const char *c, int n = 0) {
            const QString x = QvaRCom::NuloACadena(rs.campo(QLatin1String(c)));
            return n > 0 ? QvaRCom::Corta(x, n) : x;
        };
        auto d = [&](const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); };
        Cif = s("cif");
        b180_NIF = s("b180_nif");
        b180_NIFR = s("b180_nifr");
        b180_NOM = s("b180_nom", 50);
        B180_Ape1 = s("b180_ape1", 50);
        B180_Ape2 = s("b180_ape2", 50);
        b180_CLA = s("b180_cla");
        b180ERTB = d("b180ertb");
        b180ERTC = d("b180ertc");
        b180_IRP = d("b180_irp");
        b180_EJE = int(d("b180_eje"));
        b180_SIG = s("b180_sig");
        b180_DOM = s("b180_dom", 30);
        b180_NUM = s("b180_num");
        b180_PIS = s("b180_pis");
        b180_puer = s("b180_puer");
        b180_cpos = s("b180_cpos");
        b180_cpro = s("b180_cpro");
        b180_MUN = s("b180_mun", 30);
        b180_TEL = s("b180_tel");
        b180_PROV = s("b180_prov", 30);
        b180_RefCat = s("b180_refcat");
        Bloqueado = s("bloqueo") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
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
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod180 SET b180_rev = CASE WHEN b180_rev = 'S' THEN 'N' WHEN b180_rev IS NULL "
                                      "THEN 'N' ELSE 'S' END WHERE ")
                           + w,
                       p, Mmain::Valores().ConnModelos, true);
}
