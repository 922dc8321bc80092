#include "bridge/apartado_iva.h"

#include "data/valores_programa.h"
#include "bridge/actualiza_contabilidad.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"

#include <QMap>
#include <algorithm>

namespace ModComImpConKex {

namespace {

const QDate kInicioSii(2017, 7, 1);

bool en(const QString &v, std::initializer_list<const char *> lista)
{
    for (const char *x : lista)
        if (v == QLatin1String(x))
            return true;
    return false;
}

bool esK08(const LineaIva &l)
{
    const QString k = QStringLiteral("08");
    return l.dia_ClRegEsp == k || l.dia_ClRegEsp1 == k || l.dia_ClRegEsp2 == k;
}

bool esFacturaR(const LineaIva &l) { return l.dia_tipofac.startsWith(QLatin1Char('R')); }
bool tipo4_10_21(const LineaIva &l) { return l.Dia_iva == 4 || l.Dia_iva == 10 || l.Dia_iva == 21; }
bool tipo7_8_16_18(const LineaIva &l)
{
    return l.Dia_iva == 7 || l.Dia_iva == 8 || l.Dia_iva == 16 || l.Dia_iva == 18;
}
double s477(const LineaIva &l) { return l.dia_Haber - l.dia_debe - l.dia_imprec; }
double d472(const LineaIva &l) { return l.dia_debe - l.dia_Haber; }
double hd(const LineaIva &l) { return l.dia_Haber - l.dia_debe; }
bool sinFactura(const LineaIva &l) { return l.dia_fact.trimmed().isEmpty() || l.dia_lg == QLatin1String("S"); }
bool bienInversion(const LineaIva &l) { return l.dia_binver == QLatin1String("S"); }

void repercutido(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const QString &intra = l.dia_Intra;
    if (en(l.dia_clop, {"N", "F", "H", "K", "M"}) && l.dia_fecha < kInicioSii) {
        c = 25;
        return;
    }
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (esK08(l)) c = 25;
        else if (intra == QLatin1String(" ") || intra == QLatin1String("K")) c = 232;
        else if (intra == QLatin1String("T")) c = 234;
        else if (intra == QLatin1String("N")) c = 242;
        else c = 22;
        return;
    }
    c = 1;
    const QString mayus = intra.toUpper();
    if ((mayus == QLatin1String("A") || mayus == QLatin1String("N")) && l.Dia_iva > 0 && s477(l) >= 0) {
        c = (!esFacturaR(l) && tipo4_10_21(l)) ? 8 : 3;
        return;
    }
    if (intra == QLatin1String("J") || intra == QLatin1String("I")) {
        if (l.Dia_iva == 0) c = 211;
        else if (esFacturaR(l) || !tipo4_10_21(l) || s477(l) < 0) c = 3;
        else if (l.dia_ClRegEsp == QLatin1String("09")) c = 9;
        else c = 10;
        return;
    }
    if (esK08(l)) {
        c = 25;
        return;
    }
    if (!esFacturaR(l) && l.dia_Basei >= 0 && intra != QLatin1String("X") && s477(l) >= 0 && l.dia_imprec > 0) {
        c = tipo7_8_16_18(l) ? 6 : 5;
        return;
    }
    if (hd(l) == 0) {
        static const QList<QPair<QString, int>> porIntra{
            {QStringLiteral("E"), 16}, {QStringLiteral("M"), 17}, {QStringLiteral("H"), 18},
            {QStringLiteral("S"), 19}, {QStringLiteral("X"), 20}, {QStringLiteral("O"), 201},
            {QStringLiteral("R"), 202}, {QStringLiteral("N"), 241}, {QStringLiteral("T"), 233},
            {QStringLiteral("F"), 203}, {QStringLiteral("Z"), 21}, {QStringLiteral("I"), 211},
        };
        c = 231;
        for (const auto &p : porIntra)
            if (intra == p.first) { c = p.second; break; }
        return;
    }
    if (l.dia_tipofac == QLatin1String("R3") || l.dia_tipofac == QLatin1String("R2")) {
        c = l.dia_imprec != 0 ? 7 : 11;
        return;
    }
    const QString dos = l.dia_tipofac.left(2);
    if ((esFacturaR(l) && dos != QLatin1String("R2") && dos != QLatin1String("R3")) || tipo7_8_16_18(l)
        || (s477(l) < 0 && en(intra, {"J", "I", "A", "N", ""}))) {
        c = l.dia_imprec != 0 ? 6 : 3;
        return;
    }
}

void soportado(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const bool bi = bienInversion(l);
    if (l.dia_tiva == 5)
        return;
    if (en(l.dia_clop, {"L", "F", "H", "K", "G"}) && l.dia_fecha < kInicioSii) {
        c = 29;
        return;
    }
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (esK08(l)) c = 29;
        else if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 275 : l.dia_tiva == 3 ? 276 : 274;
        else if (l.Dia_Tipo0 == 3) c = 282;
        else c = 26;
        return;
    }
    if (esK08(l)) {
        c = 29;
        return;
    }
    if (d472(l) == 0) {
        if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 272 : l.dia_tiva == 3 ? 273 : 271;
        else if (l.Dia_Tipo0 == 3) c = 281;
        else c = 270;
        return;
    }
    if (l.dia_tiva == 4) {
        c = 40;
        return;
    }
    const bool r09 = l.dia_ClRegEsp == QLatin1String("09");
    if (esFacturaR(l) || tipo7_8_16_18(l) || d472(l) < 0) {
        if (!r09 && l.dia_tiva == 1) c = bi ? 45 : 41;
        else if (r09 || l.dia_tiva == 3) c = bi ? 46 : 42;
        else if (l.dia_tiva == 2) c = bi ? 47 : 43;
        return;
    }
    const QString mayus = l.dia_Intra.toUpper();
    if (mayus == QLatin1String("I") || mayus == QLatin1String("J")) {
        c = bi ? 34 : r09 ? 39 : 38;
        return;
    }
    if (l.dia_tiva == 1) c = bi ? 34 : 30;
    else if (l.dia_tiva == 2) c = bi ? 36 : 32;
    else if (l.dia_tiva == 3) c = bi ? 35 : 31;
}

void repercutido08(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const QString &intra = l.dia_Intra;
    const QString recortado = intra.trimmed();
    c = 1;
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        c = 22;
        if (intra == QLatin1String("G")) c = 232;
        else if (intra == QLatin1String("N")) c = 242;
        return;
    }
    if (recortado.isEmpty() && (l.dia_tipofac == QLatin1String("R3") || l.dia_tipofac == QLatin1String("R2"))) {
        c = 5;
        return;
    }
    if (recortado.isEmpty() && (esFacturaR(l) || l.dia_Basei < 0 || s477(l) < 0)) {
        c = 4;
        return;
    }
    if (intra == QLatin1String("I")) {
        c = l.Dia_iva == 0 ? 211 : (esFacturaR(l) || s477(l) < 0) ? 4 : 3;
        return;
    }
    if (hd(l) == 0) {
        static const QList<QPair<QString, int>> porIntra{
            {QStringLiteral("X"), 20}, {QStringLiteral("O"), 201}, {QStringLiteral("R"), 202},
            {QStringLiteral("F"), 203}, {QStringLiteral("Z"), 21}, {QStringLiteral("I"), 211},
            {QStringLiteral("G"), 231}, {QStringLiteral("N"), 241}, {QString(), 1},
        };
        c = 23;
        for (const auto &p : porIntra)
            if (recortado == p.first) { c = p.second; break; }
    }
}

void soportado08(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const bool bi = bienInversion(l);
    if (l.dia_tiva == 5)
        return;
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 275 : 274;
        else if (l.Dia_Tipo0 == 3) c = 282;
        else c = 26;
        return;
    }
    if (d472(l) == 0 && l.Dia_Tipo0 == 2) {
        c = l.dia_tiva == 2 ? 272 : 271;
        return;
    }
    if (d472(l) == 0 && l.Dia_Tipo0 == 3) {
        c = 281;
        return;
    }
    if (l.dia_tiva == 4) {
        c = 40;
        return;
    }
    if (esFacturaR(l) || l.dia_Basei < 0) {
        if (l.dia_tiva == 1) c = bi ? 45 : 41;
        else if (l.dia_tiva == 2) c = bi ? 47 : 43;
        return;
    }
    if (l.dia_Intra.toUpper() == QLatin1String("I")) {
        c = bi ? 34 : 38;
        return;
    }
    if (l.dia_tiva == 1) c = bi ? 34 : 30;
    else if (l.dia_tiva == 2) c = bi ? 36 : 32;
}

QString texto(const Recordset &rs, const char *campo) { return QvaRCom::NuloACadena(rs[QLatin1String(campo)]); }
double numero(const Recordset &rs, const char *campo) { return QvaRCom::NuloACero(rs[QLatin1String(campo)]).aNumero(); }

LineaIva leeLinea(const Recordset &rs)
{
    LineaIva l;
    l.Dia_Asien = numero(rs, "Dia_Asien");
    l.Dia_Lin = numero(rs, "Dia_Lin");
    l.dia_cuent = texto(rs, "dia_cuent");
    l.dia_fact = texto(rs, "dia_fact");
    l.dia_lg = texto(rs, "dia_lg");
    l.dia_debe = numero(rs, "dia_debe");
    l.dia_Haber = numero(rs, "dia_Haber");
    l.dia_imprec = numero(rs, "dia_imprec");
    l.dia_Basei = numero(rs, "dia_Basei");
    l.Dia_iva = numero(rs, "Dia_iva");
    l.dia_Intra = texto(rs, "dia_Intra");
    l.dia_clop = texto(rs, "dia_clop");
    l.dia_fecha = QvaRCom::NuloAFecha(rs[QStringLiteral("dia_fecha")]);
    l.dia_tipofac = texto(rs, "dia_tipofac");
    l.dia_ClRegEsp = texto(rs, "dia_ClRegEsp");
    l.dia_ClRegEsp1 = texto(rs, "dia_ClRegEsp1");
    l.dia_ClRegEsp2 = texto(rs, "dia_ClRegEsp2");
    l.dia_tiva = qint16(numero(rs, "dia_tiva"));
    l.Dia_Tipo0 = qint16(numero(rs, "Dia_Tipo0"));
    l.dia_binver = texto(rs, "dia_binver");
    l.Dia_AptdoIVA = numero(rs, "Dia_AptdoIVA");
    return l;
}

// The output-VAT or the input-VAT table of a line with an invoice number.
void segunCuenta(LineaIva &l, void (*salida)(LineaIva &), void (*entrada)(LineaIva &))
{
    if (!sinFactura(l))
        (l.dia_cuent.startsWith(QLatin1String("477")) ? salida : entrada)(l);
}

} // namespace

void DeterminaApartado(LineaIva &l)
{
    segunCuenta(l, repercutido, soportado);
    if (esK08(l))
        DeterminaApartado08(l);
}

void DeterminaApartado08(LineaIva &l)
{
    segunCuenta(l, repercutido08, soportado08);
    l.Dia_AptdoIVA += 1000;
}

void AsignaApartadoIva()
{
    const QString conn = Mmain::Valores().ConnEmpresa;
    // A journal of an older version lacks columns the rules read: the upgrade adds them.
    const bool completo = ModSQL::ExisteColumna(
        QStringLiteral("diario"), QStringLiteral("dia_tipofac, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_aptdoiva"), conn);
    if (Edition::actual().es2020() || !completo)
        ModComCOFI::ActualizaBDContabilidad(QString());

    const int ano = Edition::actual().ano();
    // A Null dia_lg is not "S": the line is classified.
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM diario WHERE ejer = ? AND (SUBSTR(dia_cuent, 1, 3) = '477' "
                                  "OR SUBSTR(dia_cuent, 1, 3) = '472') AND COALESCE(dia_lg, '') <> 'S' "
                                  "AND COALESCE(dia_aptdoiva, 0) = 0"),
                   ModSQL::Parametros{ano}, conn);
    // The lines by the code they get; each code written to its lines in a few statements.
    QMap<qint64, QList<QPair<qint64, qint64>>> porCodigo;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaIva l = leeLinea(rs);
        DeterminaApartado(l);
        porCodigo[qint64(l.Dia_AptdoIVA)].append({qint64(l.Dia_Asien), qint64(l.Dia_Lin)});
    }
    ModSQL::CierraRs(rs);
    constexpr qsizetype kPorSentencia = 400;
    for (auto it = porCodigo.constBegin(); it != porCodigo.constEnd(); ++it) {
        const QList<QPair<qint64, qint64>> &lineas = it.value();
        for (qsizetype desde = 0; desde < lineas.size(); desde += kPorSentencia) {
            const qsizetype n = std::min(kPorSentencia, lineas.size() - desde);
            ModSQL::Parametros p{it.key(), ano};
            QStringList valores;
            for (qsizetype i = desde; i < desde + n; ++i) {
                valores << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT))");
                p << lineas.at(i).first << lineas.at(i).second;
            }
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_aptdoiva = ? WHERE ejer = ? AND (dia_asien, dia_lin) IN (VALUES ")
                                   + valores.join(QLatin1Char(',')) + QLatin1Char(')'),
                               p, conn);
        }
    }
}

}
