/*
 * Holds one address of a tax identifier in memory and moves it between the object and the dircon
 * table, with look-ups of postcodes, provinces, municipalities and countries around it. Cargar
 * finds the row, or lets the user pick one, and cargaFila copies it into the members; Grabar
 * completes the derived members and then inserts or updates by NIF and Ndir. Rows are hidden with
 * a mark instead of being deleted. Bus_Provincia and Bus_Municipio work on controls: the code
 * stays in the control's text, the name goes to its tag, and an empty result means nothing valid
 * was chosen.
 */
#include "codelists/clsdirconkex.h"

#include "data/valores_programa.h"
#include "codelists/elegir.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "ui/filtro_grid.h"

#include <QPair>
#include <QRegularExpression>
#include <QStringList>

// ---------------------------------------------------------------------------
// Window hook and small helpers

namespace VentanaDirecciones {

namespace {
// The function that shows the address window, kept in a local static so that it exists by the time
// it is first used, whatever the order in which other statics are built.
Ventana &ventana()
{
    static Ventana v;
    return v;
}
}

void Instala(Ventana v) { ventana() = std::move(v); }

// Until Instala has supplied a window, the answer is a default-built ResultadoDirecciones, so
// callers need no test of their own.
ResultadoDirecciones Muestra(const PeticionDirecciones &p)
{
    return ventana() ? ventana()(p) : ResultadoDirecciones{};
}

}

namespace DirCon {

// Gives the bare table name when the connection already points at that catalogue, compared without
// regard to case, and catalogue.table otherwise. With a connection on qvinto, cpostal stays
// cpostal, while the municipios table of empresas becomes empresas.municipios.
QString Tabla(const QString &conn, const QString &catalogo, const QString &tabla)
{
    QString actual;
    try {
        actual = CadenaConexion::analiza(conn).catalogo;
    } catch (const ErrorSql &) {
    }
    return actual.compare(catalogo, Qt::CaseInsensitive) == 0 ? tabla : catalogo + QLatin1Char('.') + tabla;
}

// Accepts one decimal point or comma and an optional sign: 12, +3, 12,5 and .5 pass. An empty text
// or one with two separators, such as 1.234,5, does not.
bool EsNumerico(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return re.match(s.trimmed()).hasMatch();
}

}

namespace {

const ValoresPrograma &val() { return Mmain::Valores(); }

// These helpers give the table name as seen from one connection, so a statement built with one of
// them must run on that same connection.
QString dircon(const QString &conn) { return DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon")); }
QString cpostal() { return DirCon::Tabla(val().ConnQvinto, QStringLiteral("qvinto"), QStringLiteral("cpostal")); }
QString municipios() { return DirCon::Tabla(val().ConnQvinto, QStringLiteral("qvinto"), QStringLiteral("municipios")); }
QString municipiosEmpresas() { return DirCon::Tabla(val().ConnQvinto, QStringLiteral("empresas"), QStringLiteral("municipios")); }
QString provincias() { return DirCon::Tabla(val().ConnComun, QStringLiteral("comun"), QStringLiteral("provincias")); }
QString paises() { return DirCon::Tabla(val().ConnComun, QStringLiteral("comun"), QStringLiteral("pais")); }

QString cad(const Recordset &rs, const char *campo) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(campo))); }
// A null or an empty value counts as 0, so address number 0 and a missing number look alike here.
int ent(const Recordset &rs, const char *campo)
{
    const Valor v = rs.campo(QLatin1String(campo));
    return v.esNulo() || v.esVacio() ? 0 : int(v.aNumero());
}

QString limpia(const QString &s) { return ComGrid::QuitaComasApostrofes(s); }
// The first n characters, an emoji never cut in half.
QString corta(const QString &s, int n) { return QvaRCom::Corta(s, n); }
// A date as bound: the zero date is stored as the server's base date.
QVariant fecha(const QDate &d) { return QvaRCom::EsFechaCero(d) ? QDate(1900, 1, 1) : d; }

// Control letters of an entity identifier by control digit: 0 is J, 1 is A, and so on up to 9,
// which is I.
const QString kLetrasCif = QStringLiteral("JABCDEFGHI");

// Texts used in place of a tax identifier. CONTADO counts with anything after it, as in CONTADO1;
// the other two must match whole. Case does not matter, but leading blanks do.
bool esPseudo(const QString &texto)
{
    const QString u = texto.toUpper();
    return u.left(7) == QLatin1String("CONTADO") || u == QLatin1String("REGULARIZ") || u == QLatin1String("RETENCION");
}

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// Matches upper case only, which is why ValNCif passes it the first character of the upper-cased
// text.
bool esInicialNie(QChar c) { return QStringLiteral("XYZKLM").contains(c); }

// Street types: code and abbreviation.
const QList<QPair<QString, QString>> &siglas()
{
    // Codes are unique but abbreviations are not: CL, MN and MZ all give CALLE. Going from code to
    // abbreviation and back can therefore change the code, and the order of the list decides which
    // one is found.
    static const QList<QPair<QString, QString>> t = {
        {"AD", "ALDEA"}, {"AL", "ALAM"}, {"AP", "APTOS"}, {"AV", "AVDA"}, {"BL", "BLOQUE"}, {"BO", "BARRIO"},
        {"CL", "CALLE"}, {"CM", "CMNO"}, {"CO", "COL"}, {"CR", "CTRA"}, {"CS", "CSRIO"}, {"CT", "CUSTA"},
        {"CH", "CHLET"}, {"ED", "EDIFC"}, {"GL", "GTA"}, {"GR", "GRUPO"}, {"LG", "LUGAR"}, {"MC", "MERC"},
        {"MN", "CALLE"}, {"MZ", "CALLE"}, {"PB", "PBDO"}, {"PG", "POLIG"}, {"PJ", "PSAJE"}, {"PQ", "PQUE"},
        {"PR", "PROL"}, {"PS", "PASEO"}, {"PZ", "PLAZA"}, {"RB", "RBLA"}, {"RD", "RONDA"}, {"TR", "TRVA"},
        {"UR", "URB"}};
    return t;
}

// Five characters of a municipality code computed on the server: the province
// with two digits and the municipality with three.
QString relleno(const QString &conn, const QString &col, int n)
{
    // Puts n zeros in front of the column and keeps the last n characters. With n = 3 and a value
    // of 7 the text is 0007, of length 4; it is cut from position 4 - 2 = 2, giving 007.
    const QString t = QStringLiteral("('%1' || %2)").arg(QString(n, QLatin1Char('0')), Dialecto::aTexto(conn, col));
    return QStringLiteral("SUBSTR(%1, LENGTH(%1) - %2, %3)").arg(t).arg(n - 1).arg(n);
}
QString codigo5(const QString &conn, const QString &cod, const QString &clave)
{
    // Province 3 and municipality 25 give 03025. Both parts go into one arg call, so a percent
    // sign inside the first is not taken for a place to fill.
    return QStringLiteral("(%1 || %2)").arg(relleno(conn, cod, 2), relleno(conn, clave, 3));
}

// Value of the number a text begins with (leading blanks and zeros go); 0 when none.
long numeroInicial(const QString &s)
{
    // Text after the digits is ignored: 007A gives 7. A number too large for a long also gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+"));
    const auto m = re.match(s);
    return m.hasMatch() ? m.captured(0).trimmed().toLong() : 0;
}

// Runs a query for a single value. No row and a null value both come back as an empty text, so
// callers cannot tell them apart.
QString primerValor(const QString &sql, const ModSQL::Parametros &p, const QString &conn, const QString &campo)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    QString r;
    if (!rs.Eof()) r = QvaRCom::NuloACadena(rs.campo(campo));
    ModSQL::CierraRs(rs);
    return r;
}

}

// ---------------------------------------------------------------------------
// Load

int clsDirConKex::Cargar(const QString &nif)
{
    // -1 asks for any address of the NIF; the number found is not handed back in this form.
    int n = -1;
    return Cargar(nif, n);
}

int clsDirConKex::Cargar(const QString &nif, int &ndir, const QString &pais, QObject *frmBase,
                         const QString &codCli, int nDirEnv)
{
    // Returns 0 when a row was used, 1 when there is none and 2 when the user left the choice
    // empty. Anadir starts as true and only cargaFila clears it, so a result of 0 with Anadir
    // still true means a new address prepared from a hidden one.
    Anadir = true;
    int resultado = 0;
    const QString conn = val().ConnZavoruzadi;
    const QString tabla = dircon(conn);
    const QString condPais = pais.isEmpty() ? QString() : QStringLiteral(" AND dir_pais = ?");
    const ModSQL::Parametros pPais = pais.isEmpty() ? ModSQL::Parametros() : ModSQL::Parametros{pais};
    bool elegir = false;
    // Only a call without an address number may open the choice, and only when more than one
    // visible address fits. Hidden rows do not count here: one visible and two hidden load the
    // visible one directly.
    if (ndir < 0) {
        Recordset rc;
        ModSQL::AbreRs(rc,
                       QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE dir_nif = ?%2 AND COALESCE(dir_baja, '') <> 'S'")
                           .arg(tabla, condPais),
                       ModSQL::Parametros{nif} + pPais, conn);
        elegir = !rc.Eof() && rc.campo(QStringLiteral("n")).aNumero() > 1;
        ModSQL::CierraRs(rc);
    }
    int n = ndir;
    ModSQL::Parametros p{nif};
    if (elegir) {
        const QString r = BuscaDireccion(nif, frmBase, codCli, nDirEnv);
        if (r.isEmpty()) {
            return 2;
        }
        n = r.toInt();
        // The choice goes back to the caller through ndir as well as into the object.
        ndir = n;
        Ndir = n;
        sql_ = QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ? AND dir_ndir = ?%2").arg(tabla, condPais);
        p << n;
    } else {
        sql_ = QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ?").arg(tabla);
        if (n >= 0) {
            sql_ += QStringLiteral(" AND dir_ndir = ?");
            p << n;
        }
        sql_ += condPais;
        // Visible rows come first, then the lowest number. As just the first row is read, a hidden
        // one is reached only when no visible row matches.
        sql_ += QStringLiteral(" ORDER BY CASE WHEN COALESCE(dir_baja, '') = 'S' THEN 1 ELSE 0 END, dir_ndir");
    }
    // The country condition is the last one in both statements, so its parameter is appended last.
    p += pPais;

    Recordset rs;
    ModSQL::AbreRs(rs, sql_, p, conn);
    try {
        if (rs.Eof()) {
            // With nothing to load, the address being entered becomes the principal one if the NIF
            // has none marked yet.
            Principal = !ModSQL::ExisteRegistro(
                QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ? AND dir_prin = 'S'").arg(tabla), {nif}, conn);
            resultado = 1;
        } else if (cad(rs, "dir_baja") == QLatin1String("S")) {
            const int r = ComunI::Mensaje(QStringLiteral("La dirección del NIF: ") + nif + QStringLiteral(" esta oculta.")
                                              + QStringLiteral("\r\n¿Desea mostrarla nuevamente?"),
                                          68, QString(), true);
            if (r == ComunI::vbNo) {
                // Refusing leaves the hidden row as it is; its identity data serve to start a new
                // address under another number.
                NuevaDireccionDesdeOculta(rs);
            } else {
                // The hidden row that is shown again is the one loaded.
                ReactivaDireccion(nif, ent(rs, "dir_ndir"));
                cargaFila(rs);
                ndir = Ndir;
            }
        } else {
            cargaFila(rs);
            ndir = Ndir;
        }
    } catch (...) {
        // The questions to the database and the loading inside the block can throw, so the
        // recordset is closed before the error goes on.
        ModSQL::CierraRs(rs);
        throw;
    }
    ModSQL::CierraRs(rs);
    return resultado;
}

// Copies the row into the members and then works out the derived ones. The order matters at the
// end: Nie needs NIF and Pais, CalculaPF needs Nie, and DescomponMeNombre needs the three name
// members.
void clsDirConKex::cargaFila(const Recordset &rs)
{
    Anadir = false;
    Ndir = ent(rs, "dir_ndir");
    Nie = cad(rs, "dir_nie");
    NIF = cad(rs, "dir_nif");
    Ape1 = cad(rs, "dir_ape1");
    Ape2 = cad(rs, "dir_ape2");
    Nombre = cad(rs, "dir_nom");
    Nabre = cad(rs, "dir_nabre");
    Razon = cad(rs, "dir_raz");
    Sig = cad(rs, "dir_sig");
    Calle = cad(rs, "dir_dom");
    Numero = cad(rs, "dir_num");
    Piso = cad(rs, "dir_pis");
    Puerta = cad(rs, "dir_pue");
    Escalera = cad(rs, "dir_esc");
    CPostal = cad(rs, "dir_cpo");
    CProv = corta(cad(rs, "dir_cpro"), 2);
    CMun = cad(rs, "dir_cmun");
    Provincia = cad(rs, "dir_pro");
    municipio = cad(rs, "dir_mun");
    Poblacion = cad(rs, "dir_pob");
    Pueblo = cad(rs, "dir_pueblo");
    Pais = cad(rs, "dir_pais");
    PaisN = cad(rs, "dir_paisn");
    Nacion = cad(rs, "dir_nacion");
    LNac = cad(rs, "dir_lnac");
    Web = cad(rs, "dir_web");
    Sexo = cad(rs, "dir_sexo");
    Telef = cad(rs, "dir_tel");
    Movil = cad(rs, "dir_movil");
    Fax = cad(rs, "dir_fax");
    TipNif = cad(rs, "dir_tipnif");
    PaiRes = cad(rs, "dir_pair");
    CodZip = cad(rs, "dir_zip");
    NifRep = cad(rs, "dir_nifrep");
    NomRep = cad(rs, "dir_nomrep");
    Email = cad(rs, "dir_email");
    Sigla = cad(rs, "dir_sigla");
    TipoNum = cad(rs, "dir_tiponum");
    CalifNum = cad(rs, "dir_calnum");
    Bloque = cad(rs, "dir_blq");
    Portal = cad(rs, "dir_portal");
    DatComple = cad(rs, "dir_datcomple");
    ConRep = cad(rs, "dir_conrep");
    DocRep = cad(rs, "dir_docrep");
    NDirRep = ent(rs, "dir_ndirrep");
    FecNac = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("dir_fnac")));
    FinFRep = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("dir_finrep")));
    // Set without reading the column: Cargar calls this for a visible row or one just shown again,
    // and in the second case rs still holds the old mark.
    Baja = false;
    // Empty parts leave extra blanks in the joined text. CL, MAYOR and 5 with no floor, door or
    // stair give CL MAYOR 5 and three trailing blanks, which the trim after the cut to 50 removes.
    domicilio = QStringList{Sig.trimmed(), Calle.trimmed(), Numero.trimmed(), Piso.trimmed(), Puerta.trimmed(),
                            Escalera.trimmed()}
                    .join(QLatin1Char(' '));
    domicilio = corta(domicilio, 50).trimmed();
    NombreCompleto = Ape1 + QLatin1Char(' ') + Ape2 + QLatin1Char(' ') + Nombre;
    PF = cad(rs, "dir_pf");
    // Cal_Ipf trims the text it is given, so it works on a copy. NIF must stay as stored, since
    // later updates look the row up by it.
    QString copia = NIF;
    Nie = Cal_Ipf(copia, Pais);
    CalculaPF(true);
    Principal = cad(rs, "dir_prin") == QLatin1String("S");
    if (Sigla.isEmpty()) PonSigla();
    TmpApe1 = Ape1;
    TmpApe2 = Ape2;
    TmpNombre = Nombre;
    DescomponMeNombre();
}

QString clsDirConKex::DameNumDir(const QString &nif)
{
    // Numbers run separately within each NIF, so an address is identified by NIF and number
    // together.
    const QString conn = val().ConnOrigen;
    return ModSQL::SiguienteCodigo(conn, dircon(conn), QStringLiteral("dir_ndir"), QStringLiteral("dir_nif = ?"),
                                   ModSQL::Parametros{nif}, 0, true);
}

// Returns the number chosen in the address window as text; Cargar takes an empty text as no
// choice. Principal is overwritten with the window's answer even then.
QString clsDirConKex::BuscaDireccion(const QString &nif, QObject *frmBase, const QString &codCli, int nDirEnv)
{
    PeticionDirecciones p;
    p.NIF = nif;
    p.Todas = false;
    p.FrmBase = frmBase;
    if (!codCli.isEmpty()) p.CodCli = codCli.toLong();
    p.NDirEnv = nDirEnv;
    const ResultadoDirecciones r = VentanaDirecciones::Muestra(p);
    Principal = r.DirPrincipal;
    return r.Tag;
}

// ---------------------------------------------------------------------------
// Save, hide, show again

void clsDirConKex::Grabar()
{
    // Completes the members, then writes the row. The steps before the field list change members
    // that the list copies, so anything that has to reach the table must be settled before it.
    const QString conn = val().ConnZavoruzadi;
    const QString tabla = dircon(conn);
    // Whether to insert or update is asked of the table again, so the value Anadir had before the
    // call has no effect.
    Anadir = !ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ? AND dir_ndir = ?").arg(tabla),
                                     {NIF, Ndir}, conn);
    // An identifier of type 9 carries its whole name in Ape1.
    if (Nie == QLatin1String("9")) {
        Ape2.clear();
        Nombre.clear();
    }
    // The defaults come before the derived values, because CalculaPF follows another rule when
    // Pais is ES.
    if (Pais.trimmed().isEmpty()) Pais = QStringLiteral("ES");
    if (PaisN.trimmed().isEmpty()) PaisN = QStringLiteral("724");
    if (Nacion.trimmed().isEmpty()) Nacion = QStringLiteral("724");
    if (TipNif.trimmed().isEmpty()) TipNif = QStringLiteral("1");
    if (TipoNum.trimmed().isEmpty()) TipoNum = QStringLiteral("NUM");
    if (Nie.trimmed().isEmpty()) {
        QString copia = NIF;
        Nie = Cal_Ipf(copia, Pais);
    }
    PonNabre();
    // Whichever of code and abbreviation is filled supplies the other; when both are, neither is
    // touched.
    if (!Sig.isEmpty() && Sigla.isEmpty()) PonSigla();
    if (!Sigla.isEmpty() && Sig.isEmpty()) PonSig();
    if (Anadir) Baja = false;
    CalculaPF(false);
    // Has to run before the field list is built, as dir_prin is taken from Principal.
    MiraDireccionPrincipal();
    if (NDirRep == -1) NDirRep = 0;

    // Floor, door and stair keep three characters when Apli is R and two otherwise.
    const int largo = val().Apli == QLatin1String("R") ? 3 : 2;
    // One list of columns and values serves both statements, so a new column is added in one
    // place. Each value is cut to the length given beside its column.
    const QList<QPair<QString, QVariant>> v = {
        {"dir_nif", corta(NIF, 15)},
        {"dir_ndir", Ndir},
        {"dir_nie", corta(Nie, 1)},
        {"dir_ape1", corta(limpia(Ape1), 50)},
        {"dir_ape2", corta(limpia(Ape2), 50)},
        {"dir_nom", corta(limpia(Nombre), 50)},
        {"dir_nabre", corta(limpia(Nabre), 5)},
        {"dir_raz", corta(limpia(Razon), 50)},
        {"dir_sig", corta(Sig, 2)},
        {"dir_dom", corta(limpia(Calle), 50)},
        {"dir_num", corta(Numero, 4)},
        {"dir_pis", corta(Piso, largo)},
        {"dir_pue", corta(Puerta, largo)},
        {"dir_esc", corta(Escalera, largo)},
        {"dir_cpo", corta(CPostal, 5)},
        {"dir_cpro", corta(CProv, 2)},
        {"dir_cmun", corta(CMun, 5)},
        {"dir_pro", corta(limpia(Provincia), 50)},
        {"dir_mun", corta(limpia(municipio), 50)},
        {"dir_pob", corta(limpia(Poblacion), 50)},
        {"dir_pueblo", corta(limpia(Pueblo), 50)},
        {"dir_pais", corta(Pais, 3)},
        {"dir_paisn", corta(PaisN, 3)},
        {"dir_nacion", corta(Nacion, 3)},
        {"dir_lnac", corta(LNac, 50)},
        {"dir_web", corta(Web, 50)},
        {"dir_sexo", corta(Sexo, 1)},
        {"dir_fnac", fecha(FecNac)},
        {"dir_tel", corta(Telef, 9)},
        {"dir_movil", corta(Movil, 30)},
        {"dir_fax", corta(Fax, 9)},
        {"dir_tipnif", corta(TipNif, 1)},
        {"dir_pair", corta(PaiRes, 2)},
        {"dir_zip", corta(CodZip, 10)},
        {"dir_nifrep", corta(NifRep, 15)},
        {"dir_ndirrep", NDirRep},
        {"dir_nomrep", corta(NomRep, 50)},
        {"dir_email", corta(Email, 250)},
        {"dir_baja", Baja ? QStringLiteral("S") : QStringLiteral("N")},
        {"dir_finrep", fecha(FinFRep)},
        {"dir_sigla", corta(Sigla, 5)},
        {"dir_tiponum", corta(TipoNum, 5)},
        {"dir_calnum", corta(CalifNum, 5)},
        {"dir_blq", corta(Bloque, 5)},
        {"dir_portal", corta(Portal, 5)},
        {"dir_datcomple", corta(limpia(DatComple), 50)},
        {"dir_conrep", corta(limpia(ConRep), 50)},
        {"dir_docrep", corta(limpia(DocRep), 50)},
        {"dir_prin", Principal ? QStringLiteral("S") : QStringLiteral("N")},
        {"dir_pf", PF},
    };
    QStringList cols, marcas, pares;
    ModSQL::Parametros p;
    // Builds the column names, the marks, the pairs and the parameters in a single pass, which
    // keeps them in step. The first two columns give dir_nif, dir_ndir for an insert and dir_nif =
    // ?, dir_ndir = ? for an update.
    for (const auto &c : v) {
        cols << c.first;
        marcas << QStringLiteral("?");
        pares << c.first + QStringLiteral(" = ?");
        p << c.second;
    }
    if (Anadir) {
        // dir_m347 and revision get their values only here; an update leaves them as they are.
        sql_ = QStringLiteral("INSERT INTO %1 (%2, dir_m347, revision) VALUES (%3, 'S', '')")
                   .arg(tabla, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    } else {
        sql_ = QStringLiteral("UPDATE %1 SET %2 WHERE dir_nif = ? AND dir_ndir = ?").arg(tabla, pares.join(QStringLiteral(", ")));
        // The key follows the column values because its marks stand last in the statement.
        p << corta(NIF, 15) << Ndir;
    }
    ModSQL::EjecutaSql(sql_, p, conn);
    NombreCompleto = Ape1 + QLatin1Char(' ') + Ape2 + QLatin1Char(' ') + Nombre;
    // Comes after the address is written, so a failed write leaves the postcode table unchanged.
    GrabaCodigoPostal();
    Anadir = false;
}

// Works through the member and not the return value: Principal becomes true when no row of the NIF
// is marked, and is otherwise left alone. Hidden rows count as well, since dir_baja is not looked
// at.
bool clsDirConKex::MiraDireccionPrincipal()
{
    const QString conn = val().ConnZavoruzadi;
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ? AND dir_prin = 'S'").arg(dircon(conn)),
                                {NIF}, conn))
        Principal = true;
    return false;
}

void clsDirConKex::Eliminar(const QString &) {}

// Marks the stored row only. Baja keeps its value, and a later Grabar writes dir_baja from it.
void clsDirConKex::DardeBaja()
{
    const QString conn = val().ConnZavoruzadi;
    sql_ = QStringLiteral("UPDATE %1 SET dir_baja = 'S' WHERE dir_nif = ? AND dir_ndir = ?").arg(dircon(conn));
    ModSQL::EjecutaSql(sql_, {NIF, Ndir}, conn);
}

// Takes its key as arguments because Cargar calls it before the row is in the members.
void clsDirConKex::ReactivaDireccion(const QString &nif, int ndir)
{
    const QString conn = val().ConnZavoruzadi;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET dir_baja = 'N' WHERE dir_nif = ? AND dir_ndir = ?").arg(dircon(conn)),
                       {nif, ndir}, conn);
}

// Prepares a new address in memory from a hidden row: the identity, contact and representative
// data are copied and what describes the place is emptied. Nothing is written until Grabar, and
// the old row stays hidden.
void clsDirConKex::NuevaDireccionDesdeOculta(const Recordset &rs)
{
    // Takes the next number of the same NIF, so that Grabar finds no row with this key and
    // inserts.
    Ndir = DameNumDir(cad(rs, "dir_nif")).toInt();
    NIF = cad(rs, "dir_nif");
    Nie = cad(rs, "dir_nie");
    Ape1 = cad(rs, "dir_ape1");
    Ape2 = cad(rs, "dir_ape2");
    Nombre = cad(rs, "dir_nom");
    Nabre = cad(rs, "dir_nabre");
    Razon = cad(rs, "dir_raz");
    Pais = cad(rs, "dir_pais");
    Movil = cad(rs, "dir_movil");
    Email = cad(rs, "dir_email");
    TipNif = cad(rs, "dir_tipnif");
    PaiRes = cad(rs, "dir_pair");
    CodZip = cad(rs, "dir_zip");
    NifRep = cad(rs, "dir_nifrep");
    NDirRep = ent(rs, "dir_ndirrep");
    FinFRep = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("dir_finrep")));
    NomRep = cad(rs, "dir_nomrep");
    ConRep = cad(rs, "dir_conrep");
    DocRep = cad(rs, "dir_docrep");
    for (QString *s : {&Sig, &Calle, &Numero, &Piso, &Puerta, &Escalera, &CPostal, &CProv, &Provincia, &Poblacion,
                       &CMun, &municipio, &Pueblo, &Sigla, &TipoNum, &CalifNum, &Bloque, &Portal, &DatComple, &Telef,
                       &Fax, &domicilio})
        s->clear();
    Baja = false;
    NombreCompleto = Ape1 + QLatin1Char(' ') + Ape2 + QLatin1Char(' ') + Nombre;
    QString copia = NIF;
    Nie = Cal_Ipf(copia, Pais);
}

// Keeps the postcode table in step with the address just saved: the town and province of the last
// one saved replace those stored for its code. A postcode that is empty or not numeric writes
// nothing.
void clsDirConKex::GrabaCodigoPostal()
{
    CPostal = corta(CPostal, 5);
    if (!DirCon::EsNumerico(CPostal)) return;
    const QString conn = val().ConnQvinto;
    const QString mun = corta(limpia(Poblacion), 50);
    const QString pro = corta(limpia(Provincia), 50);
    const bool existe = ModSQL::ExisteRegistro(QStringLiteral("SELECT cp_cod FROM %1 WHERE cp_cod = ?").arg(cpostal()),
                                               {CPostal}, conn);
    ModSQL::Parametros p;
    if (existe) {
        sql_ = QStringLiteral("UPDATE %1 SET cp_mun = ?, cp_pro = ? WHERE cp_cod = ?").arg(cpostal());
        // The code goes last for the update and first for the insert, following the marks of each
        // statement.
        p = {mun, pro, CPostal};
    } else {
        sql_ = QStringLiteral("INSERT INTO %1 (cp_cod, cp_mun, cp_pro) VALUES (?, ?, ?)").arg(cpostal());
        p = {CPostal, mun, pro};
    }
    ModSQL::EjecutaSql(sql_, p, conn);
}

// Looks up the postcode held in CPostal, which must be set beforehand. When it is not in the
// table, Poblacion and Provincia keep what they had and the result is false.
bool clsDirConKex::ComprobarCodigo(const QString &)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT cp_mun, cp_pro FROM %1 WHERE cp_cod = ?").arg(cpostal()),
                   ModSQL::Parametros{CPostal}, val().ConnQvinto);
    const bool hay = !rs.Eof();
    if (hay) {
        Poblacion = cad(rs, "cp_mun");
        Provincia = cad(rs, "cp_pro");
    }
    ModSQL::CierraRs(rs);
    return hay;
}

// Finds a municipality's code by its exact name within a province. campo is both the column
// selected and the one read back, so the two cannot differ. A province given as 03 is searched as
// the number 3.
QString clsDirConKex::Bus_CodMun(const QString &cPro, const QString &nomMun, bool desdeFactu)
{
    if (cPro.isEmpty()) return QString();
    const QString campo = desdeFactu ? QStringLiteral("mun_traf") : QStringLiteral("mun_clave");
    return primerValor(QStringLiteral("SELECT %1 FROM %2 WHERE mun_cod = ? AND mun_des = ?").arg(campo, municipios()),
                       {qint64(numeroInicial(cPro)), nomMun}, val().ConnQvinto, campo);
}

QString clsDirConKex::DameCodMunicipio(QString &nombre)
{
    // The apostrophes are removed from the caller's own text, not from a copy.
    nombre.remove(QLatin1Char('\''));
    if (nombre.isEmpty()) return QString();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT mun_cod, mun_clave FROM %1 WHERE mun_des = ?").arg(municipios()),
                   ModSQL::Parametros{nombre}, val().ConnQvinto);
    QString r;
    if (!rs.Eof())
        r = (QStringLiteral("00") + cad(rs, "mun_cod")).right(2) + cad(rs, "mun_clave");
    ModSQL::CierraRs(rs);
    return r;
}

// ---------------------------------------------------------------------------
// Derived fields

void clsDirConKex::PonSigla()
{
    // A code that is not in the list leaves Sigla as it was.
    for (const auto &p : siglas())
        if (p.first == Sig) {
            Sigla = p.second;
            return;
        }
}

void clsDirConKex::PonSig()
{
    if (Sigla == QLatin1String("CALLE")) {
        Sig = QStringLiteral("CL");
        return;
    }
    // An abbreviation that is not in the list falls through to CL, so Sig has a value on every way
    // out.
    for (const auto &p : siglas())
        if (p.second == Sigla) {
            Sig = p.first;
            return;
        }
    Sig = QStringLiteral("CL");
}

// Makes the short key of a person's name from two letters of each surname and one of the name:
// UNO, DOS and TRES give UNDOT. Nie must be known by now, as type 9 has no such key.
void clsDirConKex::PonNabre()
{
    if (Nie == QLatin1String("9")) {
        Nabre.clear();
        return;
    }
    Nabre = corta(Ape1.trimmed(), 2) + corta(Ape2.trimmed(), 2) + corta(Nombre.trimmed(), 1);
}

// Sets PF to S for a person and N for an entity. For ES it follows Nie alone and replaces what was
// there, so Nie has to be up to date. For other countries a value already present is kept.
void clsDirConKex::CalculaPF(bool aviso)
{
    if (Pais == QLatin1String("ES")) {
        PF = Nie == QLatin1String("9") ? QStringLiteral("N") : QStringLiteral("S");
        return;
    }
    if (!PF.isEmpty()) return;
    // Types 1, 3 and 4 give S, and 2, 5 and 6 give N; with any other type PF stays empty.
    if (TipNif == QLatin1String("1") || TipNif == QLatin1String("3") || TipNif == QLatin1String("4"))
        PF = QStringLiteral("S");
    else if (TipNif == QLatin1String("2") || TipNif == QLatin1String("5") || TipNif == QLatin1String("6"))
        PF = QStringLiteral("N");
    if (aviso)
        ComunI::Mensaje(QStringLiteral("Revise la coherencia de los apellidos y nombre o la Razón Social."),
                        ComunI::vbInformation);
}

QString clsDirConKex::Reemplaza(const QString &texto, QChar buscado, const QString &por)
{
    QString r = texto;
    int i;
    // Searches from the start until buscado is gone, so por must not begin with that same
    // character. Only its first character is used, and an empty por deletes.
    while ((i = r.indexOf(buscado)) >= 0) {
        if (por.isEmpty()) r.remove(i, 1);
        else r[i] = por.at(0);
    }
    return r;
}

// Splits the joined name into the Tmp members and leaves Ape1, Ape2 and Nombre untouched. An empty
// NIF is treated like that of a person.
void clsDirConKex::DescomponMeNombre()
{
    const QString full = (Ape1 + QLatin1Char(' ') + Ape2 + QLatin1Char(' ') + Nombre).trimmed();
    QString a1, a2, nom;
    const QChar c = NIF.isEmpty() ? QLatin1Char('0') : NIF.at(0);
    // An identifier that begins with none of these characters keeps the whole name in the first
    // part.
    if (!QStringLiteral("0123456789XxYyZz").contains(c)) {
        a1 = full;
    } else if (full.contains(QLatin1Char(','))) {
        // The comma separates surnames from name: UNO DOS, TRES CUATRO gives UNO, DOS and TRES
        // CUATRO. Without a blank before the comma the second surname is empty.
        const int coma = full.indexOf(QLatin1Char(','));
        const QString antes = full.left(coma);
        const int b = antes.indexOf(QLatin1Char(' '));
        const QString primero = b < 0 ? antes : antes.left(b);
        a1 = primero.trimmed();
        a2 = antes.mid(primero.size() + 1).trimmed();
        nom = full.mid(coma + 1).trimmed();
    } else if (!full.contains(QLatin1Char(' '))) {
        a1 = full;
    } else {
        // Without a comma the first two words are the surnames and the rest is the name: UNO DOS
        // TRES CUATRO gives UNO, DOS and TRES CUATRO. Two words leave the name empty.
        const int b = full.indexOf(QLatin1Char(' '));
        a1 = full.left(b).trimmed();
        const QString resto = full.mid(b).trimmed();
        const int b2 = resto.indexOf(QLatin1Char(' '));
        a2 = (b2 < 0 ? resto : resto.left(b2)).trimmed();
        nom = b2 < 0 ? QString() : resto.mid(b2).trimmed();
    }
    TmpNombre = Reemplaza(nom, QLatin1Char('.'), QStringLiteral(" "));
    TmpApe1 = Reemplaza(a1, QLatin1Char('.'), QStringLiteral(" "));
    TmpApe2 = Reemplaza(a2, QLatin1Char('.'), QStringLiteral(" "));
    NombreCompleto = TmpApe1 + QLatin1Char(' ') + TmpApe2 + QLatin1Char(' ') + TmpNombre;
}

// ---------------------------------------------------------------------------
// Tax identifier

QString clsDirConKex::SoloDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (esDigito(c)) r += c;
    return r;
}

// Checks the identifier in a control and may correct it there. An empty country counts as ES; for
// any other the text is accepted unchecked. An empty text is refused before its first character is
// read.
bool clsDirConKex::ValNCif(QObject *txt, const QString &tPai, bool msg)
{
    const QString texto = Elegir::TextoControl(txt);
    if (esPseudo(texto)) return !texto.trimmed().contains(QLatin1Char(' '));
    if (tPai != QLatin1String("ES") && !tPai.isEmpty()) return true;
    const QString up = texto.toUpper();
    if (up.isEmpty()) return false;
    const QChar primero = up.at(0);
    if (esInicialNie(primero) || esDigito(primero)) {
        const QString prefijo = esDigito(primero) ? QString() : QString(primero);
        const QString cuerpo = prefijo.isEmpty() ? texto : texto.trimmed().mid(1);
        const QString digitos = SoloDigitos(cuerpo);
        if (digitos.size() > 8) return true;
        QString letra;
        if (!digitos.isEmpty()) {
            // The letter is computed from a number in which a leading Y counts as 1 and Z as 2:
            // Y1234567 is computed as 11234567. The other initials add nothing to the number.
            QString n = digitos;
            if (prefijo == QLatin1String("Y")) n.prepend(QLatin1Char('1'));
            else if (prefijo == QLatin1String("Z")) n.prepend(QLatin1Char('2'));
            letra = Mutilidades::LetraDni(n.toLongLong());
        }
        const QString nuevo = prefijo + digitos + letra;
        // With msg the user is asked before the text is replaced, and answering no refuses the
        // identifier. Without it the rebuilt text is put in the control silently.
        if (msg) {
            if (nuevo.compare(texto, Qt::CaseInsensitive) == 0) return true;
            if (ComunI::Mensaje(QStringLiteral("Nif Erróneo. ¿Desea Calcular la letra ? "), 36, QString(), true) != ComunI::vbYes)
                return false;
        }
        Elegir::PonTextoControl(txt, nuevo);
        return true;
    }
    // Entity identifier.
    if (texto.size() > 3 && !esDigito(texto.at(0)) && !esDigito(texto.at(1)) && !esDigito(texto.at(2)))
        return false;
    const QChar control = texto.at(texto.size() - 1);
    const int cd = Mutilidades::DigitoControlCif(texto.left(texto.size() - 1));
    // The last character decides how the control is compared: for a control digit of 4, a digit
    // must be 4 and a letter must be D. cd indexes ten letters and so must lie between 0 and 9.
    const QChar esperado = esDigito(control) ? QChar(QLatin1Char(char('0' + cd))) : kLetrasCif.at(cd);
    if (esperado != control) {
        return ComunI::Mensaje(QStringLiteral("El Cif introducido no es válido. ¿ Desea Continuar ?"), 36, QString(), true)
               != ComunI::vbNo;
    }
    return true;
}

// Classifies the identifier by its first, second and last characters, trimming the caller's text
// on the way. 12345678Z gives 1, X1234567L gives 6 and B12345678 gives 9. Two leading non-digits,
// or digits at both ends, give 2, and so does an empty text.
QString clsDirConKex::Cal_Ipf(QString &midni, const QString &)
{
    midni = midni.trimmed();
    if (esPseudo(midni)) return QStringLiteral("9");
    const QChar p = midni.isEmpty() ? QChar() : midni.at(0);
    const QChar s = midni.size() > 1 ? midni.at(1) : QChar();
    const QChar u = midni.isEmpty() ? QChar() : midni.at(midni.size() - 1);
    if (esDigito(p) && !esDigito(u)) return QStringLiteral("1");
    if ((!esDigito(p) && !esDigito(s)) || (esDigito(p) && esDigito(u))) return QStringLiteral("2");
    // Tested after the rule of two leading non-digits, so an initial such as X counts only when a
    // digit follows it.
    if (esInicialNie(p)) return QStringLiteral("6");
    return QStringLiteral("9");
}

// ---------------------------------------------------------------------------
// Look-ups

void clsDirConKex::EligeCodigo(const ModSQL::Sentencia &sql, QObject *control, const QString &conn, int orden, int crear,
                               const QString &texto, const QString &cabecera, const QString &alinea, QObject *control2)
{
    // Fills in the request and opens the pick list. There is no return value: callers read the
    // control's text afterwards, and take -1 or an empty text as nothing chosen.
    PeticionElegir p;
    p.sSql = sql.sql;
    p.sParametros = sql.parametros;
    p.CString = conn;
    p.cControl = control;
    p.ElegirNif = false;
    if (control2) {
        p.cCont2 = control2;
        // This is the alias Bus_Municipio gives to mun_clave2 in its statement; the two names must
        // be changed together.
        p.Campo2 = QStringLiteral("Clave2");
    }
    p.Orden = orden;
    p.Crear = crear != 0;
    p.Texto = texto;
    p.Cabecera = cabecera;
    p.mAlinea = alinea;
    try {
        Elegir::Muestra(p);
    } catch (const std::exception &) {
        // The pick list reports its own failures.
    }
}

QString clsDirConKex::Bus_NomProvincia(const QString &valor)
{
    const QString t = valor.trimmed();
    // Up to five digits keep toInt within range; a code above 255 then gives an empty name without
    // a query.
    static const QRegularExpression re(QStringLiteral("^\\d{1,5}$"));
    if (!re.match(t).hasMatch()) return QString();
    const int n = t.toInt();
    if (n < 0 || n > 255) return QString();
    return primerValor(QStringLiteral("SELECT des FROM %1 WHERE cod = ?").arg(provincias()), {n}, val().ConnComun,
                       QStringLiteral("des"));
}

QString clsDirConKex::Bus_Provincia(QObject *codPro)
{
    // Cleared first, so that a code not found does not keep the name of an earlier one.
    Elegir::PonTagControl(codPro, QString());
    QString t = Elegir::TextoControl(codPro);
    // An empty box or 0 opens the pick list; any other code is only looked up.
    if (t.isEmpty() || t == QLatin1String("0")) {
        EligeCodigo({QStringLiteral("SELECT Cod as Provincia, Des as Descripcion FROM %1").arg(provincias())}, codPro,
                    val().ConnComun, 1, 0, QString(), QStringLiteral("Selección de Provincia"), QStringLiteral("D,I"));
        t = Elegir::TextoControl(codPro);
        if (t == QLatin1String("-1") || t.isEmpty()) {
            Elegir::PonTextoControl(codPro, QString());
            return QString();
        }
    }
    const QString nombre = Bus_NomProvincia(t);
    if (nombre.isEmpty()) return QString();
    Elegir::PonTagControl(codPro, nombre);
    return t;
}

// Narrows the municipalities by province and by what the control holds, opens the pick list, and
// then reads the name of the chosen row into the tag. The caller's cPro is normalised on the way:
// 03 becomes 3.
QString clsDirConKex::Bus_Municipio(QString &cPro, QObject *codMun, int tipoPan, const QString &, QObject *basu)
{
    if (cPro.isEmpty() || cPro == QLatin1String("0")) return QString();
    cPro = QString::number(numeroInicial(cPro));
    const long pro = cPro.toLong();
    QString texto = Elegir::TextoControl(codMun);
    if (!(Elegir::TagControl(codMun) == QLatin1String("0") || !texto.isEmpty() || pro > 0)) return QString();
    // These values of tipoPan use the municipality table of empresas, whose codes count within a
    // province. The others use the table of qvinto with five-character codes that include the
    // province.
    const bool empresas = tipoPan == 6 || tipoPan == 7 || tipoPan == 8;
    const QString conn = val().ConnQvinto;
    const bool numerico = DirCon::EsNumerico(texto);

    ModSQL::Sentencia sql;
    if (empresas) {
        const QString cod = codigo5(conn, QStringLiteral("mun_cod"), QStringLiteral("mun_clave"));
        sql.sql = QStringLiteral("SELECT mun_clave AS Municipio, mun_clave2 AS Clave2, mun_des AS Descripcion FROM %1 WHERE mun_cod = ?")
                      .arg(municipiosEmpresas());
        sql.parametros << qint64(pro);
        if (!texto.isEmpty()) {
            // A number typed in the control filters by code and any other text by name, in upper
            // case on both sides.
            sql.sql += numerico ? QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(cod)
                                : QStringLiteral(" AND UPPER(mun_des) LIKE ? ESCAPE '\\'");
            sql.parametros << (numerico ? ModSQL::PatronLike(texto.trimmed(), true, false) : ModSQL::PatronLike(texto.toUpper(), false, true));
        }
    } else {
        const QString cod = codigo5(conn, QStringLiteral("mun_cod"), QStringLiteral("mun_clave"));
        sql.sql = QStringLiteral("SELECT %1 AS Código, mun_des AS Municipio FROM %2").arg(cod, municipios());
        QStringList cond;
        if (pro > 0) {
            cond << QStringLiteral("mun_cod = ?");
            sql.parametros << qint64(pro);
        }
        if (!texto.isEmpty()) {
            cond << (numerico ? QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(cod)
                              : QStringLiteral("UPPER(mun_des) LIKE ? ESCAPE '\\'"));
            sql.parametros << ModSQL::PatronLike(numerico ? texto.trimmed() : texto.toUpper(), false, true);
        }
        if (!cond.isEmpty()) sql.sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    }
    EligeCodigo(sql, codMun, conn, 2, 0, QString(), QStringLiteral("Selección de Municipio"), QStringLiteral("D,I,D"), basu);
    texto = Elegir::TextoControl(codMun);
    if (texto == QLatin1String("-1") || texto.isEmpty()) {
        Elegir::PonTextoControl(codMun, QString());
        return QString();
    }

    QString resultado;
    try {
        ModSQL::Sentencia nombreSql;
        if (empresas) {
            nombreSql.sql = QStringLiteral("SELECT mun_des FROM %1 WHERE mun_cod = ?").arg(municipiosEmpresas());
            nombreSql.parametros << qint64(pro);
            // A code of 0 does not tell the municipalities of the province apart, so the second
            // key, which the pick list left in basu, finds the row.
            if (texto == QLatin1String("0") && basu) {
                nombreSql.sql += QStringLiteral(" AND mun_clave2 = ?");
                nombreSql.parametros << Elegir::TextoControl(basu);
            } else {
                nombreSql.sql += QStringLiteral(" AND mun_clave = ?");
                nombreSql.parametros << texto;
            }
        } else {
            nombreSql.sql = QStringLiteral("SELECT mun_des FROM %1 WHERE %2 = ?")
                                .arg(municipios(), codigo5(conn, QStringLiteral("mun_cod"), QStringLiteral("mun_clave")));
            nombreSql.parametros << texto;
        }
    // With no province given, it is taken from the code picked: 28079 gives 28000.
    if (texto.size() > 2 && DirCon::EsNumerico(texto) && pro <= 0)
            cPro = texto.left(2) + QStringLiteral("000");
        Recordset rs;
        ModSQL::AbreRs(rs, nombreSql, conn);
        if (!rs.Eof()) {
            Elegir::PonTagControl(codMun, cad(rs, "mun_des"));
            resultado = texto;
        }
        ModSQL::CierraRs(rs);
    } catch (const ErrorSql &) {
        // For the empresas table a failed name look-up ends as an empty result; for the other one
        // the error reaches the caller.
        if (!empresas) throw;
    }
    return resultado;
}

QString clsDirConKex::CargaMunicipioFac(const QString &codPro, const QString &codMun)
{
    // Zero codes stand for no municipality and are answered without a query.
    if (codPro.isEmpty() || codPro == QLatin1String("0") || codMun.isEmpty() || codMun == QLatin1String("0")
        || codMun == QLatin1String("000"))
        return QString();
    return primerValor(QStringLiteral("SELECT mun_des FROM %1 WHERE mun_cod = ? AND mun_clave = ?").arg(municipiosEmpresas()),
                       {qint64(numeroInicial(codPro)), codMun}, val().ConnQvinto, QStringLiteral("mun_des"));
}

QString clsDirConKex::CargaMunicipio(const QString &codMun)
{
    // Needs the full code of province and municipality, such as 28079; any other length gives an
    // empty name.
    if (codMun.size() != 5) return QString();
    const QString conn = val().ConnQvinto;
    return primerValor(QStringLiteral("SELECT mun_des FROM %1 WHERE %2 = ?")
                           .arg(municipios(), codigo5(conn, QStringLiteral("mun_cod"), QStringLiteral("mun_clave"))),
                       {codMun}, conn, QStringLiteral("mun_des"));
}

// Decides, for the NIF and street already in the members, whether the address exists or is a new
// one. A match takes that row's number and clears Anadir. Without a match it gets the next number,
// or 0 and the principal mark if the NIF has no rows.
void clsDirConKex::MirarDireccionTraspaso()
{
    Anadir = true;
    const QString conn = val().ConnOrigen;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM %1 WHERE dir_nif = ?").arg(dircon(conn)), ModSQL::Parametros{NIF}, conn);
    const bool hayFilas = !rs.Eof();
    bool coincide = false;
    while (!rs.Eof()) {
        // Blank members are filled from the rows as they are visited, so the first value found
        // stays, even when it comes from a row that does not match.
        if (Telef.isEmpty()) Telef = cad(rs, "dir_tel");
        if (Movil.isEmpty()) Movil = cad(rs, "dir_movil");
        if (Poblacion.isEmpty()) Poblacion = cad(rs, "dir_pob");
        if (Numero.isEmpty()) Numero = cad(rs, "dir_num");
        if (CPostal.isEmpty()) CPostal = cad(rs, "dir_cpo");
        if (Piso.isEmpty()) Piso = cad(rs, "dir_pis");
        if (cad(rs, "dir_dom") == Calle && cad(rs, "dir_num").right(4) == Numero.right(4)) {
            Anadir = false;
            Ndir = ent(rs, "dir_ndir");
            coincide = true;
            break;
        }
        rs.MoveNext();
    }
    ModSQL::CierraRs(rs);
    if (coincide) return;
    if (hayFilas) {
        Ndir = DameNumDir(NIF).toInt();
    } else {
        Ndir = 0;
        Principal = true;
    }
}

bool clsDirConKex::ExisteDireccion(const QString &nif, int ndir, const QString &pais)
{
    const QString conn = val().ConnZavoruzadi;
    QString sql = QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ? AND dir_ndir = ?").arg(dircon(conn));
    ModSQL::Parametros p{nif, ndir};
    if (!pais.isEmpty()) {
        // Hidden addresses are left out only when a country is given; without one they count as
        // existing.
        sql += QStringLiteral(" AND dir_pais = ? AND COALESCE(dir_baja, '') <> 'S'");
        p << pais;
    }
    return ModSQL::ExisteRegistro(sql, p, conn);
}

void clsDirConKex::AbrePantaDirecciones(const QString &nif)
{
    const QString conn = val().ConnOrigen;
    // A NIF without addresses opens no window and leaves Principal as it was.
    if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM %1 WHERE dir_nif = ?").arg(dircon(conn)), {nif}, conn))
        return;
    PeticionDirecciones p;
    p.NIF = nif;
    p.Todas = true;
    p.Ndir = Ndir;
    // Only the principal mark is taken from the answer; the address loaded in the object does not
    // change.
    Principal = VentanaDirecciones::Muestra(p).DirPrincipal;
}

QString clsDirConKex::DameClavePais(const QString &codigo)
{
    if (codigo.isEmpty() || codigo == QLatin1String("724")) return QStringLiteral("ES");
    const QString r = primerValor(QStringLiteral("SELECT clave FROM %1 WHERE codigo = ?").arg(paises()), {codigo},
                                  val().ConnComun, QStringLiteral("clave"));
    // A code that is not in the table also gives ES, so the result cannot show that a country was
    // unknown.
    return r.isEmpty() ? QStringLiteral("ES") : r;
}

QString clsDirConKex::DameCodigoPais(const QString &clave)
{
    if (clave.isEmpty() || clave == QLatin1String("ES")) return QStringLiteral("724");
    const QString r = primerValor(QStringLiteral("SELECT codigo FROM %1 WHERE clave = ?").arg(paises()), {clave},
                                  val().ConnComun, QStringLiteral("codigo"));
    // The same rule in the other direction: an unknown key gives 724.
    return r.isEmpty() ? QStringLiteral("724") : r;
}

bool clsDirConKex::EsPrimeraDireccion()
{
    const QString conn = val().ConnZavoruzadi;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT MIN(dir_ndir) AS m FROM %1 WHERE dir_nif = ?").arg(dircon(conn)),
                   ModSQL::Parametros{NIF}, conn);
    int m = 0;
    if (!rs.Eof()) {
        const Valor v = rs.campo(QStringLiteral("m"));
        // MIN over no rows is null and counts as 0, so an object with Ndir 0 is the first address
        // of a NIF that has none stored.
        m = v.esNulo() ? 0 : int(v.aNumero());
    }
    ModSQL::CierraRs(rs);
    return Ndir == m;
}
