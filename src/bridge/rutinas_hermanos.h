#pragma once
// Routines shared with the sibling programs by the withholding, instalment and
// real-estate returns: sub-key texts, the principal-address mark of the address
// directory, a company's posting configuration, the income-attribution test of a
// NIF and the writing of an activity epigraph.

#include <QString>
#include <QStringList>

namespace ModComConKexRen {

// The sub-key texts of a key: kind "C" selects the capital-income keys by the key
// ("A"; "B" and "D"; "C"); any other kind is itself a perception key ("A", "F",
// "H", "L", "E", "G", "K", "I"). Empty for any other.
QStringList Subclaves(const QString &tipo, const QString &clave);

// Fills a list control (anything with Clear and AddItem) with those texts.
template <class Lista> void CargaSubclaves(Lista &lista, const QString &tipo, const QString &clave)
{
    lista.Clear();
    for (const QString &t : Subclaves(tipo, clave))
        lista.AddItem(t);
}

// Marks one principal address (the lowest number) for every NIF of the directory
// on ConnOrigen that has none; a Null mark becomes "N" first.
void RevisaDireccionPrincipal();

// A company's posting configuration (Configuracion of ConnOrigen), field by field
// in the order of the record; the unnamed positions are the flags the other
// programs keep there.
struct DatosConfiguracion {
    QString Operacion;
    QString Marca2, Marca3, Marca4, Marca5, Marca6;
    QString CtaGto;
    QString Marca8;
    QString Campo9;
    QString Marca10, Marca11;
    QString CtaSup;
    QString Marca13, Marca14;
    QString IFacCuo;
    QString PDes;
    QString pedTipoFac;
    QString pedClRegEsp;
    QString Campo19, Campo20;
    QString Marca21;
    QString CodIncr;
    QString PedCod;
};

// general: the general configuration (Tipo "G") or the other one ("I").
void LeeConfiguracion(long empresa, DatosConfiguracion &datos, bool general);

// True when the NIF opens with E, G, H, J, U or V (capitals only), or is empty:
// an entity whose income is attributed to its members.
bool EsEntidadAtribucion(const QString &nif);

// An activity epigraph as three characters, a point and one character.
QString FormateaEpigrafe(const QString &epigrafe);

}
