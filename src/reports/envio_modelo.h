#pragma once
// Direct filing of one written AEAT file of one company: the family's filing
// program is started with one argument (year, model, file, presenter NIF and
// name, language and NRC joined by "%"), waited for, and its answer file read;
// a filing code after "CSV=" on the answer's last line is stored in the
// return's csv column and the receipt that the program leaves beside the file
// is moved into the company's documents folder. The informative statements and
// the 390 are handed instead to the agency's basic filing form through a local
// page that posts itself.

#include <QString>
#include <QStringList>

namespace EnvioModelo {

// The languages of the filing, in the order of the window's list.
struct Idioma {
    const char *codigo;
    const char *nombre;
};
const QList<Idioma> &Idiomas();

// "c:\qvintow\RespAEAT.txt" on this system: the filing program's answer file, one
// fixed path for the user. Each send removes it before the program starts and reads
// it only when it was written after the send began. Each send also has a folder of
// that folder of its own ("RespAEAT-" and six characters) with its record, named to
// the filing program in the environment variable KARDO_RESPUESTA: a program that
// answers there instead is read there. The fixed answer is moved into that folder
// before it is acted upon; the folder goes when the send has ended. Another program
// of the family answers in the same fixed file: found after a send was killed, the
// fixed answer is taken as that send's only when it was written while its filing
// program was seen running (by the send, or by a later send refused by the lock,
// which watches that program until it ends), or names the send's file; otherwise
// the user is asked whether to store its code in that send's return ("¿Guardar este
// código en esa declaración?"), and the answer is kept, with the code and what was
// done, in the company's documents folder.
QString FicheroRespuesta();
inline constexpr const char *kVariableRespuesta = "KARDO_RESPUESTA";
// The lock file beside the answer file: one send at a time for the user. The lock
// is held by the send and by the filing program it started, so a program that
// outlives a killed send keeps later sends out until it ends. The file holds the
// name of the holding send's folder.
QString CerrojoEnvio();
// Once the lock is free, waits (a few seconds at most) until this process's watch
// over a killed send's filing program has dated that program's end.
void EsperaVigilancia();
// The filing program of the program folder.
QString ProgramaPresentacion();

// The values of one send as the window holds them.
struct Envio {
    QString modelo;
    QString fichero;      // full path of the AEAT file, ending in ".TXT"
    long empresa = 0;
    QString periodo;      // "1" to "12"
    QString cifEmpresa;
    QString nif;          // presenter NIF as typed
    QString nombre;       // presenter name as typed
    QString idioma = QStringLiteral("ES");
    QString nrc;
};

// The empty text when the values can go into the argument; otherwise the
// message. A value holding "%", a double quote or a control character would
// move the fields that the filing program reads, and is refused.
QString CompruebaArgumento(const Envio &e);
// The one argument: year%model%file%nif%"name"%language%nrc.
QString ArgumentoPresentacion(const Envio &e);

// The names that the filing program derives from the file: every ".TXT" (upper
// case) replaced by ".html" (answer page) or ".pdf" (receipt).
QString PaginaRespuesta(const QString &fichero);
QString Justificante(const QString &fichero);

enum class Respuesta { Presentado, CertificadoNoAutorizado, Rechazado, SinRespuesta, CodigoNoValido };
struct Lectura {
    Respuesta respuesta = Respuesta::SinRespuesta;
    QString csv;          // the filing code (Presentado: letters and digits)
};
// The answer file as the window reads it: every line %-decoded and upper-cased,
// only the last one counts.
Lectura LeeFicheroRespuesta(const QString &ruta);

// The period kind of a return from its AEAT file's name (year_model_period_...):
// "T" for a quarter ("1T"), "M" for a month ("03"); empty when the name says neither.
QString TipoPeriodoFichero(const QString &fichero, const QString &modelo);
// Stores the filing code in the return's row of Mod + model (application, company,
// period, year; payroll also the regime; the period kind when the file names it).
// A return that keeps another code keeps it unless the user, shown both, says to
// replace it; the code left out goes to the company's documents folder (the agency's
// answer, respuesta, with a note of it, or a note alone), only the user's to read.
// SinDeclaracion when no row matched (the return was deleted meanwhile); Conservado
// when the return kept its other code (said to the user); Fallo when the statement
// failed (the SQL-error window has been shown).
enum class Guardado { Hecho, SinDeclaracion, Conservado, Fallo };
Guardado GuardaCsv(const Envio &e, const QString &csv, const QString &respuesta = QString());
// Moves the receipt into the company's documents folder, replacing one of the same
// name. False when there is no receipt or it could not be moved.
bool GuardaJustificante(const Envio &e);

// The whole send of a periodic return: the lock taken (a second send of the user
// is refused while one runs), the leftovers of a send killed half-way collected
// (a filing code they hold stored in its return, or shown), the answer file
// deleted, the program run and waited for, the answer read and acted upon (the
// messages of the window). A filing code whose return is gone is shown and the
// agency's answer and the receipt kept in the company's documents folder.
// True when a filing code was stored.
bool Presenta(const Envio &e);

// Presenter memory of kardo.ini (NomPresDirecto, NifPresDirecto).
void LeePresentador(QString &nombre, QString &nif);
void GrabaPresentador(const QString &nombre, const QString &nif);

// The auto-posting pages of the basic filing form.
QString DireccionEnvio();
QString PaginaInformativas(const QString &modelo, const QString &textoFichero, const QString &nif, const QString &nombre);
QString Pagina390(const QString &modelo, const QString &textoFichero, const QString &nif, const QString &nombre);
QString PaginaPeriodica(const QString &modelo, const QString &textoFichero, const QString &nif, const QString &nombre,
                        const QString &nrc, const QString &idioma);
// Writes "c:\Qvintow\EnvioDirecto" + model + ".html" (a time-stamped name when that
// one cannot be written) and opens it; the path written, empty on failure.
QString GrabaPagina(const QString &modelo, const QString &pagina);
// The builders: read the file, build, write and open the page.
QString EnvioDirectoInformativas(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre);
QString EnvioDirecto390(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre);
// A periodic return's page (2020 edition): the file read as written, a message and
// no page when it cannot be read; the page a new private file of the user's page
// folder (ComunI::EscribePaginaPrivada).
QString EnvioDirecto(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre,
                     const QString &nrc, const QString &idioma);

}
