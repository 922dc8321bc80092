/*
 * Shows a rich text in an editable box and prints it, either whole or just the selected part.
 */
#include "ui/win/frmlista.h"

#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

FrmLista::FrmLista(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLista"));
    setWindowTitle(QStringLiteral("Listado de Consulta de Selección."));
    Texto = new QTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Cmdimp = new QvBoton(QStringLiteral("&Imprimir"), this);
    Cmdimp->setObjectName(QStringLiteral("Cmdimp"));
    Cmdimp->setPicture(Imagenes::Lbot(8));
    Cmdsalir = new QvBoton(QStringLiteral("&Salir"), this);
    Cmdsalir->setObjectName(QStringLiteral("Cmdsalir"));
    Cmdsalir->setPicture(Imagenes::Lbot(17));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Texto, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(Cmdimp);
    h->addWidget(Cmdsalir);
    v->addLayout(h);
    resize(600, 420);
    connect(Cmdimp, &QPushButton::clicked, this, &FrmLista::Imprime);
    connect(Cmdsalir, &QPushButton::clicked, this, &QWidget::close);
}

void FrmLista::Imprime()
{
    // A default-constructed QPrinter stands for the system's default printer, and no print dialog
    // is shown.
    QPrinter impresora;
    QTextDocument doc;
    const QTextCursor c = Texto->textCursor();
    // Going through HTML keeps the formatting in both cases, and printing from a separate document
    // leaves the editor's text, selection and undo history alone.
    if (c.hasSelection())
        doc.setHtml(c.selection().toHtml());
    else
        doc.setHtml(Texto->toHtml());
    doc.print(&impresora);
}
