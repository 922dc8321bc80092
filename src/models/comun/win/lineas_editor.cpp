#include "models/comun/win/lineas_editor.h"

#include "platform/controls/qvtool.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace LineasEditor {

QTreeWidget *ListaClaves(QWidget *padre, std::function<void(const QString &clave)> elige)
{
    auto *l = new QTreeWidget(padre);
    l->setObjectName(QStringLiteral("ListView1"));
    l->setColumnCount(2);
    l->setHeaderLabels({QString(), QStringLiteral("Descripción")});
    l->setRootIsDecorated(false);
    l->header()->resizeSection(0, 24);
    l->hide();
    QObject::connect(l, &QTreeWidget::itemActivated, padre,
                     [elige = std::move(elige)](QTreeWidgetItem *it) { elige(it->text(1).left(1)); });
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

}
