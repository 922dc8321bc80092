/*
 * Builds and runs the SQL that stores model 347 rows: declared parties in mod347 and their lease
 * lines in mod347arr. Columns and values come from each record's table of fields; the methods here
 * add the derived values, the row condition and the choice between insert and update. A party
 * insert goes to the living LoteMod347, found through a file-level pointer, and without one it
 * runs at once.
 */
#include "models/m347/cls347.h"

#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"


namespace {
const QString kTabla = QStringLiteral("mod347");
const QString kTablaArr = QStringLiteral("mod347arr");
}

Cls347::Cls347(const Edition &edicion) : edicion_(edicion) {}

// Takes the year from the record's own edition rather than the current one, so a record built for
// another edition addresses its own rows.
ClaveDeclaracion Cls347::Clave() const
{
    ClaveDeclaracion c = ClaveDeclaracion::Actual(Emp);
    c.ano = edicion_.ano();
    c.reg.clear();
    return c;
}

// The previous-year flag is tested first, so it wins when both flags are set; the argument counts
// only when neither is.
QString Cls347::Origen(bool desde) const
{
    if (GeneradoDesdeAnoAnterior)
        return QStringLiteral("A");
    if (GeneradoDesdeFichero)
        return QStringLiteral("F");
    return desde ? QStringLiteral("N") : QStringLiteral("G");
}

void Cls347::GrabarMod(bool DesdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (b347_metejer.trimmed().isEmpty())
        b347_metejer = QString::number(edicion_.ano());
    if (b347_caja != QLatin1String("S")) {
        if (!DesdeFormulario) {
            b347_imp = b347_imp1T + b347_imp2T + b347_imp3T + b347_imp4T;
            b347_impinm = b347_impinm1T + b347_impinm2T + b347_impinm3T + b347_impinm4T;
        }
        // A community of owners declares no quarters unless the option says so.
        if (!v.Comunidades347 && Cif.startsWith(QLatin1Char('H'), Qt::CaseInsensitive)) {
            // Zeroed after the sums above, so the annual total survives: quarters of 1000, 2000, 0
            // and 500 leave b347_imp at 3500 with four zero quarters.
            b347_imp1T = b347_imp2T = b347_imp3T = b347_imp4T = 0;
            b347_impinm1T = b347_impinm2T = b347_impinm3T = b347_impinm4T = 0;
        }
    }
    desdeFormulario_ = DesdeFormulario;
    const TablaCampos<Cls347> &campos = CamposMod347();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        TablaCampo::ValoresInsercion(campos, *this, edicion_, p);
        const QString cabecera = TablaCampo::CabeceraInsercion(kTabla, campos, edicion_);
        // A queued row is not in the table yet, though the record already counts as inserted.
        // Another GrabarMod would run its UPDATE at once, ahead of the waiting insert, so
        // grabaActivo() has to come first.
        if (LoteMod347::anade(cabecera, int(p.size()), p)) {
            Anadir = false;
            return;
        }
        sql = cabecera + QStringLiteral(" VALUES ") + TablaCampo::MarcasFila(p.size());
    } else {
        ModSQL::Parametros pc;
        QString condicion = Clave().condicion(pc);
        condicion += QStringLiteral(" AND b347_cod = ? AND cif = ? AND b347_cla = ?");
        pc << b347_cod << Cif << b347_cla;
        sql = TablaCampo::Actualizacion(kTabla, campos, *this, edicion_, condicion, pc, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    Anadir = false;
}

namespace {
LoteMod347 *loteActivo = nullptr;
}

LoteMod347::LoteMod347()
{
    // A company's rows in one statement, or in as few as the engine takes well.
    try {
        lote_.emplace(Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        // lote_ stays empty and the object is not registered, so anade() returns false and
        // GrabarMod inserts row by row.
        return;
    }
    lote_->enUnTexto();
    if (!loteActivo)
        loteActivo = this;
}

LoteMod347::~LoteMod347()
{
    // A second batch, never registered, must not detach the first when it ends.
    if (loteActivo == this)
        loteActivo = nullptr;
}

void LoteMod347::grabaActivo()
{
    if (loteActivo)
        loteActivo->graba();
}

bool LoteMod347::anade(const QString &cabecera, int columnas, const ModSQL::Parametros &valores)
{
    LoteMod347 *l = loteActivo;
    if (!l || columnas == 0)
        return false;
    // Needs no test of lote_: the constructor registers the object only once lote_ has a value.
    l->lote_->anade(cabecera, valores);
    return true;
}

void LoteMod347::graba()
{
    if (lote_)
        lote_->graba();
}

// Any text other than "S" unlocks. Locking a company without rows leaves Bloqueado false.
void Cls347::CambiarBloqueo(const QString &Estado)
{
    const bool bloquear = Estado == QLatin1String("S");
    const int filas = EstadoDeclaracion::CambiaBloqueo(kTabla, Clave(), bloquear);
    Bloqueado = bloquear && filas > 0;
}

// The database flips the mark; anything but 'S', null included, becomes 'S'. An origin is not
// restored: 'G' turns into 'S' and then into 'N'.
void Cls347::CambiarRevision()
{
    ModSQL::Parametros p;
    QString condicion = Clave().condicion(p);
    condicion += QStringLiteral(" AND b347_cod = ? AND cif = ? AND b347_cla = ?");
    p << b347_cod << Cif << b347_cla;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_rev = CASE WHEN b347_rev = 'S' THEN 'N' ELSE 'S' END WHERE ")
                           + condicion,
                       p, Mmain::Valores().ConnModelos, true);
}

void Cls347::CambiarVersion()
{
    // Version goes in first because its marker, in SET, precedes those that condicion() adds.
    ModSQL::Parametros p{Version};
    const QString condicion = Clave().condicion(p);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET version = ? WHERE ") + condicion, p,
                       Mmain::Valores().ConnModelos, true);
}

Cls347Arr::Cls347Arr(const Edition &edicion) : edicion_(edicion) {}

// 'S/N' is tested before the empty number, or it would be lost for a property that has none. "CL",
// "MAYOR", "NUM" and "5" give "CL MAYOR nº 5"; with "KM" and "12" the result is "CL MAYOR KM 12".
QString Cls347Arr::SqlDireccion(const QString &alias)
{
    const QString tipo = QStringLiteral("UPPER(TRIM(COALESCE(%1b347arr_tiponum, '')))").arg(alias);
    const QString num = QStringLiteral("TRIM(COALESCE(%1b347arr_numa, ''))").arg(alias);
    return QStringLiteral("TRIM(TRIM(COALESCE(%1b347arr_siga, '') || ' ' || COALESCE(%1b347arr_doma, '')) || "
                          "CASE WHEN %2 = 'S/N' THEN ' S/N' "
                          "WHEN %3 = '' THEN '' "
                          "WHEN %2 LIKE 'KM%' THEN ' KM ' || %3 "
                          "WHEN %2 IN ('', 'NUM') THEN ' nº ' || %3 "
                          "ELSE ' ' || %3 END)")
        .arg(alias, tipo, num);
}

int Cls347Arr::SiguienteLinea() const
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT MAX(b347arr_cod) AS n FROM mod347arr WHERE emp = ? AND ano = ? AND apli = ? "
                                  "AND b347_cod = ? AND b347_cla = ?"),
                   {qint64(Emp), edicion_.ano(), v.Apli, b347_cod, b347_cla}, v.ConnModelos);
    const int n = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(QStringLiteral("n"))).aNumero());
    ModSQL::CierraRs(rs);
    return n + 1;
}

void Cls347Arr::Anade(TablaCampo::LoteInsercion &lote) const
{
    const TablaCampos<Cls347Arr> &campos = CamposMod347Arr();
    ModSQL::Parametros p;
    TablaCampo::ValoresInsercion(campos, *this, edicion_, p);
    lote.anade(TablaCampo::CabeceraInsercion(kTablaArr, campos, edicion_), p);
}

void Cls347Arr::Grabar(bool Anadir)
{
    const ValoresPrograma &v = Mmain::Valores();
    const TablaCampos<Cls347Arr> &campos = CamposMod347Arr();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        sql = TablaCampo::Insercion(kTablaArr, campos, *this, edicion_, p);
    } else {
        const ModSQL::Parametros pc{qint64(Emp), edicion_.ano(), v.Apli, codE, b347_cod, b347_cla, b347Arr_cod};
        sql = TablaCampo::Actualizacion(kTablaArr, campos, *this, edicion_,
                                        QStringLiteral("emp = ? AND ano = ? AND apli = ? AND code = ? AND b347_cod = ? "
                                                       "AND b347_cla = ? AND b347arr_cod = ?"),
                                        pc, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}
