/*
 * Checks the company typed in a box and reads a company's data from the source program.
 * Mmain::Valores().Apli decides the branch everywhere: "N" goes to the table empresas with its
 * regimen, other values to empconta, where the queries also filter by Apli. Each query reaches the
 * address book through an inner join on NIF and address number, so a company without an address
 * entry counts as not found. Names are built in SQL by one shared expression, and the values are
 * bound in the order of their question marks.
 */
#include "common/empresas.h"

#include "codelists/elegir.h"
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/rellena_ceros.h"

#include <QRegularExpression>

namespace {

bool nomina()
{
    return Mmain::Valores().Apli == QLatin1String("N");
}

bool esNumero(const QString &s)
{
    // One to nine digits keep the value within 32 bits. A sign, a blank inside or a tenth digit
    // makes the text a name to search for.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(s).hasMatch();
}

QString nombreDeFila(const Recordset &rs)
{
    // The queries that end here must alias the name as Nom; a null name becomes an empty text.
    return QvaRCom::NuloACadena(rs.campo(QStringLiteral("Nom"))).trimmed();
}

}

namespace ComunI {

QString JoinDirconEmpresas()
{
    // The alias of the address book differs by application, direccio or dircon, so callers name
    // its columns without a prefix. The blanks at both ends let the text be set between FROM and
    // WHERE.
    if (nomina())
        return QStringLiteral(" INNER JOIN zavoruzadi.dircon direccio ON empresas.empcif = direccio.dir_nif "
                              "And empresas.ndir = direccio.dir_ndir ");
    return QStringLiteral(" INNER JOIN zavoruzadi.dircon dircon ON empconta.emp_cif = dircon.dir_nif "
                          "And empconta.ndir = dircon.dir_ndir ");
}

}

namespace ComunMod {

QString ExpresionNombre()
{
    // COALESCE is needed because a null part would turn the whole concatenation null. "GIL", null
    // and "ANA" give "GIL ANA"; with the first surname empty the second one brings a leading
    // blank, which the outer TRIM removes.
    return QStringLiteral("TRIM(COALESCE(TRIM(dir_ape1),'') || CASE WHEN COALESCE(TRIM(dir_ape2),'') = '' THEN '' "
                          "ELSE ' ' END || COALESCE(TRIM(dir_ape2),'') || CASE WHEN COALESCE(TRIM(dir_nom),'') = '' "
                          "THEN '' ELSE ' ' END || COALESCE(TRIM(dir_nom),''))");
}

bool CompruebaEmpresa(QObject *caja, bool rellenaNombre)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Table and column names cannot be bound as parameters, so they pass through
    // IdentificadorSeguro before they join the text.
    const QString tabla = IdentificadorSeguro(v.TablaEmpresas);
    const QString codigo = IdentificadorSeguro(v.CampoCodEmp);
    const QString nombre = v.NombreEmpresaSql;
    const QString texto = Elegir::TextoControl(caja).trimmed();

    if (esNumero(texto)) {
        const qint64 emp = texto.toLongLong();
        // The access check gets the code in a normal form: "0012" is checked as "12", while
        // payroll codes go through RellenaCeros with width 3, the length of the '000' excluded
        // further down.
        const QString comprobado = nomina() ? ComunI::RellenaCeros(QString::number(emp), 3) : QString::number(emp);
        if (!ComunI::TieneAcceso(comprobado))
            return false;
        // Without rellenaNombre access alone decides: a number that no company has is accepted
        // too, and Tag is left as it was.
        if (!rellenaNombre)
            return true;
        QString sql = QStringLiteral("SELECT ") + nombre + QStringLiteral(" FROM ") + tabla + QLatin1Char(' ')
                    + ComunI::JoinDirconEmpresas() + QStringLiteral("WHERE ");
        ModSQL::Parametros p;
        if (nomina()) {
            // The payroll code is compared as a number, so a stored '007' is found by a typed 7.
            sql += QStringLiteral("CAST(empcod AS INTEGER) = ?");
            p << emp;
        } else {
            sql += QStringLiteral("emp_cod = ? And Apli = ?");
            p << emp << v.Apli;
        }
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, v.ConnOrigen);
        if (rs.Eof()) {
            Elegir::PonTextoControl(caja, QString());
            return false;
        }
        // The name is the only column selected, hence index 0. The text of the box stays as typed.
        Elegir::PonTagControl(caja, QvaRCom::NuloACadena(rs.campo(0)));
        return true;
    }

    // The pick list: the companies the user may use, of the application (or regime).
    PeticionElegir p;
    // WHERE 1=1 lets the permission filter and the conditions below be appended, each starting
    // with And, whichever of them apply.
    p.sSql = QStringLiteral("SELECT ") + codigo + QStringLiteral(" As Código,") + nombre + QStringLiteral(" As Nombre FROM ")
           + tabla + ComunI::JoinDirconEmpresas() + QStringLiteral("WHERE 1=1")
           + ComunI::FiltroPermisos(codigo, true, true);
    if (nomina()) {
        // Code '000' is never offered in the payroll list.
        p.sSql += QStringLiteral(" And regimen = ? and ") + codigo + QStringLiteral(" <> '000'");
        p.sParametros << v.Regimen;
    } else {
        p.sSql += QStringLiteral(" And Apli = ?");
        p.sParametros << v.Apli;
    }
    if (!texto.isEmpty()) {
        p.sSql += QStringLiteral(" And UPPER(") + nombre + QStringLiteral(") LIKE UPPER(?) ESCAPE '\\'");
        // The pattern goes with the ESCAPE clause, so wildcard characters in the typed text can be
        // matched literally. This parameter comes after the regimen or Apli, as its question mark
        // does.
        p.sParametros << ComunMod::PatronLike(texto, false, true);
        p.Orden = 2;
    } else {
        p.Orden = 1;
    }
    p.CString = v.ConnOrigen;
    p.Crear = false;
    p.Cabecera = QStringLiteral("Selección de Empresas");
    p.mAlinea = QStringLiteral("D,I,");
    p.cControl = caja;
    Elegir::Muestra(p);

    // The list answers through the box itself, so its text is read again; empty or "-1" means
    // nothing was chosen.
    const QString elegido = Elegir::TextoControl(caja).trimmed();
    if (elegido.isEmpty() || elegido == QLatin1String("-1")) {
        Elegir::PonTextoControl(caja, QString());
        return false;
    }
    // Leading zeros go: a chosen "007" is left as "7". A code that is not a number stays as it is.
    Elegir::PonTextoControl(caja, esNumero(elegido) ? QString::number(elegido.toLongLong()) : elegido);
    return true;
}

QString DatosEmpresa(long empresa, QString &nif, int &ndir, QString &modo202)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString nom = QStringLiteral("SELECT (") + ExpresionNombre() + QStringLiteral(") As Nom,");
    QString sql;
    ModSQL::Parametros p;
    if (nomina()) {
        sql = nom + QStringLiteral("empcif as CifE,dir_ndir as Ndir From empresas") + ComunI::JoinDirconEmpresas()
            + QStringLiteral("WHERE CAST(empcod AS INTEGER) = ? And regimen = ?");
        p << qint64(empresa) << v.Regimen;
    } else if (v.Apli == QLatin1String("O")) {
        // The join to ramas demands a row for the edition's year, so a company without one is not
        // found. LIMIT 1 keeps one row when the company has several that year.
        sql = nom + QStringLiteral("emp_cif as CifE,dir_ndir as Ndir, '' as M202, ram_340 As emp_m340 From empconta")
            + ComunI::JoinDirconEmpresas()
            + QStringLiteral("INNER JOIN ramas ON empconta.emp_cod = ramas.ram_emp WHERE apli = ? And emp_cod = ? "
                             "And ramas.ejer = ? And ramas.ram_emp = ? LIMIT 1");
        p << v.Apli << qint64(empresa) << Edition::actual().ano() << qint64(empresa);
    } else {
        sql = nom + QStringLiteral("emp_cif as CifE,dir_ndir as Ndir,emp_m202 as M202 From empconta")
            + ComunI::JoinDirconEmpresas() + QStringLiteral("WHERE apli = ? And emp_cod = ?");
        p << v.Apli << qint64(empresa);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnOrigen);
    if (rs.Eof())
        return QString();
    nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("CifE")));
    ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).numero());
    // Only "C" fills modo202; the payroll query does not select M202, so the field must not be
    // read there, and the caller's value stays.
    if (v.Apli == QLatin1String("C"))
        modo202 = QvaRCom::NuloACadena(rs.campo(QStringLiteral("M202")));
    return nombreDeFila(rs);
}

QString DatosEmpresaEjercicio(long empresa, QString &nif, int &ndir, QString &sii, QString &devolucionMensual)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    QString sql = QStringLiteral("SELECT (") + ExpresionNombre() + QStringLiteral(") As Nom,emp_cif,dir_ndir,");
    ModSQL::Parametros p;
    if (v.Apli == QLatin1String("O")) {
        // The subquery comes before the outer WHERE, so its company and year are bound first.
        // DISTINCT folds the branches of a company that share the same refund flag into one row.
        sql += QStringLiteral("'N' as emp_m340,Ram_DevMen as emp_devmen FROM empconta") + ComunI::JoinDirconEmpresas()
             + QStringLiteral("INNER JOIN (SELECT distinct ram_emp,'N' as ram_340,Ram_DevMen FROM ramas "
                              "WHERE ram_emp = ? And ramas.ejer = ?) Ram ON empconta.emp_cod = Ram.ram_emp "
                              "WHERE apli = ? And emp_cod = ?");
        p << qint64(empresa) << ano << v.Apli << qint64(empresa);
    } else {
        // The year sits in the join condition: a company without an ejerconta row for that year
        // gives an empty name.
        sql += QStringLiteral("EmpSII as emp_m340,ejer_devmen as emp_devmen FROM empconta") + ComunI::JoinDirconEmpresas()
             + QStringLiteral("INNER JOIN ejerconta ON empconta.emp_cod = ejerconta.emp And ejerconta.ejer = ? "
                              "WHERE apli = ? And emp_cod = ?");
        p << ano << v.Apli << qint64(empresa);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnOrigen);
    if (rs.Eof())
        return QString();
    nif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("Emp_Cif")));
    ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Dir_NDir"))).numero());
    devolucionMensual = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_devmen")));
    sii = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_m340")));
    return nombreDeFila(rs);
}

QString NombreComunero(long empresa, const QString &nif, int ndir)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    // The co-owner is looked up by application, company, NIF and address number together, since
    // one NIF may have several addresses.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT (") + ExpresionNombre()
                       + QStringLiteral(") As Nom From comuneros INNER JOIN zavoruzadi.dircon dircon ON "
                                        "comuneros.com_nif = dircon.dir_nif And comuneros.com_ndir = dircon.dir_ndir "
                                        "WHERE apli = ? And com_emp = ? And com_nif = ? AND com_ndir = ? LIMIT 1"),
                   {v.Apli, qint64(empresa), nif, ndir}, v.ConnOrigen);
    return rs.Eof() ? QString() : nombreDeFila(rs);
}

}
