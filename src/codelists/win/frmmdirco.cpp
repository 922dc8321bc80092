#include "codelists/win/frmmdirco.h"

#include "data/valores_programa.h"
#include "codelists/mdirco.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/modctrl.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Columns of the list's query.
enum Col {
    cNDir = 0, cNif = 1, cNom = 2, cSig = 3, cDom = 4, cNum = 5, cPis = 6, cPue = 7, cEsc = 8, cPob = 9, cPro = 10,
    cCpo = 11, cTel = 12, cFax = 13, cEmail = 14, cCPro = 15, cCMun = 16, cPrin = 17, cBaja = 18, cEnv = 19
};

constexpr int kBotonPrincipal = 13;   // HabiBoton index of extra button 2

const QString kSinPrincipal = QStringLiteral(
    "No tiene asignada ninguna dirección principal al Nif. Debería asignar una de las direcciones como principal.");
const QString kSinPrincipalSalir = QStringLiteral(
    "No tiene asignada ninguna dirección principal al Nif. Debe asignar una de las direcciones como principal antes de salir.");

}

frmMDirCo::frmMDirCo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMDirCo"));
    setWindowTitle(QStringLiteral("Direcciones"));
    resize(760, 520);

    LblTitulo = new QLabel(QStringLiteral("Selección de direcciones."), this);
    QFont f = LblTitulo->font();
    f.setBold(true);
    LblTitulo->setFont(f);
    Lblnom = new QLabel(QStringLiteral(" "), this);
    Lblnom->setObjectName(QStringLiteral("Lblnom"));

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior,
                            Qvtool::Siguiente, Qvtool::Extra3, Qvtool::Grabar, Qvtool::Pantalla, Qvtool::Datos})
        Qvtool1->setBotonVisible(b, false);
    Qvtool1->setExtra(1, QStringLiteral("Selección"), QString(), 13);
    Qvtool1->setExtra(2, QStringLiteral("Principal"), QStringLiteral("Establecer como dirección Principal"), 2);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Nueva(); break;
        case Qvtool::EvCerrar: Salir(); break;
        case Qvtool::EvExtra1: Seleccion(); break;
        case Qvtool::EvExtra2: HacerPrincipal(); break;
        default: break;
        }
    });

    tdbDir = new GridDatos(this);
    tdbDir->setObjectName(QStringLiteral("tdbDir"));
    tdbDir->setToolTip(QStringLiteral("Nueva dirección: [INSERT] ó Botón Añadir. Seleccionar dirección [ENTER] o Boton Selección"));
    tdbDir->installEventFilter(this);
    tdbDir->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tdbDir, &QAbstractItemView::doubleClicked, this, &frmMDirCo::Seleccion);
    connect(tdbDir, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (PreparaMenu()) mnudirecc->popup(tdbDir->viewport()->mapToGlobal(p));
    });
    qvAyu = new QvMensa(this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));

    Picdir = new QWidget(this);
    Picdir->setObjectName(QStringLiteral("Picdir"));
    auto *g = new QGridLayout(Picdir);
    auto caja = [this, g](txtLetras *&t, const char *nombre, const char *campo, const QString &etiqueta, int fila, int col) {
        t = new txtLetras(Picdir);
        t->setObjectName(QLatin1String(nombre));
        t->setDataField(QLatin1String(campo));
        g->addWidget(new QLabel(etiqueta, Picdir), fila, col);
        g->addWidget(t, fila, col + 1);
    };
    caja(txtSig, "txtSig", "Dir_Sig", QStringLiteral("Sig"), 0, 0);
    txtSig->setMaxLength(2);
    txtSig->setToolTip(QStringLiteral("Signatura de la calle."));
    caja(txtDom, "txtDom", "Dir_Dom", QStringLiteral("Nombre de la Calle, Av. etc. "), 0, 2);
    caja(txtNum, "txtNum", "Dir_Num", QStringLiteral("Num"), 1, 0);
    caja(txtPis, "txtPis", "Dir_Pis", QStringLiteral("Piso"), 1, 2);
    caja(txtPue, "txtPue", "Dir_pue", QStringLiteral("Puer"), 1, 4);
    caja(txtEsc, "txtEsc", "Dir_esc", QStringLiteral("Esc"), 1, 6);
    caja(txtCP, "txtCP", "Dir_Cpo", QStringLiteral("Cód.Pos...."), 2, 0);
    caja(txtPob, "txtPob", "Dir_pob", QStringLiteral("Población.."), 2, 2);
    caja(txtPro, "txtPro", "Dir_Pro", QStringLiteral("Provincia..."), 3, 0);
    caja(txtTel, "txtTel", "Dir_tel", QStringLiteral("Teléfono.."), 3, 2);
    caja(txtFax, "txtFax", "Dir_Fax", QStringLiteral("Fax.."), 3, 4);
    caja(txtCProv, "txtCProv", "Dir_CPro", QStringLiteral("C.Prov."), 4, 0);
    caja(txtCMun, "txtCMun", "Dir_CMun", QStringLiteral("C. Mun."), 4, 2);
    caja(Temail, "Temail", "Dir_email", QStringLiteral("Email ......."), 5, 0);
    caja(Tnif, "Tnif", "Dir_nif", QStringLiteral("N.I.F."), 5, 2);
    tNDir = new class txtNum(Picdir);
    tNDir->setObjectName(QStringLiteral("tNDir"));
    tNDir->setDataField(QStringLiteral("Dir_NDir"));
    tNDir->setEnteros(3);
    tNDir->setDecimales(0);
    tNDir->setValor(-1);
    g->addWidget(tNDir, 5, 4);
    Picdir->setEnabled(false);

    Cmdest = new QvBoton(QStringLiteral("Establecer Dirección de envío"), this);
    Cmdest->setObjectName(QStringLiteral("Cmdest"));
    Cmdest->setAutoDefault(false);
    connect(Cmdest, &QPushButton::clicked, this, &frmMDirCo::EstableceEnvio);

    auto *leyendaImg = new QLabel(this);
    leyendaImg->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    auto *leyenda = new QLabel(QStringLiteral("Dirección principal"), this);

    mnudirecc = new QMenu(this);
    mnudirecc->setObjectName(QStringLiteral("mnudirecc"));
    mnuDarBaja = mnudirecc->addAction(QStringLiteral("Dar de Baja"));
    mnuDarBaja->setObjectName(QStringLiteral("mnuDarBaja"));
    mnuActivar = mnudirecc->addAction(QStringLiteral("Activar"));
    mnuActivar->setObjectName(QStringLiteral("mnuActivar"));
    connect(mnuDarBaja, &QAction::triggered, this, &frmMDirCo::DarDeBaja);
    connect(mnuActivar, &QAction::triggered, this, &frmMDirCo::Activar);

    auto *cab = new QHBoxLayout;
    cab->addWidget(LblTitulo);
    cab->addWidget(Lblnom, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(leyendaImg);
    pie->addWidget(leyenda);
    pie->addStretch(1);
    pie->addWidget(Cmdest);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(cab);
    v->addWidget(tdbDir, 1);
    v->addWidget(Picdir);
    v->addLayout(pie);
    v->addWidget(qvAyu);
}

frmMDirCo::~frmMDirCo() = default;

const Recordset &frmMDirCo::lista() const { return tdbDir->modelo()->recordset(); }

QString frmMDirCo::Actual(const QString &campo) const
{
    const QModelIndex i = tdbDir->currentIndex();
    const Recordset &rs = lista();
    const int f = i.isValid() ? tdbDir->modelo()->filaOrigen(i.row()) : -1;
    if (f < 0 || f >= rs.filas().size()) return {};
    const int c = rs.nombresCampos().indexOf(QRegularExpression(QLatin1Char('^') + campo + QLatin1Char('$'),
                                                                QRegularExpression::CaseInsensitiveOption));
    if (c < 0) return {};
    return QvaRCom::NuloACadena(Valor::desdeVariant(rs.filas().at(f).value(c)));
}

void frmMDirCo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
    if (primeraVez_) {
        primeraVez_ = false;
        if (nDirPrincipal_ == -1)
            QTimer::singleShot(0, this, [] { ComunI::Mensaje(kSinPrincipal, ComunI::vbInformation); });
    }
}

void frmMDirCo::carga()
{
    ComunI::HabilitaAnterior(false, this);
    CargaGrid();
    const bool todas = Todas;
    const ValoresPrograma &v = Mmain::Valores();
    tdbDir->setColumnHidden(cEnv, v.Apli != QLatin1String("F"));
    tdbDir->setColumnHidden(cBaja, !todas);
    tdbDir->setColumnWidth(cPro, (todas ? 1710 : 2055) / Familia::kTwips);
    Cmdest->setVisible(v.Apli == QLatin1String("F") && !Repres);
    puedeCerrar_ = false;
    cambiado_ = false;
    Lblnom->setText(QStringLiteral(" "));
    Tag.clear();
    if (lista().RecordCount() > 0) {
        tdbDir->setCurrentIndex(tdbDir->modelo()->index(0, 0));
        Lblnom->setText(QLatin1Char(' ') + Actual(QStringLiteral("dir_Nom")));
    }
    nDirPrincipal_ = MDirCo::DamePrincipal(NIF);
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Primero), true);
    hayBase_ = FrmBase != nullptr;
}

void frmMDirCo::CargaGrid()
{
    const ModSQL::Sentencia lista = MDirCo::SqlLista(NIF, Todas, NDirEnv);
    sql_ = lista.sql;
    ComGrid::ConsultaGrid q(Mmain::Valores().ConnZavoruzadi,
                            ComGrid::SentenciaGrid{lista.sql, QString(), QString(), lista.parametros});
    q.abre();
    const int fila = tdbDir->currentIndex().isValid() ? tdbDir->currentIndex().row() : 0;
    tdbDir->cargaRecordset(q.rs());
    ModeloRecordset *m = tdbDir->modelo();
    for (int c = 0; c < m->columnCount(); ++c) {
        const bool visible = c == cNDir || c == cNif || c == cDom || c == cPob || c == cPro || c == cPrin
                             || c == cBaja || c == cEnv;
        tdbDir->setColumnHidden(c, !visible);
    }
    m->ponCabecera(cNDir, QStringLiteral("N"));
    m->ponCabecera(cNif, QStringLiteral("N.I.F."));
    m->ponCabecera(cDom, QStringLiteral("Domicilio"));
    m->ponCabecera(cPob, QStringLiteral("Población"));
    m->ponCabecera(cPro, QStringLiteral("Provincia"));
    m->ponCabecera(cPrin, QStringLiteral("P"));
    m->ponCabecera(cBaja, QStringLiteral("B"));
    m->ponCabecera(cEnv, QStringLiteral("En"));
    for (int c : {int(cPrin), int(cBaja), int(cEnv)}) m->ponColumnaMarca(c, true);
    tdbDir->setColumnHidden(cEnv, Mmain::Valores().Apli != QLatin1String("F"));
    tdbDir->setColumnHidden(cBaja, !Todas);
    if (m->rowCount() > 0)
        tdbDir->setCurrentIndex(m->index(qMin(fila, m->rowCount() - 1), 0));
    connect(tdbDir->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmMDirCo::filaCambiada,
            Qt::UniqueConnection);
    filaCambiada();
}

void frmMDirCo::filaCambiada()
{
    MuestraDetalle();
    if (tdbDir->currentIndex().isValid()) {
        Lblnom->setText(Actual(QStringLiteral("dir_Nom")));
        Qvtool1->HabiBoton(kBotonPrincipal, Actual(QStringLiteral("Prin")) != QLatin1String("S"));
    }
    const bool hay = lista().RecordCount() > 0;
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Extra1), hay);
}

void frmMDirCo::MuestraDetalle()
{
    const QModelIndex i = tdbDir->currentIndex();
    if (lista().RecordCount() <= 0 || !i.isValid()) {
        ModCtrl1::LimpiaControles(this, QStringLiteral("Picdir"), false, false);
    } else {
        Recordset rs = lista();
        rs.irA(tdbDir->modelo()->filaOrigen(i.row()));
        ModSQL::CargaControlesRs(this, rs, QStringLiteral("Picdir"));
    }
    Picdir->setEnabled(false);
}

void frmMDirCo::CompruebaPrincipal()
{
    nDirPrincipal_ = MDirCo::DamePrincipal(NIF);
    if (nDirPrincipal_ == -1)
        ComunI::Mensaje(kSinPrincipalSalir, ComunI::vbInformation);
    // Whether the returned address (or, without one, the opener's) is the principal one.
    const int comparado = Tag.isEmpty() ? Ndir : Tag.toInt();
    DirPrincipal = nDirPrincipal_ != -1 && nDirPrincipal_ == comparado;
    if (nDirPrincipal_ != -1) {
        puedeCerrar_ = true;
        termina();
    }
}

void frmMDirCo::Salir() { CompruebaPrincipal(); }

void frmMDirCo::Seleccion()
{
    if (!tdbDir->currentIndex().isValid()) return;
    Tag = Actual(QStringLiteral("dir_ndir"));
    Salir();
}

void frmMDirCo::Nueva()
{
    Tag = MDirCo::NuevoNumero(NIF);
    Salir();
}

void frmMDirCo::HacerPrincipal()
{
    if (!tdbDir->currentIndex().isValid()) return;
    if (Actual(QStringLiteral("Baja")) == QLatin1String("S")) {
        ComunI::Mensaje(QStringLiteral("No se puede establecer la dirección seleccionada como dirección principal, ya que esta no está activa. "),
                        ComunI::vbInformation);
        return;
    }
    if (ComunI::Mensaje(QStringLiteral("¿Desea establecer la dirección actual como dirección principal?"),
                        ComunI::vbQuestion + ComunI::vbYesNo) != ComunI::vbYes)
        return;
    try {
        MDirCo::EstablecePrincipal(NIF, Actual(QStringLiteral("dir_ndir")).toInt());
    } catch (const ErrorSql &) {
        return;
    }
    cambiado_ = true;
    CargaGrid();
}

void frmMDirCo::cambiaBaja(bool baja)
{
    const QString texto = baja ? QStringLiteral("Con esta operación se ocultará la dirección seleccionada.")
                               : QStringLiteral("Con esta operación se activará nuevamente la dirección seleccionada.");
    if (ComunI::Mensaje(texto + QStringLiteral("\r\n¿Desea continuar con el proceso?."), ComunI::vbQuestion + ComunI::vbYesNo)
        != ComunI::vbYes)
        return;
    try {
        MDirCo::CambiaBaja(Actual(QStringLiteral("dir_nif")), int(Actual(QStringLiteral("dir_ndir")).toDouble()), baja);
    } catch (const ErrorSql &) {
        return;
    }
    cambiado_ = true;
    CargaGrid();
}

void frmMDirCo::DarDeBaja() { cambiaBaja(true); }
void frmMDirCo::Activar() { cambiaBaja(false); }

bool frmMDirCo::PreparaMenu()
{
    if (lista().RecordCount() <= 0 || !tdbDir->currentIndex().isValid()) return false;
    const bool baja = Actual(QStringLiteral("Baja")) == QLatin1String("S");
    mnuActivar->setVisible(baja);
    mnuDarBaja->setVisible(!baja);
    return Actual(QStringLiteral("Prin")) != QLatin1String("S");
}

void frmMDirCo::EstableceEnvio()
{
    if (!tdbDir->currentIndex().isValid()) return;
    const QString numero = QString::number(int(tNDir->Valor()));
    if (Actual(QStringLiteral("dir_ndir")).toInt() == NDirEnv) {
        if (Empresas) {
            Tag = numero;
            puedeCerrar_ = true;
            termina();
        } else {
            interaccion().mensajeSistema(QStringLiteral("La dirección de envío es la actual."), ComunI::TituloDefecto(),
                                         ComunI::vbInformation);
            tdbDir->setFocus();
        }
        return;
    }
    if (ComunI::Mensaje(QStringLiteral("¿Desea establecer la dirección actual como dirección de envío ?"), ComunI::vbYesNo)
        != ComunI::vbYes) {
        tdbDir->setFocus();
        return;
    }
    if (hayBase_) {
        try {
            MDirCo::EstableceEnvio(CodCli, numero.toInt(), Repres);
        } catch (const ErrorSql &) {
            return;
        }
        if (QObject *caja = FrmBase->findChild<QObject *>(Repres ? QStringLiteral("txtNDirRep") : QStringLiteral("txtNDirEnv")))
            caja->setProperty("text", numero);
    } else {
        Tag = numero;
    }
    puedeCerrar_ = true;
    termina();
}

void frmMDirCo::termina()
{
    if (cambiado_ && hayBase_ && Mmain::Valores().Apli == QLatin1String("F") && !Repres)
        QMetaObject::invokeMethod(FrmBase, "CargaDir");
    ComunI::HabilitaAnterior(true, this);
    done(QDialog::Accepted);
}

void frmMDirCo::reject() { Salir(); }

void frmMDirCo::closeEvent(QCloseEvent *e)
{
    // The close box does nothing until an action has allowed closing.
    if (!puedeCerrar_) e->ignore();
    else QDialog::closeEvent(e);
}

void frmMDirCo::ayuda()
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString ruta = v.RutaApp + QStringLiteral("/Ayucon/ManualConta10.pdf");
    if (QFileInfo::exists(ruta)) {
        Mmain::Progreso(true, QStringLiteral("Abriendo Pdf...."));
        Mutilidades::AbreDocumento(ruta);
        Mmain::Progreso(false, QString());
    } else {
        interaccion().mensajeSistema(QStringLiteral("No existe el fichero de ayuda: ") + ruta
                                         + QStringLiteral("Consulte con su distribuidor ") + v.NomProveedor,
                                     ComunI::TituloDefecto(), ComunI::vbInformation);
    }
}

bool frmMDirCo::eventFilter(QObject *o, QEvent *e)
{
    if (o == tdbDir && e->type() == QEvent::FocusIn)
        qvAyu->setMensaje(tdbDir->toolTip());
    if (o == tdbDir && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Seleccion();
            return true;
        }
        if (k == Qt::Key_Insert) {
            if (Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Primero))) Nueva();
            return true;
        }
        if (k == Qt::Key_F1) {
            ayuda();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace VentanaDirecciones {

ResultadoDirecciones MuestraVentana(const PeticionDirecciones &p)
{
    auto *w = new frmMDirCo;
    static_cast<PeticionDirecciones &>(*w) = p;
    Ventanas::Abre(w, true);
    ResultadoDirecciones r{w->Tag, w->DirPrincipal};
    delete w;
    return r;
}

void InstalaVentana() { Instala(&MuestraVentana); }

}
