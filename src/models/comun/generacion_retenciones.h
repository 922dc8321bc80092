#pragma once
// The generation run that models 180 and 193 share: the principal addresses
// repaired, the company query walked, each company checked (obligation, lock,
// regeneration question), its certificates deleted and its lines gathered by the
// model's own step, the NIFs whose third character is not a digit reported. What
// needs the user's attention goes to the run's incident file "Gen" + model +
// ".txt" in the family folder (windows-1252, CR LF), opened at the end when an
// entry was written.

#include "models/modelo.h"

#include <QString>
#include <functional>

namespace GeneracionRetenciones {

// The incident file of one run.
class Incidencias {
public:
    // Creates the file anew with its six heading lines.
    explicit Incidencias(const QString &modelo);
    // An empty line, then three blanks, the company, six blanks and the text;
    // each further line of the text (after "\n") begins with 11 blanks.
    void Entrada(long empresa, const QString &texto);
    // Text written as it stands (it carries its own line ends).
    void Texto(const QString &texto);
    void Fin();
    QString ruta;
    bool escrito = false;
};

// The company being generated, as the query row gives it.
struct Empresa {
    long codigo = 0;
    QString cif;
    int ndir = 0;
};

struct Modelo {
    QString codigo;                                   // "180", "193"
    QString columnaObligacion;                        // "emp_m180"
    QString tabla, columnaNif, columnaCodigo;         // "mod180", "b180_nif", "b180_cod"
    std::function<void(const Empresa &, Incidencias &)> generaEmpresa;
};

// False only when the user answered "&Cancelar" to a regeneration question.
bool Genera(const Modelo &m, const PeticionGeneracion &peticion);

// The company's stored NIFs whose third character is not a digit, joined by ","
// (the placeholder and lines without NIF are left out).
QString NifsNoValidos(const Modelo &m, long empresa);

}
