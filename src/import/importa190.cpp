#include "import/importa190.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "import/importacion.h"
#include "models/m190/cls190.h"
#include "models/m190/genera190.h"

#include <cmath>
#include <vector>

namespace Importa190 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
int numero(const Recordset &rs, const char *c) { return int(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).entero()); }
int octeto(const Recordset &rs, const char *c) { return numero(rs, c) & 0xFF; }

}

bool ImportaAnterior190(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int anterior = Edition::actual().anoAnterior();
    ModSQL::Parametros p{qint64(o.Emp), v.Apli, anterior};
    QString sql = QStringLiteral("SELECT * FROM mod190 WHERE emp = ? AND apli = ? AND ano = ?");
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    sql += QStringLiteral(" AND b190_cla NOT IN ('B','C','D') AND (b190_eje = ? OR b190_eje = 0)"
                          " ORDER BY b190_nif, b190_cla, b190_scla, b190_eje DESC");
    p << anterior;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para importar en el modelo del año anterior."), ComunI::vbInformation);
        return false;
    }
    QString nifAnt, claAnt, sclaAnt;
    int numero190 = 0;
    return Importacion::GrabaTodo([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            // Last year's placeholder row is no perceptor.
            if (numero(rs, "b190_cod") == Cls190::kMarcador)
                continue;
            Cls190 r;
            r.Anadir = true;
            r.GeneradoDesdeAnoAnterior = true;
            r.Emp = int(qint16(o.Emp));
            r.Cif = texto(rs, "Cif");
            r.b190_NIF = texto(rs, "b190_NIF");
            r.Matri = texto(rs, "Matri");
            r.b190_NIFR = texto(rs, "b190_NIFR");
            r.b190_NOM = texto(rs, "b190_NOM").left(40);
            r.B190_Ape1 = texto(rs, "B190_Ape1");
            r.B190_Ape2 = texto(rs, "B190_Ape2");
            r.b190_cpro = texto(rs, "b190_cpro");
            r.b190_CLA = texto(rs, "b190_CLA");
            r.b190_SCLA = texto(rs, "b190_SCLA");
            r.Ndir = octeto(rs, "Ndir");
            r.b190_EJE = Edition::actual().ano();
            if (r.b190_CLA == QLatin1String("A"))
                r.b190_SCLA.clear();
            if (r.b190_CLA == QLatin1String("G") && r.b190_SCLA == QLatin1String("04"))
                r.b190_SCLA = QStringLiteral("01");
            r.b190_SCLA = Gen190::SubclaveEdicion(r.b190_CLA, r.b190_SCLA);
            const bool nuevo = r.b190_NIF != nifAnt || r.b190_CLA != claAnt || r.b190_SCLA != sclaAnt;
            nifAnt = r.b190_NIF;
            claAnt = r.b190_CLA;
            sclaAnt = r.b190_SCLA;
            if (!nuevo)
                continue;
            if (o.ChkDatAdi == 1) {
                r.b190_CEU = octeto(rs, "b190_CEU");
                r.b190_NAC = int(qint16(numero(rs, "b190_NAC")));
                r.b190_DIS = octeto(rs, "b190_DIS");
                r.b190_REL = octeto(rs, "b190_REL");
                r.b190_SF = octeto(rs, "b190_SF");
                r.b190_NIFC = texto(rs, "b190_NIFC");
                r.b190_HIP = octeto(rs, "b190_HIP");
            }
            if (o.ChkFami == 1) {
                const std::pair<int *, const char *> familia[] = {
                    {&r.b190_D3, "b190_D3"},       {&r.b190_D3E, "b190_D3E"},     {&r.b190_DR, "b190_DR"},
                    {&r.b190_DRE, "b190_DRE"},     {&r.b190_compu1, "b190_compu1"}, {&r.b190_compu2, "b190_compu2"},
                    {&r.b190_compu3, "b190_compu3"}, {&r.b190_DD33, "b190_DD33"}, {&r.b190_DD33E, "b190_DD33E"},
                    {&r.b190_DMOV, "b190_DMOV"},   {&r.b190_DENT, "b190_DENT"},   {&r.b190_DD65, "b190_DD65"},
                    {&r.b190_DD65E, "b190_DD65E"}, {&r.b190_A75, "b190_A75"},     {&r.b190_A75E, "b190_A75E"},
                    {&r.b190_A76, "b190_A76"},     {&r.b190_A76E, "b190_A76E"},   {&r.b190_AD33, "b190_AD33"},
                    {&r.b190_AD33E, "b190_AD33E"}, {&r.b190_AMOV, "b190_AMOV"},   {&r.b190_AENT, "b190_AENT"},
                    {&r.b190_AD65, "b190_AD65"},   {&r.b190_AD65E, "b190_AD65E"},
                };
                for (const auto &[campo, columna] : familia)
                    *campo = octeto(rs, columna);
            }
            if (o.ChkDir == 1) {
                r.b190_SIG = texto(rs, "b190_SIG");
                r.b190_DOM = texto(rs, "b190_DOM").left(30);
                r.b190_NUM = texto(rs, "b190_NUM");
                r.b190_PIS = texto(rs, "b190_PIS");
                r.b190_puer = texto(rs, "b190_puer");
                r.b190_cpos = texto(rs, "b190_cpos");
                r.b190_MUN = texto(rs, "b190_MUN").left(30);
                r.b190_PROV = texto(rs, "b190_PROV").left(30);
                r.b190_TEL = texto(rs, "b190_TEL");
            }
            r.Bloqueado = false;
            r.b190_cod = numero190 + 1;
            r.GrabarMod(false);
            ++numero190;
        }
        if (numero190 > 0)
            Importacion::BorraDeclaradoFicticio(QStringLiteral("190"), o.Emp);
    });
}

}

namespace Importa190 {

namespace {

const QString kNoValido = QStringLiteral("El fichero de importación no es válido.");

// A number field: every position present and a digit.
int entero(const QString &linea, int desde, int ancho)
{
    const QString c = Importacion::Campo(linea, desde, ancho);
    if (c.size() != ancho)
        throw Importacion::ErrorFormato(QStringLiteral("el registro es demasiado corto (posición %1)").arg(desde).toStdString());
    int n = 0;
    for (const QChar ch : c) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw Importacion::ErrorFormato(
                QStringLiteral("la posición %1 no contiene un número (\"%2\")").arg(desde).arg(c).toStdString());
        n = n * 10 + (ch.unicode() - '0');
    }
    return n;
}

double importe(const QString &linea, int desde, int ancho)
{
    const QString c = Importacion::Campo(linea, desde, ancho);
    if (c.size() != ancho)
        throw Importacion::ErrorFormato(QStringLiteral("el registro es demasiado corto (posición %1)").arg(desde).toStdString());
    // A 14-wide field begins with its sign position: blank or "N".
    const QString t = ancho == 14 && c.startsWith(QLatin1Char(' ')) ? c.mid(1) : c;
    try {
        return Importacion::ConvierteImporte(t);
    } catch (const Importacion::ErrorFormato &) {
        throw Importacion::ErrorFormato(
            QStringLiteral("la posición %1 no contiene un importe (\"%2\")").arg(desde).arg(c).toStdString());
    }
}

// The sign of the income it belongs to (a zero stays zero).
double firmado(double v, double referencia) { return v == 0 ? 0.0 : referencia < 0 ? -std::abs(v) : std::abs(v); }

// The identity of a perceptor record, common to both files.
Cls190 identidad(const QString &l, const OpcionesImportacion &o)
{
    Cls190 r;
    r.Anadir = true;
    r.GeneradoDesdeFichero = true;
    r.Emp = int(qint16(o.Emp));
    r.Cif = o.CifE;
    r.b190_NIF = Importacion::Campo(l, 18, 9);
    r.b190_NIFR = Importacion::Campo(l, 27, 9);
    Importacion::SeparaApellidosNombre(r.B190_Ape1, r.B190_Ape2, r.b190_NOM, Importacion::Campo(l, 36, 40), r.b190_NIF);
    r.b190_cpro = Importacion::Campo(l, 76, 2);
    r.b190_CLA = Importacion::Campo(l, 78, 1);
    r.b190_SCLA = Importacion::Campo(l, 79, 2);
    if (r.b190_SCLA == QLatin1String("00"))
        r.b190_SCLA.clear();
    r.Bloqueado = false;
    return r;
}

void datosAdicionales(Cls190 &r, const QString &l)
{
    r.b190_CEU = entero(l, 152, 1);
    r.b190_NAC = entero(l, 153, 4);
    r.b190_SF = entero(l, 157, 1);
    r.b190_NIFC = Importacion::Campo(l, 158, 9);
    r.b190_DIS = entero(l, 167, 1);
    r.b190_REL = entero(l, 168, 1);
    r.b190_HIP = entero(l, 254, 1);
}

void familia(Cls190 &r, const QString &l)
{
    const struct {
        int *campo;
        int desde, ancho;
    } f[] = {
        {&r.b190_D3, 223, 1},     {&r.b190_D3E, 224, 1},    {&r.b190_DR, 225, 2},     {&r.b190_DRE, 227, 2},
        {&r.b190_DD33, 229, 2},   {&r.b190_DD33E, 231, 2},  {&r.b190_DMOV, 233, 2},   {&r.b190_DENT, 235, 2},
        {&r.b190_DD65, 237, 2},   {&r.b190_DD65E, 239, 2},  {&r.b190_A75, 241, 1},    {&r.b190_A75E, 242, 1},
        {&r.b190_A76, 243, 1},    {&r.b190_A76E, 244, 1},   {&r.b190_AD33, 245, 1},   {&r.b190_AD33E, 246, 1},
        {&r.b190_AMOV, 247, 1},   {&r.b190_AENT, 248, 1},   {&r.b190_AD65, 249, 1},   {&r.b190_AD65E, 250, 1},
        {&r.b190_compu1, 251, 1}, {&r.b190_compu2, 252, 1}, {&r.b190_compu3, 253, 1},
    };
    for (const auto &c : f)
        *c.campo = entero(l, c.desde, c.ancho);
}

// Reads the file and checks its declarant record; false when it said why.
bool abre(const OpcionesImportacion &o, QStringList &lineas, const QString &cabecera)
{
    QString error;
    if (!Importacion::LeeFichero(o.Ruta, lineas, &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    if (lineas.isEmpty() || !lineas.first().startsWith(cabecera)) {
        ComunI::Mensaje(kNoValido, ComunI::vbInformation);
        return false;
    }
    if (!Importacion::CompruebaRegistros(lineas, QStringLiteral("190"), &error)) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        return false;
    }
    return true;
}

void errorDeLinea(int linea, const std::exception &e)
{
    ComunI::Mensaje(QStringLiteral("Se ha producido un error procesando el fichero. ") + QStringLiteral("Línea ")
                        + QString::number(linea) + QStringLiteral(": ") + QString::fromUtf8(e.what())
                        + QStringLiteral(". No se ha importado ningún registro."),
                    ComunI::vbInformation);
}

// Saves the rows in order, all or none, and with them drops the company's
// placeholder row when asked; false (with the message) when a save failed.
bool graba(std::vector<Cls190> &filas, long empFicticio = 0)
{
    return Importacion::GrabaTodo([&] {
        for (Cls190 &r : filas)
            r.GrabarMod(false);
        if (empFicticio != 0 && !filas.empty())
            Importacion::BorraDeclaradoFicticio(QStringLiteral("190"), empFicticio);
    });
}

}

bool ImportaFichero190(const OpcionesImportacion &o)
{
    const QString cabecera = QStringLiteral("1190") + QString::number(Edition::actual().anoAnterior()) + o.CifE;
    QStringList lineas;
    if (!abre(o, lineas, cabecera))
        return false;
    std::vector<Cls190> filas;
    QString nifAnt, claAnt, sclaAnt;
    for (int i = 1; i < lineas.size(); ++i) {
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(QLatin1String("2190")) || Importacion::Campo(l, 148, 4) != QLatin1String("0000"))
            continue;
        try {
            Cls190 r = identidad(l, o);
            r.b190_EJE = Edition::actual().ano();
            if (r.b190_CLA == QLatin1String("A"))
                r.b190_SCLA.clear();
            if (r.b190_CLA == QLatin1String("G") && r.b190_SCLA == QLatin1String("04"))
                r.b190_SCLA = QStringLiteral("01");
            r.b190_SCLA = Gen190::SubclaveEdicion(r.b190_CLA, r.b190_SCLA);
            const bool nuevo = r.b190_NIF != nifAnt || r.b190_CLA != claAnt || r.b190_SCLA != sclaAnt;
            nifAnt = r.b190_NIF;
            claAnt = r.b190_CLA;
            sclaAnt = r.b190_SCLA;
            static const QStringList sinTraspaso = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
            if (!nuevo || sinTraspaso.contains(r.b190_CLA))
                continue;
            if (o.ChkDatAdi == 1)
                datosAdicionales(r, l);
            if (o.ChkFami == 1)
                familia(r, l);
            r.b190_cod = int(filas.size()) + 1;
            filas.push_back(std::move(r));
        } catch (const std::exception &e) {
            errorDeLinea(i + 1, e);
            return false;
        }
    }
    return graba(filas, o.Emp);
}

bool ImportaFichero190Actual(const OpcionesImportacion &o)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    QStringList lineas;
    if (!abre(o, lineas, QStringLiteral("1190") + QString::number(ano)))
        return false;
    // The declarant must be the company, as for last year's file.
    if (Importacion::Campo(lineas.first(), 9, 9) != o.CifE) {
        ComunI::Mensaje(kNoValido, ComunI::vbInformation);
        return false;
    }
    ModSQL::Parametros p{v.Apli, ano, qint64(o.Emp)};
    QString sql = QStringLiteral("SELECT emp FROM cerret WHERE apli = ? AND ano = ? AND modelo = '190' AND emp = ?");
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    if (ModSQL::ExisteRegistro(sql, p, v.ConnModelos)) {
        ComunI::Mensaje(QStringLiteral("No se permite la importación en caso de que los certificados ya esten generados."),
                        ComunI::vbInformation);
        return false;
    }
    // The codes follow the company's highest of the year (and regime).
    ModSQL::Parametros pc{qint64(o.Emp), ano, v.Apli};
    QString sqlc = QStringLiteral("SELECT MAX(b190_cod) FROM mod190 WHERE emp = ? AND ano = ? AND apli = ? AND b190_cod <> 999999");
    if (v.Apli == QLatin1String("N")) {
        sqlc += QStringLiteral(" AND reg = ?");
        pc << v.Regimen;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sqlc, pc, v.ConnModelos);
    const int ultimo = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(0)).entero());

    std::vector<Cls190> filas;
    for (int i = 1; i < lineas.size(); ++i) {
        const QString l = lineas.at(i).trimmed();
        if (!l.startsWith(QLatin1String("2190")))
            continue;
        try {
            Cls190 r = identidad(l, o);
            r.b190ERTB = importe(l, 81, 14);
            r.b190ERTC = firmado(importe(l, 95, 13), r.b190ERTB);
            r.b190ERTBE = importe(l, 108, 14);
            r.b190ERTCE = firmado(importe(l, 122, 13), r.b190ERTBE);
            r.b190ERTCR = firmado(importe(l, 135, 13), r.b190ERTBE);
            r.b190_EJE = entero(l, 148, 4);
            if (r.b190_EJE == 0)
                r.b190_EJE = ano;
            datosAdicionales(r, l);
            r.b190_MOV = entero(l, 170, 1);
            r.b190ERED = importe(l, 171, 13);
            r.b190EGAS = importe(l, 184, 13);
            r.b190EPEN = importe(l, 197, 13);
            r.b190EANU = importe(l, 210, 13);
            familia(r, l);
            r.b190ERTBE_INCD = importe(l, 255, 14);
            r.b190ERTCE_INCD = firmado(importe(l, 269, 13), r.b190ERTBE_INCD);
            r.b190ERTBE_INCE = importe(l, 282, 14);
            r.b190ERTCE_INCE = firmado(importe(l, 296, 13), r.b190ERTBE_INCE);
            r.b190ERTCR_INC = firmado(importe(l, 309, 13), r.b190ERTBE_INCE);
            r.b190_cod = ultimo + int(filas.size()) + 1;
            filas.push_back(std::move(r));
        } catch (const std::exception &e) {
            errorDeLinea(i + 1, e);
            return false;
        }
    }
    if (!graba(filas))
        return false;
    ComunI::Mensaje(QStringLiteral("Proceso finalizado."), ComunI::vbInformation);
    return true;
}

}
