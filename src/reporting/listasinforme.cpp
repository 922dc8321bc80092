/*
 * Keeps the program's single set of report request lists, created on first use.
 */
#include "reporting/listasinforme.h"

namespace Mmain {

ListasInforme &Informes()
{
    static ListasInforme l;
    return l;
}

}
