// The model 111 summary (sums of the key boxes per company over the periods and
// the kind chosen, the company range as numbers, the permission filter) and the
// returns pending generation of a period, both written to PDF and read back.

#include "catalogue/entorno_catalogo.h"

#include "catalogue/cuadro_obligaciones.h"
#include "catalogue/salida_listado.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "reports/resumen111.h"
#include "reports/win/frmres110.h"
#include "support/puesto_escribiendo.h"
#include "ui/controls/txtletras.h"
#include "ui/win/frmvistap.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString S = QStringLiteral("S");

QString textoPdf(const QString &ruta)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("(sin pdftotext)");
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void contiene(const QString &texto, const QStringList &partes)
{
    if (texto == QLatin1String("(sin pdftotext)"))
        return;
    for (const QString &p : partes)
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
}

void guardaPdf(const QString &ruta, const QString &nombre)
{
    const QString d = qEnvironmentVariable("KARDO_PDF_INFORMES");
    if (!d.isEmpty()) {
        QFile::remove(d + QLatin1Char('/') + nombre);
        QFile::copy(ruta, d + QLatin1Char('/') + nombre);
    }
}

class Resumen111_ : public EntornoCatalogo {
protected:
    void m111(int emp, const QString &nif, int per, const QString &mensu, double c01, double c02, double c03,
              double c26 = 0)
    {
        declaracion(QStringLiteral("mod111"),
                    {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), emp},
                     {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("cif"), nif},
                     {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")},
                     {QStringLiteral("b110_c01"), c01}, {QStringLiteral("b110_c02"), c02}, {QStringLiteral("b110_c03"), c03},
                     {QStringLiteral("b110_c26"), c26}});
    }
    // The company's 303 of the first quarter, generated.
    // The company's 303 of a quarter, generated.
    void trimestre303(int emp, const QString &nif, int per = 1)
    {
        declaracion(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per},
                                               {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("cif"), nif},
                                               {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")}});
    }
    Recordset abreModelos(const Sentencia &s)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
        return rs;
    }
    QTemporaryDir dir;
};

TEST_P(Resumen111_, SumaLasClavesPorEmpresaYSeImprime)
{
    empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("TRES SL"), fecha(2010, 1, 1), sinFecha());
    empresa(4, QStringLiteral("C"), QStringLiteral("B10000004"), QStringLiteral("CUATRO SL"), fecha(2010, 1, 1), sinFecha());
    empresa(12, QStringLiteral("C"), QStringLiteral("B10000012"), QStringLiteral("DOCE SL"), fecha(2010, 1, 1), sinFecha());
    m111(3, QStringLiteral("B10000003"), 1, QStringLiteral("T"), 2, 1000, 150, 40);
    m111(3, QStringLiteral("B10000003"), 2, QStringLiteral("T"), 3, 2500.5, 375.25);
    // Another kind, a later quarter and a company outside the range are not summed.
    m111(3, QStringLiteral("B10000003"), 1, QStringLiteral("M"), 9, 9, 9);
    m111(3, QStringLiteral("B10000003"), 3, QStringLiteral("T"), 9, 9, 9);
    m111(4, QStringLiteral("B10000004"), 2, QStringLiteral("T"), 1, 800, 120);
    m111(12, QStringLiteral("B10000012"), 1, QStringLiteral("T"), 1, 1, 1);

    Resumen111::Opciones o;
    o.desde = 1;
    o.hasta = 10;
    o.periodoInicial = 1;
    o.periodoFinal = 2;
    o.mensu = QStringLiteral("T");
    Recordset rs = abreModelos(Resumen111::Consulta(o));
    EXPECT_EQ(filas(rs, {QStringLiteral("Cod"), QStringLiteral("Empresa"), QStringLiteral("Nif"), QStringLiteral("clave01"),
                         QStringLiteral("clave02"), QStringLiteral("clave03"), QStringLiteral("clave26")}),
              (QStringList{QStringLiteral("3|TRES SL|B10000003|5|3500.5|525.25|40"),
                           QStringLiteral("4|CUATRO SL|B10000004|1|800|120|0")}));

    // The user may not use company 4.
    Mmain::Valores().CodUsu = QStringLiteral("007");
    inserta(QStringLiteral("qvinto"), QStringLiteral("permisos"),
            {{QStringLiteral("usu"), QStringLiteral("007")}, {QStringLiteral("apli"), QStringLiteral("C")},
             {QStringLiteral("emp"), QStringLiteral("4")}, {QStringLiteral("deneg"), 1}, {QStringLiteral("regimen"), QString()}});
    rs = abreModelos(Resumen111::Consulta(o));
    EXPECT_EQ(filas(rs, {QStringLiteral("Cod")}), QStringList{QStringLiteral("3")});

    Resumen111::Formulas(o);
    Recordset informe = Resumen111::FilasInforme(rs);
    EXPECT_EQ(filas(informe, {QStringLiteral("Clave"), QStringLiteral("Importe"), QStringLiteral("Retenciones")}),
              (QStringList{QStringLiteral("01-03 Rendimientos del trabajo. Dinerarios|3500.5|525.25"),
                           QStringLiteral("25-27 Cesión de derechos de imagen|40|0")}));
    const QString pdf = dir.filePath(QStringLiteral("resumen111.pdf"));
    MICristal::PreparaInforme(QString(), Resumen111::kPlantilla, QString(), &informe)->exportaPdf(pdf);
    guardaPdf(pdf, QStringLiteral("resumen111.pdf"));
    contiene(textoPdf(pdf), {QStringLiteral("Resumen del modelo 111"), QStringLiteral("Trimestre del 1 al 2"),
                             QStringLiteral("Empresa: de la 1 a la 10"), QStringLiteral("TRES SL"), QStringLiteral("B10000003"),
                             QStringLiteral("3.500,50"), QStringLiteral("525,25")});
}

TEST_P(Resumen111_, VentanaDiceCuandoNoHayDatosYLosMesesProponenElAnterior)
{
    FrmRes110 w;
    w.Carga(QDate(2021, 1, 15));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Resumen modelo 111"));
    EXPECT_EQ(w.CmbTip->currentText(), QStringLiteral("Trimestral"));
    EXPECT_EQ(w.txtTriini->text(), QStringLiteral("1"));
    w.CmbTip->setCurrentIndex(0);
    // The month before today's; in January, December.
    struct Caso { QDate hoy; const char *mes; };
    for (const Caso &c : {Caso{QDate(2021, 3, 10), "2"}, Caso{QDate(2021, 1, 15), "12"}}) {
        w.CambiaTipo(c.hoy);
        EXPECT_EQ(w.Label1_2->text(), QStringLiteral("Mes Inicial................"));
        EXPECT_EQ(w.txtTriini->text(), QLatin1String(c.mes)) << c.hoy.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.TxtTriFin->text(), QLatin1String(c.mes)) << c.hoy.toString(Qt::ISODate).toStdString();
        FrmRes110 p;
        p.Pend = true;
        p.Mensu = true;
        p.Carga(c.hoy);
        EXPECT_EQ(p.txtTriini->text(), QLatin1String(c.mes)) << c.hoy.toString(Qt::ISODate).toStdString();
    }
    w.EjecutaResumen(true, false);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No existen datos del modelo 111")});
}

TEST_P(Resumen111_, PantallaNoDejaVentanasOcultasTrasCadaVista)
{
    empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("TRES SL"), fecha(2010, 1, 1), sinFecha());
    m111(3, QStringLiteral("B10000003"), 1, QStringLiteral("T"), 2, 1000, 150);
    auto vistas = [] {
        QList<FrmVistaP *> l;
        for (QWidget *x : QApplication::allWidgets())
            if (auto *v = qobject_cast<FrmVistaP *>(x))
                l.append(v);
        return l;
    };
    FrmRes110 w;
    w.Carga(QDate(2021, 4, 15));
    w.Txtdato[0]->setText(QStringLiteral("1"));
    w.Txtdato[1]->setText(QStringLiteral("9"));
    w.txtTriini->setText(QStringLiteral("1"));
    w.TxtTriFin->setText(QStringLiteral("1"));
    // Two views in a row, each closed by the user: none is left behind, shown or hidden.
    for (int vez = 0; vez < 2; ++vez) {
        int vistas_abiertas = -1;
        QTimer::singleShot(0, [&] {
            const QList<FrmVistaP *> l = vistas();
            vistas_abiertas = int(l.size());
            for (FrmVistaP *v : l)
                v->close();
        });
        w.EjecutaResumen(false, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(vistas_abiertas, 1) << vez;
        EXPECT_TRUE(vistas().isEmpty()) << vez;
    }
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Resumen111_, PendientesDelPeriodoSinModeloGenerado)
{
    // 1: 303 quarterly, 111 monthly, 202; 2: 303 quarterly with its first quarter generated.
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m110"), S}, {QStringLiteral("emp_m202"), QStringLiteral("B")}});
    ejercicio(1, {{QStringLiteral("303"), QStringLiteral("TTTT")}, {QStringLiteral("111"), QStringLiteral("MMMM")}});
    empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("DOS SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m300"), S}});
    ejercicio(2, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    trimestre303(2, QStringLiteral("B10000002"));

    Pendientes111::Opciones o;
    o.periodo = 1;
    EXPECT_EQ(Pendientes111::Periodos(o), (QStringList{QStringLiteral("1T"), QStringLiteral("1P")}));
    // The obligations decide what is pending: the 202, which Kardo21 refuses to generate
    // outside development mode, is listed in both modes, as the obligations window shows it.
    Recordset rs;
    for (const bool desarrollo : {true, false}) {
        ModoDesarrollo::establece(desarrollo);
        Pendientes111::Prepara(o);
        ModoDesarrollo::establece(false);
        rs = abre(Pendientes111::ConsultaPantalla());
        EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}),
                  (QStringList{QStringLiteral("1|202"), QStringLiteral("1|303")}))
            << desarrollo;
    }

    o.periodo = 2;
    Pendientes111::Prepara(o);
    rs = abre(Pendientes111::Consulta());
    EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}),
              (QStringList{QStringLiteral("1|303"), QStringLiteral("2|303")}));

    o.mensu = true;
    o.periodo = 5;
    o.titulo = QStringLiteral("Modelos Mensuales Pendientes de Generar");
    EXPECT_EQ(Pendientes111::Periodos(o), QStringList{QStringLiteral("05")});
    Pendientes111::Prepara(o);
    rs = abre(Pendientes111::Consulta());
    EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("denom"), QStringLiteral("modelo")}),
              QStringList{QStringLiteral("1|UNO SL|111")});
    Pendientes111::Formulas(o);
    EXPECT_EQ(Mmain::Informes().ParamFormulas[2].valor.aTexto(), QStringLiteral("Mes: 5"));
    const QString pdf = dir.filePath(QStringLiteral("pendientes.pdf"));
    MICristal::PreparaInforme(QString(), Pendientes111::kPlantilla, QString(), &rs)->exportaPdf(pdf);
    guardaPdf(pdf, QStringLiteral("pendientes.pdf"));
    contiene(textoPdf(pdf), {QStringLiteral("Modelos Mensuales Pendientes de Generar"), QStringLiteral("Mes: 5"),
                             QStringLiteral("Modelo 111"), QStringLiteral("UNO SL")});

    o.mensu = false;
    o.anu = true;
    EXPECT_EQ(Pendientes111::Periodos(o), QStringList{QStringLiteral("A")});

    // The window in pending mode: nothing pending for the fourth quarter of company 2 alone.
    FrmRes110 w;
    w.Pend = true;
    w.Carga(QDate(2021, 11, 3));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Modelos Trimestrales Pendientes de Generar"));
    EXPECT_EQ(w.txtTriini->text(), QStringLiteral("4"));
    EXPECT_FALSE(w.CmbTip->isEnabled());
    EXPECT_EQ(w.CmbTip->currentText(), QStringLiteral("Trimestral"));
    {
        FrmRes110 m;
        m.Pend = true;
        m.Mensu = true;
        m.Carga(QDate(2021, 11, 3));
        EXPECT_EQ(m.CmbTip->currentText(), QStringLiteral("Mensual"));
        EXPECT_EQ(m.txtTriini->text(), QStringLiteral("10"));
    }
    w.Txtdato[0]->setText(QStringLiteral("3"));
    w.Txtdato[1]->setText(QStringLiteral("3"));
    w.ListaPendientes(true, false);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No hay modelos pendientes de generar")});
}

// An office's companies, more than the list reads by their codes, each a quarterly 303
// filer: pending in the second quarter unless that quarter is stored for the company
// under its own NIF. By turns: stored (not pending); stored under another NIF (pending);
// none stored (pending); no obligation (not listed). Company 2 shares company 1's NIF and
// has nothing stored: pending, though 1's quarter is. The rows read together, matched with
// the stored returns at once: the statements do not grow with the companies.
TEST_P(Resumen111_, PendientesDeUnaOficinaSeLeenDeUnaVez)
{
    const int desde = 100, hasta = 339;
    QStringList esperadas{QStringLiteral("2|303")};
    {
        ModSQL::Transaccion t({cat(QStringLiteral("zavoruzadi")), cat(QStringLiteral("modelos"))});
        for (const int emp : {1, 2}) {
            empresa(emp, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha(),
                    {{QStringLiteral("emp_m300"), S}});
            ejercicio(emp, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
        }
        trimestre303(1, QStringLiteral("B10000001"), 2);
        for (int k = desde; k <= hasta; ++k) {
            const QString nif = QStringLiteral("B2%1").arg(k, 7, 10, QLatin1Char('0'));
            if (k % 4 == 3) {
                empresa(k, QStringLiteral("C"), nif, QStringLiteral("OFICINA %1").arg(k), fecha(2010, 1, 1), sinFecha());
                continue;
            }
            empresa(k, QStringLiteral("C"), nif, QStringLiteral("OFICINA %1").arg(k), fecha(2010, 1, 1), sinFecha(),
                    {{QStringLiteral("emp_m300"), S}});
            ejercicio(k, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
            if (k % 4 == 0)
                trimestre303(k, nif, 2);
            else if (k % 4 == 1)
                trimestre303(k, QStringLiteral("B39999999"), 2);
            if (k % 4 != 0)
                esperadas << QStringLiteral("%1|303").arg(k);
        }
        t.confirma();
    }
    Pendientes111::Opciones o;
    o.periodo = 2;
    int sentencias = 0;
    const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &) { ++sentencias; });
    const int listadas = Pendientes111::Prepara(o);
    ModSQL::ObservaSentencias(anterior);
    Recordset rs = abre(Pendientes111::Consulta());
    EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}), esperadas);
    EXPECT_EQ(listadas, esperadas.size());
    // Some ten statements a company before; now a few a table (a look at each model's
    // columns among them) and the inserts of a hundred rows each.
    EXPECT_LT(sentencias, (hasta - desde + 3) / 4) << sentencias;
}

// Another workstation writing in the catalog as the list is asked for (on SQLite the file
// is held): the list waits for it and gives the same rows; the other's commit goes through.
TEST_P(Resumen111_, PendientesMientrasOtroPuestoEscribe)
{
    for (int emp : {1, 2}) {
        const QString nif = QStringLiteral("B1000000%1").arg(emp);
        empresa(emp, QStringLiteral("C"), nif, emp == 1 ? QStringLiteral("UNO SL") : QStringLiteral("DOS SL"), fecha(2010, 1, 1),
                sinFecha(), {{QStringLiteral("emp_m300"), S}});
        ejercicio(emp, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    }
    trimestre303(2, QStringLiteral("B10000002"));
    Pendientes111::Opciones o;
    o.periodo = 1;
    Pendientes111::Prepara(o);
    Recordset rs = abre(Pendientes111::Consulta());
    EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}), QStringList{QStringLiteral("1|303")});
    PuestoEscribiendo otro(Mmain::Valores().ConnQvinto, 700);
    ASSERT_TRUE(otro.escribiendo()) << otro.error().toStdString();
    o.periodo = 2;
    Pendientes111::Prepara(o);
    rs = abre(Pendientes111::Consulta());
    EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}),
              (QStringList{QStringLiteral("1|303"), QStringLiteral("2|303")}));
    EXPECT_TRUE(otro.confirmado()) << otro.error().toStdString();
}

// An office's year as "Pendientes" and the obligations window show it, worked out by hand
// from each company's flags, dates and stored returns. Accounting: 1 files the 303
// quarterly, the 111 monthly, the 202, the 390 and the 347; its 303 of the first two
// quarters, its 111 of January to April, its 202 of the first period and its two 347
// lines are stored (filed, generated or listed), its 390 only of last year. 2 shares 1's
// NIF and has nothing stored; 3 files the 303 monthly, stored January to May, June only
// under Kex; 4 the user may not see; 5 has its second quarter stored under another NIF;
// 6 was deregistered on 15 May (1T, 2T and 4T) and has its first quarter generated.
TEST_P(Resumen111_, UnAnoDeOficinaEnPendientesYEnElCuadro)
{
    const auto guardada = [&](const QString &tabla, int emp, const QString &nif, QVariantMap f) {
        f.insert(QStringLiteral("apli"), f.value(QStringLiteral("apli"), QStringLiteral("C")));
        f.insert(QStringLiteral("ano"), f.value(QStringLiteral("ano"), 2021));
        f.insert(QStringLiteral("emp"), emp);
        f.insert(QStringLiteral("cif"), nif);
        f.insert(QStringLiteral("ndir"), 1);
        declaracion(tabla, f);
    };
    const auto periodo = [&](const QString &tabla, int emp, const QString &nif, int per, const QString &mensu,
                             const QString &estado, const QString &apli = QStringLiteral("C")) {
        QVariantMap f{{QStringLiteral("per"), per}, {QStringLiteral("list"), estado}, {QStringLiteral("apli"), apli}};
        if (!mensu.isEmpty())
            f.insert(QStringLiteral("mensu"), mensu);
        if (tabla == QLatin1String("mod111"))
            f.insert(QStringLiteral("reg"), QStringLiteral("G"));
        guardada(tabla, emp, nif, f);
    };
    const QString uno = QStringLiteral("B10000001");
    for (int emp : {1, 2})
        empresa(emp, QStringLiteral("C"), uno, emp == 1 ? QStringLiteral("UNO SL") : QStringLiteral("UNO BIS SL"), fecha(2010, 1, 1),
                sinFecha(),
                emp == 1 ? QVariantMap{{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m110"), S}, {QStringLiteral("emp_m202"), S},
                                       {QStringLiteral("emp_m390"), S}, {QStringLiteral("emp_m347"), S}}
                         : QVariantMap{{QStringLiteral("emp_m300"), S}});
    ejercicio(1, {{QStringLiteral("303"), QStringLiteral("TTTT")}, {QStringLiteral("111"), QStringLiteral("MMMM")}});
    ejercicio(2, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    periodo(QStringLiteral("mod303"), 1, uno, 1, QStringLiteral("T"), QStringLiteral("T"));
    periodo(QStringLiteral("mod303"), 1, uno, 2, QStringLiteral("T"), QStringLiteral("G"));
    for (int m = 1; m <= 4; ++m)
        periodo(QStringLiteral("mod111"), 1, uno, m, QStringLiteral("M"), QStringLiteral("L"));
    periodo(QStringLiteral("mod202"), 1, uno, 1, QString(), QStringLiteral("G"));
    guardada(QStringLiteral("mod390"), 1, uno, {{QStringLiteral("ano"), 2020}, {QStringLiteral("list"), QStringLiteral("T")}});
    for (int linea = 1; linea <= 2; ++linea)
        guardada(QStringLiteral("mod347"), 1, uno, {{QStringLiteral("b347_cod"), linea}, {QStringLiteral("list"), QStringLiteral("G")},
                                                    {QStringLiteral("ingre"), 3005.06 * linea}});
    for (int emp : {3, 4, 5, 6}) {
        const QString nif = QStringLiteral("B1000000%1").arg(emp);
        empresa(emp, QStringLiteral("C"), nif, QStringLiteral("EMPRESA %1 SL").arg(emp), fecha(2010, 1, 1),
                emp == 6 ? fecha(2021, 5, 15) : sinFecha(), {{QStringLiteral("emp_m300"), S}});
        ejercicio(emp, {{QStringLiteral("303"), emp == 3 ? QStringLiteral("MMMM") : QStringLiteral("TTTT")}});
    }
    for (int m = 1; m <= 5; ++m)
        periodo(QStringLiteral("mod303"), 3, QStringLiteral("B10000003"), m, QStringLiteral("M"), QStringLiteral("T"));
    periodo(QStringLiteral("mod303"), 3, QStringLiteral("B10000003"), 6, QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("O"));
    periodo(QStringLiteral("mod303"), 5, QStringLiteral("B39999999"), 2, QStringLiteral("T"), QStringLiteral("G"));
    periodo(QStringLiteral("mod303"), 6, QStringLiteral("B10000006"), 1, QStringLiteral("T"), QStringLiteral("G"));
    Mmain::Valores().CodUsu = QStringLiteral("007");
    inserta(QStringLiteral("qvinto"), QStringLiteral("permisos"),
            {{QStringLiteral("usu"), QStringLiteral("007")}, {QStringLiteral("apli"), QStringLiteral("C")},
             {QStringLiteral("emp"), QStringLiteral("4")}, {QStringLiteral("deneg"), 1}, {QStringLiteral("regimen"), QString()}});

    // Kex 7: a branch whose 303 flag is Null (its quarters filed) and one filing the 130;
    // the first quarter of both stored, the second 303 only under the accounting program.
    empresa(7, QStringLiteral("O"), QStringLiteral("10000107Z"), QStringLiteral("KEX SIETE"), fecha(2010, 1, 1), sinFecha());
    rama(7, 1, fecha(2010, 1, 1), sinFecha(), ramaSolo({{QStringLiteral("ram_303"), nulo()}}), {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    rama(7, 2, fecha(2010, 1, 1), sinFecha(), ramaSolo({{QStringLiteral("ram_130"), S}}));
    periodo(QStringLiteral("mod303"), 7, QStringLiteral("10000107Z"), 1, QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("O"));
    periodo(QStringLiteral("mod303"), 7, QStringLiteral("10000107Z"), 2, QStringLiteral("T"), QStringLiteral("G"));
    guardada(QStringLiteral("mod130"), 7, QStringLiteral("10000107Z"),
             {{QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
              {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("dni"), QString()}});

    // Payroll 1 in regimes G and A, both filing the 111 quarterly, G also the 190; the 111
    // of the first quarter and the 190 stored for regime G.
    for (const QString &r : {QStringLiteral("G"), QStringLiteral("A")})
        empresaNomina(1, QStringLiteral("10000201A"), QStringLiteral("NOMINA UNO"), fecha(2010, 1, 1), sinFecha(),
                      {{QStringLiteral("emp111"), S}, {QStringLiteral("emp1111t"), QStringLiteral("T")},
                       {QStringLiteral("emp1112t"), QStringLiteral("T")}, {QStringLiteral("emp1113t"), QStringLiteral("T")},
                       {QStringLiteral("emp1114t"), QStringLiteral("T")}, {QStringLiteral("emp190"), r == QLatin1String("G") ? S : QStringLiteral("N")},
                       {QStringLiteral("empreg"), QStringLiteral("0111")}, {QStringLiteral("emph_c"), QStringLiteral("28600")}},
                      r);
    guardada(QStringLiteral("mod111"), 1, QStringLiteral("10000201A"),
             {{QStringLiteral("apli"), QStringLiteral("N")}, {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("per"), 1},
              {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("list"), QStringLiteral("T")}});
    guardada(QStringLiteral("mod190"), 1, QStringLiteral("10000201A"),
             {{QStringLiteral("apli"), QStringLiteral("N")}, {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("list"), QStringLiteral("G")}});

    struct Caso {
        const char *apli, *regimen;
        int periodo;
        bool mensu, anu;
        QStringList filas;   // "emp|modelo" by model, then company
    };
    const QList<Caso> casos{
        {"C", "G", 1, false, false, {"2|303", "5|303"}},
        {"C", "G", 2, false, false, {"2|303", "5|303", "6|303"}},
        {"C", "G", 3, false, false, {"1|202", "1|303", "2|303", "5|303"}},
        {"C", "G", 4, false, false, {"1|202", "1|303", "2|303", "5|303", "6|303"}},
        {"C", "G", 4, true, false, {}},
        {"C", "G", 5, true, false, {"1|111"}},
        {"C", "G", 6, true, false, {"1|111", "3|303"}},
        {"C", "G", 12, true, false, {"1|111", "3|303"}},
        {"C", "G", 0, false, true, {"1|390"}},
        {"O", "G", 1, false, false, {}},
        {"O", "G", 2, false, false, {"7|130", "7|303"}},
        {"N", "G", 1, false, false, {}},
        {"N", "G", 2, false, false, {"1|111"}},
        {"N", "G", 0, false, true, {}},
        {"N", "A", 1, false, false, {"1|111"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2 %3%4").arg(QLatin1String(k.apli), QLatin1String(k.regimen)).arg(k.periodo)
                         .arg(k.anu ? "A" : k.mensu ? "M" : "T").toStdString());
        arranca(QLatin1String(k.apli), QLatin1String(k.regimen));
        Mmain::Valores().CodUsu = QStringLiteral("007");
        Pendientes111::Opciones o;
        o.periodo = k.periodo;
        o.mensu = k.mensu;
        o.anu = k.anu;
        EXPECT_EQ(Pendientes111::Prepara(o), k.filas.size());
        Recordset rs = abre(Pendientes111::ConsultaPantalla());
        EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo")}), k.filas);
    }

    // The obligations window of July: every obligation of its periods (07, 3T, 2P, A),
    // stored or not; 6 has none of them, 4 is not shown.
    arranca(QStringLiteral("C"));
    Mmain::Valores().CodUsu = QStringLiteral("007");
    CuadroObligaciones c;
    c.Rellena(7);
    QStringList vistas;
    for (const QStringList &f : c.mostradas()) {
        QStringList celdas;
        for (int i = 2; i < f.size(); ++i)
            if (!f.at(i).isEmpty())
                celdas << c.columnas().at(i).modelo + QLatin1Char('=') + f.at(i);
        celdas.sort();
        vistas << f.at(0) + QLatin1Char(' ') + celdas.join(QLatin1Char(' '));
    }
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("1 111=M 202=P 303=T 347=S 390=S"), QStringLiteral("2 303=T"),
                                   QStringLiteral("3 303=M"), QStringLiteral("5 303=T")}));

    // The third quarter's list on the screen, as the window's screen button shows it.
    FrmRes110 w;
    w.Pend = true;
    w.Carga(QDate(2021, 10, 5));
    w.Txtdato[0]->setText(QStringLiteral("1"));
    w.Txtdato[1]->setText(QStringLiteral("9999"));
    w.txtTriini->setText(QStringLiteral("3"));
    w.ListaPendientes(false, true);
    FrmVistaP *vista = nullptr;
    for (QWidget *x : QApplication::allWidgets())
        if (auto *v = qobject_cast<FrmVistaP *>(x))
            vista = v;
    ASSERT_NE(vista, nullptr);
    if (const QString d = qEnvironmentVariable("KARDO_CAPTURAS"); !d.isEmpty()) {
        vista->resize(700, 300);
        vista->show();
        QApplication::processEvents();
        vista->grab().save(d + QStringLiteral("/pendientes_%1.png").arg(GetParam() == Motor::SQLite ? "sqlite" : "pg"));
    }
    vista->close();
    delete vista;
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Resumen111_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
