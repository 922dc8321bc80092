/*
 * Builds the field tables of the 340 file as fixed-position layouts, each held in a function-local
 * static that is made on the first call and then shared by reference. A book record takes
 * positions 1 to 235 from one common table and the rest, up to 500, from the tail of its book. Two
 * helpers make the blocks that the tails of books E and R share, shifted to where each book has
 * them. Positions count from 1 and the fields of a table follow one another without gaps, so a
 * changed length means rewriting the positions after it.
 */
#include "models/m340/registros340.h"

namespace Registros340 {

using namespace FicheroAeat;

namespace {

// The invoices of a book record from position 236: their number (S ancho), the
// lines, the first and the last.
Diseno facturas(int ancho)
{
    // Only the width of the first number differs between the books: with 8 the lines start at 244
    // and the last invoice ends at 325; with 18 they start at 254 and it ends at 335.
    const int p = 236 + ancho;
    return {
        Digitos(236, ancho, QStringLiteral("facturas")),
        Digitos(p, 2, QStringLiteral("lineas")),
        Texto(p + 2, 40, QStringLiteral("primera")),
        Texto(p + 42, 40, QStringLiteral("ultima")),
    };
}

// The collection or payment of a book record from position p: its date, amount,
// kind and means.
Diseno cobro(int p)
{
    // The block takes 56 positions, 8 + 13 + 1 + 34, and its amount has no sign position. From 445
    // it fills the record to 500; from 350 it ends at 405.
    return {
        Texto(p, 8, QStringLiteral("fechaCobro")),
        Importe(p + 8, 11, 2, QStringLiteral("cobrado")),
        Texto(p + 21, 1, QStringLiteral("tipoCobro")),
        Texto(p + 22, 34, QStringLiteral("medioCobro")),
    };
}

}

const Diseno &Declarante()
{
    // A signed amount of 15 whole digits and 2 decimals takes 18 positions with its sign, so base
    // runs from 147 to 164 and cuota starts at 165.
    static const Diseno d{
        Constante(1, QStringLiteral("1")),
        Constante(2, QStringLiteral("340")),
        Texto(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nif")),
        Texto(18, 40, QStringLiteral("nombre")),
        Constante(58, QStringLiteral("T")),
        Digitos(59, 9, QStringLiteral("telefono")),
        Texto(68, 40, QStringLiteral("contacto")),
        Texto(108, 13, QStringLiteral("justificante")),
        Blancos(121, 1),                                    // complementary
        Blancos(122, 1),                                    // substitutive
        Constante(123, QStringLiteral("0000000000000")),    // previous declaration
        Texto(136, 2, QStringLiteral("periodo")),
        Digitos(138, 9, QStringLiteral("registros")),
        ImporteConSigno(147, 15, 2, QStringLiteral("base")),
        ImporteConSigno(165, 15, 2, QStringLiteral("cuota")),
        ImporteConSigno(183, 15, 2, QStringLiteral("total")),
        Blancos(201, 190),
        Nif(391, 9, QStringLiteral("representante")),
        Blancos(400, 16),                                   // electronic code of the 303
        Blancos(416, 85),
    };
    return d;
}

const Diseno &Totales()
{
    // These names and positions repeat those of Declarante, so a change to one table has to be
    // made in the other.
    static const Diseno d{
        Digitos(138, 9, QStringLiteral("registros")),
        ImporteConSigno(147, 15, 2, QStringLiteral("base")),
        ImporteConSigno(165, 15, 2, QStringLiteral("cuota")),
        ImporteConSigno(183, 15, 2, QStringLiteral("total")),
    };
    return d;
}

const Diseno &Comun()
{
    // The four signed amounts take 14 positions each, from 122 to 177, and registro ends at 235,
    // right before the tails.
    static const Diseno d{
        Constante(1, QStringLiteral("2")),
        Constante(2, QStringLiteral("340")),
        Texto(5, 4, QStringLiteral("ano")),
        Nif(9, 9, QStringLiteral("nifDeclarante")),
        Nif(18, 9, QStringLiteral("nif")),
        Nif(27, 9, QStringLiteral("representante")),
        Texto(36, 40, QStringLiteral("nombre")),
        Texto(76, 2, QStringLiteral("pais")),
        Digitos(78, 1, QStringLiteral("tipoNif")),
        Texto(79, 2, QStringLiteral("prefijo")),
        Texto(81, 15, QStringLiteral("nifExtranjero")),
        Blancos(96, 3),
        Texto(99, 1, QStringLiteral("libro")),
        Texto(100, 1, QStringLiteral("clave")),
        Digitos(101, 8, QStringLiteral("expedicion")),
        Digitos(109, 8, QStringLiteral("operacion")),
        Importe(117, 3, 2, QStringLiteral("tipo")),
        ImporteConSigno(122, 11, 2, QStringLiteral("base")),
        ImporteConSigno(136, 11, 2, QStringLiteral("cuota")),
        ImporteConSigno(150, 11, 2, QStringLiteral("total")),
        ImporteConSigno(164, 11, 2, QStringLiteral("coste")),
        Texto(178, 40, QStringLiteral("factura")),
        Digitos(218, 18, QStringLiteral("registro")),
    };
    return d;
}

const Diseno &ColaEmitidas()
{
    // The invoice block ends at 325 and cobro closes the record from 445; the fifteen zeros keep
    // 430 to 444 filled between them.
    static const Diseno d = facturas(8) + Diseno{
        Texto(326, 40, QStringLiteral("rectificada")),
        Importe(366, 3, 2, QStringLiteral("tipoRecargo")),
        ImporteConSigno(371, 11, 2, QStringLiteral("recargo")),
        Digitos(385, 1, QStringLiteral("situacion")),
        Texto(386, 25, QStringLiteral("catastro")),
        Importe(411, 13, 2, QStringLiteral("metalico")),
        Digitos(426, 4, QStringLiteral("anoMetalico")),
        Constante(430, QStringLiteral("000000000000000")),   // property transfers subject to VAT
    } + cobro(445);
    return d;
}

const Diseno &ColaRecibidas()
{
    // deducible takes 336 to 349 with its sign, hence the payment at 350; the blanks pad 406 to
    // 500.
    static const Diseno d = facturas(18) + Diseno{ImporteConSigno(336, 11, 2, QStringLiteral("deducible"))} + cobro(350)
                          + Diseno{Blancos(406, 95)};
    return d;
}

const Diseno &ColaIntra()
{
    // This book has neither invoice interval nor payment, so it uses no helper; its blanks end at
    // 500.
    static const Diseno d{
        Texto(236, 1, QStringLiteral("tipoIntra")),
        Texto(237, 1, QStringLiteral("claveIntra")),
        Texto(238, 2, QStringLiteral("estado")),
        Digitos(240, 3, QStringLiteral("plazo")),
        Texto(243, 35, QStringLiteral("bienes")),
        Texto(278, 40, QStringLiteral("domicilio")),
        Texto(318, 22, QStringLiteral("municipio")),
        Texto(340, 10, QStringLiteral("postal")),
        Texto(350, 135, QStringLiteral("documentacion")),
        Blancos(485, 16),
    };
    return d;
}

}
