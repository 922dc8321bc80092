#pragma once
// The company typed into a company box (checked for access, looked up, or
// picked from the list) and a company's data as the editors and writers read
// them from the source program: the payroll catalog of the year for the payroll
// application, the shared company catalog otherwise (ConnOrigen).

#include <QObject>
#include <QString>

namespace ComunI {
// The join of the application's company table to the shared address book.
QString JoinDirconEmpresas();
}

namespace ComunMod {

// The name of an address-book entry: first surname, then the second surname and
// the first name each after one blank when present, every part trimmed.
QString ExpresionNombre();

// The company typed into the box (any object with a "text" property; its name
// goes into the dynamic property "Tag"). A number is checked for access ("No
// tiene acceso a la empresa: " and the code, the text kept) and, with
// rellenaNombre, looked up (not found: the box is cleared). Any other text opens
// the company pick list (companies whose name starts with the text, by name; an
// empty box lists every company by code); the choice goes back into the box as a
// number. True when the company may be used.
bool CompruebaEmpresa(QObject *caja, bool rellenaNombre);

// A company's name (empty when not found; the outputs then keep their values),
// NIF, address number and 202 mode (accounting only).
QString DatosEmpresa(long empresa, QString &nif, int &ndir, QString &modo202);
// The same with the year's SII flag ("N" for Kex) and monthly-refund flag.
QString DatosEmpresaEjercicio(long empresa, QString &nif, int &ndir, QString &sii, QString &devolucionMensual);
// The name of a co-owner of the company; empty when not found.
QString NombreComunero(long empresa, const QString &nif, int ndir);

}
