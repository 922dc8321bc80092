// The 131 editor (Frm131): the activity lines and the boxes that take input
// are typed; the record recomputes the others.
#include "models/comun/win/frmpagofrac.h"
#include "models/m131/cls131.h"
#include "models/m131/genera131.h"
#include "models/m131/fichero131.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "registry/registro.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QGridLayout>
#include <QLabel>
#include <memory>

namespace {

// One row of the lower part of the return. The same table lays out the form and the rows of the
// draft, so a change of number, text or order shows in both.
struct Fila131 {
    int caja;   // 0: a heading
    const char *rotulo;
    // Continues the label on the form only; the draft prints the first text alone.
    const char *segundo;
    // In this code it only decides the colour: boxes that are not typed get the style of the
    // calculated ones.
    bool tecleada;
};

// Boxes 1 to 15 appear once each, in the order they are shown, with the headings between them. The
// texts are read with fromUtf8, so this source must stay in UTF-8 or the accents break.
const Fila131 kFilas[] = {
    {1, "Suma de los Rendimientos netos", nullptr, false},
    {2, "Pago Fraccionado previo del trimestre", " suma de resultados", false},
    {0, "II. Act.Eco. estim.obj.distintas de agrícolas,ganaderas, forestales y pesqueras sin posiblidad de determinar "
        "ninguno de los datos-base a efectos del pago fraccionado.",
     nullptr, false},
    {3, "Volumen ventas o ingresos del trimestre (excluidas las subvenciones de capital y las indemnizaciones)", nullptr, true},
    {4, "Pago fraccionado previo del trimestre:", " el 2% de la casilla 03", false},
    {0, "III. Actividades agrícolas, ganaderas, forestales y pesqueras en estimación objetiva.", nullptr, false},
    {5, "Volumen de ingresos del trimestre (excluidas las subvenciones de capital y las indemnizaciones)", nullptr, true},
    {6, "Pago fraccionado previo del trimestre:", " el 2% de la casilla 05", false},
    {0, "IV. Total liquidación", nullptr, false},
    {7, "Suma de pagos fraccionados previos del trimestre (02+04+06)", nullptr, false},
    {8, "A deducir. Retenciones e ingresos a cuenta soportados correspondientes al trimestre", nullptr, true},
    {9, "Minoración por aplicación de la deducción del art. 110.3 c) del Reglamento del Impuesto", nullptr, true},
    {10, "Diferencia (07-08-09). Si se obtiene una cantidad negativa, consignela con signo menos (-)", nullptr, false},
    {0, "A deducir: (si la diferencia anterior es positiva y con el máximo de su importe)", nullptr, false},
    {11, "Resultados negativos de trimestres anteriores", nullptr, true},
    {12, "Por destinar cantidades al pago de préstamos para la adquisición o rehabilitación de la vivienda habitual:",
     "La suma del 0.5% de 01 y del 2% de 03, o el 2% de 05 (máximo: 660.14€ anuales)", true},
    {13, "Total  (10-11-12). Si se obtiene una cantidad negativa, consignela con signo menos (-)", nullptr, false},
    {0, "A deducir (exclusivamente en caso de autoliquidación complementaria) :", nullptr, false},
    {14, "Result. a ingresar de anteriores autoliquidac. presentadas por el mismo concepto, ejerc. y período", nullptr, true},
    {15, "Resultado de la autoliquidación:", "(13-14). Si se obtiene una cantidad negativa, consignela con signo (-)", false},
};

const char *const kCalculada = "QLineEdit { background: #FFFFC0; color: #C00000; }";

// Fills in the steps of FrmPagoFrac with a Cls131 record that the form owns. The base class
// reaches the record through pago(), which dereferences reg_ and so needs nuevoRegistro to have
// run.
class Frm131 : public FrmPagoFrac {
public:
    Frm131() : FrmPagoFrac(QStringLiteral("131"))
    {
        // Called from this constructor because virtual calls made in the base one would not reach
        // the overrides of this class. The record does not exist yet while the controls are built,
        // so construyeCajas must not use it.
        construye();
        Frm131::nuevoRegistro();   // this class's own: a constructor has no further override
    }

protected:
    void nuevoRegistro() override
    {
        // Assigning frees the previous record, so a reference taken earlier from pago() is no
        // longer valid. The new record points back to the form, which outlives it as its owner.
        reg_ = std::make_unique<Cls131>();
        reg_->Editor = this;
    }
    bool cargaRegistro(int p) override
    {
        // If the record is still marked as one to add after loading, there was no stored return
        // for this company, period and co-owner, and the result is false.
        reg_->DatosPeriodo(Emp, p, DniComu, NdirComu, false);
        return !reg_->Anadir;
    }
    void grabaRegistro() override
    {
        // Only a return that already exists goes through RecuperaValores first; a new one goes
        // straight to the save. AsignaValores comes last, so it works with the record as it is
        // after saving.
        if (!reg_->Anadir)
            reg_->RecuperaValores(false);
        reg_->GrabarMod(true);
        reg_->AsignaValores();
    }
    void recupera(bool c) override { reg_->RecuperaValores(c); }
    PagoFraccionado &pago() const override { return *reg_; }
    // Control 29 is box 14 (15 + 14), the last one that is typed; the result, box 15, is control
    // 30.
    int ultimaCaja() const override { return 29; }
    QWidget *primeraCaja() const override { return txtEpi(1); }

    // The grid has six columns, and fila moves on by one for each heading, activity or box. The
    // control numbers set here are fixed positions that ultimaCaja also relies on.
    void construyeCajas(QGridLayout *g) override
    {
        QWidget *p = g->parentWidget();
        int fila = 0;
        g->addWidget(rotulo(QStringLiteral("I. Actividadades económicas en estimación objetiva, distintas de las agrícolas, "
                                           "ganaderas, forestales y pesqueras."),
                            p, true),
                     fila++, 0, 1, 6);
        g->addWidget(rotulo(QStringLiteral("Actividad  (epígrafe I.A.E.)"), p), fila, 0);
        g->addWidget(rotulo(QStringLiteral("Rendimiento neto actividad a efectos del pago fraccionado"), p), fila, 2);
        g->addWidget(rotulo(QStringLiteral("Porcentaje aplicable"), p), fila, 3);
        g->addWidget(rotulo(QStringLiteral("Resultado de aplicar el porcentaje correspondiente a cada actividad"), p), fila, 5);
        ++fila;
        for (int k = 1; k <= 5; ++k, ++fila) {
            // Activity k takes three numbered controls: yield, percentage and result. The second
            // has 4, 5 and 6, and the fifth ends at 15, which is why the boxes below start at 16.
            g->addWidget(nuevoEpigrafe(k, p), fila, 0);
            g->addWidget(nuevaCaja(3 * k - 2, p), fila, 2);
            g->addWidget(nuevaCaja(3 * k - 1, p, 60), fila, 3);
            g->addWidget(nuevaCaja(3 * k, p), fila, 5);
        }
        for (const Fila131 &f : kFilas) {
            // A heading takes a whole row and creates no control, so it does not affect the
            // numbering.
            if (f.caja == 0) {
                g->addWidget(rotulo(QString::fromUtf8(f.rotulo), p, true), fila++, 0, 1, 6);
                continue;
            }
            QString texto = QString::fromUtf8(f.rotulo);
            if (f.segundo)
                texto += QString::fromUtf8(f.segundo);
            // Box 1 is control 16 and box 15 is control 30, whatever the row's place in the table.
            txtNum *t = nuevaCaja(15 + f.caja, p);
            if (!f.tecleada)
                t->setStyleSheet(QString::fromLatin1(kCalculada));
            const QString num = QStringLiteral("%1").arg(f.caja, 2, 10, QLatin1Char('0'));
            // Box 1 is the sum of the net yields, so it sits in their column, under the
            // activities. The other boxes line up with the results in the last column, and their
            // label takes the four columns before the number.
            if (f.caja == 1) {
                g->addWidget(rotulo(texto + QStringLiteral(" ......"), p), fila, 0);
                g->addWidget(new QLabel(num, p), fila, 1, Qt::AlignRight);
                g->addWidget(t, fila, 2);
            } else {
                g->addWidget(rotulo(texto + QStringLiteral(" ......"), p), fila, 0, 1, 4);
                g->addWidget(new QLabel(num, p), fila, 4, Qt::AlignRight);
                g->addWidget(t, fila, 5);
            }
            ++fila;
        }
        g->setColumnStretch(0, 1);
    }

private:
    std::unique_ptr<Cls131> reg_;
};

// The draft of the shown return: the taxpayer's quarter summed into this
// computer's row of bor131, laid out box by box for "bor1312015".
bool Borrador131(const QVariantMap &p)
{
    Gen131::OpcionesFichero131 o;
    // Both ends of the range are the same company, so the draft covers a single return. A missing
    // parameter converts to 0.
    o.desde = o.hasta = long(p.value(QStringLiteral("Emp")).toLongLong());
    o.trimestre = p.value(QStringLiteral("Tri")).toInt();
    o.modo = QStringLiteral("B");
    o.cifDeclarante = p.value(QStringLiteral("Cif")).toString();
    o.dniComunero = p.value(QStringLiteral("CifComu")).toString();
    QString fichero;
    // Must come before the query below, since this call writes the row that is then read. On
    // failure nothing is printed; going on could show the row left by an earlier draft. The
    // fichero text is only there because the call asks for it.
    if (!Gen131::GeneraFichero131(o, fichero))
        return false;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM bor131 WHERE usu = ?"), {v.EquipoSql}, v.ConnModelos);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return false;
    }
    const auto num = [&](const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); };
    const QString nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif")));
    const QString nombre = QvaRCom::NuloACadena(rs.campo(QStringLiteral("nome")));
    const QString banco = QvaRCom::NuloACadena(rs.campo(QStringLiteral("banco")));
    QList<QVector<QVariant>> filas;
    // The report receives flat rows, so the taxpayer's details are repeated in each one. The order
    // of the six values has to match the columns declared for the report further down.
    const auto fila = [&](const QString &casilla, const QString &concepto, double importe) {
        filas << QVector<QVariant>{nif, nombre, banco, casilla, concepto, importe};
    };
    for (int k = 1; k <= 5; ++k) {
        const QString iae = QvaRCom::NuloACadena(rs.campo(QStringLiteral("iae%1").arg(k))).trimmed();
        // A line is left out only when it has neither epigraph nor yield. An activity with an
        // epigraph and a yield of 0 is still printed.
        if (iae.isEmpty() && num(QStringLiteral("cuo%1").arg(k)) == 0)
            continue;
        const QString a = QStringLiteral("Actividad %1 (").arg(k) + iae + QStringLiteral("): ");
        // The three rows of an activity share one code, such as A2 for the second, and differ in
        // their text and amount.
        fila(QStringLiteral("A%1").arg(k), a + QStringLiteral("rendimiento neto"), num(QStringLiteral("cuo%1").arg(k)));
        fila(QStringLiteral("A%1").arg(k), a + QStringLiteral("porcentaje"), num(QStringLiteral("porc%1").arg(k)));
        fila(QStringLiteral("A%1").arg(k), a + QStringLiteral("resultado"), num(QStringLiteral("rdo%1").arg(k)));
    }
    for (const Fila131 &f : kFilas) {
        if (f.caja == 0)
            continue;
        // Box 7 is read from c07 and box 14 from c14, but the final result is stored under the
        // name ingre.
        const QString col = f.caja == 15 ? QStringLiteral("ingre") : QStringLiteral("c%1").arg(f.caja, 2, 10, QLatin1Char('0'));
        fila(QStringLiteral("%1").arg(f.caja, 2, 10, QLatin1Char('0')), QString::fromUtf8(f.rotulo), num(col));
    }
    // The rows hold their own copies of the values, so the query can be closed before printing.
    ModSQL::CierraRs(rs);
    ListasInforme &l = Mmain::Informes();
    // The parameters are shared by the program's reports; without clearing them, those of the
    // previous report would go along with this one.
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(QStringLiteral("%1 T").arg(o.trimestre))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Modelo"), Valor(QStringLiteral("131"))};
    Recordset informe;
    // Names, types and row values are matched by position: a new column has to be added to the
    // three lists, in the same place.
    informe.abre({QStringLiteral("Nif"), QStringLiteral("NomEmp"), QStringLiteral("Banco"), QStringLiteral("Casilla"),
                  QStringLiteral("Concepto"), QStringLiteral("Importe")},
                 {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString,
                  QMetaType::Double},
                 filas);
    return MICristal::ImprimeInforme(informe, QStringLiteral("bor1312015.rpt"), true);
}

}

// Each action is found by its text. The grid of the model opens the editor as "Frm131" with these
// same parameter names, so a name changed here has to change there too.
KARDO_REGISTRO_VENTANAS
{
    AccionesPrincipal::Registra(QStringLiteral("Borrador131"), [](const QVariantMap &p) { return QVariant(Borrador131(p)); });
    // Emp, Tri, DniComu and NdirComu: the return shown first.
    AccionesPrincipal::Registra(QStringLiteral("Frm131"), [](const QVariantMap &p) { return AbreEditorPago(new Frm131(), p); });
    EditorDeclaracion::RegistraEscrituras(QStringLiteral("Frm131"));
}
