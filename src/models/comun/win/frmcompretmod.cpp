/*
 * Builds a comparison grid from a DisenoComprobacion, fills it the first time the window is shown
 * and offers it for printing and export. The design brings the texts and two callbacks, one for
 * the figures and one for the sheet, so the window itself holds no query. After Calcula the labels
 * are the only store of the figures: totals, differences, colours, report and sheet are taken from
 * their text, so they agree with the screen. The caller must therefore set the company and period
 * fields before showing the window, as Registra does.
 */
#include "models/comun/win/frmcompretmod.h"

#include "data/ejecucion.h"
#include "data/recordset.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "models/comun/comprobacion_retenciones.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Cell for one amount; right alignment and the fixed decimals of Formato keep the figures of a
// column in line.
QLabel *importe(const QString &nombre, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

// The font is changed on a copy and set back, because a label's font() cannot be modified in
// place.
QLabel *negrita(const QString &t, QWidget *padre)
{
    auto *l = new QLabel(t, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// Call it after the text is set, since the colour comes from the text and not from a double. A
// tiny residue left by a subtraction has by then become 0,00 and counts as no difference.
void colorea(QLabel *l)
{
    // Dark red for a difference, dark blue for none, as shown to cents.
    l->setStyleSheet(FrmCompRetMod::Lee(l) != 0 ? QStringLiteral("color: rgb(128,0,0);")
                                                : QStringLiteral("color: rgb(0,0,192);"));
}

}

// Uses the default locale, as Lee does, and the two must stay paired: under Spanish settings
// 12345.5 becomes "12.345,50", which only the same locale reads back as 12345.5.
QString FrmCompRetMod::Formato(double v)
{
    return QLocale().toString(v, 'f', 2);
}

// Inverse of Formato. Empty or unreadable text counts as 0, so a caller cannot tell it from a real
// zero.
double FrmCompRetMod::Lee(const QLabel *l)
{
    bool ok = false;
    const double v = QLocale().toDouble(l->text().trimmed(), &ok);
    return ok ? v : 0.0;
}

// Only builds widgets; no figure is computed here, because the caller fills Emp and NomEmp after
// construction. The design is copied into d_, so its callbacks stay available for as long as the
// window lives.
FrmCompRetMod::FrmCompRetMod(const DisenoComprobacion &d, QWidget *parent) : QWidget(parent), d_(d)
{
    setObjectName(d_.nombre);
    setWindowTitle(QStringLiteral("Comprobación de retenciones"));
    Modelo = d_.modelo;
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool"));
    Qvtool1->setModoListado(true);
    // The mode handed to Imprime decides the output: "P" previews, the empty string prints.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir)
            Imprime(QString());
        else if (ev == Qvtool::EvPantalla)
            Imprime(QStringLiteral("P"));
        else if (ev == Qvtool::EvCerrar)
            close();
    });
    Tool = new QToolBar(this);
    Tool->setObjectName(QStringLiteral("Tool"));
    Tool->addAction(QStringLiteral("Exportar"), this, [this] { ExportaExcel(); });

    auto *v = new QVBoxLayout(this);
    auto *barras = new QHBoxLayout;
    barras->addWidget(Qvtool1);
    barras->addWidget(Tool);
    barras->addStretch(1);
    v->addLayout(barras);
    if (!d_.titulo.isEmpty()) {
        auto *t = new QHBoxLayout;
        auto *num = negrita(d_.modelo, this);
        num->setObjectName(QStringLiteral("lblTit1"));
        // Starts from the font negrita already made bold, so the model number is both bold and 8
        // points larger than the title beside it.
        QFont f = num->font();
        f.setPointSize(f.pointSize() + 8);
        num->setFont(f);
        auto *largo = negrita(d_.titulo, this);
        largo->setObjectName(QStringLiteral("lblTit0"));
        t->addWidget(num);
        t->addWidget(largo, 1);
        v->addLayout(t);
    }
    auto *cab = new QGridLayout;
    Txtemp = new txtLetras(this);
    Txtemp->setObjectName(QStringLiteral("Txtemp"));
    Txtemp->setLocked(true);
    Txtemp->setFixedWidth(60);
    Lblnemp = new QLabel(this);
    Lblnemp->setObjectName(QStringLiteral("Lblnemp"));
    Lblnemp->setFrameShape(QFrame::StyledPanel);
    LblPeriodo = new QLabel(this);
    LblPeriodo->setObjectName(QStringLiteral("LblPeriodo"));
    cab->addWidget(new QLabel(QStringLiteral("Empresa..."), this), 0, 0);
    cab->addWidget(Txtemp, 0, 1);
    cab->addWidget(Lblnemp, 0, 2);
    cab->addWidget(LblPeriodo, 1, 2);
    cab->setColumnStretch(2, 1);
    v->addLayout(cab);

    auto *g = new QGridLayout;
    g->addWidget(negrita(QStringLiteral("Listado de retenciones"), this), 0, 1, 1, 2, Qt::AlignCenter);
    g->addWidget(negrita(QStringLiteral("Sumatorio de los modelos"), this), 0, 3, 1, 2, Qt::AlignCenter);
    g->addWidget(negrita(QStringLiteral("Diferencia"), this), 0, 5, 1, 2, Qt::AlignCenter);
    // Chooses between two layouts on the same seven columns: 0 holds the concept, 1-2 the list,
    // 3-4 the returns and 5-6 the difference. With totals each pair holds two amounts; without
    // them one amount spans the pair.
    const bool m111 = d_.totales;
    int fila = 1;
    // The number of rows comes from filas alone. secciones may be shorter, since value(i) gives an
    // empty string past its end.
    const int n = int(d_.filas.size());
    for (int i = 0; i < n; ++i) {
        if (!d_.secciones.value(i).isEmpty())
            g->addWidget(negrita(d_.secciones.at(i), this), fila++, 0, 1, 7);
        if (m111) {
            // Odd rows among the first eight (1, 3, 5, 7) take the in-kind headings. Row 8 is even
            // and row 9 onwards would fail the limit, so both take the money headings.
            const bool especie = i % 2 == 1 && i < 8;
            const QString a = especie ? QStringLiteral("Valor percepc. en especie") : QStringLiteral("Importe Percepciones");
            const QString b = especie ? QStringLiteral("Importe Ingresos a cuenta") : QStringLiteral("Importe Retenciones");
            // Repeats the heading pair over the three blocks: k = 0, 1, 2 gives columns 1-2, 3-4
            // and 5-6.
            for (int k = 0; k < 3; ++k) {
                g->addWidget(new QLabel(a, this), fila, 1 + 2 * k, Qt::AlignRight);
                g->addWidget(new QLabel(b, this), fila, 2 + 2 * k, Qt::AlignRight);
            }
            ++fila;
        }
        if (m111)
            g->addWidget(new QLabel(d_.filas.at(i), this), fila, 0);
        QList<QLabel *> l, m, df;
        for (int c = 0; c < 2; ++c) {
            // Object names carry the position. With totals, column 2 of row 3 is "lblList2_3";
            // without them the name has only the column, "lblList_1", which stays unique only
            // while the design has a single row.
            const QString suf = m111 ? QStringLiteral("%1_%2").arg(c + 1).arg(i) : QStringLiteral("_%1").arg(c);
            l << importe(QStringLiteral("lblList") + suf, this);
            m << importe(QStringLiteral("lblValMod") + suf, this);
            df << importe(QStringLiteral("lblDif") + suf, this);
            if (m111) {
                g->addWidget(l.last(), fila, 1 + c);
                g->addWidget(m.last(), fila, 3 + c);
                g->addWidget(df.last(), fila, 5 + c);
            } else {
                // The base on one row, the withholdings on the next.
                g->addWidget(new QLabel(c == 0 ? QStringLiteral("Base de las retenciones e ingresos a cuenta .....")
                                               : QStringLiteral("Retenciones e ingresos a cuenta ....."),
                                        this),
                             fila + c, 0);
                g->addWidget(l.last(), fila + c, 1, 1, 2);
                g->addWidget(m.last(), fila + c, 3, 1, 2);
                g->addWidget(df.last(), fila + c, 5, 1, 2);
            }
        }
        // This layout has used two grid rows, one per amount, so it needs one step more than the
        // common one below.
        if (!m111)
            ++fila;
        // The three lists grow together, so one index i names the same row in all of them, and
        // numFilas can rely on lista_ alone.
        lista_ << l;
        modelos_ << m;
        dif_ << df;
        ++fila;
    }
    if (m111) {
        g->addWidget(negrita(QStringLiteral("Totales percepciones y retenciones"), this), fila++, 0, 1, 7);
        for (int k = 0; k < 3; ++k) {
            g->addWidget(new QLabel(QStringLiteral("Total Percepciones"), this), fila, 1 + 2 * k, Qt::AlignRight);
            g->addWidget(new QLabel(QStringLiteral("Total Retenciones"), this), fila, 2 + 2 * k, Qt::AlignRight);
        }
        ++fila;
        // The order is fixed: totLista, totModelos and totDif, as well as Imprime, address
        // totales_ by the positions 0, 1 and 2.
        const char *nombres[3] = {"lblTotLis", "lblTotMod", "lblTotDif"};
        for (int k = 0; k < 3; ++k) {
            QList<QLabel *> t;
            for (int c = 0; c < 2; ++c) {
                t << importe(QString::fromLatin1(nombres[k]) + QString::number(c), this);
                g->addWidget(t.last(), fila, 1 + 2 * k + c);
            }
            totales_ << t;
        }
    }
    g->setColumnStretch(0, 1);
    v->addLayout(g);
    v->addStretch(1);
}

// The first show starts the calculation, when the caller has already set its fields. Showing the
// window again keeps the figures it has.
void FrmCompRetMod::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    // Cleared before calculating, so that a show event arriving during Calcula does not start a
    // second run.
    primeraVez_ = false;
    Calcula();
}

// Works in passes whose order matters: reset, callback, rows with their running sums, totals, and
// last the differences, which read the texts written before them.
void FrmCompRetMod::Calcula()
{
    // The start is always 1 January of the year of fin: an end of 30/06 gives a half year, not
    // just its second quarter.
    LblPeriodo->setText(QStringLiteral("Del ") + QDate(d_.fin.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy"))
                        + QStringLiteral(" al ") + d_.fin.toString(QStringLiteral("dd/MM/yyyy")));
    Txtemp->setText(Emp);
    Lblnemp->setText(NomEmp);
    const int n = numFilas();
    QList<QLabel *> todas;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c)
            todas << lista(i, c) << modelos(i, c) << diferencia(i, c);
    for (const auto &t : std::as_const(totales_))
        todas << t;
    // Every cell, totals included, goes back to 0,00 first, so a repeated run does not show old
    // figures while the callback works.
    for (QLabel *l : std::as_const(todas))
        l->setText(Formato(0));
    Mmain::Progreso(true, QStringLiteral("Calculando..."));
    // Room for nine rows of two amounts, which is the limit for filas: a longer design would run
    // past these arrays. They start at zero, so a row the callback leaves alone shows 0,00.
    double li[9][2] = {}, mo[9][2] = {};
    if (d_.calcula)
        d_.calcula(li, mo);
    double tot[3][2] = {};
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c) {
            lista(i, c)->setText(Formato(li[i][c]));
            modelos(i, c)->setText(Formato(mo[i][c]));
            // Adds the amounts as shown, so the column adds up on paper: two rows of 10.004 show
            // 10,00 each and total 20,00, where the raw sum 20.008 would show 20,01.
            tot[0][c] += Lee(lista(i, c));
            tot[1][c] += Lee(modelos(i, c));
        }
    if (d_.totales)
        for (int c = 0; c < 2; ++c) {
            totLista(c)->setText(Formato(tot[0][c]));
            totModelos(c)->setText(Formato(tot[1][c]));
        }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c) {
            // Also taken from the shown amounts: 100.004 against 99.996 both show 100,00 and
            // differ by 0,00, not by 0,01.
            diferencia(i, c)->setText(Formato(Lee(lista(i, c)) - Lee(modelos(i, c))));
            colorea(diferencia(i, c));
        }
    if (d_.totales)
        for (int c = 0; c < 2; ++c) {
            // Subtracts the two shown totals, so it needs the totals written in the step above.
            totDif(c)->setText(Formato(Lee(totLista(c)) - Lee(totModelos(c))));
            colorea(totDif(c));
        }
    Mmain::Progreso(false, QString());
}

// Sends the window's texts twice, as named formulas and as the rows of a recordset. Nothing is
// recalculated, so the report repeats what Calcula last left in the labels.
void FrmCompRetMod::Imprime(const QString &modo)
{
    // The lists emptied first, so that two prints give the same formulas.
    ListasInforme &l = Mmain::Informes();
    l.vacia();
    // The names given to pon are the link with the report template: renaming one here means
    // changing the template too.
    auto pon = [&](const QString &n, const QString &t) { l.anadeFormula(n, t); };
    pon(QStringLiteral("NomEmp"), Txtemp->text() + QStringLiteral(" - ") + Lblnemp->text());
    pon(QStringLiteral("Periodo"), QStringLiteral("Periodo ") + LblPeriodo->text().toLower());
    const int n = numFilas();
    if (d_.totales) {
        const char *grupos[3] = {"List", "Mod", "Dif"};
        for (int g = 0; g < 3; ++g) {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i) {
                    // This l is a label and hides the report lists of the same name; pon still
                    // writes to those, because it captured the outer one.
                    QLabel *l = g == 0 ? lista(i, c) : g == 1 ? modelos(i, c) : diferencia(i, c);
                    // The column counts from 1 and the row from 0: "Mod23" is the returns block,
                    // column 2, row 3.
                    pon(QString::fromLatin1(grupos[g]) + QString::number(c + 1) + QString::number(i), l->text());
                }
            const char *tot[3] = {"TotLis", "TotMod", "TotDif"};
            for (int c = 0; c < 2; ++c)
                pon(QString::fromLatin1(tot[g]) + QString::number(c + 1), totales_.at(g).at(c)->text());
        }
    } else {
        // Here the 1 is fixed and the last digit is the column, so "List11" is the withholdings,
        // whereas with totals the same name means column 1 of row 1.
        for (int c = 0; c < 2; ++c)
            pon(QStringLiteral("List1%1").arg(c), lista(0, c)->text());
        for (int c = 0; c < 2; ++c)
            pon(QStringLiteral("Mod1%1").arg(c), modelos(0, c)->text());
        for (int c = 0; c < 2; ++c)
            pon(QStringLiteral("Dif1%1").arg(c), diferencia(0, c)->text());
        pon(QStringLiteral("Modelo"), Modelo);
    }
    // The rows as the window shows them.
    QStringList nombres{QStringLiteral("concepto")};
    if (d_.totales)
        nombres << QStringLiteral("lista1") << QStringLiteral("lista2") << QStringLiteral("mod1") << QStringLiteral("mod2")
                << QStringLiteral("dif1") << QStringLiteral("dif2");
    else
        nombres << QStringLiteral("lista") << QStringLiteral("modelos") << QStringLiteral("dif");
    QList<QVector<QVariant>> filas;
    if (d_.totales) {
        for (int i = 0; i < n; ++i) {
            QString t = d_.filas.at(i);
            // Looks upwards for the nearest section heading, starting at the row itself, and puts
            // its first word before the title. A row without a heading under "II. Premios" thus
            // starts with "II.". A non-empty value(k) proves that at(k) exists.
            for (int k = i; k >= 0; --k)
                if (!d_.secciones.value(k).isEmpty()) {
                    t = d_.secciones.at(k).section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + t;
                    break;
                }
            filas << QVector<QVariant>{t, lista(i, 0)->text(), lista(i, 1)->text(), modelos(i, 0)->text(),
                                       modelos(i, 1)->text(), diferencia(i, 0)->text(), diferencia(i, 1)->text()};
        }
    } else {
        // The single row of the design becomes two records, one for the base and one for the
        // withholdings.
        const QString conceptos[2] = {QStringLiteral("Base de las retenciones e ingresos a cuenta"),
                                      QStringLiteral("Retenciones e ingresos a cuenta")};
        for (int c = 0; c < 2; ++c)
            filas << QVector<QVariant>{conceptos[c], lista(0, c)->text(), modelos(0, c)->text(), diferencia(0, c)->text()};
    }
    Recordset rs;
    // Every field is text, already formatted. Each row must have as many cells as there are names:
    // seven with totals, four without.
    rs.abre(nombres, QVector<int>(nombres.size(), QMetaType::QString), filas);
    MICristal::ImprimeInforme(rs, d_.plantilla, modo == QLatin1String("P"));
}

// A design without a sheet callback gives an empty sheet. The callback receives this window and
// reads its public labels.
HojaCalculo::Hoja FrmCompRetMod::Hoja() const
{
    return d_.hoja ? d_.hoja(*this) : HojaCalculo::Hoja();
}

// Replaces the earlier workbook of the same name, saves and opens the new one. Each failure tells
// the user and returns an empty path.
QString FrmCompRetMod::ExportaExcel()
{
    const QString carpeta = Rutas::Mapea(QStringLiteral("C:\\Qvintow\\"));
    QDir().mkpath(carpeta);
    const QString base = d_.libro;
    const QString ruta = QDir(carpeta).filePath(base + QStringLiteral(".xlsx"));
    if (QFile::exists(ruta)) {
        // Windows refuses to delete a read-only file, so write permission is added first.
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::WriteOwner);
        // When the file cannot be removed, the export stops here, before any sheet is built.
        if (!QFile::remove(ruta)) {
            ComunI::Mensaje(QStringLiteral("Si tiene abierta la hoja de cálculo ciérrela e inténtelo de nuevo."), 0);
            return QString();
        }
    }
    const HojaCalculo::Hoja h = Hoja();
    QString error, guardado;
    // The plain name, then the numbered ones, as long as the save is refused.
    for (int n = 0; n <= 255 && guardado.isEmpty(); ++n) {
        // n = 0 gives the plain name; after that the number is joined directly, so
        // "Comprobacion_Modelo_115" is followed by "Comprobacion_Modelo_1151.xlsx". The loop ends
        // at the first success or after 256 tries.
        const QString r = QDir(carpeta).filePath(base + (n ? QString::number(n) : QString()) + QStringLiteral(".xlsx"));
        if (HojaCalculo::Guarda(h, r, error))
            guardado = r;
    }
    if (guardado.isEmpty()) {
        ComunI::Mensaje(QStringLiteral("No se ha podido guardar la hoja de cálculo ") + ruta + QStringLiteral(": ") + error,
                        ComunI::vbInformation);
        return QString();
    }
    // Opens the name that was really written, which may be a numbered one and not ruta.
    Mutilidades::AbreDocumento(guardado, 1);
    return guardado;
}

void FrmCompRetMod::keyReleaseEvent(QKeyEvent *e)
{
    // Code 27 is Escape. close() does not delete the window on the spot, so the base call after it
    // is still valid.
    if (Familia::codigoTecla(e) == 27)
        close();
    QWidget::keyReleaseEvent(e);
}

// The registered action turns the named parameters into a one-row design, opens the window and
// returns it.
void FrmCompRetMod::Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("frmCompRetMod"), [](const QVariantMap &p) {
        const QString modelo = p.value(QStringLiteral("Modelo")).toString();
        const QString emp = p.value(QStringLiteral("Emp")).toString();
        const int tri = p.value(QStringLiteral("Tri")).toInt();
        const QString mensu = p.value(QStringLiteral("Mensu")).toString();
        DisenoComprobacion d;
        d.nombre = QStringLiteral("frmCompRetMod");
        d.modelo = modelo;
        d.titulo = ComprobacionMod::Titulo(modelo);
        // One empty title is what creates the single row; with an empty list there would be no
        // cells and lista(0, c) would fail.
        d.filas = {QString()};
        d.secciones = {QString()};
        d.plantilla = QStringLiteral("LCompRetMod.rpt");
        d.libro = QStringLiteral("Comprobacion_Modelo_") + modelo;
        d.fin = ComprobacionMod::FechaFin(tri, mensu);
        // Captures by value because it runs later, when the window is first shown and these locals
        // are gone. It fills row 0 only.
        d.calcula = [modelo, emp, tri, mensu](double (*l)[2], double (*m)[2]) {
            ComprobacionMod::CalculaListado(modelo, emp, tri, mensu, l[0]);
            ComprobacionMod::SumaModelos(modelo, emp, tri, mensu, m[0]);
        };
        // Receives the window as an argument, since none exists yet while the design is being put
        // together.
        d.hoja = [](const FrmCompRetMod &w) {
            ComprobacionMod::Textos t;
            t.modelo = w.Modelo;
            t.titulo = ComprobacionMod::Titulo(w.Modelo);
            t.empresa = w.Txtemp->text();
            t.nombre = w.Lblnemp->text();
            t.periodo = w.LblPeriodo->text();
            for (int c = 0; c < 2; ++c) {
                t.lista[c] = w.lista(0, c)->text();
                t.modelos[c] = w.modelos(0, c)->text();
                t.diferencias[c] = w.diferencia(0, c)->text();
            }
            return ComprobacionMod::Hoja(t);
        };
        auto *w = new FrmCompRetMod(d);
        // These fields must be set before Abre, because the first show copies Emp and NomEmp to
        // the screen.
        w->Emp = emp;
        w->Tri = tri;
        w->NomEmp = p.value(QStringLiteral("NomEmp")).toString();
        w->Mensu = mensu;
        Ventanas::Abre(w, false);
        // Stored as a plain QObject pointer, so a caller reads it back from the QVariant under
        // that type and casts it.
        return QVariant::fromValue(static_cast<QObject *>(w));
    });
}
