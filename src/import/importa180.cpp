#include "import/importa180.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m180/cls180.h"
#include "ui/acciones_principal.h"

#include <vector>

namespace Importa180 {

namespace {

constexpr int kMarcador = 999999;

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }

// The property window reviews the reference before the row is saved.
void revisaInmueble(const Cls180 &r)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm347Arr"),
                               {{QStringLiteral("Modelo"), QStringLiteral("180")},
                                {QStringLiteral("NIF"), r.b180_NIF},
                                {QStringLiteral("Declarado"), r.B180_Ape1 + QLatin1Char(' ') + r.B180_Ape2 + QLatin1Char(' ') + r.b180_NOM},
                                {QStringLiteral("RefCat"), r.b180_RefCat}});
}

// Saves the rows in order (reviewing their properties), all or none; false
// (with the message) when a save failed.
bool graba(std::vector<std::pair<Cls180, QString>> &filas, const OpcionesImportacion &o, bool desdeFichero)
{
    return Importacion::GrabaTodo([&] {
        for (auto &[r, linea] : filas) {
            if (o.ChkFami == 1 && desdeFichero)
                CopiaReferenciaCatastral(linea);
            if (o.ChkFami == 1 && !r.b180_RefCat.trimmed().isEmpty())
                revisaInmueble(r);
            r.GrabarMod(false);
        }
        if (!filas.empty())
            Importacion::BorraDeclaradoFicticio(QStringLiteral("180"), o.Emp);
    });
}

}

bool ImportaAnterior180(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    // Last year's placeholder row is no landlord.
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod180 WHERE emp = ? AND ano = ? AND apli = ? AND (b180_eje = ? OR b180_eje = 0)"
                                  " AND b180_cod <> ? ORDER BY b180_nif, b180_cla"),
                   ModSQL::Parametros{qint64(o.Emp), anterior, v.Apli, anterior, kMarcador}, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    std::vector<std::pair<Cls180, QString>> filas;
    QString nifAnt, claAnt, refAnt;
    for (; !rs.Eof(); rs.MoveNext()) {
        Cls180 r;
        r.Anadir = true;
        r.Emp = int(qint16(o.Emp));
        r.GeneradoDesdeAnoAnterior = true;
        r.Cif = texto(rs, "Cif");
        r.b180_CLA = texto(rs, "b180_CLA");
        r.b180_NIF = texto(rs, "b180_NIF");
        r.b180_NIFR = texto(rs, "b180_NIFR");
        r.b180_NOM = texto(rs, "b180_NOM").left(40);
        r.B180_Ape1 = texto(rs, "B180_Ape1");
        r.B180_Ape2 = texto(rs, "B180_Ape2");
        r.b180_cpro = texto(rs, "b180_cpro");
        r.Ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).entero()) & 0xFF;
        r.b180_EJE = Edition::actual().ano();
        if (o.ChkFami == 1)
            r.b180_RefCat = texto(rs, "b180_RefCat");
        const bool repetida = r.b180_NIF == nifAnt && r.b180_CLA == claAnt && r.b180_RefCat == refAnt;
        nifAnt = r.b180_NIF;
        claAnt = r.b180_CLA;
        refAnt = r.b180_RefCat;
        if (repetida)
            continue;
        if (o.ChkDir == 1) {
            r.b180_SIG = texto(rs, "b180_SIG");
            r.b180_DOM = texto(rs, "b180_DOM").left(30);
            r.b180_NUM = texto(rs, "b180_NUM");
            r.b180_PIS = texto(rs, "b180_PIS");
            r.b180_puer = texto(rs, "b180_puer");
            r.b180_cpos = texto(rs, "b180_cpos");
            r.b180_MUN = texto(rs, "b180_MUN").left(30);
            r.b180_PROV = texto(rs, "b180_PROV").left(30);
            r.b180_TEL = texto(rs, "b180_TEL");
        }
        r.Bloqueado = QStringLiteral("N");
        r.b180_cod = int(filas.size()) + 1;
        filas.emplace_back(std::move(r), QString());
    }
    return graba(filas, o, false);
}

bool ImportaFichero180(const OpcionesImportacion &o)
{
    QStringList lineas;
    QString error;
    if (!Importacion::LeeFichero(o.Ruta, lineas, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    const QString cabecera = QStringLiteral("1180") + QString::number(Edition::actual().anoAnterior()) + o.CifE;
    if (lineas.isEmpty() || lineas.first().left(17) != cabecera || cabecera.size() != 17) {
        ComunI::Mensaje(QStringLiteral("El fichero de importación no es válido."), ComunI::vbInformation);
        return false;
    }
    if (!Importacion::CompruebaRegistros(lineas, QStringLiteral("180"), &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    std::vector<std::pair<Cls180, QString>> filas;
    QString nifAnt, claAnt, refAnt;
    for (int i = 1; i < lineas.size(); ++i) {
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(QLatin1String("2180")) || Importacion::Campo(l, 110, 4) != QLatin1String("0000"))
            continue;
        Cls180 r;
        r.Anadir = true;
        r.Emp = int(qint16(o.Emp));
        r.GeneradoDesdeFichero = true;
        r.Cif = o.CifE;
        r.b180_CLA = Importacion::Campo(l, 78, 1) == QLatin1String("1") ? QStringLiteral("A") : QStringLiteral("B");
        r.b180_NIF = Importacion::Campo(l, 18, 9);
        r.b180_NIFR = Importacion::Campo(l, 27, 9);
        Importacion::SeparaApellidosNombre(r.B180_Ape1, r.B180_Ape2, r.b180_NOM, Importacion::Campo(l, 36, 40), r.b180_NIF);
        r.b180_cpro = Importacion::Campo(l, 76, 2);
        r.b180_EJE = Edition::actual().ano();
        if (o.ChkFami == 1)
            r.b180_RefCat = Importacion::Campo(l, 115, 20).trimmed();
        const bool repetida = r.b180_NIF == nifAnt && r.b180_CLA == claAnt && r.b180_RefCat == refAnt;
        nifAnt = r.b180_NIF;
        claAnt = r.b180_CLA;
        refAnt = r.b180_RefCat;
        if (repetida)
            continue;
        r.Bloqueado = QStringLiteral("N");
        r.b180_cod = int(filas.size()) + 1;
        filas.emplace_back(std::move(r), l);
    }
    return graba(filas, o, true);
}

QString CopiaReferenciaCatastral(const QString &linea)
{
    const QString ref = Importacion::Campo(linea, 115, 20);
    if (ref.trimmed().isEmpty())
        return ref;
    const QString conn = Mmain::Valores().ConnOrigen;
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM refcat WHERE ref = ?"), ModSQL::Parametros{ref}, conn))
        return ref;
    const struct {
        const char *columna;
        int desde, ancho;
    } campos[] = {{"ref", 115, 20},     {"situ", 114, 1},    {"sig", 135, 5},     {"dom", 140, 50},   {"tiponum", 190, 3},
                  {"num", 193, 5},      {"calific", 198, 3}, {"bloque", 201, 3},  {"portal", 204, 3}, {"esc", 207, 3},
                  {"pis", 210, 3},      {"pue", 213, 3},     {"comple", 216, 40}, {"pob", 256, 30},   {"mun", 286, 30},
                  {"codmun", 316, 5},   {"cpro", 321, 2},    {"cpos", 323, 5}};
    QStringList columnas, marcas;
    ModSQL::Parametros valores;
    for (const auto &c : campos) {
        columnas << QString::fromLatin1(c.columna);
        marcas << QStringLiteral("?");
        valores << Importacion::Campo(linea, c.desde, c.ancho);
    }
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO refcat (%1) VALUES (%2)").arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       valores, conn, true);
    return ref;
}

}
