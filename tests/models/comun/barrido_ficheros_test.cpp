// The AEAT-file runs over three companies with each of their statements failing in
// turn, and with the file itself failing half-way, on both engines: one table of the
// models, each with its stored returns and the columns its run marks.

#include "data/valores_programa.h"
#include "models/entorno_modelos.h"
#include "support/generacion_prueba.h"
#include "models/m130/cls130.h"
#include "models/m131/cls131.h"
#include "models/m184/cls184.h"
#include "models/m347/cls347.h"
#include "models/m349/cls349.h"
#include "models/m390/cls390.h"
#include "registry/registro.h"
#include "common/documentos_prueba.h"
#include "models/comun/fichero_aeat.h"
#include "support/barrido_ficheros.h"
#include "support/con_proxy.h"
#include "support/guion.h"
#include "support/otro_puesto.h"
#include "support/puesto_escribiendo.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>

namespace {

class BarridoFicheroAeat : public EntornoModelo {
public:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT\\"));
    }
    // The company of the source program apli with its own NIF, and its address-book name.
    void empresa(const QString &apli, long emp)
    {
        const QString nif = nifDe(emp);
        InsertaFila(db->conn(QStringLiteral("zavoruzadi")), QStringLiteral("empconta"),
                    {{QStringLiteral("emp_cod"), qint64(emp)}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp_cif"), nif},
                     {QStringLiteral("ndir"), 1}, {QStringLiteral("emp_pcon"), QStringLiteral("Ana Perez")},
                     {QStringLiteral("emp_telcon"), QStringLiteral("976554433")}});
        direccion(nif, QStringLiteral("EMPRESA %1 SL").arg(emp));
    }
    // A row of a table of the source program's catalog.
    void filaOrigen(const QString &tabla, const QVariantMap &f) { InsertaFila(db->conn(QStringLiteral("zavoruzadi")), tabla, f); }
    void sqlOrigen(const QString &sql, const ModSQL::Parametros &p) { ModSQL::EjecutaSql(sql, p, db->conn(QStringLiteral("zavoruzadi"))); }
    static QString nifDe(long emp) { return QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')); }
    // A row of a table of the models' catalog, its columns by name.
    void fila(const QString &tabla, const QVariantMap &f) { inserta(tabla, f); }
    // The rows of the table for the company, "|"-joined columns.
    QString filas(const QString &tabla, const QString &columnas, long emp) { return filas(tabla, columnas, QStringLiteral("emp"), qint64(emp)); }
    QString filas(const QString &tabla, const QString &columnas, const QString &clave, const QVariant &valor)
    {
        return PruebaGeneracion::Filas(modelos(), tabla, columnas, clave + QStringLiteral(" = ?"), QStringLiteral("1"), {valor})
            .join(QLatin1Char('\n'));
    }
    QString carpeta;
    void barre(const char *modelo);
    // The model's returns stored for the companies, and its run over them.
    void declaraciones(const char *modelo, const QList<long> &empresas);
    void ejecuta(const char *modelo, long desde, long hasta);
    // Companies 3, 5 and 7 of the accounting program with their returns of the model stored.
    QList<long> tres(const char *modelo)
    {
        arranca(QStringLiteral("C"));
        const QList<long> empresas{3, 5, 7};
        for (const long emp : empresas)
            empresa(QStringLiteral("C"), emp);
        declaraciones(modelo, empresas);
        return empresas;
    }
    // The filing folder's files and their bytes.
    QMap<QString, QByteArray> enCarpeta() const
    {
        QMap<QString, QByteArray> r;
        for (const QString &f : QDir(carpeta).entryList(QDir::Files))
            r.insert(f, BytesDe(QDir(carpeta).filePath(f)));
        return r;
    }
};

// One model of the table: the application it runs under, its stored returns of a
// company, the request of its run and the columns its run marks.
struct ModeloFichero {
    const char *modelo;
    const char *apli;
    std::function<void(BarridoFicheroAeat &, long emp)> declaracion;
    const char *tabla;      // emptied before each run, with the rest of tablas
    const char *columnas;
    int periodo = 0;
    const char *mensu = "";
    QStringList tablas = {};
    QVariantMap opciones = {};
    // A table the marking rewrites by the taxpayer's NIF (cif), and its columns.
    const char *resumen = nullptr;
    const char *columnasResumen = nullptr;
    // What the source program holds of a company besides its row, made once.
    std::function<void(BarridoFicheroAeat &, long emp)> alta = {};
    bool escribeFicheros = true;   // false: it files those its generation wrote
};

}

namespace {
// A withholding return of the second quarter (one perceptor, 1,000 and 190 withheld)
// of the model with its amount boxes.
std::function<void(BarridoFicheroAeat &, long)> Retencion(const QString &modelo, int cajas)
{
    return [modelo, cajas](BarridoFicheroAeat &f, long emp) {
        QVariantMap r{{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("list"), QStringLiteral("G")},
                      {QStringLiteral("bloqueo"), QStringLiteral("N")}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("fecper"), QDate(2021, 6, 30)}};
        for (int i = 1; i <= cajas; ++i)
            r.insert(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), 0.0);
        r.insert(QStringLiteral("c01"), 1.0);
        r.insert(QStringLiteral("c02"), 1000.0);
        r.insert(QStringLiteral("c03"), 190.0);
        r.insert(QStringLiteral("ingre"), 190.0);
        f.fila(QStringLiteral("mod") + modelo, r);
    };
}

// An instalment return of the second quarter (130, 131), its figures set by cifras, with
// the quarter's totals of an earlier filing (box casilla 1), which the marking replaces.
template <class R>
std::function<void(BarridoFicheroAeat &, long)> Pago(const char *modelo, const char *apli, const char *casilla,
                                                     std::function<void(R &)> cifras)
{
    return [=](BarridoFicheroAeat &f, long emp) {
        R r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = 2;
        r.Cif = BarridoFicheroAeat::nifDe(emp);
        r.Ndir = QStringLiteral("1");
        cifras(r);
        r.GrabarMod(false);
        f.fila(QStringLiteral("mod%1res").arg(QLatin1String(modelo)),
               {{QStringLiteral("ano"), 2021}, {QStringLiteral("per"), 2}, {QStringLiteral("apli"), QLatin1String(apli)},
                {QStringLiteral("cif"), r.Cif}, {QStringLiteral("dni"), r.Cif}, {QStringLiteral("ingre"), 1.0},
                {QLatin1String(casilla), 1.0}});
    };
}

// Paid by deposit (cash: no IBAN), not complementary.
QVariantMap OpcionesPago()
{
    return {{QStringLiteral("Domiciliacion"), QStringLiteral("I")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
            {QStringLiteral("Efectivo"), QStringLiteral("S")}};
}

// The line of key A of one perceptor (11111111H) of the year, the model's own columns in
// propias; the 180's on the company's premises (its cadastral reference R<company>).
std::function<void(BarridoFicheroAeat &, long)> Perceptor(const char *modelo, const QVariantMap &propias)
{
    const QString m = QLatin1String(modelo);
    return [m, propias](BarridoFicheroAeat &f, long emp) {
        QVariantMap r{{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("b%1_cod").arg(m), 1}, {QStringLiteral("b%1_nif").arg(m), QStringLiteral("11111111H")},
                      {QStringLiteral("b%1_cla").arg(m), QStringLiteral("A")}, {QStringLiteral("b%1_eje").arg(m), 2021},
                      {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")}};
        if (m == QLatin1String("180"))
            r.insert(QStringLiteral("b180_refcat"), QStringLiteral("R%1").arg(emp));
        r.insert(propias);
        f.fila(QStringLiteral("mod") + m, r);
    };
}

const QList<ModeloFichero> &Modelos()
{
    static const QList<ModeloFichero> m{
        {"347", "C",
         [](BarridoFicheroAeat &, long emp) {
             // A purchase of 4,000 in the first quarter from one party.
             Cls347 r;
             r.Anadir = true;
             r.Emp = emp;
             r.Cif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
             r.Ndir = 1;
             r.b347_cod = 1;
             r.b347_cla = QStringLiteral("A");
             r.b347_Nif = QStringLiteral("11111111H");
             r.b347_ape1 = QStringLiteral("TERCERO UNO");
             r.b347_imp1T = 4000;
             r.Version = QStringLiteral("1");
             r.GrabarMod(false);
         },
         "mod347", "b347_cod, list, bloqueo"},
        {"390", "C",
         [](BarridoFicheroAeat &, long emp) {
             // Box 01 of 100 a company, its four 303s stored.
             Cls390 r;
             r.Anadir = true;
             r.Emp = emp;
             r.Cif = BarridoFicheroAeat::nifDe(emp);
             r.Ndir = 1;
             r.C01 = 100.0 * double(emp);
             r.GrabarMod(false);
             for (int per = 1; per <= 4; ++per)
                 ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (ano, apli, emp, per, mensu, comdev) "
                                                   "VALUES (2021, 'C', ?, ?, 'T', 'C')"),
                                    ModSQL::Parametros{qint64(emp), per}, Mmain::Valores().ConnModelos);
         },
         "mod390", "list, bloqueo", 0, "", {QStringLiteral("mod303")}},
        {"349", "C",
         [](BarridoFicheroAeat &, long emp) {
             // A delivery of 1,000 to a German operator in the second quarter.
             Cls349 r;
             r.Anadir = true;
             r.Emp = emp;
             r.Per = 2;
             r.Mensu = QStringLiteral("T");
             r.Cif = BarridoFicheroAeat::nifDe(emp);
             r.Ndir = QStringLiteral("1");
             r.Tipo = QStringLiteral("E");
             r.Pais = QStringLiteral("DE");
             r.NifPer = QStringLiteral("DE123456789");
             r.Nombre = QStringLiteral("KUNDE GMBH");
             r.Base = 1000;
             r.Grabar();
         },
         "mod349", "per, list, fecpres", 2, "T"},
        {"303", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // The second quarter: 1,000 at 21 %, 210 to pay.
             f.fila(QStringLiteral("mod303"),
                    {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), qint64(emp)},
                     {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")},
                     {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                     {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("tributacion"), QStringLiteral("3")},
                     {QStringLiteral("CBIva21"), 1000.0}, {QStringLiteral("CCIva21"), 210.0}, {QStringLiteral("c21"), 210.0},
                     {QStringLiteral("C64"), 210.0}, {QStringLiteral("c46"), 210.0}, {QStringLiteral("ingre"), 210.0}});
         },
         "mod303", "per, list, bloqueo", 2, "T", {},
         {{QStringLiteral("Cmbdomic"), QStringLiteral("N")}, {QStringLiteral("txtComDev"), QStringLiteral("C")},
          {QStringLiteral("Chkefec"), QStringLiteral("N")}}},
        {"190", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // One perceptor of key G (professionals), 2,000 paid, 300 withheld.
             f.fila(QStringLiteral("mod190"),
                    {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("reg"), QString()}, {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)},
                     {QStringLiteral("ndir"), 1}, {QStringLiteral("b190_cod"), 1}, {QStringLiteral("b190_cla"), QStringLiteral("G")},
                     {QStringLiteral("b190_scla"), QStringLiteral("01")}, {QStringLiteral("b190_nif"), QStringLiteral("11111111H")},
                     {QStringLiteral("b190_ape1"), QStringLiteral("PEREZ")}, {QStringLiteral("b190_cpro"), QStringLiteral("28")},
                     {QStringLiteral("b190_eje"), 2021}, {QStringLiteral("b190ertb"), 2000.0}, {QStringLiteral("b190ertc"), 300.0},
                     {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")}});
         },
         "mod190", "b190_cod, list, bloqueo"},
        {"184", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // An entity under attribution of income: its identification line, 100 of
             // income of key A 01 and one member with half of it.
             f.fila(QStringLiteral("mod184"),
                    {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                     {QStringLiteral("list"), QStringLiteral("G")}});
             const auto linea = [emp](const QString &clave, const QString &subclave) {
                 Cls184 r;
                 r.Anadir = true;
                 r.Emp = int(emp);
                 r.Ano = 2021;
                 r.CifE = BarridoFicheroAeat::nifDe(emp);
                 r.Clave = clave;
                 r.SubClave = subclave;
                 return r;
             };
             Cls184 z = linea(QStringLiteral("Z"), QStringLiteral("Z"));
             z.Regimen = QStringLiteral("2");
             z.TipoAct = QStringLiteral("3");
             z.Ingresos = 100;
             z.GrabarMod(false, 1);
             Cls184 a = linea(QStringLiteral("A"), QStringLiteral("01"));
             a.Ingresos = 100;
             a.Atribuible = 100;
             a.GrabarMod(false, 2);
             Cls184 x = linea(QStringLiteral("X"), QStringLiteral("X"));
             x.NIF = QStringLiteral("11111111H");
             x.RSocial = QStringLiteral("Sol Ana");
             x.CodPro = QStringLiteral("28");
             x.TipoAct = QStringLiteral("1");
             x.Regimen = QStringLiteral("S");
             x.NumDias = 365;
             x.Porcentaje = 50;
             x.GrabarMod(false, 3);
         },
         "mod184", "list, bloqueo", 0, "", {QStringLiteral("mod1841")}},
        {"115", "C", Retencion(QStringLiteral("115"), 4), "mod115", "per, list, bloqueo", 2, "T", {},
         {{QStringLiteral("Domiciliacion"), QStringLiteral("N")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
          {QStringLiteral("Efectivo"), QStringLiteral("N")}}},
        {"123", "C", Retencion(QStringLiteral("123"), 7), "mod123", "per, list, bloqueo", 2, "T", {},
         {{QStringLiteral("Domiciliacion"), QStringLiteral("N")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
          {QStringLiteral("Efectivo"), QStringLiteral("N")}}},
        {"111", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // Two perceptors, 1,000 paid and 150 withheld in the second quarter.
             f.fila(QStringLiteral("mod111"),
                    {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")},
                     {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")},
                     {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                     {QStringLiteral("fecper"), QDate(2021, 6, 30)}, {QStringLiteral("b110_c01"), 2},
                     {QStringLiteral("b110_c02"), 1000.0}, {QStringLiteral("b110_c03"), 150.0},
                     {QStringLiteral("b110_c28"), 150.0}, {QStringLiteral("ingre"), 150.0}});
         },
         "mod111", "per, list, bloqueo", 2, "T", {},
         {{QStringLiteral("Domiciliacion"), QStringLiteral("N")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
          {QStringLiteral("Efectivo"), QStringLiteral("N")}}},
        {"130", "C",
         Pago<Cls130>("130", "C", "c07",
                      [](Cls130 &r) {
                          // A professional: 1,000 of income, 400 of expenses.
                          r.C01 = 1000;
                          r.C02 = 400;
                      }),
         "mod130", "per, list, bloqueo", 2, "T", {}, OpcionesPago(), "mod130res", "per, dni, ingre, c07"},
        {"131", "O",
         Pago<Cls131>("131", "O", "c02",
                      [](Cls131 &r) {
                          // Under modules: one activity of 2,000 at 4 %, 80.
                          r.CifComu = QString();
                          r.NdirComu = QStringLiteral("0");
                          r.Iae(1) = QStringLiteral("659.4");
                          r.Cuo(1) = 2000;
                          r.Porc(1) = 4;
                          r.Rdo(1) = 80;
                      }),
         "mod131", "per, list, bloqueo", 2, "T", {}, OpcionesPago(),
         "mod131res", "per, dni, ingre, c02",
         [](BarridoFicheroAeat &f, long emp) {
             // Its activity of the year under modules, filing the 131.
             f.filaOrigen(QStringLiteral("ramas"),
                         {{QStringLiteral("ram_emp"), qint64(emp)}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
                          {QStringLiteral("ram_nom"), QStringLiteral("COMERCIO")}, {QStringLiteral("ram_tip"), 3},
                          {QStringLiteral("ram_rgd"), 3}, {QStringLiteral("ram_rgi"), 1}, {QStringLiteral("ram_130"), QStringLiteral("N")},
                          {QStringLiteral("ram_131"), QStringLiteral("S")}});
         }},
        {"202", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // The second instalment of modality A: 18 % of a last tax of 10,000, 1,800.
             f.fila(QStringLiteral("mod202"),
                    {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                     {QStringLiteral("per"), 2}, {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                     {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), QStringLiteral("N")},
                     {QStringLiteral("fecini"), QDate(2021, 1, 1)}, {QStringLiteral("c01"), 10000.0}, {QStringLiteral("c02"), 0.0},
                     {QStringLiteral("c03"), 1800.0}, {QStringLiteral("c19"), 0.0}, {QStringLiteral("gravamen"), QStringLiteral("9")}});
         },
         "mod202", "per, list, bloqueo", 2, "T", {},
         {{QStringLiteral("Domiciliacion"), QStringLiteral("I")}, {QStringLiteral("Complementaria"), QStringLiteral("N")},
          {QStringLiteral("ComDev"), QStringLiteral("S")}},
         nullptr, nullptr,
         [](BarridoFicheroAeat &f, long emp) {
             // Filing by modality A, its main activity's CNAE.
             f.sqlOrigen(QStringLiteral("UPDATE empconta SET emp_m202 = 'A', actprinc1 = 'S', actactiv1 = 'S', emp_cnae_4 = '4511' "
                                        "WHERE emp_cod = ?"),
                         {qint64(emp)});
         }},
        {"180", "C",
         // One landlord, 1,000 of rent on the company's premises, 190 withheld.
         Perceptor("180", {{QStringLiteral("b180ertb"), 1000.0}, {QStringLiteral("b180ertc"), 190.0}, {QStringLiteral("b180_irp"), 19},
                           {QStringLiteral("b180_ape1"), QStringLiteral("PERCEPTOR")}}),
         "mod180", "b180_cod, list, bloqueo", 0, "", {}, {}, nullptr, nullptr,
         [](BarridoFicheroAeat &f, long emp) {
             // The premises' cadastral reference.
             f.filaOrigen(QStringLiteral("refcat"), {{QStringLiteral("ref"), QStringLiteral("R%1").arg(emp)}, {QStringLiteral("situ"), QStringLiteral("1")},
                                                     {QStringLiteral("mun"), QStringLiteral("SEVILLA")}, {QStringLiteral("cpos"), QStringLiteral("41001")}});
         }},
        {"193", "C",
         // One shareholder, 1,000 of dividends, 190 withheld at 19 %.
         Perceptor("193", {{QStringLiteral("b193_scla"), QStringLiteral("01")}, {QStringLiteral("b193_tip"), QStringLiteral("1")},
                           {QStringLiteral("b193_imp"), 1000.0}, {QStringLiteral("b193_base"), 1000.0}, {QStringLiteral("b193_ret"), 190.0},
                           {QStringLiteral("b193_por"), 19}}),
         "mod193", "b193_cod, list, bloqueo"},
        {"340", "C",
         [](BarridoFicheroAeat &f, long emp) {
             // May's books, their file as the generation left it in the filing folder: the
             // declarant record (500 characters) with the 303's electronic code at 400 to 415.
             const QString ruta = QDir(f.carpeta).filePath(QStringLiteral("2021_340_05_C_%1.TXT").arg(BarridoFicheroAeat::nifDe(emp)));
             QFile x(ruta);
             if (!x.open(QIODevice::WriteOnly))
                 throw std::runtime_error("340");
             const QString registro = (QStringLiteral("1340") + QStringLiteral("2021") + BarridoFicheroAeat::nifDe(emp)).leftJustified(399, QLatin1Char(' '))
                                      + QStringLiteral("ABCD1234EFGH5678");
             x.write((registro.leftJustified(500, QLatin1Char(' ')) + QStringLiteral("\r\n")).toLatin1());
             f.fila(QStringLiteral("mod340"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), qint64(emp)},
                                               {QStringLiteral("per"), 5}, {QStringLiteral("mensu"), QStringLiteral("M")},
                                               {QStringLiteral("cif"), BarridoFicheroAeat::nifDe(emp)}, {QStringLiteral("ndir"), 1},
                                               {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("nfic"), ruta}});
         },
         "mod340", "per, list, bloqueo", 5, "M", {}, {}, nullptr, nullptr, {}, false},
    };
    return m;
}

const ModeloFichero &DelModelo(const char *modelo)
{
    for (const ModeloFichero &m : Modelos())
        if (qstrcmp(m.modelo, modelo) == 0)
            return m;
    throw std::out_of_range(modelo);
}

}

void BarridoFicheroAeat::declaraciones(const char *codigo, const QList<long> &empresas)
{
    const ModeloFichero &m = DelModelo(codigo);
    QStringList tablas = QStringList{QString::fromLatin1(m.tabla)} + m.tablas;
    if (m.resumen)
        tablas << QString::fromLatin1(m.resumen);
    for (const QString &t : tablas)
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + t, {}, modelos());
    for (const long emp : empresas)
        m.declaracion(*this, emp);
}

void BarridoFicheroAeat::ejecuta(const char *codigo, long desde, long hasta)
{
    const ModeloFichero &m = DelModelo(codigo);
    PeticionListado p;
    p.desdeEmpresa = desde;
    p.hastaEmpresa = hasta;
    p.periodo = m.periodo;
    p.mensu = QString::fromLatin1(m.mensu);
    p.modo = QStringLiteral("I");
    p.opciones = m.opciones;
    // As the driver runs it: a refused statement ends the run there.
    try {
        RegistroModelos::ListaFichero(QString::fromLatin1(m.modelo), p);
    } catch (const ErrorSql &) {
    }
}

void BarridoFicheroAeat::barre(const char *codigo)
{
    const ModeloFichero &m = DelModelo(codigo);
    arranca(QString::fromLatin1(m.apli));
    const QList<long> empresas{3, 5, 7};
    for (const long emp : empresas) {
        empresa(QString::fromLatin1(m.apli), emp);
        if (m.alta)
            m.alta(*this, emp);
    }
    BarridoFicheros b(modelos(), QString::fromLatin1(m.modelo), empresas, carpeta);
    b.escribeFicheros = m.escribeFicheros;
    b.prepara = [&] { declaraciones(codigo, empresas); };
    b.ejecuta = [&](long desde, long hasta) { ejecuta(codigo, desde, hasta); };
    b.filas = [&](long emp) {
        QString r = filas(QString::fromLatin1(m.tabla), QString::fromLatin1(m.columnas), emp);
        if (m.resumen)
            r += QStringLiteral("\n") + QString::fromLatin1(m.resumen) + QStringLiteral(": ")
               + filas(QString::fromLatin1(m.resumen), QString::fromLatin1(m.columnasResumen), QStringLiteral("cif"), nifDe(emp));
        return r;
    };
    BarreFicheroYComprueba(b, GetParam() == Motor::PostgreSQL);
}

namespace {

TEST_P(BarridoFicheroAeat, Modelo347) { barre("347"); }
TEST_P(BarridoFicheroAeat, Modelo349) { barre("349"); }
TEST_P(BarridoFicheroAeat, Modelo390) { barre("390"); }
TEST_P(BarridoFicheroAeat, Modelo111) { barre("111"); }
TEST_P(BarridoFicheroAeat, Modelo303) { barre("303"); }
TEST_P(BarridoFicheroAeat, Modelo190) { barre("190"); }
TEST_P(BarridoFicheroAeat, Modelo184) { barre("184"); }
TEST_P(BarridoFicheroAeat, Modelo115) { barre("115"); }
TEST_P(BarridoFicheroAeat, Modelo123) { barre("123"); }
TEST_P(BarridoFicheroAeat, Modelo130) { barre("130"); }
TEST_P(BarridoFicheroAeat, Modelo131) { barre("131"); }
TEST_P(BarridoFicheroAeat, Modelo202) { barre("202"); }
TEST_P(BarridoFicheroAeat, Modelo180) { barre("180"); }
TEST_P(BarridoFicheroAeat, Modelo193) { barre("193"); }
TEST_P(BarridoFicheroAeat, Modelo340) { barre("340"); }

// The models whose "Internet" hands the period to another program, which writes the file
// itself: Kardo sends no statement there and there is nothing to sweep.
const QStringList kFicheroDeOtroPrograma{QStringLiteral("111PV")};

// Every model that registers a file run (its descriptor's listaFichero) is swept: its
// stored returns are in the table of models above and its case is among this suite's, so
// that a model added to the registry cannot be left out of the sweep unseen.
TEST_P(BarridoFicheroAeat, CadaFicheroRegistradoSeBarre)
{
    QStringList casos;
    const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    for (int i = 0; i < suite->total_test_count(); ++i)
        casos << QString::fromUtf8(suite->GetTestInfo(i)->name()).section(QLatin1Char('/'), 0, 0);
    int barridos = 0;
    for (const ModeloFiscal *m : RegistroModelos::Todos()) {
        if (!m->listaFichero || kFicheroDeOtroPrograma.contains(m->codigo))
            continue;
        ++barridos;
        const QByteArray codigo = m->codigo.toLatin1();
        EXPECT_TRUE(std::any_of(Modelos().cbegin(), Modelos().cend(),
                                [&](const ModeloFichero &f) { return codigo == f.modelo; }))
            << "el modelo " << codigo.constData() << " registra su fichero y el barrido no tiene sus declaraciones (Modelos())";
        EXPECT_TRUE(casos.contains(QStringLiteral("Modelo") + m->codigo))
            << "el modelo " << codigo.constData() << " registra su fichero y no tiene su caso Modelo" << codigo.constData();
    }
    EXPECT_EQ(barridos, Modelos().size());
}

// Another workstation writes the models' catalog (on SQLite the whole file held) while
// the run writes its first file and marks it: the marking waits for it, every company is
// written and marked once, with one history row each, and nothing is asked.
TEST_P(BarridoFicheroAeat, LaMarcaEsperaAOtroPuestoQueEscribe)
{
    const QList<long> empresas = tres("347");
    std::unique_ptr<PuestoEscribiendo> otro;
    FicheroAeat::PonPausaEscritura([&] {
        if (!otro) {
            otro = std::make_unique<PuestoEscribiendo>(modelos(), 400);
            EXPECT_TRUE(otro->escribiendo()) << otro->error().toStdString();
        }
    });
    QString relacion;
    capturaResultado(&relacion);
    Guion g;
    ejecuta("347", 3, 7);
    FicheroAeat::PonPausaEscritura({});
    ASSERT_TRUE(otro);
    EXPECT_TRUE(otro->confirmado()) << otro->error().toStdString();
    for (const Mostrado &m : g.mostrados())
        ADD_FAILURE() << int(m.clase) << " " << m.texto.toStdString();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 3);
    for (const long emp : empresas) {
        EXPECT_EQ(filas(QStringLiteral("mod347"), QStringLiteral("list, bloqueo"), emp), QStringLiteral("T|S")) << emp;
        EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc"), emp), QStringLiteral("TEL")) << emp;
    }
}

// Two workstations file the same returns at once: while this run writes its first file,
// the other one's run commits company 5 filed and locked, with its history row. This run
// marks it again without a question: each return ends filed and locked, one history row
// for each run that filed it, every file whole.
TEST_P(BarridoFicheroAeat, DosPuestosEscribenLosMismosFicheros)
{
    const QList<long> empresas = tres("347");
    OtroPuesto otro(modelos());
    bool hecho = false;
    FicheroAeat::PonPausaEscritura([&] {
        if (std::exchange(hecho, true))
            return;
        EXPECT_TRUE(otro.enTransaccion({{QStringLiteral("UPDATE mod347 SET list = 'T', bloqueo = 'S' WHERE emp = 5"), {}},
                                        {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha) "
                                                        "VALUES ('347', 2021, 5, 'C', 0, 'TEL', ?)"),
                                         {QDateTime::currentDateTime()}}}))
            << otro.error().toStdString();
    });
    QString relacion;
    capturaResultado(&relacion);
    Guion g;
    ejecuta("347", 3, 7);
    FicheroAeat::PonPausaEscritura({});
    EXPECT_EQ(g.errores(), 0);
    for (const Mostrado &m : g.mostrados())
        ADD_FAILURE() << int(m.clase) << " " << m.texto.toStdString();
    const QStringList hay = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(hay.size(), 3);
    for (const QString &f : hay)
        EXPECT_TRUE(relacion.contains(f)) << f.toStdString();
    for (const QString &f : hay)
        EXPECT_EQ(QFileInfo(QDir(carpeta).filePath(f)).size() % 502, 0) << f.toStdString();
    for (const long emp : empresas) {
        EXPECT_EQ(filas(QStringLiteral("mod347"), QStringLiteral("list, bloqueo"), emp), QStringLiteral("T|S")) << emp;
        EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc"), emp), emp == 5 ? QStringLiteral("TEL\nTEL") : QStringLiteral("TEL"))
            << emp;
    }
}

// Two workstations file the same 340 books at once: just before this run marks its first
// return, the other one commits company 5's filed and locked. Every return ends filed and
// locked, no box is shown, and the books' files its generation wrote stay as they were.
TEST_P(BarridoFicheroAeat, DosPuestosPresentanLos340)
{
    const QList<long> empresas = tres("340");
    const QMap<QString, QByteArray> antes = enCarpeta();
    ASSERT_EQ(antes.size(), 3);
    OtroPuesto otro(modelos());
    bool hecho = false;
    const ModSQL::FallosSentencias previos = ModSQL::PonFallos([&](const ModSQL::SentenciaEnviada &x) {
        if (!x.sql.startsWith(QLatin1String("UPDATE Mod340")) || std::exchange(hecho, true))
            return ModSQL::Fallo::Ninguno;
        EXPECT_TRUE(otro.enTransaccion({{QStringLiteral("UPDATE mod340 SET list = 'T', bloqueo = 'S' WHERE emp = 5"), {}}}))
            << otro.error().toStdString();
        return ModSQL::Fallo::Ninguno;
    });
    QString relacion;
    capturaResultado(&relacion);
    Guion g;
    ejecuta("340", 3, 7);
    ModSQL::PonFallos(previos);
    EXPECT_TRUE(hecho);
    EXPECT_EQ(g.errores(), 0);
    for (const Mostrado &m : g.mostrados())
        ADD_FAILURE() << int(m.clase) << " " << m.texto.toStdString();
    for (const long emp : empresas)
        EXPECT_EQ(filas(QStringLiteral("mod340"), QStringLiteral("list, bloqueo"), emp), QStringLiteral("T|S")) << emp;
    EXPECT_EQ(enCarpeta(), antes);
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        EXPECT_TRUE(relacion.contains(i.key())) << i.key().toStdString();
}

// Every model's file run that the registry holds, each on a company of its own, with
// the usual mask of the system (others may read what it does not restrict): every AEAT
// file it writes is the user's alone. A model whose run files what its generation wrote
// (the 340 books) writes none here; a run the table lacks is named.
TEST_P(BarridoFicheroAeat, CadaModeloEscribeSusFicherosSoloParaElUsuario)
{
    const mode_t mascara = ::umask(022);
    long emp = 20;
    int corridos = 0;
    for (const ModeloFiscal *r : RegistroModelos::Todos()) {
        if (!r->listaFichero)
            continue;
        SCOPED_TRACE(r->codigo.toStdString());
        const QByteArray codigo = r->codigo.toLatin1();
        const auto m = std::find_if(Modelos().cbegin(), Modelos().cend(),
                                    [&](const ModeloFichero &x) { return codigo == x.modelo; });
        // The Basque treasuries' 111 is written by their exporter, a program of its own.
        if (m == Modelos().cend() && r->codigo == QLatin1String("111PV"))
            continue;
        if (m == Modelos().cend()) {
            ADD_FAILURE() << "sin caso en la tabla de modelos";
            continue;
        }
        if (!m->escribeFicheros)
            continue;
        ++emp;
        for (const QString &f : QDir(carpeta).entryList(QDir::Files))
            QFile::remove(QDir(carpeta).filePath(f));
        arranca(QString::fromLatin1(m->apli));
        empresa(QString::fromLatin1(m->apli), emp);
        if (m->alta)
            m->alta(*this, emp);
        declaraciones(m->modelo, {emp});
        Guion g;
        QString relacion;
        capturaResultado(&relacion);
        ejecuta(m->modelo, emp, emp);
        const QFileInfoList escritos = QDir(carpeta).entryInfoList(QDir::Files);
        EXPECT_FALSE(escritos.isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        for (const QFileInfo &f : escritos)
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                      QFileDevice::Permissions())
                << f.fileName().toStdString();
        ++corridos;
    }
    ::umask(mascara);
    EXPECT_GE(corridos, 14);
}

INSTANTIATE_TEST_SUITE_P(Motores, BarridoFicheroAeat, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The marking of a file whose COMMIT reached the server and whose answer was lost (the
// forwarder of the test's own cuts it on PostgreSQL; on SQLite the seam's input/output
// error after the commit), company 5's of three, in the common run (347) and in the
// 303's own: the return was marked, and the program finds it so from the transaction's
// mark: its file stays, its one history row, no box, the result list names every file.
class RespuestaPerdidaFichero : public ConProxy<BarridoFicheroAeat> {};

TEST_P(RespuestaPerdidaFichero, LaMarcaGrabadaConservaSuFichero)
{
    struct Caso {
        const char *modelo;
        const char *tabla;
        int n;   // the history row's statement after which the COMMIT's answer is lost
    };
    // The first company's marking (the 303 marks its returns in one group: its one commit).
    const QList<long> empresas = tres("347");
    for (const Caso &c : {Caso{"347", "mod347", 1}, Caso{"303", "mod303", 1}}) {
        SCOPED_TRACE(c.modelo);
        declaraciones(c.modelo, empresas);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM histmod"), {}, modelos());
        for (const QString &f : QDir(carpeta).entryList(QDir::Files))
            QFile::remove(QDir(carpeta).filePath(f));
        QString relacion;
        capturaResultado(&relacion);
        Guion g;
        pierdeRespuestaTras(QStringLiteral("histmod (modelo, ano, emp, apli, per, acc"), c.n);
        ejecuta(c.modelo, 3, 7);
        ModSQL::PonFallos({});
        EXPECT_TRUE(respuestaPerdida());
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        const QStringList hay = QDir(carpeta).entryList(QDir::Files);
        EXPECT_EQ(hay.size(), 3) << hay.join(QLatin1Char(' ')).toStdString();
        for (const QString &f : hay)
            EXPECT_EQ(relacion.count(f), 1) << f.toStdString() << relacion.toStdString();
        EXPECT_FALSE(relacion.contains(QStringLiteral("queda como estaba"))) << relacion.toStdString();
        for (const long emp : empresas) {
            EXPECT_EQ(filas(QString::fromLatin1(c.tabla), QStringLiteral("list, bloqueo"), emp), QStringLiteral("T|S")) << emp;
            EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc"), emp), QStringLiteral("TEL")) << emp;
        }
    }
}

// The first company's marking committed, its answer lost, and the server (the disk on
// SQLite) not answering again until the run ends: one box, answered Cancelar; that
// company, marked in fact, keeps its file and is named as not known; the others are left
// as they were (no file, not marked) and named; the list is shown.
TEST_P(RespuestaPerdidaFichero, SinServidorQueRespondaLaMarcaDudosaConservaSuFichero)
{
    const QList<long> empresas = tres("347");
    pierdeRespuestaYNoVuelve(QStringLiteral("histmod (modelo, ano, emp, apli, per, acc"));
    QMap<long, QString> antes;
    for (const long emp : empresas)
        antes.insert(emp, filas(QStringLiteral("mod347"), QStringLiteral("list, bloqueo"), emp));
    QString relacion;
    capturaResultado(&relacion);
    Guion g;
    g.responde(ComunI::vbCancel);
    ejecuta("347", 3, 7);
    ModSQL::PonFallos({});
    EXPECT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    const QStringList hay = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(hay.size(), 1) << hay.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(relacion.contains(QStringLiteral("Empresa 3: no se sabe si la declaración ha quedado marcada como presentada")))
        << relacion.toStdString();
    EXPECT_TRUE(relacion.contains(hay.first())) << relacion.toStdString();
    for (const long emp : {5L, 7L})
        EXPECT_TRUE(relacion.contains(QStringLiteral("Empresa %1: no se ha generado el fichero, la declaración queda como estaba").arg(emp)))
            << relacion.toStdString();
    EXPECT_EQ(filas(QStringLiteral("mod347"), QStringLiteral("list, bloqueo"), 3), QStringLiteral("T|S"));
    EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc"), 3), QStringLiteral("TEL"));
    for (const long emp : {5L, 7L}) {
        EXPECT_EQ(filas(QStringLiteral("mod347"), QStringLiteral("list, bloqueo"), emp), antes.value(emp)) << emp;
        EXPECT_TRUE(filas(QStringLiteral("histmod"), QStringLiteral("acc"), emp).isEmpty()) << emp;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, RespuestaPerdidaFichero, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
