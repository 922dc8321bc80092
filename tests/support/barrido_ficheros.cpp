/*
 * Runs a multi-company file job again and again with a chosen step failing, and judges what each
 * run leaves behind. cuenta() must come first: it records the files, states, result list and
 * statement count of an undisturbed run, and every later check compares against those. barre()
 * turns a list of points into calls of punto(), which resets the data, injects one fault, runs the
 * job, collects broken expectations as texts and then runs the job once more without a fault.
 * BarreFicheroYComprueba() drives both for each fault of the engine and turns the texts into test
 * failures and optional table lines.
 */
#include "support/barrido_ficheros.h"

#include "common/ficheros_ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "models/comun/fichero_aeat.h"
#include "platform/texto_ansi.h"
#include "support/barrido_fallos.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

// What a run says of a company it did not write, besides its number.
const QStringList kMotivos{QStringLiteral("Se ha perdido la conexión"), QStringLiteral("No se ha podido"),
                           QStringLiteral("no se ha generado"), QStringLiteral("No se ha generado"),
                           QStringLiteral("No se puede escribir"), QStringLiteral("disco")};

// The result window replaced by one that adds the text of the list it shows to *texto
// (and says it was shown).
void capturaRelacion(QString *texto, bool *mostrada = nullptr)
{
    // Both pointers are kept by the registered handler, so they must outlive it: callers remove
    // "Frmerror" before their locals go.
    AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [texto, mostrada](const QVariantMap &p) {
        if (mostrada)
            *mostrada = true;
        QFile f(p.value(QStringLiteral("Fic")).toString());
        if (f.open(QIODevice::ReadOnly))
            *texto += TextoAnsi::Decodifica(f.readAll());
        return QVariant();
    });
}

// True when a line holds the company number and a reason stands on that line or the next non-blank
// one. A number without a reason nearby does not count.
bool nombrada(const QString &texto, long emp)
{
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("[\r\n]+")));
    // Blank lines go first, so that "next line" below means the next line with text.
    lineas.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    // Word boundaries keep company 1 from being found inside 12 or 210.
    const QRegularExpression numero(QStringLiteral("\\b%1\\b").arg(emp));
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas.at(i).contains(numero))
            for (const QString &m : kMotivos)
                if (lineas.at(i).contains(m) || (i + 1 < lineas.size() && lineas.at(i + 1).contains(m)))
                    return true;
    return false;
}

// The disk full under the file being written: from its half on, no file grows past the
// given size (half the smallest file of the run, so that the run's own lists still
// grow), lifted again at the next statement, or when the run ends.
class DiscoLlenoAlEscribir {
public:
    explicit DiscoLlenoAlEscribir(qint64 limite)
    {
        // The limits in force are saved before anything changes, since the write hook derives its
        // limit from them and quita() puts them back.
        getrlimit(RLIMIT_FSIZE, &antes_);
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, the
        // write just returns an error the run can handle.
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        FicheroAeat::PonPausaEscritura([this, limite] {
            if (puesto_)
                return;
            // Set once and never cleared, not even by quita(), so the limit is not imposed again
            // on a later write and puesto() still tells afterwards that the fault took place.
            puesto_ = true;
            rlimit l = antes_;
            // Only the soft limit is lowered, so it can be raised again without privileges. At
            // least 1 byte is allowed, even for a limite of 0.
            l.rlim_cur = rlim_t(std::max<qint64>(1, limite));
            setrlimit(RLIMIT_FSIZE, &l);
        });
    }
    ~DiscoLlenoAlEscribir()
    {
        quita();
        // The hook captures this, so it must be gone before the object is.
        FicheroAeat::PonPausaEscritura({});
        std::signal(SIGXFSZ, senal_);
    }
    void quita()
    {
        if (puesto_)
            setrlimit(RLIMIT_FSIZE, &antes_);
    }
    bool puesto() const { return puesto_; }

private:
    rlimit antes_{};
    bool puesto_ = false;
    void (*senal_)(int) = nullptr;
};

}

void BarridoFicheros::preparaDatos()
{
    // The order matters: prepara comes last because it may itself put files in the folder, which
    // the emptying would otherwise delete.
    QDir d(carpeta);
    d.mkpath(QStringLiteral("."));
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(d.filePath(f));
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod WHERE modelo = ?"), {modelo}, conn);
    // A result list left by an earlier run must not be taken for this one's.
    QFile::remove(ComunI::FicheroRelacion());
    if (prepara)
        prepara();
}

QMap<QString, QByteArray> BarridoFicheros::ficheros() const
{
    QMap<QString, QByteArray> r;
    const QDir d(carpeta);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden)) {
        QFile x(d.filePath(f));
        // A file that cannot be opened is kept with empty content, so it still counts as present
        // and differs from any non-empty whole file.
        r.insert(f, x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray());
    }
    return r;
}

BarridoFicheros::Estado BarridoFicheros::estado(long emp) const
{
    Estado e;
    e.filas = filas(emp);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = ? AND emp = ?"), {modelo, qint64(emp)}, conn);
    e.historia = int(QvaRCom::NuloACero(rs.campo(0)).aNumero());
    ModSQL::CierraRs(rs);
    return e;
}

bool BarridoFicheros::cuenta()
{
    // Each company alone first: its files.
    for (const long emp : empresas) {
        // A run that only files existing documents leaves deEmpresa_ empty, so the per-company
        // file checks later pass without looking at anything.
        if (!escribeFicheros)
            break;
        GuionBarrido g;
        preparaDatos();
        ejecuta(emp, emp);
        // Running one company by itself is what ties file names to it; the joint run alone could
        // not tell whose file is whose.
        deEmpresa_.insert(emp, ficheros().keys());
        if (deEmpresa_.value(emp).isEmpty()) {
            falta = QStringLiteral("la ejecución sin fallos no escribe la empresa %1: ").arg(emp) + g.textos().join(QLatin1Char('|'));
            return false;
        }
    }
    // The solo runs have changed the data, so it is rebuilt before the "before" states are read.
    preparaDatos();
    for (const long emp : empresas)
        antes_.insert(emp, estado(emp));
    GuionBarrido g;
    int n = 0;
    // The hook lets every statement through and just counts it. It is installed after the
    // preparation and removed before estado() queries, so n_ holds the run's own statements and k
    // means the same in punto().
    const ModSQL::FallosSentencias previos = ModSQL::PonFallos([&n](const ModSQL::SentenciaEnviada &) {
        ++n;
        return ModSQL::Fallo::Ninguno;
    });
    QString relacion;
    capturaRelacion(&relacion);
    ejecuta(empresas.first(), empresas.last());
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    ModSQL::PonFallos(previos);
    n_ = n;
    relacion_ = SinFecha(relacion);
    enteros_ = ficheros();
    for (const long emp : empresas) {
        escrita_.insert(emp, estado(emp));
        for (const QString &f : deEmpresa_.value(emp))
            if (!enteros_.contains(f))
                falta = QStringLiteral("la ejecución sin fallos no escribe %1").arg(f);
        // Without a change in filas, "as before" and "written" could not be told apart in punto(),
        // so such a run is no use as a reference.
        if (escrita_.value(emp).filas == antes_.value(emp).filas)
            falta = QStringLiteral("la ejecución sin fallos no marca la empresa %1").arg(emp);
    }
    if (g.errores() > 0 || !g.cajasFallo.isEmpty())
        falta = QStringLiteral("la ejecución sin fallos muestra: ") + g.textos().join(QLatin1Char('|'));
    return falta.isEmpty();
}

// One faulty run and its verdict. k from 1 to n_ fails that statement; k = 0 fails the file write
// instead. An empty faltas means everything held.
PuntoFichero BarridoFicheros::punto(int k, bool cancela)
{
    PuntoFichero r{k, cancela, {}};
    preparaDatos();
    GuionBarrido g;
    g.respuestaFallo = cancela ? ComunI::vbCancel : ComunI::vbRetry;
    bool mostrada = false;
    QString relacion;
    capturaRelacion(&relacion, &mostrada);
    std::optional<DiscoLlenoAlEscribir> lleno;
    if (k == 0) {
        // Half the smallest whole file makes the limit bite whichever file is written: with sizes
        // 900 and 600 it is 300 bytes.
        qint64 menor = 0;
        for (const QByteArray &f : std::as_const(enteros_))
            menor = menor == 0 ? f.size() : std::min<qint64>(menor, f.size());
        lleno.emplace(menor / 2);
    }
    // With the file's write failing, the statements go through, the disk given back first.
    std::optional<FalloEnSentencia> falla(std::in_place, k, fallo, [&] {
        if (lleno)
            lleno->quita();
        return lleno.has_value();
    }, duradera);
    // A lasting fault ends as the user answers its box.
    g.alFallo = [&] { falla->levanta(); };
    try {
        ejecuta(empresas.first(), empresas.last());
    } catch (const ErrorSql &) {
    } catch (const std::exception &e) {
        r.faltas << QStringLiteral("excepción fuera de la ejecución: ") + QString::fromUtf8(e.what());
    }
    // Copied now because falla is destroyed just below.
    bool fallada = falla->fallada;
    QString sentencia = falla->sentencia;
    // The callback refers to falla, so it is dropped before falla is reset.
    g.alFallo = {};
    falla.reset();
    if (lleno) {
        // For k = 0 the proof that the fault arrived is that the size limit was set, not that a
        // statement failed. The reset then restores limit and signal before the checks and the
        // next run.
        fallada = lleno->puesto();
        sentencia = QStringLiteral("escritura del fichero");
        lleno.reset();
    }
    AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
    if (!fallada)
        r.faltas << QStringLiteral("el fallo %1 no llegó").arg(k);

    // Every file whole or absent; none that the untouched run did not write.
    const QMap<QString, QByteArray> hay = ficheros();
    for (auto i = hay.cbegin(); i != hay.cend(); ++i)
        if (!enteros_.contains(i.key()))
            r.faltas << QStringLiteral("fichero de más: ") + i.key();
        else if (enteros_.value(i.key()) != i.value())
            r.faltas << QStringLiteral("fichero a medias: %1 (%2 de %3)").arg(i.key()).arg(i.value().size()).arg(enteros_.value(i.key()).size());
    // When the run writes no files, those prepared for it must also survive; the loop above looks
    // only at files still present.
    if (!escribeFicheros)
        for (auto i = enteros_.cbegin(); i != enteros_.cend(); ++i)
            if (!hay.contains(i.key()))
                r.faltas << QStringLiteral("fichero borrado: ") + i.key();
    const QString cajas = g.textos().join(QLatin1Char('\n'));
    // A box saying that no company was done stands for naming each of them.
    const bool ningunaDicha = std::any_of(g.cajasFallo.cbegin(), g.cajasFallo.cend(), [](const QString &c) {
        return c.contains(QStringLiteral("de ninguna empresa"));
    });
    QList<long> sinEscribir;
    for (const long emp : empresas) {
        const Estado t = estado(emp), &a = antes_.value(emp), &w = escrita_.value(emp);
        bool todos = true, ninguno = true;
        // Each file clears one flag: with two files expected and one found, both end false, which
        // is reported as "parte". With no files expected both stay true, and filas and historia
        // decide alone.
        for (const QString &f : deEmpresa_.value(emp))
            (hay.contains(f) ? ninguno : todos) = false;
        // Nothing between these two states is accepted. New filas with the old history count, for
        // example, match neither and are reported as half done.
        const bool igual = t.filas == a.filas && t.historia == a.historia && ninguno;
        const bool escrita = t.filas == w.filas && t.historia == w.historia && todos;
        if (!igual && !escrita)
            r.faltas << QStringLiteral("empresa %1 a medias (estado %2, historia %3, ficheros %4)")
                            .arg(emp)
                            .arg(t.filas == w.filas ? QStringLiteral("escrito") : t.filas == a.filas ? QStringLiteral("de antes") : t.filas)
                            .arg(t.historia)
                            .arg(todos ? QStringLiteral("todos") : ninguno ? QStringLiteral("ninguno") : QStringLiteral("parte"));
        if (escrita)
            continue;
        sinEscribir << emp;
        if (!nombrada(relacion, emp) && !nombrada(cajas, emp) && !ningunaDicha)
            r.faltas << QStringLiteral("empresa %1 sin nombrar").arg(emp);
    }
    if (r.faltas.join(QString()).contains(QStringLiteral("sin nombrar")))
        r.faltas << QStringLiteral("cajas: ") + cajas.left(300) + QStringLiteral(" relación: ") + relacion.right(300);
    // k = 0 is left out because barre() runs that point with Cancelar only.
    if (!sinEscribir.isEmpty() && !cancela && k > 0)
        r.faltas << QStringLiteral("Reintentar no escribe todas");
    // Tried again, the run lists what the untouched run listed, each line once.
    if (sinEscribir.isEmpty() && SinFecha(relacion) != relacion_)
        r.faltas << QStringLiteral("relación distinta de la ejecución sin fallos: ") + SinFecha(relacion).right(300);
    // A partly done run, say one company of three left out, has to show its list. If none was
    // written, the box may be enough.
    if (!sinEscribir.isEmpty() && sinEscribir.size() < empresas.size() && !mostrada)
        r.faltas << QStringLiteral("relación sin mostrar");
    if (g.errores() > 0)
        r.faltas << QStringLiteral("ventana de error SQL");
    // One box at most, and exactly one if some company stayed unwritten. A fault the run overcomes
    // may pass without any.
    if (k > 0 && (g.cajasFallo.size() > 1 || (!sinEscribir.isEmpty() && g.cajasFallo.size() != 1)))
        r.faltas << QStringLiteral("%1 cajas").arg(g.cajasFallo.size());
    if (!sinEscribir.isEmpty() && (cajas.contains(QStringLiteral("correctamente")) || relacion.contains(QStringLiteral("correctamente"))))
        r.faltas << QStringLiteral("\"correctamente\" tras el fallo");
    FaltasTextoDelMotor(g.textos(), relacion, r.faltas);
    // The next run, with no fault, from what this one left.
    EjecucionSiguiente(
        [&] {
            // No preparaDatos() here: the run must recover from the state the fault left. The list
            // window is silenced, as its text is not checked.
            AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
            ejecuta(empresas.first(), empresas.last());
            AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        },
        [&] {
            QStringList f;
            if (ficheros() != enteros_)
                f << QStringLiteral("la ejecución siguiente no escribe todos los ficheros");
            for (const long emp : empresas)
                if (estado(emp).filas != escrita_.value(emp).filas)
                    f << QStringLiteral("la ejecución siguiente no marca la empresa %1").arg(emp);
            return f;
        },
        r.faltas);
    // Added last, so that the failing statement heads the report without making a clean result
    // look faulty.
    if (!r.faltas.isEmpty())
        r.faltas.prepend(QStringLiteral("[") + sentencia + QStringLiteral("]"));
    return r;
}

QList<PuntoFichero> BarridoFicheros::barre(const QList<int> &puntos)
{
    QList<PuntoFichero> r;
    for (const int k : puntos) {
        // Points outside 0..n_ are skipped silently. With n_ = 5, the list 0, 1, 4, 9 gives five
        // results: one for 0 and two each for 1 and 4.
        if (k < 0 || k > n_)
            continue;
        r << punto(k, true);
        if (k > 0)
            r << punto(k, false);
    }
    return r;
}

void BarreFicheroYComprueba(BarridoFicheros &b, bool postgres)
{
    // A failed ASSERT leaves the function here, since without a valid reference run no point could
    // be judged.
    ASSERT_TRUE(b.cuenta()) << b.falta.toStdString();
    const bool completo = qgetenv("KARDO_BARRIDO") == "completo";
    bool primera = true;
    for (const FalloBarrido &fb : FallosBarrido(postgres)) {
        const ModSQL::Fallo f = fb.fallo;
        b.fallo = f;
        b.duradera = fb.duradera;
        QList<int> ks;
        // The file's own write once per engine.
        if (std::exchange(primera, false) && b.escribeFicheros)
            ks << 0;
        // The short form starts the disk error at 2, so with n = 8 it visits 2, 5, 8 while the
        // other faults visit 1, 4, 7. The complete form visits all from 1.
        for (int k = f == ModSQL::Fallo::ErrorDisco && !completo ? 2 : 1; k <= b.n(); k += completo ? 1 : 3)
            ks << k;
        const QList<PuntoFichero> r = b.barre(ks);
        int cancela = 0, cancelaBien = 0, reintenta = 0, reintentaBien = 0;
        for (const PuntoFichero &p : r) {
            // EXPECT rather than ASSERT, so the remaining points and the table lines are still
            // produced.
            EXPECT_TRUE(p.faltas.isEmpty()) << "k=" << p.k << (p.cancela ? " Cancelar: " : " Reintentar: ")
                                            << p.faltas.join(QStringLiteral("; ")).toStdString();
            // The file-write point is checked above but stays out of the table's counts, which are
            // about statements.
            if (p.k == 0)
                continue;
            (p.cancela ? cancela : reintenta) += 1;
            if (p.faltas.isEmpty())
                (p.cancela ? cancelaBien : reintentaBien) += 1;
        }
        const QByteArray tabla = qgetenv("KARDO_BARRIDO_TABLA");
        if (tabla.isEmpty())
            continue;
        const QString &motor = fb.motor;
        QFile t(QString::fromLocal8Bit(tabla));
        if (t.open(QIODevice::Append))
            t.write(QStringLiteral("| %1 file run | %2 | %3 | %4 of %5 | %6 of %7 |\n")
                        .arg(b.modelo, motor)
                        .arg(b.n())
                        .arg(cancelaBien)
                        .arg(cancela)
                        .arg(reintentaBien)
                        .arg(reintenta)
                        .toUtf8());
        // Details of the failed points go beside the table, k = 0 included.
        QFile fl(QString::fromLocal8Bit(tabla) + QStringLiteral(".faltas"));
        if (fl.open(QIODevice::Append))
            for (const PuntoFichero &p : r)
                if (!p.faltas.isEmpty())
                    fl.write(QStringLiteral("%1 file run, %2, k=%3 %4: %5\n")
                                 .arg(b.modelo, motor)
                                 .arg(p.k)
                                 .arg(p.cancela ? QStringLiteral("Cancelar") : QStringLiteral("Reintentar"),
                                      p.faltas.join(QStringLiteral("; ")))
                                 .toUtf8());
    }
}
