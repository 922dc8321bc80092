/*
 * Turns a taxpayer's model 131 rows into the return file or into a draft row of bor131.
 * GeneraFichero131 hands its steps to the routine shared by the instalment models: check the
 * companies, load the record, then write the text or the draft. Loading adds up the taxpayer's
 * rows of the quarter and calculates the totals again. The page layout and the values meet by key
 * name, so a key changed in one must be changed in the other.
 */
#include "models/m131/fichero131.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m131/cls131.h"


namespace Gen131 {

namespace {

using namespace FicheroAeat;
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }

// Positions count from 1 and each field starts where the previous one ends. The closing mark takes
// 12 characters from 740, so the page ends at 751, the length Trama131 asks for.
Diseno pagina01()
{
    Diseno d{Constante(1, QStringLiteral("<T13101000> ")), Texto(13, 1, QStringLiteral("tipo")),
             TalCual(14, 95, QStringLiteral("declarante"))};
    for (int i = 1; i <= 5; ++i) {
        const int p = 109 + 43 * (i - 1);
        d << Texto(p, 4, QStringLiteral("iae%1").arg(i)) << Importe(p + 4, 15, 2, QStringLiteral("cuo%1").arg(i))
          << Importe(p + 21, 3, 2, QStringLiteral("porc%1").arg(i)) << Importe(p + 26, 15, 2, QStringLiteral("rdo%1").arg(i));
    }
    // Each box takes 17 characters, so box 15 starts at 562 and ends at 578.
    for (int i = 1; i <= 15; ++i)
        d << Importe(324 + 17 * (i - 1), 15, 2, QStringLiteral("c%1").arg(i));
    d << Texto(579, 34, QStringLiteral("iban")) << Texto(613, 1, QStringLiteral("comple")) << Texto(614, 13, QStringLiteral("numcomple"))
      << Texto(627, 1, QStringLiteral("dias")) << Blancos(628, 112) << Constante(740, QStringLiteral("</T13101000>"));
    return d;
}

// Adds the parameters in the order of the question marks in the returned text. The NIF goes in
// twice, since it is compared with both cif and dni.
QString condicionNif(ModSQL::Parametros &p, int trimestre, const QString &nif)
{
    p << trimestre << Mmain::Valores().Apli << Edition::actual().ano() << nif << nif;
    return QStringLiteral("per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)");
}

}

// Replaces the activity lines and entered boxes of the record with the sums for the NIF.
// CuantosJuntos must have run on the record before, as the last two calls depend on Varias.
void SumaDeclarante(Cls131 &r, int trimestre, const QString &nif)
{
    ModSQL::Parametros p;
    const QString donde = condicionNif(p, trimestre, nif);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT iae1,iae2,iae3,iae4,iae5,cuo1,cuo2,cuo3,cuo4,cuo5,porc1,porc2,porc3,porc4,porc5,"
                                      "rdo1,rdo2,rdo3,rdo4,rdo5 FROM mod131 WHERE ") + donde + QStringLiteral(" ORDER BY emp, dni, ndni"),
                   p, Mmain::Valores().ConnModelos);
    // The lines are added to below, so values left from an earlier load have to go first.
    for (int i = 1; i <= 5; ++i) {
        r.Iae(i).clear();
        r.Cuo(i) = r.Porc(i) = r.Rdo(i) = 0;
    }
    int slot = 0;
    for (; !rs.Eof(); rs.MoveNext())
        for (int n = 1; n <= 5; ++n) {
            QString iae = texto(rs, QStringLiteral("iae%1").arg(n));
            if (iae.isEmpty())
                continue;
            // Filled lines of all the rows are packed one after another. From the sixth on, the
            // slot stays at 5 and their amounts are added there, so the totals of cuo and rdo
            // still include them.
            if (slot < 5)
                ++slot;
            // Codes with a dot lose it and keep four characters: "653.1" becomes "6531" and
            // "6531.22" also becomes "6531". Codes without a dot pass unchanged.
            if (iae.contains(QLatin1Char('.')))
                iae = iae.remove(QLatin1Char('.')).trimmed().left(4);
            r.Iae(slot) = iae;
            r.Cuo(slot) += numero(rs, QStringLiteral("cuo%1").arg(n));
            r.Porc(slot) = numero(rs, QStringLiteral("porc%1").arg(n));
            r.Rdo(slot) += numero(rs, QStringLiteral("rdo%1").arg(n));
        }
    ModSQL::CierraRs(rs);
    // The condition is the same, so its parameters serve again. Totals such as C07 and C10 are not
    // summed, because CalculaModelo derives them.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(c03) AS c3, SUM(c05) AS c5, SUM(c08) AS c8, SUM(c09) AS c9, SUM(c14) AS c14 "
                                      "FROM mod131 WHERE ") + donde,
                   p, Mmain::Valores().ConnModelos);
    if (!rs.Eof()) {
        r.C03 = numero(rs, QStringLiteral("c3"));
        r.C05 = numero(rs, QStringLiteral("c5"));
        r.C08 = numero(rs, QStringLiteral("c8"));
        r.C09 = numero(rs, QStringLiteral("c9"));
        r.C14 = numero(rs, QStringLiteral("c14"));
    }
    ModSQL::CierraRs(rs);
    // Sets C11 from the earlier quarters, and the calculation after it cuts it to what C10 allows.
    r.RdtoNegAnt();
    r.CalculaModelo();
}

QString Trama131(const Cls131 &r, const QString &declarante, const OpcionesFichero131 &o, const QString &iban)
{
    QHash<QString, Valor> v = PagosFraccionados::ValoresComunes(r, declarante, o, iban);
    // The numbered accessors are not const; through w the record is only read.
    Cls131 &w = const_cast<Cls131 &>(r);
    for (int i = 1; i <= 5; ++i) {
        QString iae = w.Iae(i);
        // Applies to the first line only; the same code in another line is written as it is.
        if (i == 1 && iae == QLatin1String("999"))
            iae = QStringLiteral("---");
        v.insert(QStringLiteral("iae%1").arg(i), Valor(iae));
        v.insert(QStringLiteral("cuo%1").arg(i), Valor(QvaRCom::Redondea(w.Cuo(i), 2)));
        v.insert(QStringLiteral("porc%1").arg(i), Valor(QvaRCom::Redondea(w.Porc(i), 2)));
        v.insert(QStringLiteral("rdo%1").arg(i), Valor(QvaRCom::Redondea(w.Rdo(i), 2)));
    }
    // The order gives the box number, so Ingre in last place becomes c15. These keys have no
    // leading zero, unlike the columns of bor131.
    const double c[] = {r.C01, r.C02, r.C03, r.C04, r.C05, r.C06, r.C07, r.C08, r.C09, r.C10, r.C11, r.C12, r.C13, r.C14, r.Ingre};
    for (int i = 0; i < 15; ++i)
        v.insert(QStringLiteral("c%1").arg(i + 1), Valor(QvaRCom::Redondea(c[i], 2)));
    const bool comple = o.complementaria == QLatin1String("S");
    v.insert(QStringLiteral("comple"), Valor(comple ? QStringLiteral("X") : QStringLiteral(" ")));
    v.insert(QStringLiteral("numcomple"), Valor(comple ? o.justificante : QString()));
    // The mark is written as 1 or 0 in the first quarter and left blank in the others.
    v.insert(QStringLiteral("dias"), Valor(r.Per == 1 ? (o.reducirDias ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral(" ")));
    return PagosFraccionados::Trama(r, pagina01(), v, 751);
}

// Collects the companies that should have a return for the NIF, its own and those where it has a
// share in the quarter. UNION drops repeats, so a company reached both ways is checked once. A
// null share counts as 0 and is left out.
bool CompruebaEmpresasNif(const QString &nif, int q)
{
    const int ano = Edition::actual().ano();
    Sentencia s;
    s << QStringLiteral("SELECT e.emp_cod AS emp FROM empconta e WHERE e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
      << QStringLiteral(" AND EXISTS (SELECT 1 FROM ramas r WHERE r.ram_emp = e.emp_cod AND r.ejer = ") << ligado(ano)
      << QStringLiteral(" AND r.ram_131 <> 'N') UNION SELECT c.com_emp AS emp FROM comuneros c INNER JOIN partcomu p "
                        "ON p.emp = c.com_emp AND p.cod = c.com_cod AND p.apli = c.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.com_131 = 'S' AND c.apli = ") << ligado(Mmain::Valores().Apli)
      << QStringLiteral(" AND COALESCE(p.p%1t,0) <> 0 AND p.ejer = ").arg(qBound(1, q, 4)) << ligado(ano);
    return PagosFraccionados::CompruebaEmpresas(QStringLiteral("131"), s, nif, q);
}

void GrabaBorrador(const Cls131 &r, const QString &nombre, const QString &banco, const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The computer's earlier draft is deleted before the insert, which leaves one draft for each
    // computer.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM bor131 WHERE usu = ?"), {v.EquipoSql}, v.ConnModelos, true);
    Cls131 &w = const_cast<Cls131 &>(r);
    // Names and values are kept in two parallel lists, so each column added here needs its value
    // added at the same place in the other.
    QStringList cols{QStringLiteral("cif"), QStringLiteral("ano"), QStringLiteral("per")};
    ModSQL::Parametros p{nif, r.edicion().ano(), r.Per};
    for (int i = 1; i <= 5; ++i) {
        cols << QStringLiteral("iae%1").arg(i) << QStringLiteral("cuo%1").arg(i) << QStringLiteral("porc%1").arg(i)
             << QStringLiteral("rdo%1").arg(i);
        p << w.Iae(i) << w.Cuo(i) << w.Porc(i) << w.Rdo(i);
    }
    const double c[] = {r.C01, r.C02, r.C03, r.C04, r.C05, r.C06, r.C07, r.C08, r.C09, r.C10, r.C11, r.C12, r.C13, r.C14};
    for (int i = 0; i < 14; ++i) {
        // Pads the number to two digits, giving c01 to c14.
        cols << QStringLiteral("c%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        p << c[i];
    }
    cols << QStringLiteral("ingre") << QStringLiteral("usu") << QStringLiteral("nome") << QStringLiteral("banco");
    p << r.Ingre << v.EquipoSql << QvaRCom::Corta(nombre, 50) << banco;
    // Null texts are changed to empty ones so that they are not bound as SQL NULL.
    for (QVariant &x : p)
        if (x.typeId() == QMetaType::QString && x.toString().isNull())
            x = QStringLiteral("");
    QStringList marcas;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO bor131 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                           + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                       p, v.ConnModelos, true);
}

// Supplies what is particular to the 131 and leaves the sequence of steps to EjecutaFichero.
bool GeneraFichero131(const OpcionesFichero131 &o, QString &fichero, int *escritos)
{
    PagosFraccionados::PasosFichero<Cls131> m;
    m.modelo = QStringLiteral("131");
    m.apli = QStringLiteral("O");
    m.fila = {o.cifDeclarante, o.dniComunero};
    m.compruebaNif = CompruebaEmpresasNif;
    // The count goes first because SumaDeclarante uses the Varias it sets.
    m.carga = [](Cls131 &r, const QString &nif) {
        r.CuantosJuntos(nif);
        SumaDeclarante(r, r.Per, nif);
    };
    // The options are captured by copy, so the step does not depend on the caller's object.
    m.trama = [o](const Cls131 &r, const QString &declarante, const QString &iban) { return Trama131(r, declarante, o, iban); };
    // A draft is the computer's row of bor131.
    m.borrador = [](const Cls131 &r, const QString &nif, const Recordset &d, const QString &iban) {
        auto campo = [&](const char *c) { return QvaRCom::NuloACadena(d.campo(QLatin1String(c))).trimmed(); };
        // simplified removes the extra spaces left when a surname or the name is blank.
        GrabaBorrador(r, QStringList{campo("dir_ape1"), campo("dir_ape2"), campo("dir_nom")}.join(QLatin1Char(' ')).simplified(),
                      iban, nif);
    };
    return PagosFraccionados::EjecutaFichero(m, o, fichero, escritos);
}

int GeneraFichero131(PeticionListado &p)
{
    // Only the reduced days option is read here; the rest is left to EjecutaListado.
    return PagosFraccionados::EjecutaListado<OpcionesFichero131>(
        p, GeneraFichero131, [&p](OpcionesFichero131 &o) { o.reducirDias = p.opciones.value(QStringLiteral("ReduceDias")).toBool(); });
}

}
