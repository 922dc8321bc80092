/*
 * Runs a model's generation again and again, making one chosen statement fail each time, and lists
 * what did not hold afterwards. A first pass counts the statements and keeps each company's state
 * before and after a run without faults; every later point is judged against those two states, so
 * the counting pass must come first. Faults enter through the statement hook of ModSQL, which is
 * taken out again before the checks send queries of their own. A scripted user answers the boxes
 * and gathers their texts and the documents opened.
 */
#include "support/barrido_fallos.h"

#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

namespace {

// The box is known by its wording alone, so a change to these messages in the program must be
// carried here, or the box would count as an ordinary one and get no fault answer.
bool esCajaFallo(const QString &texto)
{
    return texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor"))
        || texto.startsWith(QStringLiteral("No se puede escribir en la carpeta de datos"))
        || texto.contains(QStringLiteral("disco"), Qt::CaseInsensitive);
}

}

QString SinFecha(QString t)
{
    // Takes day-first dates with dashes or bars, and times with or without seconds: "31/03/2021
    // 10:15" leaves a single space. A date written year first stays.
    static const QRegularExpression fecha(QStringLiteral("\\d\\d[-/]\\d\\d[-/]\\d{4}|\\d\\d:\\d\\d(:\\d\\d)?"));
    return t.replace(fecha, QString());
}

bool TextoDelMotor(const QString &t)
{
    // Looks for English fragments anywhere in the text, in any case. The program's own Spanish
    // words, such as servidor, conexión or disco, do not contain them.
    static const QRegularExpression motor(QStringLiteral("connection|server|disk|database|fatal|sqlite|error:|unable to"),
                                          QRegularExpression::CaseInsensitiveOption);
    return t.contains(motor);
}

void FaltasTextoDelMotor(const QStringList &cajas, const QString &fichero, QStringList &faltas)
{
    // Each box is quoted, cut to 200 characters; the file is reported without its text.
    for (const QString &m : cajas)
        if (TextoDelMotor(m))
            faltas << QStringLiteral("texto del motor en una caja: ") + m.left(200);
    if (TextoDelMotor(fichero))
        faltas << QStringLiteral("texto del motor en el fichero");
}

void EjecucionSiguiente(const std::function<void()> &ejecuta, const std::function<QStringList()> &faltasTras,
                        QStringList &faltas)
{
    // A separate script, declared before the run so that its boxes are not mixed with those of the
    // run that failed.
    GuionBarrido otra;
    try {
        ejecuta();
    } catch (const std::exception &e) {
        faltas << QStringLiteral("excepción en la ejecución siguiente: ") + QString::fromUtf8(e.what());
    }
    // Evaluated even after an exception, so the state left behind is reported as well.
    faltas << faltasTras();
    if (otra.errores() > 0 || !otra.cajasFallo.isEmpty())
        faltas << QStringLiteral("la ejecución siguiente muestra: ") + otra.textos().join(QLatin1Char('|')).left(200);
}

int GuionBarrido::mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones, int anchos)
{
    // The low three bits of the code select the set of buttons.
    const int set = codigo & 7;
    if (esCajaFallo(texto)) {
        cajasFallo << texto;
        // Called before the answer is given: a lasting fault has to be over by the time Reintentar
        // sends statements again.
        if (alFallo)
            alFallo();
        // With set 0 there is no choice to make, so no answer is scripted for it.
        if (set != 0)
            responde(respuestaFallo);
    } else if (texto.contains(QStringLiteral("Repetir el proceso"))) {
        // The question about repeating the process has two forms; the one with set 6 takes its own
        // answer, 4, and the others take yes.
        responde(set == 6 ? 4 : int(ComunI::vbYes));
    }
    return Guion::mensaje(texto, codigo, titulo, botones, anchos);
}

bool GuionBarrido::abreDocumento(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened adds nothing to ficheros although the call still answers true;
    // the sweep then sees a document that was never shown. Latin-1 turns each byte into one
    // character, so no byte is rejected.
    if (f.open(QIODevice::ReadOnly))
        ficheros << QString::fromLatin1(f.readAll());
    return true;
}

// Joins the three things that must change together when a company is generated: its rows, its
// generation count and its history. The filas callback must be set.
BarridoFallos::Estado BarridoFallos::estado(long emp) const
{
    Estado e;
    e.filas = filas(emp);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE modelo = ? AND emp = ?"), {modelo, qint64(emp)}, conn);
    // No row and a null count both read as 0, so a company never generated compares cleanly with
    // one generated once.
    e.veces = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(0)).aNumero());
    ModSQL::CierraRs(rs);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = ? AND emp = ?"), {modelo, qint64(emp)}, conn);
    e.historia = int(QvaRCom::NuloACero(rs.campo(0)).aNumero());
    ModSQL::CierraRs(rs);
    return e;
}

QMap<long, BarridoFallos::Estado> BarridoFallos::estados() const
{
    QMap<long, Estado> m;
    for (const long emp : empresas)
        m.insert(emp, estado(emp));
    return m;
}

void BarridoFallos::preparaDatos()
{
    // The deletes carry no condition: genmod and histmod are emptied for every model. prepara runs
    // afterwards, so what it inserts survives.
    for (const QString &t : tablas + QStringList{QStringLiteral("genmod"), QStringLiteral("histmod")})
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + t, {}, conn);
    if (prepara)
        prepara();
}

// Fills n_, antes_, intacta_ and ficheroIntacto_, on which every later point depends. Without it
// n_ is 0 and barre has no point to run.
bool BarridoFallos::cuenta()
{
    // Once before counting: what a run does only the first time (a table widened, a
    // column found) is not among the statements of the later runs.
    {
        GuionBarrido primera;
        preparaDatos();
        ejecuta();
    }
    preparaDatos();
    // Read before the counting hook is placed, so these queries are not taken for statements of
    // the run.
    antes_ = estados();
    GuionBarrido g;
    int n = 0;
    // The hook counts and lets everything through. It holds a reference to the local n, so it must
    // be gone before this method returns.
    const ModSQL::FallosSentencias previos = ModSQL::PonFallos([&n](const ModSQL::SentenciaEnviada &) {
        ++n;
        return ModSQL::Fallo::Ninguno;
    });
    ejecuta();
    // Replaced before the states are read again, which keeps N to what the run itself sent.
    ModSQL::PonFallos(previos);
    n_ = n;
    intacta_ = estados();
    ficheroIntacto_ = SinFecha(fichero ? fichero() : g.ficheros.join(QLatin1Char('\n')));
    for (const long emp : empresas) {
        const Estado &a = antes_.value(emp), &d = intacta_.value(emp);
        // Both the count and the rows must have changed. If a good run left the rows as they were,
        // a point could not tell a generated company from an untouched one.
        if (d.veces != a.veces + 1 || d.filas == a.filas) {
            falta = QStringLiteral("la ejecución sin fallos no genera la empresa %1").arg(emp);
            return false;
        }
    }
    if (g.errores() > 0 || !g.cajasFallo.isEmpty())
        falta = QStringLiteral("la ejecución sin fallos muestra: ") + g.textos().join(QLatin1Char('|'));
    return falta.isEmpty();
}

FalloEnSentencia::FalloEnSentencia(int k, ModSQL::Fallo fallo, std::function<bool()> antes, bool duradera)
{
    // The hook captures this object, which therefore has to stay at the same address while the
    // hook is in place.
    previos_ = ModSQL::PonFallos([this, k, fallo, duradera, antes = std::move(antes)](const ModSQL::SentenciaEnviada &x) {
        // After a lost answer the server counts as down, so the statements that follow get a
        // connection failure instead of another lost answer.
        if (caido_)
            return fallo == ModSQL::Fallo::RespuestaPerdida ? ModSQL::Fallo::Conexion : fallo;
        // When antes answers true the increment is skipped. With k 3, the first two counted
        // statements pass, the third fails, and the fourth passes because the count has gone
        // beyond k; a retry therefore does not meet the fault again.
        if ((antes && antes()) || ++n_ != k)
            return ModSQL::Fallo::Ninguno;
        fallada = true;
        caido_ = duradera;
        sentencia = x.sql.simplified().left(90);
        return fallo;
    });
}

QList<FalloBarrido> FallosBarrido(bool postgres)
{
    // The flag in the middle says whether the fault lasts until its box is answered.
    if (postgres)
        return {{ModSQL::Fallo::Conexion, false, QStringLiteral("PostgreSQL")},
                {ModSQL::Fallo::Conexion, true, QStringLiteral("PostgreSQL, caído hasta la respuesta")},
                {ModSQL::Fallo::RespuestaPerdida, false, QStringLiteral("PostgreSQL, respuesta perdida")}};
    return {{ModSQL::Fallo::DiscoLleno, false, QStringLiteral("SQLite, disco lleno")},
            {ModSQL::Fallo::DiscoLleno, true, QStringLiteral("SQLite, lleno hasta la respuesta")},
            {ModSQL::Fallo::ErrorDisco, false, QStringLiteral("SQLite, error de E/S")}};
}

FalloEnSentencia::~FalloEnSentencia()
{
    // Puts back the hook found at construction, so nested objects must end in reverse order.
    ModSQL::PonFallos(previos_);
}

// One run with the k-th statement failing, from newly prepared data. What does not hold is
// gathered in faltas and does not stop the remaining checks.
PuntoBarrido BarridoFallos::punto(int k, bool cancela)
{
    PuntoBarrido r{k, cancela, {}};
    preparaDatos();
    GuionBarrido g;
    g.respuestaFallo = cancela ? ComunI::vbCancel : ComunI::vbRetry;
    // Held in an optional so that the fault can be removed midway, before the checks below query
    // the database.
    std::optional<FalloEnSentencia> falla(std::in_place, k, fallo, std::function<bool()>{}, duradera);
    // A lasting fault ends as the user answers its box.
    g.alFallo = [&] { falla->levanta(); };
    // A refused statement that ends the run goes to the generation driver, which stops there;
    // under it, as under the driver, a loss before the first company says that none is generated.
    try {
        const ErroresBd::SinEmpresaGenerada comoElConductor;
        ejecuta();
    } catch (const ErrorSql &) {
    } catch (const std::exception &e) {
        r.faltas << QStringLiteral("excepción fuera de la ejecución: ") + QString::fromUtf8(e.what());
    }
    // Copied now, because the object holding them is destroyed three lines further on.
    const bool fallada = falla->fallada;
    const QString sentencia = falla->sentencia;
    // Cleared first, since the callback uses the fault object that is about to go.
    g.alFallo = {};
    falla.reset();
    // Fewer statements than the counting pass found: the run did not follow the same path, so the
    // point tested nothing.
    if (!fallada)
        r.faltas << QStringLiteral("la sentencia %1 no llegó").arg(k);
    const QMap<long, Estado> tras = estados();
    const QString texto = fichero ? fichero() : g.ficheros.join(QLatin1Char('\n'));
    QList<long> sinGenerar, sinNombrar;
    int nombradas = 0;
    for (const long emp : empresas) {
        const Estado &a = antes_.value(emp), &i = intacta_.value(emp), &t = tras.value(emp);
        // A company may be in one of two states. With a count of 0 before, it must keep 0 with its
        // old rows and history, or have 1 with those of the untouched run. New rows with the count
        // still at 0 match neither and are reported as half done.
        const bool igual = t.filas == a.filas && t.veces == a.veces && t.historia == a.historia;
        const bool generada = t.filas == i.filas && t.veces == a.veces + 1 && t.historia == i.historia;
        if (!igual && !generada)
            r.faltas << QStringLiteral("empresa %1 a medias").arg(emp);
        if (generada)
            continue;
        sinGenerar << emp;
        // On the line that names the company, or on the next one (under its heading).
        bool nombrada = false;
        // Blank lines are dropped so that the next line is the next one with text. The word
        // boundaries keep company 1 from being found inside 12.
        QStringList lineas = texto.split(QRegularExpression(QStringLiteral("[\r\n]+")));
        lineas.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
        for (qsizetype i = 0; i < lineas.size(); ++i)
            if (lineas.at(i).contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(emp))))
                for (const QString &m : motivos)
                    nombrada = nombrada || lineas.at(i).contains(m) || (i + 1 < lineas.size() && lineas.at(i + 1).contains(m));
        if (!nombrada)
            sinNombrar << emp;
        else
            ++nombradas;
    }
    // No company generated and none named: the run stopped before reaching the first one.
    r.antesDeEmpresas = sinGenerar.size() == empresas.size() && nombradas == 0;
    // Before the first company, the box (or the run's file) says that none was generated.
    const bool ningunaDicha = std::any_of(g.cajasFallo.cbegin(), g.cajasFallo.cend(), [](const QString &c) {
        return c.contains(QStringLiteral("no se genera el modelo de ninguna empresa"));
    }) || texto.contains(QStringLiteral("ninguna empresa"));
    // In that case one general sentence replaces the naming of each company, and a file is not
    // required.
    const bool dichaEnCaja = r.antesDeEmpresas && ningunaDicha;
    if (!dichaEnCaja)
        for (const long emp : sinNombrar)
            r.faltas << QStringLiteral("empresa %1 sin nombrar").arg(emp);
    // Otherwise the file must have text and must have been shown to the user.
    if (!sinGenerar.isEmpty() && !dichaEnCaja && (texto.isEmpty() || !(mostrado ? mostrado() : !g.ficheros.isEmpty())))
        r.faltas << QStringLiteral("fichero sin mostrar");
    if (!sinGenerar.isEmpty() && !cancela)
        r.faltas << QStringLiteral("Reintentar no genera todas");
    // The text is compared when Reintentar generated every company; after a cancelled run the file
    // rightly differs.
    if (ficheroComoIntacta && !cancela && sinGenerar.isEmpty() && SinFecha(texto) != ficheroIntacto_)
        r.faltas << QStringLiteral("el fichero tras Reintentar no es el de la ejecución sin fallos: ") + texto.right(300);
    if (g.errores() > 0)
        r.faltas << QStringLiteral("ventana de error SQL");
    // More than one box is always wrong. No box at all is accepted when every company was
    // generated in spite of the fault.
    if (g.cajasFallo.size() > 1 || (!sinGenerar.isEmpty() && g.cajasFallo.size() != 1))
        r.faltas << QStringLiteral("%1 cajas").arg(g.cajasFallo.size());
    const QStringList mensajes = g.textos();
    if (!sinGenerar.isEmpty() && (mensajes.join(QLatin1Char('\n')).contains(QStringLiteral("correctamente"))
                                  || texto.contains(QStringLiteral("correctamente"))))
        r.faltas << QStringLiteral("\"correctamente\" tras el fallo");
    FaltasTextoDelMotor(mensajes, texto, r.faltas);
    // The next run, with no fault, from what this one left.
    EjecucionSiguiente(ejecuta, [&] {
        QStringList f;
        // Compares the rows and not the count: a company generated in the failed run is now at 2,
        // while one left as it was is at 1.
        for (const long emp : empresas)
            if (const Estado e = estado(emp); e.filas != intacta_.value(emp).filas)
                f << QStringLiteral("la ejecución siguiente no genera la empresa %1").arg(emp);
        return f;
    }, r.faltas);
    // The text of the failed statement goes first, to place the faults that follow.
    if (!r.faltas.isEmpty())
        r.faltas.prepend(QStringLiteral("[") + sentencia + QStringLiteral("]"));
    return r;
}

QList<PuntoBarrido> BarridoFallos::barre(const QList<int> &puntos)
{
    QList<int> ks = puntos;
    // No points given means the full sweep, from the first statement to the last.
    if (ks.isEmpty())
        for (int k = 1; k <= n_; ++k)
            ks << k;
    QList<PuntoBarrido> r;
    for (const int k : ks) {
        // Points outside the run are skipped silently: with N at 40, a list of 0, 5 and 41 runs
        // point 5 alone, which gives two results.
        if (k < 1 || k > n_)
            continue;
        r << punto(k, true) << punto(k, false);
    }
    return r;
}

QString BarridoFallos::linea(const QString &modelo, const QString &motor, int n, const QList<PuntoBarrido> &r)
{
    int cancela = 0, cancelaBien = 0, reintenta = 0, reintentaBien = 0;
    // A point holds when its list of faults is empty; cancelled and retried runs are added up
    // apart.
    for (const PuntoBarrido &p : r) {
        (p.cancela ? cancela : reintenta) += 1;
        if (p.faltas.isEmpty())
            (p.cancela ? cancelaBien : reintentaBien) += 1;
    }
    // With N at 40 and one cancelled point failing, the last three cells read 40, 39 of 40 and 40
    // of 40. When some points were chosen, the totals are those run, not N.
    return QStringLiteral("| %1 | %2 | %3 | %4 of %5 | %6 of %7 |")
        .arg(modelo, motor)
        .arg(n)
        .arg(cancelaBien)
        .arg(cancela)
        .arg(reintentaBien)
        .arg(reintenta);
}
