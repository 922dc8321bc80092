/*
 * Loads code and description lists from the XML files of one folder into a single process-wide set
 * of tables and answers look-ups on them. CargaTablasXml empties the set, locates each file,
 * parses it and stores its lists; the look-ups and table getters read that same set, so they find
 * nothing until a load has run. Faults are shown as messages and not returned to the caller. A
 * required file that is missing ends the load at that point, while one that cannot be parsed only
 * leaves its own lists empty.
 */
#include "codelists/leexmlaeat.h"

#include "data/valores_programa.h"
#include "data/interaccion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

namespace LeeXmlAeat {

// esParaiso cuts this text at the commas and compares whole pieces, so no spaces may be added. The
// two literals are joined by the compiler: without the comma that ends the first, "VI" and "JO"
// would become the single piece "VIJO".
const char *const kParaisosFiscales =
    "BH,BN,CY,GI,HK,AI,AG,BM,KY,CK,DM,GD,FJ,GG,JE,FK,IM,MP,MU,MS,NR,SB,VC,LC,TC,VU,VG,VI,"
    "JO,LB,LR,LI,MO,MC,OM,SC,SG";

namespace {

// provinciasPaises and paraisos are computed by derivaListas from paises and provincias; the other
// lists come straight from the files.
struct Tablas {
    TablaXml paises, provincias, siglas, tiposVia, provinciasPaises, paraisos, paisesIntra,
        registros, epigrafes, erroresSii;
};

Tablas &tablas()
{
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static Tablas t;
    return t;
}

const QString kConsulte = QStringLiteral("\n\nConsulte con su proveedor");

void avisa(const QString &texto)
{
    ComunI::Mensaje(texto, ComunI::vbInformation);
}

// The file of that name in the folder; on a case-sensitive system a file whose
// name differs only in letter case is taken as well. Empty when there is none.
QString buscaFichero(const QString &carpeta, const QString &nombre)
{
    QDir dir(carpeta);
    const QString exacto = dir.filePath(nombre);
    // The exact name is tried first, so it wins when the folder also holds a variant in other
    // letter case.
    if (QFileInfo(exacto).isFile())
        return exacto;
    if (!dir.exists())
        return QString();
    const QStringList ficheros = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : ficheros)
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return QString();
}

// Reads the children of the first element of each name anywhere in the file.
// On a fault returns false with the reason in Spanish.
bool leeListas(const QString &ruta, const QStringList &nombres, QHash<QString, TablaXml> &listas,
               QString &motivo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("no se puede leer");
        return false;
    }
    QXmlStreamReader xml(&f);
    auto donde = [&xml]() {
        return QStringLiteral("línea %1, columna %2").arg(xml.lineNumber()).arg(xml.columnNumber());
    };

    // Lists are looked for at any depth, and reading goes on to the end of the document even when
    // all have been found, so a syntax error after the last one still rejects the file.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString nombre = xml.name().toString();
        // Names already in listas are skipped, which makes the first element of a name win. For
        // the same reason the caller must pass in a map without leftovers from another file.
        if (!nombres.contains(nombre) || listas.contains(nombre))
            continue;
        TablaXml lista;
        // readElementText below consumes each child up to and including its end tag, so the first
        // end tag seen by this loop is the one that closes the list itself.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement())
                break;
            if (xml.isStartElement()) {
                const QXmlStreamAttributes atr = xml.attributes();
                if (!atr.hasAttribute(QStringLiteral("Clave"))) {
                    motivo = QStringLiteral("un elemento de la lista %1 no tiene Clave (%2)")
                                 .arg(nombre, donde());
                    return false;
                }
                ElementoLista e;
                e.Clave = atr.value(QStringLiteral("Clave")).toString();
                // IncludeChildElements joins the text of nested tags into the description; the
                // default behaviour would raise an error on them.
                e.Descripcion = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                lista.append(e);
            } else if (xml.isCharacters() && !xml.isWhitespace()) {
                motivo = QStringLiteral("la lista %1 tiene texto fuera de sus elementos (%2)")
                             .arg(nombre, donde());
                return false;
            }
        }
        listas.insert(nombre, lista);
    }
    // atEnd is also true after a parse error, so the loops stop there and the fault only shows
    // here. A list cut short by it has been inserted by then, but the false result makes
    // cargaFichero discard it.
    if (xml.hasError()) {
        motivo = QStringLiteral("no es un documento XML legible (%1)").arg(donde());
        return false;
    }
    // Only an absent list is a fault; one that is present without entries is accepted.
    for (const QString &n : nombres)
        if (!listas.contains(n)) {
            motivo = QStringLiteral("falta la lista %1").arg(n);
            return false;
        }
    return true;
}

// Reads a file that exists; a file that cannot be read is reported by name
// and its lists stay empty.
bool cargaFichero(const QString &ruta, const QString &titulo, const QStringList &nombres,
                  QHash<QString, TablaXml> &listas)
{
    QString motivo;
    if (leeListas(ruta, nombres, listas, motivo))
        return true;
    // Drops the lists read before the fault, so a file counts as a whole or not at all.
    listas.clear();
    avisa(QStringLiteral("El Fichero %1 no es válido: %2").arg(titulo, motivo) + kConsulte);
    return false;
}

// Expects upper case. Only the first two characters count, so "GG1" matches through "GG"; a code
// shorter than two characters is never in the list.
bool esParaiso(const QString &codigoMayusculas)
{
    static const QStringList lista =
        QString::fromLatin1(kParaisosFiscales).split(QLatin1Char(','));
    return codigoMayusculas.size() >= 2 && lista.contains(codigoMayusculas.left(2));
}

// Needs paises and provincias already filled. provinciasPaises starts as a copy of the provinces
// and gets the countries after them, leaving out ES and the codes starting with X. With 52
// provinces and the countries ES, XC and GI it ends with 53 entries, and GI alone also goes to
// paraisos.
void derivaListas(Tablas &t)
{
    t.provinciasPaises = t.provincias;
    t.paraisos.clear();
    for (const ElementoLista &e : std::as_const(t.paises)) {
        const QString c = e.Clave.toUpper();
        if (c == QLatin1String("ES") || c.startsWith(QLatin1Char('X')))
            continue;
        t.provinciasPaises.append(e);
        if (esParaiso(c))
            t.paraisos.append(e);
    }
}

// Only the requested code is converted to upper case: "es" finds a Clave "ES", and the keys in the
// file have to be upper case to be found. The first of several equal keys wins, and descripcion is
// left empty when there is no match.
bool busca(const TablaXml &tabla, const QString &codigo, QString &descripcion)
{
    descripcion.clear();
    const QString c = codigo.toUpper();
    for (const ElementoLista &e : tabla)
        if (e.Clave == c) {
            descripcion = e.Descripcion;
            return true;
        }
    return false;
}

}

void CargaTablasXml(const QString &carpeta)
{
    CargaTablasXml(carpeta, Mmain::Valores().Apli);
}

void CargaTablasXml(const QString &carpeta, const QString &apli)
{
    Tablas &t = tablas();
    // Starts from empty tables, so a second load that stops early does not leave lists of the
    // previous one.
    t = Tablas();

    // Both required files are located before either is parsed; if one is missing, every table
    // stays empty.
    const QString ruta347 = buscaFichero(carpeta, QStringLiteral("paises347.xml"));
    if (ruta347.isEmpty()) {
        avisa(QStringLiteral("No existe el Fichero Paises347.Xml") + kConsulte);
        return;
    }
    const QString rutaIntra = buscaFichero(carpeta, QStringLiteral("paisesintra.xml"));
    if (rutaIntra.isEmpty()) {
        avisa(QStringLiteral("No existe el Fichero Paisesintra.Xml") + kConsulte);
        return;
    }

    QHash<QString, TablaXml> l;
    if (cargaFichero(ruta347, QStringLiteral("Paises347.Xml"),
                     {QStringLiteral("Paises"), QStringLiteral("Provincias1"),
                      QStringLiteral("Siglas"), QStringLiteral("TipoVia")},
                     l)) {
        t.paises = l.value(QStringLiteral("Paises"));
        t.provincias = l.value(QStringLiteral("Provincias1"));
        // Must follow the two assignments above, which it reads. When the file is rejected, the
        // derived lists stay empty too.
        derivaListas(t);
        t.siglas = l.value(QStringLiteral("Siglas"));
        t.tiposVia = l.value(QStringLiteral("TipoVia"));
    }

    l.clear();
    if (cargaFichero(rutaIntra, QStringLiteral("Paisesintra.Xml"), {QStringLiteral("codigopais")}, l))
        t.paisesIntra = l.value(QStringLiteral("codigopais"));

    // The comparison is case-sensitive. A missing registry or epigraph file also ends the load, so
    // the SII errors are not read then.
    if (apli == QLatin1String("F") || apli == QLatin1String("C")) {
        const QString ruta = buscaFichero(carpeta, QStringLiteral("registro.xml"));
        if (ruta.isEmpty()) {
            avisa(QStringLiteral("No existe el Fichero Registro.Xml") + kConsulte);
            return;
        }
        l.clear();
        if (cargaFichero(ruta, QStringLiteral("Registro.Xml"), {QStringLiteral("Registro")}, l))
            t.registros = l.value(QStringLiteral("Registro"));
    }

    if (apli == QLatin1String("O")) {
        const QString ruta = buscaFichero(carpeta, QStringLiteral("EPIGRAFE.XML"));
        if (ruta.isEmpty()) {
            avisa(QStringLiteral("No existe el Fichero EPIGRAFE.XML") + kConsulte);
            return;
        }
        l.clear();
        if (cargaFichero(ruta, QStringLiteral("EPIGRAFE.XML"), {QStringLiteral("Epigrafes")}, l))
            t.epigrafes = l.value(QStringLiteral("Epigrafes"));
    }

    // This file is optional: its absence gives no message and the table stays empty.
    const QString rutaSii = buscaFichero(carpeta, QStringLiteral("errorsii.xml"));
    if (!rutaSii.isEmpty()) {
        // registro.xml uses the same list name, "Registro". Without this clear leeListas would
        // skip the list here and the registries would be stored as SII errors.
        l.clear();
        if (cargaFichero(rutaSii, QStringLiteral("Errorsii.Xml"), {QStringLiteral("Registro")}, l))
            t.erroresSii = l.value(QStringLiteral("Registro"));
    }
}

bool DamePais(const QString &codigo, QString &descripcion, bool mensaje)
{
    if (busca(tablas().paises, codigo, descripcion))
        return true;
    if (mensaje)
        avisa(QStringLiteral("El Pais: ") + codigo + QStringLiteral(" No existe"));
    return false;
}

bool DamePaisIntra(const QString &codigo, QString &descripcion, bool mensaje)
{
    if (busca(tablas().paisesIntra, codigo, descripcion))
        return true;
    if (mensaje)
        avisa(QStringLiteral("El Pais intracomunitario: ") + codigo + QStringLiteral(" No existe"));
    return false;
}

// Has no mensaje switch: an unknown code always shows the message.
bool DameTipoVia(const QString &codigo, QString &descripcion)
{
    if (busca(tablas().tiposVia, codigo, descripcion))
        return true;
    avisa(QStringLiteral("El Tipo de Via: ") + codigo + QStringLiteral(" No existe"));
    return false;
}

bool DameProvincia(const QString &codigo, QString &descripcion, bool mensaje)
{
    if (busca(tablas().provincias, codigo, descripcion))
        return true;
    if (mensaje)
        avisa(QStringLiteral("El código ") + codigo + QStringLiteral(" no es de ninguna provincia"));
    return false;
}

bool DameProvinciaResidencia(const QString &codigo, QString &descripcion, int noResidente,
                             bool mensaje)
{
    descripcion.clear();
    bool esNumero = false;
    // Compared as a number, so " 099 " equals 99. esNumero is needed because toInt gives 0 for
    // text that is not a number, which would match a noResidente of 0.
    const int n = codigo.trimmed().toInt(&esNumero);
    if (esNumero && n == noResidente) {
        descripcion = QStringLiteral("NO RESIDENTE");
        return true;
    }
    return DameProvincia(codigo, descripcion, mensaje);
}

// These references point into the shared set. A new CargaTablasXml replaces the contents, so
// references to single entries or iterators must not be kept across a load.
const TablaXml &TablaPaises() { return tablas().paises; }
const TablaXml &TablaProvincias() { return tablas().provincias; }
const TablaXml &TablaSiglas() { return tablas().siglas; }
const TablaXml &TablaTiposVia() { return tablas().tiposVia; }
const TablaXml &TablaProvinciasPaises() { return tablas().provinciasPaises; }
const TablaXml &TablaParaisos() { return tablas().paraisos; }
const TablaXml &TablaPaisesIntra() { return tablas().paisesIntra; }
const TablaXml &TablaRegistros() { return tablas().registros; }
const TablaXml &TablaEpigrafes() { return tablas().epigrafes; }
const TablaXml &TablaErroresSii() { return tablas().erroresSii; }

}
