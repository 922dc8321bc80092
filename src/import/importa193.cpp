#include "import/importa193.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m193/cls193.h"

#include <vector>

namespace Importa193 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }

// The key that makes a row a new one: NIF, key, subkey and type.
QString clave(const Cls193 &r)
{
    return r.b193_NIF + QChar(0) + r.b193_CLA + QChar(0) + r.b193_SCLA + QChar(0) + r.b193_TIP;
}

// Saves the rows in order, all or none; false (with the message) when a save failed.
bool graba(std::vector<Cls193> &filas, long emp)
{
    return Importacion::GrabaTodo([&] {
        for (Cls193 &r : filas)
            r.GrabarMod(false);
        if (!filas.empty())
            Importacion::BorraDeclaradoFicticio(QStringLiteral("193"), emp);
    });
}

}

bool ImportaAnterior193(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod193 WHERE emp = ? AND apli = ? AND ano = ? AND (b193_eje = ? OR b193_eje = 0)"
                                  " ORDER BY b193_nif, b193_cla, b193_scla"),
                   ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior, anterior}, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    std::vector<Cls193> filas;
    QString anterior193 = clave(Cls193());
    for (; !rs.Eof(); rs.MoveNext()) {
        // Last year's placeholder row is no perceptor.
        if (QvaRCom::NuloACero(rs.campo(QStringLiteral("b193_cod"))).entero() == 999999)
            continue;
        Cls193 r;
        r.Anadir = true;
        r.GeneradoDesdeAnoAnterior = true;
        r.Emp = int(qint16(o.Emp));
        r.Cif = texto(rs, "Cif");
        r.b193_NIF = texto(rs, "b193_NIF");
        r.b193_NIFR = texto(rs, "b193_NIFR");
        r.b193_NOM = texto(rs, "b193_NOM").left(40);
        r.B193_Ape1 = texto(rs, "B193_Ape1");
        r.B193_Ape2 = texto(rs, "B193_Ape2");
        r.b193_cpro = texto(rs, "b193_cpro");
        r.b193_CLA = texto(rs, "b193_CLA");
        r.b193_SCLA = texto(rs, "b193_SCLA");
        r.Ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).entero()) & 0xFF;
        r.b193_TIP = texto(rs, "b193_TIP");
        r.b193_EJE = Edition::actual().ano();
        const QString esta = clave(r);
        const bool repetida = esta == anterior193;
        anterior193 = esta;
        if (repetida)
            continue;
        r.b193_cod = int(filas.size()) + 1;
        if (o.ChkDir == 1) {
            r.b193_SIG = texto(rs, "b193_SIG");
            r.b193_DOM = texto(rs, "b193_DOM").left(30);
            r.b193_NUM = texto(rs, "b193_NUM");
            r.b193_PIS = texto(rs, "b193_PIS");
            r.b193_puer = texto(rs, "b193_puer");
            r.b193_cpos = texto(rs, "b193_cpos");
            r.b193_MUN = texto(rs, "b193_MUN").left(30);
            r.b193_PROV = texto(rs, "b193_PROV").left(30);
            r.b193_TEL = texto(rs, "b193_TEL");
        }
        filas.push_back(std::move(r));
    }
    return graba(filas, o.Emp);
}

bool ImportaFichero193(const OpcionesImportacion &o)
{
    QStringList lineas;
    QString error;
    if (!Importacion::LeeFichero(o.Ruta, lineas, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    const QString cabecera = QStringLiteral("1193") + QString::number(Edition::actual().anoAnterior()) + o.CifE;
    if (lineas.isEmpty() || cabecera.size() != 17 || lineas.first().left(17) != cabecera) {
        ComunI::Mensaje(QStringLiteral("El fichero de importación no es válido."), ComunI::vbInformation);
        return false;
    }
    if (!Importacion::CompruebaRegistros(lineas, QStringLiteral("193"), &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    std::vector<Cls193> filas;
    QString anterior193 = clave(Cls193());
    for (int i = 1; i < lineas.size(); ++i) {
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(QLatin1String("2193")) || Importacion::Campo(l, 118, 4) != QLatin1String("0000"))
            continue;
        Cls193 r;
        r.Anadir = true;
        r.GeneradoDesdeFichero = true;
        r.Emp = int(qint16(o.Emp));
        r.Cif = o.CifE;
        r.b193_NIF = Importacion::Campo(l, 18, 9);
        r.b193_NIFR = Importacion::Campo(l, 27, 9);
        Importacion::SeparaApellidosNombre(r.B193_Ape1, r.B193_Ape2, r.b193_NOM, Importacion::Campo(l, 36, 40), r.b193_NIF);
        r.b193_cpro = Importacion::Campo(l, 77, 2);
        r.b193_EJE = Edition::actual().ano();
        r.b193_CLA = Importacion::Campo(l, 92, 1);
        r.b193_SCLA = Importacion::Campo(l, 93, 2);
        r.b193_TIP = Importacion::Campo(l, 122, 1);
        const QString esta = clave(r);
        const bool repetida = esta == anterior193;
        anterior193 = esta;
        if (repetida)
            continue;
        r.b193_cod = int(filas.size()) + 1;
        filas.push_back(std::move(r));
    }
    return graba(filas, o.Emp);
}

}
