#pragma once
// The generation run that models 180, 190 and 193 share: the principal addresses
// repaired, the company query walked, each company checked (obligation, lock,
// regeneration question), its certificates deleted and its lines gathered by the
// model's own step, the NIFs whose third character is not a digit reported. What
// needs the user's attention goes to the run's incident file "Gen" + model +
// ".txt" in the family folder (windows-1252, CR LF), opened at the end when an
// entry was written. A server lost before a company's transaction, that the user
// did not try again, stops the run naming the companies left.

#include "registry/modelo.h"

#include <QString>
#include <functional>

class Recordset;

namespace GeneracionRetenciones {

// The incident file of one run.
class Incidencias {
public:
    // Creates the file anew with its six heading lines, the title's after margen blanks.
    explicit Incidencias(const QString &modelo, int margen = 13, const QString &trasEmpresa = QStringLiteral("      "),
                         int sangria = 11);
    virtual ~Incidencias() = default;
    // An empty line, then three blanks, the company, trasEmpresa and the text;
    // each further line of the text (after "\n") begins with sangria blanks.
    void Entrada(long empresa, const QString &texto);
    // Text written as it stands (it carries its own line ends).
    void Texto(const QString &texto);
    // The run's end: the closing line (TextoFin), then the file opened when an entry was written.
    void Termina();
    QString ruta;
    bool escrito = false;
    bool fallos = false;   // a company was not generated for a failure

protected:
    virtual QString TextoFin() const
    {
        return fallos ? QStringLiteral("Proceso finalizado con errores") : QStringLiteral("Proceso finalizado correctamente");
    }

private:
    QString trasEmpresa_;
    int sangria_;
};

// The company being generated, as the query row gives it.
struct Empresa {
    long codigo = 0;
    QString cif;
    int ndir = 0;
    const Recordset *fila = nullptr;   // the row itself, for the model's own columns
};

struct Modelo {
    QString codigo;                                   // "180", "193"
    QString columnaObligacion;                        // "emp_m180"
    QString tabla, columnaNif, columnaCodigo;         // "mod180", "b180_nif", "b180_cod"
    std::function<void(const Empresa &, Incidencias &)> generaEmpresa;
    // The run's incident file (none: the run makes one with the model's code).
    Incidencias *incidencias = nullptr;
    bool revisaDirecciones = true;   // the principal addresses repaired first
    bool compruebaNifs = true;       // the stored NIFs checked in each company's transaction
};

// False only when the user answered "&Cancelar" to a regeneration question.
bool Genera(const Modelo &m, const PeticionGeneracion &peticion);

// The company's stored NIFs whose third character is not a digit, joined by ","
// (the placeholder and lines without NIF are left out).
QString NifsNoValidos(const Modelo &m, long empresa);
// The same on the table's columns; an empty NIF is listed (as an empty text) when conVacios.
QString NifsNoValidos(const QString &tabla, const QString &columnaNif, const QString &columnaCodigo, long empresa,
                      bool conVacios);

}
