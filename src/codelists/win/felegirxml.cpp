#include "codelists/win/felegirxml.h"

#include "codelists/leexmlaeat.h"
#include "ui/win/ventanas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

FelegirXml::FelegirXml(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FelegirXml"));
    setWindowTitle(QStringLiteral("Selección"));

    Lbltit = new QLabel(this);
    Lbltit->setObjectName(QStringLiteral("Lbltit"));
    QFont f = Lbltit->font();
    f.setBold(true);
    Lbltit->setFont(f);

    LblNom = new QLabel(QStringLiteral("Nombre........."), this);
    LblNom->setObjectName(QStringLiteral("LblNom"));
    Txtbus = new QLineEdit(this);
    Txtbus->setObjectName(QStringLiteral("Txtbus"));
    Txtbus->installEventFilter(this);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setColumnWidth(0, 1065 / 15);
    ListView1->setColumnWidth(1, 8670 / 15);
    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { toma(); });

    Cmdcopiar = new QPushButton(QStringLiteral("Co&piar"), this);
    Cmdcopiar->setObjectName(QStringLiteral("Cmdcopiar"));
    Cmdcerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Cmdcerrar->setObjectName(QStringLiteral("Cmdcerrar"));
    for (QPushButton *b : {Cmdcopiar, Cmdcerrar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Cmdcopiar, &QPushButton::clicked, this, [this] { toma(); });
    connect(Cmdcerrar, &QPushButton::clicked, this, &FelegirXml::reject);

    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(LblNom);
    busqueda->addWidget(Txtbus, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Cmdcopiar);
    botones->addWidget(Cmdcerrar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Lbltit);
    l->addLayout(busqueda);
    l->addWidget(ListView1, 1);
    l->addLayout(botones);
    resize(680, 460);
}

void FelegirXml::showEvent(QShowEvent *e)
{
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
    QDialog::showEvent(e);
    Txtbus->setFocus();
}

void FelegirXml::agrega(const QString &codigo, const QString &nombre)
{
    new QTreeWidgetItem(ListView1, QStringList{codigo, nombre});
}

void FelegirXml::carga()
{
    Lbltit->setText(QStringLiteral(" SELECCION DE ")
                    + (Tipo.left(6) == QLatin1String("PROVIN") ? QStringLiteral("PROVINCIAS") : Tipo));

    const TablaXml *tabla = nullptr;
    QString extra;
    if (Tipo == QLatin1String("PAISES"))
        tabla = &LeeXmlAeat::TablaPaises();
    else if (Tipo == QLatin1String("SIGLAS"))
        tabla = &LeeXmlAeat::TablaSiglas();
    else if (Tipo == QLatin1String("PAISES INTRACOMUNITARIOS"))
        tabla = &LeeXmlAeat::TablaPaisesIntra();
    else if (Tipo == QLatin1String("REGISTROS MERCANTILES"))
        tabla = &LeeXmlAeat::TablaRegistros();
    else if (Tipo == QLatin1String("PROVINCIAS"))
        tabla = &LeeXmlAeat::TablaProvincias();
    else if (Tipo == QLatin1String("PROVIN99")) {
        tabla = &LeeXmlAeat::TablaProvincias();
        extra = QStringLiteral("99");
    } else if (Tipo == QLatin1String("PROVIN98")) {
        tabla = &LeeXmlAeat::TablaProvincias();
        extra = QStringLiteral("98");
    } else if (Tipo == QLatin1String("TIPOSVIA"))
        tabla = &LeeXmlAeat::TablaTiposVia();
    else if (Tipo == QLatin1String("PROVINCIAS Y PAISES"))
        tabla = &LeeXmlAeat::TablaProvinciasPaises();
    else if (Tipo == QLatin1String("PARAISOS FISCALES"))
        tabla = &LeeXmlAeat::TablaParaisos();
    else if (Tipo == QLatin1String("EPIGRAFES"))
        tabla = &LeeXmlAeat::TablaEpigrafes();

    if (tabla)
        for (const ElementoLista &e : *tabla)
            agrega(e.Clave, e.Descripcion);
    if (!extra.isEmpty())
        agrega(extra, QStringLiteral("NO RESIDENTES"));
}

bool FelegirXml::esEpigrafes() const
{
    return Tipo == QLatin1String("EPIGRAFES");
}

bool FelegirXml::busca(const QString &texto)
{
    const int n = ListView1->topLevelItemCount();
    if (texto.isEmpty()) {
        if (n == 0)
            return false;
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        ListView1->scrollToItem(ListView1->topLevelItem(0));
        return true;
    }
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *it = ListView1->topLevelItem(i);
        if (it->text(1).startsWith(texto, Qt::CaseInsensitive)) {
            ListView1->setCurrentItem(it);
            ListView1->scrollToItem(it);
            return true;
        }
    }
    return false;
}

void FelegirXml::ordenCodigo()
{
    ListView1->sortItems(0, Qt::AscendingOrder);
    ListView1->setSortingEnabled(false);
    if (QTreeWidgetItem *it = ListView1->currentItem())
        ListView1->scrollToItem(it);
}

void FelegirXml::mueve(bool abajo)
{
    const int n = ListView1->topLevelItemCount();
    const QList<QTreeWidgetItem *> sel = ListView1->selectedItems();
    const int fila = sel.isEmpty() ? 0 : ListView1->indexOfTopLevelItem(sel.first()) + 1;
    QTreeWidgetItem *nuevo = nullptr;
    if (abajo) {
        if (fila >= n)
            return;
        nuevo = ListView1->topLevelItem(fila);
    } else {
        if (fila <= 1)
            return;
        nuevo = ListView1->topLevelItem(fila - 2);
    }
    ListView1->setCurrentItem(nuevo);
    Txtbus->setText(nuevo->text(1));
    busca(Txtbus->text());
    Txtbus->end(false);
}

void FelegirXml::toma()
{
    const QList<QTreeWidgetItem *> sel = ListView1->selectedItems();
    if (!sel.isEmpty()) {
        ValorDev = sel.first()->text(0);
        if (Tipo.toUpper() == QLatin1String("EPIGRAFES"))
            Tipo = sel.first()->text(1);
    }
    accept();
}

void FelegirXml::reject()
{
    ValorDev.clear();
    QDialog::reject();
}

// A key pressed in the search box; true refuses it.
bool FelegirXml::teclaBusqueda(QKeyEvent *k)
{
    const int tecla = k->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        toma();
        return true;
    }
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down)
        return true;   // the move runs on release

    QString texto;
    if (tecla == Qt::Key_Backspace) {
        if (!esEpigrafes())
            return false;   // the release searches
        texto = Txtbus->text();
        texto.chop(1);
    } else {
        const QString c = k->text();
        if (c.isEmpty() || !c.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (c == QLatin1String("."))
            return false;
        if (!esEpigrafes())
            return !busca(Txtbus->text().trimmed() + c);
        texto = Txtbus->text() + c;
    }

    const bool hallado = busca(texto);
    bool numero = false;
    texto.trimmed().toDouble(&numero);
    if (!texto.isEmpty() && !numero) {
        ListView1->sortItems(1, Qt::AscendingOrder);
        if (QTreeWidgetItem *it = ListView1->currentItem())
            ListView1->scrollToItem(it);
    } else {
        ordenCodigo();
    }
    return !hallado;
}

bool FelegirXml::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListView1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            toma();
            return true;
        }
    }
    if (o == Txtbus && e->type() == QEvent::KeyPress)
        return teclaBusqueda(static_cast<QKeyEvent *>(e));
    if (o == Txtbus && e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            busca(Txtbus->text());
            if (esEpigrafes() && Txtbus->text().isEmpty())
                ordenCodigo();
            return false;
        case Qt::Key_Down:
            mueve(true);
            return true;
        case Qt::Key_Up:
            mueve(false);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace ComunMod {

QString EligeXml(const QString &tipo)
{
    FelegirXml w;
    w.Tipo = tipo;
    Ventanas::Abre(&w, true);
    return w.ValorDev;
}

}
