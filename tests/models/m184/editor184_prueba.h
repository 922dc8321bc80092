/*
 * Stores a 184 return for entity 7 and drives the program's real windows until its editor is open.
 * A test first writes its rows with entidad, linea, socio and parte, because the editor is reached
 * from the entity's row in the main window, and then calls abreEditor. It works on the returned
 * window, types with teclea, and checks the tables with dato, numero or filas, which query the
 * database directly. Closing the windows and restoring the development mode and the edition is
 * left to TearDown, as both outlive a single test.
 */
#pragma once
// The 184 editor of entity 7 opened from the main window, offscreen, with the rows
// the members page and the property-share window work on.

#include "carpetas_prueba.h"
#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "codelists/leexmlaeat.h"
#include "common/entorno_comun.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m184/ventana184_prueba.h"
#include "models/m184/win/frm184.h"
#include "ui/controls/qvtool.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

class Editor184Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        // A test may end without having opened the main window, so there may be nothing to close
        // here.
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closing a window that has WA_DeleteOnClose only schedules its deletion. With no event
        // loop running between tests, the deletions are forced here, so the windows are gone
        // before the base class takes down what they worked on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        EntornoComun::TearDown();
    }
    // The return of entity 7 of the accounting program for the year.
    void declaracion(int ano, const QString &bloqueo)
    {
        // The entity and its return carry the same tax id, E00000007; change both together.
        empresa(7, QStringLiteral("C"), QStringLiteral("E00000007"), QStringLiteral("HERMANOS GIL CB"));
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("E00000007")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("bloqueo"), bloqueo}});
    }
    // Entity 7's return of 2021 and its entity line.
    void entidad(const QString &bloqueo = QStringLiteral("N"))
    {
        // The lock value goes only to the return; the entity line is the same in either case.
        declaracion(2021, bloqueo);
        linea(1, QStringLiteral("Z"), QStringLiteral("Z"), {{QStringLiteral("regimen"), QStringLiteral("1")}, {QStringLiteral("tipoact"), QStringLiteral("1")},
                                                          {QStringLiteral("ingresos"), 5000.0}});
    }
    void linea(int apunte, const QString &clave, const QString &sub, const QVariantMap &resto = {})
    {
        lineaDe(2021, apunte, clave, sub, resto);
    }
    // A line of entity 7 for the year and program; numlin 0 unless given.
    void lineaDe(int ano, int apunte, const QString &clave, const QString &sub, const QVariantMap &resto,
                 const QString &apl = QStringLiteral("C"))
    {
        // The extra columns are copied first and the key columns inserted over them, so resto
        // cannot move the line to another entity, year or number. With numlin it is the other way
        // round: a value in resto wins and 0 only fills the gap.
        QVariantMap f = resto;
        f.insert(QStringLiteral("emp"), 7);
        f.insert(QStringLiteral("ano"), ano);
        f.insert(QStringLiteral("apli"), apl);
        f.insert(QStringLiteral("apunte"), apunte);
        f.insert(QStringLiteral("clave"), clave);
        f.insert(QStringLiteral("subclave"), sub);
        if (!f.contains(QStringLiteral("numlin")))
            f.insert(QStringLiteral("numlin"), 0);
        inserta(QStringLiteral("mod1841"), f);
    }
    void socio(int apunte, const QString &nif, const QString &nombre, double porcentaje, const QVariantMap &resto = {})
    {
        // The three arguments replace the same columns of resto, while days and activity type are
        // only defaults: {numdias: 73} stays 73, but a porcentaje in resto is lost to the
        // argument. The line goes in as X X of 2021.
        QVariantMap f = resto;
        f.insert(QStringLiteral("nif"), nif);
        f.insert(QStringLiteral("rsocial"), nombre);
        f.insert(QStringLiteral("porcentaje"), porcentaje);
        if (!f.contains(QStringLiteral("numdias")))
            f.insert(QStringLiteral("numdias"), 365);
        if (!f.contains(QStringLiteral("tipoact")))
            f.insert(QStringLiteral("tipoact"), QStringLiteral("1"));
        linea(apunte, QStringLiteral("X"), QStringLiteral("X"), f);
    }
    // A member's share in the property of line apunteInm (C 01).
    void parte(int apunte, int lin, int apunteInm, double rendimiento, double porcentaje, const QString &clave = QStringLiteral("T"))
    {
        // Two line numbers meet in this row: apunte is the member's X line and apunteinm the
        // property's C 01 line. The year is fixed at 2021, so both lines should be stored for that
        // year.
        inserta(QStringLiteral("mod184s"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                            {QStringLiteral("clave"), QStringLiteral("X")}, {QStringLiteral("apunte"), apunte},
                                            {QStringLiteral("lin"), lin}, {QStringLiteral("claveinm"), QStringLiteral("C")},
                                            {QStringLiteral("subclaveinm"), QStringLiteral("01")}, {QStringLiteral("apunteinm"), apunteInm},
                                            {QStringLiteral("rendimiento"), rendimiento}, {QStringLiteral("reduc"), 0.0},
                                            {QStringLiteral("clavedec"), clave}, {QStringLiteral("porcentitu"), porcentaje}});
    }
    Frm184 *abreEditor() { return abrePrincipal(true, true); }
    // The editor of entity 7 opened from its row of the main window with "Modificar",
    // with the AEAT code tables loaded or not.
    Frm184 *abrePrincipal(bool desarrollo, bool tablasXml)
    {
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        ValoresDeArranque();
        ModoDesarrollo::establece(desarrollo);
        if (tablasXml)
            LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
        // The window deletes itself on closing, so it is held in a QPointer, which becomes null
        // then instead of pointing to freed memory.
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        Frmkardo *k = Frmkardo::MuestraPrincipal();
        // The node is chosen before the loop, which looks for the entity among the rows the window
        // holds from then on.
        k->NodoClick(k->Nodo(QStringLiteral("m184")));
        for (int i = 0; i < k->Filas(); ++i) {
            // Campo and Boton take no row: they work on the current one, so each row has to be
            // made current before its code is read or the button triggered.
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == 7) {
                k->Boton(3)->trigger();
                break;
            }
        }
        // Triggering the button returns no window, so the editor is searched for among all
        // widgets, child windows included, and a hidden one is passed over. If row 7 was not
        // listed or no editor opened, the result is null and the test has to check it.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<Frm184 *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    QString dato(const QString &sql, const QString &conn = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, conn.isEmpty() ? modelos() : conn);
        // A query without rows gives a text of its own, so it is not confused with a row whose
        // first column is empty.
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // A query without rows also gives 0 here, because its text is not a number; use dato where a
    // missing row and a stored 0 must be told apart.
    double numero(const QString &sql, const QString &conn = QString()) { return dato(sql, conn).toDouble(); }
    // Every stored row of the entity and its member shares, to compare before and after.
    QString filas()
    {
        // The fixed order makes two calls comparable as plain text. There is no filter by year, so
        // a change to the entity's lines of another year shows up too.
        return filasDe({QStringLiteral("SELECT * FROM mod1841 WHERE emp = 7 ORDER BY apunte"),
                        QStringLiteral("SELECT * FROM mod184s WHERE emp = 7 ORDER BY apunte, lin")},
                       QLatin1Char('\n'));
    }
    // The rows of the queries, columns joined by '/', rows by the separator.
    QString filasDe(const QStringList &consultas, QChar separador)
    {
        // Rows of all the queries go into one list, in the order of the queries and with no mark
        // between one table and the next.
        QStringList r;
        for (const QString &sql : consultas) {
            Recordset rs;
            ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList f;
                for (int i = 0; i < rs.numCampos(); ++i)
                    f << QvaRCom::NuloACadena(rs.campo(i));
                r << f.join(QLatin1Char('/'));
            }
        }
        return r.join(separador);
    }
    // Types as a user would: selecting first makes the text replace what a line edit had, and
    // Return ends the entry. Other kinds of widget receive the keys without a selection. The wait
    // for activation is at most 200 ms and its result is ignored, so typing goes on even if the
    // window never becomes active.
    static void teclea(QWidget *caja, const QString &texto)
    {
        caja->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(caja->window(), 200);
        caja->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(caja))
            l->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    static void captura(QWidget *w, const QString &nombre) { Prueba184::captura(w, nombre); }
    QPointer<Frmini1> marco;
};
