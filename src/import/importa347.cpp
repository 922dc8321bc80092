#include "import/importa347.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m347/cls347.h"

namespace Importa347 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }

}

bool ImportaAnterior347(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod <> 999999"
                                  " ORDER BY b347_nif, b347_cla, b347_metejer DESC"),
                   ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior}, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    int partes = 0, lineas = 0;
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            Cls347 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            r.Cif = texto(rs, "Cif");
            r.b347_Nif = texto(rs, "b347_Nif");
            r.b347_NifIvaDec = texto(rs, "b347_NifIvaDec");
            r.b347_CPaiNifIvaDec = texto(rs, "b347_CPaiNifIvaDec");
            r.b347_Nifr = texto(rs, "b347_Nifr");
            r.b347_Nom = texto(rs, "b347_Nom").left(40);
            r.b347_ape1 = texto(rs, "b347_ape1").left(50);
            r.b347_ape2 = texto(rs, "b347_ape2").left(50);
            r.b347_cpro = texto(rs, "b347_cpro");
            r.b347_cla = texto(rs, "b347_cla");
            r.b347_cpai = texto(rs, "b347_cpai");
            r.b347_os = texto(rs, "b347_os");
            r.b347_aln = texto(rs, "b347_aln");
            r.b347_subven = texto(rs, "b347_subven") == QLatin1String("S");
            r.b347_pasivo = texto(rs, "b347_pasivo");
            r.b347_deposito = texto(rs, "b347_deposito");
            r.b347_caja = texto(rs, "b347_caja");
            const int antiguo = numero(rs, "b347_cod");
            r.Bloqueado = false;
            r.b347_cod = partes + 1;
            r.GrabarMod(false);
            ++partes;
            if (r.b347_cla != QLatin1String("B"))
                continue;
            Recordset ra;
            ModSQL::AbreRs(ra, QStringLiteral("SELECT * FROM mod347arr WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod = ?"),
                           ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior, antiguo}, v.ConnModelos);
            for (; !ra.Eof(); ra.MoveNext()) {
                Cls347Arr a;
                a.Emp = int(qint16(numero(ra, "Emp")));
                a.codE = int(qint16(numero(ra, "codE")));
                a.b347_cod = r.b347_cod;
                a.b347_cla = r.b347_cla;
                a.b347Arr_impa = 0;
                const std::pair<QString *, const char *> campos[] = {
                    {&a.b347Arr_situa, "b347Arr_situa"},       {&a.b347Arr_refa, "b347Arr_refa"},
                    {&a.b347Arr_siga, "b347Arr_siga"},         {&a.b347Arr_doma, "b347Arr_doma"},
                    {&a.b347Arr_tiponum, "b347Arr_tiponum"},   {&a.b347Arr_numa, "b347Arr_numa"},
                    {&a.b347Arr_califica, "b347Arr_califica"}, {&a.b347Arr_bloque, "b347Arr_bloque"},
                    {&a.b347Arr_portal, "b347Arr_portal"},     {&a.b347Arr_esca, "b347Arr_esca"},
                    {&a.b347Arr_pisa, "b347Arr_pisa"},         {&a.b347Arr_puea, "b347Arr_puea"},
                    {&a.b347Arr_complemento, "b347Arr_complemento"}, {&a.b347Arr_pob, "b347Arr_pob"},
                    {&a.b347Arr_muna, "b347Arr_muna"},         {&a.b347Arr_codmun, "b347Arr_codmun"},
                    {&a.b347Arr_cppa, "b347Arr_cppa"},         {&a.b347Arr_codpos, "b347Arr_codpos"},
                    {&a.b347Arr_naturaleza, "b347Arr_naturaleza"},
                };
                for (const auto &[campo, columna] : campos)
                    *campo = texto(ra, columna);
                a.b347Arr_cod = int(qint16(lineas + 1));
                a.Grabar(true);
                ++lineas;
            }
        }
    } catch (const ErrorSql &) {
        // The SQL-error window has shown the statement; what was saved stays.
        ComunI::Mensaje(QStringLiteral("La importación se ha interrumpido por un error al grabar. Registros grabados: ")
                            + QString::number(partes) + QStringLiteral("."),
                        ComunI::vbExclamation);
        return false;
    }
    if (partes > 0)
        Importacion::BorraDeclaradoFicticio(QStringLiteral("347"), o.Emp);
    return true;
}

}
