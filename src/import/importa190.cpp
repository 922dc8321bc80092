#include "import/importa190.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m190/cls190.h"

namespace Importa190 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }
int octeto(const Recordset &rs, const char *c) { return numero(rs, c) & 0xFF; }

}

bool ImportaAnterior190(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    ModSQL::Parametros p{qint64(o.Emp), v.Apli, anterior};
    QString sql = QStringLiteral("SELECT * FROM mod190 WHERE emp = ? AND apli = ? AND ano = ?");
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    sql += QStringLiteral(" AND b190_cla NOT IN ('B','C','D') AND (b190_eje = ? OR b190_eje = 0)"
                          " ORDER BY b190_nif, b190_cla, b190_scla, b190_eje DESC");
    p << anterior;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    QString nifAnt, claAnt, sclaAnt;
    int numero190 = 0;
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            // Last year's placeholder row is no perceptor.
            if (numero(rs, "b190_cod") == Cls190::kMarcador)
                continue;
            Cls190 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            r.Cif = texto(rs, "Cif");
            r.b190_NIF = texto(rs, "b190_NIF");
            r.Matri = texto(rs, "Matri");
            r.b190_NIFR = texto(rs, "b190_NIFR");
            r.b190_NOM = texto(rs, "b190_NOM").left(40);
            r.B190_Ape1 = texto(rs, "B190_Ape1");
            r.B190_Ape2 = texto(rs, "B190_Ape2");
            r.b190_cpro = texto(rs, "b190_cpro");
            r.b190_CLA = texto(rs, "b190_CLA");
            r.b190_SCLA = texto(rs, "b190_SCLA");
            r.Ndir = octeto(rs, "Ndir");
            r.b190_EJE = Edition::actual().ano();
            if (r.b190_CLA == QLatin1String("A"))
                r.b190_SCLA.clear();
            if (r.b190_CLA == QLatin1String("G") && r.b190_SCLA == QLatin1String("04"))
                r.b190_SCLA = QStringLiteral("01");
            const bool nuevo = r.b190_NIF != nifAnt || r.b190_CLA != claAnt || r.b190_SCLA != sclaAnt;
            nifAnt = r.b190_NIF;
            claAnt = r.b190_CLA;
            sclaAnt = r.b190_SCLA;
            if (!nuevo)
                continue;
            if (o.ChkDatAdi == 1) {
                r.b190_CEU = octeto(rs, "b190_CEU");
                r.b190_NAC = int(qint16(numero(rs, "b190_NAC")));
                r.b190_DIS = octeto(rs, "b190_DIS");
                r.b190_REL = octeto(rs, "b190_REL");
                r.b190_SF = octeto(rs, "b190_SF");
                r.b190_NIFC = texto(rs, "b190_NIFC");
                r.b190_HIP = octeto(rs, "b190_HIP");
            }
            if (o.ChkFami == 1) {
                const std::pair<int *, const char *> familia[] = {
                    {&r.b190_D3, "b190_D3"},       {&r.b190_D3E, "b190_D3E"},     {&r.b190_DR, "b190_DR"},
                    {&r.b190_DRE, "b190_DRE"},     {&r.b190_compu1, "b190_compu1"}, {&r.b190_compu2, "b190_compu2"},
                    {&r.b190_compu3, "b190_compu3"}, {&r.b190_DD33, "b190_DD33"}, {&r.b190_DD33E, "b190_DD33E"},
                    {&r.b190_DMOV, "b190_DMOV"},   {&r.b190_DENT, "b190_DENT"},   {&r.b190_DD65, "b190_DD65"},
                    {&r.b190_DD65E, "b190_DD65E"}, {&r.b190_A75, "b190_A75"},     {&r.b190_A75E, "b190_A75E"},
                    {&r.b190_A76, "b190_A76"},     {&r.b190_A76E, "b190_A76E"},   {&r.b190_AD33, "b190_AD33"},
                    {&r.b190_AD33E, "b190_AD33E"}, {&r.b190_AMOV, "b190_AMOV"},   {&r.b190_AENT, "b190_AENT"},
                    {&r.b190_AD65, "b190_AD65"},   {&r.b190_AD65E, "b190_AD65E"},
                };
                for (const auto &[campo, columna] : familia)
                    *campo = octeto(rs, columna);
            }
            if (o.ChkDir == 1) {
                r.b190_SIG = texto(rs, "b190_SIG");
                r.b190_DOM = texto(rs, "b190_DOM").left(30);
                r.b190_NUM = texto(rs, "b190_NUM");
                r.b190_PIS = texto(rs, "b190_PIS");
                r.b190_puer = texto(rs, "b190_puer");
                r.b190_cpos = texto(rs, "b190_cpos");
                r.b190_MUN = texto(rs, "b190_MUN").left(30);
                r.b190_PROV = texto(rs, "b190_PROV").left(30);
                r.b190_TEL = texto(rs, "b190_TEL");
            }
            r.Bloqueado = false;
            r.b190_cod = numero190 + 1;
            r.GrabarMod(false);
            ++numero190;
        }
    } catch (const ErrorSql &) {
        // The SQL-error window has shown the statement; the rows saved stay.
        ComunI::Mensaje(QStringLiteral("La importación se ha interrumpido por un error al grabar. Registros grabados: ")
                            + QString::number(numero190) + QStringLiteral("."),
                        ComunI::vbExclamation);
        return false;
    }
    if (numero190 > 0)
        Importacion::BorraDeclaradoFicticio(QStringLiteral("190"), o.Emp);
    return true;
}

}
