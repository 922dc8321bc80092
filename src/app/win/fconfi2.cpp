/*
 * Builds the configuration form, loads it from several INI files, checks it and writes it back,
 * and offers a dialog that fills the server field from a list. The constructor reads the settings
 * into the widgets and then takes a snapshot of them; comparing the widgets with that snapshot
 * later tells whether there is anything unsaved. Both accepting and answering the closing question
 * lead to Graba, which validates the folders, stores the login and then the other keys, renews the
 * snapshot and runs start-up again. Engine, host, port and database are separate widgets but one
 * saved text, which PonServidor splits and TextoServidor joins. FrmLisServ writes straight into
 * the form that opened it, so that form must outlive the dialog.
 */
#include "app/win/fconfi2.h"
#include "app/mmain.h"
#include "app/win/arranque.h"
#include "data/ejecucion.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "models/comun/win/cambios_editor.h"
#include "ui/controls/qvtool.h"
#include "platform/rutas.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

namespace {
const QString kConfi = QStringLiteral("Confi");

// Callers take an empty result as "not set" and then try another file or a default.
QString lee(const QString &clave, const QString &fichero) { return FicIni::LeerValorIni(kConfi, clave, fichero); }

// A failed write leaves by exception, so Graba stops at that key and does not renew its snapshot:
// the typed changes still count as unsaved.
void graba(const QString &clave, const QString &valor, const QString &fichero)
{
    // The result of mkpath can be ignored: if the folder is still missing, the write below fails
    // and reports it.
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    if (!FicIni::GrabarValorIni(Valor(kConfi), clave, valor, fichero))
        throw ErrorIni(0, QStringLiteral("Grabar Valor en Fichero INI"),
                       QStringLiteral("No se puede escribir en el Fichero INI"), fichero);
}

bool marcado(const QString &v) { return ModSQL::EsMarcado(Valor(v)); }

// An empty text counts as no folder, so callers for which the folder is optional must test for
// empty first. The text is mapped only for the check; the field keeps what was typed.
bool existeCarpeta(const QString &t) { return !t.trimmed().isEmpty() && QFileInfo(Rutas::Mapea(t.trimmed())).isDir(); }

QString ficheroServidor()
{
    // Loading and saving both choose the file here, so the server is read back from where it was
    // written.
    return ModoDesarrollo::activo() ? Mmain::IniKardo() : Mmain::IniPrograma();
}

// Why a folder cannot be created, in the program's words (empty when unknown).
QString motivoCarpeta(const QString &ruta)
{
    QFileInfo f(ruta);
    if (f.exists())
        return f.isDir() ? QString() : QStringLiteral("hay un fichero con su nombre");
    // Climbs to the nearest ancestor that exists, since that is where the creation stopped. For
    // /a/b/c with only /a present, it goes from /a/b to /a. The second condition ends the loop at
    // the root, whose absolutePath is itself.
    QString arriba = f.absolutePath();
    while (!QFileInfo::exists(arriba) && QFileInfo(arriba).absolutePath() != arriba)
        arriba = QFileInfo(arriba).absolutePath();
    const QFileInfo a(arriba);
    if (!a.isDir())
        return QStringLiteral("hay un fichero en su camino, ") + a.absoluteFilePath();
    if (!a.isWritable())
        return QStringLiteral("no se puede escribir en la carpeta ") + a.absoluteFilePath();
    return QString();
}

// Returns the same edit, so a field can be created and given its browse button in one expression.
// The action belongs to the edit, which is how motorCambiado finds it again to hide it; padre is
// the connection's context, so the handler is not called once padre is gone.
QLineEdit *conLupa(QLineEdit *e, QWidget *padre, std::function<void()> f)
{
    QAction *a = e->addAction(padre->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    QObject::connect(a, &QAction::triggered, padre, std::move(f));
    return e;
}
}

FConfi2::FConfi2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FConfi2"));
    setWindowTitle(QStringLiteral("Datos de Configuración"));
    auto *raiz = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // Goes through the whole button range because the toolbar is shared: what is not used here has
    // to be hidden one by one.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Grabar || b == Qvtool::Cerrar);
    raiz->addWidget(Qvtool1);
    auto *titulo = new QLabel(QStringLiteral("Datos de configuración"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto *marco = new QGroupBox(QStringLiteral("Datos Configuración"), this);
    auto *form = new QFormLayout(marco);
    CmbMotor = new QComboBox(marco);
    CmbMotor->setObjectName(QStringLiteral("CmbMotor"));
    CmbMotor->addItems({QStringLiteral("SQLite - Carpeta de datos"), QStringLiteral("PostgreSQL - Servidor")});
    form->addRow(QStringLiteral("Motor de base de datos..............."), CmbMotor);
    txtConfSer = conLupa(new QLineEdit(marco), this, [this] { AbreListaServidores(); });
    txtConfSer->setObjectName(QStringLiteral("txtConfSer"));
    form->addRow(QStringLiteral("Carpeta de datos SQLite..............."), txtConfSer);
    txtPuerto = new QLineEdit(marco);
    txtPuerto->setObjectName(QStringLiteral("txtPuerto"));
    // An empty field is only an unfinished entry for the validator, so it can be left blank;
    // TextoServidor then keeps the port it got from the host text.
    txtPuerto->setValidator(new QIntValidator(1, 65535, txtPuerto));
    txtPuerto->setPlaceholderText(QStringLiteral("5432"));
    form->addRow(QStringLiteral("Puerto del servidor.................."), txtPuerto);
    txtBaseDatos = new QLineEdit(marco);
    txtBaseDatos->setObjectName(QStringLiteral("txtBaseDatos"));
    txtBaseDatos->setPlaceholderText(QStringLiteral("kardo"));
    form->addRow(QStringLiteral("Base de datos del servidor..........."), txtBaseDatos);
    txtLogin = new QLineEdit(marco);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    form->addRow(QStringLiteral("Usuario de la base de datos.........."), txtLogin);
    txtClave = new QLineEdit(marco);
    txtClave->setObjectName(QStringLiteral("txtClave"));
    txtClave->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Contraseña de la base de datos......."), txtClave);
    txtrNom = conLupa(new QLineEdit(marco), this, [this] {
        const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Carpeta Datos Vazorare:"));
        if (!c.isEmpty()) txtrNom->setText(c);
    });
    txtrNom->setObjectName(QStringLiteral("txtrNom"));
    form->addRow(QStringLiteral("Carpeta Datos Vazorare................"), txtrNom);
    txtrImp = conLupa(new QLineEdit(marco), this, [this] {
        const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Carpeta Módulos Impresión:"));
        if (!c.isEmpty()) txtrImp->setText(c);
    });
    txtrImp->setObjectName(QStringLiteral("txtrImp"));
    form->addRow(QStringLiteral("Carpeta Módulos Impresión............"), txtrImp);
    CmbPas = new QComboBox(marco);
    CmbPas->setObjectName(QStringLiteral("CmbPas"));
    // The order and the first character both matter: index 0 is tested as "no gateway" in several
    // places, and Graba stores only the leading digit.
    CmbPas->addItems({QStringLiteral("1 - Ninguna"), QStringLiteral("2 - LaCaixa")});
    form->addRow(QStringLiteral("Pasarela Bancaria.........................."), CmbPas);
    LblAeat = new QLabel(QStringLiteral("Carpeta Presentación Telemática..."), marco);
    TxtAeat = conLupa(new QLineEdit(marco), this, [this] {
        const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Carpeta Presentación Telemática:"));
        if (!c.isEmpty()) TxtAeat->setText(c);
    });
    TxtAeat->setObjectName(QStringLiteral("TxtAeat"));
    form->addRow(LblAeat, TxtAeat);
    Chkpago = new QCheckBox(QStringLiteral("Pago en Efectivo ( no tener en cuenta la Cta bancaria de la Empresa ) "), marco);
    ChkValida = new QCheckBox(QStringLiteral("Evitar la Validación en el envío telemático de los Vazorare"), marco);
    ChkCar = new QCheckBox(QStringLiteral("Generar los ficheros de Telemática en carpetas por año y modelo"), marco);
    ChkTime = new QCheckBox(QStringLiteral("Evitar mensaje en validación plataforma informativas de 'Time Out' "), marco);
    Chkpago->setObjectName(QStringLiteral("Chkpago"));
    ChkValida->setObjectName(QStringLiteral("ChkValida"));
    ChkCar->setObjectName(QStringLiteral("ChkCar"));
    ChkTime->setObjectName(QStringLiteral("ChkTime"));
    for (QCheckBox *c : {Chkpago, ChkValida, ChkCar, ChkTime})
        form->addRow(c);
    raiz->addWidget(marco);
    Qvpru = new QPushButton(QStringLiteral("&Prueba Conexión"), this);
    Qvpru->setObjectName(QStringLiteral("Qvpru"));
    raiz->addWidget(Qvpru, 0, Qt::AlignRight);

    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar) Acepta();
        else if (ev == Qvtool::EvCerrar) Cancela();
    });
    connect(Qvpru, &QPushButton::clicked, this, [this] { PruebaConexion(); });
    connect(CmbPas, qOverload<int>(&QComboBox::activated), this, &FConfi2::EligePasarela);
    // Unlike activated, this signal also fires when code changes the index, so a server loaded by
    // PonServidor adapts the fields too.
    connect(CmbMotor, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { motorCambiado(); });
    for (QLineEdit *e : {txtConfSer, txtrNom, txtrImp, TxtAeat})
        e->installEventFilter(this);
    ChkTime->installEventFilter(this);
    ChkValida->installEventFilter(this);
    CmbPas->installEventFilter(this);

    // Loading. Development mode without a server of its own shows the installation's.
    QString servidor = lee(QStringLiteral("NomServidor"), ficheroServidor());
    if (servidor.isEmpty() && ModoDesarrollo::activo())
        servidor = lee(QStringLiteral("NomServidor"), Mmain::IniPrograma());
    // The settings are spread over files: login and server come through Mmain, the data folder and
    // gateway from IniKardo, and the print folder, filing folder and check boxes from this family
    // file. Graba must write each key to the file it is read from.
    const QString familia = Mmain::IniAjustesFamilia();
    if (!servidor.isEmpty()) {
        PonServidor(servidor);
        txtLogin->setText(Mmain::LoginBd());
        txtClave->setText(Mmain::ClaveBd());
        const QString rutaDat = lee(QStringLiteral("RutaDat"), Mmain::IniKardo());
        txtrNom->setText(!rutaDat.isEmpty() ? rutaDat : QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("datos")));
    } else {
        // With no server saved, the fields start from the settings of another program of the
        // family, if one is found.
        ValoresIniciales();
    }
    // The family's settings as saved, whatever the server: a save never drops them.
    if (!servidor.isEmpty() || !lee(QStringLiteral("RutaInter"), familia).isEmpty()
        || !lee(QStringLiteral("RutaPdf"), familia).isEmpty()) {
        txtrImp->setText(lee(QStringLiteral("RutaPdf"), familia));
        const int i = ModSQL::BuscaEnLista({CmbPas->itemText(0), CmbPas->itemText(1)},
                                           lee(QStringLiteral("Pasarela"), Mmain::IniKardo()), 1, false);
        // A negative result becomes the first entry, because setCurrentIndex(-1) would leave the
        // combo box with nothing selected and Graba would store an empty code.
        CmbPas->setCurrentIndex(std::max(0, i));
        // The filing folder as this system names it (a Windows-form setting mapped).
        const QString aeat = lee(QStringLiteral("RutaInter"), familia);
        TxtAeat->setText(aeat.isEmpty() ? aeat : QDir::toNativeSeparators(Rutas::Mapea(aeat)));
        Chkpago->setChecked(marcado(lee(QStringLiteral("Efectivo"), familia)));
        ChkValida->setChecked(marcado(lee(QStringLiteral("NoValida"), familia)));
        ChkCar->setChecked(marcado(lee(QStringLiteral("CarSep"), familia)));
        ChkTime->setChecked(marcado(lee(QStringLiteral("TimeOut"), familia)));
    }
    // setCurrentIndex does not emit activated, so EligePasarela has not run for the loaded value
    // and the two boxes are disabled here.
    if (CmbPas->currentIndex() != 0) {
        Chkpago->setEnabled(false);
        ChkCar->setEnabled(false);
    }
    // Called explicitly because the signal fires only on a change: a form that stays on the
    // initial SQLite entry would otherwise keep the PostgreSQL fields enabled.
    motorCambiado();
    resize(std::max(640, sizeHint().width()), sizeHint().height());
    // Taken last, after motorCambiado may have emptied fields; taken earlier, those adjustments
    // would look like changes typed by the user.
    leido_ = Estado();
}

// One text per editable widget, in a fixed order, so two states compare as plain lists. A new
// field has to be added here as well, or its changes would be lost on closing without a question.
QStringList FConfi2::Estado() const
{
    QStringList e{QString::number(CmbMotor->currentIndex()), QString::number(CmbPas->currentIndex())};
    for (const QLineEdit *c : {txtConfSer, txtPuerto, txtBaseDatos, txtLogin, txtClave, txtrNom, txtrImp, TxtAeat})
        e << c->text();
    for (const QCheckBox *c : {Chkpago, ChkValida, ChkCar, ChkTime})
        e << (c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return e;
}

bool FConfi2::Cambiado() const { return Estado() != leido_; }

void FConfi2::motorCambiado()
{
    // Login, port and database apply only to PostgreSQL. Disabled fields keep their text, so
    // switching to SQLite and back does not lose them.
    const bool pg = CmbMotor->currentIndex() == 1;
    for (QLineEdit *e : {txtPuerto, txtBaseDatos, txtLogin, txtClave})
        e->setEnabled(pg);
    // The browse button chooses a data folder: a PostgreSQL host has none.
    for (QAction *a : txtConfSer->actions())
        a->setVisible(!pg);
    // The caption has no member of its own, so it is looked up through the form layout as the
    // label of the server field.
    if (auto *form = qobject_cast<QFormLayout *>(txtConfSer->parentWidget()->layout()))
        if (auto *etiqueta = qobject_cast<QLabel *>(form->labelForField(txtConfSer)))
            etiqueta->setText(pg ? QStringLiteral("Nombre Servidor PostgreSQL...........")
                                 : QStringLiteral("Carpeta de datos SQLite..............."));
    if (pg) {
        // A folder is no host name, and the SQL Server administrator's login no PostgreSQL role.
        const QString t = txtConfSer->text();
        // "/srv/datos" or "c:\datos" is emptied, while a plain host name stays. The removed text
        // does not come back when the engine is switched to SQLite again.
        if (t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')))
            txtConfSer->clear();
        if (txtLogin->text() == QLatin1String("sa"))
            txtLogin->clear();
    }
}

QString FConfi2::TextoServidor() const
{
    // Without a host the result is empty even if port or database are filled in, so no half-built
    // server text is saved.
    const QString t = txtConfSer->text().trimmed();
    if (t.isEmpty())
        return QString();
    if (CmbMotor->currentIndex() != 1)
        return QStringLiteral("SQLite:") + t;
    // A host typed as "host:port/database" still counts; the fields of their own hold.
    Mmain::Servidor sv = Mmain::AnalizaServidor(QStringLiteral("PostgreSQL:") + t);
    // The port field wins only when it holds a positive number. With "srv:6000" as host, an empty
    // port field keeps 6000 and a 5433 typed there replaces it.
    bool ok = false;
    const int puerto = txtPuerto->text().trimmed().toInt(&ok);
    if (ok && puerto > 0)
        sv.puerto = puerto;
    if (!txtBaseDatos->text().trimmed().isEmpty())
        sv.baseDatos = txtBaseDatos->text().trimmed();
    return Mmain::TextoServidor(sv);
}

void FConfi2::PonServidor(const QString &nomServidor)
{
    const Mmain::Servidor s = Mmain::AnalizaServidor(nomServidor);
    const QString t = nomServidor.trimmed();
    const int dos = t.indexOf(QLatin1Char(':'));
    // The prefix is removed only when it is an engine name. "SQLite:/srv/datos" has its colon at 6
    // and leaves "/srv/datos"; in "c:\datos" the colon is at 1 and "c" is no engine, so the whole
    // text stays.
    const QString resto = dos > 0 && (t.left(dos).compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0
                                      || t.left(dos).compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
                              ? t.mid(dos + 1) : t;
    // The engine is set before the texts: changing it can run motorCambiado, which may empty the
    // host field, and that must not hit the new value.
    CmbMotor->setCurrentIndex(s.sqlite || t.isEmpty() ? 0 : 1);
    // A text that cannot be parsed is shown as it stands, without its prefix, so the user can
    // correct it. Port and database are cleared, or those of the previous server would be joined
    // to this one.
    if (s.sqlite || !s.valido) {
        txtConfSer->setText(resto);
        txtPuerto->clear();
        txtBaseDatos->clear();
        return;
    }
    txtConfSer->setText(s.host);
    // The default port and database are shown as empty fields, which lets their placeholders
    // appear; 5433 would be shown as typed text.
    txtPuerto->setText(s.puerto == 5432 ? QString() : QString::number(s.puerto));
    txtBaseDatos->setText(s.baseDatos == QLatin1String("kardo") ? QString() : s.baseDatos);
}

// Takes over the settings of the first family file that exists, even if its keys are empty; the
// following ones are then not looked at. When there is none, the fields stay as they were.
void FConfi2::ValoresIniciales()
{
    const QString familia = Rutas::CarpetaFamilia();
    for (const char *nombre : {"Nomina.ini", "Kex.ini", "conta.ini"}) {
        const QString f = Rutas::Mapea(QDir(familia).filePath(QString::fromLatin1(nombre)));
        if (!QFileInfo::exists(f))
            continue;
        PonServidor(lee(QStringLiteral("NomServidor"), f));
        txtrNom->setText(lee(QStringLiteral("RutaNom"), f));
        const QString d = txtrNom->text();
        // The print folder is placed beside the data folder, accepting both kinds of separator
        // because the text may be in Windows form. For "c:\gestion\nomina" the last one is at 10,
        // so left(11) gives "c:\gestion\" and the result is "c:\gestion\Modelos". With no
        // separator the position is -1 and only "Modelos" remains.
        const int barra = std::max(d.lastIndexOf(QLatin1Char('\\')), d.lastIndexOf(QLatin1Char('/')));
        txtrImp->setText(d.left(barra + 1) + QStringLiteral("Modelos"));
        CmbPas->setCurrentIndex(0);
        TxtAeat->setText(QDir::toNativeSeparators(Rutas::Mapea(QStringLiteral("c:\\AEAT"))));
        for (QCheckBox *c : {Chkpago, ChkValida, ChkCar, ChkTime})
            c->setChecked(false);
        return;
    }
}

// Only empty fields, and only with folders of this machine that exist: the
// program's own data folder, and the print-modules folder beside it.
void FConfi2::ProponeCarpetas()
{
    // What the window proposes is no change of the user's.
    const bool intacto = !Cambiado();
    // Runs at the end of the method, after the proposals. If there were already changes, the
    // snapshot is left alone, so they are still asked about on closing.
    const auto alFinal = qScopeGuard([&] {
        if (intacto)
            leido_ = Estado();
    });
    if (txtrNom->text().trimmed().isEmpty()) {
        const QString datos = QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("datos"));
        if (QFileInfo(datos).isDir())
            txtrNom->setText(datos);
    }
    // Read again because the step above may just have filled it.
    const QString datos = txtrNom->text().trimmed();
    if (txtrImp->text().trimmed().isEmpty() && !datos.isEmpty()) {
        // For "/opt/kardo/datos" the parent is "/opt/kardo" and the folder tried is
        // "/opt/kardo/Modelos".
        const QString modelos = Rutas::Mapea(QFileInfo(Rutas::Mapea(datos)).absolutePath() + QStringLiteral("/Modelos"));
        if (QFileInfo(modelos).isDir())
            txtrImp->setText(modelos);
    }
}

// A gateway excludes the cash and separate-folder options: both are unticked as well as disabled,
// so Graba stores them as "N". Going back to index 0 enables them but does not restore their
// ticks.
void FConfi2::EligePasarela(int indice)
{
    if (indice != 0) {
        Chkpago->setChecked(false);
        ChkCar->setChecked(false);
        Chkpago->setEnabled(false);
        ChkCar->setEnabled(false);
        LblAeat->setText(QStringLiteral("Carpeta Presentación Pasarela........"));
    } else {
        Chkpago->setEnabled(true);
        ChkCar->setEnabled(true);
        LblAeat->setText(QStringLiteral("Carpeta Presentación Telemática..."));
    }
}

// Fields are numbered 0 data, 1 print modules, 2 filing, the same order as the array in Graba. The
// data folder is required; the other two may be empty. A false result has already been explained
// to the user, except when the user declined to create the folder, so callers only move the focus.
bool FConfi2::ValidaCampo(int campo)
{
    switch (campo) {
    case 0:
        if (!existeCarpeta(txtrNom->text())) {
            ComunI::Mensaje(QStringLiteral(" No existe el Directorio de Datos"), ComunI::vbCritical);
            return false;
        }
        return true;
    case 1:
        if (!txtrImp->text().trimmed().isEmpty() && !existeCarpeta(txtrImp->text())) {
            ComunI::Mensaje(QStringLiteral("No existe la Carpeta de Módulos de Impresión."), ComunI::vbCritical);
            return false;
        }
        return true;
    case 2:
        if (!TxtAeat->text().trimmed().isEmpty() && !existeCarpeta(TxtAeat->text())) {
            if (ComunI::Mensaje(QStringLiteral("La Carpeta de Presentación telemática no Existe\n¿Creamos la Carpeta?"), 36)
                != ComunI::vbYes)
                return false;
            // Creates the mapped path, the same one existeCarpeta looked for; creating the raw
            // text could make a folder that the next check does not find.
            const QString carpeta = Rutas::Mapea(TxtAeat->text().trimmed());
            if (QDir().mkpath(carpeta))
                return true;
            // The cause is worked out only after the failure, because mkpath itself gives none.
            const QString motivo = motivoCarpeta(carpeta);
            ComunI::Mensaje(QStringLiteral("No se ha podido crear la carpeta ") + carpeta
                                + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo) + QLatin1Char('.'),
                            ComunI::vbCritical);
            return false;
        }
        return true;
    default:
        return true;
    }
}

bool FConfi2::PruebaConexion()
{
    // An empty box names no server: the default data folder would be tested in its place.
    if (txtConfSer->text().trimmed().isEmpty()) {
        ComunI::Mensaje(CmbMotor->currentIndex() == 1 ? QStringLiteral("Indique el nombre del servidor PostgreSQL.")
                                                      : QStringLiteral("Indique la carpeta de datos SQLite."),
                        ComunI::vbExclamation);
        txtConfSer->setFocus();
        return false;
    }
    // A failure has already been told, with its cause, by the test itself.
    const bool ok = Mmain::PruebaServidor(TextoServidor(), txtLogin->text(), txtClave->text());
    if (ok)
        ComunI::Mensaje(QStringLiteral("Prueba de conexión CORRECTA"), 0);
    return ok;
}

// Graba comes before close() because it renews the snapshot: closeEvent then finds nothing changed
// and does not ask about what was just saved.
bool FConfi2::Acepta()
{
    if (!Graba())
        return false;
    close();
    return true;
}

bool FConfi2::Graba()
{
    // The positions must match the field numbers of ValidaCampo, so that the focus lands on the
    // field that failed. All checks come before the first write, so a bad folder leaves the
    // settings untouched.
    QLineEdit *campos[3] = {txtrNom, txtrImp, TxtAeat};
    for (int i = 0; i < 3; ++i)
        if (!ValidaCampo(i)) {
            campos[i]->setFocus();
            return false;
        }
    // The login first: when it cannot be kept, no other setting changes.
    if (CmbMotor->currentIndex() == 1) {
        for (QLineEdit *c : {txtLogin, txtClave}) {
            // A negative position means that the whole text can be stored.
            const qsizetype malo = FicIni::PosicionNoGrabable(c->text());
            if (malo < 0)
                continue;
            // The character is shown in the message, except a line break, which is named in words.
            // One outside the basic plane takes two QChar units, so both are cut out together.
            // Positions are told from 1: index 0 is shown as 1.
            const QChar ch = c->text().at(malo);
            ComunI::Mensaje(QStringLiteral("%1 no se puede guardar: %2 en la posición %3 no se puede escribir en el fichero de"
                                           " ajustes (solo admite los caracteres de Windows-1252).")
                                .arg(c == txtLogin ? QStringLiteral("El usuario") : QStringLiteral("La contraseña"),
                                     ch == QLatin1Char('\r') || ch == QLatin1Char('\n') ? QStringLiteral("un salto de línea")
                                                                                       : QStringLiteral("«") + c->text().mid(malo, ch.isHighSurrogate() ? 2 : 1) + QStringLiteral("»"))
                                .arg(malo + 1),
                            ComunI::vbExclamation);
            c->setFocus();
            return false;
        }
    }
    // With SQLite the condition ends at its first half, so the stored PostgreSQL login is left as
    // it was.
    if (CmbMotor->currentIndex() == 1 && !Mmain::GrabaCredenciales(txtLogin->text(), txtClave->text()))
        throw ErrorIni(0, QStringLiteral("Grabar Valor en Fichero INI"),
                       QStringLiteral("No se puede escribir en el Fichero INI"), Mmain::FicheroCredenciales());
    graba(QStringLiteral("NomServidor"), TextoServidor(), ficheroServidor());
    // The family file below is this window's, not a launcher's.
    graba(QStringLiteral("ConfiguracionPropia"), QStringLiteral("S"), Mmain::IniKardo());
    graba(QStringLiteral("RutaDat"), txtrNom->text(), Mmain::IniKardo());
    graba(QStringLiteral("RutaPdf"), txtrImp->text(), Mmain::IniAjustesFamilia());
    // Only the code is stored: "2 - LaCaixa" is saved as "2".
    graba(QStringLiteral("Pasarela"), CmbPas->currentText().left(1), Mmain::IniKardo());
    graba(QStringLiteral("RutaInter"), TxtAeat->text(), Mmain::IniAjustesFamilia());
    auto sn = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    graba(QStringLiteral("Efectivo"), sn(Chkpago), Mmain::IniAjustesFamilia());
    graba(QStringLiteral("NoValida"), sn(ChkValida), Mmain::IniAjustesFamilia());
    graba(QStringLiteral("CarSep"), sn(ChkCar), Mmain::IniAjustesFamilia());
    graba(QStringLiteral("TimeOut"), sn(ChkTime), Mmain::IniAjustesFamilia());
    // Saved; a server the settings do not reach has been said, and the window
    // stays open to correct them.
    leido_ = Estado();
    // A false result does not undo the save. The keys are written and the snapshot is renewed, so
    // closing the window afterwards asks nothing unless a field is changed again.
    if (!Mmain::Inicio(true)) {
        txtConfSer->setFocus();
        return false;
    }
    return true;
}

// Goes through closeEvent, which is where unsaved changes are asked about.
void FConfi2::Cancela() { close(); }

// Typed changes are not dropped unasked: "Sí" saves them (and the window closes only
// when the save worked), "No" leaves them, "Cancelar" stays.
void FConfi2::closeEvent(QCloseEvent *e)
{
    // A window that is not visible closes without asking. The saving step calls Graba and not
    // Acepta, which would call close() again from inside this close; Atiende deals with the errors
    // Graba may throw, such as a settings file that cannot be written, so they do not leave the
    // event handler.
    if (!CambiosEditor::PuedeDejar(isVisible() && Cambiado(), [this] { return Arranque::Atiende([this] { return Graba(); }); })) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void FConfi2::AbreListaServidores()
{
    // Created without a parent and deleted by its own closing, so the pointer must not be used
    // after Abre.
    auto *l = new FrmLisServ(this);
    l->setAttribute(Qt::WA_DeleteOnClose);
    Ventanas::Abre(l, true);
    txtConfSer->setFocus();
}

// Returning true swallows the event; whatever is not handled falls through to the base class and
// reaches the widget as usual.
bool FConfi2::eventFilter(QObject *o, QEvent *e)
{
    // Does not return, so the field still receives its focus event.
    if (o == txtrNom && e->type() == QEvent::FocusIn)
        ProponeCarpetas();
    // The payment list: Up (its press swallowed) goes back to the print-modules
    // folder when released; Enter goes on to the filing folder.
    if (o == CmbPas && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Without this, the combo box would take Up as choosing the previous entry and change the
        // gateway.
        if (tecla == Qt::Key_Up) {
            if (e->type() == QEvent::KeyRelease)
                txtrImp->setFocus();
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && e->type() == QEvent::KeyPress) {
            TxtAeat->setFocus();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Only an empty field opens the list; with text in it, Enter falls through to the edit.
        if (enter && o == txtConfSer && txtConfSer->text().isEmpty()) {
            AbreListaServidores();
            return true;
        }
        if (enter && o == txtrNom) {
            // Enter in the data folder accepts the whole form and does not just move on. Graba
            // validates all three folders again, but a bad data folder stops here, so its message
            // appears once.
            if (ValidaCampo(0)) Acepta();
            return true;
        }
        if (enter && o == txtrImp) {
            // The focus stays on the field until its folder is valid or the field is empty.
            if (ValidaCampo(1)) focusNextChild();
            return true;
        }
        if (enter && o == TxtAeat) {
            if (ValidaCampo(2)) focusNextChild();
            return true;
        }
        // The last check box accepts the form. With a gateway chosen ChkCar is disabled, and then
        // Enter on ChkValida accepts too.
        if (enter && (o == ChkTime || (o == ChkValida && !ChkCar->isEnabled()))) {
            Acepta();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Receives only the keys that the focused child did not take.
void FConfi2::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown) { Acepta(); return; }
    if (e->key() == Qt::Key_Escape) { Cancela(); return; }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- server list

FrmLisServ::FrmLisServ(FConfi2 *config, QWidget *parent) : QDialog(parent), config_(config)
{
    setObjectName(QStringLiteral("FrmLisServ"));
    setWindowTitle(QStringLiteral(" Lista de Servidores Sql"));
    auto *l = new QVBoxLayout(this);
    Lblmen = new QLabel(QStringLiteral("Cargando servidores espere ......"), this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto *botones = new QHBoxLayout;
    Cmdaceptar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
    botones->addStretch();
    botones->addWidget(Cmdaceptar);
    botones->addWidget(Cmdsalir);
    l->addWidget(Lblmen);
    l->addWidget(List1);
    l->addLayout(botones);
    // Shown only while Carga is working.
    Lblmen->hide();
    connect(Cmdaceptar, &QPushButton::clicked, this, &FrmLisServ::Selecciona);
    connect(Cmdsalir, &QPushButton::clicked, this, &FrmLisServ::Sale);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmLisServ::Selecciona);
    resize(420, 300);
}

// Collects the candidates in order: the data folder beside the program, the one in the current
// settings, then the PostgreSQL servers named in the program's and the family's files. It only
// reads settings and looks at folders; no server is contacted, so being listed does not mean that
// it answers.
QStringList FrmLisServ::Servidores()
{
    QStringList r;
    // Duplicates are found ignoring case, and the first spelling added is the one kept.
    auto anade = [&r](const QString &s) {
        const QString t = s.trimmed();
        if (!t.isEmpty() && !r.contains(t, Qt::CaseInsensitive)) r << t;
    };
    const QString datos = QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("datos"));
    if (QFileInfo(datos).isDir())
        anade(Mmain::ServidorSqlite(datos));
    if (!Mmain::Valores().RutaDat.isEmpty() && QFileInfo(Mmain::Valores().RutaDat).isDir())
        anade(Mmain::ServidorSqlite(Mmain::Valores().RutaDat));
    QStringList nombrados{lee(QStringLiteral("NomServidor"), Mmain::IniPrograma()),
                          lee(QStringLiteral("NomServidor"), Mmain::IniKardo())};
    for (const char *f : {"Nomina.ini", "Kex.ini", "conta.ini"})
        nombrados << lee(QStringLiteral("NomServidor"),
                         Rutas::Mapea(QDir(Rutas::CarpetaFamilia()).filePath(QString::fromLatin1(f))));
    // One key may hold several servers separated by semicolons; "a;b;" gives three parts, and the
    // empty last one is skipped in the loop below.
    nombrados << lee(QStringLiteral("Servidores"), Mmain::IniKardo()).split(QLatin1Char(';'));
    for (const QString &s : nombrados) {
        if (s.trimmed().isEmpty()) continue;
        const Mmain::Servidor sv = Mmain::AnalizaServidor(s);
        // SQLite entries are left out, since data folders are added above only if they exist.
        // Building the text again from its parts makes spellings that parse alike fall together as
        // one entry.
        if (sv.valido && !sv.sqlite)
            anade(Mmain::TextoServidor(sv));
    }
    return r;
}

void FrmLisServ::Carga()
{
    Lblmen->show();
    // Lets the waiting label be painted before the search, which runs on this same thread and
    // would otherwise keep it from appearing.
    QApplication::processEvents();
    List1->clear();
    List1->addItems(Servidores());
    Lblmen->hide();
}

// The list is rebuilt at each showing, so settings changed in the meantime are picked up.
void FrmLisServ::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Carga();
}

void FrmLisServ::Selecciona()
{
    // The current item may exist without being selected, so both are required before its text is
    // used.
    if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
        interaccion().mensajeSistema(QStringLiteral("Debe elegir el Servidor de Sql al que conectarse"),
                                     windowTitle(), ComunI::vbInformation);
        List1->setFocus();
        return;
    }
    // Fills engine, host, port and database in one go; nothing is saved until the form itself is
    // accepted.
    config_->PonServidor(List1->currentItem()->text());
    accept();
}

// Leaving this way is more than a cancel: it also empties the server field of the form.
void FrmLisServ::Sale()
{
    config_->txtConfSer->clear();
    reject();
}

void FrmLisServ::keyPressEvent(QKeyEvent *e)
{
    // Escape is taken before the base class, whose own handling would reject the dialog without
    // passing through Sale. Enter chooses a server only while the list has the focus; elsewhere
    // QDialog handles it.
    if (e->key() == Qt::Key_Escape) { Sale(); return; }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && List1->hasFocus()) { Selecciona(); return; }
    QDialog::keyPressEvent(e);
}
