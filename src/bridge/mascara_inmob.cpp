/*
 * Keeps, for each property, the lists of ledger accounts that feed its expense lines, and sums the
 * journal's debits through them. Control starts in MascaraReferencia: leeLineas loads the
 * property's mask or the default one, then either the sums go into the work table beneficiosinmo
 * and a query over it is left in Consulta, or a list of sum columns is left in CamposSql;
 * AbreImportes later runs whichever was left. The public fields are the shared state, so Empresa
 * and Referencia have to be set before a call, and General tells afterwards whether the default
 * mask was used. The remaining methods create, copy, edit and delete mask rows.
 */
#include "bridge/mascara_inmob.h"

#include "data/valores_programa.h"
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "sibling/esquema_hermanos.h"

#include <stdexcept>

namespace {

using ModSQL::Parametros;

// Asked for at each use and not kept here, so a change of application or connection between two
// calls takes effect at once.
const ValoresPrograma &valores() { return Mmain::Valores(); }
QString conn() { return valores().ConnOrigen; }
QString apli() { return valores().Apli; }
int ano() { return Edition::actual().ano(); }

// The reference compared as the shared server compares it: without regard to case.
const QString kRef = QStringLiteral("UPPER(referencia) = UPPER(?)");

QString texto(const Valor &v) { return QvaRCom::NuloACadena(v); }
// Texts bound as texts, an empty one included.
QVariant T(const QString &s) { return Puente::Texto(s); }
qint64 numero(const Valor &v) { return qint64(QvaRCom::NuloACero(v).aNumero()); }

// Decides which journal column an entry of an account list is compared with: dia_cod_amor, the
// asset code, or dia_cuent, the ledger account. Only the start counts: "2110001" goes to the asset
// code, while "622" stays with the ledger account although it contains "22".
bool esAmortizacion(const QString &entrada)
{
    return entrada.startsWith(QLatin1String("900")) || entrada.startsWith(QLatin1String("21"))
           || entrada.startsWith(QLatin1String("22"));
}

// Finds a table's definition by catalog and name. The result is a reference into the list that
// TablasComunes gives, not a copy.
const EsquemaHermanos::Tabla &tablaHermana(const QString &nombre)
{
    for (const EsquemaHermanos::Tabla &t : EsquemaHermanos::TablasComunes())
        if (t.catalogo == QLatin1String("zavoruzadi") && t.nombre == nombre)
            return t;
    // The names asked for are constants in this source, so a miss is a programming mistake and not
    // a condition of the data; it stops the operation instead of creating a wrong table.
    throw std::logic_error("tabla hermana desconocida");
}

// The order is a contract: insertaLinea's parameters and the SELECT lists of RevisaTabla,
// PasarMascara and copiaMascaraEjercicio give their values in this same order. A new column has to
// be added in all of them at the same position.
const QString kColumnas = QStringLiteral("emp, apli, ejer, linea, referencia, titulo, cuentas, grupo, subgrupo, grupo1, tipo, editable");

// Title and accounts come apart from the line because the callers replace them: RevisaTabla
// chooses the list of "C" or "O", AnadirMascaraReferenciaEmpresa passes an empty list. It is a
// plain INSERT that does not look for an existing row.
void insertaLinea(int emp, const QString &apl, int ejer, const QString &referencia, const ClsMascaraInmob::LineaDefecto &l,
                  const QString &titulo, const QString &cuentas)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasinmobiliario (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)").arg(kColumnas),
                       Parametros{emp, T(apl), ejer, l.linea, T(referencia), T(titulo), T(cuentas), l.grupo, l.subGrupo, l.grupo1,
                                  T(l.tipo), T(l.editable)},
                       conn());
}

} // namespace

const QList<ClsMascaraInmob::LineaDefecto> &ClsMascaraInmob::LineasDefecto()
{
    // Built on the first call and kept, so the returned reference stays valid. Lines of type "T"
    // are totals which totalizaGrupos fills from the "S" lines by their three group numbers: 50
    // (5,1,0) adds 51 to 54, 91 (9,1,1) adds 92 to 96, and 90 (9,1,0) adds 91 and 97. A line with
    // wrong group numbers would drop out of its total or enter another one.
    static const QList<LineaDefecto> l{
        {10, QStringLiteral("INTERESES Y GASTOS DE FINANCIACION"), 1, 0, 0, QStringLiteral("S"), QStringLiteral("S"),
         QStringLiteral("66"), QStringLiteral("660")},
        {20, QStringLiteral("CONSERVACION Y REPARACION"), 2, 0, 0, QStringLiteral("S"), QStringLiteral("S"),
         QStringLiteral("622"), QStringLiteral("622")},
        {30, QStringLiteral("TRIBUTOS RECARGOS Y TASAS"), 3, 0, 0, QStringLiteral("S"), QStringLiteral("S"),
         QStringLiteral("631"), QStringLiteral("631")},
        {40, QStringLiteral("SALDOS DE DUDOSO COBRO"), 4, 0, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {50, QStringLiteral("CANTIDADES DEVENGADAS POR TERCEROS POR SERVICIOS PERSONALES"), 5, 1, 0, QStringLiteral("T"),
         QStringLiteral("N"), {}, {}},
        {51, QStringLiteral("   GASTOS DE COMUNIDAD"), 5, 1, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {52, QStringLiteral("   GASTOS DE FORMALIZACION DEL CONTRATO"), 5, 1, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {53, QStringLiteral("   GASTOS DE DEFENSA JURIDICA"), 5, 1, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {54, QStringLiteral("   OTRAS CANTIDADES DEVENGADAS POR TERCEROS POR SERVICIOS PERSONALES"), 5, 1, 0,
         QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("640,641,642,649"), QStringLiteral("640,642,649")},
        {60, QStringLiteral("PRIMAS DE SEGUROS"), 6, 0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("625"),
         QStringLiteral("625")},
        {70, QStringLiteral("AMORTIZACION DE INMUEBLES"), 7, 0, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {75, QStringLiteral("AMORTIZACION DE INMUEBLES ACCESORIOS"), 10, 0, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {80, QStringLiteral("AMORTIZACION DE BIENES MUEBLES"), 8, 0, 0, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {90, QStringLiteral("   OTROS GASTOS FISCALMENTE DEDUCIBLES"), 9, 1, 0, QStringLiteral("T"), QStringLiteral("N"), {}, {}},
        {91, QStringLiteral("   SERVICIOS Y SUMINISTROS"), 9, 1, 1, QStringLiteral("T"), QStringLiteral("N"), {}, {}},
        {92, QStringLiteral("      GASTOS POR SUMINISTRO ELECTRICO"), 9, 1, 1, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {93, QStringLiteral("      GASTOS POR SUMINISTRO DE AGUA"), 9, 1, 1, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {94, QStringLiteral("      GASTOS POR SUMINISTRO DE GAS"), 9, 1, 1, QStringLiteral("S"), QStringLiteral("S"), {}, {}},
        {95, QStringLiteral("      GASTOS POR SUMINISTRO DE TELEFONIA E INTERNET"), 9, 1, 1, QStringLiteral("S"),
         QStringLiteral("S"), {}, {}},
        {96, QStringLiteral("      OTROS SUMINISTROS"), 9, 1, 1, QStringLiteral("S"), QStringLiteral("S"),
         QStringLiteral("628,629"), QStringLiteral("628,629")},
        {97, QStringLiteral("   RESTO DE GASTOS FISCALMENTE DEDUCIBLES"), 9, 1, 0, QStringLiteral("S"), QStringLiteral("S"),
         QStringLiteral("620,621,623,624,626,627,634,636,639,65"), QStringLiteral("621,623,650")},
    };
    return l;
}

// --- The mask ---------------------------------------------------------------

QList<ClsMascaraInmob::LineaMascara> ClsMascaraInmob::leeLineas()
{
    // Shared by both reads below, so the property's own mask and the default one give lines of the
    // same shape.
    const auto lee = [](const QString &sql, const Parametros &p) {
        QList<LineaMascara> r;
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn());
        // A table of the older layout lacks some of these columns, such as grupo. They read as
        // null here instead of failing, and MascaraReferencia checks for the column before it uses
        // the groups.
        const auto campo = [&](const char *c) { return rs.tieneCampo(QLatin1String(c)) ? rs[QLatin1String(c)] : Valor::nulo(); };
        for (; !rs.Eof(); rs.MoveNext())
            r << LineaMascara{campo("emp"), campo("apli"), campo("linea"), campo("referencia"), campo("titulo"),
                              campo("cuentas"), campo("grupo"), campo("subgrupo"), campo("grupo1"), campo("tipo")};
        ModSQL::CierraRs(rs);
        return r;
    };
    QList<LineaMascara> l = lee(QStringLiteral("SELECT * FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ")
                                    + kRef + QStringLiteral(" ORDER BY linea"),
                                Parametros{T(apli()), ano(), Empresa, T(Referencia)});
    // The default mask comes in only when the reference has no line at all; a mask with some lines
    // missing is not completed from it. DameValorMascara differs, since it falls back line by
    // line. General is only ever raised here, so MascaraReferencia clears it beforehand.
    if (l.isEmpty()) {
        General = true;
        l = lee(QStringLiteral("SELECT * FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = 0 ORDER BY linea"),
                Parametros{T(apli()), ano()});
    }
    return l;
}

// Company, application and year come from the object and the program, and only the reference is a
// parameter, which lets the property and its accessory share the statement. Empresa has to be set
// before: company 0 is where the default mask lives.
void ClsMascaraInmob::borraMascara(const QString &referencia)
{
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ") + kRef,
                       Parametros{T(apli()), ano(), Empresa, T(referencia)}, conn());
}

void ClsMascaraInmob::BorrarMascaraSinCuentas()
{
    // Blank lists do not count as accounts, and neither does NULL, because the comparison is then
    // not true. One line with an account is enough to keep the whole mask. Once the mask is
    // deleted, leeLineas reads the default one for this reference.
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT cuentas FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ")
                                    + kRef + QStringLiteral(" AND RTRIM(cuentas) <> '' LIMIT 1"),
                                Parametros{T(apli()), ano(), Empresa, T(Referencia)}, conn()))
        borraMascara(Referencia);
}

void ClsMascaraInmob::BorrarMascaraReferenciaEmpresa() { borraMascara(Referencia); }

void ClsMascaraInmob::BorrarMascaraReferenciaAccesorios() { borraMascara(RefAccesorio); }

QString ClsMascaraInmob::DameValorMascara(const QString &linea)
{
    // Cleared here because the object may carry the value of an earlier call, and it is raised
    // only when the fallback runs.
    General = false;
    const qint64 n = qint64(Puente::Val(linea));
    const auto lee = [](const QString &sql, const Parametros &p, bool &hay) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn());
        // Tells a missing line from one whose list is empty. A line of the reference with no
        // accounts is an answer in itself: the result is empty, General stays false and the
        // default mask is not asked.
        hay = !rs.Eof();
        const QString r = hay ? texto(rs[QStringLiteral("cuentas")]) : QString();
        ModSQL::CierraRs(rs);
        return r;
    };
    bool hay = false;
    QString r = lee(QStringLiteral("SELECT cuentas FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ") + kRef
                        + QStringLiteral(" AND linea = ?"),
                    Parametros{T(apli()), ano(), Empresa, T(Referencia), n}, hay);
    if (!hay) {
        General = true;
        r = lee(QStringLiteral("SELECT cuentas FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = 0 AND linea = ?"),
                Parametros{T(apli()), ano(), n}, hay);
    }
    return r;
}

// An UPDATE only: when the reference has no such line in this year, nothing is written. The rows
// themselves come from AnadirMascaraReferenciaEmpresa or from a copy between years.
void ClsMascaraInmob::GrabarMascara()
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mascarasinmobiliario SET cuentas = ? WHERE apli = ? AND ejer = ? AND emp = ? AND ")
                           + kRef + QStringLiteral(" AND linea = ?"),
                       Parametros{T(Cuentas), T(apli()), ano(), Empresa, T(Referencia), Linea}, conn());
}

void ClsMascaraInmob::PasarMascara(bool exportar)
{
    // With 2024 as the fiscal year, exporting copies 2024 over 2023, and importing copies 2023
    // over 2024.
    const int origen = exportar ? ano() : ano() - 1;
    const int destino = exportar ? ano() - 1 : ano();
    // The destination is emptied first, or its old lines would stand beside the copied ones. When
    // the year of origin has no mask, the destination ends with none.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ") + kRef,
                       Parametros{T(apli()), destino, Empresa, T(Referencia)}, conn());
    // The two marks in the SELECT list have no column beside them to give them a type, hence the
    // casts. The reference is written as Referencia spells it, since the search ignores case and
    // the stored spelling may differ. The parameters follow the order of the marks: destination
    // and reference first, then the conditions.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasinmobiliario (%1) SELECT emp, apli, CAST(? AS INTEGER), linea, "
                                      "CAST(? AS VARCHAR(25)), titulo, cuentas, grupo, subgrupo, grupo1, tipo, editable "
                                      "FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ")
                               .arg(kColumnas)
                           + kRef,
                       Parametros{destino, T(Referencia), T(apli()), origen, Empresa, T(Referencia)}, conn());
}

void ClsMascaraInmob::RevisaTabla()
{
    if (!ModSQL::ExisteTabla(QStringLiteral("mascarasinmobiliario"), QStringLiteral("emp"), conn()))
        EsquemaHermanos::CreaTabla(conn(), tablaHermana(QStringLiteral("mascarasinmobiliario")));
    // Both applications are seen to, whichever one is running.
    for (const QString &a : {QStringLiteral("C"), QStringLiteral("O")}) {
        // A single row is enough to leave the year's default mask alone, so lists edited by the
        // users are not overwritten.
        if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM mascarasinmobiliario WHERE emp = 0 AND apli = ? AND ejer = ? LIMIT 1"),
                                   Parametros{T(a), ano()}, conn()))
            continue;
        for (const LineaDefecto &l : LineasDefecto())
            insertaLinea(0, a, ano(), QString(), l, l.titulo, a == QLatin1String("C") ? l.cuentasC : l.cuentasO);
    }
    // Line 75 for every mask of a company that has it nowhere.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasinmobiliario (%1) "
                                      "SELECT DISTINCT m.emp, m.apli, m.ejer, 75, m.referencia, "
                                      "'AMORTIZACION DE INMUEBLES ACCESORIOS', '', 10, 0, 0, 'S', 'S' "
                                      "FROM mascarasinmobiliario m WHERE m.linea = 10 AND NOT EXISTS "
                                      "(SELECT 1 FROM mascarasinmobiliario s WHERE s.emp = m.emp AND s.linea = 75)")
                           .arg(kColumnas),
                       conn());
}

void ClsMascaraInmob::AnadirMascaraReferenciaEmpresa()
{
    // The reference gets the full set of lines with empty lists. From then on leeLineas finds rows
    // of its own and no longer uses the default mask, until accounts are recorded with
    // GrabarMascara or BorrarMascaraSinCuentas takes the empty mask away.
    for (const LineaDefecto &l : LineasDefecto())
        insertaLinea(Empresa, apli(), ano(), Referencia, l,
                     l.linea == 90 ? QStringLiteral("OTROS GASTOS FISCALMENTE DEDUCIBLES") : l.titulo, QString());
}

void ClsMascaraInmob::copiaMascaraEjercicio(int desde, int hasta)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mascarasinmobiliario (%1) SELECT emp, apli, CAST(? AS INTEGER), linea, "
                                      "referencia, titulo, cuentas, grupo, subgrupo, grupo1, tipo, editable "
                                      "FROM mascarasinmobiliario WHERE apli = ? AND ejer = ? AND emp = ? AND ")
                               .arg(kColumnas)
                           + kRef + QStringLiteral(" ORDER BY linea"),
                       Parametros{hasta, T(apli()), desde, Empresa, T(Referencia)}, conn());
}

void ClsMascaraInmob::CreaMascarasEjerciciosSiguientes()
{
    // One non-blank list in any later year stops the whole copy, so work already done for those
    // years is kept. Lists that are blank or NULL do not stop it.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM mascarasinmobiliario WHERE apli = ? AND ejer > ? AND emp = ? AND ")
                                   + kRef + QStringLiteral(" AND RTRIM(COALESCE(cuentas, '')) <> '' LIMIT 1"),
                               Parametros{T(apli()), ano(), Empresa, T(Referencia)}, conn()))
        return;
    const QString tabla = apli() == QLatin1String("C") ? QStringLiteral("ejerconta") : QStringLiteral("ejerkex");
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(ejer) AS ejer FROM %1 WHERE emp = ? AND ejer > ?").arg(tabla),
                   Parametros{Empresa, ano()}, conn());
    // MAX over no rows still returns one row, holding NULL, so Eof alone does not show that there
    // is no later year. A result of 0 keeps the loop below from running.
    const qint64 ultimo = rs.Eof() ? 0 : numero(rs[QStringLiteral("ejer")]);
    ModSQL::CierraRs(rs);
    // Goes by number up to the last registered year: with 2023 current and 2025 the last, the mask
    // is copied to 2024 and to 2025.
    for (qint64 y = ano() + 1; y <= ultimo; ++y)
        copiaMascaraEjercicio(ano(), int(y));
}

// --- Expense totals -------------------------------------------------------------

QDate ClsMascaraInmob::fechaAmortizacionPrincipal()
{
    Recordset rs;
    // First step: the property's row of the year names its principal account. The second query
    // looks that account up as an asset of class 2 in the company's journal catalog. Missing
    // either, the result is the zero date.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ctarefprin FROM zavoruzadi.refcatdateco WHERE ejer = ? AND UPPER(ref) = UPPER(?) LIMIT 1"),
                   Parametros{ano(), T(Referencia)}, conn());
    const QString cuenta = rs.Eof() ? QString() : texto(rs[QStringLiteral("ctarefprin")]);
    ModSQL::CierraRs(rs);
    if (cuenta.isEmpty())
        return QvaRCom::FechaCero();
    const QString cat = Puente::CatalogoDiario(apli() != QLatin1String("C"), Empresa);
    // A catalog name cannot be bound as a parameter, so it is written into the statement; the
    // account is bound.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT amo_fec FROM %1.amortiza WHERE amo_cla = 2 AND amo_cta = ? LIMIT 1").arg(cat),
                   Parametros{T(cuenta)}, conn());
    const QDate f = rs.Eof() ? QvaRCom::FechaCero() : QvaRCom::NuloAFecha(rs[QStringLiteral("amo_fec")]);
    ModSQL::CierraRs(rs);
    return f;
}

void ClsMascaraInmob::preparaBeneficiosInmo()
{
    // The column alta_ant marks the present layout. A table without it is dropped and created
    // again, because the inserts that follow name that column.
    if (ModSQL::ExisteTabla(QStringLiteral("beneficiosinmo"), QStringLiteral("alta_ant"), conn())) {
        // Only this computer's rows of this application and year go, so others working on the same
        // table at the same time keep theirs.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM beneficiosinmo WHERE apli = ? AND ejer = ? AND usu = ?"),
                           Parametros{T(apli()), ano(), T(valores().EquipoSql)}, conn());
        return;
    }
    ModSQL::BorraTabla(QStringLiteral("beneficiosinmo"), conn());
    EsquemaHermanos::CreaTabla(conn(), tablaHermana(QStringLiteral("beneficiosinmo")));
}

void ClsMascaraInmob::insertaImporteLinea(const LineaMascara &l)
{
    const qint64 linea = numero(l.linea);
    const QString cat = Puente::CatalogoDiario(apli() != QLatin1String("C"), valores().EmpresaActual);

    // The account condition: each entry compared with the start of the code (fixed
    // assets with the line's asset code); an empty list selects nothing.
    QStringList partes;
    ModSQL::Parametros pCond;
    const QString lista = texto(l.cuentas);
    if (!lista.trimmed().isEmpty()) {
        for (const QString &e : lista.split(QLatin1Char(','))) {
            // Entries without a numeric value, such as the blank left by a trailing comma, are
            // dropped; they would otherwise add a condition of their own.
            if (Puente::Val(e) == 0)
                continue;
            // The entry's own length sets how much of the code is compared: "622" becomes
            // SUBSTR(dia_cuent, 1, 3) = ?, which takes in 62200000. Each value joins pCond in the
            // same turn as its condition, which keeps marks and values in step.
            partes << QStringLiteral("SUBSTR(%1, 1, %2) = ?")
                          .arg(esAmortizacion(e) ? QStringLiteral("dia_cod_amor") : QStringLiteral("dia_cuent"))
                          .arg(e.size());
            pCond << T(e);
        }
    }
    const QString condicion = partes.isEmpty() ? QStringLiteral("SUBSTR(dia_cuent, 1, 1) = '0'")
                                               : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    const QString tipo = l.tipo.esNulo() || texto(l.tipo).isEmpty() ? QStringLiteral("0") : texto(l.tipo);
    // One value for each mark of valoresFila, in the same order; the title is cut to the 150
    // characters of its cast. The row keeps the emp of the mask line, which is 0 for the default
    // mask.
    const Parametros fila{numero(l.emp), T(texto(l.apli)), ano(), linea, T(texto(l.referencia)), T(texto(l.titulo).left(150)),
                          numero(l.grupo), numero(l.subGrupo), numero(l.grupo1), T(tipo), T(valores().EquipoSql)};
    const QString valoresFila = QStringLiteral(
        "CAST(? AS INTEGER), CAST(? AS VARCHAR(1)), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS VARCHAR(25)), "
        "CAST(? AS VARCHAR(150)), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS VARCHAR(1)), "
        "CAST(? AS VARCHAR(25))");
    const QString insert = QStringLiteral("INSERT INTO beneficiosinmo (importe, emp, apli, ejer, linea, referencia, titulo, "
                                          "grupo, subgrupo, grupo1, tipo, usu, alta_ant) ");
    // These lines may give two rows, one for the assets with the principal asset's date ("S") and
    // one for the others ("N"). Because of the GROUP BY, a line with no matching entry gives no
    // row at all.
    if (linea == 70 || linea == 75) {
        // Assets dated on the principal asset's date apart from the others.
        ModSQL::EjecutaSql(insert + QStringLiteral("SELECT COALESCE(SUM(COALESCE(x.dia_debe, 0)), 0), ") + valoresFila
                               + QStringLiteral(", x.alta FROM (SELECT diario.dia_debe, CASE WHEN amortiza.amo_fec = ? "
                                                "THEN 'S' ELSE 'N' END AS alta FROM %1.diario diario INNER JOIN %1.amortiza amortiza "
                                                "ON diario.dia_cod_amor = amortiza.amo_cta AND amortiza.amo_cla = 2 "
                                                "WHERE diario.ejer = ? AND %2) x GROUP BY x.alta")
                                     .arg(cat, condicion),
                           fila + Parametros{FecAmoCtaPrin, ano()} + pCond, conn());
        return;
    }
    // Without GROUP BY the sum returns one row even when nothing matches, so the line is present
    // with amount 0 and keeps its column in the final query.
    ModSQL::EjecutaSql(insert + QStringLiteral("SELECT COALESCE(SUM(COALESCE(dia_debe, 0)), 0), ") + valoresFila
                           + QStringLiteral(", 'N' FROM %1.diario diario WHERE ejer = ? AND %2").arg(cat, condicion),
                       fila + Parametros{ano()} + pCond, conn());
}

void ClsMascaraInmob::totalizaGrupos(int emp)
{
    const QString propias = QStringLiteral("usu = ? AND ejer = ? AND emp = ? AND apli = ?");
    const Parametros p{valores().EquipoSql, ano(), emp, apli()};
    // The conditions of propias appear twice in the statement, in the subquery and in the outer
    // WHERE, so the parameters are given twice.
    const auto total = [&](const QString &destino, const QString &origen) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE beneficiosinmo SET importe = (SELECT SUM(importe) FROM beneficiosinmo WHERE %1 AND %2) "
                                          "WHERE %1 AND %3")
                               .arg(propias, origen, destino),
                           p + p, conn());
    };
    total(QStringLiteral("grupo = 5 AND subgrupo = 1 AND grupo1 = 0 AND tipo = 'T'"),
          QStringLiteral("grupo = 5 AND subgrupo = 1 AND grupo1 = 0 AND tipo = 'S'"));
    total(QStringLiteral("grupo = 9 AND subgrupo = 1 AND grupo1 = 1 AND tipo = 'T'"),
          QStringLiteral("grupo = 9 AND subgrupo = 1 AND grupo1 = 1 AND tipo = 'S'"));
    total(QStringLiteral("grupo = 9 AND subgrupo = 1 AND grupo1 = 0 AND tipo = 'T'"),
          QStringLiteral("((grupo = 9 AND subgrupo = 1 AND grupo1 = 1 AND tipo = 'T') "
                         "OR (grupo = 9 AND subgrupo = 1 AND grupo1 = 0 AND tipo = 'S'))"));
}

void ClsMascaraInmob::calculaBeneficios(const QList<LineaMascara> &lineas)
{
    preparaBeneficiosInmo();
    // Taken from the lines and not from Empresa: under the default mask the work rows carry
    // company 0, and totals sought under Empresa would find none of them.
    const int emp = lineas.isEmpty() ? 0 : int(numero(lineas.first().emp));
    for (const LineaMascara &l : lineas)
        insertaImporteLinea(l);
    totalizaGrupos(emp);
}

QString ClsMascaraInmob::camposBeneficios()
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT importe, emp, apli, ejer, linea, referencia, titulo, usu, alta_ant "
                                      "FROM beneficiosinmo WHERE apli = ? AND ejer = ? AND usu = ? ORDER BY linea, alta_ant"),
                   Parametros{T(apli()), ano(), T(valores().EquipoSql)}, conn());
    QStringList columnas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 linea = numero(rs[QStringLiteral("linea")]);
        if (linea == 70 || linea == 75) {
            const bool alta = texto(rs[QStringLiteral("alta_ant")]) == QLatin1String("S");
            columnas << QStringLiteral("SUM(CASE WHEN linea = %1 AND alta_ant = '%2' THEN importe ELSE 0 END) AS C%1%3")
                            .arg(linea)
                            .arg(alta ? QLatin1Char('S') : QLatin1Char('N'))
                            .arg(alta ? QStringLiteral("A") : QString());
        } else {
            columnas << QStringLiteral("SUM(CASE WHEN linea = %1 THEN importe ELSE 0 END) AS C%1").arg(linea);
        }
    }
    ModSQL::CierraRs(rs);
    return columnas.join(QStringLiteral(", "));
}

QString ClsMascaraInmob::camposMascaraDiario(const QList<LineaMascara> &lineas, ModSQL::Parametros &p)
{
    QStringList items;
    for (const LineaMascara &l : lineas) {
        const QString linea = QString::number(numero(l.linea));
        // Entries filed by length (1 to 11 characters), in list order within a length.
        QStringList huecos[12];
        const QString lista = texto(l.cuentas);
        if (!lista.isEmpty())
            for (const QString &e : lista.split(QLatin1Char(',')))
                if (e.size() >= 1 && e.size() <= 11)
                    huecos[e.size()] << e;
        QStringList comparaciones;
        for (int n = 1; n <= 11; ++n) {
            if (huecos[n].isEmpty())
                continue;
            bool amortizacion = false;
            for (const QString &e : huecos[n])
                amortizacion = amortizacion || esAmortizacion(e);
            // The column is chosen once for all the entries of one length, because they share a
            // single IN list.
            const QString columna = amortizacion ? QStringLiteral("dia_cod_amor") : QStringLiteral("dia_cuent");
            const QString marcas = QStringList(huecos[n].size(), QStringLiteral("?")).join(QLatin1Char(','));
            // Entries of the default mask are beginnings of accounts, so the code is cut to their
            // length. Entries of a reference's own mask are compared with the whole code.
            comparaciones << (General ? QStringLiteral("SUBSTR(%1, 1, %2) IN (%3)").arg(columna).arg(n).arg(marcas)
                                      : QStringLiteral("%1 IN (%2)").arg(columna, marcas));
            // Values are added line by line and, inside a line, by length, which is the order in
            // which the marks stand in the finished text.
            for (const QString &e : huecos[n])
                p << T(e);
        }
        // A line without usable accounts still gets its column, with 0, so a reader finds C
        // followed by its number for each line.
        if (comparaciones.isEmpty())
            items << QStringLiteral("0 as C") + linea;
        else
            items << QStringLiteral("Sum(CASE WHEN ") + comparaciones.join(QStringLiteral(" OR "))
                         + QStringLiteral(" THEN dia_debe ELSE 0 END) as C") + linea;
    }
    return items.join(QLatin1Char(','));
}

void ClsMascaraInmob::MascaraReferencia()
{
    // Everything a former call may have left is cleared first, since AbreImportes decides by which
    // text is not empty.
    General = false;
    CamposSql.clear();
    Consulta.clear();
    ParametrosCamposSql.clear();
    ParametrosConsulta.clear();
    FecAmoCtaPrin = fechaAmortizacionPrincipal();
    const QList<LineaMascara> lineas = leeLineas();
    if (ModSQL::ExisteColumna(QStringLiteral("mascarasinmobiliario"), QStringLiteral("grupo"), conn())) {
        calculaBeneficios(lineas);
        const QString columnas = camposBeneficios();
        if (!columnas.isEmpty()) {
            Consulta = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM beneficiosinmo WHERE apli = ? AND ejer = ? AND usu = ?");
            ParametrosConsulta = Parametros{T(apli()), ano(), T(valores().EquipoSql)};
        }
    } else {
        CamposSql = camposMascaraDiario(lineas, ParametrosCamposSql);
    }
}

void ClsMascaraInmob::AbreImportes(Recordset &rs) const
{
    // Closed first, so when both texts are empty the caller is left with a closed recordset and
    // not with the rows of an earlier query.
    ModSQL::CierraRs(rs);
    if (!CamposSql.isEmpty()) {
        // The marks inside CamposSql come before the one for the year, so its parameters go first.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + CamposSql + QStringLiteral(" FROM diario WHERE ejer = ?"),
                       ParametrosCamposSql + Parametros{ano()}, valores().ConnEmpresa);
    } else if (!Consulta.isEmpty()) {
        ModSQL::AbreRs(rs, Consulta, ParametrosConsulta, conn());
    }
}
