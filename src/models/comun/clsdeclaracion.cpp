/*
 * Carries a return's record through its save and its load. A save fixes the history row, takes the
 * values in, lets the model write its row with the key columns built here, then marks the record
 * generated and adds the history row. A load fills the same fields from a stored row. Both turn on
 * Anadir, which tells a new return from a stored one and so "GEN" from "MOD".
 */
#include "models/comun/clsdeclaracion.h"

#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"

void ClsDeclaracion::Nueva(long emp, int per, const QString &cif, int ndir)
{
    Anadir = true;
    Emp = int(emp);
    Per = per;
    Cif = cif;
    Ndir = QString::number(ndir);
}

ClsHistMod ClsDeclaracion::IniciaGrabacion(bool desdeFormulario)
{
    // Built before the values are taken in and while Anadir still tells a new return:
    // TerminaGrabacion clears it, and a row built after that would say "MOD" for a first save.
    const ClsHistMod h = ClsHistMod::DeGrabacion(
        modelo_, Emp, Per, Anadir, Acumulativo == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
    if (Anadir && !desdeFormulario)
        CalculaTotales();
    else
        RecuperaValores(true);
    return h;
}

void ClsDeclaracion::ColumnasAlta(QStringList &columnas, ModSQL::Parametros &p, bool porRegimen) const
{
    const ValoresPrograma &v = Mmain::Valores();
    if (porRegimen) {
        columnas << QStringLiteral("reg");
        p << v.Regimen;
    }
    // Names and values go in the same order, because the placeholders are matched by position;
    // whatever a model appends to one list needs its partner in the other.
    columnas << QStringLiteral("ano") << QStringLiteral("apli") << QStringLiteral("emp") << QStringLiteral("per")
             << QStringLiteral("cif") << QStringLiteral("ndir") << QStringLiteral("code");
    p << Edition::actual().ano() << v.Apli << Emp << Per << Cif << Ndir.toInt() << codE;
}

QString ClsDeclaracion::SqlAlta(const QString &tabla, const QStringList &columnas)
{
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(','))
           + QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
}

void ClsDeclaracion::TerminaGrabacion(const ClsHistMod &h)
{
    Anadir = false;
    List = QStringLiteral("G");
    h.Anadir();
}

void ClsDeclaracion::LeeFila(const Recordset &rs, long emp, int per)
{
    Anadir = false;
    Cif = QvaRCom::NuloACadena(rs[QStringLiteral("cif")]);
    Ndir = QvaRCom::NuloACadena(rs[QStringLiteral("ndir")]);
    Per = per;
    Emp = int(emp);
    List = QvaRCom::NuloACadena(rs[QStringLiteral("list")]);
    // Only "S" locks; a null or any other mark reads as unlocked.
    Bloqueado = QvaRCom::NuloACadena(rs[QStringLiteral("bloqueo")]) == QLatin1String("S");
}

QString ClsDeclaracion::Bloqueo() const { return Bloqueado ? QStringLiteral("S") : QStringLiteral("N"); }

void ClsDeclaracion::ejecuta(const QString &sql, const ModSQL::Parametros &p) const
{
    ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

bool ClsDeclaracion::AbreFila(const QString &sql, const ModSQL::Parametros &p, long emp, int per, Recordset &rs)
{
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        // Nothing else of the record changes: company, period, address number and state keep what
        // they held before the call.
        Anadir = true;
        return false;
    }
    Anadir = false;
    Ndir = QString::number(qint64(QvaRCom::NuloACero(rs.campo(QStringLiteral("ndir"))).aNumero()));
    List = QvaRCom::NuloACadena(rs.campo(TablaCampo::kColumnaEstado));
    Per = per;
    Emp = int(emp);
    return true;
}

QString CamposDeclaracion::AplicacionActual() { return Mmain::Valores().Apli; }
