/*
 * Describes the 130 frame and supplies the 130's own steps to the file driver shared in
 * PagosFraccionados. GeneraFichero130 fills a PasosFichero with the company check, the loading of
 * a return and its conversion to text, and EjecutaFichero does the run with them. The page design
 * refers to its values by name, so each name there must match a key of the table that Trama130
 * fills.
 */
#include "models/m130/fichero130.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m130/cls130.h"

namespace Gen130 {

namespace {

using namespace FicheroAeat;
// Builds a column name: emp_m130, 2 and t give emp_m1302t. The quarter is held to 1..4 because the
// result goes into the SQL text and not into a bound value.
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}

// Page 01: the boxes 01 to 19 from position 109, 17 characters each.
Diseno pagina01()
{
    Diseno d{Constante(1, QStringLiteral("<T13001000> ")), Texto(13, 1, QStringLiteral("tipo")),
             TalCual(14, 95, QStringLiteral("declarante"))};
    // Boxes 03, 07, 11, 14, 17 and 19 have a sign in the design; the others do not.
    for (int i = 1; i <= 19; ++i) {
        const bool conSigno = i == 3 || i == 7 || i == 11 || i == 14 || i == 17 || i == 19;
        const QString fuente = QStringLiteral("c%1").arg(i);
        // Box i starts at 109 + 17 * (i - 1): box 03 at 143 and box 19 at 415, which ends at 431,
        // just before the next field.
        d << (conSigno ? Importe(109 + 17 * (i - 1), 15, 2, fuente) : ImporteSinSigno(109 + 17 * (i - 1), 15, 2, fuente));
    }
    // The fields must keep joining up: 480 plus 109 blanks gives 589, and the 12 characters of the
    // closing tag end at 600, the length Trama130 passes on.
    d << Texto(432, 1, QStringLiteral("comple")) << Texto(433, 13, QStringLiteral("numcomple"))
      << Texto(446, 34, QStringLiteral("iban")) << Blancos(480, 109) << Constante(589, QStringLiteral("</T13001000>"));
    return d;
}

}

QString Trama130(const Cls130 &r, const QString &declarante, const OpcionesFichero130 &o, const QString &iban)
{
    QHash<QString, Valor> v = PagosFraccionados::ValoresComunes(r, declarante, o, iban);
    // Keep the box order, as the loop names entry i as c(i + 1); the nineteenth value is Ingre, so
    // it fills box c19.
    const double c[] = {r.C01, r.C02, r.C03, r.C04, r.C05, r.C06, r.C07, r.C08, r.C09, r.C10,
                        r.C11, r.C12, r.C13, r.C14, r.C15, r.C16, r.C17, r.C18, r.Ingre};
    for (int i = 0; i < 19; ++i)
        v.insert(QStringLiteral("c%1").arg(i + 1), Valor(QvaRCom::Redondea(c[i], 2)));
    // A return stored as complementary keeps its earlier receipt.
    const bool comple = o.complementaria == QLatin1String("S") || !r.Numcomple.isEmpty();
    v.insert(QStringLiteral("comple"), Valor(comple ? QStringLiteral("X") : QStringLiteral(" ")));
    // The receipt stored in the return wins over the one in the options.
    v.insert(QStringLiteral("numcomple"),
             Valor(comple ? (r.Numcomple.isEmpty() ? o.justificante : r.Numcomple) : QString()));
    return PagosFraccionados::Trama(r, pagina01(), v, 600);
}

bool CompruebaEmpresasNif(const QString &nif, int q)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QDate a = QvaRCom::FechaPeriodo(q, ano, true, QString(), false);
    const QDate b = QvaRCom::FechaPeriodo(q, ano, false, QString(), false);
    const QDate cero(1900, 12, 31);
    const bool kex = v.Apli != QLatin1String("C");
    // An activity counts when it started before a and ends after b; a NULL date, or one up to 31
    // December 1900, stands for no date. The text begins with AND, so s must already be inside a
    // WHERE.
    auto activa = [&](Sentencia &s, const QString &r) {
        s << QStringLiteral(" AND (") << r << QStringLiteral(".ram_ini IS NULL OR ") << r << QStringLiteral(".ram_ini <= ")
          << ligado(cero) << QStringLiteral(" OR ") << r << QStringLiteral(".ram_ini < ") << ligado(a) << QStringLiteral(") AND (")
          << r << QStringLiteral(".ram_baj IS NULL OR ") << r << QStringLiteral(".ram_baj <= ") << ligado(cero)
          << QStringLiteral(" OR ") << r << QStringLiteral(".ram_baj > ") << ligado(b) << QStringLiteral(")");
    };
    Sentencia s;
    if (!kex) {
        s << QStringLiteral("SELECT emp_cod AS emp FROM empconta WHERE apli = 'C' AND emp_cif = ") << ligado(nif)
          << QStringLiteral(" AND ") << col("emp_m130", q, "t") << QStringLiteral(" <> 'N'");
    } else {
        s << QStringLiteral("SELECT e.emp_cod AS emp FROM empconta e WHERE e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
          << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ram_emp = e.emp_cod AND r.ejer = ") << ligado(ano)
          << QStringLiteral(" AND r.ram_130 <> 'N'");
        activa(s, QStringLiteral("r"));
        s << QStringLiteral(")");
    }
    // Adds the entities in which the NIF has a non-zero share that quarter. UNION drops
    // duplicates, so a company found by both halves appears once.
    s << QStringLiteral(" UNION SELECT c.com_emp AS emp FROM comuneros c INNER JOIN partcomu p ON p.emp = c.com_emp AND "
                        "p.cod = c.com_cod AND p.apli = c.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.com_130 = 'S' AND c.apli = ") << ligado(v.Apli) << QStringLiteral(" AND COALESCE(p.")
      << col("p", q, "t") << QStringLiteral(",0) <> 0 AND p.ejer = ") << ligado(ano);
    if (kex) {
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ram_emp = c.com_emp AND r.ejer = ") << ligado(ano)
          << QStringLiteral(" AND r.ram_130 = 'S'");
        activa(s, QStringLiteral("r"));
        s << QStringLiteral(")");
    }
    return PagosFraccionados::CompruebaEmpresas(QStringLiteral("130"), s, nif, q);
}

bool GeneraFichero130(const OpcionesFichero130 &o, QString &fichero, int *escritos)
{
    PagosFraccionados::PasosFichero<Cls130> m;
    m.modelo = QStringLiteral("130");
    m.apli = Mmain::Valores().Apli;
    m.fila = {o.cifEmpresa, o.cifComunero};
    m.compruebaNif = CompruebaEmpresasNif;
    m.carga = [](Cls130 &r, const QString &) { r.DatosPeriodo(r.Emp, r.Cif, r.Per, r.CifComu, r.NdirComu.toInt(), true); };
    m.trama = [o](const Cls130 &r, const QString &declarante, const QString &iban) { return Trama130(r, declarante, o, iban); };
    return PagosFraccionados::EjecutaFichero(m, o, fichero, escritos);
}

int GeneraFichero130(PeticionListado &p) { return PagosFraccionados::EjecutaListado<OpcionesFichero130>(p, GeneraFichero130); }

}
