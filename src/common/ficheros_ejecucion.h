#pragma once
// Run files, in the family folder, in the Windows ANSI code page (windows-1252),
// each line ended by CR LF, opened, written and closed at every call:
// - the result list of an AEAT-file run, "C:\QVINTOW\RELACION.TXT" (one for every
//   model: the last run wins), shown in the result window;
// - the incident file of a generation run, "C:\qvintow\Gen" + model + ".txt", one
//   per model code as the caller gives it ("111PV" too), opened with the desktop's
//   program;
// - the warnings file of a generator, at the path it gives, shown in the result window.
// A file that cannot be deleted, created or written throws QvaRCom::ErrorFichero to
// the calling run.
//
// Calling order:
// - AEAT-file run: IniciaRelacion once, AnadeRelacion per file written,
//   MuestraRelacion after the last company.
// - Generation run: IniciaIncidencias once (the compensation note only when the 303
//   generates period 1), AnadeIncidencia per company skipped, MuestraIncidencias at
//   the end when an entry was written.
// - Warnings: IniciaFichero once, AnadeLinea per warning, MuestraAvisos at the end
//   when there was one.

#include <QString>
#include <QVariantMap>

namespace ComunI {

// Appends the line, creating the file. The informative-return writers use it for
// their error and cover files too.
void AnadeLinea(const QString &ruta, const QString &linea);

// The result list of the run.
QString FicheroRelacion();
// Deletes the result list and writes its header: the title with the model, a
// blank line, "Fecha : " with today's date (dd-mm-yyyy) and time, a blank line.
void IniciaRelacion(const QString &modelo);
// One entry (the full path of an AEAT file written, or a writer's text).
void AnadeRelacion(const QString &linea);
// Shows the result list in the result window (modal). fichero: the AEAT file
// written (last); envioDirecto: a one-company run, which may be filed at once with
// the company, its NIF and the period.
void MuestraRelacion(const QString &modelo, const QString &fichero, bool envioDirecto, long empresa,
                     const QString &nifEmpresa, int periodo);
// The same for a run that wrote no file: the list, with nothing to file nor to view.
void MuestraRelacionSinFicheros(const QString &modelo);

// The incident file of the model's generation runs.
QString FicheroIncidencias(const QString &modelo);
// Deletes it and writes its header (with the note on the quotas to compensate when asked).
void IniciaIncidencias(const QString &modelo, bool notaCompensacion);
// The entry of a locked company: "La empresa esta bloqueada no se ha generado el modelo".
void AnadeIncidencia(const QString &modelo, long empresa);
// An entry of the generator's own: an empty line, then the company (its last six
// digits, right-aligned in six places, and a blank), six blanks and the text; each
// further line of the text (after a line break) begins with 13 blanks. The incident
// file must have been started (it is never created here).
void AnadeIncidencia(const QString &modelo, long empresa, const QString &texto);
// Opens the incident file with the desktop's program (not waited for).
void MuestraIncidencias(const QString &modelo);

// A run's file (incident or warnings) as it stood when a company's first try began:
// a try that follows a Reintentar puts the file back there first, so that what the try
// undone wrote about the company is not written twice.
class MarcaFichero {
public:
    explicit MarcaFichero(const QString &ruta) : ruta_(ruta) {}
    // At the start of each try of a company (reintento: the one before it was undone).
    void intento(bool reintento);

private:
    QString ruta_;
    qint64 largo_ = -1;   // none kept yet: the file is left as it is
};

// Deletes the warnings file and writes its header: a blank line, the title with
// the caller's text, date and time, a blank line.
void IniciaFichero(const QString &ruta, const QString &titulo);
// Shows the warnings file in the result window (modal), with nothing to send.
void MuestraAvisos(const QString &ruta, const QString &modelo);

// The last relation each model showed in the result window, of each kind: the
// warnings of its generation, the result list of its AEAT-file run. A copy of the
// text and of the window's captions is kept in the family folder ("Relaciones"),
// so that the model's run dialog can open it again after the window closed and
// after other models' runs replaced the shared files.
enum class TipoRelacion { Generacion, Fichero };
// Where the copy of the model's last relation of the kind is kept.
QString UltimaRelacion(const QString &modelo, TipoRelacion tipo);
bool HayUltimaRelacion(const QString &modelo, TipoRelacion tipo);
// Keeps the relation the result window has shown (its properties, as the
// by-name call "Frmerror" takes them): of the model in "IrAEAT", a result list
// when in filing mode ("ZezovUzirevu"), else warnings. A window of no model, a
// file that cannot be read, or a kept relation opened again ("UltimaRelacion")
// keeps nothing; a copy that cannot be written is left (the window shows the
// relation all the same).
void GuardaUltimaRelacion(const QVariantMap &propiedades);
// Opens the kept relation again in the result window, with its captions and
// nothing to file from it; without one, says so. False when there was none.
bool MuestraUltimaRelacion(const QString &modelo, TipoRelacion tipo);

}
