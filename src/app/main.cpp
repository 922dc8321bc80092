#include "data/edition.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#ifndef KARDO_FISCAL_YEAR
#error "KARDO_FISCAL_YEAR must name the edition's fiscal year"
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Edition::establece(Edition(KARDO_FISCAL_YEAR));
    QApplication::setApplicationName(Edition::actual().nombrePrograma());

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Vazorare %1").arg(Edition::actual().ano()));
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.resize(1024, 720);
    frame.show();
    return app.exec();
}
