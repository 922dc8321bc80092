#pragma once
// The listing of declared amounts per NIF across companies: the row buffer of its
// two work tables (ClsRel347), the rebuilding of those tables from the stored 347
// rows of the year, the e-mail cut, the pick list of declared parties and the
// report. The work tables carry the computer's name (usu): a run empties and
// refills only the rows of its own computer.

#include <QString>

class QObject;

class ClsRel347 {
public:
    long Emp = 0;
    QString Aplicacion;
    QString CifEmp;
    QString NomEmp;
    QString RazEmp;
    QString PerConEmp;
    QString TelEmp;
    QString MovilEmp;
    QString EmailEmp;
    QString NIFDec;
    QString NomDec;
    QString TelDec;
    QString MovilDec;
    QString EmailDec;
    QString Clave;
    QString DesCla;
    QString OS;
    QString AL;
    QString OC;
    QString ISP;
    QString OD;
    QString DesImp;
    double Imp1t = 0, Imp2t = 0, Imp3t = 0, Imp4t = 0;
    double Total = 0;
    double ImpMet = 0;
    qint32 EjeIM = 0;
    QString Tipo;
    qint32 Orden = 0;
    QString RefCat;
    QString Dir;
    double TotARR = 0;
    qint32 Lin = 0;

    // The computer whose rows are written, and the catalog (Modelos) they go to.
    QString Equipo;
    QString Conn;

    // One lrelnif347 row from the members, then LimpiarDatosFis.
    void GrabaReg();
    // One lrelnif347arr row (Emp, Clave, Orden, RefCat, Dir, TotARR, Lin), then LimpiarDatosArr.
    void GrabaRegArr();
    void LimpiarDatos();
    void LimpiarDatosDec();
    void LimpiarDatosEmp();
    void LimpiarDatosOpe();
    void LimpiarDatosFis();
    void LimpiarDatosArr();
};

namespace Rel347 {

// The ranges of a run: party NIFs (text, both ends included) and companies.
struct Rangos {
    QString nifInicial;
    QString nifFinal;
    long empresaInicial = 0;
    long empresaFinal = 0;
};

// A ";"-separated list of addresses kept within the length: a longer text is cut
// to that many characters and then to the whole addresses before its last ";".
QString RecortaCorreo(const QString &texto, int longitud = 50);
// The description of an operation key A to G; empty for any other.
QString DescripcionClave(const QString &clave);

// Empties this computer's rows of both work tables and writes the lines of every
// stored 347 declaration of the fiscal year (all applications) whose party NIF and
// company lie in the ranges, of the companies the user may use. True when at least
// one line was written. A failing statement takes the SQL-error path and throws.
bool GeneraRelacion(const Rangos &r);
// Rebuilds the tables and previews or prints the report; without lines, "No hay
// importes declarados en el rango seleccionado.".
bool Imprimir(const Rangos &r, bool vistaPrevia);

// The pick list of the parties declared in the fiscal year's 347 of the current
// application, filtered by the box's text; the box's text afterwards (empty when
// nothing was chosen).
QString ElegirNif(QObject *caja);

}
