#pragma once
// Small shared services of the model windows and writers: the pickers of a
// person of the address book and of a CNAE code, the check of a declared
// party's NIF or CIF, the warning on activities without a model's obligation,
// the companies marked for a run, the summary windows, and text helpers.

#include <QList>
#include <QObject>
#include <QString>
#include <initializer_list>

namespace ComunMod {

// Pickers: the box is any object with a "text" property.
// A person of the shared address book whose name, surnames, NIF or business
// name holds the typed text (by phone or NIF when it is a number); the box's text
// after the choice, empty when nothing was chosen.
QString EligePerceptor(QObject *caja);
// A three-character CNAE code (the typed code, or one picked by the start of its
// title); its title goes into the box's "Tag". Empty when the code does not exist.
QString EligeCnae(QObject *caja);

// Whether the NIF or CIF in the box may be kept: completes the control letter of a
// NIF (after asking when preguntar), asks to keep a CIF whose control character
// is wrong; foreign identifiers and "CONTADO"/"REGULARIZ"/"RETENCION" are not
// checked. False when it must be typed again.
bool ValidaNifDeclarado(QObject *caja, const QString &pais, bool preguntar);

// The head of a company's line in a run's incident file: the number right-aligned
// in the four columns under "Empresa" when `alineado`, else after three blanks.
QString CabezaEmpresa(long empresa, bool alineado);
// The warning lines of a company whose activities active in the fiscal year lack
// the model's obligation flag, each headed by CabezaEmpresa; empty when every one
// has it.
QString CompruebaObligacion(long empresa, const QString &modelo, bool alineado = false);
// What CompruebaObligacion gives when no activity has the flag.
QString SinObligacion(long empresa, bool alineado = false);

// The companies marked for this computer in the company selection (that the user
// may use), appended to empresas in order; false when there are none.
bool EmpresasMarcadas(long &desde, long &hasta, QList<long> &empresas);

// The pending-returns window (111) or the annual summary (180, 190, 193, 347) of a company.
void MuestraResumen(long empresa, const QString &modelo);

// The column that tells in which period kind a company files the 303 in the
// quarter of the period: "per303" + quarter + "T" (accounting) or "Ram_Per303" ...
QString ColumnaPeriodo303(int periodo, const QString &mensu);
// The text without its first point ("659.3" → "6593"); the argument changes too.
QString QuitaPrimerPunto(QString &texto);
// The quarter of a month (0 for 0).
int TrimestreDeMes(int mes);
// The digits of the text, in order.
QString SoloDigitos(const QString &texto);

// Whether the model is one of the codes.
bool EsModelo(const QString &modelo, std::initializer_list<const char *> codigos);

// Text for LIKE ... ESCAPE '\': "%" and "_" (and the escape) of the text taken
// literally, with the wildcards asked for.
QString PatronLike(const QString &texto, bool delante, bool detras);

}
