#pragma once
// The writing actions of the editors: each declared once, where the editor's window
// registers by name, as what the clerk does on the editor open on a stored return (a
// button, a key, a mark clicked, every question answered "Sí"). Each writes under the
// editor's stale-save guard (CopiaLeida): refused because another workstation changed,
// locked, filed or deleted the return since the editor read it, nothing is written and
// the editor offers to read it again. The tests walk every one declared.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace EscriturasEditor {

struct Escritura {
    QString ventana;   // the editor, by the name it registers ("Frm390")
    QString accion;    // what the clerk does, by the editor's name for it ("BorraActividad")
    std::function<void(QWidget *editor)> ejecuta;
    // What the clerk has done before, as the editor reads the return (a page or a line
    // chosen); none: nothing.
    std::function<void(QWidget *editor)> prepara;
};

void Registra(const QString &ventana, const QString &accion, const std::function<void(QWidget *)> &ejecuta,
              const std::function<void(QWidget *)> &prepara = {});
// Every writing action declared, in the order declared.
QList<Escritura> Todas();

}
