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
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/estado_declaracion.h"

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

// Keys S, V and W are in no return; a missing key is an empty one.
const QString kSinClaves = QStringLiteral(" AND COALESCE(personal.ope190,'') NOT IN ('S','V','W')");

}

QDate &FechaFinPeriodo()
{
    static QDate d;
    return d;
}

bool GeneraModelo111(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool nomina = v.Apli == QLatin1String("N");
    ComunMod::PasosGeneracion m;
    m.modelo = QStringLiteral("111");
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo 111 en el rango seleccionado");
    m.progreso = QStringLiteral("Generando 111 Empresa: %1");
    m.mensuBloqueo = peticion.mensu;
    m.mensu = peticion.mensu;
    // With the payroll's arrears marks.
    if (nomina)
        m.conexiones = QStringList{v.ConnModelos, v.ConnOrigen};
    m.genera = [&](const Recordset &empresas, long emp) {
        FechaFinPeriodo() = Retenciones::FinPeriodo(peticion.periodo, peticion.mensu);
        const QString cif = texto(empresas, QStringLiteral("Emp_Cif"));
        const int ndir = int(num(empresas, QStringLiteral("Ndir")));
        if (nomina)
            return GeneraModelo111Nomina(emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha,
                                         texto(empresas, QStringLiteral("empc01")), cif, ndir, peticion.mensu);
        if (v.Apli != QLatin1String("C") && v.Apli != QLatin1String("O"))
            return true;
        bool negativa = false;
        if (!GeneraModelo111Diario(emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha, cif, ndir, peticion.mensu,
                                   &negativa)) {
            ComunI::AnadeIncidencia(QStringLiteral("111"), emp,
                                    QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo"));
            return false;
        }
        return !negativa;
    };
    return ComunMod::EjecutaGeneracion(peticion, m);
}

bool GeneraModelo111Nomina(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion,
                           const QString &cif, int ndir, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString op = (opcion == QLatin1String("T") || opcion == QLatin1String("N")) ? opcion : QStringLiteral("S");
    const QString prefijo = QStringLiteral("%1").arg(empresa, 3, 10, QLatin1Char('0')).right(3);

    FechaFinPeriodo() = Retenciones::FinPeriodo(periodo, mensu);
    Cls110 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Cif = cif;
    r.Mensu = mensu;
    r.Ndir = QString::number(ndir);

    const bool atrasos = ImportesNomina(prefijo, desde.month(), hasta.month(), op, r.C);
    CuentaPerceptoresNomina(prefijo, periodo, r, mensu, op);
    bool sinAvisos = true;
    if (periodo > 1)
        sinAvisos = RestaPeriodosAnteriores(r, empresa);
    r.GrabarMod(false);
    // The arrears just declared carry the period number (the payroll table has no
    // column for its kind), once the return holding them is stored.
    if (atrasos)
        ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = ? WHERE substr(atr_cod,1,3) = ? "
                                          "AND COALESCE(atr_per,0) = 0 AND regimen = ?"),
                           {periodo, prefijo, v.Regimen}, v.ConnOrigen, true);
    return sinAvisos;
}

bool ImportesNomina(const QString &prefijo, int mesDesde, int mesHasta, const QString &opcion, double C[30])
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool dietas = opcion == QLatin1String("S");
    auto suma = [](std::initializer_list<const char *> cols, const char *alias) {
        QStringList t;
        for (const char *c : cols)
            t << ModSQL::SqlRedondeo(QString::fromLatin1(c), 2);
        return QStringLiteral("SUM(") + t.join(QLatin1Char('+')) + QStringLiteral(") AS ") + QLatin1String(alias);
    };
    Sentencia s;
    s << QStringLiteral("SELECT COALESCE(personal.ope190,'') AS ope190, ")
      << QStringList{suma({"apebirpf", "apebirpffin"}, "Birpf"), suma({"apecirpf", "apecirpffin"}, "Cirpf"),
                     suma({"apebirpfe"}, "BirpfE"), suma({"apecirpfe"}, "CirpfE"), suma({"apedieta"}, "Dietas"),
                     suma({"apeexenta1"}, "Indem"), suma({"apedevext"}, "DevExt"), suma({"apeirpfeex190"}, "Irpfex"),
                     // Indem1 unrounded too: whether it is negative is judged on the plain sum.
                     suma({"apeexenta"}, "Indem1"), QStringLiteral("SUM(apeexenta) AS Indem1Bruto")}
             .join(QStringLiteral(", "))
      << QStringLiteral(" FROM acumulado INNER JOIN personal ON acumulado.apecod = personal.opecod "
                        "AND acumulado.apematri = personal.opemat AND acumulado.regimen = personal.regimen "
                        "WHERE apemes >= ")
      << ligado(mesDesde) << QStringLiteral(" AND apemes <= ") << ligado(mesHasta)
      << QStringLiteral(" AND apecod >= ") << ligado(prefijo + QStringLiteral("0000")) << QStringLiteral(" AND apecod <= ")
      << ligado(prefijo + QStringLiteral("9999")) << QStringLiteral(" AND acumulado.regimen = ") << ligado(v.Regimen)
      << kSinClaves << QStringLiteral(" GROUP BY COALESCE(personal.ope190,'')");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, v.ConnOrigen);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("ope190")).trimmed();
        const int sec = seccionNomina(k);
        const double birpf = cent(rs, QStringLiteral("Birpf")), cirpf = cent(rs, QStringLiteral("Cirpf"));
        const double birpfe = cent(rs, QStringLiteral("BirpfE")), cirpfe = cent(rs, QStringLiteral("CirpfE"));
        const double dieta = cent(rs, QStringLiteral("Dietas")), indem = cent(rs, QStringLiteral("Indem"));
        const double devext = cent(rs, QStringLiteral("DevExt")), irpfex = cent(rs, QStringLiteral("Irpfex"));
        const double indem1 = cent(rs, QStringLiteral("Indem1"));
        const bool indem1Positivo = !rs.campo(QStringLiteral("Indem1Bruto")).esNulo()
                                    && rs.campo(QStringLiteral("Indem1Bruto")).aNumero() >= 0;
        if (k == QLatin1String("N")) {
            if (!dietas)
                continue;
            C[2] += birpf + indem;
            C[3] += cirpf;
            C[5] += birpfe;
            C[6] += cirpfe;
            continue;
        }
        if (sec == 0)
            continue;
        if (sec == 25) {
            C[26] += birpf;
            C[27] += cirpf;
            continue;
        }
        C[sec + 1] += birpf;
        C[sec + 2] += cirpf;
        C[sec + 4] += birpfe;
        C[sec + 5] += cirpfe;
        if (dietas && (sec == 1 || sec == 7)) {
            C[sec + 1] += dieta;
            C[sec + 1] += indem + (indem1Positivo ? indem1 : 0.0);
            if (sec == 1)
                C[sec + 1] += devext;
            C[sec + 1] += irpfex;
        }
    }
    ModSQL::CierraRs(rs);
    // Arrears: every row of the company's year, declared or not, per key.
    Sentencia a;
    a << QStringLiteral("SELECT COALESCE(atr_cla,'') AS atr_cla, SUM(") << ModSQL::SqlRedondeo(QStringLiteral("atr_birpf"), 2)
      << QStringLiteral("+") << ModSQL::SqlRedondeo(QStringLiteral("atr_prestemp"), 2) << QStringLiteral(") AS Birpf, SUM(")
      << ModSQL::SqlRedondeo(QStringLiteral("atr_cirpf"), 2) << QStringLiteral(") AS Cirpf, SUM(")
      << ModSQL::SqlRedondeo(QStringLiteral("atr_bespe"), 2) << QStringLiteral(") AS BirpfE, SUM(")
      << ModSQL::SqlRedondeo(QStringLiteral("atr_cespe"), 2) << QStringLiteral(") AS CirpfE, SUM(")
      << ModSQL::SqlRedondeo(QStringLiteral("atr_diet"), 2) << QStringLiteral(") AS Dietas, SUM(")
      << ModSQL::SqlRedondeo(QStringLiteral("atr_indem"), 2)
      << QStringLiteral(") AS Indem FROM atrant WHERE substr(atr_cod,1,3) = ") << ligado(prefijo)
      << QStringLiteral(" AND regimen = ") << ligado(v.Regimen)
      << QStringLiteral(" AND COALESCE(atr_cla,'') NOT IN ('S','V','W') GROUP BY COALESCE(atr_cla,'')");
    ModSQL::AbreRs(rs, a.sql, a.parametros, v.ConnOrigen);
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

void CuentaPerceptoresNomina(const QString &prefijo, int periodo, Cls110 &r, const QString &mensu, const QString &opcion)
{
    const ValoresPrograma &v = Mmain::Valores();
    int desde = periodo, hasta = periodo;
    if (mensu != QLatin1String("M")) {
        desde = Retenciones::InicioPeriodo(periodo, QStringLiteral("T")).month();
        hasta = Retenciones::FinPeriodo(periodo, QStringLiteral("T")).month();
    }
    Sentencia s;
    // A Null column of a payroll row counts as 0: it never drops the person.
    const auto suma = [](std::initializer_list<const char *> columnas) {
        QStringList t;
        for (const char *c : columnas)
            t << QStringLiteral("COALESCE(%1,0)").arg(QLatin1String(c));
        return QStringLiteral("SUM(") + t.join(QLatin1Char('+')) + QLatin1Char(')');
    };
    s << QStringLiteral("SELECT apecod, COALESCE(personal.ope190,'') AS ope190, ")
      << suma({"apebirpf", "apebirpffin", "apedieta", "apeexenta", "apeexenta1", "apecirpf", "apecirpffin"})
      << QStringLiteral(" AS normal, ") << suma({"apebirpfe", "apecirpfe"})
      << QStringLiteral(" AS Esp "
                        "FROM acumulado INNER JOIN personal ON acumulado.apecod = personal.opecod "
                        "AND acumulado.apematri = personal.opemat AND acumulado.regimen = personal.regimen WHERE apemes >= ")
      << ligado(desde) << QStringLiteral(" AND apemes <= ") << ligado(hasta) << QStringLiteral(" AND apecod >= ")
      << ligado(prefijo + QStringLiteral("0000")) << QStringLiteral(" AND apecod <= ")
      << ligado(prefijo + QStringLiteral("9999")) << QStringLiteral(" AND acumulado.regimen = ") << ligado(v.Regimen)
      << kSinClaves << QStringLiteral(" GROUP BY apecod, COALESCE(personal.ope190,'') ORDER BY apecod");
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, v.ConnOrigen);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("ope190")).trimmed();
        const int sec = seccionNomina(k);
        if (sec == 0 || (k == QLatin1String("N") && opcion != QLatin1String("S")))
            continue;
        if (!rs.campo(QStringLiteral("normal")).esNulo() && num(rs, QStringLiteral("normal")) > 0)
            r.C[sec] += 1;
        if (sec != 25 && !rs.campo(QStringLiteral("Esp")).esNulo() && num(rs, QStringLiteral("Esp")) > 0)
            r.C[sec + 3] += 1;
    }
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

void ImportesDiario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &mensu, double C[30])
{
    Mmain::ConexionApp(empresa);
    ModComImpConKex::PeticionRetenciones p;
    p.modelo = QStringLiteral("110");
    p.empresa = empresa;
    p.periodo = periodo;
    p.desde = desde;
    p.hasta = hasta;
    p.mensu = mensu;
    Recordset rs;
    ModComImpConKex::AbreRetencionesModelo(rs, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (texto(rs, QStringLiteral("T")) != QLatin1String("110"))
            continue;
        const int caja = CajaDiario(texto(rs, QStringLiteral("ClaveR")).trimmed(), int(num(rs, QStringLiteral("N"))));
        if (caja == 0)
            continue;
        C[caja] += num(rs, QStringLiteral("Base"));
        C[caja + 1] += num(rs, QStringLiteral("Ret"));
    }
    ModSQL::CierraRs(rs);
}

bool GeneraModelo111Diario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &cif,
                           int ndir, const QString &mensu, bool *negativa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString catalogo = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                             + QString::number(empresa);
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos))
        return false;
    FechaFinPeriodo() = Retenciones::FinPeriodo(periodo, mensu);
    Cls110 r;
    r.Anadir = true;
    r.Emp = int(empresa);
    r.Per = periodo;
    r.Cif = cif;
    r.Mensu = mensu;
    r.Ndir = QString::number(ndir);

    ImportesDiario(empresa, periodo, desde, hasta, mensu, r.C);
    CuentaPerceptoresDiario(periodo, r, mensu);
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
    // Distinct payees by box: the key (or the key's group) and the payment type make a box.
    QHash<int, QSet<QString>> grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = texto(rs, QStringLiteral("dia_cl190")).trimmed();
        const QString sub = texto(rs, QStringLiteral("dia_subcla")).trimmed();
        const QString nif = texto(rs, QStringLiteral("nif")).trimmed();
        const Valor tipo = rs.campo(QStringLiteral("dia_tip"));
        if (k == QLatin1String("J")) {
            grupos[25].insert(nif);
            continue;
        }
        // A line without a type is neither monetary nor in kind.
        if (tipo.esNulo() || tipo.esVacio() || tipo.aTexto().trimmed().isEmpty())
            continue;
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
    ModSQL::CierraRs(rs);
    for (int c : {1, 4, 7, 10, 13, 16, 19, 22, 25})
        r.C[c] = double(grupos.value(c).size());
}

bool RestaPeriodosAnteriores(Cls110 &r, long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    static const int cajas[18] = {2, 3, 5, 6, 8, 9, 11, 12, 20, 21, 23, 24, 14, 15, 17, 18, 26, 27};
    QStringList columnas;
    for (int c : cajas)
        columnas << QStringLiteral("b110_c%1").arg(c, 2, 10, QLatin1Char('0'));
    // The returns of the kind generated; another kind's only for a quarter without any.
    const QHash<QString, double> s = Retenciones::SumasAnteriores(
        QStringLiteral("mod111"), columnas, QStringLiteral("emp = ? AND apli = ? AND reg = ? AND ano = ?"),
        {qint64(empresa), v.Apli, v.Regimen, Edition::actual().ano()}, r.Per, r.Mensu, v.ConnModelos);
    QList<QPair<int, double>> resultado;
    for (int c : cajas) {
        r.C[c] = QvaRCom::Redondea(r.C[c] - s.value(QStringLiteral("b110_c%1").arg(c, 2, 10, QLatin1Char('0'))), 2);
        resultado << qMakePair(c, r.C[c]);
    }
    r.Acumulativo = QStringLiteral("S");
    std::sort(resultado.begin(), resultado.end());
    return !Retenciones::AvisaNegativas(QStringLiteral("111"), empresa, resultado);
}

}
