#pragma once
// One address of the family's shared address directory (zavoruzadi.dircon): a
// NIF has several addresses numbered per NIF, one of them principal; addresses
// are hidden, never deleted. Loads, saves, hides and shows an address, keeps the
// family's postal codes in step, checks and classifies the tax identifier, and
// looks up provinces, municipalities and countries for address controls.
//
// Controls handed to the members are any objects with a "text" property and a
// dynamic "Tag" property (the family's text boxes).

#include "data/modsql.h"
#include "data/recordset.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

// What the address-directory window is asked for and gives back.
struct PeticionDirecciones {
    QString NIF;
    int Ndir = -1;
    bool Todas = false;
    QObject *FrmBase = nullptr;
    long CodCli = 0;
    bool Repres = false;
    bool Empresas = false;
    int NDirEnv = 0;
};
struct ResultadoDirecciones {
    QString Tag;              // chosen or new address number; empty for none
    bool DirPrincipal = false;
};

namespace VentanaDirecciones {
using Ventana = std::function<ResultadoDirecciones(const PeticionDirecciones &)>;
// The window library installs the window; without one nothing is chosen.
void Instala(Ventana v);
ResultadoDirecciones Muestra(const PeticionDirecciones &p);
}

class clsDirConKex {
public:
    bool Anadir = false;
    QString domicilio;
    int Ndir = 0;
    QString NIF;
    QString Nie;
    QString Ape1;
    QString Ape2;
    QString Nombre;
    QString Nabre;
    QString NombreCompleto;
    QString Razon;
    QString Sig;
    QString Calle;
    QString Numero;
    QString Piso;
    QString Puerta;
    QString Escalera;
    QString CPostal;
    QString CProv;
    QString CMun;
    QString Provincia;
    QString Poblacion;
    QString municipio;
    QString Pueblo;
    QString Pais;
    QString PaisN;
    QString Nacion;
    QString Telef;
    QString Movil;
    QString Fax;
    QString Email;
    QString TipNif;
    QString PaiRes;
    QString CodZip;
    QString NifRep;
    int NDirRep = 0;
    bool Baja = false;
    QDate FinFRep;
    bool Principal = false;
    QString NomRep;
    QString Sigla;
    QString TipoNum;
    QString CalifNum;
    QString Bloque;
    QString Portal;
    QString DatComple;
    QString LNac;
    QString Web;
    QString Sexo;
    QDate FecNac;
    QString ConRep;
    QString DocRep;
    QString PF;
    QString TmpApe1;
    QString TmpApe2;
    QString TmpNombre;

    // 0 loaded (or a new address prepared from a hidden one), 1 the NIF has no
    // address, 2 several active addresses and none chosen. ndir (-1: any) comes
    // back with the loaded number.
    int Cargar(const QString &nif, int &ndir, const QString &pais = QString(), QObject *frmBase = nullptr,
               const QString &codCli = QString(), int nDirEnv = 0);
    int Cargar(const QString &nif);
    QString DameNumDir(const QString &nif);
    QString Bus_CodMun(const QString &cPro, const QString &nomMun, bool desdeFactu = false);
    QString DameCodMunicipio(QString &nombre);
    QString BuscaDireccion(const QString &nif, QObject *frmBase, const QString &codCli, int nDirEnv);
    void Grabar();
    bool MiraDireccionPrincipal();
    void Eliminar(const QString &nif);
    void DardeBaja();

    // Tax identifier in a control: completes a person's control letter in place.
    bool ValNCif(QObject *txt, const QString &tPai, bool msg = false);
    // Identification-type code of an identifier ("1", "2", "6" or "9"); trims it.
    static QString Cal_Ipf(QString &midni, const QString &pais = QString());

    bool ComprobarCodigo(const QString &cpo = QString());
    QString Bus_Provincia(QObject *codPro);
    QString Bus_NomProvincia(const QString &valor);
    QString Bus_Municipio(QString &cPro, QObject *codMun, int tipoPan, const QString &miNConn,
                          QObject *basu = nullptr);
    QString CargaMunicipioFac(const QString &codPro, const QString &codMun);
    QString CargaMunicipio(const QString &codMun);
    void MirarDireccionTraspaso();
    bool ExisteDireccion(const QString &nif, int ndir = -1, const QString &pais = QString());
    void AbrePantaDirecciones(const QString &nif);
    QString DameClavePais(const QString &codigo);
    QString DameCodigoPais(const QString &clave);
    void DescomponMeNombre();

    // Derived fields (used by load and save; public for the window and tests).
    void PonSigla();
    void PonSig();
    void PonNabre();
    void CalculaPF(bool aviso);
    static QString Reemplaza(const QString &texto, QChar buscado, const QString &por);
    static QString SoloDigitos(const QString &texto);
    static void ReactivaDireccion(const QString &nif, int ndir);
    bool EsPrimeraDireccion();
    // The last statement built.
    const QString &ultimaSentencia() const { return sql_; }

private:
    void NuevaDireccionDesdeOculta(const Recordset &rs);
    void GrabaCodigoPostal();
    void cargaFila(const Recordset &rs);
    void EligeCodigo(const ModSQL::Sentencia &sql, QObject *control, const QString &conn, int orden, int crear,
                     const QString &texto, const QString &cabecera, const QString &alinea,
                     QObject *control2 = nullptr);

    QString sql_;
};

namespace DirCon {
// Name of a table of a catalog as written in SQL on a connection: the bare name
// on a connection of that catalog, catalog.table otherwise.
QString Tabla(const QString &conn, const QString &catalogo, const QString &tabla);
// Whether a text reads as a number (digits, an optional sign and decimals).
bool EsNumerico(const QString &s);
}
