#include "models/m111/genera110.h"

#include "bridge/retenciones_modelo.h"
#include "bridge/sentencia.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/nomina_retenciones.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/estado_declaracion.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Gen110 {

namespace {

QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double num(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
double cent(const Recordset &rs, const QString &c) { return QvaRCom::Redondea(num(rs, c), 2); }

bool en(const QString &k, std::initializer_list<const char *> l)
{
    for (const char *x : l)
        if (k == QLatin1String(x))
            return true;
    return false;
}

// The first box of a payroll key's section (monetary payees), 0 for keys left out.
int seccionNomina(const QString &k)
{
    if (en(k, {"S", "V", "W"}))
        return 0;
    if (en(k, {"G", "H", "I", "Q"}))
        return 7;
    if (k == QLatin1String("K"))
        return 13;
    if (k == QLatin1String("Y"))
        return 19;
    if (k == QLatin1String("J"))
        return 25;
    return 1;
}

// A key's amounts of the accumulations, summed and rounded to cents.
struct SumasClave {
    double birpf = 0, cirpf = 0, birpfe = 0, cirpfe = 0, dieta = 0, indem = 0, devext = 0, irpfex = 0, indem1 = 0;
    // Whether the plain sum of apeexenta is known and not negative.
    bool indem1Positivo = false;
};

// The accumulations' columns of a key's sums.
const struct {
    const char *columna;
    double SumasClave::*campo;
} kColumnasSumas[] = {
    {"Birpf", &SumasClave::birpf},   {"Cirpf", &SumasClave::cirpf},   {"BirpfE", &SumasClave::birpfe},
    {"CirpfE", &SumasClave::cirpfe}, {"Dietas", &SumasClave::dieta},  {"Indem", &SumasClave::indem},
    {"DevExt", &SumasClave::devext}, {"Irpfex", &SumasClave::irpfex}, {"Indem1", &SumasClave::indem1},
};

// Adds a row's amounts, each read by lee, to the sums.
void anadeFila(const Recordset &rs, SumasClave &s, double (*lee)(const Recordset &, const QString &))
{
    for (const auto &c : kColumnasSumas)
        s.*(c.campo) += lee(rs, QString::fromLatin1(c.columna));
}

// A key's accumulations into the boxes.
void sumaClave(const QString &k, const SumasClave &s, bool dietas, double C[30])
{
    const int sec = seccionNomina(k);
    if (k == QLatin1String("N")) {
        if (!dietas)
            return;
        C[2] += s.birpf + s.indem;
        C[3] += s.cirpf;
        C[5] += s.birpfe;
        C[6] += s.cirpfe;
        return;
    }
    if (sec == 0)
        return;
    if (sec == 25) {
        C[26] += s.birpf;
        C[27] += s.cirpf;
        return;
    }
    C[sec + 1] += s.birpf;
    C[sec + 2] += s.cirpf;
    C[sec + 4] += s.birpfe;
    C[sec + 5] += s.cirpfe;
    if (dietas && (sec == 1 || sec == 7)) {
        C[sec + 1] += s.dieta;
        C[sec + 1] += s.indem + (s.indem1Positivo ? s.indem1 : 0.0);
        if (sec == 1)
            C[sec + 1] += s.devext;
        C[sec + 1] += s.irpfex;
    }
}

// The arrears of the company's year up to the period into the boxes; true when it has any.
bool sumaAtrasos(const QString &prefijo, int periodo, bool dietas, double C[30])
{
    Recordset rs;
    // Arrears: those of the period or earlier ones and those not yet declared, per key.
    NominaRetenciones::AbreAtrasos(rs, prefijo, true, periodo);
    const bool atrasos = !rs.Eof();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("atr_cla")).trimmed();
        int sec = seccionNomina(k);
        if (sec == 0)
            continue;
        const double birpf = num(rs, QStringLiteral("Birpf")), cirpf = num(rs, QStringLiteral("Cirpf"));
        if (sec == 25) {
            C[26] += birpf;
            C[27] += cirpf;
            continue;
        }
        C[sec + 1] += birpf;
        C[sec + 2] += cirpf;
        C[sec + 4] += num(rs, QStringLiteral("BirpfE"));
        C[sec + 5] += num(rs, QStringLiteral("CirpfE"));
        if (dietas && (sec == 1 || sec == 7))
            C[sec + 1] += num(rs, QStringLiteral("Dietas")) + num(rs, QStringLiteral("Indem"));
    }
    ModSQL::CierraRs(rs);
    return atrasos;
}

// A row of the perceptors (ope190, normal, Esp) into the counts.
void cuentaPerceptor(const Recordset &rs, Cls110 &r, const QString &opcion)
{
    const QString k = texto(rs, QStringLiteral("ope190")).trimmed();
    const int sec = seccionNomina(k);
    if (sec == 0 || (k == QLatin1String("N") && opcion != QLatin1String("S")))
        return;
    if (!rs.campo(QStringLiteral("normal")).esNulo() && num(rs, QStringLiteral("normal")) > 0)
        r.C[sec] += 1;
    if (sec != 25 && !rs.campo(QStringLiteral("Esp")).esNulo() && num(rs, QStringLiteral("Esp")) > 0)
        r.C[sec + 3] += 1;
}

// The accumulations per employee of a run's companies, read once at the first company
// that asks (the payroll's tables have no index, so a read a company scans them all),
// with the companies that have arrears: the companies of the run's range, or every
// one's when the range goes past the three-digit prefixes. Each company's rows are
// handed over as a read of its own. A company's arrears are read in its transaction,
// as the marks that follow them; one without arrears at the run's read is not read
// again (arrears the payroll adds later stay unmarked, for the next generation).
class AcumuladosDeLaEjecucion {
public:
    AcumuladosDeLaEjecucion(long desde, long hasta)
    {
        if (desde >= 0 && desde <= hasta && hasta <= 999) {
            desde_ = NominaRetenciones::Prefijo(desde);
            hasta_ = NominaRetenciones::Prefijo(hasta);
        }
    }
    void abre(Recordset &rs, const QString &prefijo, int mesDesde, int mesHasta, int periodo, const QString &mensu)
    {
        if (!leidos_) {
            // Kept only when both reads are done (one that fails is made again at the next company).
            Recordset todos;
            NominaRetenciones::AbreAcumuladosPorPerceptorDeEmpresas(todos, desde_, hasta_, mesDesde, mesHasta, periodo, mensu);
            conAtrasos_ = NominaRetenciones::PrefijosConAtrasos(desde_, hasta_);
            nombres_ = todos.nombresCampos().mid(1);
            tipos_.clear();
            for (int i = 1; i < todos.numCampos(); ++i)
                tipos_ << todos.tipoCampo(i);
            filas_.clear();
            for (const QVector<QVariant> &f : todos.filas())
                filas_[f.at(0).toString()].append(f.mid(1));
            ModSQL::CierraRs(todos);
            leidos_ = true;
        }
        rs.abre(nombres_, tipos_, filas_.value(prefijo));
    }
    // After abre: whether the company had arrears at the run's read.
    bool conAtrasos(const QString &prefijo) const { return conAtrasos_.contains(prefijo); }

private:
    QString desde_, hasta_;
    bool leidos_ = false;
    QStringList nombres_;
    QVector<int> tipos_;
    QHash<QString, QList<QVector<QVariant>>> filas_;
    QSet<QString> conAtrasos_;
};

// The amounts and the perceptors from one pass over the accumulations (the period's
// months within desde to hasta), the run's read when given; true when the company has
// arrears.
bool ImportesYPerceptoresNomina(const QString &prefijo, int mesDesde, int mesHasta, int periodo, const QString &mensu,
                                const QString &opcion, Cls110 &r, AcumuladosDeLaEjecucion *ejecucion)
{
    Recordset rs;
    if (ejecucion)
        ejecucion->abre(rs, prefijo, mesDesde, mesHasta, periodo, mensu);
    else
        NominaRetenciones::AbreAcumuladosPorPerceptor(rs, prefijo, mesDesde, mesHasta, periodo, mensu);
    // By the key as grouped (untrimmed), in the order first met.
    QStringList orden;
    QHash<QString, SumasClave> claves;
    QHash<QString, bool> conIndem1;
    QHash<QString, double> indem1Bruto;
    for (; !rs.Eof(); rs.MoveNext()) {
        cuentaPerceptor(rs, r, opcion);
        const QString k = texto(rs, QStringLiteral("ope190"));
        if (!claves.contains(k))
            orden << k;
        anadeFila(rs, claves[k], num);
        if (!rs.campo(QStringLiteral("Indem1Bruto")).esNulo()) {
            conIndem1[k] = true;
            indem1Bruto[k] += rs.campo(QStringLiteral("Indem1Bruto")).aNumero();
        }
    }
    ModSQL::CierraRs(rs);
    const bool dietas = opcion == QLatin1String("S");
    for (const QString &k : orden) {
        SumasClave s = claves.value(k);
        for (const auto &c : kColumnasSumas)
            s.*(c.campo) = QvaRCom::Redondea(s.*(c.campo), 2);
        s.indem1Positivo = conIndem1.value(k) && indem1Bruto.value(k) >= 0;
        sumaClave(k.trimmed(), s, dietas, r.C);
    }
    if (ejecucion && !ejecucion->conAtrasos(prefijo))
        return false;
    return sumaAtrasos(prefijo, periodo, dietas, r.C);
}

}

QDate &FechaFinPeriodo()
{
    static QDate d;
    return d;
}

namespace {
// A payroll company's return, its accumulations from the run's read when given.
bool GeneraNomina(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion,
                  const QString &cif, int ndir, const QString &mensu, AcumuladosDeLaEjecucion *ejecucion);
}

bool GeneraModelo111(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool nomina = v.Apli == QLatin1String("N");
    AcumuladosDeLaEjecucion acumulados(peticion.desdeEmpresa, peticion.hastaEmpresa);
    // The journals' catalogs read once for the run's companies.
    const ModSQL::CatalogosEnEjecucion catalogos;
    // On PostgreSQL a company's count goes with its history row, in one statement.
    const ComunMod::CuentaConLaHistoria cuentaConHistoria;
    ComunMod::PasosGeneracion m;
    m.modelo = QStringLiteral("111");
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo 111 en el rango seleccionado");
    m.progreso = QStringLiteral("Generando 111 Empresa: %1");
    m.mensuBloqueo = peticion.mensu;
    m.mensu = peticion.mensu;
    m.nombraFueraDeFechas = true;
    m.guardadasDelRango = true;
    // With the payroll's arrears marks.
    if (nomina)
        m.conexiones = QStringList{v.ConnModelos, v.ConnOrigen};
    m.genera = [&](const Recordset &empresas, long emp) {
        FechaFinPeriodo() = Retenciones::FinPeriodo(peticion.periodo, peticion.mensu);
        const QString cif = texto(empresas, QStringLiteral("Emp_Cif"));
        const int ndir = int(num(empresas, QStringLiteral("Ndir")));
        if (nomina)
            return GeneraNomina(emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha,
                                texto(empresas, QStringLiteral("empc01")), cif, ndir, peticion.mensu, &acumulados);
        if (v.Apli != QLatin1String("C") && v.Apli != QLatin1String("O"))
            return true;
        bool negativa = false;
        if (!GeneraModelo111Diario(emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha, cif, ndir, peticion.mensu,
                                   &negativa)) {
            ComunI::AnadeIncidencia(QStringLiteral("111"), emp,
                                    QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo"));
            // Nothing made: the deletion of the stored returns goes with the company's transaction.
            throw ComunMod::EmpresaRechazada{};
        }
        return !negativa;
    };
    return ComunMod::EjecutaGeneracion(peticion, m);
}

bool GeneraModelo111Nomina(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion,
                           const QString &cif, int ndir, const QString &mensu)
{
    return GeneraNomina(empresa, periodo, desde, hasta, opcion, cif, ndir, mensu, nullptr);
}

namespace {

bool GeneraNomina(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion,
                  const QString &cif, int ndir, const QString &mensu, AcumuladosDeLaEjecucion *ejecucion)
{
    const QString op = (opcion == QLatin1String("T") || opcion == QLatin1String("N")) ? opcion : QStringLiteral("S");
    const QString prefijo = NominaRetenciones::Prefijo(empresa);

    FechaFinPeriodo() = Retenciones::FinPeriodo(periodo, mensu);
    Cls110 r;
    r.Nueva(empresa, periodo, cif, ndir, mensu);

    int mesDesde = 0, mesHasta = 0;
    NominaRetenciones::MesesPeriodo(periodo, mensu, mesDesde, mesHasta);
    bool atrasos = false;
    // The period's months within those of the amounts (year to date): one pass for both.
    if (desde.month() <= mesDesde && mesHasta <= hasta.month()) {
        atrasos = ImportesYPerceptoresNomina(prefijo, desde.month(), hasta.month(), periodo, mensu, op, r, ejecucion);
    } else {
        atrasos = ImportesNomina(prefijo, desde.month(), hasta.month(), periodo, op, r.C);
        CuentaPerceptoresNomina(prefijo, periodo, r, mensu, op);
    }
    bool sinAvisos = true;
    if (periodo > 1)
        sinAvisos = RestaPeriodosAnteriores(r, empresa);
    r.GrabarMod(false);
    if (atrasos)
        NominaRetenciones::MarcaAtrasos(prefijo, periodo);
    return sinAvisos;
}

}

bool ImportesNomina(const QString &prefijo, int mesDesde, int mesHasta, int periodo, const QString &opcion, double C[30])
{
    const bool dietas = opcion == QLatin1String("S");
    Recordset rs;
    NominaRetenciones::AbreAcumulados(rs, prefijo, mesDesde, mesHasta);
    for (; !rs.Eof(); rs.MoveNext()) {
        SumasClave s;
        anadeFila(rs, s, cent);
        s.indem1Positivo = !rs.campo(QStringLiteral("Indem1Bruto")).esNulo()
                           && rs.campo(QStringLiteral("Indem1Bruto")).aNumero() >= 0;
        sumaClave(texto(rs, QStringLiteral("ope190")).trimmed(), s, dietas, C);
    }
    ModSQL::CierraRs(rs);
    return sumaAtrasos(prefijo, periodo, dietas, C);
}

void CuentaPerceptoresNomina(const QString &prefijo, int periodo, Cls110 &r, const QString &mensu, const QString &opcion)
{
    Recordset rs;
    NominaRetenciones::AbrePerceptores(rs, prefijo, periodo, mensu);
    for (; !rs.Eof(); rs.MoveNext())
        cuentaPerceptor(rs, r, opcion);
    ModSQL::CierraRs(rs);
}

int CajaDiario(const QString &clave, int n)
{
    if (en(clave, {"A", "E", "F", "L"}))
        return n == 2 ? 2 : 5;
    if (en(clave, {"G", "H", "I", "Q"}))
        return n == 8 ? 8 : 11;
    if (clave == QLatin1String("K"))
        return n == 14 ? 14 : n == 17 ? 17 : n == 20 ? 20 : 23;
    if (clave == QLatin1String("J"))
        return 26;
    return 0;
}

namespace {

// Distinct payees by box: the key (or the key's group) and the payment type make a box.
using PerceptoresPorCaja = QHash<int, QSet<QString>>;

void anotaPerceptor(const Recordset &rs, PerceptoresPorCaja &grupos, const QString &columnaClave)
{
    const QString k = texto(rs, columnaClave).trimmed();
    const QString sub = texto(rs, QStringLiteral("dia_subcla")).trimmed();
    const QString nif = texto(rs, QStringLiteral("nif")).trimmed();
    const Valor tipo = rs.campo(columnaClave == QLatin1String("dia_cl190") ? QStringLiteral("dia_tip")
                                                                           : QStringLiteral("Dineraria"));
    if (k == QLatin1String("J")) {
        grupos[25].insert(nif);
        return;
    }
    // A line without a type is neither monetary nor in kind.
    if (tipo.esNulo() || tipo.esVacio() || tipo.aTexto().trimmed().isEmpty())
        return;
    const bool dinerario = tipo.aNumero() == 1;
    int caja = 0;
    if (en(k, {"A", "E", "F"}))
        caja = dinerario ? 1 : 4;
    else if (en(k, {"G", "H", "I", "Q"}))
        caja = dinerario ? 7 : 10;
    else if (k == QLatin1String("K"))
        caja = sub == QLatin1String("02") ? (dinerario ? 19 : 22) : (dinerario ? 13 : 16);
    if (caja)
        // Payees are counted within each key: one NIF under A and E is two.
        grupos[caja].insert(k + QLatin1Char('|') + nif);
}

void cuentaPerceptores(const PerceptoresPorCaja &grupos, Cls110 &r)
{
    for (int c : {1, 4, 7, 10, 13, 16, 19, 22, 25})
        r.C[c] = double(grupos.value(c).size());
}

// A row of the withholdings' statement into the boxes of its amounts.
void anotaImportes(const Recordset &rs, double C[30])
{
    if (texto(rs, QStringLiteral("T")) != QLatin1String("110"))
        return;
    const int caja = CajaDiario(texto(rs, QStringLiteral("ClaveR")).trimmed(), int(num(rs, QStringLiteral("N"))));
    if (caja == 0)
        return;
    C[caja] += num(rs, QStringLiteral("Base"));
    C[caja + 1] += num(rs, QStringLiteral("Ret"));
}

// The withholdings asked of the company's journal for the period (its connection made current).
ModComImpConKex::PeticionRetenciones peticionDiario(long empresa, int periodo, const QDate &desde, const QDate &hasta,
                                                    const QString &mensu)
{
    Mmain::ConexionApp(empresa);
    ModComImpConKex::PeticionRetenciones p;
    p.modelo = QStringLiteral("110");
    p.empresa = empresa;
    p.periodo = periodo;
    p.desde = desde;
    p.hasta = hasta;
    p.mensu = mensu;
    return p;
}

// The amounts and the payees of an accounting journal's period in one pass, when the
// dates of the amounts are the period's own; false when they are not (nothing read).
bool ImportesYPerceptoresDiario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &mensu,
                                Cls110 &r)
{
    const QString m = mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T");
    if (Mmain::Valores().Apli != QLatin1String("C") || desde != Retenciones::InicioPeriodo(periodo, m)
        || hasta != Retenciones::FinPeriodo(periodo, m))
        return false;
    const Sentencia s = ModComImpConKex::SentenciaRetencionesPorPerceptor(peticionDiario(empresa, periodo, desde, hasta, mensu));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
    PerceptoresPorCaja grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        anotaPerceptor(rs, grupos, QStringLiteral("ClaveR"));
        anotaImportes(rs, r.C);
    }
    ModSQL::CierraRs(rs);
    cuentaPerceptores(grupos, r);
    return true;
}

}

void ImportesDiario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &mensu, double C[30])
{
    Recordset rs;
    ModComImpConKex::AbreRetencionesModelo(rs, peticionDiario(empresa, periodo, desde, hasta, mensu));
    for (; !rs.Eof(); rs.MoveNext())
        anotaImportes(rs, C);
    ModSQL::CierraRs(rs);
}

bool GeneraModelo111Diario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &cif,
                           int ndir, const QString &mensu, bool *negativa)
{
    if (!Retenciones::ExisteDiario(empresa))
        return false;
    FechaFinPeriodo() = Retenciones::FinPeriodo(periodo, mensu);
    Cls110 r;
    r.Nueva(empresa, periodo, cif, ndir, mensu);

    if (!ImportesYPerceptoresDiario(empresa, periodo, desde, hasta, mensu, r)) {
        ImportesDiario(empresa, periodo, desde, hasta, mensu, r.C);
        CuentaPerceptoresDiario(periodo, r, mensu);
    }
    if (periodo > 1 && desde == QDate(Edition::actual().ano(), 1, 1) && !RestaPeriodosAnteriores(r, empresa) && negativa)
        *negativa = true;
    r.GrabarMod(false);
    return true;
}

void CuentaPerceptoresDiario(int periodo, Cls110 &r, const QString &mensu)
{
    const QString m = mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T");
    Sentencia s;
    s << QStringLiteral("SELECT DISTINCT dia_cl190, dia_subcla, dia_tip, COALESCE(dia_nif,'') AS nif FROM diario "
                        "WHERE substr(dia_cuent,1,3) = '475' AND dia_fecha >= ")
      << ligado(Retenciones::InicioPeriodo(periodo, m)) << QStringLiteral(" AND dia_fecha <= ")
      << ligado(Retenciones::FinPeriodo(periodo, m));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnEmpresa);
    PerceptoresPorCaja grupos;
    for (; !rs.Eof(); rs.MoveNext())
        anotaPerceptor(rs, grupos, QStringLiteral("dia_cl190"));
    ModSQL::CierraRs(rs);
    cuentaPerceptores(grupos, r);
}

bool RestaPeriodosAnteriores(Cls110 &r, long empresa)
{
    // The amount and withholding boxes, in box order.
    static const QList<int> cajas{2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24, 26, 27};
    return !Retenciones::AvisaNegativas(QStringLiteral("111"), empresa, r.RestaAnteriores(cajas));
}

}
