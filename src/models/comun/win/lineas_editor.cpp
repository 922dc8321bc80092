#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>

namespace LineasEditor {

QLabel *Etiqueta(const QString &texto, QWidget *padre, const QString &nombre)
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

void MuestraEmpresa(long emp, const Cajas &c, QString &nif, int &ndir)
{
    c.LblEje->setText(QString::number(Edition::actual().ano()));
    c.Txtemp->setText(QString::number(emp));
    QString n, modo;
    int d = 0;
    c.Lblnemp->setText(QStringLiteral(" ") + ComunMod::DatosEmpresa(emp, n, d, modo));
    nif = n;
    ndir = d;
}

txtLetras *Texto(const QWidget *ventana, int i)
{
    return i < 0 ? nullptr : ventana->findChild<txtLetras *>(QStringLiteral("Txttex(%1)").arg(i));
}

txtNum *Numero(const QWidget *ventana, int i)
{
    return i < 0 ? nullptr : ventana->findChild<txtNum *>(QStringLiteral("Txtnum(%1)").arg(i));
}

int Filas(const QAbstractItemView *rejilla) { return rejilla && rejilla->model() ? rejilla->model()->rowCount() : 0; }

int IndiceClave(const QString &letra, char ultima)
{
    const QString l = letra.trimmed().toUpper();
    if (l.size() != 1 || l.at(0) < QLatin1Char('A') || l.at(0) > QLatin1Char(ultima))
        return 0;
    return l.at(0).unicode() - 'A' + 1;
}

void ColumnasLineas(GridDatos *rejilla, const QStringList &cabeceras)
{
    constexpr int tw = Familia::kTwips;
    ModeloRecordset *m = rejilla->modelo();
    for (int c = 0; c < m->columnCount(); ++c) {
        rejilla->setColumnHidden(c, c >= cabeceras.size());
        if (c < cabeceras.size())
            m->ponCabecera(c, cabeceras.at(c));
    }
    rejilla->setColumnWidth(0, 800 / tw);
    rejilla->setColumnWidth(1, 300 / tw);
    rejilla->setColumnWidth(2, 1500 / tw);
    rejilla->setColumnWidth(3, 6000 / tw);
    if (m->rowCount() > 0)
        rejilla->setCurrentIndex(m->index(0, 0));
}

void EnlaceBloqueo(QWidget *ventana, const QString &texto, ListaImagenes *&imagenes, QLabel *&ImgBloqueo, QLabel *&LblBloqueo)
{
    imagenes = ModComImpConKex::CreaImagenesBloqueo(ventana);
    ImgBloqueo = Etiqueta(QString(), ventana, QStringLiteral("ImgBloqueo"));
    LblBloqueo = Etiqueta(texto, ventana, QStringLiteral("LblBloqueo"));
    LblBloqueo->setCursor(Qt::PointingHandCursor);
    LblBloqueo->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; }"));
    ImgBloqueo->installEventFilter(ventana);
    LblBloqueo->installEventFilter(ventana);
}

bool CambiaBloqueo(const QString &modelo, long emp, bool &bloqueado)
{
    try {
        ComunI::CambiaBloqueo(bloqueado ? QStringLiteral("N") : QStringLiteral("S"), emp, modelo, 0, QString());
    } catch (const ErrorSql &) {
        return false;
    }
    bloqueado = !bloqueado;
    ComunI::Mensaje(bloqueado ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Modelo Desbloqueado"), ComunI::vbInformation);
    return true;
}

QHBoxLayout *Titulo(QWidget *padre, const QString &modelo, const QString &descripcion)
{
    auto *titulo = new QHBoxLayout;
    auto *lnum = Etiqueta(modelo, padre);
    QFont grande = lnum->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lnum->setFont(grande);
    auto *ldes = Etiqueta(descripcion, padre);
    QFont negrita = ldes->font();
    negrita.setBold(true);
    ldes->setFont(negrita);
    titulo->addWidget(Etiqueta(QStringLiteral("Modelo"), padre));
    titulo->addWidget(lnum);
    titulo->addSpacing(12);
    titulo->addWidget(ldes, 1);
    return titulo;
}

QGridLayout *CabeceraEditor(QWidget *padre, const Disposicion &d, const Cajas &cajas)
{
    auto *emp = new txtLetras(padre);
    emp->setObjectName(QStringLiteral("Txtemp"));
    auto *clave = new txtLetras(padre);
    clave->setObjectName(QStringLiteral("TdesCla"));
    for (txtLetras *t : {emp, clave}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    emp->setFixedWidth(d.anchoEmpresa);
    auto *nombre = Etiqueta(QString(), padre, QStringLiteral("Lblnemp"));
    nombre->setFrameShape(QFrame::StyledPanel);
    auto *eje = Etiqueta(QString(), padre, QStringLiteral("LblEje"));
    eje->setFrameShape(QFrame::StyledPanel);
    eje->setFixedWidth(d.anchoEjercicio);
    auto *boton = new QvBoton(QStringLiteral("..."), padre);
    boton->setObjectName(QStringLiteral("CmdDes"));
    boton->setFixedWidth(d.anchoBoton);

    auto *g = new QGridLayout;
    g->addWidget(Etiqueta(QStringLiteral("Empresa..."), padre), d.filaEmpresa, d.columnaEmpresa);
    g->addWidget(emp, d.filaEmpresa, d.columnaEmpresa + 1);
    g->addWidget(nombre, d.filaEmpresa, d.columnaEmpresa + 2);
    g->addWidget(Etiqueta(QStringLiteral("Ejercicio..."), padre), d.filaEjercicio, d.columnaEjercicio);
    g->addWidget(eje, d.filaEjercicio, d.columnaEjercicio + 1);
    g->addWidget(Etiqueta(QStringLiteral("Clave.."), padre), d.filaClave, d.columnaClave);
    g->addWidget(clave, d.filaClave, d.columnaClave + 1, 1, 2);
    g->addWidget(boton, d.filaClave, d.columnaClave + 3, Qt::AlignLeft);
    g->setColumnStretch(d.columnaEmpresa + 2, 1);
    cajas.Txtemp = emp;
    cajas.Lblnemp = nombre;
    cajas.LblEje = eje;
    cajas.TdesCla = clave;
    cajas.CmdDes = boton;
    return g;
}

void AlternaLista(QTreeWidget *lista, QWidget *ventana, QWidget *clave, int ancho, int filas, QWidget *rejilla)
{
    if (lista->isHidden()) {
        const QPoint p = clave->mapTo(ventana, QPoint(0, clave->height()));
        lista->setGeometry(p.x(), p.y() + 2, ancho, lista->sizeHintForRow(0) * filas + 30);
        lista->raise();
        lista->show();
        lista->setFocus();
        return;
    }
    if (rejilla->isEnabled())
        rejilla->setFocus();
    lista->hide();
}

QTreeWidget *ListaClaves(QWidget *padre, std::function<void(const QString &clave)> elige)
{
    auto *l = new QTreeWidget(padre);
    l->setObjectName(QStringLiteral("ListView1"));
    l->setColumnCount(2);
    l->setHeaderLabels({QString(), QStringLiteral("Descripción")});
    l->setRootIsDecorated(false);
    l->header()->resizeSection(0, 24);
    l->hide();
    // A click chooses the key, as Enter and a double click do.
    QObject::connect(l, &QTreeWidget::itemActivated, padre, [elige](QTreeWidgetItem *it) { elige(it->text(1).left(1)); });
    QObject::connect(l, &QTreeWidget::itemClicked, padre, [elige](QTreeWidgetItem *it) { elige(it->text(1).left(1)); });
    return l;
}

Qvtool *BarraLineas(QWidget *padre, std::function<void(int evento)> alPulsar)
{
    auto *b = new Qvtool(padre);
    b->setObjectName(QStringLiteral("Qvtool2"));
    b->setGenerar(false);
    for (Qvtool::Boton x : {Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar})
        b->setBotonVisible(x, false);
    QObject::connect(b, &Qvtool::ButtonClick, padre, std::move(alPulsar));
    return b;
}

void Atajos(QWidget *ventana, std::function<void()> escape, std::function<void()> grabar,
            std::function<void(bool siguiente)> empresa)
{
    auto atajo = [ventana](Qt::Key k, std::function<void()> f) {
        auto *s = new QShortcut(QKeySequence(k), ventana);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, ventana, std::move(f));
    };
    atajo(Qt::Key_Escape, std::move(escape));
    atajo(Qt::Key_PageDown, std::move(grabar));
    atajo(Qt::Key_F8, [empresa] { empresa(false); });
    atajo(Qt::Key_F9, [empresa] { empresa(true); });
}

Presentacion LeePresentacion(const QString &modelo, const QString &condicion, const QList<QVariant> &p)
{
    Presentacion r;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n, MAX(fecpres) AS fecpres FROM mod") + modelo + QStringLiteral(" WHERE ")
                           + condicion + QStringLiteral(" AND list = 'T'"),
                   p, Mmain::Valores().ConnModelos);
    if (!rs.Eof() && rs.campo(QStringLiteral("n")).aNumero() > 0) {
        r.presentada = true;
        r.fecpres = rs.campo(QStringLiteral("fecpres")).aVariant();
    }
    ModSQL::CierraRs(rs);
    return r;
}

void EstadoTrasGrabar(const QString &modelo, long emp, const QString &condicion, const QList<QVariant> &p,
                      const Presentacion &antes)
{
    if (!antes.presentada) {
        ComunMod::CambiaEstadoLista({emp}, QStringLiteral("G"), QStringLiteral("0"), modelo);
        return;
    }
    QList<QVariant> q{antes.fecpres};
    q << p;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod") + modelo + QStringLiteral(" SET list = 'T', fecpres = ? WHERE ") + condicion, q,
                       Mmain::Valores().ConnModelos);
}

}
