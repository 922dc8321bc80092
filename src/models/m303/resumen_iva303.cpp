#include "models/m303/resumen_iva303.h"

#include "common/procedimientos.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m303/cls303.h"

#include <QHash>

namespace ResumenIva303 {

namespace {

// Minutes the summary may run on its own connection.
constexpr int kMinutos = 10;

// The rows of a rate table: box and column of the base, box and column of the quota.
struct Par {
    const char *casillaBase;
    const char *columnaBase;
    const char *casillaCuota;
    const char *columnaCuota;
};

void anade(QList<CasillaResumen> &l, std::initializer_list<Par> pares)
{
    for (const Par &p : pares) {
        l.append({QLatin1String(p.casillaBase), {QLatin1String(p.columnaBase)}});
        l.append({QLatin1String(p.casillaCuota), {QLatin1String(p.columnaCuota)}});
    }
}

QList<CasillaResumen> casillas()
{
    QList<CasillaResumen> l;
    // Information boxes.
    l.append({QStringLiteral("C42"), {QStringLiteral("entint")}});
    l.append({QStringLiteral("C42S"), {QStringLiteral("entints")}});
    l.append({QStringLiteral("C42M"), {QStringLiteral("entintM")}});
    l.append({QStringLiteral("C42H"), {QStringLiteral("entintH")}});
    l.append({QStringLiteral("C43"), {QStringLiteral("exporta")},
              {QStringLiteral("exportaO"), QStringLiteral("Exportar"), QStringLiteral("exportaF")}});
    l.append({QStringLiteral("C44"), {QStringLiteral("bcssujpas")}, {QStringLiteral("bcssujpasI")}});
    CasillaResumen c35{QStringLiteral("C35"), {QStringLiteral("RegProAnt")}};
    c35.finDeAno = true;
    CasillaResumen c36{QStringLiteral("C36"), {QStringLiteral("RegProAno")}};
    c36.finDeAno = true;
    l << c35 << c36;

    // Accrued VAT, general regime and its cash-criterion part.
    anade(l, {{"C01", "biva4", "C03", "Cuo4"},
              {"CBIva10", "biva10", "CCIva10", "cuo10"},
              {"CBIva21", "biva21", "CCIva21", "cuo21"},
              {"C01Cc", "bcp4", "C03Cc", "ccp4"},
              {"CBIva10Cc", "bcp10", "CCIva10Cc", "ccp10"},
              {"CBIva21Cc", "bcp21", "CCIva21Cc", "ccp21"}});
    // Equivalence surcharge; of its cash-criterion part the base only with a positive quota.
    anade(l, {{"C10", "brec4", "C12", "cuor4"},
              {"CBRec10", "brec10", "CCRec10", "cuor10"},
              {"CBRec21", "brec21", "CCRec21", "cuor21"}});
    for (const Par &p : {Par{"C10Cc", "bcprec4", "C12Cc", "recp4"}, Par{"CBRec10Cc", "bcprec10", "CCRec10Cc", "recp10"},
                         Par{"CBRec21Cc", "bcprec21", "CCRec21Cc", "recp21"}}) {
        CasillaResumen base{QLatin1String(p.casillaBase), {QLatin1String(p.columnaBase)}};
        base.cuotaPositiva = QLatin1String(p.columnaCuota);
        l << base << CasillaResumen{QLatin1String(p.casillaCuota), {QLatin1String(p.columnaCuota)}};
    }
    // Reverse charge, intra-community acquisitions.
    anade(l, {{"Is1", "bsujpas4", "Is2", "csujpas4"},
              {"IS11", "bsujpas10", "IS12", "csujpas10"},
              {"IS13", "bsujpas21", "IS14", "csujpas21"},
              {"IsOt1", "BsujpasOT4", "IsOt2", "CsujpasOT4"},
              {"IsOt11", "BsujpasOT10", "IsOt12", "CsujpasOT10"},
              {"IsOt13", "BsujpasOT21", "IsOt14", "CsujpasOT21"},
              {"Ai1", "bintra4", "Ai2", "cintra4"},
              {"AI11", "bintra10", "AI12", "cintra10"},
              {"AI13", "bintra21", "AI14", "cintra21"}});
    // Modifications of bases and quotas.
    anade(l, {{"Bc1", "mbiva4", "Bc2", "mcuo4"},
              {"C04", "mbiva7", "C06", "mcuo7"},
              {"CBIva8", "mbiva8", "CCIva8", "mcuo8"},
              {"Bc3", "mbiva10", "Bc4", "mcuo10"},
              {"C07", "mbiva16", "C09", "mcuo16"},
              {"CBIva18", "mbiva18", "CCIva18", "mcuo18"},
              {"Bc5", "mbiva21", "Bc6", "mcuo21"},
              {"BcCc1", "mbcp4", "BcCc2", "mccp4"},
              {"BcCc3", "mbcp10", "BcCc4", "mccp10"},
              {"BcCc5", "mbcp21", "BcCc6", "mccp21"},
              {"BcCa1", "mdbiva4", "BcCa2", "mdcuo4"},
              {"BcCa3", "mdbiva7", "BcCa4", "mdcuo7"},
              {"BcCa5", "mdbiva8", "BcCa6", "mdcuo8"},
              {"BcCa7", "mdbiva10", "BcCa8", "mdcuo10"},
              {"BcCa9", "mdbiva16", "BcCa10", "mdcuo16"},
              {"BcCa11", "mdbiva18", "BcCa12", "mdcuo18"},
              {"BcCa13", "mdbiva21", "BcCa14", "mdcuo21"},
              {"BcCaCc1", "mcabcp4", "BcCaCc2", "mcaccp4"},
              {"BcCaCc3", "mcabcp10", "BcCaCc4", "mcaccp10"},
              {"BcCaCc5", "mcabcp21", "BcCaCc6", "mcaccp21"}});
    // Modifications of the surcharge: 7 and 8 %, and 16 and 18 %, share their boxes.
    const auto dos = [&l](const char *base, std::initializer_list<const char *> bases, const char *cuota,
                          std::initializer_list<const char *> cuotas) {
        CasillaResumen b{QLatin1String(base), {}}, c{QLatin1String(cuota), {}};
        for (const char *x : bases) b.columnas << QLatin1String(x);
        for (const char *x : cuotas) c.columnas << QLatin1String(x);
        l << b << c;
    };
    dos("C13", {"mrbrec4"}, "C15", {"mrcuor4"});
    dos("CBRec8", {"mrbrec7", "mrbrec8"}, "CCRec8", {"mrcuor7", "mrcuor8"});
    dos("C16", {"mrbrec10"}, "C18", {"mrcuor10"});
    dos("CBRec18", {"mrbrec16", "mrbrec18"}, "CCRec18", {"mrcuor16", "mrcuor18"});
    dos("Br21", {"mrbrec21"}, "Cr21", {"mrcuor21"});
    anade(l, {{"Br1Cc", "mbcprec4", "Br2Cc", "mrecp4"},
              {"Br3Cc", "mbcprec10", "Br4Cc", "mrecp10"},
              {"Br5Cc", "mbcprec21", "Br6Cc", "mrecp21"}});
    dos("Br1Ca", {"mrcabrec4"}, "Br2Ca", {"mrcacuor4"});
    dos("Br3Ca", {"mrcabrec7", "mrcabrec8"}, "Br4Ca", {"mrcacuor7", "mrcacuor8"});
    dos("Br5Ca", {"mrcabrec10"}, "Br6Ca", {"mrcacuor10"});
    dos("Br7Ca", {"mrcabrec16", "mrcabrec18"}, "Br8Ca", {"mrcacuor16", "mrcacuor18"});
    dos("Br9Ca", {"mrcabrec21"}, "Br10Ca", {"mrcacuor21"});
    anade(l, {{"Br1CaCc", "mcabcprec4", "Br2CaCc", "mcarecp4"},
              {"Br3CaCc", "mcabcprec10", "Br4CaCc", "mcarecp10"},
              {"Br5CaCc", "mcabcprec21", "Br6CaCc", "mcarecp21"}});
    // Deductible VAT.
    anade(l, {{"C2204", "BCsOI4", "C2304", "CsOI4"},
              {"C2210", "bcsoi10", "C2310", "csoi10"},
              {"C2221", "bcsoi21", "C2321", "csoi21"},
              {"C22Ai04", "BCsSPi4", "C23Ai04", "CsSPi4"},
              {"C22Ai10", "BCsSPi10", "C23Ai10", "CsSPi10"},
              {"C22Ai21", "BCsSPi21", "C23Ai21", "CsSPi21"},
              {"C22Ot04", "BCsSPot4", "C23Ot04", "CsSPot4"},
              {"C22Ot10", "BCsSPot10", "C23Ot10", "CsSPot10"},
              {"C22Ot21", "BCsSPot21", "C23Ot21", "CsSPot21"},
              {"C2204Cc", "Bcpd4", "C2304Cc", "Ccpd4"},
              {"C2210Cc", "Bcpd10", "C2310Cc", "Ccpd10"},
              {"C2221Cc", "Bcpd21", "C2321Cc", "Ccpd21"},
              {"C2404", "BCsOIInv4", "C2504", "CsOIInv4"},
              {"C2410", "bcsoiinv10", "C2510", "csoiinv10"},
              {"C2421", "bcsoiinv21", "C2521", "csoiinv21"},
              {"C2404Cc", "Bcpdbi4", "C2504Cc", "Ccpdbi4"},
              {"C2410Cc", "Bcpdbi10", "C2510Cc", "Ccpd1bi0"},
              {"C2421Cc", "Bcpdbi21", "C2521Cc", "Ccpdbi21"},
              {"C2604", "BCsImp4", "C2704", "CsImp4"},
              {"C2610", "bcsimp10", "C2710", "csimp10"},
              {"C2621", "bcsimp21", "C2721", "csimp21"},
              {"C2804", "BCsImpInv4", "C2904", "CsImpInv4"},
              {"C2810", "bcsimpinv10", "C2910", "csimpinv10"},
              {"C2821", "bcsimpinv21", "C2921", "csimpinv21"},
              {"C3004", "BCsIntra4", "C3104", "CsIntra4"},
              {"C3010", "bcsintra10", "C3110", "csintra10"},
              {"C3021", "bcsintra21", "C3121", "csintra21"},
              {"C3204", "BCsIntraInv4", "C3304", "CsIntraInv4"},
              {"C3210", "bcsintrainv10", "C3310", "csintrainv10"},
              {"C3221", "bcsintrainv21", "C3321", "csintrainv21"}});
    // Rectification of deductions at every rate; the 16 % columns carry no rate digits.
    const auto rectificacion = [&l](const QString &grupoBase, const QString &grupoCuota, const QString &colBase,
                                    const QString &colCuota, bool digitos16) {
        for (int t : {4, 7, 8, 10, 16, 18, 21}) {
            const bool vigente = t == 4 || t == 10 || t == 21;
            const QString sufijo = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')) + (vigente ? QStringLiteral("R") : QString());
            const QString tasa = t == 16 && !digitos16 ? QString() : QString::number(t);
            l.append({grupoBase + sufijo, {colBase + tasa}});
            l.append({grupoCuota + sufijo, {colCuota + tasa}});
        }
    };
    rectificacion(QStringLiteral("C22"), QStringLiteral("C23"), QStringLiteral("Rboi"), QStringLiteral("Rcoi"), true);
    rectificacion(QStringLiteral("C24"), QStringLiteral("C25"), QStringLiteral("Rdbcsoiinv"), QStringLiteral("Rdcsoiinv"), false);
    rectificacion(QStringLiteral("C30"), QStringLiteral("C31"), QStringLiteral("Rdbcsintra"), QStringLiteral("Rdcsintra"), false);
    rectificacion(QStringLiteral("C32"), QStringLiteral("C33"), QStringLiteral("Rdbcsintrainv"), QStringLiteral("Rdcsintrainv"), false);
    rectificacion(QStringLiteral("C26"), QStringLiteral("C27"), QStringLiteral("rdbcsimp"), QStringLiteral("rdcsimp"), false);
    rectificacion(QStringLiteral("C28"), QStringLiteral("C29"), QStringLiteral("rdbcsimpinv"), QStringLiteral("rdcsimpinv"), false);
    anade(l, {{"C2204CcR", "rdbcpd4", "C2304CcR", "rdccpd4"},
              {"C2210CcR", "rdbcpd10", "C2310CcR", "rdccpd10"},
              {"C2221CcR", "rdbcpd21", "C2321CcR", "rdccpd21"},
              {"C2404CcR", "rdbcpdbi4", "C2504CcR", "rdccpdbi4"},
              {"C2410CcR", "rdbcpdbi10", "C2510CcR", "rdccpdbi10"},
              {"C2421CcR", "rdbcpdbi21", "C2521CcR", "rdccpdbi21"}});
    // Agricultural flat-rate compensations; cash-criterion information.
    anade(l, {{"C3400B", "bcsag", "C3400", "csag"},
              {"C3407B", "bcsag7", "C3407", "csag7"},
              {"C3408B", "Bcsag8", "C3408", "Csag8"},
              {"C3410B", "Bcsag10", "C3410", "Csag10"},
              {"C34105B", "Bcsag105", "C34105", "Csag105"},
              {"C3412B", "Bcsag12", "C3412", "Csag12"},
              {"C6204", "tbicp4", "C6304", "tcicp4"},
              {"C6210", "tbicp10", "C6310", "tcicp10"},
              {"C6221", "tbicp21", "C6321", "tcicp21"},
              {"C7404", "TBGCP4", "C7504", "TCGCP4"},
              {"C7410", "TBGCP10", "C7510", "TCGCP10"},
              {"C7421", "TBGCP21", "C7521", "TCGCP21"}});
    return l;
}

double importe(const Recordset &rs, const QString &columna)
{
    return QvaRCom::NuloACero(rs.campo(columna)).aNumero();
}

} // namespace

QString NombreProcedimiento(const QString &apli)
{
    return apli == QLatin1String("O") ? QStringLiteral("SpLstResIvaN21") : QStringLiteral("SpLstResIvaSI18");
}

QVariantMap Parametros(const QDate &desde, const QDate &hasta, int ejercicio, long empresa, const QVariant &cierre)
{
    QDate fecha;
    if (cierre.typeId() == QMetaType::QDate) {
        fecha = cierre.toDate();
    } else if (cierre.typeId() == QMetaType::QString) {
        const QString t = cierre.toString().trimmed();
        fecha = QDate::fromString(t, Qt::ISODate);
        if (!fecha.isValid())
            fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    const bool hay = fecha.isValid() && !QvaRCom::EsFechaCero(fecha);
    return {{QStringLiteral("desde"), desde},
            {QStringLiteral("hasta"), hasta},
            {QStringLiteral("ejercicio"), QString::number(ejercicio)},
            {QStringLiteral("empresa"), qlonglong(empresa)},
            {QStringLiteral("cierre"), hay ? QVariant(fecha) : QVariant(QMetaType(QMetaType::QDate))}};
}

bool Ejecuta(Recordset &rs, const QString &apli, const QString &connEmpresa, const QDate &desde, const QDate &hasta,
             int ejercicio, long empresa, const QVariant &cierre, const QString &carpetaDatos)
{
    ModSQL::CierraRs(rs);
    const QString nombre = NombreProcedimiento(apli);
    if (!ComunI::CreaProcedimiento(nombre, connEmpresa, true, apli, carpetaDatos))
        return false;
    RegistroProcedimientos::ejecuta(rs, connEmpresa, nombre, Parametros(desde, hasta, ejercicio, empresa, cierre),
                                    kMinutos);
    return true;
}

bool UltimoPeriodo(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("T") ? periodo == 4 : periodo == 12;
}

const QList<CasillaResumen> &Casillas()
{
    static const QList<CasillaResumen> l = casillas();
    return l;
}

bool CopiaResumen(const Recordset &rs, const QString &apli, bool ultimoPeriodo, const AsignaCasilla &asigna)
{
    if (rs.Eof())
        return false;
    const bool contabilidad = apli == QLatin1String("C");
    for (const CasillaResumen &c : Casillas()) {
        if (c.finDeAno && !ultimoPeriodo)
            continue;
        if (!c.cuotaPositiva.isEmpty() && !(importe(rs, c.cuotaPositiva) > 0)) {
            asigna(c.casilla, 0);
            continue;
        }
        double v = 0;
        for (const QString &col : c.columnas)
            v += importe(rs, col);
        if (contabilidad)
            for (const QString &col : c.columnasContabilidad)
                v += importe(rs, col);
        asigna(c.casilla, QvaRCom::Redondea(v, 2));
    }
    return true;
}

AsignaCasilla EnRegistro(Cls303 &registro)
{
    static const QHash<QString, double Cls303::*> campos = [] {
        QHash<QString, double Cls303::*> h;
        for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
            if (const auto *m = std::get_if<double Cls303::*>(&c.miembro))
                h.insert(c.columna.toLower(), *m);
        // The box-34 parts are stored under the names of the summary's columns.
        const QList<QPair<const char *, const char *>> alias{
            {"c3400b", "bcsag"}, {"c3407b", "bcsag7"}, {"c3408b", "bcsag8"}, {"c3410b", "bcsag10"},
            {"c34105b", "bcsag105"}, {"c3412b", "bcsag12"}, {"c3400", "csag"}, {"c3407", "csag7"},
            {"c3408", "csag8"}, {"c3410", "csag10"}, {"c34105", "csag105"}, {"c3412", "csag12"}};
        for (const auto &a : alias)
            h.insert(QLatin1String(a.first), h.value(QLatin1String(a.second)));
        return h;
    }();
    return [&registro](const QString &casilla, double valor) {
        const auto m = campos.value(casilla.toLower());
        Q_ASSERT_X(m, "ResumenIva303::EnRegistro", qPrintable(casilla));
        if (m)
            registro.*m = valor;
    };
}

bool CopiaResumen(const Recordset &rs, const QString &apli, Cls303 &registro)
{
    if (!CopiaResumen(rs, apli, UltimoPeriodo(registro.Per, registro.MensuClave()), EnRegistro(registro)))
        return false;
    registro.ConcurAcree = QStringLiteral(" ");
    return true;
}

}
