#include "models/comun/win/lineas_editor.h"

#include "common/navegacion.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

#include "platform/controls/qvboton.h"
#include "platform/controls/qvtool.h"
#include "platform/controls/txtletras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>

namespace LineasEditor {

namespace {

QLabel *etiqueta(const QString &texto, QWidget *padre, const QString &nombre = QString())
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

}

QHBoxLayout *Titulo(QWidget *padre, const QString &modelo, const QString &descripcion)
{
    auto *titulo = new QHBoxLayout;
    auto *lnum = etiqueta(modelo, padre);
    QFont grande = lnum->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lnum->setFont(grande);
    auto *ldes = etiqueta(descripcion, padre);
    QFont negrita = ldes->font();
    negrita.setBold(true);
    ldes->setFont(negrita);
    titulo->addWidget(etiqueta(QStringLiteral("Modelo"), padre));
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
    auto *nombre = etiqueta(QString(), padre, QStringLiteral("Lblnemp"));
    nombre->setFrameShape(QFrame::StyledPanel);
    auto *eje = etiqueta(QString(), padre, QStringLiteral("LblEje"));
    eje->setFrameShape(QFrame::StyledPanel);
    eje->setFixedWidth(d.anchoEjercicio);
    auto *boton = new QvBoton(QStringLiteral("..."), padre);
    boton->setObjectName(QStringLiteral("CmdDes"));
    boton->setFixedWidth(d.anchoBoton);

    auto *g = new QGridLayout;
    g->addWidget(etiqueta(QStringLiteral("Empresa..."), padre), d.filaEmpresa, d.columnaEmpresa);
    g->addWidget(emp, d.filaEmpresa, d.columnaEmpresa + 1);
    g->addWidget(nombre, d.filaEmpresa, d.columnaEmpresa + 2);
    g->addWidget(etiqueta(QStringLiteral("Ejercicio..."), padre), d.filaEjercicio, d.columnaEjercicio);
    g->addWidget(eje, d.filaEjercicio, d.columnaEjercicio + 1);
    g->addWidget(etiqueta(QStringLiteral("Clave.."), padre), d.filaClave, d.columnaClave);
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
