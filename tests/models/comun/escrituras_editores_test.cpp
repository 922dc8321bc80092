// Every writing action the editors declare (EscriturasEditor), run as the clerk runs it
// on an editor open on a stored return, after a second workstation on its own
// connection locked it, filed it, changed one of its lines or deleted one since the
// editor read it; every question answered "Sí". Each is refused in the program's
// words (who, when, and the offer to read the return again) and writes nothing: the
// return's rows are as the other workstation left them. An editor that declares an
// action and has no case here fails the test.

#include "codelists/leexmlaeat.h"
#include "carpetas_prueba.h"
#include "models/comun/win/escrituras_editor.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/entorno_modelos.h"
#include "models/m347/win/frm347.h"
#include "support/generacion_prueba.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// Answers "Sí" (or "Aceptar") to every message, and records them.
class SiATodo : public Guion {
public:
    // The reply is handed to Guion before the base call, because that call is what returns it.
    // Queued here, one per message, it holds for however many questions an action asks, with no
    // count fixed beforehand.
    int mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones, int anchos) override
    {
        responde(ComunI::vbYes);
        return Guion::mensaje(texto, codigo, titulo, botones, anchos);
    }
};

// An editor's stored return: its rows, how the editor opens on it, the tables it
// writes and what the other workstation changes in a line of it.
struct Editor {
    // ventana does double duty: it opens the editor and it is matched against the window name of
    // each declared action. modelo goes into the histmod line. Both must point to string literals,
    // since editors are copied and outlive the function that builds them.
    const char *ventana, *modelo;
    // Period written to the histmod line, 0 for the returns opened without one. It has to agree
    // with the per column of the stored rows.
    int per;
    // Properties given to the window when it is opened. Their names are the window's own and
    // differ from the columns: the mensu column is Mensu, Mensu111 or Mensu303 depending on the
    // editor.
    QVariantMap apertura;
    // Table and row pairs, inserted in this order. The apli of each row is replaced by the
    // editor's apli on insertion, so the value set while building the list is just a default.
    QList<QPair<QString, QVariantMap>> filas;
    // The first table must have the columns bloqueo and list, because locking, filing and the
    // zeroing of empty boxes act on it. Each table listed is emptied before every case and enters
    // the fingerprint, so it needs an emp column.
    QStringList tablas;
    // Complete statements, run as they stand on the other workstation's connection. Where a return
    // has several lines they aim at different ones.
    QString cambiaLinea, borraLinea;
    // What the clerk does once the editor shows the return, before the other workstation writes.
    void (*prepara)(QWidget *) = nullptr;
    // The other workstation's deletion takes the return itself: there is nothing to read again.
    bool borraDeclaracion = false;
    // The program the editor runs in, where its writes show ("O": the 303's activity lines).
    const char *apli = "C";
};

// Fixture with company 1 registered and the program running. The stored returns are not created
// here: the test inserts them again for every case, since each case spoils them.
class EscriturasEditores : public EntornoModelo {
protected:
    // The program is started before the rows go in. Company 1, its tax number B00000001 and its
    // address 1 are the same values declaracion puts in every return, so a change here must be
    // made there too.
    void SetUp() override
    {
        EntornoModelo::SetUp();
        programa(QStringLiteral("C"));
        VentanasComunes::Instala();
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (1, 'C', 'B00000001', 1)"),
                           {}, db->conn(QStringLiteral("zavoruzadi")));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ejerconta (emp, ejer, EmpSII, ejer_devmen) VALUES (1, 2021, 'N', 'N')"), {},
                           db->conn(QStringLiteral("zavoruzadi")));
        direccion(QStringLiteral("B00000001"), QStringLiteral("FERRETERIA DEL EBRO SL"));
        // The property of the 184 entity's property line.
        InsertaFila(db->conn(QStringLiteral("zavoruzadi")), QStringLiteral("refcat"),
                    {{QStringLiteral("ref"), QStringLiteral("9872023VH5797S0001WX")}, {QStringLiteral("situ"), QStringLiteral("1")},
                     {QStringLiteral("naturaleza"), QStringLiteral("1")}});
        // The activity code of the prorrata lines.
        InsertaFila(db->conn(QStringLiteral("comun")), QStringLiteral("cnae2009"),
                    {{QStringLiteral("codigo"), QStringLiteral("641")}, {QStringLiteral("titulo"), QStringLiteral("INTERMEDIACION")}});
    }

    // The program ("C", "O") the workstation runs.
    void programa(const QString &apli)
    {
        // Called again in mid-test when an editor belongs to another program. The XML tables are
        // loaded per program, so they have to follow each start and not just the first.
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), apli);
    }

    // The boxes of the return's row left empty are 0, as a save leaves them; its period
    // date the end of its period.
    void ceros(const QString &tabla)
    {
        // A query that returns no rows is enough, as just the column names are wanted. The names
        // come from the table itself, so each model's own set of boxes is covered without a list.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), {}, modelos());
        // Takes c01 or b303_c7, in either case, and ingre. It leaves out cif, b349_base and
        // b347_cod, where no digits follow the c.
        const QRegularExpression caja(QStringLiteral("^(b\\w*_)?c\\d+$|^ingre$"), QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < rs.numCampos(); ++i) {
            const QString c = rs.nombreCampo(i);
            // The IS NULL condition keeps the figures the case has set: the 303 is stored with c01
            // = 100 and that value stays. Both %2 marks are filled by the one argument.
            if (caja.match(c).hasMatch())
                ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(tabla, c), {}, modelos());
            else if (c.compare(QLatin1String("fecper"), Qt::CaseInsensitive) == 0)
                ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET fecper = ? WHERE emp = 1").arg(tabla), {QDate(2021, 3, 31)},
                                   modelos());
        }
        ModSQL::CierraRs(rs);
    }

    // The rows of the company's return in the editor's tables, as one fingerprint.
    QByteArray huella(const Editor &e)
    {
        // The table name is hashed along with its rows, so a row moving from one table to another
        // changes the result. histmod is not among the editors' tables, so history lines do not
        // count in the comparison.
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString &t : e.tablas) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE emp = 1"), {}, modelos());
            QStringList filas;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList v;
                // Every column takes part, so a change to a field no case mentions is noticed as
                // well.
                for (int i = 0; i < rs.numCampos(); ++i)
                    v << rs.campo(i).aVariant().toString();
                // Control characters separate fields (1F), rows (1E) and the table name (1D), so
                // that values "ab", "c" and "a", "bc" do not give the same text.
                filas << v.join(QChar(0x1f));
            }
            ModSQL::CierraRs(rs);
            // The query sets no order and an engine may return the same rows in another one after
            // an update. Sorting makes the fingerprint depend on the content alone; repeated rows
            // are kept.
            filas.sort();
            h.addData((t + QChar(0x1d) + filas.join(QChar(0x1e))).toUtf8());
        }
        return h.result();
    }
};

// Adds year, program and company to a line's columns. The caller's values are inserted last and
// win over these defaults. Map keys are case sensitive, so "Emp" would be added beside "emp", not
// replace it.
QVariantMap clave(const QVariantMap &m)
{
    QVariantMap r{{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 1}};
    for (auto i = m.cbegin(); i != m.cend(); ++i)
        r.insert(i.key(), i.value());
    return r;
}

// Here the fixed values go in last and win over the caller's, the reverse of clave. list 'G' and
// bloqueo 'N' are the starting state that the other workstation turns into 'T' and 'S' when it
// files or locks the return.
QVariantMap declaracion(const QVariantMap &m)
{
    QVariantMap r = clave(m);
    r.insert(QStringLiteral("cif"), QStringLiteral("B00000001"));
    r.insert(QStringLiteral("ndir"), 1);
    r.insert(QStringLiteral("list"), QStringLiteral("G"));
    r.insert(QStringLiteral("bloqueo"), QStringLiteral("N"));
    return r;
}

// Shared by the mensu column of the rows and by the opening properties, so that the editor is
// opened on the return that was stored.
const QString kT = QStringLiteral("T");

// Must run with the program started, as one of the values is read from Mmain::Valores(). The small
// functions inside build the returns that share a shape; the rest are written out whole.
QList<Editor> editores()
{
    const auto s = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    QList<Editor> l;
    l << Editor{"Frm390", "390", 0, {{QStringLiteral("Emp"), 1}},
                {{QStringLiteral("mod390"), declaracion({})},
                 {QStringLiteral("act390"), clave({{QStringLiteral("cif"), s("B00000001")}, {QStringLiteral("Lin"), 1},
                                                   {QStringLiteral("AT01"), s("641")}, {QStringLiteral("AC22"), 5.0}})},
                 {QStringLiteral("act390"), clave({{QStringLiteral("cif"), s("B00000001")}, {QStringLiteral("Lin"), 2},
                                                   {QStringLiteral("AT01"), s("642")}, {QStringLiteral("AC22"), 6.0}})},
                 {QStringLiteral("prorra390"), clave({{QStringLiteral("cif"), s("B00000001")}, {QStringLiteral("Lin"), 1},
                                                      {QStringLiteral("ProT01"), s("VENTAS")}, {QStringLiteral("ProT02"), s("641")},
                                                      {QStringLiteral("Pro01"), 1000.0}, {QStringLiteral("Pro02"), 800.0},
                                                      {QStringLiteral("ProT03"), s("G")}, {QStringLiteral("Pro03"), 80}})}},
                {QStringLiteral("mod390"), QStringLiteral("act390"), QStringLiteral("prorra390")},
                "UPDATE act390 SET AC22 = 77 WHERE emp = 1 AND Lin = 1",
                "DELETE FROM act390 WHERE emp = 1 AND Lin = 2"};
    const auto linea349 = [&](int lin, const char *nif) {
        QVariantMap m = declaracion({{QStringLiteral("per"), 1}, {QStringLiteral("mensu"), kT}, {QStringLiteral("b349_lin"), lin},
                                     {QStringLiteral("b349_tipo"), s("A")}, {QStringLiteral("b349_pais"), s("FR")},
                                     {QStringLiteral("b349_nif"), s(nif)}, {QStringLiteral("b349_nombr"), s("OPERADOR")},
                                     {QStringLiteral("b349_base"), 100.0 * lin}});
        return QPair<QString, QVariantMap>{QStringLiteral("mod349"), m};
    };
    // With the lines as the return's rows, locking or filing by emp = 1 marks both of them at
    // once.
    l << Editor{"Frm349", "349", 1, {{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), 1}, {QStringLiteral("Mensu"), kT}},
                {linea349(1, "12345678901"), linea349(2, "98765432109")},
                {QStringLiteral("mod349")},
                "UPDATE mod349 SET b349_base = 77 WHERE emp = 1 AND b349_lin = 1",
                "DELETE FROM mod349 WHERE emp = 1 AND b349_lin = 2"};
    // aln is 'S' for the party that has a lease row in mod347arr and 'N' for the one without, so
    // that the two tables agree.
    const auto parte347 = [&](int cod, const char *nif, const char *aln) {
        QVariantMap m = declaracion({{QStringLiteral("b347_cod"), cod}, {QStringLiteral("b347_cla"), s("B")}, {QStringLiteral("code"), 0},
                                     {QStringLiteral("b347_nif"), s(nif)}, {QStringLiteral("b347_ape1"), s("CLIENTE SA")},
                                     {QStringLiteral("b347_nom"), s("CLIENTE")},
                                     {QStringLiteral("b347_cpro"), s("50")}, {QStringLiteral("b347_imp"), 5000.0},
                                     {QStringLiteral("b347_imp1t"), 5000.0}, {QStringLiteral("b347_aln"), s(aln)},
                                     {QStringLiteral("b347_rev"), s("N")}});
        return QPair<QString, QVariantMap>{QStringLiteral("mod347"), m};
    };
    // The change falls on the lease, in the second table, while the deletion takes party 2, which
    // has no lease and so leaves no row without its party. The cast in the preparation holds
    // because it runs on the window found under the name Frm347.
    l << Editor{"Frm347", "347", 0, {{QStringLiteral("Emp"), 1}},
                {parte347(1, "A50000009", "S"), parte347(2, "B50000009", "N"),
                 {QStringLiteral("mod347arr"),
                  clave({{QStringLiteral("code"), 0}, {QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347_cla"), s("B")},
                         {QStringLiteral("b347arr_cod"), 1}, {QStringLiteral("b347arr_impa"), 5000.0},
                         {QStringLiteral("b347arr_situa"), s("1")}, {QStringLiteral("b347arr_refa"), s("1234567AB1234C0001XY")},
                         {QStringLiteral("b347arr_siga"), s("CL")}, {QStringLiteral("b347arr_doma"), s("MAYOR")},
                         {QStringLiteral("b347arr_tiponum"), s("NUM")}, {QStringLiteral("b347arr_numa"), s("1")},
                         {QStringLiteral("b347arr_cppa"), s("50")}})}},
                {QStringLiteral("mod347"), QStringLiteral("mod347arr")},
                "UPDATE mod347arr SET b347arr_impa = 77 WHERE emp = 1",
                "DELETE FROM mod347 WHERE emp = 1 AND b347_cod = 2",
                // The key of the sales, whose parties have leases.
                [](QWidget *w) { static_cast<Frm347 *>(w)->SeleccionaClave(QStringLiteral("B")); }};
    // The per-party statements: two lines of key A, one figure of each.
    const auto partes = [&](const char *ventana, const char *m, const char *cifra, const QVariantMap &mas = {}) {
        // For "190" these are the table mod190 and the column prefix b190_.
        const QString t = QStringLiteral("mod") + QLatin1String(m), b = QStringLiteral("b") + QLatin1String(m) + QLatin1Char('_');
        QList<QPair<QString, QVariantMap>> filas;
        for (int cod : {1, 2})
            filas << QPair<QString, QVariantMap>{
                t, declaracion({{b + QStringLiteral("cod"), cod}, {b + QStringLiteral("cla"), s("A")}, {QStringLiteral("code"), 0},
                                {b + QStringLiteral("nif"), cod == 1 ? s("12345678Z") : s("87654321X")},
                                {b + QStringLiteral("nom"), s("PERCEPTOR")}, {b + QStringLiteral("rev"), s("N")},
                                {QLatin1String(cifra), 100.0 * cod}})};
        // The extra columns are put in after the common ones, so a statement could also replace
        // one of those.
        for (auto &[t, fila] : filas)
            for (auto i = mas.cbegin(); i != mas.cend(); ++i)
                fila.insert(i.key(), i.value());
        // The figure is passed as a whole column name because the models do not build it alike:
        // b190ertb but b193_imp. For the 190 the first statement becomes UPDATE mod190 SET
        // b190ertb = 77 WHERE emp = 1 AND b190_cod = 1.
        return Editor{ventana, m, 0, {{QStringLiteral("Emp"), 1}}, filas, {t},
                      QStringLiteral("UPDATE %1 SET %2 = 77 WHERE emp = 1 AND %3cod = 1").arg(t, QLatin1String(cifra), b),
                      QStringLiteral("DELETE FROM %1 WHERE emp = 1 AND %2cod = 2").arg(t, b)};
    };
    const auto act303 = [&](int lin) {
        return QPair<QString, QVariantMap>{
            QStringLiteral("act303"), clave({{QStringLiteral("cif"), s("B00000001")}, {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), kT},
                                             {QStringLiteral("tipact"), s("A")}, {QStringLiteral("lin"), lin},
                                             {QStringLiteral("AgCod"), s("12")}, {QStringLiteral("AgVolIng"), 1000.0 * lin}})};
    };
    // Runs in program "O": the rows are built with 'C' and get 'O' when inserted. The nullptr and
    // false are there to reach the last member by position.
    l << Editor{"Frm303", "303", 2, {{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), 2}, {QStringLiteral("Mensu303"), kT}},
                {{QStringLiteral("mod303"), declaracion({{QStringLiteral("per"), 2}, {QStringLiteral("mensu"), kT}, {QStringLiteral("c01"), 100.0}})},
                 act303(1), act303(2),
                 {QStringLiteral("prorra303"), clave({{QStringLiteral("lin"), 1}, {QStringLiteral("tipo"), s("A")},
                                                      {QStringLiteral("ProT01"), s("VENTAS")}, {QStringLiteral("ProT02"), s("641")},
                                                      {QStringLiteral("Pro01"), 1000.0},
                                                      {QStringLiteral("Pro02"), 800.0}, {QStringLiteral("Pro03"), 80}})}},
                {QStringLiteral("mod303"), QStringLiteral("act303"), QStringLiteral("prorra303")},
                QStringLiteral("UPDATE act303 SET AgVolIng = 77 WHERE emp = 1 AND lin = 1"),
                QStringLiteral("DELETE FROM act303 WHERE emp = 1 AND lin = 2"), nullptr, false, "O"};
    // The returns of one row: the other workstation changes the row, or deletes it.
    const auto unaFila = [&](const char *ventana, const char *m, int per, const QVariantMap &apertura, const QVariantMap &mas) {
        // The table name is lower case while modelo stays as given: "111PV" is stored in mod111pv
        // and logged in histmod as 111PV.
        const QString t = QStringLiteral("mod") + QString::fromLatin1(m).toLower();
        QVariantMap fila = declaracion(mas);
        fila.insert(QStringLiteral("per"), per);
        // With no lines to alter, the change is made to cif in the row itself. Deleting that row
        // removes the whole return, which is why borraDeclaracion is true and another message is
        // expected.
        return Editor{ventana, m, per, apertura, {{t, fila}}, {t},
                      QStringLiteral("UPDATE %1 SET cif = 'OTRO' WHERE emp = 1").arg(t),
                      QStringLiteral("DELETE FROM %1 WHERE emp = 1").arg(t), nullptr, true};
    };
    // prop names the window's property for mensu, which varies from one editor to another. Without
    // it the property is left out, as for the 202 and the returns of a member.
    const auto periodo = [](int per, const char *prop = nullptr, const char *mensu = "T") {
        QVariantMap a{{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), per}};
        if (prop)
            a.insert(QLatin1String(prop), QString::fromLatin1(mensu));
        return a;
    };
    const QVariantMap trimestral{{QStringLiteral("mensu"), kT}};
    // The member's dni and ndni in the row must equal the DniComu and NdirComu used to open the
    // editor just below.
    const QVariantMap comunero{{QStringLiteral("mensu"), kT}, {QStringLiteral("dni"), s("12345678Z")}, {QStringLiteral("ndni"), 1}};
    QVariantMap abreComunero = periodo(1);
    abreComunero.insert(QStringLiteral("DniComu"), QStringLiteral("12345678Z"));
    abreComunero.insert(QStringLiteral("NdirComu"), 1);
    // The regime is taken from the running program instead of being written as a literal, so the
    // stored row carries the one the program has at that moment.
    QVariantMap conRegimen = trimestral;
    conRegimen.insert(QStringLiteral("reg"), Mmain::Valores().Regimen);
    // Window and model do not follow from each other: the 111 is edited in Frm110 and the 202 in
    // Frm202Nu. That is why both are given.
    l << unaFila("Frm110", "111", 1, periodo(1, "Mensu111"), conRegimen)
      << unaFila("Frm111PaisVasco", "111PV", 1, periodo(1, "Mensu111"), conRegimen)
      << unaFila("Frm115", "115", 1, periodo(1, "Mensu"), trimestral) << unaFila("Frm123", "123", 1, periodo(1, "Mensu"), trimestral)
      << unaFila("Frm130", "130", 1, abreComunero, comunero) << unaFila("Frm131", "131", 1, abreComunero, comunero)
      << unaFila("Frm202Nu", "202", 1, periodo(1), {});
    const auto linea184 = [&](int apunte) {
        return QPair<QString, QVariantMap>{QStringLiteral("mod1841"),
                                           clave({{QStringLiteral("Clave"), s("A")}, {QStringLiteral("Subclave"), QVariant(QStringLiteral("0%1").arg(apunte))},
                                                  {QStringLiteral("Apunte"), apunte}, {QStringLiteral("Ingresos"), 100.0 * apunte},
                                                  {QStringLiteral("atribuible"), 100.0 * apunte}})};
    };
    l << Editor{"Frm184", "184", 0, {{QStringLiteral("Emp"), 1}},
                {{QStringLiteral("mod184"), declaracion({})}, linea184(1), linea184(2),
                 // The entity's own line.
                 {QStringLiteral("mod1841"), clave({{QStringLiteral("Clave"), s("Z")}, {QStringLiteral("Subclave"), s("Z")},
                                                    {QStringLiteral("Apunte"), 0}, {QStringLiteral("regimen"), s("3")},
                                                    {QStringLiteral("tipoact"), s("4")}})},
                 // A member, of the whole.
                 {QStringLiteral("mod1841"), clave({{QStringLiteral("Clave"), s("X")}, {QStringLiteral("Apunte"), 3},
                                                    {QStringLiteral("nif"), s("12345678Z")}, {QStringLiteral("rsocial"), s("SOCIO")},
                                                    {QStringLiteral("porcentaje"), 100.0}, {QStringLiteral("TipoAct"), s("1")},
                                                    {QStringLiteral("NumDias"), 365}})},
                 // A property line, and the member's share of it.
                 {QStringLiteral("mod1841"), clave({{QStringLiteral("Clave"), s("C")}, {QStringLiteral("Subclave"), s("01")},
                                                    {QStringLiteral("Apunte"), 4}, {QStringLiteral("refcat"), s("9872023VH5797S0001WX")},
                                                    {QStringLiteral("Ingresos"), 1000.0}})},
                 {QStringLiteral("mod184s"), clave({{QStringLiteral("clave"), s("X")}, {QStringLiteral("apunte"), 3},
                                                    {QStringLiteral("lin"), 1}, {QStringLiteral("claveinm"), s("C")},
                                                    {QStringLiteral("subclaveinm"), s("01")}, {QStringLiteral("apunteinm"), 4},
                                                    {QStringLiteral("rendimiento"), 100.0}, {QStringLiteral("reduc"), 0.0},
                                                    {QStringLiteral("clavedec"), s("T")}, {QStringLiteral("porcentitu"), 0.0}})}},
                {QStringLiteral("mod184"), QStringLiteral("mod1841"), QStringLiteral("mod184s")},
                QStringLiteral("UPDATE mod1841 SET Ingresos = 77 WHERE emp = 1 AND Apunte = 1"),
                QStringLiteral("DELETE FROM mod1841 WHERE emp = 1 AND Apunte = 2")};
    // With the province and year (the 180's property without a cadastral reference) their saves check.
    l << partes("Frm190", "190", "b190ertb", {{QStringLiteral("b190_cpro"), s("50")}, {QStringLiteral("b190_eje"), s("2021")}})
      << partes("Frm180", "180", "b180ertb", {{QStringLiteral("b180_cpro"), s("50")}, {QStringLiteral("b180_refcat"), s("SINRC")}})
      << partes("Frm193", "193", "b193_imp", {{QStringLiteral("b193_cpro"), s("50")}, {QStringLiteral("b193_eje"), s("2021")}});
    return l;
}

// Each declared action is run against four changes, each from freshly stored rows: open the
// editor, let the other workstation write, take the fingerprint, run the action, compare. The
// order matters, since the editor must have read the return before the other's write and the
// fingerprint must be taken after it.
TEST_P(EscriturasEditores, CadaEscrituraDeUnEditorSobreUnaDeclaracionCambiadaPorOtroPuestoSeRechaza)
{
    const QList<EscriturasEditor::Escritura> escrituras = EscriturasEditor::Todas();
    // With an empty list the loops would check nothing and the test would pass.
    ASSERT_FALSE(escrituras.isEmpty());
    const QList<Editor> lista = editores();
    // accion is the code left in the history line.
    struct Cambio {
        const char *nombre, *accion;
    };
    // The names also choose the statement, by first letter and by the word "borrada", so they
    // cannot be reworded freely. "línea borrada" starts with l and is not taken for "bloqueada".
    const Cambio cambios[] = {{"bloqueada", "BLQ"}, {"presentada", "TEL"}, {"línea cambiada", "MOD"}, {"línea borrada", "MOD"}};
    for (const EscriturasEditor::Escritura &w : escrituras) {
        const auto e = std::find_if(lista.cbegin(), lista.cend(), [&](const Editor &x) { return w.ventana == QLatin1String(x.ventana); });
        // Recorded without stopping, so one run reports every editor that lacks a case and still
        // tries the others.
        if (e == lista.cend()) {
            ADD_FAILURE() << "El editor " << w.ventana.toStdString() << " declara " << w.accion.toStdString()
                          << " y no tiene declaración de prueba";
            continue;
        }
        const QString tabla = e->tablas.first();
        const QString apli = QString::fromLatin1(e->apli);
        // Checked for every action, so the program goes to "O" for the 303 and back to "C" for the
        // next editor that needs it.
        if (Mmain::Valores().Apli != apli)
            programa(apli);
        for (const Cambio &c : cambios) {
            SCOPED_TRACE((w.ventana + QLatin1Char(' ') + w.accion + QLatin1Char(' ') + QString::fromUtf8(c.nombre)).toStdString());
            // The previous case left its rows locked, filed or missing a line. Without this they
            // would still be there when the same rows are inserted again.
            for (const QString &t : e->tablas)
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + t, {}, modelos());
            // An entry from the previous case would otherwise remain beside the one this case
            // writes.
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), {}, modelos());
            // Taken by copy, so that setting apli does not alter the list, which serves every
            // action of this editor.
            for (auto [t, fila] : e->filas) {
                fila.insert(QStringLiteral("apli"), apli);
                inserta(t, fila);
            }
            // After the insertion, as it updates existing rows, and before the editor opens, so
            // that the editor reads the final values.
            ceros(tabla);
            // Created before the window, so messages shown while it opens are answered too.
            SiATodo g;
            AccionesPrincipal::Ejecuta(QString::fromLatin1(e->ventana), e->apertura);
            // Becomes null by itself if the window is destroyed during the action, which is what
            // the check at the end relies on.
            QPointer<QWidget> editor;
            for (QWidget *x : Ventanas::Cargadas())
                if (Ventanas::Nombre(x) == w.ventana)
                    editor = x;
            ASSERT_NE(editor, nullptr);
            // Lets work queued by the opening finish before anything is done on the window.
            QApplication::processEvents();
            if (e->prepara)
                e->prepara(editor);
            // The action's own preparation goes second, on top of the state the editor's
            // preparation has set, such as the key selected in the 347.
            if (w.prepara)
                w.prepara(editor);
            QApplication::processEvents();

            QString sql;
            if (c.nombre[0] == 'b')
                sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET bloqueo = 'S' WHERE emp = 1");
            else if (c.nombre[0] == 'p')
                sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET list = 'T', bloqueo = 'S' WHERE emp = 1");
            else
                sql = QByteArray(c.nombre).contains("borrada") ? e->borraLinea : e->cambiaLinea;
            // The change and its history line go in one transaction on another connection, so
            // neither is stored without the other. The line is dated a second ahead, which makes
            // it later than the editor's reading even when both happen within the same second.
            OtroPuesto otro(modelos());
            ASSERT_TRUE(otro.enTransaccion(
                {{sql, {}},
                 {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                                 "VALUES (?, 2021, 1, ?, ?, ?, ?, 'luis@PUESTO-B')"),
                  {QString::fromLatin1(e->modelo), apli, e->per, QString::fromLatin1(c.accion),
                   QDateTime::currentDateTime().addSecs(1)}}}))
                << otro.error().toStdString();
            const QByteArray suya = huella(*e);
            // Drops the messages of the opening, so that the count below concerns the action
            // alone.
            g.limpia();
            // A window of the action left open would wait for ever: closed, and said.
            QTimer vigia;
            // A modal window runs its own event loop inside the action, and the timer fires there
            // although the call has not returned. It repeats every second, so windows opened one
            // over another are closed in turn.
            QObject::connect(&vigia, &QTimer::timeout, [] {
                if (QWidget *m = QApplication::activeModalWidget()) {
                    ADD_FAILURE() << "ventana abierta por la acción: " << m->objectName().toStdString();
                    m->close();
                }
            });
            vigia.start(1000);
            w.ejecuta(editor);
            // Anything the action left queued runs now, so that a delayed write would show in the
            // comparison.
            QApplication::processEvents();
            vigia.stop();

            EXPECT_EQ(huella(*e), suya) << "escrito sobre lo del otro puesto";
            const bool borrada = e->borraDeclaracion && QByteArray(c.nombre).contains("borrada");
            const QStringList t = g.textos().filter(borrada ? QStringLiteral("La declaración ya no existe: otro puesto la ha borrado")
                                                            : QStringLiteral("Otro puesto ha cambiado esta declaración"));
            // None would mean the refusal was silent or worded otherwise; two, that the clerk was
            // told twice.
            EXPECT_EQ(t.size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
            for (const QString &x : t) {
                EXPECT_TRUE(x.contains(QStringLiteral("luis@PUESTO-B"))) << x.toStdString();
                // Compared with !borrada to check both ways: the offer must appear when the return
                // still exists and must be absent when it has been deleted.
                EXPECT_EQ(x.contains(QStringLiteral("¿Desea cargarla de nuevo?")), !borrada) << x.toStdString();
            }
            // Read again as the clerk asked, the editor stays open on the return.
            if (editor.isNull()) {
                ADD_FAILURE() << "el editor se ha cerrado tras el rechazo";
                // There is no window left to close, so the next change starts directly.
                continue;
            }
            // Closed while the script is still in place, so a question on closing gets its answer,
            // and before the next case looks for a window of the same name.
            editor->close();
            QApplication::processEvents();
        }
    }
}

// The whole set of actions and changes is repeated for each engine that motores() returns, with
// NombreMotor naming each instance.
INSTANTIATE_TEST_SUITE_P(Motores, EscriturasEditores, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
