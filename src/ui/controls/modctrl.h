#pragma once
// Bound controls: each control names its column in DataField; these routines
// load a row into the controls of one container, reset them, and write them back
// as one INSERT or UPDATE. ModCtrl1 handles both families of the control library,
// ModCtrl2 only the second (with plain text, check and combo boxes). A container
// is the objectName of a control's immediate parent (letter case ignored); the
// form's own name takes every control of the form.

#include "data/recordset.h"
#include "ui/enlace_campos.h"

#include <QList>
#include <QString>

class QWidget;

namespace ModCtrl {

enum class Clase {
    Letras, Num, Fec, Check,          // first family
    Letras2, Num2, Fec2, Check2,      // second family
    TextoSimple, CheckSimple, Combo, Otra
};
Clase clase(const QWidget *w);
bool esFamilia(Clase c);
// The bindable controls of the container, in the form's order.
QList<QWidget *> controles(QWidget *form, const QString &contenedor);

}

namespace ModCtrl1 {
void CargaControles(QWidget *form, const Recordset &rs, const QString &contenedor,
                    const QString &tabla = QString());
void LimpiaControles(QWidget *form, const QString &contenedor, bool habilitado, bool mantener,
                     const QString &tabla = QString());
// The fields of a save, in the form's order (without the extra fields).
QList<ModCtrl::CampoControl> CamposControles(QWidget *form, const QString &contenedor,
                                             const QString &tabla, bool porTabla);
// Builds and runs the statement with its values bound (with the SQL-error
// window); returns its text. The condition's own values go in parametrosCondicion.
QString GrabaControles(QWidget *form, const QString &contenedor, bool insertar, const QString &tabla,
                       const QList<CampoExtra> &extras, const QString &condicion,
                       const QString &conn, bool porTabla = false,
                       const ModSQL::Parametros &parametrosCondicion = {});
}

namespace ModCtrl2 {
void CargaControles(QWidget *form, const Recordset &rs, const QString &contenedor,
                    const QString &tabla = QString());
void LimpiaControles(QWidget *form, const QString &contenedor, bool habilitado, bool mantener,
                     const QString &tabla = QString());
}

namespace ModSQL {
void CargaControlesRs(QWidget *form, const Recordset &rs, const QString &contenedor);
// Loads the query's first row; with none and the clear flag set clears the
// container's controls. True when the query found no row.
bool CargaFormulario(QWidget *form, const QString &contenedor, const QString &sql,
                     const QString &conn, const QString &tabla, bool limpiar);
}
