#pragma once
// The real-estate windows driven as a person would: the window shown offscreen,
// keys typed into its boxes, the code lists loaded, and a picture of it saved
// when KARDO_CAPTURAS names a folder.

#include "carpetas_prueba.h"
#include "codelists/elegir.h"
#include "codelists/leexmlaeat.h"
#include "data/edition.h"
#include "realestate/entorno_inmuebles.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

class EntornoVentanasInmuebles : public EntornoInmuebles {
protected:
    void SetUp() override
    {
        EntornoInmuebles::SetUp();
        ModoDesarrollo::establece(true);
        LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
    }
    void TearDown() override
    {
        Elegir::Instala(nullptr);
        EntornoInmuebles::TearDown();
    }

    // Replaces the box's text and presses Enter in it.
    static void escribe(QWidget *caja, const QString &texto, bool intro = true)
    {
        caja->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(caja)) {
            l->selectAll();
            l->del();
        }
        QTest::keyClicks(caja, texto);
        if (intro)
            QTest::keyClick(caja, Qt::Key_Return);
    }
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString carpeta = qEnvironmentVariable("KARDO_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        QDir().mkpath(carpeta);
        QApplication::processEvents();
        w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    }
    // Runs f on the next modal window of class T once it shows.
    template <class T, class F> static void alAbrir(F f)
    {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, f]() {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                f(w);
            }
        });
        t->start();
    }
};
