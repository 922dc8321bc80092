/*
 * Registers itself as the services object the 349 code calls, for as long as it lives. A test
 * fills the scripted fields first, then starts the run; the overrides answer from those fields and
 * append to the recording fields, which the test reads afterwards. Two switches pass the
 * regeneration questions and the read of stored companies on to the program's own code. A few
 * overrides query the program's connections, so those need the database and the program values set
 * up beforehand.
 */
#pragma once
// The common services of the 349 runs as a test double: it answers as the test
// scripts it and records what the runs asked for (run-file lines, companies
// marked as written), so that a test sees what the user would be shown.

#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/m349/servicios349.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>

class ServiciosPrueba : public Servicios349 {
public:
    ServiciosPrueba() { Gen349::EstableceServicios(this); }
    // Passes null rather than whatever was registered before, so lifetimes must not overlap:
    // destroying a second instance would also unregister one still alive.
    ~ServiciosPrueba() override { Gen349::EstableceServicios(nullptr); }

    // --- Scripted answers -------------------------------------------------------------------
    QSet<long> bloqueadas;
    // Answers are used up from the front, one per question, so they are queued in the order the
    // run will ask. With {2} queued the first question gets 2 and the next gets 7.
    std::deque<int> respuestasRegenerar;        // confirmaRegenerar; none queued: 7
    std::deque<int> respuestasAnual;            // confirmaRegenerarAnual; none queued: 1
    bool preguntasReales = false;               // the program's questions and deletions instead
    std::function<void(long)> antesDeAnual;     // runs as the annual question is asked (the seam between two)
    bool guardadasReales = false;               // the run's read of the companies with nothing stored
    std::function<void(long)> antesDeDiario;    // runs before a company's journal is brought up to date
    QSet<long> diariosQueFallan;
    bool carpeta = true;
    QList<long> marcadas;
    QString carpetaFicheros;                    // where the files go
    QMap<long, QString> nifs;                   // declarant NIF per company (none: no declarant)

    // --- What the runs asked for --------------------------------------------------------------
    QStringList llamadas;                       // "regenerar 3/2/T", "anual 3/0/S/A" ...
    QStringList incidencias;                    // "<company>|<text>"
    bool incidenciasMostradas = false;
    QStringList avisos;
    bool avisosMostrados = false;
    QStringList relacion;
    bool relacionIniciada = false, relacionMostrada = false;
    QStringList presentadas;                    // "<company>/<period>/<kind>"
    // Filled and consulted only while guardadasReales is set, so the switch must be on before the
    // run reads it.
    Guardadas349 guardadas;

    bool estaBloqueado(long empresa, int, const QString &) override { return bloqueadas.contains(empresa); }
    int confirmaRegenerar(long empresa, int periodo, int &respuesta, const QString &mensu,
                          std::optional<PeticionBorrado> &pendiente) override
    {
        llamadas << QStringLiteral("regenerar %1/%2/%3").arg(empresa).arg(periodo).arg(mensu);
        if (preguntasReales)
            return ComunMod::ConfirmaRegenerar(QStringLiteral("349"), empresa, periodo, respuesta, QString(), mensu, pendiente);
        // The scripted path returns the code alone: respuesta and pendiente keep what the caller
        // put in them, unlike the path above, which hands both on.
        return saca(respuestasRegenerar, 7);
    }
    int confirmaRegenerarAnual(long empresa, int periodo, int &respuesta, bool soloAnuales, const QString &mensu,
                               std::optional<PeticionBorrado> &pendiente) override
    {
        llamadas << QStringLiteral("anual %1/%2/%3/%4").arg(empresa).arg(periodo).arg(soloAnuales ? "S" : "N", mensu);
        // Called after the question is logged and before it is answered, so a change the hook
        // makes to the data or to respuestasAnual already counts for this same question.
        if (antesDeAnual)
            antesDeAnual(empresa);
        if (preguntasReales)
            return ComunMod::ConfirmaRegenerarAnual(QStringLiteral("349"), empresa, empresa, periodo, respuesta, soloAnuales,
                                                    mensu, pendiente);
        return saca(respuestasAnual, 1);
    }
    void leeGuardadas(const PeticionGeneracion &peticion) override
    {
        if (guardadasReales)
            guardadas.lee(peticion);
    }
    std::optional<int> sinGuardar(long empresa) const override
    {
        // Without the real read the result is "not known" (nullopt), which a caller can tell apart
        // from a count of 0.
        return guardadasReales ? guardadas.sinGuardar(empresa) : std::nullopt;
    }
    bool actualizaDiario(long empresa) override
    {
        // The hook comes before the log entry here, so anything it adds to llamadas stands ahead
        // of "diario".
        if (antesDeDiario)
            antesDeDiario(empresa);
        llamadas << QStringLiteral("diario %1").arg(empresa);
        return !diariosQueFallan.contains(empresa);
    }
    // Leaves an entry in llamadas so that a test can check where the reset falls among the
    // questions. The shown flag is not reset, so it stays true across several runs of one object.
    void iniciaIncidencias() override { incidencias.clear(); llamadas << QStringLiteral("incidencias"); }
    void anadeIncidencia(long empresa, const QString &texto) override
    {
        incidencias << QStringLiteral("%1|%2").arg(empresa).arg(texto);
    }
    void muestraIncidencias() override { incidenciasMostradas = true; }
    // The bracketed file name is the first entry, so the added lines start at index 1.
    void iniciaAvisos(const QString &fichero) override { avisos.clear(); avisos << QStringLiteral("[") + fichero + QStringLiteral("]"); }
    void anadeAviso(const QString &, const QString &linea) override { avisos << linea; }
    void muestraAvisos(const QString &) override { avisosMostrados = true; }

    bool compruebaCarpetaPresentacion() override { return carpeta; }
    bool empresasMarcadas(long &desde, long &hasta, QList<long> &empresas) override
    {
        // With nothing marked, the three output arguments are left as they came.
        if (marcadas.isEmpty())
            return false;
        empresas = marcadas;
        // The ends are taken by position, not by value: {5, 2, 9} gives 5 to 9. Script the list in
        // ascending order if the range has to cover it.
        desde = marcadas.first();
        hasta = marcadas.last();
        return true;
    }
    // The inner join yields no row for a company whose NIF and address number have no match in
    // dircon. Company and application travel as bound values, not as text in the statement.
    Sentencia sqlDeclarante(long empresa) override
    {
        Sentencia s;
        s << QStringLiteral("SELECT emp_cif, dir_ape1, dir_ape2, dir_nom, emp_telcon AS TelCon, emp_nomcon AS PerCon "
                            "FROM empconta INNER JOIN dircon ON empconta.emp_cif = dircon.dir_nif AND empconta.ndir = dircon.dir_ndir "
                            "WHERE emp_cod = ")
          << ligado(qint64(empresa)) << QStringLiteral(" AND apli = ") << ligado(Mmain::Valores().Apli);
        return s;
    }
    QString nombreFichero(int periodo, long empresa, long, const QString &mensu) override
    {
        // The year is fixed in the name and the third argument is ignored: period 2, kind "T",
        // company 3 gives "2021_349_2T_3.TXT".
        return QDir(carpetaFicheros).filePath(QStringLiteral("2021_349_%1%2_%3.TXT").arg(periodo).arg(mensu).arg(empresa));
    }
    void ficherosErrores(const QString &fichero) override { QFile::remove(fichero); }
    void iniciaRelacion() override { relacionIniciada = true; relacion.clear(); }
    void anadeRelacion(const QString &linea) override { relacion << linea; }
    void muestraRelacion(const QString &) override { relacionMostrada = true; }
    void marcaPresentada(long empresa, int periodo, const QString &mensu) override
    {
        presentadas << QStringLiteral("%1/%2/%3").arg(empresa).arg(periodo).arg(mensu);
    }

    // --- Editor ----------------------------------------------------------------------------------
    std::deque<bool> avisosPosteriores;          // none queued: true
    long posicionEmpresa = 0;                    // 0: the positioning is cancelled
    int posicionPeriodo = 0;

    QString datosEmpresa(long empresa, QString &nif, int &ndir) override
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cif, empconta.ndir AS ndir, dir_ape1 FROM empconta LEFT JOIN dircon "
                                          "ON emp_cif = dir_nif AND empconta.ndir = dir_ndir WHERE emp_cod = ? AND apli = ?"),
                       {qint64(empresa), Mmain::Valores().Apli}, Mmain::Valores().ConnOrigen);
        // No such company: nif and ndir keep the caller's values, and the null string is the only
        // sign of it.
        if (rs.Eof())
            return QString();
        nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_cif")));
        ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("ndir"))).aNumero());
        return QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_ape1"))).trimmed();
    }
    long empresaSiguiente(long empresa, int periodo, bool adelante, const QString &mensu) override
    {
        llamadas << QStringLiteral("siguiente %1/%2/%3/%4").arg(empresa).arg(periodo).arg(adelante ? "+" : "-", mensu);
        Recordset rs;
        // Only the operator and the sort direction are spliced in; the values are bound. The sort
        // must follow the direction to reach the nearest neighbour: going back from 5 among 1, 3
        // and 5, DESC gives 3, where ascending order would give 1.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM mod349 WHERE per = ? AND mensu = ? AND emp %1 ? ORDER BY emp %2 LIMIT 1")
                               .arg(adelante ? ">" : "<", adelante ? "" : "DESC"),
                       {periodo, mensu, qint64(empresa)}, Mmain::Valores().ConnModelos);
        return rs.Eof() ? 0 : long(rs.campo(QStringLiteral("emp")).entero());
    }
    int periodoSiguiente(int &periodo, bool adelante, bool mensual) override
    {
        periodo += adelante ? 1 : -1;
        // Stepping off either end gives 0 instead of wrapping round: quarter 4 forward is 0, month
        // 4 forward is 5. The result goes out both through periodo and as the return value.
        if (periodo < 1 || periodo > (mensual ? 12 : 4))
            periodo = 0;
        return periodo;
    }
    bool avisoPeriodosPosteriores(long empresa, int periodo, const QString &accion) override
    {
        llamadas << QStringLiteral("aviso %1/%2/%3").arg(empresa).arg(periodo).arg(accion);
        if (avisosPosteriores.empty())
            return true;
        const bool r = avisosPosteriores.front();
        avisosPosteriores.pop_front();
        return r;
    }
    bool posicionaModelo(long &empresa, int &periodo) override
    {
        // Cancelling leaves empresa and periodo untouched.
        if (posicionEmpresa == 0)
            return false;
        empresa = posicionEmpresa;
        periodo = posicionPeriodo;
        return true;
    }

private:
    // Takes the queue by reference because each answer is removed once given; the default does not
    // come into play until the queue is empty.
    static int saca(std::deque<int> &cola, int porDefecto)
    {
        if (cola.empty())
            return porDefecto;
        const int r = cola.front();
        cola.pop_front();
        return r;
    }
};
