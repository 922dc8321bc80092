/*
 * Loads, calculates and saves a 390 return together with its activity lines and its prorrata
 * lines. The tables of fields drive the SQL and the copy to and from Editor, so a save from the
 * form runs from the editor to the members, through CalculaModelo, back to the editor and then to
 * the database. Emp, Cif, the edition's year and the application form the key shared by the return
 * and its lines, so Emp and Cif must be set before lines are read or written. Anadir decides
 * between insert and update, and SCasJ and NActivi carry the totals of the stored activity lines
 * into the formulas.
 */
#include "models/m390/cls390.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"

namespace {

using C = Cls390;

const QString kTabla = QStringLiteral("mod390");
const QString kLineas = QStringLiteral("act390");
const QString kProrrata = QStringLiteral("prorra390");

const QString &conexion() { return Mmain::Valores().ConnModelos; }

double cero(const Recordset &rs, const QString &campo)
{
    // Covers both an empty result and a null column; a SUM or MAX over no rows gives one row
    // holding null.
    return rs.Eof() ? 0.0 : QvaRCom::NuloACero(rs.campo(campo)).aNumero();
}

// "columna = ?" of a column an update writes, its value appended; nothing for the others.
void asigna(const C &r, const CampoTabla<C> &c, QStringList &asignaciones, ModSQL::Parametros &p)
{
    if (c.escritura != Escritura::Siempre)
        return;
    // The mark and its value are added together, since the parameters are matched to the marks by
    // position.
    asignaciones << c.columna + QStringLiteral(" = ?");
    p << TablaCampo::Escribe(r, c);
}

// Where the parts of the update begin in the table of fields: the tail from the first
// rate-split box to the box-99 breakdown, and the state columns the update writes last.
struct PartesUpdate {
    // Half-open ranges of positions in the table of fields: the upper end is one past the last
    // column of the part.
    std::size_t colaDesde = 0, colaHasta = 0;   // [desde, hasta)
    std::size_t estadoDesde = 0, estadoHasta = 0;
};

const PartesUpdate &partes()
{
    // Searched once and kept for the life of the program, as positions in the table of fields.
    static const PartesUpdate p = [] {
        PartesUpdate r;
        const TablaCampos<C> &t = C::CamposMod390();
        auto indice = [&t](const char *col) {
            for (std::size_t i = 0; i < t.size(); ++i)
                if (t[i].columna.compare(QLatin1String(col), Qt::CaseInsensitive) == 0)
                    return i;
            // A name that is not found gives the size of the table. The four names looked up below
            // must therefore stay in the table of fields, or the ranges lose their meaning.
            return t.size();
        };
        // Each range relies on the order of the table: Sus has to come before Fecpres, and
        // b390_rob10 before C99DesMod.
        r.estadoDesde = indice("Sus");
        r.estadoHasta = indice("Fecpres") + 1;
        r.colaDesde = indice("b390_rob10");
        r.colaHasta = indice("C99DesMod") + 1;
        return r;
    }();
    return p;
}

// The insert of a new row, of the columns a save writes, in the edition's columns; the
// text is the same for every row of an edition, so it is made once.
QString insercion(const Cls390 &r, const Edition &ed, ModSQL::Parametros &p)
{
    // One text for the 2020 edition and another for the rest, because the columns depend on the
    // edition.
    static QString texto[2];
    QString &t = texto[ed.es2020() ? 1 : 0];
    const qsizetype antes = p.size();
    // The values are appended on every call, even when the text is already cached. Their number
    // also gives the count of marks, so this has to run before the text is made: with 3 parameters
    // before and 10 after, the row gets 7 marks.
    TablaCampo::ValoresInsercion(Cls390::CamposMod390(), r, ed, p);
    if (t.isEmpty())
        t = TablaCampo::CabeceraInsercion(kTabla, Cls390::CamposMod390(), ed) + QStringLiteral(" VALUES ")
          + TablaCampo::MarcasFila(p.size() - antes);
    return t;
}

}

Cls390::Cls390(const Edition &edicion) : FecPres(QvaRCom::FechaCero()), edicion_(edicion) {}

// ---------------------------------------------------------------------------------------------
// The return

bool Cls390::GrabarMod(bool DesdeFormulario)
{
    // Brings the typed values into the members and recalculates them, so that the statement below
    // is built from current totals.
    if (DesdeFormulario)
        RecuperaValores(true);
    const TablaCampos<C> &campos = CamposMod390();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        sql = insercion(*this, edicion_, p);
    } else {
        // The record's own columns, the tail, then the lock and the state columns.
        const PartesUpdate &pu = partes();
        // The update is assembled from four ranges of the table. They join without a gap only
        // while b390_rob10 comes right after Fecpres; a column placed between those two would be
        // in no range and would not be updated.
        QStringList asignaciones;
        for (std::size_t i = 0; i < pu.estadoDesde; ++i)
            asigna(*this, campos[i], asignaciones, p);
        CompletaUpdate(asignaciones, p);
        for (std::size_t i = pu.colaHasta; i < campos.size(); ++i)
            asigna(*this, campos[i], asignaciones, p);
        for (std::size_t i = pu.estadoDesde; i < pu.estadoHasta; ++i)
            asigna(*this, campos[i], asignaciones, p);
        sql = QStringLiteral("UPDATE ") + kTabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(','))
            + QStringLiteral(" WHERE emp = ? AND apli = ? AND ano = ? AND cif = ?");
        // The key values come last, after those of the SET list, in the order of the WHERE marks.
        // A null Cif is sent as an empty string, because a comparison with SQL NULL matches no
        // row.
        p << Emp << Mmain::Valores().Apli << edicion_.ano() << (Cif.isNull() ? QStringLiteral("") : Cif);
    }
    const int filas = ModSQL::EjecutaSql(sql, p, conexion(), true);
    if (!Anadir && filas == 0) {
        // The row was deleted meanwhile, or the declarant's NIF is not the stored one.
        ComunI::Mensaje(QStringLiteral("No se ha guardado el modelo 390 de la empresa ") + QString::number(Emp)
                            + QStringLiteral(": no existe la declaración con el N.I.F. ") + Cif
                            + QStringLiteral(" en el ejercicio ") + QString::number(edicion_.ano()) + QStringLiteral("."),
                        ComunI::vbExclamation);
        // Leaves before the history row and the change of state, so nothing records a save that
        // did not happen.
        return false;
    }
    // A save from the editor leaves its history row, "GEN" for a new return, "MOD" otherwise
    // (the 390 keeps no access-log line).
    if (DesdeFormulario)
        ClsHistMod::DeGrabacion(QStringLiteral("390"), Emp, 0, Anadir, QStringLiteral("N")).AnadirFila();
    // Cleared only after the history row, which needs it to tell a new return from a changed one.
    // From here on, another save of this object is an update.
    Anadir = false;
    List = QStringLiteral("G");
    FecPres = QvaRCom::FechaCero();
    return true;
}

// Adds the tail at the point of the SET list where GrabarMod calls it. It must append to both
// lists, or the later marks would take the wrong values.
void Cls390::CompletaUpdate(QStringList &asignaciones, ModSQL::Parametros &p) const
{
    const TablaCampos<C> &campos = CamposMod390();
    const PartesUpdate &pu = partes();
    for (std::size_t i = pu.colaDesde; i < pu.colaHasta; ++i)
        asigna(*this, campos[i], asignaciones, p);
}

// Returns false and sets Anadir when there is no row, leaving the other members as they were; the
// next GrabarMod is then an insert. When there is a row, it loads the return and refreshes the
// totals of its activity lines.
bool Cls390::DatosPeriodo(int empresa, bool DesdeFormulario)
{
    // Of several declarants of the company, the lowest NIF, so that every load takes the same row.
    const QString sql = TablaCampo::Seleccion(kTabla, CamposMod390(), edicion_)
                      + QStringLiteral(" WHERE emp = ? AND ano = ? AND apli = ? ORDER BY COALESCE(cif, '')");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, {empresa, edicion_.ano(), Mmain::Valores().Apli}, conexion());
    if (rs.Eof()) {
        Anadir = true;
        ModSQL::CierraRs(rs);
        return false;
    }
    Anadir = false;
    Emp = empresa;
    TablaCampo::Carga(*this, CamposMod390(), rs, edicion_);
    ModSQL::CierraRs(rs);
    Sus.clear();
    NDecAnt.clear();
    // Needs Emp and the Cif just loaded, since both are part of the condition on the lines.
    TotalesActividades();
    // Box 74 follows the activity lines stored now, not the amount saved with the return.
    C74 = SCasJ;
    if (DesdeFormulario)
        AsignaValores();
    return true;
}

void Cls390::CambiarBloqueo(const QString &Estado)
{
    // Every declarant's row of the company in the year and application.
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, QStringLiteral("390"), 0, QString());
}

// ---------------------------------------------------------------------------------------------
// Copy to and from the editor

void Cls390::AsignaValores()
{
    // Without an editor the object still loads, calculates and saves; only the copies to and from
    // the form are skipped.
    if (!Editor)
        return;
    TablaCampo::AsignaCampos(*this, CamposMod390(), *Editor);
    Editor->ponTexto(QStringLiteral("Lblact"), QString::number(NActivi));
}

// Takes the form's values when there is an editor and recalculates in either case. With Calculo
// the results are written back, so that the calculated boxes on the form match the members.
void Cls390::RecuperaValores(bool Calculo)
{
    if (Editor)
        TablaCampo::RecuperaCampos(*this, CamposMod390(), *Editor);
    CalculaModelo();
    if (Calculo)
        AsignaValores();
}

void Cls390::AsignaAct()
{
    if (!Editor)
        return;
    Editor->ponTexto(QStringLiteral("Txtp4(0)"), AT01I);
    Editor->ponTexto(QStringLiteral("Txtp4(1)"), AT01P);
    const double *impar[] = {&AC01I, &AC02I, &AC03I, &AC04I, &AC05I, &AC06I, &AC07I, &AC08I, &AC09I, &AC10I, &AC11I,
                             &AC12I, &AC13I, &AC14I, &AC15I, &AC16I, &AC17I, &AC18I, &AC19I, &AC20I, &AC21I, &AC22I};
    const double *par[] = {&AC01P, &AC02P, &AC03P, &AC04P, &AC05P, &AC06P, &AC07P, &AC08P, &AC09P, &AC10P, &AC11P,
                           &AC12P, &AC13P, &AC14P, &AC15P, &AC16P, &AC17P, &AC18P, &AC19P, &AC20P, &AC21P, &AC22P};
    // The place in the array decides the control: AC01I goes to Txtmod(1) and AC22I to Txtmod(22),
    // while AC01P goes to Txtmod(23) and AC22P to Txtmod(44). RecuperaValoresAct reads with the
    // same numbering, so both must change together.
    for (int i = 0; i < 22; ++i) {
        Editor->ponNumero(QStringLiteral("Txtmod(%1)").arg(i + 1), *impar[i]);
        Editor->ponNumero(QStringLiteral("Txtmod(%1)").arg(i + 23), *par[i]);
    }
    Editor->ponNumero(QStringLiteral("Txtmod(45)"), Lo12I);
    Editor->ponNumero(QStringLiteral("Txtmod(47)"), Lo12P);
}

void Cls390::RecuperaValoresAct(bool Calculo)
{
    Q_UNUSED(Calculo);
    if (!Editor)
        return;
    AT01I = Editor->texto(QStringLiteral("Txtp4(0)"));
    AT01P = Editor->texto(QStringLiteral("Txtp4(1)"));
    // Same order as the arrays of AsignaAct; a different order here would put a value into another
    // field when the line is saved.
    double *impar[] = {&AC01I, &AC02I, &AC03I, &AC04I, &AC05I, &AC06I, &AC07I, &AC08I, &AC09I, &AC10I, &AC11I,
                       &AC12I, &AC13I, &AC14I, &AC15I, &AC16I, &AC17I, &AC18I, &AC19I, &AC20I, &AC21I, &AC22I};
    double *par[] = {&AC01P, &AC02P, &AC03P, &AC04P, &AC05P, &AC06P, &AC07P, &AC08P, &AC09P, &AC10P, &AC11P,
                     &AC12P, &AC13P, &AC14P, &AC15P, &AC16P, &AC17P, &AC18P, &AC19P, &AC20P, &AC21P, &AC22P};
    for (int i = 0; i < 22; ++i) {
        *impar[i] = Editor->numero(QStringLiteral("Txtmod(%1)").arg(i + 1));
        *par[i] = Editor->numero(QStringLiteral("Txtmod(%1)").arg(i + 23));
    }
    Lo12I = Editor->numero(QStringLiteral("Txtmod(45)"));
    Lo12P = Editor->numero(QStringLiteral("Txtmod(47)"));
}

// ---------------------------------------------------------------------------------------------
// Box formulas

void Cls390::CalculaModelo()
{
    // Accrued VAT: bases (33), quotas (34), quotas with the surcharge (47).
    C33 = C01 + C500 + C07 + C21 + C27 + C29 + C31;
    // The order of the formulas matters, since totals feed later ones: C34 goes into C47, C47 and
    // C64 into C65, and C65 and C83 into C84. Moving a line above its inputs would use the amounts
    // of the previous calculation.
    C33 = C33 + C545;
    C33 = C33 + b390_rob10 + b390_rob21 + b390_oib10 + b390_oib21 + b390_ebub10 + b390_ebub21 + b390_eavb21;
    C33 = C33 + b390_aibb10 + b390_aibb21 + b390_aisb10 + b390_aisb21;
    C33 = C33 + C643 + C645 + C647 + C649;
    C34 = C02 + C501 + C08 + C22 + C28 + C30 + C32;
    C34 = C34 + C546;
    C34 = C34 + b390_roc10 + b390_roc21 + b390_oic10 + b390_oic21 + b390_ebuc10 + b390_ebuc21 + b390_eavc21;
    C34 = C34 + b390_aibc10 + b390_aibc21 + b390_aisc10 + b390_aisc21;
    C34 = C34 + C644 + C646 + C648 + C650;
    C47 = C34 + C36 + C42 + b390_rec10 + b390_rec21 + C44 + C46;

    // Deductible VAT: the total line of each kind of operation.
    C48 = C190 + b390_oibsb10 + b390_oibsb21;
    C49 = C191 + b390_oibsc10 + b390_oibsc21;
    C512 = C506 + b390_ogbsb10 + b390_ogbsb21;
    C513 = C507 + b390_ogbsc10 + b390_ogbsc21;
    C50 = C196 + b390_oibib10 + b390_oibib21;
    C51 = C197 + b390_oibic10 + b390_oibic21;
    C520 = C514 + b390_ogbib10 + b390_ogbib21;
    C521 = C515 + b390_ogbic10 + b390_ogbic21;
    C52 = C202 + b390_ibcb10 + b390_ibcb21;
    C53 = C203 + b390_ibcc10 + b390_ibcc21;
    C54 = C208 + b390_ibib10 + b390_ibib21;
    C55 = C209 + b390_ibic10 + b390_ibic21;
    C56 = C214 + b390_aibcb10 + b390_aibcb21;
    C57 = C215 + b390_aibcc10 + b390_aibcc21;
    C58 = C220 + b390_aibib10 + b390_aibib21;
    C59 = C221 + b390_aibic10 + b390_aibic21;
    C597 = C587 + b390_daisb10 + b390_daisb21;
    C598 = C588 + b390_daisc10 + b390_daisc21;
    // Sum of deductions (box 661 is C193) and the result of the general regime.
    C64 = C49 + C513 + C51 + C521 + C53 + C55 + C57 + C59 + C598 + C61 + C193 + C62 + C63 + C522 + C652;
    C65 = C47 - C64;

    // Simplified regime: box 74 from the stored lines.
    if (SinLineasAct) {
        // With SinLineasAct the stored lines are not queried and count as none, so box 74 becomes
        // 0.
        SCasJ = 0;
        NActivi = 0;
    } else {
        TotalesActividades();
    }
    C74 = SCasJ;
    C75 = Cc05 + Cc10 + Cc15 + Cc20 + Cc25;
    C79 = C74 + C75 + C76 + C77 + C78;
    C82 = C80 + C81;
    // C79 and C82 must be ready here; the difference is then added to the general regime's result
    // in C84.
    C83 = C79 - C82;

    // Results, and the common territory's share: box 87 is a percentage.
    C84 = C65 + C83 + C658;
    C86 = C84 + C659 - C85;
    C841 = C84;
    // With C84 at 1000 and C87 at 60, C92 is 600; if C93 is 450, C94 is left at 150.
    C92 = C84 * C87 / 100;
    C94 = C92 - C93;

    // Volume of operations; box 99 whatever its breakdown window set.
    C99 = C01 + b390_rob10 + b390_rob21 + C99Desglose + C99DesMod;
    // 2021: boxes 125 to 128 in place of box 112.
    const double otras = edicion_.es2020() ? C112 : C125 + C126 + C127 + C128;
    // Uses the C99 just calculated. C106 and C107 are the two amounts that are subtracted.
    C108 = C99 + C653 + C103 + C104 + C105 + C110 + otras + C100 + C101 + C102 + C227 + C228 - C106 - C107;

    // Differentiated deduction regimes: the sum of each group.
    C155 = C140 + C142 + C144 + C146 + C148 + C150 + C152 + C153 + C154;
    C172 = C157 + C159 + C161 + C163 + C165 + C167 + C169 + C170 + C171;
    C189 = C174 + C176 + C178 + C180 + C182 + C184 + C186 + C187 + C188;

    // The last period's result is compensated or refunded, never both.
    if (C97 != 0)
        C98 = 0;
    // C97 wins when both are filled: with C97 at 100 and C98 at 50, the test above has already set
    // C98 to 0 and this one does nothing.
    if (C98 != 0)
        C97 = 0;
}

// ---------------------------------------------------------------------------------------------
// Activity lines

QString Cls390::condicionLineas(ModSQL::Parametros &p) const
{
    // Appends four values in the order of the marks in the text returned. A caller with marks
    // before this condition must append their values before the call, and those of later marks
    // after it.
    p << edicion_.ano() << Emp << (Cif.isNull() ? QStringLiteral("") : Cif) << Mmain::Valores().Apli;
    return QStringLiteral("ano = ? AND emp = ? AND cif = ? AND apli = ?");
}

// Refreshes SCasJ and NActivi from the stored lines of this return. Box 74 itself changes only
// when the caller copies SCasJ or runs CalculaModelo.
void Cls390::TotalesActividades()
{
    ModSQL::Parametros p;
    const QString sql = QStringLiteral("SELECT COUNT(*) AS NAct, SUM(AC22) AS SumaJ, SUM(Lo12) AS SumaLo12, "
                                       "SUM(Lo11) AS SumaLo11 FROM act390 WHERE ")
                      + condicionLineas(p);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conexion());
    // Set to zero first, so that totals of an earlier return cannot remain.
    SCasJ = 0;
    NActivi = 0;
    if (!rs.Eof()) {
        SCasJ = cero(rs, QStringLiteral("SumaJ"));
        NActivi = int(cero(rs, QStringLiteral("NAct")));
    }
    ModSQL::CierraRs(rs);
}

void Cls390::limpiaPar()
{
    // Clears the loadable fields of both lines. DatosAct fills only the lines it finds, so without
    // this a missing line would show the data of the pair loaded before.
    for (const TablaCampos<C> *t : {&CamposActImpar(), &CamposActPar()})
        for (const CampoTabla<C> &c : *t)
            if (c.carga)
                TablaCampo::Limpia(*this, c);
}

// Loads lines Act and Act + 1 into the odd and even members, so Act has to be the odd number of
// the pair. Returns whether at least one of them exists.
bool Cls390::DatosAct(int Act, bool DesdeFrm)
{
    limpiaPar();
    ModSQL::Parametros p;
    // Lin is put at the front of the selected columns because the loop below needs it to decide
    // which half of the pair a row belongs to.
    const QString sql = TablaCampo::Seleccion(kLineas, CamposActImpar(), edicion_).replace(
                            QStringLiteral("SELECT "), QStringLiteral("SELECT Lin,"))
                      + QStringLiteral(" WHERE ") + condicionLineas(p) + QStringLiteral(" AND Lin >= ? AND Lin <= ? ORDER BY Lin");
    // Appended after the condition's own values, as the two Lin marks follow it in the text.
    p << Act << Act + 1;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conexion());
    bool hay = false;
    // Each row by its number: with line Act missing, line Act + 1 stays the even line.
    for (; !rs.Eof(); rs.MoveNext()) {
        const int lin = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Lin"))).aNumero());
        TablaCampo::Carga(*this, lin == Act ? CamposActImpar() : CamposActPar(), rs, edicion_);
        hay = true;
    }
    ModSQL::CierraRs(rs);
    // Done even when no row was found, so the form shows the cleared pair.
    if (DesdeFrm)
        AsignaAct();
    return hay;
}

// Turns a line number into the first of its pair: 1 and 2 load from 1, 3 and 4 from 3, and a
// higher number from 5.
bool Cls390::CargaDatosActividad(int MiAct, bool DesdeFrm)
{
    if (MiAct < 3)
        return DatosAct(1, DesdeFrm);
    if (MiAct <= 4)
        return DatosAct(3, DesdeFrm);
    return DatosAct(5, DesdeFrm);
}

void Cls390::GrabarDatosActividad(int MiAct)
{
    const int primera = MiAct < 3 ? 1 : (MiAct <= 4 ? 3 : 5);
    GrabarAct(primera, true);
    GrabarAct(primera + 1, true);
}

void Cls390::GrabarAct(int Act, bool DesdeFrm)
{
    if (DesdeFrm)
        RecuperaValoresAct(true);
    const bool impar = Act % 2 != 0;
    // A line without its text is not written. A row already stored under that number stays as it
    // is; removing it is the task of BorraAct.
    if ((impar ? AT01I : AT01P).trimmed().isEmpty())
        return;
    const TablaCampos<C> &campos = impar ? CamposActImpar() : CamposActPar();
    // Set before the statement is built, since the statement takes its values from the members.
    LinAct = Act;
    ModSQL::Parametros pc;
    const QString condicion = condicionLineas(pc) + QStringLiteral(" AND Lin = ?");
    pc << Act;
    ModSQL::Parametros p;
    QString sql;
    // The stored rows decide between update and insert, so saving the same line twice does not add
    // a second one.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT Lin FROM act390 WHERE ") + condicion, pc, conexion()))
        sql = TablaCampo::Actualizacion(kLineas, campos, *this, edicion_, condicion, pc, p);
    else
        sql = TablaCampo::Insercion(kLineas, campos, *this, edicion_, p);
    ModSQL::EjecutaSql(sql, p, conexion(), true);
    TotalesActividades();
}

// Asks first, then deletes the line and closes the gap in the numbering. guarda, when given,
// receives the whole write as one function and answers whether it was done; on false the totals
// and the form stay untouched.
void Cls390::BorraAct(int Act, const std::function<bool(const std::function<void()> &)> &guarda)
{
    if (ComunI::Mensaje(QStringLiteral("¿Desea borrar la actividad Nº: ") + QString::number(Act) + QStringLiteral(".?"),
                        ComunI::vbYesNo | ComunI::vbQuestion)
        != ComunI::vbYes)
        return;
    // Captures by reference, so guarda has to run it before returning and must not keep it for
    // later.
    const auto borra = [&] {
        ModSQL::Parametros p;
        const QString sql = QStringLiteral("DELETE FROM act390 WHERE ") + condicionLineas(p) + QStringLiteral(" AND Lin = ?");
        p << Act;
        ModSQL::EjecutaSql(sql, p, conexion(), true);
        RenumeraActividades(Act);
    };
    if (!guarda)
        borra();
    else if (!guarda(borra))
        return;
    // The formulas and the form are refreshed from what is stored after the deletion.
    TotalesActividades();
    CalculaModelo();
    if (Editor) {
        Editor->ponNumero(QStringLiteral("txtCla(74)"), C74);
        Editor->ponTexto(QStringLiteral("Lblact"), QString::number(NActivi));
    }
    CargaDatosActividad(Act, true);
}

// Expects line lin to be deleted already; if it were still there, it would be moved down to lin -
// 1 as well.
void Cls390::RenumeraActividades(int lin)
{
    ModSQL::Parametros p;
    const QString condicion = condicionLineas(p);
    p << lin;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT Lin FROM act390 WHERE ") + condicion + QStringLiteral(" AND Lin >= ? ORDER BY Lin"),
                   p, conexion());
    // The numbers are collected and the recordset closed before the updates, which change the very
    // column the query filters and sorts by.
    QList<int> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas << int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Lin"))).aNumero());
    ModSQL::CierraRs(rs);
    // In ascending order, each line onto the number just freed.
    for (const int n : lineas) {
        ModSQL::Parametros pu;
        pu << n - 1;
        const QString donde = condicionLineas(pu);
        pu << n;
        ModSQL::EjecutaSql(QStringLiteral("UPDATE act390 SET Lin = ? WHERE ") + donde + QStringLiteral(" AND Lin = ?"), pu,
                           conexion(), true);
    }
}

bool Cls390::RegimenSimplificado(int Tipo, bool Todos) const
{
    bool r = false;
    if (Tipo == 1 || Todos) {
        ModSQL::Parametros p;
        const QString condicion = condicionLineas(p);
        // This test asks the database for stored lines, while the others look at the members and
        // so depend on the last load or calculation.
        r = ModSQL::ExisteRegistro(QStringLiteral("SELECT Lin FROM act390 WHERE ") + condicion, p, conexion());
    }
    if ((Tipo == 2 || Todos)
        && !(TC01.trimmed().isEmpty() && TC02.trimmed().isEmpty() && TC03.trimmed().isEmpty() && TC04.trimmed().isEmpty()
             && TC05.trimmed().isEmpty()))
        r = true;
    if ((Tipo == 3 || Todos) && (C74 != 0 || C75 != 0 || C76 != 0 || C77 != 0 || C78 != 0 || C79 != 0))
        r = true;
    if ((Tipo == 4 || Todos) && (C80 != 0 || C81 != 0 || C82 != 0))
        r = true;
    if ((Tipo == 5 || Todos) && C83 != 0)
        r = true;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Prorrata lines

std::vector<LineaProrra390> Cls390::LineasProrrata() const
{
    const TablaCampos<LineaProrra390> &campos = LineaProrra390::Campos();
    ModSQL::Parametros p;
    const QString sql = TablaCampo::Seleccion(kProrrata, campos, edicion_)
                      + QStringLiteral(" WHERE ") + condicionLineas(p) + QStringLiteral(" ORDER BY Lin");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conexion());
    std::vector<LineaProrra390> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaProrra390 l;
        TablaCampo::Carga(l, campos, rs, edicion_);
        // The key fields are filled from this return rather than from the row, so each line
        // carries the owner it was searched by.
        l.ano = edicion_.ano();
        l.apli = Mmain::Valores().Apli;
        l.emp = Emp;
        l.cif = Cif;
        l.codE = codE;
        r.push_back(l);
    }
    ModSQL::CierraRs(rs);
    return r;
}

// Inserts the line when its Lin is 0 and updates it otherwise. The line is changed in place: it
// takes this return's key and, when new, keeps the number it was given.
void Cls390::GrabaLineaProrrata(LineaProrra390 &linea) const
{
    const TablaCampos<LineaProrra390> &campos = LineaProrra390::Campos();
    linea.ano = edicion_.ano();
    linea.apli = Mmain::Valores().Apli;
    linea.emp = Emp;
    linea.cif = Cif.isNull() ? QStringLiteral("") : Cif;
    linea.codE = codE;
    ModSQL::Parametros p;
    QString sql;
    if (linea.Lin == 0) {
        // The next number of the whole table: a line's number is unique (the table's unique
        // index). When another workstation took the number between the reading and the
        // insert, the insert is refused and the next free number is tried.
        for (int intento = 0;; ++intento) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(Lin) AS ult FROM prorra390"), {}, conexion());
            // An empty table gives null, read as 0, so the first line gets number 1.
            linea.Lin = int(cero(rs, QStringLiteral("ult"))) + 1;
            ModSQL::CierraRs(rs);
            ModSQL::Parametros pi;
            const QString ins = TablaCampo::Insercion(kProrrata, campos, linea, edicion_, pi);
            try {
                // Run with false here, because a refusal may only mean that the number is taken
                // and the loop can recover from it.
                ModSQL::EjecutaSql(ins, pi, conexion(), false);
                return;
            } catch (const ErrorSql &) {
                Recordset ocupado;
                ModSQL::AbreRs(ocupado, QStringLiteral("SELECT COUNT(*) AS n FROM prorra390 WHERE Lin = ?"),
                               ModSQL::Parametros{QVariant(linea.Lin)}, conexion());
                // Tells a taken number from another refusal. If MAX gave 41 and another
                // workstation stored 42 first, the count is 1 and the next round tries 43.
                const bool tomado = cero(ocupado, QStringLiteral("n")) > 0;
                ModSQL::CierraRs(ocupado);
                // intento starts at 0, so up to 21 numbers are tried; a refusal with the number
                // still free ends the loop at once.
                if (!tomado || intento >= 20) {
                    ModSQL::EjecutaSql(ins, pi, conexion(), true);   // shows the engine's refusal and raises it
                    return;
                }
            }
        }
    } else {
        ModSQL::Parametros pc;
        pc << linea.Lin;
        // Lin alone identifies the row, as the number is unique in the whole table and not only
        // within a return.
        sql = TablaCampo::Actualizacion(kProrrata, campos, linea, edicion_, QStringLiteral("Lin = ?"), pc, p);
    }
    // Reached only by the update; the insert branch returns from inside its loop.
    ModSQL::EjecutaSql(sql, p, conexion(), true);
}

// Deletes by number within this return's key, so a number belonging to another return removes
// nothing. The remaining lines keep their numbers, unlike the activity lines.
void Cls390::BorraLineaProrrata(int lin) const
{
    ModSQL::Parametros p;
    const QString condicion = condicionLineas(p);
    p << lin;
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM prorra390 WHERE ") + condicion + QStringLiteral(" AND Lin = ?"), p,
                       conexion(), true);
}
