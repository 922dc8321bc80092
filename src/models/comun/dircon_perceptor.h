#pragma once
// A perceptor of a 180, 190 or 193 line added to the shared address book (dircon):
// only when no entry has its NIF (an existing one is never changed), as address
// number 0, principal, Spanish, with its name and address cut to the book's widths.
// A line without perceptor NIF adds nothing.

#include <QString>

namespace DirConPerceptor {

struct Datos {
    QString nif, nifr, nom, ape1, ape2, mun, pro, cpo, cpro, pue, num, pis, sig, dom, tel, pf, nie;
};

// What a model's line takes as no NIF and as the empty identification type.
struct Vacios {
    bool nifDeBlancos = true;     // a NIF of blanks only is none (else only the empty NIF)
    bool tipoPorDefecto = true;   // an empty identification type is stored as "1" (else empty)
};

void Graba(const Datos &d, const Vacios &vacios = {});

}
