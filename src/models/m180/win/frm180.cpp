#include "models/m180/win/frm180.h"
#include "models/comun/win/lineas_editor.h"

#include "codelists/leexmlaeat.h"
#include "codelists/win/felegir.h"
#include "codelists/win/felegirxml.h"
#include "codelists/clsdirconkex.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/m180/cls180.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "common/mod_pdf.h"
#include "ui/win/grid_datos.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int kTw = Familia::kTwips;
const QStringList kClaves{QStringLiteral("A.-Rendimientos dinerarios"), QStringLiteral("B.-Rendimientos en especie")};
}

// Hook that opens the property window. It is empty until some code assigns it, so both callers
// test it first and show a message instead; calling an empty std::function would throw.
std::function<QString(const QString &, const QString &, bool, long, const QString &)> Frm180::AbreInmueble;

namespace {
// The line code, key and certificate address of a line.
const CamposLineaRetencion<Cls180> kCampos{
    &Cls180::b180_cod,
    &Cls180::b180_CLA,
    {&Cls180::b180_SIG, &Cls180::b180_DOM, &Cls180::b180_NUM, &Cls180::b180_PIS,
     &Cls180::b180_puer, &Cls180::b180_cpos, &Cls180::b180_MUN,
     &Cls180::b180_PROV, &Cls180::b180_TEL}};
}

// The first five columns of the list line up with the five headings: line code, b180_rev, NIF,
// full name and key. The others have no heading but are needed, as CargaDetalle fills its boxes
// from them by column name; a new box needs its column here.
Frm180::Frm180(QWidget *parent)
    : FrmRetenciones({QStringLiteral("180"), kClaves,
                      QStringLiteral("b180_cod, b180_rev, b180_nif, TRIM(COALESCE(b180_ape1, '') || ' ' || COALESCE(b180_ape2, '') "
                                     "|| ' ' || COALESCE(b180_nom, '')) AS nomcompleto, b180_cla, emp, code, apli, cif, ano, "
                                     "b180_nifr, b180_nom, b180_ape1, b180_ape2, b180ertb, b180ertc, b180_irp, b180_eje, b180_mun, "
                                     "b180_prov, b180_cpos, b180_cpro, b180_puer, b180_num, b180_pis, b180_sig, b180_dom, b180_tel, "
                                     "list, b180_cert, ndir, bloqueo, b180_refcat"),
                      {QStringLiteral("Código"), QStringLiteral(" "), QStringLiteral("N.I.F."),
                       QStringLiteral("Apellidos y nombre / Razón social"), QStringLiteral("Clave")},
                      true},
                     parent)
{
    UsaRegistro(kCampos);
    DatosCabecera();
}

void Frm180::ConstruyeDetalle(QGroupBox *frame)
{
    auto *g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    // i is the number in the box's object name, by which Cls180 binds its fields. fila and columna
    // place the label; the box goes one column to the right.
    struct Def {
        int i;
        const char *rotulo;
        int largo;
        bool digitos;
        int fila, columna;
    } const textos[] = {
        {1, "NIF perceptor", 12, false, 0, 0},   {2, "NIF Rpte. legal", 12, false, 0, 2},
        {0, "Apellido 1", 50, false, 1, 0},      {15, "Apellido 2", 50, false, 1, 2},
        {16, "Nombre", 50, false, 1, 4},         {3, "Ejercicio", 4, true, 3, 0},
        {4, "Cod.Prov.", 2, true, 3, 2},         {14, "Referencia catastral", 25, false, 5, 0},
    };
    for (const Def &d : textos) {
        auto *t = new txtLetras(frame);
        t->setObjectName(QStringLiteral("Txttex(%1)").arg(d.i));
        t->setMaxLength(d.largo);
        t->setSoloDigitos(d.digitos);
        t->setMinimumWidth(d.largo >= 25 ? 2610 / kTw : d.largo >= 12 ? 1400 / kTw : 600 / kTw);
        auto *l = new QLabel(QString::fromUtf8(d.rotulo), frame);
        if (d.i == 0) { lblApe1 = l; l->setObjectName(QStringLiteral("lblApe1")); }
        if (d.i == 15) { lblApe2 = l; l->setObjectName(QStringLiteral("lblApe2")); }
        if (d.i == 16) { lblNom = l; l->setObjectName(QStringLiteral("lblNom")); }
        g->addWidget(l, d.fila, d.columna);
        g->addWidget(t, d.fila, d.columna + 1);
        t->installEventFilter(this);
        // The lambda copies d because the table is local to this method. tecla comes by reference,
        // and setting it to 0 swallows the key. Enter in box 14, the reference, saves the line; in
        // another box it checks that box and passes on only when the check succeeds. Boxes without
        // a check of their own, such as the names, let it through.
        connect(t, &CajaFamilia::KeyDown, this, [this, d](int, int &tecla, int) {
            if (tecla != 13)
                return;
            if (d.i == 14) {
                tecla = 0;
                AccionGrabar();
            } else if (!ValidaCampos(d.i, false)) {
                tecla = 0;
            }
        });
    }
    cajaNif_ = Txttex(1);
    cajaNombre_ = Txttex(0);
    Txttex(1)->setLupa(true);
    connect(Txttex(1), &CajaFamilia::Lupa, this, [this](int) {
        if (Anadir)
            ValidaCampos(1, false);
    });
    const QString ayudaRef = QStringLiteral("Teclee la referencia catastral del inmueble. Si no tiene referencia escriba "
                                            "\"SINRC\" + 1, 2, 3 ...");
    Txttex(14)->setToolTip(ayudaRef);
    auto *percepciones = new QLabel(QStringLiteral("Percepciones"), frame);
    QFont f = percepciones->font();
    f.setBold(true);
    percepciones->setFont(f);
    g->addWidget(percepciones, 2, 0, 1, 2);
    struct DefNum {
        int i;
        const char *rotulo;
        int enteros;
        int fila, columna;
    } const importes[] = {{0, "Base retenciones", 13, 2, 2}, {1, "% retención", 2, 2, 4}, {2, "Retenciones", 13, 3, 4}};
    for (const DefNum &d : importes) {
        auto *n = new txtNum(frame);
        n->setObjectName(QStringLiteral("Txtnum(%1)").arg(d.i));
        n->setEnteros(d.enteros);
        n->setDecimales(2);
        n->setNegativos(true);
        n->setValor(0);
        g->addWidget(new QLabel(QString::fromUtf8(d.rotulo), frame), d.fila, d.columna);
        g->addWidget(n, d.fila, d.columna + 1);
        n->installEventFilter(this);
    }
    auto *inmueble = new QLabel(QStringLiteral("Datos del inmueble"), frame);
    inmueble->setFont(f);
    g->addWidget(inmueble, 4, 0, 1, 2);
    cmdRefCat = new QvBoton(QStringLiteral("Dirección del inmueble"), frame);
    cmdRefCat->setObjectName(QStringLiteral("cmdRefCat"));
    cmdRefCat->setEnabled(false);
    connect(cmdRefCat, &QPushButton::clicked, this, [this] { DireccionInmueble(); });
    g->addWidget(cmdRefCat, 5, 2, 1, 2);
    Aviso = new QLabel(QStringLiteral("⚠"), frame);
    Aviso->setObjectName(QStringLiteral("Aviso"));
    Aviso->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    Aviso->hide();
    ImgAyu2 = new QLabel(QStringLiteral("?"), frame);
    ImgAyu2->setObjectName(QStringLiteral("ImgAyu(2)"));
    ImgAyu2->setCursor(Qt::PointingHandCursor);
    ImgAyu2->hide();
    ImgAyu2->installEventFilter(this);
    g->addWidget(Aviso, 5, 4);
    g->addWidget(ImgAyu2, 5, 5);
    CmdAyu180 = new QvBoton(QStringLiteral("Ayuda"), frame);
    CmdAyu180->setObjectName(QStringLiteral("CmdAyu180"));
    connect(CmdAyu180, &QPushButton::clicked, this, [this] {
        ModPdf::AbrePdf(QDir(Mmain::Valores().RutaProgramas).filePath(QStringLiteral("ayuda180_%1.pdf").arg(Edition::actual().ano())));
        if (Frame->isEnabled())
            Txttex(14)->setFocus();
        else if (Grid->isEnabled())
            Grid->setFocus();
    });
    g->addWidget(CmdAyu180, 4, 4);
    txtRev = new txtLetras(frame);
    txtRev->setObjectName(QStringLiteral("txtRev"));
    txtRev->hide();
    // Each tick toggles the sign, so it shows for half a second and hides for the next. The timer
    // is not started here; AvisoDireccion starts and stops it.
    Timer = new QTimer(this);
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] {
        if (MarcaAviso == QLatin1String("S")) {
            Aviso->setVisible(!Aviso->isVisible());
            ImgAyu2->show();
        }
    });
    // Connected last, because AvisoDireccion uses the timer, the sign and the help mark, which
    // must exist before a change of text can reach it.
    connect(Txttex(1), &QLineEdit::textChanged, this, [this](const QString &s) { TipoPerceptor(s); });
    connect(Txttex(14), &QLineEdit::textChanged, this, [this](const QString &s) {
        cmdRefCat->setEnabled(!s.isEmpty());
        AvisoDireccion();
    });
}

void Frm180::CargaDetalle(bool vacio)
{
    const auto v = [&](const char *c) { return vacio ? QString() : columnaActual(QLatin1String(c)); };
    Txttex(1)->setText(v("b180_nif"));
    Txttex(2)->setText(v("b180_nifr"));
    Txttex(0)->setText(v("b180_ape1"));
    Txttex(15)->setText(v("b180_ape2"));
    Txttex(16)->setText(v("b180_nom"));
    Txttex(3)->setText(v("b180_eje"));
    Txttex(4)->setText(v("b180_cpro"));
    Txttex(14)->setText(v("b180_refcat"));
    txtRev->setText(v("b180_rev"));
    Txtnum(0)->setValor(v("b180ertb").toDouble());
    Txtnum(1)->setValor(v("b180_irp").toDouble());
    Txtnum(2)->setValor(v("b180ertc").toDouble());
    // Called outright because textChanged stays silent when the new row has the same reference as
    // the last one, and the property's data may have changed since.
    AvisoDireccion();
}

void Frm180::EmpiezaEdicion(const QString &modo)
{
    if (modo == QLatin1String("A"))
        Txttex(3)->setText(QString::number(Edition::actual().ano()));
}

bool Frm180::ValidaCampos(int campo, bool todos)
{
    const auto mira = [&](int i) { return todos || campo == i; };
    const bool solo = !todos;
    // alone marks a check started from one box, not the full one. Only then are the perceptor
    // picker and the directory used, so a full check does not open that list or overwrite the
    // names.
    const auto bloqueNif = [&](bool alone) {
        txtLetras *t = Txttex(1);
        // A text under 8 characters is taken as unfinished: 1234567 opens the picker, 12345678
        // goes straight to the checks below.
        if (alone && Anadir && t->text().size() < 8) {
            ComunMod::EligePerceptor(t);
            if (t->text().trimmed().isEmpty() || t->text().trimmed() == QLatin1String("0")) {
                t->setFocus();
                return false;
            }
        }
        if (t->text().trimmed().isEmpty()) {
            ComunI::Mensaje(QStringLiteral("El Nif del perceptor debe tener contenido"), ComunI::vbInformation);
            if (Frame->isEnabled())
                t->setFocus();
            return false;
        }
        LineasEditor::CompletaNif(t);
        if (!ComunMod::ValidaNifDeclarado(t, QStringLiteral("ES"), true)) {
            t->clear();
            t->setFocus();
            return false;
        }
        // The name boxes are filled from the directory while the reference is still empty; once it
        // has text, names the user has corrected are not overwritten.
        if (alone && Anadir && Txttex(14)->text().trimmed().isEmpty())
            DatosDirectorio(t->text());
        return true;
    };
    if (mira(1) && !bloqueNif(solo && campo == 1))
        return false;
    if (mira(2) && !LineasEditor::Representante(Txttex(1), Txttex(2)))
        return false;
    if (mira(4)) {
        txtLetras *t = Txttex(4);
        if (!LineasEditor::EligeSiVacia(t, QStringLiteral("PROVINCIAS")))
            return false;
        QString descripcion;
        if (!LeeXmlAeat::DameProvincia(t->text().trimmed(), descripcion, true)) {
            t->clear();
            t->setFocus();
            return false;
        }
    }
    if (mira(14)) {
        txtLetras *t = Txttex(14);
        if (t->text().trimmed().isEmpty()) {
            // Lists the properties this NIF holds in the fiscal year. The share is title plus
            // usufruct, less what has been transferred by today: 50 and 0 with 20 transferred last
            // month gives 30, but with the transfer dated next month it stays 50. COALESCE keeps
            // one null column from making the sum null. arg leaves %Participacion alone because no
            // digit follows the sign.
            const QString sql =
                QStringLiteral("SELECT r.ref AS Referencia_Catastral, COALESCE(r.sig, '') || ' ' || COALESCE(r.dom, '') || "
                               "', Nº ' || COALESCE(r.num, '') AS domicilio, SUM(COALESCE(e.portitularidad, 0) + "
                               "COALESCE(e.porusufructo, 0) - CASE WHEN e.fechatransmision <= '%1' THEN "
                               "COALESCE(e.portransmision, 0) + COALESCE(e.portransusuf, 0) ELSE 0 END) AS \"%Participacion\" "
                               "FROM zavoruzadi.refcat r INNER JOIN zavoruzadi.refcatdateco e ON e.ref = r.ref "
                               "WHERE e.nif = %2 AND e.ejer = %3 GROUP BY r.ref, r.sig, r.dom, r.num")
                    .arg(QDate::currentDate().toString(Qt::ISODate), ModSQL::Texto(Txttex(1)->text().trimmed()))
                    .arg(Edition::actual().ano());
            try {
                GenCert184::MuestraElegir(sql, t, Mmain::Valores().ConnModelos, 1, false, QString(),
                                          QStringLiteral("Selección de referecia catastral"), QStringLiteral("D,I,I,"));
            } catch (const ErrorSql &) {
            }
            // A choice left unmade and a query that failed end the same way: the box is still
            // empty and the check fails.
            if (t->text().trimmed().isEmpty()) {
                t->setFocus();
                return false;
            }
        }
        const QString ref = t->text().trimmed();
        // References that start with SINRC, in upper or lower case, stand for a property without
        // one and skip the check, as SINRC1 does. For others the question appears only when the
        // check fails; its default button is No, and a Yes lets the reference through.
        if (!ref.startsWith(QLatin1String("SINRC"), Qt::CaseInsensitive) && !Mutilidades::ValidaRefCatastral(ref)
            && ComunI::Mensaje(QStringLiteral("Referencia catastral errónea.\r\n¿Desea continuar de todas formas?"),
                               ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2)
                   == ComunI::vbNo) {
            t->setFocus();
            return false;
        }
        // The ownership lookup below needs a NIF that has passed its check. A full check has done
        // that already; a check of this box alone does it here. The reference has text by now, so
        // the directory is not read again.
        if (solo && !bloqueNif(true))
            return false;
        CompruebaInmueble(ref, Txttex(1)->text().trimmed());
    }
    if (todos) {
        if (Txttex(3)->text().trimmed().isEmpty())
            Txttex(3)->setText(QString::number(Edition::actual().ano()));
        TipoPerceptor(Txttex(1)->text());
    }
    return true;
}

void Frm180::CompruebaInmueble(const QString &ref, const QString &nif)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    // An ownership row without a year, null or 0, counts for any fiscal year, so it is enough to
    // keep the property window from opening.
    const bool hay = ModSQL::ExisteRegistro(
        QStringLiteral("SELECT ref FROM %1 WHERE ref = ? AND nif = ? AND (ejer = ? OR ejer IS NULL OR ejer = 0)")
            .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"))),
        {ref, nif, Edition::actual().ano()}, conn);
    if (hay)
        return;
    if (!AbreInmueble) {
        ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: frmInmueble"), ComunI::vbInformation);
        return;
    }
    AbreInmueble(ref, nif, false, Emp, Cif);
    AvisoDireccion();
}

void Frm180::DireccionInmueble()
{
    if (!ValidaCampos(14, false))
        return;
    if (!Txttex(14)->text().trimmed().isEmpty()) {
        if (AbreInmueble)
            AbreInmueble(Txttex(14)->text().trimmed(), Txttex(1)->text().trimmed(), true, Emp, Cif);
        else
            ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: frmInmueble"), ComunI::vbInformation);
        AvisoDireccion();
    }
    if (Qvtool2 && Frame->isEnabled())
        Txttex(14)->setFocus();
    else if (Grid->isEnabled())
        Grid->setFocus();
}

void Frm180::AvisoDireccion()
{
    // Starts from no warning: an empty reference, or a query that fails before a row is read, ends
    // with the sign off.
    MarcaAviso = QStringLiteral("N");
    const QString ref = Txttex(14)->text().trimmed();
    if (!ref.isEmpty()) {
        const QString conn = Mmain::Valores().ConnOrigen;
        Recordset rs;
        try {
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT situ, sig, dom, mun, cpro, cpos, tiponum FROM %1 WHERE ref = ?")
                               .arg(DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("refcat"))),
                           {ref}, conn);
            if (rs.Eof()) {
                MarcaAviso = QStringLiteral("S");
            } else {
                // Goes over the seven columns of the select by position, so the limit and the list
                // must change together. One blank column is enough to raise the warning.
                for (int c = 0; c < 7; ++c)
                    if (QvaRCom::NuloACadena(rs.campo(c)).trimmed().isEmpty())
                        MarcaAviso = QStringLiteral("S");
            }
        } catch (const ErrorSql &) {
        }
    }
    if (MarcaAviso == QLatin1String("S")) {
        // A running QTimer that is started again begins its interval anew; without the test above,
        // a reference typed quickly would keep the sign from blinking.
        if (!Timer->isActive())
            Timer->start();
    } else {
        Timer->stop();
        Aviso->hide();
        ImgAyu2->hide();
    }
}

void Frm180::DatosDirectorio(const QString &nif)
{
    QStringList d;
    const QStringList columnas{QStringLiteral("dir_ape1"), QStringLiteral("dir_ape2"),
                               QStringLiteral("dir_nom"), QStringLiteral("dir_nifrep")};
    // When the directory gives nothing, the boxes keep what they had. The positions read below
    // rely on d following the order of columnas.
    if (!LeeDirectorio(nif, columnas, d))
        return;
    Txttex(0)->setText(d.at(0));
    Txttex(15)->setText(d.at(1));
    Txttex(16)->setText(d.at(2));
    Txttex(2)->setText(d.at(3));
}

bool Frm180::eventFilter(QObject *o, QEvent *e)
{
    // Returning true consumes the click on the help mark. Other events go to the base class, since
    // the boxes are filtered through this same object.
    if (o == ImgAyu2 && e->type() == QEvent::MouseButtonRelease) {
        ComunI::Mensaje(QStringLiteral("Revise los datos de la dirección del inmueble faltan datos obligatorios"),
                        ComunI::vbInformation);
        return true;
    }
    return FrmRetenciones::eventFilter(o, e);
}
