#include "models/m111pv/genera111pv.h"

#include "bridge/sentencia.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/nomina_retenciones.h"
#include "models/comun/estado_declaracion.h"

#include <algorithm>
#include <optional>
#include <QHash>
#include <QSet>

namespace Gen111PV {

namespace {

QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
double num(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
double cent(const Recordset &rs, const QString &c) { return QvaRCom::Redondea(num(rs, c), 2); }

bool agricola(const QString &k)
{
    return k == QLatin1String("H") || k == QLatin1String("I") || k == QLatin1String("Q") || k == QLatin1String("Y");
}

// The line of a key: its recipients, paid and withheld boxes, what of the extras
// it takes (allowances and exempt amounts; the extra payments) and whether its
// in-kind amounts count. Key "N" is its own line choice (see the callers).
struct LineaClave {
    int perceptores, importe, retencion;
    bool extras, devExt, especie;
};

LineaClave linea(const QString &k)
{
    if (k == QLatin1String("E"))
        return {2, 13, 24, true, true, true};
    if (k == QLatin1String("C"))
        return {5, 16, 27, false, false, false};
    if (k == QLatin1String("K"))
        return {10, 21, 32, false, false, true};
    if (agricola(k))
        return {8, 19, 30, true, false, true};
    if (k == QLatin1String("G"))
        return {50, 51, 52, true, false, true};
    if (k == QLatin1String("J"))
        return {11, 22, 33, false, false, false};
    if (k == QLatin1String("N"))
        return {1, 12, 23, false, false, true};
    return {1, 12, 23, true, true, true};
}

// The hand-filled lines (03, 04, 06, 07): never taken off by the subtraction.
bool aMano(int caja)
{
    for (int c : {14, 15, 17, 18, 25, 26, 28, 29})
        if (c == caja)
            return true;
    return false;
}

// The amount and withholding boxes that the payroll fills year to date: those the
// subtraction of the earlier returns reduces.
QList<int> restadas()
{
    QList<int> cajas;
    for (int c : Cls111PV::kCajas)
        if (!Cls111PV::EsPerceptores(c) && c != 35 && c != 36 && !aMano(c))
            cajas << c;
    std::sort(cajas.begin(), cajas.end());
    return cajas;
}

}

QDate &FechaFinPeriodo()
{
    static QDate d;
    return d;
}

QString Opcion(const QString &empc01)
{
    const QString o = empc01.trimmed();
    return (o == QLatin1String("T") || o == QLatin1String("N")) ? o : QStringLiteral("S");
}

bool Gen_111PV(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString modelo = QStringLiteral("111PV");
    int paso = 1;
    QList<QPair<int, double>> cajas;
    ComunMod::PasosGeneracion m;
    m.modelo = modelo;
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo 111 del País Vasco en el rango seleccionado");
    m.progreso = QStringLiteral("Generando 111 País Vasco - Empresa: %1");
    m.mensuBloqueo = peticion.mensu;
    m.mensu = peticion.mensu;
    // The company's deletion, its new return and the arrears marks in one transaction.
    m.conexiones = QStringList{v.ConnModelos, v.ConnOrigen};
    m.prepara = [&](const Recordset &, long, const std::function<void(const QString &)> &) {
        paso = 45;
        FechaFinPeriodo() = Retenciones::FinPeriodo(peticion.periodo, peticion.mensu);
        return v.Apli == QLatin1String("N");
    };
    m.genera = [&](const Recordset &empresas, long emp) {
        paso = 46;
        cajas.clear();
        Cls111PV r;
        r.Nueva(emp, peticion.periodo, texto(empresas, QStringLiteral("Emp_Cif")), int(num(empresas, QStringLiteral("Ndir"))),
                peticion.mensu);
        const bool atrasos = DatosNomina(r, emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha,
                                         texto(empresas, QStringLiteral("empc01")));
        paso = 47;
        r.GrabarMod(false);
        if (r.Acumulativo == QLatin1String("S"))
            for (int k : restadas())
                cajas << qMakePair(k, r.C[k]);
        paso = 48;
        if (atrasos)
            NominaRetenciones::MarcaAtrasos(NominaRetenciones::Prefijo(emp), peticion.periodo);
        return true;
    };
    // A box that the subtraction left negative is kept, and named.
    m.trasGenerar = [&](long emp) { return !Retenciones::AvisaNegativas(modelo, emp, cajas); };
    try {
        return ComunMod::EjecutaGeneracion(peticion, m);
    } catch (const FinPrograma &) {
        throw;
    } catch (const ErrorSql &e) {
        // A lost server was said once already, in the program's words.
        if (ComunMod::PerdidaSinReintento(e))
            return true;
        ComunI::Mensaje(QStringLiteral("Error: %1. %2\r\nProcedimiento: Gen_111PV. Línea: %3")
                            .arg(e.numero())
                            .arg(e.descripcion())
                            .arg(paso));
    } catch (const std::exception &e) {
        ComunI::Mensaje(QStringLiteral("Error: 0. %1\r\nProcedimiento: Gen_111PV. Línea: %2")
                            .arg(QString::fromUtf8(e.what()))
                            .arg(paso));
    }
    return true;
}

bool DatosNomina(Cls111PV &r, long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion)
{
    const QString op = Opcion(opcion);
    const bool conExtras = op == QLatin1String("S");
    const QString prefijo = NominaRetenciones::Prefijo(empresa);
    Recordset rs;
    NominaRetenciones::AbreAcumulados(rs, prefijo, desde.month(), hasta.month());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("ope190"));
        if (k == QLatin1String("N") && !conExtras)
            continue;
        const LineaClave l = linea(k);
        r.C[l.importe] += cent(rs, QStringLiteral("Birpf"));
        r.C[l.retencion] += cent(rs, QStringLiteral("Cirpf"));
        if (conExtras && l.extras) {
            r.C[l.importe] += cent(rs, QStringLiteral("Dietas"));
            const double indem1 = cent(rs, QStringLiteral("Indem1"));
            if (indem1 >= 0)
                r.C[l.importe] += cent(rs, QStringLiteral("Indem")) + indem1;
            if (l.devExt)
                r.C[l.importe] += cent(rs, QStringLiteral("DevExt"));
        }
        if (l.especie) {
            r.C[20] += cent(rs, QStringLiteral("BirpfE"));
            r.C[31] += cent(rs, QStringLiteral("CirpfE"));
        }
    }
    ModSQL::CierraRs(rs);

    CuentaPerceptores(prefijo, periodo, r, r.Mensu, op);

    // Arrears: the lines of the company and regime of the period or earlier ones and
    // those not yet declared; a sum without values counts as 0.
    NominaRetenciones::AbreAtrasos(rs, prefijo, false, periodo);
    const bool atrasos = !rs.Eof();
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaClave l = linea(texto(rs, QStringLiteral("atr_cla")));
        if (texto(rs, QStringLiteral("atr_cla")) == QLatin1String("N"))
            l = linea(QString());
        r.C[l.importe] += num(rs, QStringLiteral("Birpf"));
        r.C[l.retencion] += num(rs, QStringLiteral("Cirpf"));
        if (l.extras)
            r.C[l.importe] += num(rs, QStringLiteral("Dietas")) + num(rs, QStringLiteral("Indem"));
        if (l.especie) {
            r.C[20] += num(rs, QStringLiteral("BirpfE"));
            r.C[31] += num(rs, QStringLiteral("CirpfE"));
        }
    }
    ModSQL::CierraRs(rs);

    if (periodo > 1)
        RestaPeriodosAnteriores(r);
    return atrasos;
}

void CuentaPerceptores(const QString &prefijo, int periodo, Cls111PV &r, const QString &mensu, const QString &opcion)
{
    Recordset rs;
    NominaRetenciones::AbrePerceptores(rs, prefijo, periodo, mensu);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("ope190"));
        if (k == QLatin1String("N") && opcion != QLatin1String("S"))
            continue;
        const LineaClave l = linea(k);
        if (num(rs, QStringLiteral("normal")) > 0)
            r.C[l.perceptores] += 1;
        if (l.especie && num(rs, QStringLiteral("Esp")) > 0)
            r.C[9] += 1;
    }
    ModSQL::CierraRs(rs);
}

void RestaPeriodosAnteriores(Cls111PV &r)
{
    // Returns that end before the period starts (an April is inside the second
    // quarter); per quarter of the year, those of the kind generated, or the other
    // kind's in a quarter without any.
    r.RestaAnteriores(restadas());
}

}
