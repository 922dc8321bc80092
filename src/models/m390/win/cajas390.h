#pragma once
// The box pages of the 390 editor as tables: each row names its caption and its
// boxes, each box by the number printed on the form and the index of its control
// (txtCla(index)), which the record's copy addresses. A box is added to a page by
// adding it to its row here.

#include <vector>

namespace Cajas390 {

struct Caja {
    const char *numero;   // the form's box number ("01")
    int indice;           // the control's index
};

struct Fila {
    const char *texto;
    Caja base{nullptr, 0};    // left column (a base); none when numero is null
    Caja cuota{nullptr, 0};   // right column (a quota or a single amount)
    bool titulo = false;      // a heading across the row
};

using Tabla = std::vector<Fila>;

// The page of the tab (1 to 3, 5 and 7; page 5's boxes 74 to 83 on tab 4).
const Tabla &Pagina(int ficha);

}
