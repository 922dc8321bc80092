/*
 * Flattens an entity's stored 184 return into a work table, one block of rows per participant, and
 * prints the certificates from it. PreparaTabla clears the earlier rows, RellenaCertificados
 * writes the new ones, and ImprimeCertificados184 runs both and reads the result back in report
 * order. The Usu column holds Equipo when rows are written, cleared and read, which keeps the rows
 * of different users of the table apart. One working row is reused during the whole fill, so a
 * value stays in it until something overwrites or clears it.
 */
#include "reports/certificados184.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace GenCert184 {

namespace {

// The SQL type is kept as text because it serves twice: to create the table and to choose the
// column's empty value in inicializa.
struct Columna {
    const char *nombre;
    const char *tipo;
};
// The columns in their order of creation.
const Columna kColumnas[40] = {
    {"ano", "SMALLINT"}, {"NifEmp", "VARCHAR(15)"}, {"NomEmp", "VARCHAR(50)"}, {"DirEmp", "VARCHAR(50)"},
    {"NumEmp", "VARCHAR(4)"}, {"CPosEmp", "VARCHAR(5)"}, {"CMunEmp", "VARCHAR(5)"}, {"MunEmp", "VARCHAR(30)"},
    {"CProEmp", "VARCHAR(2)"}, {"ProvEmp", "VARCHAR(30)"}, {"NifCom", "VARCHAR(15)"}, {"NifRCom", "VARCHAR(15)"},
    {"NomCom", "VARCHAR(50)"}, {"DirCom", "VARCHAR(50)"}, {"CProCom", "VARCHAR(2)"}, {"ProvCom", "VARCHAR(30)"},
    {"PaisCom", "VARCHAR(2)"}, {"ClParCom", "SMALLINT"}, {"MEntCom", "VARCHAR(1)"}, {"NDiasCom", "INTEGER"},
    {"PParCom", "DOUBLE PRECISION"}, {"Clave", "VARCHAR(2)"}, {"SubCla", "VARCHAR(2)"}, {"Ing", "DOUBLE PRECISION"},
    {"Gtos", "DOUBLE PRECISION"}, {"RAtrib", "DOUBLE PRECISION"}, {"Porcen", "DOUBLE PRECISION"},
    {"Reduc", "DOUBLE PRECISION"}, {"Pais", "VARCHAR(2)"}, {"NifCes", "VARCHAR(15)"}, {"NomCes", "VARCHAR(50)"},
    {"TAct", "VARCHAR(1)"}, {"Reg", "VARCHAR(1)"}, {"Epi", "VARCHAR(4)"}, {"Usu", "VARCHAR(20)"}, {"FecAdq", "DATE"},
    {"RefCat", "VARCHAR(25)"}, {"ProvDed", "DOUBLE PRECISION"}, {"ClaveDec", "VARCHAR(1)"},
    {"PorcenTitu", "DOUBLE PRECISION"}};

QString conn() { return Mmain::Valores().ConnModelos; }
QString equipo() { return Mmain::Valores().Equipo; }

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(c))); }
double numero(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QString::fromLatin1(c))).numero(); }
// Empty parts keep their blank: "CL", "MAYOR", "" and "2" give two blanks before the 2.
QString junta(const QStringList &partes) { return partes.join(QLatin1Char(' ')); }

// The working row: one value per column, by name.
using Linea = QVariantMap;

// The type decides the start value: VARCHAR columns get empty text, the others 0. The DATE column
// would get a number that way, so FecAdq is set afterwards, with the other values that do not
// start empty.
void inicializa(Linea &l)
{
    for (const Columna &c : kColumnas) {
        const QString t = QString::fromLatin1(c.tipo);
        l[QString::fromLatin1(c.nombre)] = t.startsWith(QLatin1String("VARCHAR")) ? QVariant(QString()) : QVariant(0.0);
    }
    l[QStringLiteral("ano")] = Edition::actual().ano();
    l[QStringLiteral("Usu")] = equipo();
    l[QStringLiteral("NumEmp")] = QStringLiteral("0");
    l[QStringLiteral("FecAdq")] = QvaRCom::FechaCero();
}

// Names, marks and values are gathered in one pass over kColumnas, so their positions agree
// whatever the order of the table's own columns. Adjustments are made to a copy of the value, and
// the working row keeps the original.
void inserta(const Linea &l)
{
    QStringList nombres, marcas;
    ModSQL::Parametros p;
    for (const Columna &c : kColumnas) {
        const QString n = QString::fromLatin1(c.nombre);
        nombres << n;
        marcas << QStringLiteral("?");
        QVariant v = l.value(n);
        // Cut to the width of the column: "12345" is stored as "1234".
        if (n == QLatin1String("NumEmp"))
            v = v.toString().left(4);
        else if (n == QLatin1String("FecAdq") && QvaRCom::EsFechaCero(v.toDate()))
            v = QDate(1900, 1, 1);   // the empty date as the table keeps it
        p << v;
    }
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO LAtribRen16 (") + nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       p, conn());
}

// Clears what an income line may have set. Clave, SubCla, ClaveDec and PorcenTitu are not touched,
// so the caller has to set or clear those itself.
void limpiaLinea(Linea &l, bool conRefCat)
{
    for (const char *c : {"Pais", "NifCes", "NomCes", "TAct", "Reg", "Epi"})
        l[QString::fromLatin1(c)] = QString();
    for (const char *c : {"Ing", "Gtos", "RAtrib", "Porcen"})
        l[QString::fromLatin1(c)] = 0.0;
    if (conRefCat) {
        l[QStringLiteral("RefCat")] = QString();
        l[QStringLiteral("Reduc")] = 0.0;
        l[QStringLiteral("FecAdq")] = QvaRCom::FechaCero();
    }
}

// The values of an income line by its key; true when it is a property line (key C).
bool valoresLinea(Linea &l, const Recordset &rs)
{
    // Only the columns that the key uses are set and the rest stay as they are, so limpiaLinea
    // must come first. An unknown key changes nothing and gives false.
    const QString clave = texto(rs, "Clave").trimmed();
    const QString sub = texto(rs, "SubClave").trimmed();
    auto importes = [&] {
        l[QStringLiteral("Ing")] = numero(rs, "Ingresos");
        l[QStringLiteral("Gtos")] = numero(rs, "Gastos");
        l[QStringLiteral("RAtrib")] = numero(rs, "Atribuible");
    };
    // Moves the attributable amount into Reduc and zeroes the three income columns, so it has to
    // run after importes, which would fill them again. With Ingresos 1000, Gastos 200, Atribuible
    // 800 and Porcentaje 40, the row ends with Ing, Gtos and RAtrib 0, Porcen 40 and Reduc 800.
    auto porcentaje = [&] {
        l[QStringLiteral("Ing")] = 0.0;
        l[QStringLiteral("Gtos")] = 0.0;
        l[QStringLiteral("RAtrib")] = 0.0;
        l[QStringLiteral("Porcen")] = numero(rs, "Porcentaje");
        l[QStringLiteral("Reduc")] = numero(rs, "Atribuible");
    };
    auto pais = [&] { l[QStringLiteral("Pais")] = texto(rs, "Pais"); };
    auto cesionario = [&] {
        l[QStringLiteral("NifCes")] = texto(rs, "Nif");
        l[QStringLiteral("NomCes")] = texto(rs, "RSocial");
    };
    bool inmueble = false;
    if (clave == QLatin1String("A")) {
        importes();
        if (sub == QLatin1String("03") || sub == QLatin1String("04"))
            pais();
        else if (sub == QLatin1String("05"))
            porcentaje();
    } else if (clave == QLatin1String("B")) {
        pais();
        l[QStringLiteral("Ing")] = numero(rs, "Ingresos");
        cesionario();
    } else if (clave == QLatin1String("C")) {
        importes();
        l[QStringLiteral("RefCat")] = texto(rs, "RefCat");
        // Only this key gives true, which makes the caller look up the participant's shares in the
        // properties.
        inmueble = true;
        if (sub == QLatin1String("02"))
            pais();
        else if (sub == QLatin1String("03"))
            porcentaje();
    } else if (clave == QLatin1String("D")) {
        importes();
        l[QStringLiteral("TAct")] = texto(rs, "TipoAct");
        l[QStringLiteral("Reg")] = texto(rs, "Regimen");
        l[QStringLiteral("Epi")] = texto(rs, "IAE");
        pais();
        if (sub == QLatin1String("03"))
            porcentaje();
    } else if (clave == QLatin1String("E")) {
        importes();
        l[QStringLiteral("FecAdq")] = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("FecAdq")));
        cesionario();
    } else if (clave == QLatin1String("F") || clave == QLatin1String("G") || clave == QLatin1String("M")) {
        l[QStringLiteral("Ing")] = numero(rs, "Ingresos");
        l[QStringLiteral("Gtos")] = numero(rs, "Gastos");
        pais();
    } else if (clave == QLatin1String("H")) {
        importes();
        l[QStringLiteral("Porcen")] = numero(rs, "Porcentaje");
    } else if (clave == QLatin1String("I") || clave == QLatin1String("J") || clave == QLatin1String("K")) {
        l[QStringLiteral("Ing")] = numero(rs, "Ingresos");
    } else if (clave == QLatin1String("L")) {
        l[QStringLiteral("Ing")] = numero(rs, "Ingresos");
        pais();
    }
    return inmueble;
}

// Key, subkey and amounts go into the working row even when escribe is false, so a summary that is
// not written still changes what the next call starts from. An invalid gtos keeps the Gtos already
// there, whereas 0.0 overwrites it.
void resumen(Linea &l, const char *clave, const char *sub, double ing, const QVariant &gtos, bool escribe)
{
    l[QStringLiteral("Clave")] = QString::fromLatin1(clave);
    l[QStringLiteral("SubCla")] = QString::fromLatin1(sub);
    l[QStringLiteral("Ing")] = ing;
    if (gtos.isValid())
        l[QStringLiteral("Gtos")] = gtos;
    if (escribe)
        inserta(l);
}

}

// Has to run before RellenaCertificados, which only adds rows: without it a second run would
// double them. An existing table loses just the rows of this Equipo. The two spellings of the
// table name are one to SQL, which ignores case in unquoted names.
void PreparaTabla()
{
    if (ModSQL::ExisteTabla(QStringLiteral("latribren16"), QStringLiteral("usu"), conn())) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM latribren16 WHERE usu = ?"), {equipo()}, conn());
        return;
    }
    QStringList defs;
    for (const Columna &c : kColumnas)
        defs << QString::fromLatin1(c.nombre) + QLatin1Char(' ') + QString::fromLatin1(c.tipo);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE LAtribRen16 (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')'), conn());
}

// Writes for each participant, in this order, the entity's income lines, a marker, the property
// shares and the summaries. The income lines belong to the entity and are repeated under every
// participant, so 3 participants and 5 lines give 15 such rows. An entity with no X line in
// mod1841 gives no rows at all.
void RellenaCertificados(long emp, int, const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool todos = nif.trimmed().isEmpty() || nif == QLatin1String("T");
    QString sql = QStringLiteral(
        "SELECT m.ano AS ano184, m.cif AS cif184, d.dir_ape1, d.dir_ape2, d.dir_nom, d.dir_sig, d.dir_dom, d.dir_num, "
        "d.dir_cpo, d.dir_cpro, d.dir_cmun, d.dir_pro, d.dir_mun, l.*, p.des AS desprov FROM mod184 m "
        "INNER JOIN zavoruzadi.dircon d ON m.cif = d.dir_nif AND m.ndir = d.dir_ndir "
        "INNER JOIN mod1841 l ON l.emp = m.emp AND l.ano = m.ano AND l.apli = m.apli AND l.clave = 'X'");
    ModSQL::Parametros p;
    // This condition sits in the join, ahead of the marks in the WHERE, so its value has to be
    // bound first.
    if (!todos) {
        sql += QStringLiteral(" AND l.nif = ?");
        p << nif;
    }
    // The left join keeps a participant whose province code has no entry in provincias.
    sql += QStringLiteral(" LEFT JOIN comun.provincias p ON p.cod = l.codpro WHERE m.emp = ? AND m.ano = ? AND m.apli = ? "
                          "ORDER BY m.emp, l.nif, l.clave, l.refcat");
    p << qint64(emp) << ano << v.Apli;
    Recordset socios;
    ModSQL::AbreRs(socios, sql, p, conn());

    Linea l;
    inicializa(l);
    for (; !socios.Eof(); socios.MoveNext()) {
        l[QStringLiteral("ano")] = int(numero(socios, "ano184"));
        l[QStringLiteral("NifEmp")] = texto(socios, "cif184");
        l[QStringLiteral("NomEmp")] = junta({texto(socios, "dir_ape1"), texto(socios, "dir_ape2"), texto(socios, "dir_nom")});
        l[QStringLiteral("DirEmp")] = junta({texto(socios, "dir_sig"), texto(socios, "dir_dom")});
        l[QStringLiteral("NumEmp")] = texto(socios, "dir_num");
        l[QStringLiteral("CPosEmp")] = texto(socios, "dir_cpo");
        l[QStringLiteral("CMunEmp")] = texto(socios, "dir_cmun");
        l[QStringLiteral("MunEmp")] = texto(socios, "dir_mun");
        l[QStringLiteral("CProEmp")] = texto(socios, "dir_cpro");
        l[QStringLiteral("ProvEmp")] = texto(socios, "dir_pro");
        l[QStringLiteral("NifCom")] = texto(socios, "Nif");
        l[QStringLiteral("NifRCom")] = texto(socios, "NifRep");
        l[QStringLiteral("NomCom")] = texto(socios, "RSocial");
        l[QStringLiteral("DirCom")] = junta({texto(socios, "Com_Sig"), texto(socios, "Com_Dir"), texto(socios, "Com_num"),
                                             texto(socios, "Com_pis"), texto(socios, "Com_pue")});
        const QString pro = texto(socios, "CodPro").trimmed();
        l[QStringLiteral("CProCom")] = pro.isEmpty() ? QStringLiteral("0") : pro;
        l[QStringLiteral("ProvCom")] = texto(socios, "desprov");
        l[QStringLiteral("PaisCom")] = texto(socios, "Pais");
        // The participant type is a text column of one character: its digit is the key.
        bool clave = false;
        const int clPar = texto(socios, "TipoAct").trimmed().toInt(&clave);
        // Text that is no number, or a number outside 0 to 255, gives 0: "3" stays 3 and "X"
        // becomes 0.
        l[QStringLiteral("ClParCom")] = clave && clPar >= 0 && clPar <= 255 ? clPar : 0;
        l[QStringLiteral("MEntCom")] = texto(socios, "Regimen");
        l[QStringLiteral("NDiasCom")] = int(numero(socios, "NumDias"));
        l[QStringLiteral("PParCom")] = numero(socios, "Porcentaje");
        bool inmuebles = false;

        Recordset lineas;
        ModSQL::AbreRs(lineas,
                       QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? AND ano = ? AND apli = ? AND clave <> 'X' AND clave <> 'Z' "
                                      "ORDER BY clave, subclave, apunte"),
                       {qint64(emp), ano, v.Apli}, conn());
        for (; !lineas.Eof(); lineas.MoveNext()) {
            limpiaLinea(l, true);
            l[QStringLiteral("Clave")] = texto(lineas, "Clave");
            l[QStringLiteral("SubCla")] = texto(lineas, "SubClave");
            // The call has to stand left of the ||: the other way round, the first property line
            // would keep valoresLinea from running for the lines after it.
            inmuebles = valoresLinea(l, lineas) || inmuebles;
            inserta(l);
        }
        // The marker row carries none of the last line's values.
        limpiaLinea(l, true);
        // Written for every participant, so that one without income lines still has a row in the
        // work table.
        l[QStringLiteral("Clave")] = QStringLiteral("Z1");
        l[QStringLiteral("SubCla")] = QStringLiteral("1");
        inserta(l);

        if (inmuebles) {
            Recordset partes;
            // Shares are found by the participant's Apunte, and each is joined back to its
            // property line to get the reference. The inner joins leave out a share whose line or
            // reference is not found.
            ModSQL::AbreRs(partes,
                           QStringLiteral("SELECT s.rendimiento, s.reduc, s.clavedec, s.porcentitu, i.refcat AS refinm FROM mod184s s "
                                          "INNER JOIN mod1841 i ON i.emp = s.emp AND i.apli = s.apli AND i.ano = s.ano "
                                          "AND i.apunte = s.apunteinm AND i.clave = s.claveinm AND i.subclave = s.subclaveinm "
                                          "INNER JOIN zavoruzadi.refcat r ON r.ref = i.refcat "
                                          "WHERE s.emp = ? AND s.apli = ? AND s.ano = ? AND s.clave = 'X' AND s.apunte = ?"),
                           {qint64(emp), v.Apli, ano, socios.campo(QStringLiteral("Apunte")).aVariant()}, conn());
            for (; !partes.Eof(); partes.MoveNext()) {
                // Subkey C keeps these rows apart from the ZC summary further down, which has
                // subkey 1. Gtos carries the reduction here.
                l[QStringLiteral("Clave")] = QStringLiteral("ZC");
                l[QStringLiteral("SubCla")] = QStringLiteral("C");
                l[QStringLiteral("RefCat")] = texto(partes, "refinm");
                l[QStringLiteral("Ing")] = numero(partes, "rendimiento");
                l[QStringLiteral("Gtos")] = numero(partes, "reduc");
                l[QStringLiteral("ClaveDec")] = texto(partes, "clavedec");
                l[QStringLiteral("PorcenTitu")] = numero(partes, "porcentitu");
                inserta(l);
            }
            // limpiaLinea does not cover these two, so without this the summaries would repeat the
            // last share's values.
            l[QStringLiteral("ClaveDec")] = QString();
            l[QStringLiteral("PorcenTitu")] = 0.0;
        }
        l[QStringLiteral("RefCat")] = QString();
        // The summary rows carry no amount of the rows before them.
        l[QStringLiteral("Gtos")] = 0.0;

        auto m = [&](const char *c) { return numero(socios, c); };
        // This row passes no gtos and relies on the 0 just set. A summary is written when one of
        // its amounts differs from 0, negative ones included.
        resumen(l, "ZA", "1", m("M1"), QVariant(), m("M1") != 0);
        resumen(l, "ZA", "2", m("M2"), m("MR2"), m("M2") != 0 || m("MR2") != 0);
        resumen(l, "ZC", "1", m("M3"), m("MR3"), m("M3") != 0 || m("MR3") != 0);
        // Meant for the ZD row alone: set after the ZC summary and cleared again before ZE.
        l[QStringLiteral("ProvDed")] = m("ProvDed");
        resumen(l, "ZD", "1", m("M4"), m("MR4"), m("M4") != 0 || m("MR4") != 0);
        l[QStringLiteral("Gtos")] = 0.0;
        l[QStringLiteral("ProvDed")] = 0.0;
        resumen(l, "ZE", "1", m("M5"), 0.0, m("M5") != 0);
        const struct {
            const char *clave;
            const char *prefijo;
            int desde, hasta;
        } grupos[] = {{"ZF", "M", 6, 7}, {"ZG", "M", 8, 9}, {"ZM", "M", 10, 11}, {"ZI", "PI", 1, 6}, {"ZJ", "PJ", 1, 6}, {"ZR", "R", 1, 5}};
        // The source column is the prefix plus the number, while the subkey restarts at 1 in each
        // group: in ZM, M10 gives subkey 1 and M11 subkey 2.
        for (const auto &g : grupos)
            for (int i = g.desde; i <= g.hasta; ++i) {
                const QByteArray col = QByteArray(g.prefijo) + QByteArray::number(i);
                const QByteArray sub = QByteArray::number(i - g.desde + 1);
                resumen(l, g.clave, sub.constData(), m(col.constData()), 0.0, m(col.constData()) != 0);
            }
    }
}

void ImprimeCertificados184(long emp, int ano, const QString &nif)
{
    PreparaTabla();
    RellenaCertificados(emp, ano, nif);
    Recordset rs;
    // Reading the rows back gives them the order by participant, key and subkey, which the order
    // of insertion does not ensure. PreparaTabla has made sure of the table, so a return without
    // participants ends in the message below.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM latribren16 WHERE usu = ? ORDER BY nifcom, clave, subcla"), {equipo()}, conn());
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return;
    }
    ListasInforme &l = Mmain::Informes();
    // The lists are shared with other reports, so they are emptied before Usu is set; the other
    // way round the formula would be lost.
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Usu"), Valor(equipo())};
    MICristal::ImprimeInforme(rs, kPlantilla, true);
}

}
