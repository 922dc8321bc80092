#include "import/importa347.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m347/cls347.h"

#include <vector>

namespace Importa347 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }

}

bool ImportaAnterior347(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod <> 999999"
                                  " ORDER BY b347_nif, b347_cla, b347_metejer DESC"),
                   ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior}, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    int partes = 0, lineas = 0;
    return Importacion::GrabaTodo([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            Cls347 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            r.Cif = texto(rs, "Cif");
            r.b347_Nif = texto(rs, "b347_Nif");
            r.b347_NifIvaDec = texto(rs, "b347_NifIvaDec");
            r.b347_CPaiNifIvaDec = texto(rs, "b347_CPaiNifIvaDec");
            r.b347_Nifr = texto(rs, "b347_Nifr");
            r.b347_Nom = texto(rs, "b347_Nom").left(40);
            r.b347_ape1 = texto(rs, "b347_ape1").left(50);
            r.b347_ape2 = texto(rs, "b347_ape2").left(50);
            r.b347_cpro = texto(rs, "b347_cpro");
            r.b347_cla = texto(rs, "b347_cla");
            r.b347_cpai = texto(rs, "b347_cpai");
            r.b347_os = texto(rs, "b347_os");
            r.b347_aln = texto(rs, "b347_aln");
            r.b347_subven = texto(rs, "b347_subven") == QLatin1String("S");
            r.b347_pasivo = texto(rs, "b347_pasivo");
            r.b347_deposito = texto(rs, "b347_deposito");
            r.b347_caja = texto(rs, "b347_caja");
            const int antiguo = numero(rs, "b347_cod");
            r.Bloqueado = false;
            r.b347_cod = partes + 1;
            r.GrabarMod(false);
            ++partes;
            if (r.b347_cla != QLatin1String("B"))
                continue;
            Recordset ra;
            ModSQL::AbreRs(ra, QStringLiteral("SELECT * FROM mod347arr WHERE emp = ? AND apli = ? AND ano = ? AND b347_cod = ?"),
                           ModSQL::Parametros{qint64(o.Emp), v.Apli, anterior, antiguo}, v.ConnModelos);
            for (; !ra.Eof(); ra.MoveNext()) {
                Cls347Arr a;
                a.Emp = int(qint16(numero(ra, "Emp")));
                a.codE = int(qint16(numero(ra, "codE")));
                a.b347_cod = r.b347_cod;
                a.b347_cla = r.b347_cla;
                a.b347Arr_impa = 0;
                const std::pair<QString *, const char *> campos[] = {
                    {&a.b347Arr_situa, "b347Arr_situa"},       {&a.b347Arr_refa, "b347Arr_refa"},
                    {&a.b347Arr_siga, "b347Arr_siga"},         {&a.b347Arr_doma, "b347Arr_doma"},
                    {&a.b347Arr_tiponum, "b347Arr_tiponum"},   {&a.b347Arr_numa, "b347Arr_numa"},
                    {&a.b347Arr_califica, "b347Arr_califica"}, {&a.b347Arr_bloque, "b347Arr_bloque"},
                    {&a.b347Arr_portal, "b347Arr_portal"},     {&a.b347Arr_esca, "b347Arr_esca"},
                    {&a.b347Arr_pisa, "b347Arr_pisa"},         {&a.b347Arr_puea, "b347Arr_puea"},
                    {&a.b347Arr_complemento, "b347Arr_complemento"}, {&a.b347Arr_pob, "b347Arr_pob"},
                    {&a.b347Arr_muna, "b347Arr_muna"},         {&a.b347Arr_codmun, "b347Arr_codmun"},
                    {&a.b347Arr_cppa, "b347Arr_cppa"},         {&a.b347Arr_codpos, "b347Arr_codpos"},
                    {&a.b347Arr_naturaleza, "b347Arr_naturaleza"},
                };
                for (const auto &[campo, columna] : campos)
                    *campo = texto(ra, columna);
                a.b347Arr_cod = int(qint16(lineas + 1));
                a.Grabar(true);
                ++lineas;
            }
        }
        if (partes > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("347"), o.Emp);
    });
}

}

namespace Importa347 {

namespace {

QString marca(const QString &l, int pos) { return Importacion::Campo(l, pos, 1) == QLatin1String("X") ? QStringLiteral("S") : QStringLiteral("N"); }

double importe(const QString &l, int desde, int ancho)
{
    const QString c = Importacion::Campo(l, desde, ancho);
    try {
        return Importacion::ConvierteImporte(c.startsWith(QLatin1Char(' ')) ? c.mid(1) : c);
    } catch (const Importacion::ErrorFormato &) {
        throw Importacion::ErrorFormato(
            QStringLiteral("la posición %1 no contiene un importe (\"%2\")").arg(desde).arg(c).toStdString());
    }
}

struct Registro347 {
    bool parte = true;
    Cls347 p;
    Cls347Arr a;
    QString nif, nifr, nom, ape1, ape2;
};

}

int SituacionInmueble(int situacion)
{
    return situacion == 3 ? 4 : situacion == 4 ? 5 : situacion;
}

int BuscaDeclaradoInmueble(long emp, const QString &nif, const QString &nifr, const QString &nom, const QString &ape1,
                           const QString &ape2)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b347_cod FROM mod347 WHERE apli = ? AND emp = ? AND ano = ? AND b347_aln = 'S' AND "
                                  "b347_nif = ? AND b347_nifr = ? AND b347_cla = 'B' AND b347_nom = ? AND b347_ape1 = ? AND "
                                  "b347_ape2 = ?"),
                   ModSQL::Parametros{v.Apli, qint64(emp), Edition::actual().ano(), nif, nifr, nom, ape1, ape2}, v.ConnModelos);
    return rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(0)).entero());
}

bool Proceso347Fic(const OpcionesImportacion &o, bool actual)
{
    QStringList lineas;
    QString error;
    if (!Importacion::LeeFichero(o.Ruta, lineas, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    const int ejercicio = actual ? Edition::actual().ano() : Edition::actual().anoAnterior();
    const QString cabecera = QStringLiteral("1347") + QString::number(ejercicio) + o.CifE;
    if (lineas.isEmpty() || cabecera.size() != 17 || lineas.first().left(17) != cabecera) {
        ComunI::Mensaje(QStringLiteral("El fichero de importación no es válido."), ComunI::vbInformation);
        return false;
    }
    if (!Importacion::CompruebaRegistros(lineas, QStringLiteral("347"), &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    auto campo = [](const QString &l, int desde, int ancho) { return Importacion::Campo(l, desde, ancho); };
    auto limpio = [&](const QString &l, int desde, int ancho) {
        const QString c = campo(l, desde, ancho);
        return actual ? c.trimmed() : c;
    };
    std::vector<Registro347> registros;
    int partes = 0;
    for (int i = 1; i < lineas.size(); ++i) {
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(QLatin1String("2347")))
            continue;
        const QString tipo = campo(l, 76, 1);
        if (tipo != QLatin1String("D") && tipo != QLatin1String("I"))
            continue;
        try {
            Registro347 g;
            g.nif = campo(l, 18, 9).trimmed();
            g.nifr = campo(l, 27, 9).trimmed();
            Importacion::SeparaApellidosNombre(g.ape1, g.ape2, g.nom, campo(l, 36, 40), g.nif);
            g.ape1 = g.ape1.trimmed();
            g.ape2 = g.ape2.trimmed();
            g.nom = g.nom.trimmed();
            if (tipo == QLatin1String("D")) {
                Cls347 &r = g.p;
                r.Anadir = true;
                r.GeneradoDesdeFichero = true;
                r.Emp = int(qint16(o.Emp));
                r.Cif = o.CifE;
                r.Bloqueado = false;
                r.b347_Nif = g.nif;
                r.b347_Nifr = g.nifr;
                r.b347_ape1 = g.ape1;
                r.b347_ape2 = g.ape2;
                r.b347_Nom = g.nom;
                r.b347_cpro = campo(l, 77, 2);
                r.b347_cpai = campo(l, 79, 2);
                r.b347_cla = campo(l, 82, 1);
                r.b347_os = marca(l, 99);
                r.b347_aln = marca(l, 100);
                r.b347_CPaiNifIvaDec = campo(l, 264, 2);
                r.b347_NifIvaDec = campo(l, 266, 15);
                r.b347_caja = marca(l, 281);
                r.b347_pasivo = marca(l, 282);
                r.b347_deposito = marca(l, 283);
                if (actual) {
                    r.b347_imp = importe(l, 83, 16);
                    r.b347_impmet = importe(l, 101, 15);
                    r.b347_impinm = importe(l, 116, 16);
                    r.b347_metejer = campo(l, 132, 4);
                    r.b347_imp1T = importe(l, 136, 16);
                    r.b347_impinm1T = importe(l, 152, 16);
                    r.b347_imp2T = importe(l, 168, 16);
                    r.b347_impinm2T = importe(l, 184, 16);
                    r.b347_imp3T = importe(l, 200, 16);
                    r.b347_impinm3T = importe(l, 216, 16);
                    r.b347_imp4T = importe(l, 232, 16);
                    r.b347_impinm4T = importe(l, 248, 16);
                    r.b347_ImpCritC = importe(l, 284, 16);
                }
                r.b347_cod = ++partes;
            } else {
                g.parte = false;
                Cls347Arr &a = g.a;
                a.Emp = int(qint16(o.Emp));
                a.b347_cla = QStringLiteral("B");
                if (actual)
                    a.b347Arr_impa = importe(l, 99, 16);
                const QString s = campo(l, 115, 1);
                if (s.size() != 1 || s.at(0) < QLatin1Char('0') || s.at(0) > QLatin1Char('9'))
                    throw Importacion::ErrorFormato(
                        QStringLiteral("la posición 115 no contiene la situación del inmueble (\"%1\")").arg(s).toStdString());
                a.b347Arr_situa = QString::number(SituacionInmueble(s.at(0).unicode() - '0'));
                a.b347Arr_refa = campo(l, 116, 25);
                a.b347Arr_siga = campo(l, 141, 5);
                a.b347Arr_doma = limpio(l, 146, 50);
                a.b347Arr_tiponum = campo(l, 196, 3);
                a.b347Arr_numa = campo(l, 199, 5);
                if (actual) {
                    bool numerico = false;
                    const qlonglong n = a.b347Arr_numa.toLongLong(&numerico);
                    if (numerico)
                        a.b347Arr_numa = n == 0 ? QString() : QString::number(n);
                }
                a.b347Arr_califica = limpio(l, 204, 3);
                a.b347Arr_bloque = limpio(l, 207, 3);
                a.b347Arr_portal = limpio(l, 210, 3);
                a.b347Arr_esca = limpio(l, 213, 3);
                a.b347Arr_pisa = limpio(l, 216, 3);
                a.b347Arr_puea = limpio(l, 219, 3);
                a.b347Arr_complemento = limpio(l, 222, 40);
                a.b347Arr_pob = limpio(l, 262, 30);
                a.b347Arr_muna = limpio(l, 292, 30);
                a.b347Arr_codmun = limpio(l, 322, 5);
                a.b347Arr_cppa = limpio(l, 327, 2);
                a.b347Arr_codpos = limpio(l, 329, 5);
            }
            registros.push_back(std::move(g));
        } catch (const std::exception &e) {
            ComunI::Mensaje(QStringLiteral("Se ha producido un error procesando el fichero. ") + QStringLiteral("Línea ")
                                + QString::number(i + 1) + QStringLiteral(": ") + QString::fromUtf8(e.what())
                                + QStringLiteral(". No se ha importado ningún registro."),
                            ComunI::vbInformation);
            return false;
        }
    }
    int grabadas = 0, lineasArr = 0;
    return Importacion::GrabaTodo([&] {
        for (Registro347 &g : registros) {
            if (g.parte) {
                g.p.GrabarMod(false);
                ++grabadas;
                continue;
            }
            const int cod = BuscaDeclaradoInmueble(o.Emp, g.nif, g.nifr, g.nom, g.ape1, g.ape2);
            if (cod < 1)
                continue;
            g.a.b347_cod = cod;
            g.a.b347Arr_cod = ++lineasArr;
            g.a.Grabar(true);
            ++grabadas;
        }
        if (grabadas > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("347"), o.Emp);
    });
}

}
