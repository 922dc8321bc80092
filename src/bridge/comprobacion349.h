#pragma once
// Intra-community operations of one company and date range for the 349: the
// journal's intra-EU lines and the call-off-stock book (LibOpIntra), line by line
// or summed per party and key. One statement with bound values, built and run for
// each company and period; nothing is stored under a shared name.
//
// Columns, in this order, in both forms: Fecha, nif, asiento, pais, Base, Clave,
// Nombre, Tipo, PaisSus, Nifsus, NomSus. The summed form has an empty Fecha and
// asiento "0", and the substitute of key "C" rows only.

#include "bridge/sentencia.h"
#include "data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ModComImpConKex {

struct Peticion349 {
    long empresa = 0;
    int periodo = 0;                 // Kex periodicity condition
    QDate desde;
    QDate hasta;
    QString centroDesde = QStringLiteral("001");   // compared with dia_cen as text
    QString centroHasta = QStringLiteral("999");
    QString mensu = QStringLiteral("T");           // Kex periodicity condition
    QString forma = QStringLiteral("S");           // "S" summed, anything else line by line
    bool condicionesRama = true;                   // Kex: the branch's 349 flag and periodicity
    bool existencias = true;                       // false: the range has no call-off-stock operation
    bool buscaExistencias = false;                 // generation: the look for one operation of the range
                                                   // read with the journal (a row of Tipo -1)
};

// For the program-wide application (Kex "O" reads the accounts and branches; any
// other the accounting journal). The party's country is tested against the
// member states of the fiscal year's operations. To be run on ConnModelos.
Sentencia SentenciaComprobacion349(const Peticion349 &p);
void AbreComprobacion349(Recordset &rs, const Peticion349 &p);

// The entries of the accounting journal with an intra-EU VAT line of the range that
// names no partner (empty dia_nif): the statement above cannot declare them. Kex
// names its partners on the account (mayor) and answers none here.
QList<qint64> AsientosIntraSinNif349(const Peticion349 &p);

// What a generation reads, in one pass over the accounting journal: the rows of the
// summed form (whatever p.forma says) and, after the same ordering, one row of Tipo 0
// per entry that AsientosIntraSinNif349 names, its number in asiento (in no order).
// For Kex, the summed form alone. AbreGeneracion349 reads the journal with a look for
// any call-off-stock operation of the range in place of that book's parts, and reads
// again with the parts only when it finds one.
Sentencia SentenciaGeneracion349(const Peticion349 &p);
void AbreGeneracion349(Recordset &rs, const Peticion349 &p);
// The accounting journal's declarable intra-EU lines (with partner, neither opening
// nor closing), as a condition on the table diario, without dates nor centres.
QString CondicionIntraDeclarable349();

}
