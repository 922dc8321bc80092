// The 340 books of a month on both engines. The expected records are laid out here
// by hand from the record tables (each field at its position in a blank record of
// 500): May 2021 of company 7, with issued invoices (one with surcharge, two lines
// of one invoice of key C, one under the cash criterion collected on its date),
// received invoices (one of a summary entry), a cash-criterion collection of an
// April invoice, cash receipts passing 6000, a subsidy of each kind and an
// intra-community line of each side; and lines the books must leave out.

#include "bridge/actualiza_contabilidad.h"
#include "support/diario_prueba.h"
#include "models/comun/borrado.h"
#include "models/m340/entorno340.h"
#include "models/m340/gen340.h"
#include "common/ficheros_ejecucion.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <sys/stat.h>

namespace {

const QDate kFin(2021, 5, 31);

// Whole numbers zero-filled; the signed amounts with their blank sign position.
QString z(qint64 n, int ancho) { return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0')); }
QString s(qint64 centimos, int digitos = 13) { return QStringLiteral(" ") + z(centimos, digitos); }

struct Parte {
    QString nif, rep, nombre, tipo = QStringLiteral("1"), prefijo, nifExt;
};
const Parte kCliente{QStringLiteral("B11111111"), QString(), QStringLiteral("CLIENTE UNO SA"), QStringLiteral("1"), QString(), QString()};
const Parte kProveedor{QStringLiteral("A22222222"), QStringLiteral("012345678"), QStringLiteral("PROVEEDOR DOS"), QStringLiteral("1"), QString(), QString()};
const Parte kFrances{QString(), QString(), QStringLiteral("DUPONT SARL"), QStringLiteral("2"), QStringLiteral("FR"),
                     QStringLiteral("FR999")};

// Positions 1-235 of a book record.
QList<std::pair<int, QString>> comun(const Parte &p, const QString &libro, const QString &clave, const QString &expedicion,
                                     const QString &operacion, const QString &tipo, qint64 base, qint64 cuota, qint64 total,
                                     qint64 coste, const QString &factura, qint64 registro)
{
    return {{1, QStringLiteral("2340")},   {5, QStringLiteral("2021")}, {9, QStringLiteral("B07000007")},
            {18, p.nif},                   {27, p.rep},                 {36, p.nombre},
            {78, p.tipo},                  {79, p.prefijo},             {81, p.nifExt},
            {99, libro},                   {100, clave},                {101, expedicion},
            {109, operacion},              {117, tipo},                 {122, s(base)},
            {136, s(cuota)},               {150, s(total)},             {164, s(coste)},
            {178, factura},                {218, z(registro, 18)}};
}

// Book E tail, 236-500.
QList<std::pair<int, QString>> colaE(qint64 lineas = 1, const QString &tipoRec = QStringLiteral("00000"), qint64 recargo = 0,
                                     qint64 metalico = 0, const QString &anoMetalico = QStringLiteral("0000"),
                                     const QString &fechaCobro = QStringLiteral("00000000"), qint64 cobrado = 0,
                                     const QString &tipoCobro = QString(), const QString &medio = QString())
{
    return {{236, z(1, 8)},        {244, z(lineas, 2)},  {366, tipoRec},  {371, s(recargo)},
            {385, QStringLiteral("0")}, {411, z(metalico, 15)}, {426, anoMetalico}, {430, z(0, 15)},
            {445, fechaCobro},     {453, z(cobrado, 13)}, {466, tipoCobro}, {467, medio}};
}

// Book R tail, 236-500.
QList<std::pair<int, QString>> colaR(qint64 facturas, qint64 deducible, const QString &primera = QString(),
                                     const QString &ultima = QString())
{
    return {{236, z(facturas, 18)}, {254, QStringLiteral("01")}, {256, primera}, {296, ultima},
            {336, s(deducible)},    {350, QStringLiteral("00000000")}, {358, z(0, 13)}};
}

QString registro(QList<std::pair<int, QString>> a, const QList<std::pair<int, QString>> &b)
{
    a << b;
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, texto] : a)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

class Gen340Prueba : public Entorno340 {
protected:
    void SetUp() override
    {
        Entorno340::SetUp();
        direccion({{"dir_nif", "B11111111"}, {"dir_tipnif", "1"}, {"dir_ape1", "Cliente Uno"}, {"dir_ape2", ""}, {"dir_nom", "SA"}});
        direccion({{"dir_nif", "A22222222"}, {"dir_tipnif", "1"}, {"dir_ape1", "Proveedor"}, {"dir_ape2", "Dos"}, {"dir_nom", ""},
                   {"dir_nifrep", "12345678"}, {"dir_finrep", QDate(2021, 12, 31)}});
        direccion({{"dir_nif", "FR999"}, {"dir_tipnif", "2"}, {"dir_pair", "FR"}, {"dir_pais", "FR"}, {"dir_ape1", "Dupont"},
                   {"dir_ape2", ""}, {"dir_nom", "Sarl"}, {"dir_sig", "CL"}, {"dir_dom", "de la Paix"}, {"dir_num", "5"},
                   {"dir_pis", ""}, {"dir_pue", ""}, {"dir_mun", "Paris"}, {"dir_zip", "75001"}});
    }

    void direccion(std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        QVariantMap f{{QStringLiteral("dir_ndir"), 1}};
        for (const auto &[c, v] : campos)
            f.insert(QString::fromLatin1(c), v);
        InsertaFila(zavo(), QStringLiteral("dircon"), f);
    }

    // A journal line of 2021 closed by the May 303 unless said otherwise.
    void linea(int asiento, int lin, const QDate &fecha, const QString &cuenta, std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        QVariantMap f{{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), asiento}, {QStringLiteral("dia_lin"), lin},
                      {QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("cierrei"), kFin}, {QStringLiteral("dia_fece"), fecha}, {QStringLiteral("dia_feco"), fecha},
                      {QStringLiteral("dia_clop"), QString(QLatin1String(""))}, {QStringLiteral("dia_cricp"), QString(QLatin1String(""))},
                      {QStringLiteral("dia_intraope"), QString(QLatin1String(""))}, {QStringLiteral("dia_lg"), QString(QLatin1String(""))}};
        for (const auto &[c, v] : campos)
            f.insert(QString::fromLatin1(c), v);
        if (sinAnoEfectivo)
            f.remove(QStringLiteral("dia_ejerefect"));
        Entorno340::fila(QStringLiteral("diario"), f);
    }
    // The journal has no cash year (the 347 never prepared it).
    bool sinAnoEfectivo = false;

    void mes()
    {
        const QString cli = QStringLiteral("B11111111"), pro = QStringLiteral("A22222222"), fr = QStringLiteral("FR999");
        // Issued: invoice 10 with a surcharge and invoice 9 of the same day (9 goes first),
        // dated on another day than its operation.
        linea(10, 1, QDate(2021, 5, 3), "47700001",
              {{"dia_fact", "10"}, {"dia_nif", cli}, {"dia_basei", 1000}, {"dia_iva", 21}, {"dia_haber", 262}, {"dia_debe", 0},
               {"dia_rec", 5.2}, {"dia_imprec", 52}});
        linea(11, 1, QDate(2021, 5, 3), "47700001",
              {{"dia_fact", "9"}, {"dia_nif", cli}, {"dia_basei", 200}, {"dia_iva", 10}, {"dia_haber", 20}, {"dia_debe", 0},
               {"dia_feco", QDate(2021, 4, 30)}});
        // One invoice over two rates (key C): each line carries the entry's two lines.
        linea(12, 1, QDate(2021, 5, 10), "47700001",
              {{"dia_fact", "F-3"}, {"dia_nif", cli}, {"dia_basei", 100}, {"dia_iva", 21}, {"dia_haber", 21}, {"dia_clop", "C"}});
        linea(12, 2, QDate(2021, 5, 10), "47700002",
              {{"dia_fact", "F-3"}, {"dia_nif", cli}, {"dia_basei", 100}, {"dia_iva", 10}, {"dia_haber", 10}, {"dia_clop", "C"}});
        // Left out of book E: reverse charge at a rate, a line closed in April.
        linea(13, 1, QDate(2021, 5, 11), "47700001",
              {{"dia_fact", "ISP"}, {"dia_nif", cli}, {"dia_basei", 50}, {"dia_iva", 21}, {"dia_haber", 10.5}, {"dia_clop", "I"}});
        linea(15, 1, QDate(2021, 4, 28), "47700001",
              {{"dia_fact", "ABR"}, {"dia_nif", cli}, {"dia_basei", 80}, {"dia_iva", 21}, {"dia_haber", 16.8},
               {"cierrei", QDate(2021, 4, 30)}});
        // Cash criterion, collected on the invoice date: the collection in its own record.
        linea(16, 1, QDate(2021, 5, 20), "47700001",
              {{"dia_fact", "20"}, {"dia_nif", cli}, {"dia_basei", 300}, {"dia_iva", 21}, {"dia_haber", 63}, {"dia_cricp", "Z"},
               {"dia_ven", 500}});
        pon(QStringLiteral("vencim"), {{"ven_num", 500}, {"ven_plazo", 1}, {"ven_carte", "C"}, {"ven_cricp", "Z"},
                                        {"ven_ven", QDate(2021, 5, 20)}, {"ven_fecliq", QDate(2021, 5, 20)},
                                        {"ven_feccontrol", kFin}, {"ven_impore", 363}, {"ven_tipocobro", "C"},
                                        {"ven_mediocobro", "ES12 3456"}});
        pon(QStringLiteral("vencimdes"), {{"des_num", 500}, {"des_plazo", 1}, {"des_carte", "C"}, {"des_basei", 300},
                                           {"des_cuotai", 63}, {"des_recari", 0}});
        // An April invoice under the cash criterion collected in May.
        linea(17, 1, QDate(2021, 4, 15), "47700001",
              {{"dia_fact", "17"}, {"dia_nif", cli}, {"dia_basei", 400}, {"dia_iva", 21}, {"dia_haber", 84}, {"dia_cricp", "Z"},
               {"dia_ven", 501}, {"cierrei", QDate(2021, 4, 30)}});
        pon(QStringLiteral("vencim"), {{"ven_num", 501}, {"ven_plazo", 1}, {"ven_carte", "C"}, {"ven_cricp", "Z"},
                                        {"ven_ven", QDate(2021, 6, 30)}, {"ven_fecliq", QDate(2021, 5, 25)},
                                        {"ven_feccontrol", kFin}, {"ven_impore", 484}, {"ven_tipocobro", "T"},
                                        {"ven_mediocobro", "CAJA"}});
        pon(QStringLiteral("vencimdes"), {{"des_num", 501}, {"des_plazo", 1}, {"des_carte", "C"}, {"des_basei", 400},
                                           {"des_cuotai", 84}, {"des_recari", 0}});
        // Intra-community, issued and received.
        linea(14, 1, QDate(2021, 5, 15), "47700003",
              {{"dia_fact", "FR-E1"}, {"dia_nif", fr}, {"dia_basei", 5000}, {"dia_iva", 0}, {"dia_haber", 0}, {"dia_debe", 0},
               {"dia_intraope", "A"}, {"dia_intracla", "D"}, {"dia_intrapai", "FR"}, {"dia_intrapla", 30},
               {"dia_intrades", "Maquinaria"}, {"dia_intradoc", "Doc 1"}});
        linea(23, 1, QDate(2021, 5, 18), "47200003",
              {{"dia_fact", "FR-1"}, {"dia_nif", fr}, {"dia_basef", 2000}, {"dia_iva", 21}, {"dia_cuotaf", 420}, {"dia_debe", 420},
               {"dia_intraope", "A"}, {"dia_intracla", "A"}, {"dia_intrapai", "FR"}});
        // Received: an invoice and a summary entry; one the books do not take (dia_lg "S").
        linea(20, 1, QDate(2021, 5, 4), "47200001",
              {{"dia_fact", "P-77"}, {"dia_nif", pro}, {"dia_basef", 500}, {"dia_iva", 21}, {"dia_cuotaf", 105}, {"dia_debe", 105},
               {"dia_haber", 0}});
        linea(21, 1, QDate(2021, 5, 6), "47200001",
              {{"dia_fact", "RES"}, {"dia_nif", pro}, {"dia_basef", 250}, {"dia_iva", 21}, {"dia_cuotaf", 52.5}, {"dia_debe", 52.5},
               {"dia_clop", "A"}, {"dia_numf", 25}, {"dia_prif", "T-001"}, {"dia_ultf", "T-025"}});
        linea(22, 1, QDate(2021, 5, 7), "47200001",
              {{"dia_fact", "LG"}, {"dia_nif", pro}, {"dia_basef", 90}, {"dia_iva", 21}, {"dia_cuotaf", 18.9}, {"dia_lg", "S"}});
        // Cash from the customer: 4000 in April and 2500 in May.
        pon(QStringLiteral("mayor"), {{"may_cuenta", "43000001"}, {"may_nif", cli}, {"ndir", 1}});
        linea(40, 1, QDate(2021, 4, 10), "43000001",
              {{"dia_haber", 4000}, {"dia_efect", "S"}, {"dia_ejerefect", 2021}, {"cierrei", QVariant()}});
        linea(41, 1, QDate(2021, 5, 12), "43000001",
              {{"dia_haber", 2500}, {"dia_efect", "S"}, {"dia_ejerefect", 2021}, {"cierrei", QVariant()}});
        // Subsidies: a received one of March still open, a paid one of May, one already declared.
        // Their entries: the subsidy line, the bank line and, in entry 30, a VAT line the
        // March 303 closed, which keeps its mark.
        pon(QStringLiteral("libsub"), {{"ejer", "2021"}, {"apte", 1}, {"tipo", "R"}, {"fecha", QDate(2021, 3, 15)}, {"nfac", "SUB-1"},
                                        {"nif", cli}, {"ndir", 1}, {"importe", 1500}, {"dia_asien", 30}, {"dia_lin", 1}});
        pon(QStringLiteral("libsub"), {{"ejer", "2021"}, {"apte", 2}, {"tipo", "C"}, {"fecha", QDate(2021, 5, 5)}, {"nfac", "AY-2"},
                                        {"nif", pro}, {"ndir", 1}, {"importe", 800}, {"dia_asien", 31}, {"dia_lin", 1}});
        pon(QStringLiteral("libsub"), {{"ejer", "2021"}, {"apte", 3}, {"tipo", "R"}, {"fecha", QDate(2021, 4, 2)}, {"nfac", "SUB-0"},
                                        {"nif", cli}, {"ndir", 1}, {"importe", 99}, {"dia_asien", 32}, {"dia_lin", 1},
                                        {"feccie", QDate(2021, 4, 30)}});
        linea(30, 1, QDate(2021, 3, 15), "74000000", {{"cierrei", QVariant()}});
        linea(30, 2, QDate(2021, 3, 15), "57200000", {{"cierrei", QVariant()}});
        linea(30, 3, QDate(2021, 3, 15), "47700009", {{"cierrei", QDate(2021, 3, 31)}, {"dia_fact", "X"}});
        linea(31, 1, QDate(2021, 5, 5), "65000000", {{"cierrei", QVariant()}});
        linea(32, 1, QDate(2021, 4, 2), "74000000", {{"cierrei", QDate(2021, 4, 30)}});
    }
    void pon(const QString &tabla, std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        QVariantMap f;
        for (const auto &[c, v] : campos)
            f.insert(QString::fromLatin1(c), v);
        Entorno340::fila(tabla, f);
    }

    bool genera() { return Gen340::GeneraModelo340(7, 5, QDate(2021, 1, 1), kFin, QStringLiteral("M")); }

    // anoMetalico: the year the cash receipt states.
    QStringList esperados(const QString &anoMetalico = QStringLiteral("2021"))
    {
        const QString cero = QStringLiteral("00000000");
        QStringList r;
        r << Registro500({{1, QStringLiteral("1340")}, {5, QStringLiteral("2021")}, {9, QStringLiteral("B07000007")},
                          {18, QStringLiteral("ALMACENES NORTE SL")}, {58, QStringLiteral("T976554433")},
                          {68, QStringLiteral("LUIS GIL")}, {108, QStringLiteral("3402021050001")},
                          {123, QStringLiteral("0000000000000")}, {136, QStringLiteral("05")}, {138, z(13, 9)},
                          {147, s(945000, 17)}, {165, s(98550, 17)}, {183, s(1270350, 17)},
                          {391, QStringLiteral("12345678Z")}});
        // Book E: invoices by date and right-aligned number, the cash receipt, the subsidy,
        // the cash-criterion collection.
        r << registro(comun(kCliente, "E", " ", "20210503", "20210430", "01000", 20000, 2000, 22000, 0, "9", 1), colaE());
        r << registro(comun(kCliente, "E", " ", "20210503", cero, "02100", 100000, 21000, 126200, 0, "10", 2),
                      colaE(1, QStringLiteral("00520"), 5200));
        r << registro(comun(kCliente, "E", "C", "20210510", cero, "02100", 10000, 2100, 12100, 0, "F-3", 3), colaE(2));
        r << registro(comun(kCliente, "E", "C", "20210510", cero, "01000", 10000, 1000, 11000, 0, "F-3", 4), colaE(2));
        r << registro(comun(kCliente, "E", "Z", "20210520", cero, "02100", 30000, 6300, 36300, 0, "20", 5),
                      colaE(1, QStringLiteral("00000"), 0, 0, QStringLiteral("0000"), QStringLiteral("20210520"), 36300,
                            QStringLiteral("C"), QStringLiteral("ES12 3456")));
        r << registro(comun(kCliente, "E", " ", "20210531", cero, "00000", 0, 0, 0, 0, QString(), 0),
                      colaE(1, QStringLiteral("00000"), 0, 650000, anoMetalico));
        r << registro(comun(kCliente, "E", "S", "20210315", cero, "00000", 0, 0, 150000, 0, "SUB-1", 6), colaE());
        r << registro(comun(kCliente, "E", "Z", "20210415", cero, "00000", 0, 8400, 0, 0, "17", 7),
                      colaE(1, QStringLiteral("00000"), 0, 0, QStringLiteral("0000"), QStringLiteral("20210525"), 48400,
                            QStringLiteral("T"), QStringLiteral("CAJA")));
        // Book R: by date and entry, then the subsidy.
        r << registro(comun(kProveedor, "R", " ", "20210504", cero, "02100", 50000, 10500, 60500, 0, "P-77", 1), colaR(1, 10500));
        r << registro(comun(kProveedor, "R", "A", "20210506", cero, "02100", 25000, 5250, 30250, 0, QString(), 2),
                      colaR(25, 5250, QStringLiteral("T-001"), QStringLiteral("T-025")));
        r << registro(comun(kProveedor, "R", "S", "20210505", cero, "00000", 0, 0, 80000, 0, "AY-2", 3), colaR(1, 0));
        // Book U: the issued side, then the received one.
        const QList<std::pair<int, QString>> dir{{278, QStringLiteral("CL DE LA PAIX 5")}, {318, QStringLiteral("PARIS")},
                                                 {340, QStringLiteral("75001")}};
        QList<std::pair<int, QString>> u1{{236, QStringLiteral("ADFR030MAQUINARIA")}, {350, QStringLiteral("DOC 1")}};
        u1 << dir;
        QList<std::pair<int, QString>> u2{{236, QStringLiteral("AAFR000")}};
        u2 << dir;
        r << registro(comun(kFrances, "U", " ", "20210515", cero, "00000", 500000, 0, 500000, 0, "FR-E1", 1), u1);
        r << registro(comun(kFrances, "U", " ", "20210518", cero, "02100", 200000, 42000, 242000, 0, "FR-1", 2), u2);
        return r;
    }
};

TEST_P(Gen340Prueba, UnMesDeDiariosDaLosRegistrosCalculadosAMano)
{
    mes();
    Guion g;
    ASSERT_TRUE(genera());
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString ruta = ficheroDe(7, 5);
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_TRUE(ruta.startsWith(carpeta)) << ruta.toStdString();
    if (const QByteArray capturas = qgetenv("KARDO_CAPTURAS"); !capturas.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(capturas) + QStringLiteral("/mod340.txt"));
        QFile::copy(ruta, QString::fromLocal8Bit(capturas) + QStringLiteral("/mod340.txt"));
    }
    const QStringList leidos = registros(ruta), esperado = esperados();
    ASSERT_EQ(leidos.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(leidos.at(i), esperado.at(i)) << "registro " << i + 1;
    EXPECT_EQ(filas340(), QStringList{QStringLiteral("7/5M G 3402021050001 1 B07000007/1")});
    // The temporary file keeps the declarant record as first printed: count and totals at zero.
    const QStringList temporal = registros(Gen340::FicheroTemporal());
    ASSERT_EQ(temporal.size(), esperado.size());
    EXPECT_EQ(temporal.first().mid(137, 63), z(0, 9) + s(0, 17) + s(0, 17) + s(0, 17));
    EXPECT_EQ(temporal.mid(1), esperado.mid(1));
}

// The month's books and their temporary copy, under the system's usual mask (others may
// read what is not restricted): the user's alone, as every AEAT file.
TEST_P(Gen340Prueba, LosLibrosSonSoloDelUsuario)
{
    mes();
    Guion g;
    const mode_t mascara = ::umask(022);
    const bool hecho = genera();
    ::umask(mascara);
    ASSERT_TRUE(hecho) << g.textos().join(QLatin1Char('|')).toStdString();
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &f : {ficheroDe(7, 5), Gen340::FicheroTemporal()}) {
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(QFile::permissions(f) & otros, QFileDevice::Permissions()) << f.toStdString();
    }
}

// A journal the 347 never prepared has no cash year: the month runs, its cash
// receipts count as of no year given (2012, as a year 0 does).
TEST_P(Gen340Prueba, UnDiarioSinAnoDelEfectivoDaSusCobrosComoDeAnoNoDado)
{
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE diario"), diario());
    EsquemaHermanos::CreaTabla(diario(), EsquemaHermanos::TablasDiario().first());
    ModComCOFI::ActualizaCatalogo(diario(), zavo(), QStringLiteral("C"), QStringLiteral("C"));
    ASSERT_FALSE(ModSQL::ExisteColumna(QStringLiteral("diario"), QStringLiteral("dia_ejerefect"), diario()));
    sinAnoEfectivo = true;
    mes();
    Guion g;
    ASSERT_TRUE(genera());
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    const QStringList leidos = registros(ficheroDe(7, 5)), esperado = esperados(QStringLiteral("2012"));
    ASSERT_EQ(leidos.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(leidos.at(i), esperado.at(i)) << "registro " << i + 1;
}

// The subsidies closed by the run carry the period end, with every line of their
// entries that no closing had marked; the 303's marks stay. Deleting the 340 (or
// generating the month again) gives the journal back what it held.
TEST_P(Gen340Prueba, GenerarYBorrarDejaLasMarcasComoEstaban)
{
    mes();
    const QStringList antes = marcas();
    Guion g;
    ASSERT_TRUE(genera());
    QStringList cerradas = antes;
    for (QString &m : cerradas)
        if (m == QLatin1String("D30/1 -") || m == QLatin1String("D30/2 -") || m == QLatin1String("D31/1 -")
            || m == QLatin1String("S1 -") || m == QLatin1String("S2 -"))
            m = m.left(m.size() - 1) + QStringLiteral("2021-05-31");
    EXPECT_EQ(marcas(), cerradas);
    EXPECT_TRUE(marcas().contains(QStringLiteral("D30/3 2021-03-31")));

    // Again: the earlier file goes with its marks, the same ones are set again.
    ASSERT_TRUE(genera());
    EXPECT_EQ(marcas(), cerradas);
    EXPECT_EQ(filas340().size(), 1);
    EXPECT_EQ(registros(ficheroDe(7, 5)).size(), 14);

    ASSERT_TRUE(ComunMod::BorraModelo(QStringLiteral("340"), 7, 7, false, 5, true, QDate(), QStringLiteral("M"), false, true));
    EXPECT_TRUE(filas340().isEmpty());
    EXPECT_EQ(marcas(), antes);
    ASSERT_TRUE(genera());

    // A quarterly book of the second quarter, whose marks were not kept, deleted: May's
    // monthly book stays, and so do its marks; April's subsidy closing is undone by month.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod340 (ano, apli, emp, per, mensu, list) VALUES (2021, 'C', 7, 2, 'T', 'G')"),
                       modelos());
    ASSERT_TRUE(ComunMod::BorraModelo(QStringLiteral("340"), 7, 7, false, 2, true, QDate(), QStringLiteral("T"), false, true));
    EXPECT_EQ(filas340().size(), 1);
    const auto sinAbril = [](QStringList m) {
        for (QString &x : m)
            if (x == QLatin1String("D32/1 2021-04-30") || x == QLatin1String("S3 2021-04-30"))
                x = x.left(x.size() - 10) + QStringLiteral("1899-12-30");
        return m;
    };
    EXPECT_EQ(marcas(), sinAbril(cerradas));

    ASSERT_TRUE(ComunMod::BorraModelo(QStringLiteral("340"), 7, 7, false, 5, true, QDate(), QStringLiteral("M"), false, true));
    EXPECT_TRUE(filas340().isEmpty());
    EXPECT_EQ(marcas(), sinAbril(antes));
}

// A run that cannot finish (an amount too large for its field, after the subsidies were
// closed) stores no 340 and gives the journal its marks back; the 303 run goes on.
TEST_P(Gen340Prueba, UnaEjecucionFallidaNoDejaMarcas)
{
    mes();
    linea(24, 1, QDate(2021, 5, 19), "47200001",
          {{"dia_fact", "GRANDE"}, {"dia_nif", "A22222222"}, {"dia_basef", 1.0e12}, {"dia_iva", 21}, {"dia_cuotaf", 1}});
    const QStringList antes = marcas();
    Guion g;
    PeticionGeneracion p;
    p.desdeEmpresa = p.hastaEmpresa = 7;
    p.periodo = 5;
    p.mensu = QStringLiteral("M");
    p.desdeFecha = QDate(2021, 1, 1);
    p.hastaFecha = kFin;
    EXPECT_FALSE(RegistroModelos::Busca(QStringLiteral("340"))->genera(p));
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa 7")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(filas340().isEmpty());
    EXPECT_EQ(marcas(), antes);
}

// A company whose books fail while they are generated again is left exactly as it
// was: its stored 340, the marks that one set and their record; the company is named.
TEST_P(Gen340Prueba, UnaEmpresaQueFallaQuedaComoEstaba)
{
    mes();
    Guion g;
    ASSERT_TRUE(genera());
    const QStringList filas = filas340();
    const auto cierres = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT clase, apte, dia_asien, dia_lin, fecha FROM cierre340 "
                                          "ORDER BY clase, apte, dia_asien, dia_lin"), {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(0).aTexto() + QLatin1Char('/') + rs.campo(1).aTexto() + QLatin1Char('/') + rs.campo(2).aTexto()
                     + QLatin1Char('/') + rs.campo(3).aTexto() + QLatin1Char('/') + rs.campo(4).aTexto();
        return r;
    };
    const auto historia = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = '340'"), {}, modelos());
        return int(rs.campo(0).aNumero());
    };
    const QStringList antes = cierres();
    const int historiaAntes = historia();
    ASSERT_EQ(filas.size(), 1);
    ASSERT_FALSE(antes.isEmpty());

    linea(24, 1, QDate(2021, 5, 19), "47200001",
          {{"dia_fact", "GRANDE"}, {"dia_nif", "A22222222"}, {"dia_basef", 1.0e12}, {"dia_iva", 21}, {"dia_cuotaf", 1}});
    const QStringList cerradas = marcas();
    PeticionGeneracion p;
    p.desdeEmpresa = p.hastaEmpresa = 7;
    p.periodo = 5;
    p.mensu = QStringLiteral("M");
    p.desdeFecha = QDate(2021, 1, 1);
    p.hastaFecha = kFin;
    g.limpia();
    EXPECT_FALSE(RegistroModelos::Busca(QStringLiteral("340"))->genera(p));
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa 7")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas340(), filas);
    EXPECT_EQ(marcas(), cerradas);
    EXPECT_EQ(cierres(), antes);
    EXPECT_EQ(historia(), historiaAntes);
}

// A run refused when it stores its return, after its records were built: the file
// in the filing folder is still the one of the stored return.
TEST_P(Gen340Prueba, UnaGrabacionRechazadaDejaElFicheroDelModeloGuardado)
{
    mes();
    Guion g;
    ASSERT_TRUE(genera());
    const QString ruta = ficheroDe(7, 5);
    ASSERT_FALSE(ruta.isEmpty());
    const auto bytes = [](const QString &r) {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = bytes(ruta);
    const QDir carpeta(QFileInfo(ruta).absolutePath());
    const QStringList ficheros = carpeta.entryList(QDir::Files);
    const QStringList filas = filas340();
    linea(25, 1, QDate(2021, 5, 21), "47700001",
          {{"dia_fact", "NUEVA"}, {"dia_nif", "A11111111"}, {"dia_basef", 10}, {"dia_iva", 21}, {"dia_cuotaf", 2.1}});
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod340 RENAME COLUMN nfic TO nfic_otro"), modelos());
    g.respondeError(RespuestaErrorSql::Continuar);
    EXPECT_FALSE(genera());
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod340 RENAME COLUMN nfic_otro TO nfic"), modelos());
    EXPECT_EQ(filas340(), filas);
    EXPECT_EQ(bytes(ruta), antes);
    EXPECT_EQ(carpeta.entryList(QDir::Files), ficheros);
}

// A statement of the books that the engine refuses (after the SQL-error window): the box
// that follows says it in the program's words, without the engine's text, which goes to
// the error log.
TEST_P(Gen340Prueba, UnFalloDeLosLibrosSeDiceConPalabrasDelPrograma)
{
    mes();
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod340 RENAME COLUMN nfic TO nfic_otro"), modelos());
    g.respondeError(RespuestaErrorSql::Continuar);
    EXPECT_FALSE(genera());
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod340 RENAME COLUMN nfic_otro TO nfic"), modelos());
    EXPECT_EQ(g.errores(), 1);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa 7: la empresa "
                                                     "queda como estaba.")});
    ASSERT_EQ(g.registrados.size(), 1);
    EXPECT_TRUE(g.registrados.at(0).descripcion.contains(QStringLiteral("nfic"), Qt::CaseInsensitive))
        << g.registrados.at(0).descripcion.toStdString();
    EXPECT_TRUE(g.registrados.at(0).sentencia.contains(QStringLiteral("INSERT INTO mod340"), Qt::CaseInsensitive))
        << g.registrados.at(0).sentencia.toStdString();
}

// Another workstation stores the company's books of the month at the same moment (its
// generation commits between this one's read of the count and its transaction): this
// run's refusal is a line of the 303 run's incident file in the program's words (which
// computer, which month), with no window and no engine text, and the stored 340 stays.
TEST_P(Gen340Prueba, UnRechazoPorOtroPuestoVaAlFicheroDeIncidenciasDelTrescientosTres)
{
    mes();
    Guion g;
    ASSERT_TRUE(genera());
    const QStringList filas = filas340();
    OtroPuesto otro(modelos());
    ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
    bool hecho = false;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (hecho || !s.sql.startsWith(QStringLiteral("SELECT veces FROM genmod")))
            return;
        hecho = true;
        EXPECT_TRUE(otro.enTransaccion({{QStringLiteral("UPDATE genmod SET veces = veces + 1, puesto = 'PC-EVA', per = 5, "
                                                        "mensu = 'M' WHERE modelo = '340' AND emp = 7"),
                                         {}}}))
            << otro.error().toStdString();
    });
    ComunI::IniciaIncidencias(QStringLiteral("303"), false);
    g.limpia();
    EXPECT_FALSE(genera());
    ModSQL::ObservaSentencias(anterior);
    EXPECT_TRUE(hecho);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString incidencias = TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(QStringLiteral("303")));
    EXPECT_TRUE(incidencias.contains(QStringLiteral("Libros del modelo 340: Otro puesto ha grabado a la vez esta declaración "
                                                    "(el puesto PC-EVA, periodo 05); se conserva la suya y esta no se graba.")))
        << incidencias.toStdString();
    for (const char *ajeno : {"genmod", "23505", "duplicate", "UNIQUE"})
        EXPECT_FALSE(incidencias.contains(QLatin1String(ajeno), Qt::CaseInsensitive)) << ajeno;
    EXPECT_EQ(filas340(), filas);
}

// A company without a journal: nothing is written, its stored 340s stay and it is
// named. A month without lines: the declarant record alone, count and totals zero.
TEST_P(Gen340Prueba, SinDiarioYSinLineas)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod340 (ano, apli, emp, per, mensu, list) VALUES (2021, 'C', 8, 6, 'M', 'G')"),
                       modelos());
    EXPECT_FALSE(Gen340::GeneraModelo340(8, 5, QDate(2021, 1, 1), kFin, QStringLiteral("M")));
    EXPECT_EQ(filas340().size(), 1);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha generado el fichero del modelo 340 de la empresa 8: no existe la base de "
                                          "datos de la empresa.")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod340"), modelos());

    ASSERT_TRUE(Gen340::GeneraModelo340(7, 1, QDate(2021, 1, 1), QDate(2021, 1, 31), QStringLiteral("M")));
    const QStringList r = registros(ficheroDe(7, 1));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().mid(107, 13), QStringLiteral("3402021010001"));
    EXPECT_EQ(r.first().mid(135, 65), QStringLiteral("01") + z(0, 9) + s(0, 17) + s(0, 17) + s(0, 17));
}

// A Kex company: its journal is the catalog qvkex7.
TEST_P(Gen340Prueba, EmpresaDeKex)
{
    arranca(QStringLiteral("O"));
    CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), QLatin1Char('O'), 7);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir) VALUES (7, 'O', 'B07000007', 1)"), zavo());
    InsertaFila(db->conn(QStringLiteral("qvkex7")), QStringLiteral("diario"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                 {QStringLiteral("dia_fecha"), QDate(2021, 5, 3)}, {QStringLiteral("dia_cuent"), QStringLiteral("47700000")},
                 {QStringLiteral("dia_fact"), QStringLiteral("K-1")}, {QStringLiteral("dia_nif"), QStringLiteral("B11111111")},
                 {QStringLiteral("ndir"), 1}, {QStringLiteral("dia_basei"), 10}, {QStringLiteral("dia_iva"), 21},
                 {QStringLiteral("dia_haber"), 2.1}, {QStringLiteral("cierrei"), kFin},
                 {QStringLiteral("dia_fece"), QDate(2021, 5, 3)}, {QStringLiteral("dia_feco"), QDate(2021, 5, 3)}});
    Guion g;
    ASSERT_TRUE(genera());
    const QString ruta = ficheroDe(7, 5);
    EXPECT_TRUE(ruta.contains(QStringLiteral("_340_05_O_"))) << ruta.toStdString();
    const QStringList r = registros(ruta);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(1).mid(98, 37), QStringLiteral("E 20210503") + QStringLiteral("00000000") + QStringLiteral("02100") + QStringLiteral(" 0000000001000"));
    EXPECT_EQ(r.at(1).mid(177, 3), QStringLiteral("K-1"));
}

TEST(Gen340Periodo, DescripcionDelPeriodo)
{
    struct Caso {
        const char *periodo;
        bool corto, titulo;
        const char *mensu, *esperado;
    } casos[] = {
        {"01", false, false, "M", "01"},  {"01", false, false, "T", "03"},     {"04", false, false, "T", "12"},
        {"05", false, false, "T", "05"},  {"02", true, false, "T", "2T"},      {"11", true, false, "M", "11"},
        {"09", false, true, "M", "09 - SEPTIEMBRE"}, {"03", false, true, "T", "3T - TERCER TRIMESTRE"},
        {"13", false, false, "M", ""},    {"00", true, true, "M", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Gen340::DescripcionPeriodo(QString::fromLatin1(c.periodo), c.corto, c.titulo, QString::fromLatin1(c.mensu)),
                  QString::fromUtf8(c.esperado))
            << c.periodo << c.mensu;
}

INSTANTIATE_TEST_SUITE_P(Motores, Gen340Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
