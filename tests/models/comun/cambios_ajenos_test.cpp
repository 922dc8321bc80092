// Two workstations on one database, each with its own connection and computer
// name, editing the same stored return: the later save (or lock change) of an
// editor that read the return before the other one changed it is refused, says
// who changed it and when (from the history rows, which name the database login
// and the workstation), and overwrites nothing; read again, it saves. In every
// model table an editor saves, and in the line tables saved beside a return: a
// line saved by one workstation makes the other's stale save of the return refused.

#include "data/conexion.h"
#include "support/perdida_en_sentencia.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/entorno_modelos.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

class CambiosAjenos : public EntornoModelo {
protected:
    // The connection string of the other workstation: the same database reached by
    // another name (a linked data folder, the server by another host name), so that
    // the program opens a connection of its own for it.
    QString otraConexion()
    {
        CadenaConexion c = CadenaConexion::analiza(modelos());
        if (c.motor == Motor::SQLite) {
            const QString enlace = c.origen + QStringLiteral("-puesto-b");
            QFile::remove(enlace);
            EXPECT_TRUE(QFile::link(c.origen, enlace));
            c.origen = enlace;
        } else {
            c.origen = c.origen == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
        }
        return c.texto();
    }

    // The program started on the accounting source with its logs, as the editors run.
    void arrancaConLog()
    {
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }

    // Acts as one workstation: its connection and its computer name.
    void puesto(const QString &conn, const QString &equipo)
    {
        Mmain::Valores().ConnModelos = conn;
        Mmain::Valores().Equipo = equipo;
    }

    QString texto(const QString &sql, const ModSQL::Parametros &p)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
        const QString r = rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(0)).trimmed();
        ModSQL::CierraRs(rs);
        return r;
    }
};

struct Caso {
    const char *modelo, *tabla;
    std::optional<int> per;
    const char *mensu;
    QVariantMap fila;   // the key columns beyond ano, apli, emp (and per, mensu)
    // A line table of the return: the saves change a figure of its line instead.
    const char *lineas = nullptr;
    const char *cifra = nullptr;
    QVariantMap filaLinea = {};   // its columns beyond ano, apli, emp
};

// The figure a save writes in a line, by who saves.
double cifraDe(const QString &quien)
{
    static const QHash<QString, double> cifras{{QStringLiteral("DE A"), 1}, {QStringLiteral("DE B"), 2},
                                               {QStringLiteral("DE A 2"), 3}, {QStringLiteral("DE B 2"), 4}};
    return cifras.value(quien);
}

TEST_P(CambiosAjenos, UnaGrabacionOUnBloqueoSobreUnaDeclaracionCambiadaPorOtroPuestoSeRechaza)
{
    arrancaConLog();
    const QString connA = modelos();
    const QString connB = otraConexion();
    const auto v = [](const char *t) { return QVariant(QString::fromLatin1(t)); };
    const QList<Caso> casos{
        {"111", "mod111", 1, "T", {}},
        {"111PV", "mod111pv", 2, "M", {}},
        {"115", "mod115", 1, "T", {}},
        {"123", "mod123", 4, "T", {}},
        {"130", "mod130", 1, "", {{QStringLiteral("dni"), v("12345678Z")}}},
        {"131", "mod131", 3, "", {}},
        {"202", "mod202", 1, "", {}},
        {"303", "mod303", 2, "T", {}},
        {"349", "mod349", 1, "T", {{QStringLiteral("b349_lin"), 1}}},
        {"390", "mod390", std::nullopt, "", {}},
        {"184", "mod184", std::nullopt, "", {}},
        {"190", "mod190", std::nullopt, "", {{QStringLiteral("b190_cod"), 1}, {QStringLiteral("b190_cla"), v("A")}}},
        {"180", "mod180", std::nullopt, "", {{QStringLiteral("b180_cod"), 1}, {QStringLiteral("b180_cla"), v("A")}}},
        {"193", "mod193", std::nullopt, "", {{QStringLiteral("b193_cod"), 1}, {QStringLiteral("b193_cla"), v("A")}}},
        {"347", "mod347", std::nullopt, "", {{QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347_cla"), v("B")}}},
        {"303", "mod303", 2, "T", {}, "act303", "AgVolIng",
         {{QStringLiteral("per"), 2}, {QStringLiteral("mensu"), v("T")}, {QStringLiteral("tipact"), v("A")}, {QStringLiteral("lin"), 1}}},
        {"303", "mod303", 2, "T", {}, "prorra303", "Pro01", {{QStringLiteral("lin"), 1}, {QStringLiteral("tipo"), v("A")}}},
        {"390", "mod390", std::nullopt, "", {}, "prorra390", "Pro01", {{QStringLiteral("Lin"), 1}}},
        {"390", "mod390", std::nullopt, "", {}, "act390", "AC22", {{QStringLiteral("Lin"), 1}, {QStringLiteral("AT01"), v("641")}}},
        {"184", "mod184", std::nullopt, "", {}, "mod184s", "rendimiento", {{QStringLiteral("lin"), 1}, {QStringLiteral("apunte"), 1}}},
    };
    int emp = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas ? c.lineas : c.tabla);
        ++emp;
        const QString modelo = QString::fromLatin1(c.modelo), tabla = QString::fromLatin1(c.tabla);
        QVariantMap fila = c.fila;
        fila.insert(QStringLiteral("ano"), 2021);
        fila.insert(QStringLiteral("apli"), QStringLiteral("C"));
        fila.insert(QStringLiteral("emp"), emp);
        fila.insert(QStringLiteral("cif"), QStringLiteral("INICIAL"));
        fila.insert(QStringLiteral("list"), QStringLiteral("G"));
        fila.insert(QStringLiteral("bloqueo"), QStringLiteral("N"));
        if (c.per)
            fila.insert(QStringLiteral("per"), *c.per);
        if (*c.mensu)
            fila.insert(QStringLiteral("mensu"), v(c.mensu));
        puesto(connA, QStringLiteral("PUESTO-A"));
        inserta(tabla, fila);
        if (c.lineas) {
            QVariantMap linea = c.filaLinea;
            linea.insert(QStringLiteral("ano"), 2021);
            linea.insert(QStringLiteral("apli"), QStringLiteral("C"));
            linea.insert(QStringLiteral("emp"), emp);
            inserta(QString::fromLatin1(c.lineas), linea);
        }
        const ClaveDeclaracion clave = ComunI::ClaveModelo(modelo, emp, c.per, QString::fromLatin1(c.mensu));
        ModSQL::Parametros pc;
        const QString donde = clave.condicion(pc);
        const auto graba = [&](const QString &cif) {
            if (c.lineas) {
                ModSQL::EjecutaSql(QStringLiteral("UPDATE %1 SET %2 = ? WHERE emp = ? AND ano = 2021")
                                       .arg(QLatin1String(c.lineas), QLatin1String(c.cifra)),
                                   {cifraDe(cif), emp}, Mmain::Valores().ConnModelos);
            } else {
                ModSQL::Parametros p{cif};
                p << pc;
                ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET cif = ? WHERE ") + donde, p,
                                   Mmain::Valores().ConnModelos);
            }
            ClsHistMod h = ClsHistMod::DeGrabacion(modelo, emp, clave.per.value_or(0), false, QString());
            h.Anadir();
        };
        const auto guardado = [&] {
            if (!c.lineas)
                return texto(QStringLiteral("SELECT cif FROM ") + tabla + QStringLiteral(" WHERE ") + donde, pc);
            const double cifra = texto(QStringLiteral("SELECT %1 FROM %2 WHERE emp = ?").arg(QLatin1String(c.cifra), QLatin1String(c.lineas)),
                                       {emp})
                                     .toDouble();
            for (const char *q : {"DE A", "DE B", "DE A 2", "DE B 2"})
                if (cifraDe(QString::fromLatin1(q)) == cifra)
                    return QString::fromLatin1(q);
            return QString();
        };

        // Both editors read the return; B saves first, on its own connection.
        CopiaLeida a, b;
        a.Lee(modelo, tabla, clave);
        puesto(connB, QStringLiteral("PUESTO-B"));
        b.Lee(modelo, tabla, clave);
        b.Graba([&] { graba(QStringLiteral("DE B")); });
        EXPECT_EQ(texto(QStringLiteral("SELECT usu FROM histmod WHERE emp = ? ORDER BY fecha DESC LIMIT 1"), {emp})
                      .endsWith(QLatin1String("@PUESTO-B")),
                  true);

        // A's later save is refused, says who and when, and leaves B's figure.
        puesto(connA, QStringLiteral("PUESTO-A"));
        try {
            a.Graba([&] { graba(QStringLiteral("DE A")); });
            ADD_FAILURE() << "la grabación de A no se ha rechazado";
        } catch (const CambioAjeno &e) {
            EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Otro puesto ha cambiado esta declaración desde que usted la abrió: ")))
                << e.texto().toStdString();
            // An editor's save is named as a save, whatever history row it wrote with it.
            EXPECT_TRUE(e.texto().contains(QStringLiteral("@PUESTO-B la grabó el ")
                                           + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
                << e.texto().toStdString();
        }
        EXPECT_EQ(guardado(), QStringLiteral("DE B"));

        // The same for a lock: B locks, A's stale editor does not unlock it.
        a.Lee(modelo, tabla, clave);
        puesto(connB, QStringLiteral("PUESTO-B"));
        b.Graba([&] { EXPECT_EQ(EstadoDeclaracion::CambiaBloqueo(tabla, clave, true), 1); });
        puesto(connA, QStringLiteral("PUESTO-A"));
        EXPECT_THROW(a.Graba([&] { EstadoDeclaracion::CambiaBloqueo(tabla, clave, false); }), CambioAjeno);
        EXPECT_EQ(texto(QStringLiteral("SELECT bloqueo FROM ") + tabla + QStringLiteral(" WHERE ") + donde, pc),
                  QStringLiteral("S"));
        EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = ? AND acc = 'BLQ' AND usu LIKE '%@PUESTO-B'"),
                        {emp}),
                  QStringLiteral("1"));

        // Read again, A's save goes through; a second save of the same copy too.
        a.Lee(modelo, tabla, clave);
        EXPECT_NO_THROW(a.Graba([&] { graba(QStringLiteral("DE A")); }));
        EXPECT_NO_THROW(a.Graba([&] { graba(QStringLiteral("DE A 2")); }));
        EXPECT_EQ(guardado(), QStringLiteral("DE A 2"));
        // And now B's copy is the stale one.
        puesto(connB, QStringLiteral("PUESTO-B"));
        EXPECT_THROW(b.Graba([&] { graba(QStringLiteral("DE B 2")); }), CambioAjeno);
        puesto(connA, QStringLiteral("PUESTO-A"));
        EXPECT_EQ(guardado(), QStringLiteral("DE A 2"));
    }
}

// The refusal names the change that made the copy stale, never an older event of the
// reader's own: a 349 line saved by the other workstation (no history row: the guard's
// record of the save names it) after the reader's own deletion and regeneration (rows
// of one second); the first save of a return typed by hand ("la grabó", though its
// history row is GEN like a generation's); a generation's rows of one second ("la
// generó", not its deletion).
TEST_P(CambiosAjenos, LaNegativaNombraElCambioQueDejoAtrasadaLaCopia)
{
    arrancaConLog();
    const QString connA = modelos();
    const QString connB = otraConexion();
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const ClaveDeclaracion clave = ComunI::ClaveModelo(QStringLiteral("349"), 40, 1, QStringLiteral("T"));
    // On the connection of the workstation acting.
    const auto linea = [&](int emp, int lin, const QString &cif) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod349 (ano, apli, emp, per, mensu, b349_lin, cif, list) "
                                          "VALUES (2021, 'C', ?, 1, 'T', ?, ?, 'G')"),
                           {emp, lin, cif}, Mmain::Valores().ConnModelos);
    };
    const auto historia = [&](int emp, const char *acc, const QDateTime &cuando, const QString &usu) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu) "
                                          "VALUES ('349', 2021, ?, 'C', 1, ?, ?, ?)"),
                           {emp, QString::fromLatin1(acc), cuando, usu}, Mmain::Valores().ConnModelos);
    };
    const auto rechazo = [&](CopiaLeida &c) {
        try {
            c.Graba([&] { ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET cif = 'DE A' WHERE emp >= 40"), {}, Mmain::Valores().ConnModelos); });
        } catch (const CambioAjeno &e) {
            return e.texto();
        }
        return QStringLiteral("<grabada>");
    };

    // A deleted and regenerated the period 27 minutes ago (two rows of one second), then read it.
    puesto(connA, QStringLiteral("PC-ANA"));
    linea(40, 1, QStringLiteral("INICIAL"));
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-27 * 60);
    historia(40, "BOR", antes, ClsHistMod::Usuario());
    historia(40, "GEN", antes, ClsHistMod::Usuario());
    CopiaLeida a;
    a.Lee(QStringLiteral("349"), QStringLiteral("mod349"), clave);
    // B saves a line of it through its editor: no history row.
    puesto(connB, QStringLiteral("PC-LUIS"));
    CopiaLeida b;
    b.Lee(QStringLiteral("349"), QStringLiteral("mod349"), clave);
    b.Graba([&] { ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET cif = 'DE B' WHERE emp = 40"), {}, connB); });
    puesto(connA, QStringLiteral("PC-ANA"));
    QString t = rechazo(a);
    EXPECT_TRUE(t.contains(QStringLiteral("@PC-LUIS la grabó el ") + hoy)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PC-ANA"))) << t.toStdString();

    // The first save of a return typed by hand on B, while A had the empty period open.
    const ClaveDeclaracion nueva = ComunI::ClaveModelo(QStringLiteral("349"), 41, 1, QStringLiteral("T"));
    a.Lee(QStringLiteral("349"), QStringLiteral("mod349"), nueva);
    puesto(connB, QStringLiteral("PC-LUIS"));
    b.Lee(QStringLiteral("349"), QStringLiteral("mod349"), nueva);
    b.Graba([&] {
        linea(41, 1, QStringLiteral("DE B"));
        ClsHistMod::DeGrabacion(QStringLiteral("349"), 41, 1, true, QStringLiteral("N")).Anadir();
    });
    puesto(connA, QStringLiteral("PC-ANA"));
    t = rechazo(a);
    EXPECT_TRUE(t.contains(QStringLiteral("@PC-LUIS la grabó el ") + hoy)) << t.toStdString();

    // A generation on B (deletion and new rows in one second, no editor): "la generó".
    a.Lee(QStringLiteral("349"), QStringLiteral("mod349"), nueva);
    puesto(connB, QStringLiteral("PC-LUIS"));
    const QDateTime ahora = QDateTime::currentDateTime();
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET cif = 'GENERADA' WHERE emp = 41"), {}, connB);
    historia(41, "GEN", ahora, ClsHistMod::Usuario());
    historia(41, "BOR", ahora, ClsHistMod::Usuario());
    puesto(connA, QStringLiteral("PC-ANA"));
    t = rechazo(a);
    EXPECT_TRUE(t.contains(QStringLiteral("@PC-LUIS la generó el ") + hoy)) << t.toStdString();

    // A change that left no record at all names nobody, least of all the reader.
    a.Lee(QStringLiteral("349"), QStringLiteral("mod349"), clave);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod349 SET cif = 'SIN RASTRO' WHERE emp = 40"), {}, connB);
    t = rechazo(a);
    EXPECT_EQ(t, QStringLiteral("Otro puesto ha cambiado esta declaración desde que usted la abrió.\r\nNo se ha grabado su "
                                "cambio, para no perder el suyo."));
}

// A model guards the line tables its descriptor declares, of the return's period or of
// its company's year, and no other model's: a line changed on the other workstation makes
// the stale save refused; a line of another period, company or model does not.
TEST_P(CambiosAjenos, LasTablasDeLineasLasDeclaraElModelo)
{
    arrancaConLog();
    const QString connA = modelos();
    const QString connB = otraConexion();
    for (const char *t : {"modinv (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, mensu VARCHAR(1), cif VARCHAR(15))",
                          "lininv (ano INTEGER, apli VARCHAR(1), emp INTEGER, per INTEGER, mensu VARCHAR(1), lin INTEGER, cifra DOUBLE PRECISION)",
                          "anuinv (ano INTEGER, apli VARCHAR(1), emp INTEGER, lin INTEGER, cifra DOUBLE PRECISION)"})
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE ") + QLatin1String(t), {}, connA);
    ModeloFiscal m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 90, {QStringLiteral("C")});
    m.tabla = QStringLiteral("modinv");
    m.lineas = {{QStringLiteral("lininv"), true}, {QStringLiteral("anuinv"), false}};
    const ModeloInventado inventado(m);
    const QString modelo = inventado.codigo();
    inserta(QStringLiteral("modinv"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 7},
                                       {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    for (const auto &[emp, per, mensu] : QList<std::tuple<int, int, QString>>{{7, 2, "T"}, {7, 3, "T"}, {7, 2, "M"}, {8, 2, "T"}})
        inserta(QStringLiteral("lininv"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu},
                                           {QStringLiteral("lin"), 1}, {QStringLiteral("cifra"), 1.0}});
    for (int emp : {7, 8})
        inserta(QStringLiteral("anuinv"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("lin"), 1}, {QStringLiteral("cifra"), 1.0}});
    const ClaveDeclaracion clave = ComunI::ClaveModelo(modelo, 7, 2, QStringLiteral("T"));
    struct Caso {
        const char *nombre, *cambio;
        bool rechazada;
    };
    const Caso casos[] = {
        {"línea del periodo", "UPDATE lininv SET cifra = cifra + 1 WHERE emp = 7 AND per = 2 AND mensu = 'T'", true},
        {"línea del año", "UPDATE anuinv SET cifra = cifra + 1 WHERE emp = 7", true},
        {"línea borrada", "DELETE FROM lininv WHERE emp = 7 AND per = 2 AND mensu = 'T'", true},
        {"línea añadida", "INSERT INTO anuinv (ano, apli, emp, lin, cifra) VALUES (2021, 'C', 7, 2, 5)", true},
        {"otro periodo", "UPDATE lininv SET cifra = cifra + 1 WHERE emp = 7 AND per = 3", false},
        {"otra clase", "UPDATE lininv SET cifra = cifra + 1 WHERE emp = 7 AND mensu = 'M'", false},
        {"otra empresa", "UPDATE anuinv SET cifra = cifra + 1 WHERE emp = 8", false},
        {"tabla de otro modelo", "UPDATE prorra390 SET Pro01 = 1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        puesto(connA, QStringLiteral("PUESTO-A"));
        CopiaLeida a;
        a.Lee(modelo, QStringLiteral("modinv"), clave);
        puesto(connB, QStringLiteral("PUESTO-B"));
        ModSQL::EjecutaSql(QString::fromUtf8(c.cambio), {}, connB);
        puesto(connA, QStringLiteral("PUESTO-A"));
        bool escrito = false;
        try {
            a.Graba([&] {
                escrito = true;
                ModSQL::EjecutaSql(QStringLiteral("UPDATE modinv SET cif = 'DE A' WHERE emp = 7"), {}, connA);
            });
        } catch (const CambioAjeno &) {
        }
        EXPECT_EQ(escrito, !c.rechazada);
    }
}

// A refused save undoes everything it had written in its transaction.
TEST_P(CambiosAjenos, LoQueEscribioUnaGrabacionRechazadaSeDeshace)
{
    arrancaConLog();
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 5}, {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("c01"), 100.0}, {QStringLiteral("list"), QStringLiteral("G")}});
    const ClaveDeclaracion clave = ComunI::ClaveModelo(QStringLiteral("303"), 5, 1, QStringLiteral("T"));
    CopiaLeida a;
    a.Lee(QStringLiteral("303"), QStringLiteral("mod303"), clave);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET c01 = 200 WHERE emp = 5"), {}, modelos());
    EXPECT_THROW(a.Graba([&] {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc) VALUES ('303', 2021, 5, 'C', 1, 'MOD')"),
                           {}, modelos());
    }),
                 CambioAjeno);
    EXPECT_EQ(texto(QStringLiteral("SELECT c01 FROM mod303 WHERE emp = ?"), {5}), QStringLiteral("200"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = ?"), {5}), QStringLiteral("0"));
}

// A read of the return that failed (the server lost, Cancelar) leaves no copy to save
// against: the save is refused, whatever another workstation did meanwhile, and goes
// through once the return is read again. For a first read and for a read again.
TEST_P(CambiosAjenos, SinPoderLeerLaDeclaracionNoSeGrabaSinComprobar)
{
    arrancaConLog();
    const QString connA = modelos();
    const QString connB = otraConexion();
    int emp = 40;
    for (const bool leidaAntes : {false, true}) {
        SCOPED_TRACE(leidaAntes ? "leída antes" : "primera lectura");
        ++emp;
        puesto(connA, QStringLiteral("PUESTO-A"));
        inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("cif"), QStringLiteral("INICIAL")}, {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("bloqueo"), QStringLiteral("N")}});
        const ClaveDeclaracion clave = ComunI::ClaveModelo(QStringLiteral("303"), emp, 2, QStringLiteral("T"));
        const auto graba = [&](const QString &cif) {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET cif = ? WHERE emp = ? AND ano = 2021"), {cif, emp},
                               Mmain::Valores().ConnModelos);
        };
        const auto guardado = [&] { return texto(QStringLiteral("SELECT cif FROM mod303 WHERE emp = ?"), {emp}); };

        CopiaLeida a, b;
        if (leidaAntes)
            a.Lee(QStringLiteral("303"), QStringLiteral("mod303"), clave);
        {
            const PerdidaEnSentencia perdida(GetParam(), [](const QString &sql) { return sql.startsWith(QStringLiteral("SELECT * FROM")); });
            Guion g;
            g.responde(ComunI::vbCancel);
            EXPECT_THROW(a.Lee(QStringLiteral("303"), QStringLiteral("mod303"), clave), ErrorSql);
            EXPECT_TRUE(perdida.ocurrida());
        }
        // B changes it meanwhile.
        puesto(connB, QStringLiteral("PUESTO-B"));
        b.Lee(QStringLiteral("303"), QStringLiteral("mod303"), clave);
        b.Graba([&] { graba(QStringLiteral("DE B")); });

        puesto(connA, QStringLiteral("PUESTO-A"));
        bool escrito = false;
        try {
            a.Graba([&] {
                escrito = true;
                graba(QStringLiteral("DE A"));
            });
            ADD_FAILURE() << "la grabación de A no se ha rechazado";
        } catch (const CambioAjeno &e) {
            EXPECT_EQ(e.texto(), QStringLiteral("No se ha podido leer esta declaración tal como está grabada.\r\n"
                                                "No se ha grabado su cambio, para no perder lo grabado."));
        }
        EXPECT_FALSE(escrito);
        EXPECT_EQ(guardado(), QStringLiteral("DE B"));
        // Read again, A's save goes through.
        a.Lee(QStringLiteral("303"), QStringLiteral("mod303"), clave);
        EXPECT_NO_THROW(a.Graba([&] { graba(QStringLiteral("DE A")); }));
        EXPECT_EQ(guardado(), QStringLiteral("DE A"));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, CambiosAjenos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
