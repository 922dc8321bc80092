/*
 * Keeps one line of table mod1841 in step with the editor and the database, and works out the
 * yields of its property and activity breakdowns. A save from the form runs RecuperaValores first,
 * then inserts or updates through the Campos table, and for C 01/02 lines writes the pending
 * amounts back to the property's yearly row. Those amounts are stored as held, so
 * CalculaRdtoInmueble has to run before GrabarMod. The same members serve all three pages:
 * Regimen, for one, takes the entity type, the regime or an S/N mark depending on the page.
 * Property data is found by Ano, RefCat and CifE, which must be filled before any method that
 * reads it.
 */
#include "models/m184/cls184.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"

#include <algorithm>

namespace {

using C = Cls184;

// Used only where the SELECT is built from the field table; the other statements spell the table
// name in their own text and have to be changed with it.
const QString kTabla = QStringLiteral("mod1841");
// Joined with kFilaInmueble below, whose three placeholders take Ano, RefCat and CifE in that
// order.
const QString kDatosInmueble = QStringLiteral("zavoruzadi.refcatdateco");

const QString &conexion() { return Mmain::Valores().ConnModelos; }

// A NULL column counts as 0, which is what MAX gives when no row matches.
double cero(const Recordset &rs, const QString &campo) { return QvaRCom::NuloACero(rs.campo(campo)).aNumero(); }

// Tells the columns that locate a row from those that hold its data: an UPDATE leaves the former
// out of SET and names them in WHERE. The comparison is made in lower case because the field table
// writes its names in mixed case, such as "Apunte".
bool esIdentidad(const QString &col)
{
    static const QStringList cols = {QStringLiteral("ano"), QStringLiteral("emp"), QStringLiteral("apli"),
                                     QStringLiteral("apunte"), QStringLiteral("clave"), QStringLiteral("subclave")};
    return cols.contains(col.toLower());
}

// The condition of the property's yearly row: year, reference, owner.
const QString kFilaInmueble = QStringLiteral(" WHERE ejer = ? AND ref = ? AND nif = ?");

}

// FecAdq starts at the program's zero date, the same value LimpiaLinea gives it, and not at Qt's
// null date.
Cls184::Cls184(const Edition &edicion) : FecAdq(QvaRCom::FechaCero()), edicion_(edicion) {}

int Cls184::SiguienteApunte() const
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(apunte) AS Apte FROM mod1841 WHERE apli = ? AND emp = ? AND ano = ?"),
                   {Mmain::Valores().Apli, Emp, edicion_.ano()}, conexion());
    const int n = rs.Eof() ? 0 : int(cero(rs, QStringLiteral("Apte")));
    ModSQL::CierraRs(rs);
    return n + 1;
}

// Anadir chooses between insert and update. With DesdeFormulario the members are first refilled
// from the editor; without it they are saved as they stand and the mod184 row is not touched.
// Anadir is cleared only at the very end, so a statement that throws, or an update that finds no
// row, leaves it as it was.
bool Cls184::GrabarMod(bool DesdeFormulario, int Pag)
{
    if (DesdeFormulario)
        RecuperaValores(Pag);
    const TablaCampos<C> &campos = Campos();
    const QString apliPrograma = Mmain::Valores().Apli;
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        NumLin = 0;
        // The line number is taken by the insert itself: the entity line is always 1,
        // any other the entity's highest number plus one. The unique key on the six
        // identity columns refuses a number another workstation took meanwhile.
        QStringList cols, marcas;
        // Columns, markers and parameters grow together, because the placeholders are bound by
        // position. Apunte is the exception outside the entity page: its one marker is a subquery
        // that takes three parameters, so they must be appended at this very point of the loop.
        for (const CampoTabla<C> &c : campos) {
            cols << c.columna;
            if (c.columna == QLatin1String("Apunte") && Pag != 1) {
                marcas << QStringLiteral("(SELECT COALESCE(MAX(m.apunte), 0) + 1 FROM mod1841 m "
                                         "WHERE m.apli = ? AND m.emp = ? AND m.ano = ?)");
                p << apliPrograma << Emp << edicion_.ano();
                continue;
            }
            // Set before Escribe reads the object, so that the entity row is written with number 1
            // whatever Apunte held.
            if (c.columna == QLatin1String("Apunte"))
                Apunte = 1;
            marcas << QStringLiteral("?");
            p << TablaCampo::Escribe(*this, c);
        }
        sql = QStringLiteral("INSERT INTO mod1841 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
            + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        ModSQL::EjecutaSql(sql, p, conexion(), true);
        if (Pag != 1) {
            // The number given: the highest of the line's key just written.
            Recordset rs;
            // The number was worked out inside the database, so it has to be read back for later
            // updates of this object to find the row. Having been the highest of the entity, it is
            // also the highest of its key and subkey. Positions 3 and 4 of the field table must
            // remain Clave and SubClave, here and in the UPDATE.
            ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(apunte) AS Apte FROM mod1841 WHERE apli = ? AND emp = ? AND ano = ? "
                                              "AND clave = ? AND subclave = ?"),
                           {apliPrograma, Emp, edicion_.ano(), TablaCampo::Escribe(*this, campos[3]),
                            TablaCampo::Escribe(*this, campos[4])},
                           conexion());
            Apunte = rs.Eof() ? 0 : int(cero(rs, QStringLiteral("Apte")));
            ModSQL::CierraRs(rs);
        }
    } else {
        if (Pag == 1)
            Apunte = 1;
        QStringList asignaciones;
        for (const CampoTabla<C> &c : campos) {
            // The identity columns are not rewritten. The WHERE compares them with the current
            // members, so a line whose Clave or SubClave was changed after it was stored matches
            // no row and ends in the message below.
            if (esIdentidad(c.columna))
                continue;
            asignaciones << c.columna + QStringLiteral(" = ?");
            p << TablaCampo::Escribe(*this, c);
        }
        sql = QStringLiteral("UPDATE mod1841 SET ") + asignaciones.join(QLatin1Char(','))
            + QStringLiteral(" WHERE emp = ? AND apli = ? AND ano = ? AND apunte = ? AND clave = ? AND subclave = ?");
        p << Emp << apliPrograma << edicion_.ano() << Apunte << TablaCampo::Escribe(*this, campos[3])
          << TablaCampo::Escribe(*this, campos[4]);
        // Leaving here skips both the property's pending amounts and the mod184 update, so neither
        // records a line that was not stored.
        if (ModSQL::EjecutaSql(sql, p, conexion(), true) == 0) {
            ComunI::Mensaje(QStringLiteral("No se ha guardado la línea %1 (clave %2 %3) del modelo 184 de la empresa %4: "
                                           "no existe en el ejercicio %5.")
                                .arg(Apunte).arg(Clave, SubClave).arg(Emp).arg(edicion_.ano()),
                            ComunI::vbExclamation);
            return false;
        }
    }
    // Comes after the line itself has been written, and only for the two subkeys of C that carry a
    // property breakdown.
    if (Clave == QLatin1String("C") && (SubClave == QLatin1String("01") || SubClave == QLatin1String("02")))
        ActualizarImportesPendientes();
    // The company's return generated again, a filed one too: what is stored may no longer
    // be what was filed. The filing code stays.
    if (DesdeFormulario)
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod184 SET list = 'G', fecpres = ? WHERE emp = ? AND apli = ? AND ano = ?"),
                           {QDate(1900, 1, 1), Emp, apliPrograma, edicion_.ano()}, conexion(), true);
    // From here on the object stands for a stored row, and saving it again updates that row.
    Anadir = false;
    return true;
}

// Empties the line's own data but keeps what places it: Ano, Emp, Apunte and Anadir. Of the
// breakdowns it clears only RefCat, CrCobPag and the R and PJ amounts; the rest, such as Intereses
// or GtosPer1, keep their values.
void Cls184::LimpiaLinea()
{
    Clave.clear(); SubClave.clear(); Tipo.clear(); Pais.clear();
    Ingresos = RetAlq = Gastos = Atribuible = 0;
    NIF.clear(); RSocial.clear();
    Porcentaje = 0;
    TipoAct.clear(); Regimen.clear(); Iae.clear();
    FecAdq = QvaRCom::FechaCero();
    NifRep.clear(); CodPro.clear();
    NumDias = 0;
    for (double *d : {&M1, &M2, &MR2, &M3, &MR3, &M4, &MR4, &M5, &M6, &M7, &M8, &M9, &M10, &M11, &PI1, &PI2, &PI3,
                      &PI4, &PI5, &PI6, &PJ1, &PJ2, &PJ3, &PJ4, &PJ5, &PJ6, &R1, &R2, &R3, &R4, &R5, &T1, &ProvDed})
        *d = 0;
    Objeto.clear(); Tributacion.clear();
    NumLin = 0;
    for (QString *s : {&Com_Sig, &Com_Dir, &Com_num, &Com_Pis, &Com_esc, &Com_Pue, &Com_cpo, &Com_pob, &RefCat, &CrCobPag})
        s->clear();
}

// Fills the members from the boxes of one page. Without an editor it returns at once and the
// object keeps its values.
void Cls184::RecuperaValores(int Pag)
{
    if (!Editor)
        return;
    const ControlesEditor &e = *Editor;
    const QString cla = e.texto(QStringLiteral("txtCla"));
    const QString sub = e.texto(QStringLiteral("txtSubCla"));
    // C and D lines with subkey 01 or 02 have a breakdown that does not come from these boxes.
    // Clearing them would wipe RefCat and the R and PJ amounts already assigned, so they are only
    // overwritten field by field.
    const bool desglose = (cla == QLatin1String("C") || cla == QLatin1String("D"))
                       && (sub == QLatin1String("01") || sub == QLatin1String("02"));
    if (!desglose)
        LimpiaLinea();
    Ano = edicion_.ano();
    Aplicacion = Mmain::Valores().Apli;
    auto t = [&e](const char *c) { return e.texto(QString::fromLatin1(c)); };
    auto n = [&e](const char *c) { return e.numero(QString::fromLatin1(c)); };
    if (Pag == 1) {
        Clave = SubClave = QStringLiteral("Z");
        Regimen = t("txtTipoEntidad");
        TipoAct = t("txtActPrinc");
        Iae = t("txtTipoEntidadB");
        Objeto = t("txtObjeto");
        Pais = t("txtPais1");
        Porcentaje = n("txtPor1");
        Tributacion = t("txtTribRegIS");
        Ingresos = n("txtImporteI");
    } else if (Pag == 2) {
        Clave = cla;
        SubClave = sub;
        Regimen = t("txtReg");
        TipoAct = t("txtTAct");
        Iae = t("txtEpigrafe");
        Pais = t("txtPais");
        Ingresos = n("txtIngresos");
        Gastos = n("txtGastos");
        Atribuible = n("txtAtribuible");
        CrCobPag = t("txtCrCobPag");
        // For a breakdown line these boxes are not read, and the members keep what they held;
        // RefCat in particular has to stay that of the property in the breakdown.
        if (!desglose) {
            Porcentaje = n("txtPorcen");
            NIF = t("txtNif");
            RSocial = t("txtRSoc");
            FecAdq = e.fecha(QStringLiteral("txtFecAdq"));
            RefCat = t("txtRefCat");
        }
    } else if (Pag == 3) {
        Clave = SubClave = QStringLiteral("X");
        TipoAct = t("txtClPar");
        NIF = t("txtNifCom");
        NifRep = t("txtNifRepCom");
        RSocial = t("txtRSocial");
        Com_Sig = t("txtSg"); Com_Dir = t("txtDir"); Com_num = t("txtNum"); Com_Pis = t("txtPis");
        Com_esc = t("txtEsc"); Com_Pue = t("txtPue"); Com_cpo = t("txtCPos"); Com_pob = t("txtPob");
        Porcentaje = n("txtPorCom");
        NumDias = int(qint16(n("txtNumDias")));
        CodPro = t("txtCProv");
        Pais = t("txtPaisCom");
        Regimen = e.marcado(QStringLiteral("ChkActivo")) ? QStringLiteral("S") : QStringLiteral("N");
        auto imp = [&e](int i) { return e.numero(QStringLiteral("txtImpCom(%1)").arg(i)); };
        // The order of the pointers is the numbering of the txtImpCom boxes: box 2 goes to MR2,
        // not M3. The second array goes on from box 12 (PI1) to box 29 (T1), and box 30 is
        // ProvDed. Inserting a member in the middle would shift every amount after it.
        double *m[] = {&M1, &M2, &MR2, &M3, &MR3, &M4, &MR4, &M5, &M6, &M7, &M8, &M9};
        for (int i = 0; i < 12; ++i)
            *m[i] = imp(i);
        // These two have no box on the page, so they are set to 0 here.
        M10 = M11 = 0;
        double *resto[] = {&PI1, &PI2, &PI3, &PI4, &PI5, &PI6, &PJ1, &PJ2, &PJ3, &PJ4, &PJ5, &PJ6,
                           &R1, &R2, &R3, &R4, &R5, &T1};
        for (int i = 0; i < 18; ++i)
            *resto[i] = imp(12 + i);
        ProvDed = imp(30);
    }
}

// Loads the X/X line of the member with this NIF in the current edition's year. If there is none,
// nothing changes, not even Emp, so the caller still has the previous values.
void Cls184::RecuperaComunero(int emp, const QString &nif)
{
    const TablaCampos<C> &campos = Campos();
    Recordset rs;
    ModSQL::AbreRs(rs, TablaCampo::Seleccion(kTabla, campos, edicion_)
                           + QStringLiteral(" WHERE ano = ? AND emp = ? AND apli = ? AND clave = 'X' AND subclave = 'X' AND nif = ?"),
                   {edicion_.ano(), emp, Mmain::Valores().Apli, nif}, conexion());
    if (!rs.Eof()) {
        // The member's own columns; the breakdown stays as it is.
        const int fin = [&campos] {
            // The position of GtosPer marks where the breakdown begins, so the order of the field
            // table matters: a member column placed after it would not be loaded. ProvDed is such
            // a column and is read on its own below. Without GtosPer all the columns count as the
            // member's.
            for (std::size_t i = 0; i < campos.size(); ++i)
                if (campos[i].columna == QLatin1String("GtosPer"))
                    return int(i);
            return int(campos.size());
        }();
        for (int i = 0; i < fin; ++i)
            if (campos[i].carga && campos[i].tieneMiembro())
                TablaCampo::Lee(*this, campos[i], rs.campo(campos[i].columna));
        for (const CampoTabla<C> &c : campos)
            if (c.columna == QLatin1String("ProvDed"))
                TablaCampo::Lee(*this, c, rs.campo(c.columna));
        if (CodPro == QLatin1String("0"))
            CodPro.clear();
        Emp = emp;
    }
    ModSQL::CierraRs(rs);
}

// ---------------------------------------------------------------------------------------------
// Yields and the amounts carried forward

void Cls184::CargaImportesPendientes()
{
    // The defaults go in first, so a property without a yearly row does not keep the amounts of
    // the one loaded before.
    DiasArrend = 0;
    CriterioAmor = 1;
    Inter1 = Inter2 = Inter3 = Inter4 = 0;
    GtosRep1 = GtosRep2 = GtosRep3 = GtosRep4 = 0;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dias5, criterioamortizacion, intereses1, intereses2, intereses3, intereses4, "
                                      "gastos1, gastos2, gastos3, gastos4 FROM ")
                           + kDatosInmueble + kFilaInmueble,
                   {Ano, RefCat, CifE}, conexion());
    if (!rs.Eof()) {
        DiasArrend = int(cero(rs, QStringLiteral("dias5")));
        Inter1 = cero(rs, QStringLiteral("intereses1"));
        Inter2 = cero(rs, QStringLiteral("intereses2"));
        Inter3 = cero(rs, QStringLiteral("intereses3"));
        Inter4 = cero(rs, QStringLiteral("intereses4"));
        GtosRep1 = cero(rs, QStringLiteral("gastos1"));
        GtosRep2 = cero(rs, QStringLiteral("gastos2"));
        GtosRep3 = cero(rs, QStringLiteral("gastos3"));
        GtosRep4 = cero(rs, QStringLiteral("gastos4"));
        const int criterio = int(cero(rs, QStringLiteral("criterioamortizacion")));
        // A stored 0 or NULL becomes 1, so after a load the criterion is never 0. The breakdown
        // code relies on this to take 0 as "not read yet".
        CriterioAmor = criterio == 0 ? 1 : criterio;
    }
    ModSQL::CierraRs(rs);
}

// Writes years 2 to 5 only, since year 1 carries nothing forward. The eight members are stored as
// they stand; nothing is computed here.
void Cls184::ActualizarImportesPendientes()
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + kDatosInmueble
                           + QStringLiteral(" SET pendinter2 = ?, pendinter3 = ?, pendinter4 = ?, pendinter5 = ?, "
                                            "pendgtosrep2 = ?, pendgtosrep3 = ?, pendgtosrep4 = ?, pendgtosrep5 = ?")
                           + kFilaInmueble,
                       {PendInter2, PendInter3, PendInter4, PendInter5, PendGtosRep2, PendGtosRep3, PendGtosRep4,
                        PendGtosRep5, Ano, RefCat, CifE},
                       conexion(), true);
}

// Without a yearly row the percentage is 0, and under any criterion but 2 the amortisation
// deducted is then 0 too.
double Cls184::DamePorcenAmor() const
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT porcenamor FROM ") + kDatosInmueble + kFilaInmueble, {Ano, RefCat, CifE},
                   conexion());
    const double r = rs.Eof() ? 0.0 : cero(rs, QStringLiteral("porcenamor"));
    ModSQL::CierraRs(rs);
    return r;
}

// The percentage is read from the database in both modes; Generar only decides whether the days,
// the criterion and the four earlier years are reloaded or taken from the members.
void Cls184::CalculaRdtoInmueble(bool Generar)
{
    const double porcentaje = DamePorcenAmor();
    if (Generar)
        CargaImportesPendientes();
    double resto = Ingresos;
    // Oldest year first, interest before repairs; what is left of the oldest year is lost.
    struct Paso { double importe; double *aplicado; double *pendiente; };
    const Paso pasos[] = {
        {Inter1, &ApliInter1, nullptr},          {GtosRep1, &ApliGtosRep1, nullptr},
        {Inter2, &ApliInter2, &PendInter2},      {GtosRep2, &ApliGtosRep2, &PendGtosRep2},
        {Inter3, &ApliInter3, &PendInter3},      {GtosRep3, &ApliGtosRep3, &PendGtosRep3},
        {Inter4, &ApliInter4, &PendInter4},      {GtosRep4, &ApliGtosRep4, &PendGtosRep4},
        {Intereses, &ApliInter5, &PendInter5},   {GtosRepar, &ApliGtosRep5, &PendGtosRep5},
    };
    // Each step takes what it can from the income still left. With Ingresos 1000, Inter1 300,
    // GtosRep1 200 and Inter2 600, the steps apply 300, 200 and 500; PendInter2 is then 100 and
    // every later amount stays pending in full. The step order therefore decides the result and
    // must not be changed.
    for (const Paso &p : pasos) {
        double aplicado = 0;
        if (resto > 0 && p.importe > 0) {
            aplicado = std::min(resto, p.importe);
            resto -= aplicado;
        }
        *p.aplicado = aplicado;
        if (p.pendiente)
            *p.pendiente = p.importe - aplicado;
    }
    IPdteDedAntI = ApliInter1 + ApliInter2 + ApliInter3 + ApliInter4;
    IPdteDedAntG = ApliGtosRep1 + ApliGtosRep2 + ApliGtosRep3 + ApliGtosRep4;
    IApliEjerI = ApliInter5;
    IApliEjerG = ApliGtosRep5;
    IPdteDedEjerI = PendInter5;
    IPdteDedEjerG = PendGtosRep5;
    const int ano = edicion_.ano();
    // Both ends count, hence the + 1: 365 days, or 366 in a leap year.
    const double dias = double(QDate(ano, 1, 1).daysTo(QDate(ano, 12, 31)) + 1);
    AmoInmDed = AmoInmCont;
    AmoMueDed = AmoMueCont;
    // Criterion 2 keeps the full amounts assigned above. Otherwise they are prorated by days,
    // rounded to cents and then multiplied by the percentage: 1000 over 73 of 365 days gives 200,
    // and at 50 % deducts 100.
    if (CriterioAmor != 2) {
        // An empty percentage deducts nothing.
        AmoInmDed = porcentaje / 100.0 * QvaRCom::Redondea(DiasArrend * AmoInmCont / dias, 2);
        AmoMueDed = porcentaje / 100.0 * QvaRCom::Redondea(DiasArrend * AmoMueCont / dias, 2);
    }
    // Interest and repairs enter by the amounts applied, not by Intereses and GtosRepar as typed.
    // With positive income those two cannot push the yield below zero, but the other expenses can.
    Gastos = IApliEjerI + IPdteDedAntI + IPdteDedAntG + IApliEjerG + TributosRT + SaldoDudosoCobro + ServPersonales
           + PrimasSeguros + AmoInmDed + AmoMueDed + GtosDed;
    RdtoNeto = Ingresos - Gastos;
}

// Gen184::CalculaDesgloseActividad holds the same formulas for the separate record, so a change in
// one has to be made in the other. GtosPer and OGtos must be totalled before R2, which adds them.
void Cls184::CalculaRdtoActEco()
{
    R1 = PJ1 + PJ2 + PJ3 + PJ4;
    GtosPer = GtosPer1 + GtosPer2 + GtosPer3;
    OGtos = OGtos1 + OGtos2 + OGtos3;
    R2 = Adq_Bienes1 + Adq_Bienes2 + GtosPer + Adq_Bienes3 + Adq_Bienes4 + Adq_Bienes5 + Adq_Bienes6 + OGtos + Tributos1
       + Tributos2 + OGtos4 + OGtos5;
    R3 = R1 - R2;
    // Income of 1000 and expenses of 600 give R3 400 and, under regime 2, R4 20. R4 is kept apart
    // and not taken from R3; a zero or negative yield gives 0.
    R4 = (R3 > 0 && Regimen == QLatin1String("2")) ? R3 * 0.05 : 0;
}
