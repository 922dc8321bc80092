#pragma once
// A perceptor of a 180 or 193 line added to the shared address book (dircon):
// only when no entry has its NIF (an existing one is never changed), as address
// number 0, principal, Spanish, with its name and address cut to the book's widths.
// A line without perceptor NIF adds nothing.

#include <QString>

namespace DirConPerceptor {

struct Datos {
    QString nif, nifr, nom, ape1, ape2, mun, pro, cpo, cpro, pue, num, pis, sig, dom, tel, pf, nie;
};

void Graba(const Datos &d);

}
