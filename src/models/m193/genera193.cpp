#include "models/m193/genera193.h"

#include "codelists/clsdirconkex.h"
#include "common/declarante.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

namespace Gen193 {

namespace {

using GeneracionRetenciones::Incidencias;

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
double num(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }

const GeneracionRetenciones::Modelo &Modelo()
{
    static const GeneracionRetenciones::Modelo m{QStringLiteral("193"), QStringLiteral("emp_m193"), QStringLiteral("mod193"),
                                                 QStringLiteral("b193_nif"), QStringLiteral("b193_cod"), GeneraEmpresa};
    return m;
}

void GrabaModeloVacio(const GeneracionRetenciones::Empresa &e)
{
    Cls193 r;
    r.Anadir = true;
    r.Emp = int(e.codigo);
    r.Cif = e.cif;
    r.Ndir = e.ndir;
    r.b193_cod = Cls193::kMarcador;
    r.GrabarMod(false);
}

}

QString QuitaCeroNie(const QString &nif)
{
    static const QString letras = QStringLiteral("XYZKLM");
    if (nif.size() == 10 && letras.contains(nif.at(0)))
        return nif.left(1) + nif.mid(2);
    return nif;
}

void ConvierteClavesAntiguas()
{
    const QString conn = Mmain::Valores().ConnEmpresa;
    const ModSQL::Parametros p{QDate(2011, 1, 1), QDate(2011, 12, 31)};
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl190 = 'C', dia_cl193 = 'C', dia_subcla = '04', dia_tip = 1 "
                                      "WHERE ejer = 2010 AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'B' "
                                      "AND COALESCE(TRIM(dia_subcla), '') = ''"),
                       p, conn, true);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_cl193 = 'B', dia_subcla = '03', dia_tip = 1 "
                                      "WHERE ejer = 2010 AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'C' "
                                      "AND COALESCE(TRIM(dia_subcla), '') = ''"),
                       p, conn, true);
}

void DireccionPerceptor(Cls193 &r)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ? AND dir_prin = 'S' ORDER BY dir_ndir")
                       .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))),
                   {r.b193_NIF}, conn);
    if (!rs.Eof()) {
        r.b193_NOM = QvaRCom::Corta(texto(rs, "dir_nom").trimmed(), 40);
        r.B193_Ape1 = texto(rs, "dir_ape1");
        r.B193_Ape2 = texto(rs, "dir_ape2");
        r.b193_SIG = texto(rs, "dir_sig");
        r.b193_DOM = texto(rs, "dir_dom");
        r.b193_NUM = texto(rs, "dir_num");
        r.b193_PIS = texto(rs, "dir_pis");
        r.b193_puer = texto(rs, "dir_pue");
        r.b193_MUN = texto(rs, "dir_mun");
        r.b193_PROV = texto(rs, "dir_pro");
        r.b193_TEL = texto(rs, "dir_tel");
        r.b193_cpos = texto(rs, "dir_cpo");
        r.b193_cpro = r.b193_cpos.left(2);
        r.b193_NIFR = texto(rs, "dir_nifrep");
    }
    ModSQL::CierraRs(rs);
}

QString NifsNoValidos(long empresa) { return GeneracionRetenciones::NifsNoValidos(Modelo(), empresa); }

void GeneraEmpresa(const GeneracionRetenciones::Empresa &e, Incidencias &inc)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool kex = v.Apli == QLatin1String("O");
    const QString catalogo = (kex ? QStringLiteral("qvkex") : QStringLiteral("qvcon")) + QString::number(e.codigo);
    bool algunaLinea = false;
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
        inc.Entrada(e.codigo, QStringLiteral("No existe la contabilidad de la empresa (") + catalogo
                                  + QStringLiteral("), se graba el modelo sin perceptores"));
    } else {
        Mmain::ConexionApp(e.codigo);
        const QString conn = Mmain::Valores().ConnEmpresa;
        const int nivel = ComunMod::NivelEmpresa(e.codigo);
        bool partido = false;
        ComunI::FechaInicioActividad(e.codigo, partido);
        if (partido)
            ConvierteClavesAntiguas();
        const int resto = std::max(0, nivel - 4);
        // Groups with a null part are read as the empty text (or 0).
        QString sql = QStringLiteral(
            "SELECT COALESCE(dia_nif, '') AS dia_nif, SUM(COALESCE(dia_basei, 0)) AS base, "
            "SUM(COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0)) AS reten, COALESCE(dia_iva, 0) AS dia_iva, "
            "COALESCE(TRIM(dia_cl193), '') AS dia_cl193, COALESCE(dia_tip, 0) AS dia_tip, "
            "COALESCE(TRIM(dia_subcla), '') AS dia_subcla FROM diario WHERE dia_cuent >= ? AND dia_cuent <= ? "
            "AND dia_fecha >= ? AND dia_fecha <= ? AND TRIM(dia_cl190) = 'C'");
        ModSQL::Parametros p{QStringLiteral("4751") + QString(resto, QLatin1Char('0')),
                             QStringLiteral("4751") + QString(resto, QLatin1Char('9')), QDate(ano, 1, 1), QDate(ano, 12, 31)};
        if (kex) {
            sql += QStringLiteral(" AND dia_cen IN (SELECT ram_cod FROM %1 WHERE ejer = ? AND ram_emp = ? AND ram_193 = 'S')")
                       .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("ramas")));
            p << ano << qint64(e.codigo);
        }
        sql += QStringLiteral(" GROUP BY COALESCE(dia_nif, ''), COALESCE(TRIM(dia_cl193), ''), COALESCE(TRIM(dia_subcla), ''), "
                              "COALESCE(dia_tip, 0), COALESCE(dia_iva, 0) ORDER BY 1, 5, 7, 6, 4");
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn);
        int contador = 1;
        for (; !rs.Eof(); rs.MoveNext()) {
            const double base = num(rs, "base"), reten = num(rs, "reten");
            if (!(QvaRCom::Redondea(base + reten, 2) > 0))
                continue;
            Cls193 r;
            r.Anadir = true;
            r.Emp = int(e.codigo);
            r.Cif = e.cif;
            r.Ndir = e.ndir;
            r.b193_EJE = ano;
            r.b193_cod = contador;
            r.b193_NIF = QuitaCeroNie(texto(rs, "dia_nif"));
            r.b193_CLA = texto(rs, "dia_cl193");
            r.b193_SCLA = texto(rs, "dia_subcla");
            r.b193_IMP = base;
            r.b193_BASE = base;
            r.b193_POR = num(rs, "dia_iva");
            r.b193_RET = reten;
            r.b193_TIP = QString::number(int(num(rs, "dia_tip")));
            DireccionPerceptor(r);
            if (r.b193_NIF.left(1).toUpper() == QLatin1String("K") && r.b193_NIFR.trimmed().isEmpty())
                inc.Entrada(e.codigo, QStringLiteral("NIF (") + r.b193_NIF
                                          + QStringLiteral(")   El NIF del representante legal es obligatorio para los "
                                                           "menores de 14 años"));
            r.GrabarMod(false);
            ++contador;
            algunaLinea = true;
        }
        ModSQL::CierraRs(rs);
    }
    // The placeholder only for a company that got no line.
    if (!algunaLinea)
        GrabaModeloVacio(e);
}

bool GeneraModelo193(const PeticionGeneracion &peticion) { return GeneracionRetenciones::Genera(Modelo(), peticion); }

}
