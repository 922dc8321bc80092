/*
 * Builds the SQL that reads a declarant, be it a company or a co-owner, and turns the row found
 * into a fixed-width block. One column table feeds both the accounting and the payroll queries, so
 * the shared output names are kept in one place; the application code, the regime and the
 * connection come from the global program values. The openers run a query on the caller's
 * recordset, repeat it without the 111 condition when no row comes, and leave the recordset open
 * for the caller to go on reading. RegistroDeclarante only reads the current row, so a recordset
 * must have been opened first.
 */
#include "common/declarante.h"

#include "common/empresas.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"

#include <QStringList>

namespace {

// Output column and its source, for the accounting and Kex applications and for payroll.
struct ColumnaDeclarante {
    const char *salida;
    const char *contabilidad;   // nullptr: not selected
    const char *nomina;
};

// A nullptr source leaves the column out of that application's SELECT: bic2, NifRep and FinFRep do
// not exist in a payroll row. One source may feed two outputs, as dir_tel does for emp_tel and
// TelCon in payroll.
const ColumnaDeclarante kColumnas[] = {
    {"emp_sig", "dir_sig", "dir_sig"},
    {"dir_ape1", "dir_ape1", "dir_ape1"},
    {"dir_ape2", "dir_ape2", "dir_ape2"},
    {"dir_nom", "dir_nom", "dir_nom"},
    {"IbanAeat", "iban2", "iban2"},
    {"emp_dir", "dir_dom", "dir_dom"},
    {"emp_num", "dir_num", "dir_num"},
    {"emp_mun", "dir_mun", "dir_mun"},
    {"emp_esc", "dir_esc", "dir_esc"},
    {"emp_pis", "dir_pis", "dir_pis"},
    {"emp_pue", "dir_pue", "dir_pue"},
    {"emp_cpos", "dir_cpo", "dir_cpo"},
    {"emp_tel", "dir_tel", "dir_tel"},
    {"emp_pob", "dir_pob", "dir_pob"},
    {"emp_pro", "dir_pro", "dir_pro"},
    {"emp_ban", "emp_ban2", "empban2"},
    {"emp_cta", "emp_cta2", "empcta2"},
    {"bic2", "bic2", nullptr},
    {"PerCon", "emp_nomcon", "emppcon"},
    {"TelCon", "emp_telcon", "dir_tel"},
    {"Firmante", "emp_pcon", "emppcon"},
    {"Cargo", "emp_cargo", "empc_r"},
    {"NifRep", "dir_nifrep", nullptr},
    {"FinFRep", "dir_finrep", nullptr},
    {"emp_movil", "dir_movil", "dir_movil"},
    {"emp_mail", "dir_email", "dir_email"},
};

// The 202 flag, the representative and the powers of attorney of empconta.
const char *const kRepresentacion =
    "emp_m202,emp_pcon,emp_nifrep,ndirrep,emp_nomrep,emp_telrep,emp_sigrep,emp_dirrep,emp_numrep,emp_escrep,"
    "emp_pisrep,emp_puerrep,emp_cposrep,emp_pobrep,emp_cposrep,emp_cb,emp_nifpo1,emp_fpode1,emp_nompo1,emp_notar1,"
    "emp_nifpo2,emp_fpode2,emp_nompo2,emp_notar2,emp_nifpo3,emp_fpode3,emp_nompo3,emp_notar3,emp_ndirpo1,"
    "emp_ndirpo2,emp_ndirpo3";

// Each entry gives "source AS output" in table order; with nomina set, the emp_ban entry gives
// "empban2 AS emp_ban". The list has no comma at either end, so the queries add their own around
// it.
QString columnas(bool nomina)
{
    QStringList c;
    for (const ColumnaDeclarante &col : kColumnas) {
        const char *fuente = nomina ? col.nomina : col.contabilidad;
        if (fuente)
            c << QString::fromLatin1(fuente) + QStringLiteral(" AS ") + QString::fromLatin1(col.salida);
    }
    return c.join(QLatin1Char(','));
}

// Trimmed here so that the name pieces joined in RegistroDeclarante carry no padding of the
// database column into the block.
QString texto(const Recordset &rs, const char *campo)
{
    return QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(campo))).trimmed();
}

// The name layouts count on ancho as the width of each piece: 60 + 20 and 80 must cover the same
// 80 positions.
QString campo(const QString &s, int ancho)
{
    return QvaRCom::FormateaCampo(Valor(s), QStringLiteral("C"), ancho, 0, 0);
}

}

namespace ComunMod {

// valor counts only when filtro and porNif are both set, and empresa only when filtro is set
// without porNif. The values travel as parameters beside the SQL text, so s.sql must be run with
// the s.parametros of the same Sentencia.
Sentencia SqlDatosDeclarante(const Valor &valor, bool filtro, bool porNif, bool pagadores111, long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia s;
    // Code "N" reads the payroll table empresas; any other code reads empconta, limited to its own
    // rows by Apli. pagadores111 has no effect on this branch.
    if (v.Apli != QLatin1String("N")) {
        s << QStringLiteral("SELECT emp_cod,emp_chc,emp_cif,Ndir,") << ExpresionNombre() << QStringLiteral(" AS emp_nom,")
          << columnas(false) << QStringLiteral(",") << QString::fromLatin1(kRepresentacion)
          << QStringLiteral(" FROM empconta ") << ComunI::JoinDirconEmpresas() << QStringLiteral(" WHERE ");
        // Each filter ends in And because the Apli condition follows it in every case, with or
        // without a filter.
        if (filtro && porNif)
            s << QStringLiteral("emp_cif = ") << ligado(QvaRCom::NuloACadena(valor)) << QStringLiteral(" And ");
        else if (filtro)
            s << QStringLiteral("emp_cod = ") << ligado(qint64(empresa)) << QStringLiteral(" And ");
        s << QStringLiteral("Apli = ") << ligado(v.Apli) << QStringLiteral(" ORDER BY emp_cod");
        return s;
    }
    // This row carries emp_let and has neither Ndir nor the kRepresentacion columns, so code that
    // reads those depends on the accounting branch.
    s << QStringLiteral("SELECT empcod AS emp_cod,emph_c AS emp_chc,empcif AS emp_cif,emplet AS emp_let,") << ExpresionNombre()
      << QStringLiteral(" AS emp_nom,") << columnas(true)
      << QStringLiteral(" FROM empresas INNER JOIN zavoruzadi.dircon direccio ON empresas.empcif = direccio.dir_nif "
                        "And empresas.ndir = direccio.dir_ndir WHERE regimen = ")
      << ligado(v.Regimen);
    // The code is compared as a number, so a stored "0012" matches company 12.
    if (filtro && porNif)
        s << QStringLiteral(" And empcif = ") << ligado(QvaRCom::NuloACadena(valor));
    else if (filtro)
        s << QStringLiteral(" And CAST(empcod AS INTEGER) = ") << ligado(qint64(empresa));
    if (pagadores111)
        s << QStringLiteral(" And emp111 = 'S'");
    // Of the payroll companies that share a NIF, the one with the highest empmat110 first.
    s << QStringLiteral(" ORDER BY COALESCE(empmat110,'') DESC, emp_cod");
    return s;
}

// Both ends are included: desde 5 and hasta 5 ask for company 5 alone, and desde above hasta gives
// no rows. emp111 is not looked at, so payroll companies come whether they pay 111 or not.
Sentencia SqlDatosDeclarantes(long desde, long hasta)
{
    const ValoresPrograma &v = Mmain::Valores();
    Sentencia s;
    if (v.Apli != QLatin1String("N")) {
        s << QStringLiteral("SELECT emp_cod,emp_chc,emp_cif,Ndir,") << ExpresionNombre() << QStringLiteral(" AS emp_nom,")
          << columnas(false) << QStringLiteral(",") << QString::fromLatin1(kRepresentacion)
          << QStringLiteral(" FROM empconta ") << ComunI::JoinDirconEmpresas() << QStringLiteral(" WHERE emp_cod >= ")
          << ligado(qint64(desde)) << QStringLiteral(" And emp_cod <= ") << ligado(qint64(hasta))
          << QStringLiteral(" And Apli = ") << ligado(v.Apli) << QStringLiteral(" ORDER BY emp_cod");
        return s;
    }
    // COALESCE makes a null empmat110 count as empty, so within a company it sorts after the
    // filled values instead of wherever the server puts nulls.
    s << QStringLiteral("SELECT empcod AS emp_cod,emph_c AS emp_chc,empcif AS emp_cif,emplet AS emp_let,") << ExpresionNombre()
      << QStringLiteral(" AS emp_nom,") << columnas(true)
      << QStringLiteral(" FROM empresas INNER JOIN zavoruzadi.dircon direccio ON empresas.empcif = direccio.dir_nif "
                        "And empresas.ndir = direccio.dir_ndir WHERE regimen = ")
      << ligado(v.Regimen) << QStringLiteral(" And CAST(empcod AS INTEGER) >= ") << ligado(qint64(desde))
      << QStringLiteral(" And CAST(empcod AS INTEGER) <= ") << ligado(qint64(hasta))
      << QStringLiteral(" ORDER BY CAST(empcod AS INTEGER), COALESCE(empmat110,'') DESC");
    return s;
}

// Bank, contact and signer come from comuneros, names and address from dircon. The row has fewer
// columns than a company's: emp_mun, emp_movil, emp_mail and bic2 are absent and Cargo is a
// constant blank. The 184 test is an EXISTS and not a join, so several matching shares do not
// repeat the co-owner's row.
Sentencia SqlDatosComunero(long empresa, const QString &nif, int ndir, bool conParte184)
{
    Sentencia s;
    s << QStringLiteral("SELECT com_emp AS emp_cod,com_chc AS emp_chc,com_nif AS emp_cif,com_ndir AS Ndir,")
      << ExpresionNombre()
      << QStringLiteral(" AS emp_nom,dir_sig AS emp_sig,dir_ape1,dir_ape2,dir_nom,dir_dom AS emp_dir,dir_num AS emp_num,"
                        "dir_esc AS emp_esc,dir_pis AS emp_pis,dir_pue AS emp_pue,dir_cpo AS emp_cpos,dir_tel AS emp_tel,"
                        "dir_pob AS emp_pob,dir_pro AS emp_pro,com_ban AS emp_ban,com_cta AS emp_cta,com_nomcon AS PerCon,"
                        "com_telcon AS TelCon,com_pcon AS Firmante,'' AS Cargo,dir_nifrep AS NifRep,dir_finrep AS FinFRep,"
                        "com_iban AS IbanAeat FROM comuneros INNER JOIN dircon ON comuneros.com_nif = dircon.dir_nif "
                        "And comuneros.com_ndir = dircon.dir_ndir WHERE comuneros.apli = ")
      << ligado(Mmain::Valores().Apli) << QStringLiteral(" And com_emp = ") << ligado(qint64(empresa))
      << QStringLiteral(" And com_nif = ") << ligado(nif) << QStringLiteral(" And com_ndir = ") << ligado(ndir);
    // The 184 share is the co-owner's of the fiscal year, in its yearly shares.
    if (conParte184)
        s << QStringLiteral(" And EXISTS (SELECT 1 FROM partcomu WHERE partcomu.apli = comuneros.apli "
                            "And partcomu.emp = comuneros.com_emp And partcomu.cod = comuneros.com_cod And partcomu.ejer = ")
          << ligado(Edition::actual().ano()) << QStringLiteral(" And partcomu.p184 > 0)");
    return s;
}

// The layout is NIF (9) and name (80), then year (4) and period (2) for the models that have them:
// 89 or 95 positions. The last parameter is unnamed because it plays no part in the result.
QString RegistroDeclarante(const Recordset &rs, int periodo, const QString &modelo, const QString &)
{
    const QString nif = texto(rs, "emp_cif");
    const bool persona = EsNifPersona(nif);
    const QString ape1 = texto(rs, "dir_ape1"), ape2 = texto(rs, "dir_ape2"), nom = texto(rs, "dir_nom");
    const QString apellidos = ape1 + QLatin1Char(' ') + ape2;
    const QString completo = apellidos + QLatin1Char(' ') + nom;

    QString r = QvaRCom::FormateaCampo(Valor(nif), QStringLiteral("F"), 9, 0, 0);
    using Nombre = DeclaranteModelo::Nombre;
    const DeclaranteModelo &d = RegistroModelos::Descriptor(modelo).declarante;
    const QString blancos(20, QLatin1Char(' '));
    // CompletoDesde2021 is settled before the switch: in the 2020 edition it turns into the split
    // 60 + 20 form, so its own case serves the other editions only.
    Nombre forma = d.nombre;
    if (forma == Nombre::CompletoDesde2021 && Edition::actual().es2020())
        forma = Nombre::ApellidosYNombre;
    // Each case must add 80 positions, or all that follows in the frame would shift. There is no
    // default, so a new value of Nombre needs its case here. Where the form tells persons from
    // entities, an entity's name is taken from dir_ape1 alone.
    switch (forma) {
    case Nombre::CompletoDesde2021:
        r += campo(persona ? completo : ape1, 80);
        break;
    case Nombre::ApellidosNombre:
        r += campo(apellidos, 60) + campo(nom, 20);
        break;
    case Nombre::ApellidosNombreDePersona:
        r += campo(apellidos, 60) + (persona ? campo(nom, 20) : blancos);
        break;
    case Nombre::Completo:
        r += campo(completo, 60) + blancos;
        break;
    case Nombre::ApellidosYNombre:
        r += persona ? campo(apellidos, 60) + campo(nom, 20) : campo(ape1, 60) + blancos;
        break;
    }
    // Without a period suffix in the descriptor the year is left out too. Period 2 with suffix "T"
    // gives "2T"; the two positions hold a one-digit period and its letter.
    if (!d.periodo.isNull()) {
        r += QvaRCom::FormateaCampo(Valor(Edition::actual().ano()), QStringLiteral("S"), 4, 0, 0);
        r += campo(QString::number(periodo) + d.periodo, 2);
    }
    return r;
}

// A NIF with no company is not an error here: rs is left at its end, nombre is empty and nifTexto
// still holds the NIF asked for.
void AbreDatosEmpresa(const Valor &nif, Recordset &rs, QString &nifTexto, QString &nombre)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Sentencia s = SqlDatosDeclarante(nif, true, true, true, 0);
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    if (rs.Eof()) {
        s = SqlDatosDeclarante(nif, true, true, false, 0);
        ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    }
    nifTexto = QvaRCom::NuloACadena(nif);
    // The name goes through a variable because QuitaEspacios takes a non-const reference and trims
    // it in place.
    QString n = rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_nom")));
    nombre = QuitaEspacios(n);
}

// The search goes by empresa; valor selects nothing and only comes back as text in nifTexto. The
// name is returned as read, without the reduction of blanks that AbreDatosEmpresa applies.
void NombreEmpresa(const Valor &valor, Recordset &rs, long empresa, QString &nifTexto, QString &nombre)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Sentencia s = SqlDatosDeclarante(valor, true, false, true, empresa);
    ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    if (rs.Eof()) {
        s = SqlDatosDeclarante(valor, true, false, false, empresa);
        ModSQL::AbreRs(rs, s.sql, s.parametros, conn);
    }
    nifTexto = QvaRCom::NuloACadena(valor);
    nombre = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_nom")));
}

// Code "O" is answered without a query. Otherwise the two marks are filled in list order,
// application first and company second.
int NivelEmpresa(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (v.Apli == QLatin1String("O"))
        return 8;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_niv_08 FROM empconta WHERE apli = ? And emp_cod = ?"),
                   {v.Apli, qint64(empresa)}, v.ConnOrigen);
    return int(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp_niv_08"))).numero());
}

// The empty test must come before at(0), which needs a character. Upper case is applied first, so
// "x1234567l" counts as a person just as "X1234567L" does.
bool EsNifPersona(const QString &nif)
{
    const QString t = nif.trimmed().toUpper();
    if (t.isEmpty())
        return false;
    return t.at(0).isDigit() || Mutilidades::EsLetraNie(t.left(1));
}

QString QuitaEspacios(QString &texto)
{
    texto = texto.trimmed();
    QString r;
    r.reserve(texto.size());
    // A blank is dropped when another follows, so the last of each run stays: "A   B" loses two
    // and gives "A B". Only the space character is reduced; a tab inside the text stays.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char(' ') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char(' '))
            continue;
        r += texto.at(i);
    }
    return r;
}

}
