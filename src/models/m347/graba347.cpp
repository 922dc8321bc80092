// The recording of the 347's gathered rows: a party's records by kind of amount, the
// subsidies book, the marker of a company without parties, the history row, and the
// parties that cannot be declared named in the incident file.

#include "models/m347/empresa347.h"

#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/utiles.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/operador_ue.h"

namespace Gen347 {

// Gives one row per NIF and type, with the year's subsidies split by quarter. The column names are
// those GrabaDeclarado reads, so a row can go straight to it. The inner join drops a party without
// a principal entry in the directory, and no threshold is applied here: subvenciones() compares
// the total.
Sentencia Sentencias347::ConsultaSubvenciones()
{
    const QString cat = catalogo(empresa);
    Sentencia s;
    QStringList q;
    // The column names TotSub1 to TotSub4 are tied to GrabaDeclarado and subvenciones(), which
    // build them again from the prefix and the quarter number.
    for (int t = 1; t <= 4; ++t)
        q << QStringLiteral("SUM(CASE WHEN ") + trimestre(QStringLiteral("l.fecha")) + QStringLiteral(" = ") + QString::number(t)
                 + QStringLiteral(" THEN l.importe END) AS TotSub") + QString::number(t);
    // The country is the constant 'ES', as no country is read from the subsidies book.
    s << QStringLiteral("SELECT UPPER(l.nif) AS dia_nif, 'ES' AS dia_pais, l.tipo AS tipo, dc.dir_ape1 AS dir_ape1, dc.dir_ape2 AS dir_ape2, "
                        "dc.dir_nom AS dir_nom, dc.dir_cpo AS dir_cpo, dc.dir_nifrep AS dir_nifrep, ")
      << q.join(QStringLiteral(", ")) << QStringLiteral(" FROM ") << cat
      << QStringLiteral(".libsub l INNER JOIN zavoruzadi.dircon dc ON ") << principal(QStringLiteral("dc"), QStringLiteral("UPPER(l.nif)"))
      << QStringLiteral(" WHERE l.ejer = ")
      << ligado(QString::number(ano()));
    enAno(s, QStringLiteral("l.fecha"));
    // EXISTS and not a join, so that several matching branches cannot multiply the sums. A branch
    // with ram_rgd 3 counts only when its ram_rgi is neither 2 nor 3; a NULL in either column that
    // decides leaves it out.
    s << QStringLiteral(" AND EXISTS (SELECT 1 FROM zavoruzadi.ramas r WHERE r.ram_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" AND r.ejer = ") << ligado(ano())
      << QStringLiteral(" AND r.ram_347 = 'S' AND r.ram_cod = l.ram_cod AND (r.ram_rgd <> 3 OR (r.ram_rgd = 3 AND r.ram_rgi NOT IN (2, 3))))"
                        " GROUP BY UPPER(l.nif), l.tipo, dc.dir_ape1, dc.dir_ape2, dc.dir_nom, dc.dir_cpo, dc.dir_nifrep ORDER BY UPPER(l.nif), l.tipo");
    return conFormas(s);
}
Sentencia ConsultaSubvenciones(long empresa) { return Sentencias347(empresa).ConsultaSubvenciones(); }

// Dates only the rows still open (feccie NULL or not after the zero date), so a row already closed
// keeps its date when the company is generated again.
void Sentencias347::CierraSubvenciones(const QString &nif, double total, const QString &tipo)
{
    // The comparison is strict: a total of exactly kUmbral closes on 1 January, as one below it
    // does. subvenciones() uses the same test to declare, and the two must change together.
    const QDate cierre = total > kUmbral ? QDate(ano(), 12, 31) : QDate(ano(), 1, 1);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + catalogo(empresa) + QStringLiteral(".libsub SET feccie = ? WHERE ")
                           + nifComun(QStringLiteral("nif"))
                           + QStringLiteral(" = UPPER(?) AND ejer = ? AND tipo = ? AND (feccie IS NULL OR feccie <= ?)"),
                       {cierre, nif, QString::number(ano()), tipo, QDate::fromString(fechaCero(), Qt::ISODate)}, conn(), true);
}
void CierraSubvenciones(long empresa, const QString &nif, double total, const QString &tipo)
{
    Sentencias347(empresa).CierraSubvenciones(nif, total, tipo);
}

// Takes the fixed code kCodigoFicticio and leaves the party counter alone. Only the identifying
// fields are filled in; the amounts stay as Cls347 starts them.
void Empresa347::GrabaDeclaradoFicticio()
{
    Cls347 r;
    r.Anadir = true;
    r.Emp = int(empresa_);
    r.Cif = estado_.CifEmpresa;
    r.Ndir = estado_.NdirEmpresa;
    r.b347_cod = Cls347::kCodigoFicticio;
    r.Version = QStringLiteral("1");
    r.GrabarMod(false);
}

// One gathered row can give several records, all written from the same Cls347 object: each step
// changes the fields that differ, writes, and leaves the rest for the next. The order of the steps
// therefore matters. On entry the counter holds the code for the first record; the step to the
// following party belongs to the caller (recoge and subvenciones add one after each call). Codes
// grow but may skip numbers.
void Empresa347::GrabaDeclarado(bool compras, const Recordset &rs, bool anteriores, bool subvenciones, bool desdeIva,
                                const QString &clave)
{
    const long empresa = empresa_;
    Estado &st = estado_;
    const ValoresPrograma &v = Mmain::Valores();
    Cls347 r;
    r.Anadir = true;
    r.Version = QStringLiteral("1");
    r.Emp = int(empresa);
    r.Cif = st.CifEmpresa;
    r.Ndir = st.NdirEmpresa;
    // The side decides between the paired keys whatever letter was passed: "G" with compras false
    // is recorded as F, and "B" with compras true as A. Only C is independent of the side.
    if (clave == QLatin1String("C"))
        r.b347_cla = QStringLiteral("C");
    else if (clave == QLatin1String("F") || clave == QLatin1String("G"))
        r.b347_cla = compras ? QStringLiteral("G") : QStringLiteral("F");
    else
        r.b347_cla = compras ? QStringLiteral("A") : QStringLiteral("B");
    r.b347_cod = st.ContadorDeclarados;

    // Greece resides under "GR" and its number carries "EL".
    const QString pais = OperadorUe::PaisResidencia(texto(rs, QStringLiteral("dia_pais")));
    // The journal's NIF (its lines are read by it) and the one declared: without the
    // control characters a journal may hold, as the AEAT file can carry it; the party
    // whose NIF had them is named.
    const QString delDiario = texto(rs, QStringLiteral("dia_nif"));
    // Two forms of the number are kept: nif goes into the record and the cash lookup, while
    // delDiario, untouched, is what GrabaArrendamientos needs to find the journal lines.
    QString nif = delDiario;
    nif.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // Only characters taken out can change the length, so a difference means the journal's NIF had
    // some. The set keeps a party that comes back in another statement from being named twice.
    if (nif.size() != delDiario.size()) {
        nif = nif.trimmed();
        if (!nifsNombrados_.contains(nif)) {
            nifsNombrados_.insert(nif);
            const QString nombre = (texto(rs, QStringLiteral("dir_ape1")) + QLatin1Char(' ') + texto(rs, QStringLiteral("dir_ape2"))
                                    + QLatin1Char(' ') + texto(rs, QStringLiteral("dir_nom")))
                                       .simplified();
            // Only collected here; nombraNifsConControles writes the lines to the incident file.
            nifsConControles_ << QStringLiteral("      El NIF del tercero ") + nombre
                                     + QStringLiteral(" tiene caracteres de control en el diario: se declara como ") + nif
                                     + QLatin1Char('.');
        }
    }
    if (pais != QLatin1String("ES")) {
        // An EU party's number goes to the EU fields and b347_Nif stays empty, which is why
        // conEfectivo and anotaEfectivo look at both. A Greek party has GR as its country and EL
        // before its number.
        if (kPaisesUe.contains(pais)) {
            r.b347_CPaiNifIvaDec = OperadorUe::PaisIva(pais);
            r.b347_NifIvaDec = nif;
        }
        r.b347_cpai = pais;
        r.b347_cpro = QStringLiteral("99");
    } else {
        r.b347_Nif = nif;
        r.b347_Nifr = texto(rs, QStringLiteral("dir_nifrep"));
        // The province is the start of the postcode, kept as text so that its leading zero
        // survives: "08001" gives "08". An empty or non-numeric start gives "0".
        const QString cp = texto(rs, QStringLiteral("dir_cpo")).left(2);
        bool ok = false;
        cp.toInt(&ok);
        r.b347_cpro = ok ? cp : QStringLiteral("0");
    }
    r.b347_ape1 = texto(rs, QStringLiteral("dir_ape1")).left(40);
    r.b347_ape2 = texto(rs, QStringLiteral("dir_ape2")).left(40);
    r.b347_Nom = texto(rs, QStringLiteral("dir_nom")).left(40);

    // True once the party's cash is on a record, so that it is declared a single time. Keys C and
    // F first ask whether a B or C record already carries it; the other keys start from false.
    bool efectivoPuesto = false;
    if (clave == QLatin1String("C") || clave == QLatin1String("F")) {
        efectivoPuesto = conEfectivo(nif);
    }
    // Every record written, noted when it is a sale's with cash.
    const auto graba = [&] {
        r.GrabarMod(false);
        anotaEfectivo(r);
    };
    // Moves on to a new code but clears nothing else: amounts, marks and cash of the record before
    // remain until the caller overwrites them.
    const auto siguiente = [&] {
        r.Anadir = true;
        ++st.ContadorDeclarados;
        r.b347_cod = st.ContadorDeclarados;
    };
    // Sets all four quarters, so none of the previous record's amounts survives the call.
    const auto trimestres = [&](const char *nombre) {
        double *q[] = {&r.b347_imp1T, &r.b347_imp2T, &r.b347_imp3T, &r.b347_imp4T};
        for (int i = 0; i < 4; ++i)
            *q[i] = numero(rs, QLatin1String(nombre) + QString::number(i + 1));
    };
    // Decides whether a kind of amount gets a record. It is the net of the year: quarters of 500,
    // -500, 0 and 0 add up to 0 and give none.
    const auto suma = [&](const char *nombre) {
        double s = 0;
        for (int i = 1; i <= 4; ++i)
            s += numero(rs, QLatin1String(nombre) + QString::number(i));
        return s;
    };
    // Puts the cash on the first sales record that asks for it. The flag alone does not clean the
    // object, so the callers set b347_impmet back to 0 after writing; otherwise the next record
    // would repeat the amount.
    const auto ponEfectivo = [&] {
        if (!compras && !efectivoPuesto) {
            r.b347_impmet = numero(rs, QStringLiteral("efectivo"));
            efectivoPuesto = true;
        }
    };

    // Cash collected for earlier years: sales only, with the year it belongs to in b347_metejer
    // and no quarterly amounts.
    if (anteriores) {
        if (clave == QLatin1String("C"))
            return;
        if (!compras && !efectivoPuesto) {
            r.b347_caja = texto(rs, QStringLiteral("dia_cricp")) == QLatin1String("Z") ? QStringLiteral("S") : QStringLiteral("N");
            r.b347_aln = QStringLiteral("N");
            r.b347_impmet = numero(rs, QStringLiteral("efectivo"));
            r.b347_metejer = texto(rs, QStringLiteral("dia_ejerefect"));
            r.b347_subven = false;
            ++st.ContadorDeclarados;
            graba();
        }
        return;
    }
    // Subsidies get a record of their own, marked with b347_subven, and nothing else is taken from
    // the row.
    if (subvenciones) {
        if (clave == QLatin1String("C"))
            return;
        r.b347_aln = QStringLiteral("N");
        trimestres("TotSub");
        r.b347_subven = true;
        ++st.ContadorDeclarados;
        graba();
        return;
    }

    r.b347_subven = false;
    r.b347_pasivo = QStringLiteral("N");
    // Worked out before the lease record because the cash prefers the ordinary one. With leases of
    // 4000, other sales of 1000 and cash of 7000, the lease record has no cash and the ordinary
    // one has 7000; without the other sales, the lease record takes it.
    const bool otras = suma("Imp") != 0;
    if (clave != QLatin1String("C") && suma("TotA") != 0) {
        r.b347_aln = QStringLiteral("S");
        trimestres("TotA");
        if (!otras)
            ponEfectivo();
        graba();
        r.b347_impmet = 0;
        // Has to run before siguiente(), while b347_cod is still the code of the lease record
        // these lines belong to.
        if (!compras)
            GrabaArrendamientos(r.b347_cod, delDiario, false, r.b347_cla);
        // A new code is taken only when an ordinary record follows.
        if (otras)
            siguiente();
    }
    r.b347_aln = QStringLiteral("N");
    r.b347_subven = false;
    if (otras) {
        trimestres("Imp");
        ponEfectivo();
        graba();
        r.b347_impmet = 0;
    }
    // Key C has just the ordinary record; the kinds below do not apply to it.
    if (clave == QLatin1String("C"))
        return;
    // These purchases, marked with b347_pasivo, are kept apart from the ordinary amounts and so
    // need their own record.
    if (compras && desdeIva && suma("ImpI") != 0) {
        siguiente();
        r.b347_pasivo = QStringLiteral("S");
        trimestres("ImpI");
        graba();
    }
    // Reverse-charge leases of business premises, accounting program only.
    if (compras && desdeIva && v.Apli == QLatin1String("C") && suma("TotAISP") != 0) {
        siguiente();
        r.b347_pasivo = QStringLiteral("S");
        r.b347_aln = QStringLiteral("S");
        trimestres("TotAISP");
        r.b347_subven = false;
        graba();
    }
    // The records that follow carry yearly figures, so the marks and quarters left by the previous
    // ones are cleared first.
    r.b347_pasivo = QStringLiteral("N");
    r.b347_aln = QStringLiteral("N");
    r.b347_imp1T = r.b347_imp2T = r.b347_imp3T = r.b347_imp4T = 0;
    // The cash-criterion records, the ordinary and the leases': invoiced and settled.
    const auto criterioCaja = [&](const QString &facturado, const QString &declarado, bool arrendamiento) {
        // One of the two amounts is enough: an invoice of 1000 not yet settled is recorded with
        // 1000 invoiced and 0 settled. The result tells the caller whether a record was written.
        if (!desdeIva || (numero(rs, facturado) == 0 && numero(rs, declarado) == 0))
            return false;
        siguiente();
        r.b347_caja = QStringLiteral("S");
        // The lease mark is set and not taken back, so the ordinary call has to come before the
        // lease one.
        if (arrendamiento)
            r.b347_aln = QStringLiteral("S");
        r.b347_imp = numero(rs, facturado);
        r.b347_ImpCritC = numero(rs, declarado);
        ponEfectivo();
        graba();
        r.b347_impmet = 0;
        return true;
    };
    criterioCaja(QStringLiteral("ImpCP"), QStringLiteral("DecCP"), false);
    // The condition writes the record first, so b347_cod already holds its code when the lease
    // lines are recorded under it.
    if (criterioCaja(QStringLiteral("ImpCPAl"), QStringLiteral("DecCPAl"), true) && !compras)
        GrabaArrendamientos(r.b347_cod, delDiario, true, r.b347_cla);
}

// Returns whether there was any line. The list is not emptied, so a second call would write the
// same lines again.
bool Empresa347::nombraNifsConControles()
{
    for (const QString &l : std::as_const(nifsConControles_))
        lineaEmpresa(empresa_, l);
    return !nifsConControles_.isEmpty();
}

// Tells whether the party already has cash on a B or C record. In a run the table is read at the
// first question and the set kept in efectivos_, which anotaEfectivo then keeps up to date.
bool Empresa347::conEfectivo(const QString &nif)
{
    // The rows still waiting in the batch are read too; an EU party's rows carry its
    // number as the EU number. Letters folded here, as anotaEfectivo does (the engine's
    // UPPER folds only ASCII on SQLite).
    if (!efectivos_ || !lote_) {
        // Writes out the waiting rows before the table is read; without it their cash would be
        // missed and could be declared twice.
        LoteMod347::grabaActivo();
        const ValoresPrograma &v = Mmain::Valores();
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b347_nif AS nif, b347_nifivadec AS nifue FROM mod347 WHERE emp = ? AND apli = ? "
                                      "AND ano = ? AND b347_cla IN ('B', 'C') AND b347_impmet > 0"),
                       {qint64(empresa_), v.Apli, ano()}, v.ConnModelos);
        QSet<QString> leidos;
        for (; !rs.Eof(); rs.MoveNext())
            for (const char *c : {"nif", "nifue"})
                if (!texto(rs, QLatin1String(c)).isEmpty())
                    leidos.insert(texto(rs, QLatin1String(c)).toUpper());
        ModSQL::CierraRs(rs);
        // Outside a run (no batch of its own) every question reads the table again.
        if (!lote_)
            return leidos.contains(nif.toUpper());
        efectivos_ = leidos;
    }
    return efectivos_->contains(nif.toUpper());
}

void Empresa347::anotaEfectivo(const Cls347 &r)
{
    // Before the set is loaded there is nothing to note, since the first reading will find the
    // record in the table. The key and amount conditions repeat those of the query in conEfectivo
    // and must stay equal to them.
    if (!efectivos_ || r.b347_impmet <= 0 || (r.b347_cla != QLatin1String("B") && r.b347_cla != QLatin1String("C")))
        return;
    for (const QString &n : {r.b347_Nif, r.b347_NifIvaDec})
        if (!n.isEmpty())
            efectivos_->insert(n.toUpper());
}

// Records the rows from the current one to the end and closes the recordset. Rows without a NIF or
// refused by acepta use no code, and do not count against the marker row that cierra() writes when
// nothing was gathered.
void Empresa347::recoge(Recordset &rs, bool compras, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave,
                        Filtro acepta)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        if (texto(rs, QStringLiteral("dia_nif")).isEmpty() || !acepta(rs))
            continue;
        GrabaDeclarado(compras, rs, anteriores, subvenciones, desdeIva, clave);
        ++estado_.ContadorDeclarados;
        nada_ = false;
    }
    ModSQL::CierraRs(rs);
}

// Opens the statement on the company's connection and leaves the rest to the other overload, which
// also serves rows already read.
void Empresa347::recoge(const Sentencia &s, bool compras, bool anteriores, bool subvenciones, bool desdeIva, const QString &clave,
                        Filtro acepta)
{
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    recoge(rs, compras, anteriores, subvenciones, desdeIva, clave, acepta);
}

namespace {
// An empty text is contained in every string, so an empty mark would match the lists below and a
// sale without a mark would be refused. A blank is in neither list.
QString unBlanco(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }
}

bool aceptaCompra(const Recordset &rs)
{
    const QString pais = unBlanco(texto(rs, QStringLiteral("dia_pais")));
    const QString intra = unBlanco(texto(rs, QStringLiteral("dia_intra")));
    return !kPaisesUe.contains(pais) || (intra != QLatin1String("I") && intra != QLatin1String("A"));
}
bool aceptaVenta(const Recordset &rs)
{
    const QString pais = unBlanco(texto(rs, QStringLiteral("dia_pais")));
    const QString intra = unBlanco(texto(rs, QStringLiteral("dia_intra")));
    // These two marks exclude a sale whatever its country; the letters further down do so only for
    // a country in kPaisesUe. The search is by substring, which suits marks of one letter.
    if (QStringLiteral("X,O").contains(intra))
        return false;
    return !kPaisesUe.contains(pais) || !QStringLiteral("A,I,E,M,H,T,S,").contains(intra);
}
// The filter for rows that need no check of country or mark.
bool todas(const Recordset &) { return true; }

// Has its own loop instead of using recoge because a row below the threshold must still be closed.
// Each type is compared by itself: a party's amounts as purchase and as sale are not added
// together.
void Empresa347::subvenciones(bool desdeIva)
{
    Recordset rs;
    const Sentencia sub = sentencias_.ConsultaSubvenciones();
    ModSQL::AbreRs(rs, sub.sql, sub.parametros, conn());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, QStringLiteral("dia_nif"));
        if (nif.isEmpty())
            continue;
        double total = 0;
        for (int q = 1; q <= 4; ++q)
            total += numero(rs, QStringLiteral("TotSub%1").arg(q));
        const bool compra = texto(rs, QStringLiteral("tipo")) == QLatin1String("C");
        if (total > kUmbral) {
            GrabaDeclarado(compra, rs, false, true, desdeIva, compra ? QStringLiteral("A") : QStringLiteral("B"));
            ++estado_.ContadorDeclarados;
            nada_ = false;
        }
        // Outside the condition on purpose: declared or not, the row's subsidies get their closing
        // date, and the total decides which.
        sentencias_.CierraSubvenciones(nif, total, texto(rs, QStringLiteral("tipo")));
    }
    ModSQL::CierraRs(rs);
}

// Parties above the threshold that the gathering cannot declare (no NIF, or no
// principal entry in the directory), each named in the incident file. True when any.
bool Empresa347::SinDeclarar(bool desdeIva)
{
    const long empresa = empresa_;
    // The VAT book's gathering read whether there are any to look for.
    const std::optional<PartesDelAno> &leido = sentencias_.partes();
    // The search is skipped only when the year's parties were read and none lacked an entry. If
    // they were not read, the statement has to run.
    if (desdeIva && leido && !leido->sinFicha)
        return false;
    const QString cat = catalogo(empresa);
    const auto sinFicha = [](const QString &columna) {
        return QStringLiteral(" NOT EXISTS (SELECT 1 FROM zavoruzadi.dircon dc WHERE ")
               + principal(QStringLiteral("dc"), QStringLiteral("UPPER(") + columna + QStringLiteral(")")) + QStringLiteral(")");
    };
    Sentencia s;
    if (desdeIva) {
        // The amount of a line with its tax. On 472, a base of 3000 and a tax of 630 give 3630; on
        // 477, a base of 1000 with 210 in credit gives 1210, and a debit subtracts. COALESCE keeps
        // one NULL column from voiding the whole line.
        const QString importe = QStringLiteral(
            "CASE WHEN SUBSTR(d.dia_cuent, 1, 3) = '472' THEN COALESCE(d.dia_basef, 0) + COALESCE(d.dia_cuotaf, 0) + "
            "COALESCE(d.dia_imprec, 0) ELSE COALESCE(d.dia_basei, 0) + COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) END");
        // Grouped by NIF and account, so purchases and sales are measured separately. Lines
        // without a NIF fall together into one group per side. The threshold is compared with the
        // absolute value, so a large negative total is named too.
        s << QStringLiteral("SELECT COALESCE(UPPER(d.dia_nif), '') AS nif, SUBSTR(d.dia_cuent, 1, 3) AS cuenta, SUM(") << importe
          << QStringLiteral(") AS total FROM ") << cat
          << QStringLiteral(".diario d WHERE SUBSTR(d.dia_cuent, 1, 3) IN ('472', '477')") << kOrdinarias;
        enAno(s);
        if (Mmain::Valores().Apli != QLatin1String("C"))
            actividad(s, empresa, false);
        // Asked of each line: the lines of parties in the directory, as a rule all of
        // them, are left out before the grouping, which then has little to sort.
        s << QStringLiteral(" AND (COALESCE(d.dia_nif, '') = '' OR") << sinFicha(QStringLiteral("d.dia_nif"))
          << QStringLiteral(") GROUP BY COALESCE(UPPER(d.dia_nif), ''), SUBSTR(d.dia_cuent, 1, 3) HAVING ABS(") << dinero(QStringLiteral("SUM(") + importe + QStringLiteral(")"))
          << QStringLiteral(") > ") << ligado(kUmbral) << QStringLiteral(" ORDER BY 2, 1");
    } else {
        // Takes a single side of each account, credit for the supplier groups and debit for the
        // others, so that payments and collections do not cancel the invoices.
        const QString importe = QStringLiteral("CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') THEN COALESCE(d.dia_haber, 0) "
                                               "ELSE COALESCE(d.dia_debe, 0) END");
        // The ledger has no 472 or 477 here: the two values are labels for purchases and sales, so
        // that the loop below reads both statements alike. Accounts 253 and 543 count as sales.
        s << QStringLiteral("SELECT COALESCE(UPPER(m.may_nif), '') AS nif, CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') "
                            "THEN '472' ELSE '477' END AS cuenta, SUM(")
          << importe << QStringLiteral(") AS total FROM ") << cat << QStringLiteral(".mayor m INNER JOIN ") << cat
          << QStringLiteral(".diario d ON d.dia_cuent = m.may_cuenta WHERE SUBSTR(COALESCE(d.dia_t_dia, ''), 1, 1) NOT IN ('A', 'C') "
                            "AND m.may_347 = 'S' AND (SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52', '43', '44') "
                            "OR SUBSTR(m.may_cuenta, 1, 3) IN ('253', '543'))");
        enAno(s);
        // Unlike the VAT book's test, this one also passes the ledger account's own ndir to look
        // for the directory entry.
        s << QStringLiteral(" AND (COALESCE(m.may_nif, '') = '' OR NOT EXISTS (SELECT 1 FROM zavoruzadi.dircon dc WHERE ")
          << entrada(QStringLiteral("dc"), QStringLiteral("UPPER(m.may_nif)"), QStringLiteral("m.ndir"))
          << QStringLiteral(")) GROUP BY COALESCE(UPPER(m.may_nif), ''), "
                            "CASE WHEN SUBSTR(m.may_cuenta, 1, 2) IN ('17', '40', '41', '52') THEN '472' ELSE '477' END HAVING ABS(")
          << dinero(QStringLiteral("SUM(") + importe + QStringLiteral(")")) << QStringLiteral(") > ") << ligado(kUmbral)
          << QStringLiteral(" ORDER BY 2, 1");
    }
    s = sentencias_.conFormas(s);
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn());
    bool alguno = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A NIF made only of blanks becomes empty and is reported as missing.
        const QString nif = texto(rs, QStringLiteral("nif")).trimmed();
        const bool compra = texto(rs, QStringLiteral("cuenta")) == QLatin1String("472");
        const QString importe = importeLegible(numero(rs, QStringLiteral("total")));
        lineaEmpresa(empresa, QStringLiteral("      ") + (compra ? QStringLiteral("Compras") : QStringLiteral("Ventas"))
                                  + QStringLiteral(" de ") + importe + QStringLiteral(" ")
                                  + (nif.isEmpty() ? QStringLiteral("sin NIF del tercero")
                                                   : QStringLiteral("del NIF ") + nif
                                                         + QStringLiteral(", que no tiene dirección principal en el directorio"))
                                  + QStringLiteral(": no se declaran."));
        alguno = true;
    }
    ModSQL::CierraRs(rs);
    return alguno;
}

// Must come after all the gathering, since nada_ is only settled then. The history row is written
// in either case; the marker only when no row was gathered.
void Empresa347::cierra()
{
    ClsHistMod h;
    h.Modelo = kModelo;
    h.Emp = empresa_;
    h.Per = 0;
    h.Accion = QStringLiteral("GEN");
    h.Anadir();
    if (nada_)
        GrabaDeclaradoFicticio();
}

void GrabaDeclarado(long empresa, bool compras, const Recordset &rs, bool anteriores, bool subvenciones, bool desdeIva,
                    const QString &clave)
{
    // The object works on its own state, so it is copied back for the next call to go on
    // numbering. The caller adds one between parties: starting at 4, a party with two
    // ordinary-path records uses 4 and 5 and leaves 5.
    Empresa347 e(empresa, Actual());
    e.GrabaDeclarado(compras, rs, anteriores, subvenciones, desdeIva, clave);
    Actual() = e.estado();
}

// Nothing is copied back, because the marker does not touch the counter.
void GrabaDeclaradoFicticio(long empresa) { Empresa347(empresa, Actual()).GrabaDeclaradoFicticio(); }

}
