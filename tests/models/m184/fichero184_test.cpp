// The 184 AEAT file, records worked out by hand: the type-1 record with the number
// of member records written, key A lines merged into one income record, a K 03
// record, a member's withholding record and a member without amounts; two companies
// with one NIF give one file and both returns become "T" and locked; the result
// list names what the checks before filing found.

#include "models/m184/entorno184.h"
#include "models/m184/fichero184.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "support/planes_directorio.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>

namespace {

// The suite is instantiated at the end over BaseDatosPrueba::motores(), so a test body runs once
// per database engine and must not depend on one engine's SQL. The handler registered in SetUp
// stores what it receives in the fixture's fields, which is how a test sees the outcome of a run.
class Fichero184 : public Entorno184 {
protected:
    // Entorno184::SetUp comes first because e is used straight after it. The folder is created and
    // written under RutaInter before arranca, so the path is already set when the application
    // starts up.
    void SetUp() override
    {
        Entorno184::SetUp();
        carpeta = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        // Stands in for the error window: it keeps the parameters the window would get and reads
        // the list file while the call is still in progress. The lambda captures this, so it must
        // be unregistered before the fixture is destroyed.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            ventana = p;
            QFile f(p.value(QStringLiteral("Fic")).toString());
            // If the file cannot be opened, relacion keeps its former content; the tests that need
            // it therefore look for particular lines instead of trusting that it was filled.
            if (f.open(QIODevice::ReadOnly))
                relacion = TextoAnsi::Decodifica(f.readAll()).split(QStringLiteral("\r\n"));
            return QVariant();
        });
    }
    void TearDown() override
    {
        // Removed before the base teardown, because the handler writes into this object and must
        // not outlive it.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno184::TearDown();
    }
    // The line is taken by value, so Anadir is set on the copy and the caller's object stays as it
    // was; the first test relies on this when it derives a second member from the first. The
    // return type is void because ASSERT_TRUE requires it. The pages passed are 1 for the Z line,
    // 2 for the income keys and 3 for the members.
    void guarda(Cls184 l, int pag)
    {
        l.Anadir = true;
        ASSERT_TRUE(l.GrabarMod(false, pag));
    }
    QString carpeta;
    // Empty means the window was not opened. A test with several runs has to clear it before
    // checking a later one.
    QVariantMap ventana;
    QStringList relacion;   // the result list's lines
};

QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
QString ceros(int n) { return QString(n, QLatin1Char('0')); }
// The last argument makes leftJustified cut as well as pad, so the result has exactly n
// characters: "SOL ANA" with 40 gives 7 letters and 33 blanks. Without the cut a long text would
// shift every field after it.
QString ajusta(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

TEST_P(Fichero184, UnFicheroPorNifConSusRegistros)
{
    Guion g;
    // Both companies carry the same NIF, but lines are saved for company 3 alone. Company 5 has
    // just its mod184 row, so its change of state further down can come only from sharing the NIF.
    for (int emp : {3, 5}) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', 'E00000009', 1)"),
                           {emp}, zavoruzadi());
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("E00000009")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}});
    }
    direccion(QStringLiteral("E00000009"), QStringLiteral("HERMANOS"), QStringLiteral("SOL"), QStringLiteral("CB"));
    Cls184 z = nueva(3, QStringLiteral("Z"), QStringLiteral("Z"));
    z.Regimen = QStringLiteral("2");
    z.TipoAct = QStringLiteral("3");
    // Amounts are written in cents without a decimal separator: 1234.56 becomes 000000000123456 in
    // the 15 digits of the type-1 record. Regimen 2 and TipoAct 3 come out there side by side as
    // "23".
    z.Ingresos = 1234.56;
    guarda(z, 1);
    // Two A lines with different subkeys, 01 and 02, end in a single A01 record. The NIF given to
    // this line appears nowhere in the expected record, where the nine places after the entity's
    // NIFs are blank.
    Cls184 a1 = nueva(3, QStringLiteral("A"), QStringLiteral("01"));
    a1.Ingresos = 100;
    a1.Atribuible = 100;
    a1.NIF = QStringLiteral("B11111111");
    guarda(a1, 2);
    Cls184 a2 = nueva(3, QStringLiteral("A"), QStringLiteral("02"));
    // The third decimal tests the rounding: 100 + 50.004 = 150.004, which must be written as 15000
    // cents, the same figure as the attributable 100 + 50.
    a2.Ingresos = 50.004;
    a2.Atribuible = 50;
    guarda(a2, 2);
    // The amount of a K line does not go where that of an A line goes: its two signed amounts stay
    // at zero and the 120 appears near the end as 000000012000.
    Cls184 k = nueva(3, QStringLiteral("K"), QStringLiteral("03"));
    k.Ingresos = 120;
    guarda(k, 2);
    Cls184 x1 = nueva(3, QStringLiteral("X"), QStringLiteral("X"));
    x1.NIF = QStringLiteral("11111111H");
    // Typed in mixed case on purpose: the record is expected to carry "SOL ANA".
    x1.RSocial = QStringLiteral("Sol Ana");
    x1.CodPro = QStringLiteral("28");
    x1.TipoAct = QStringLiteral("1");
    x1.Regimen = QStringLiteral("S");
    x1.NumDias = 365;
    x1.Porcentaje = 50;
    x1.Com_Sig = QStringLiteral("CL");
    x1.Com_Dir = QStringLiteral("MAYOR");
    x1.Com_cpo = QStringLiteral("28001");
    x1.Com_pob = QStringLiteral("MADRID");
    // R3 is what gives this member a K03 record, with 120 written as 000000012000.
    x1.R3 = 120;
    guarda(x1, 3);
    // The copy keeps the address, days and percentage, so the two member records differ just in
    // NIF, name, the mark taken from Regimen (S gives "X", N gives a blank) and the amount. With
    // R3 at zero the member still gets one record, with key " 00" and zero amounts.
    Cls184 x2 = x1;
    x2.NIF = QStringLiteral("22222222J");
    x2.RSocial = QStringLiteral("RIO LUIS");
    x2.Regimen = QStringLiteral("N");
    x2.R3 = 0;
    guarda(x2, 3);

    PeticionListado p;
    p.desdeEmpresa = 3;
    p.hastaEmpresa = 5;
    p.modo = QStringLiteral("I");
    // The result counts files, not companies: two companies with one NIF give 1. The call also
    // fills p.fichero, which the next line opens.
    EXPECT_EQ(Mod184::GeneraFichero184(p), 1);
    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting on the line ending leaves an empty last element only if the last record is
    // terminated too, so the size is the number of records plus one.
    const QStringList r = TextoAnsi::Decodifica(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(r.size(), 6);   // five records and the end of the last line
    EXPECT_TRUE(r.last().isEmpty());
    const QString nombre = ajusta(QStringLiteral("HERMANOS SOL CB"), 40);
    // Counting from 0, the state letter falls at 57, the number of member records at 135, the
    // total income at 156 and the representative at 171; the other tests cut the record at some of
    // these offsets. The widths add up to 500. The count is 2 because the A and K records are not
    // member records.
    const QString tipo1 = QStringLiteral("11842021E00000009") + nombre + QStringLiteral("T") + ceros(9) + blancos(40)
                        + QStringLiteral("184") + ceros(10) + blancos(2) + ceros(13) + QStringLiteral("000000002")
                        + QStringLiteral("23") + blancos(4) + QStringLiteral("00000") + blancos(1)
                        + QStringLiteral("000000000123456") + blancos(9) + blancos(40) + blancos(280);
    // In an income record the entity's NIF is written twice, whereas a member record has the
    // member's NIF in the second place. The letter at offset 75 tells them apart, "E" here and "S"
    // for members.
    const QString inicioE = QStringLiteral("21842021E00000009E00000009") + blancos(9) + nombre
                          + QStringLiteral("E");
    const QString colaE = QStringLiteral("00000") + QStringLiteral(" 00000000000") + ceros(13) + ceros(12);
    // A signed amount is a blank or sign followed by 13 digits, hence " 0000000015000" for 150.00.
    // The pieces up to the end make 500 characters, so a change of one width must be balanced by
    // another.
    const QString rA = inicioE + QStringLiteral("A01") + blancos(2) + ceros(6) + blancos(29) + ceros(8) + ceros(13) + ceros(13)
                     + QStringLiteral(" 0000000015000") + ceros(12) + QStringLiteral(" 0000000015000") + colaE + ceros(12)
                     + QStringLiteral("0") + blancos(20) + ceros(130) + blancos(1) + ceros(104);
    const QString rK = inicioE + QStringLiteral("K03") + blancos(2) + ceros(6) + blancos(29) + ceros(8) + ceros(13) + ceros(13)
                     + QStringLiteral(" 0000000000000") + ceros(12) + QStringLiteral(" 0000000000000") + colaE
                     + QStringLiteral("000000012000") + QStringLiteral("0") + blancos(20) + ceros(130) + blancos(1) + ceros(104);
    const QString domicilio = ajusta(QStringLiteral("CL MAYOR 28001 MADRID"), 40);
    // After "S" come province 28, two blanks, activity 1, the "X" mark, 365 days and the
    // percentage with four decimals: 50 is written 0500000. The address parts are joined with
    // single blanks and fitted to 40 characters.
    const QString s1 = QStringLiteral("21842021E0000000911111111H") + blancos(9) + ajusta(QStringLiteral("SOL ANA"), 40)
                     + QStringLiteral("S28  1X3650500000") + QStringLiteral("K03") + QStringLiteral(" 000000012000") + ceros(11)
                     + domicilio + ceros(12) + QStringLiteral("00") + blancos(20) + blancos(1) + ceros(5) + blancos(301);
    const QString s2 = QStringLiteral("21842021E0000000922222222J") + blancos(9) + ajusta(QStringLiteral("RIO LUIS"), 40)
                     + QStringLiteral("S28  1 3650500000") + QStringLiteral(" 00") + QStringLiteral(" 000000000000") + ceros(11)
                     + domicilio + ceros(12) + QStringLiteral("00") + blancos(20) + blancos(1) + ceros(5) + blancos(301);
    // The order matters as well as the content: type-1 record first, then the income records by
    // key, then the members.
    const QStringList esperados = {tipo1, rA, rK, s1, s2};
    for (int i = 0; i < 5; ++i) {
        // The length is checked apart from the text, so a wrong width is reported as such. The row
        // number is added to the message because the loop goes on after a failure.
        EXPECT_EQ(r.at(i).size(), 500) << i;
        EXPECT_EQ(r.at(i).toStdString(), esperados.at(i).toStdString()) << i;
    }
    // Both companies of the NIF filed and locked; one file only.
    Recordset rs;
    // Ordered by company so that the result does not depend on the engine's row order. Each
    // element joins list and bloqueo, "T" and "S".
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, list, bloqueo FROM mod184 ORDER BY emp"), {}, modelos());
    QStringList estados;
    for (; !rs.Eof(); rs.MoveNext())
        estados << rs.campo(QStringLiteral("list")).aTexto() + rs.campo(QStringLiteral("bloqueo")).aTexto();
    EXPECT_EQ(estados, (QStringList{QStringLiteral("TS"), QStringLiteral("TS")}));
    EXPECT_EQ(QDir(QFileInfo(p.fichero).absolutePath()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(ventana.value(QStringLiteral("IrAEAT")).toString(), QStringLiteral("184")) << ventana.keys().join(',').toStdString();
    // Below the file, what the checks found: the members were never given their parts.
    const int linea = relacion.indexOf(p.fichero);
    ASSERT_GE(linea, 0) << relacion.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(relacion.value(linea + 1), QStringLiteral("- No está hecho el reparto de los rendimientos a los comuneros."));
}

TEST_P(Fichero184, ListadoConSuCaratulaSinCambiarElEstado)
{
    Guion g;
    // The company names a representative, 55555555K at address 1. The matching dircon row below
    // supplies the name for the type-1 record and the street, number, postcode and town for the
    // cover record.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_nifrep, ndirrep) "
                                      "VALUES (3, 'C', 'E00000009', 1, '55555555K', 1)"),
                       {}, zavoruzadi());
    inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 3}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("cif"), QStringLiteral("E00000009")}, {QStringLiteral("ndir"), 1},
                                       {QStringLiteral("list"), QStringLiteral("G")}});
    direccion(QStringLiteral("E00000009"), QStringLiteral("HERMANOS"), QStringLiteral("SOL"), QStringLiteral("CB"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_sig, dir_dom, "
                                      "dir_num, dir_cpo, dir_mun, dir_pro) VALUES ('55555555K', 1, 'PEREZ', '', 'JUAN', 'AV', "
                                      "'DEL PUERTO', '7', '46001', 'VALENCIA', 'VALENCIA')"),
                       {}, zavoruzadi());
    guarda(nueva(3, QStringLiteral("Z"), QStringLiteral("Z")), 1);
    PeticionListado p;
    p.desdeEmpresa = 3;
    p.hastaEmpresa = 3;
    // Mode L prints without filing: the state letter in the record is "P" instead of "T", list
    // stays at "G" and the result window does not open.
    p.modo = QStringLiteral("L");
    p.fechaPresentacion = QDate(2022, 1, 20);
    {
        // The representative's entry is searched by the directory's key.
        PlanesDirectorio planes(*db);
        EXPECT_EQ(Mod184::GeneraFichero184(p), 1);
        // Requires that the directory was read at all; without it, the empty list demanded next
        // would also pass on a run that made no search.
        EXPECT_GT(planes.lecturas(), 0);
        EXPECT_EQ(planes.recorridos().join(QStringLiteral("\n\n")).toStdString(), "");
    }
    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList r = TextoAnsi::Decodifica(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(r.size(), 2);   // the type-1 record alone
    EXPECT_EQ(r.at(0).mid(57, 1), QStringLiteral("P"));
    // No member was saved, so the count is nine zeros.
    EXPECT_EQ(r.at(0).mid(135, 9), QStringLiteral("000000000"));
    // Nine characters of NIF and forty of name. The second surname is empty, and the expected name
    // has one blank between PEREZ and JUAN, not two.
    EXPECT_EQ(r.at(0).mid(171, 49).toStdString(), (QStringLiteral("55555555K") + ajusta(QStringLiteral("PEREZ JUAN"), 40)).toStdString());
    QFile c(Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT")));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QString caratula = TextoAnsi::Decodifica(c.readAll());
    // The cover record uses other widths than the main file: the date is written year, month, day,
    // the street is fitted to 20 characters, the house number 7 is filled to 00007 and the town
    // takes 12.
    const QString esperada = QStringLiteral("11842021E00000009") + ceros(5) + blancos(2) + blancos(20) + ceros(5) + blancos(12)
                           + ceros(2) + ceros(5) + QStringLiteral("20220120") + blancos(30) + blancos(25) + blancos(20)
                           + QStringLiteral("AV") + ajusta(QStringLiteral("DEL PUERTO"), 20) + QStringLiteral("00007")
                           + QStringLiteral("46001") + ajusta(QStringLiteral("VALENCIA"), 12) + QStringLiteral("46");
    // Checks the expected text itself, so a miscounted width in this test is not mistaken for an
    // error in the program.
    EXPECT_EQ(esperada.size(), 197);
    EXPECT_EQ(caratula.toStdString(), (esperada + QStringLiteral("\r\n")).toStdString());
    EXPECT_EQ(columna(3, 1, QStringLiteral("Z"), QStringLiteral("clave")).aTexto(), QStringLiteral("Z"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT list FROM mod184 WHERE emp = 3"), {}, modelos());
    // Still "G", as inserted: a listing can be repeated without marking the return as presented.
    EXPECT_EQ(rs.campo(QStringLiteral("list")).aTexto(), QStringLiteral("G"));
    EXPECT_TRUE(ventana.isEmpty());
}

// The range the run dialog shows for every company (1 to 9999) files every entity of it;
// 0 to 0, the selection button's, only those marked on this workstation; a run that
// finds no stored return says so and writes nothing.
TEST_P(Fichero184, ElRangoEnteroLasMarcadasYNadaQuePresentar)
{
    // The NIF is built from the company number, E00000003 and E00000009, so here two companies
    // mean two files, unlike the case of a shared NIF.
    for (int emp : {3, 9}) {
        const QString cif = QStringLiteral("E0000000%1").arg(emp);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (?, 'C', ?, 1)"),
                           {emp, cif}, zavoruzadi());
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("cif"), cif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")}});
        direccion(cif, QStringLiteral("HERMANOS"), QStringLiteral("SOL"), QStringLiteral("CB"));
        guarda(nueva(emp, QStringLiteral("Z"), QStringLiteral("Z")), 1);
    }
    // Joins the states in company order into one string: "GT" means company 3 is untouched and
    // company 9 is filed.
    const auto estados = [this] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT list FROM mod184 ORDER BY emp"), {}, modelos());
        QString r;
        for (; !rs.Eof(); rs.MoveNext())
            r += rs.campo(QStringLiteral("list")).aTexto();
        return r;
    };
    // A new request is built for each run, so nothing a run writes into it, such as the file path,
    // reaches the next one.
    const auto ejecuta = [](long desde, long hasta) {
        PeticionListado p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.modo = QStringLiteral("I");
        return Mod184::GeneraFichero184(p);
    };

    Guion g;
    // The mark in linsop belongs to a workstation: its usu column has to equal Equipo, and the row
    // marks company 9 alone. That is why the run from 0 to 0 files one entity and leaves company 3
    // at "G".
    Mmain::Valores().Equipo = QStringLiteral("PC1");
    inserta(QStringLiteral("linsop"), {{QStringLiteral("emp"), 9}, {QStringLiteral("usu"), QStringLiteral("PC1")},
                                       {QStringLiteral("mar"), 1}});
    EXPECT_EQ(ejecuta(0, 0), 1);
    EXPECT_EQ(estados(), QStringLiteral("GT"));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);

    // The previous run left company 9 at "T", so state and lock are put back before the full range
    // is tried; both entities then start alike.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod184 SET list = 'G', bloqueo = 'N'"), {}, modelos());
    EXPECT_EQ(ejecuta(1, 9999), 2);
    EXPECT_EQ(estados(), QStringLiteral("TT"));
    // Neither of the two runs that produced files may show a message. This also leaves the list
    // empty for the exact comparison after the third run.
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();

    // Cleared so that the check at the end speaks of the empty run alone.
    ventana.clear();
    EXPECT_EQ(ejecuta(10, 20), 0);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ningún modelo 184 grabado para las empresas de la 10 a la 20."
                                                     "\r\nNo se ha generado ningún fichero.")});
    EXPECT_TRUE(ventana.isEmpty());
}

// Real-estate income of a member: one record per property share, carrying the
// property's own nature and situation from the property register; a share whose
// property is not in the register is left out and named in the result list.
TEST_P(Fichero184, InmueblesDelComuneroConSuNaturalezaYSituacion)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (3, 'C', 'E00000009', 1)"),
                       {}, zavoruzadi());
    inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 3}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("cif"), QStringLiteral("E00000009")}, {QStringLiteral("ndir"), 1},
                                       {QStringLiteral("list"), QStringLiteral("G")}});
    direccion(QStringLiteral("E00000009"), QStringLiteral("HERMANOS"), QStringLiteral("SOL"), QStringLiteral("CB"));
    guarda(nueva(3, QStringLiteral("Z"), QStringLiteral("Z")), 1);
    // Reference, nature, situation; the last one has no row in the register.
    struct Inmueble { const char *ref, *nat, *situ; double rend, reduc; const char *dec; double titu; };
    // The four rows cover an ordinary share, another nature with cents, situation 4, whose record
    // leaves the reference blank, and a property missing from the register. A null nat stands for
    // that last case and makes the loop below skip the refcat row.
    const Inmueble inmuebles[] = {
        {"1111111AA1111A0001AA", "1", "1", 1000, 100, "T", 50},
        {"2222222BB2222B0001BB", "2", "1", 200.5, 0, "U", 25},
        {"3333333CC3333C0001CC", "1", "4", 300, 0, "N", 100},
        {"4444444DD4444D0001DD", nullptr, nullptr, 400, 0, "T", 100},
    };
    // Each property needs its own C 01 line, because a share refers to that line by its apunte.
    // The reference ties the line to the register.
    for (const Inmueble &i : inmuebles) {
        Cls184 c = nueva(3, QStringLiteral("C"), QStringLiteral("01"));
        c.RefCat = QString::fromLatin1(i.ref);
        c.Ingresos = i.rend;
        guarda(c, 2);
        if (i.nat)
            InsertaFila(zavoruzadi(), QStringLiteral("refcat"),
                        {{QStringLiteral("ref"), QString::fromLatin1(i.ref)}, {QStringLiteral("naturaleza"), QString::fromLatin1(i.nat)},
                         {QStringLiteral("situ"), QString::fromLatin1(i.situ)}});
    }
    Cls184 x = nueva(3, QStringLiteral("X"), QStringLiteral("X"));
    x.NIF = QStringLiteral("11111111H");
    x.RSocial = QStringLiteral("SOL ANA");
    x.CodPro = QStringLiteral("28");
    x.TipoAct = QStringLiteral("1");
    x.Regimen = QStringLiteral("S");
    x.NumDias = 365;
    x.Porcentaje = 100;
    // The member's totals match the shares: 1000 + 200.5 + 300 + 400 = 1900.5, and the reductions
    // add up to 100. The total includes the share that will be left out of the file.
    x.M3 = 1900.5;
    x.MR3 = 100;
    guarda(x, 3);
    // Finds the number given to a saved line. The condition must contain one placeholder, bound to
    // valor; -1 means no such line, which the assertions that follow turn into a failure.
    const auto apunte = [this](const QString &donde, const QVariant &valor) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte FROM mod1841 WHERE emp = 3 AND ") + donde, {valor}, modelos());
        return rs.Eof() ? -1 : int(rs.campo(QStringLiteral("apunte")).entero());
    };
    const int socio = apunte(QStringLiteral("clave = ?"), QStringLiteral("X"));
    ASSERT_GT(socio, 0);
    int lin = 0;
    for (const Inmueble &i : inmuebles) {
        const int inm = apunte(QStringLiteral("clave = 'C' AND refcat = ?"), QString::fromLatin1(i.ref));
        ASSERT_GT(inm, 0) << i.ref;
        // One share row joins two lines of mod1841: apunte is the member's line and apunteinm the
        // property's. lin rises from 1 to 4, following the order of the table, which is also the
        // order expected in the file.
        inserta(QStringLiteral("mod184s"), {{QStringLiteral("lin"), ++lin}, {QStringLiteral("emp"), 3}, {QStringLiteral("apli"), QStringLiteral("C")},
                                            {QStringLiteral("ano"), 2021}, {QStringLiteral("clave"), QStringLiteral("X")},
                                            {QStringLiteral("claveinm"), QStringLiteral("C")}, {QStringLiteral("subclaveinm"), QStringLiteral("01")},
                                            {QStringLiteral("apunteinm"), inm}, {QStringLiteral("apunte"), socio},
                                            {QStringLiteral("rendimiento"), i.rend}, {QStringLiteral("reduc"), i.reduc},
                                            {QStringLiteral("clavedec"), QString::fromLatin1(i.dec)},
                                            {QStringLiteral("porcentitu"), i.titu}});
    }

    PeticionListado p;
    p.desdeEmpresa = 3;
    p.hastaEmpresa = 3;
    p.modo = QStringLiteral("I");
    EXPECT_EQ(Mod184::GeneraFichero184(p), 1);
    QFile f(p.fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList r = TextoAnsi::Decodifica(f.readAll()).split(QStringLiteral("\r\n"));
    QStringList socios;
    // Offset 75 holds the record letter, so this keeps the member records and drops the type-1 and
    // income ones.
    for (const QString &l : r)
        if (l.mid(75, 1) == QLatin1String("S"))
            socios << l;
    const QString parte = QStringLiteral("21842021E0000000911111111H") + blancos(9) + ajusta(QStringLiteral("SOL ANA"), 40)
                        + QStringLiteral("S28  1X3651000000");
    const QString dom = blancos(40);
    // The first share reads 1000 as 000000100000, its reduction of 100 as 00000010000, nature and
    // situation as "11", and T with 50 as T05000, a percentage with two decimals. The key is
    // written C00 although the property line has subkey 01.
    const QStringList esperados = {
        parte + QStringLiteral("C00 000000100000") + QStringLiteral("00000010000") + dom + ceros(12) + QStringLiteral("11")
            + ajusta(QStringLiteral("1111111AA1111A0001AA"), 20) + QStringLiteral("T05000") + blancos(301),
        parte + QStringLiteral("C00 000000020050") + ceros(11) + dom + ceros(12) + QStringLiteral("21")
            + ajusta(QStringLiteral("2222222BB2222B0001BB"), 20) + QStringLiteral("U02500") + blancos(301),
        parte + QStringLiteral("C00 000000030000") + ceros(11) + dom + ceros(12) + QStringLiteral("14") + blancos(20)
            + QStringLiteral("N10000") + blancos(301),
    };
    // Must stop the test on a mismatch, since the loop reads both lists by the same index.
    ASSERT_EQ(socios.size(), esperados.size()) << socios.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(socios.at(i).size(), 500) << i;
        EXPECT_EQ(socios.at(i).toStdString(), esperados.at(i).toStdString()) << i;
    }
    // The type-1 record counts the member records written.
    EXPECT_EQ(r.at(0).mid(135, 9), QStringLiteral("000000003"));
    // The share left out is named below the file.
    const QString aviso = QStringLiteral("Empresa: 3  El comunero 11111111H tiene una participación en el inmueble "
                                         "4444444DD4444D0001DD, que no está en el registro de inmuebles: no se ha incluido en el fichero.");
    EXPECT_TRUE(relacion.contains(aviso)) << relacion.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
