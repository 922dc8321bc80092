#include "models/m111/cls110.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"

#include <QStringList>

const int Cls110::kRetenciones[9] = {3, 6, 9, 12, 15, 18, 21, 24, 27};

namespace {

QString columna(int i) { return QStringLiteral("b110_c%1").arg(i, 2, 10, QLatin1Char('0')); }

}

void Cls110::CalculaTotales()
{
    double s = 0;
    for (int c : kRetenciones)
        s += C[c];
    C[28] = QvaRCom::Redondea(s, 2);
    Ingre = C[28] - C[29];
}

void Cls110::AsignaValores()
{
    for (int i = 1; i <= 29; ++i)
        Formulario.pon(i, C[i]);
    Formulario.pon(30, Ingre);
}

void Cls110::RecuperaValores(bool calculo)
{
    for (int i = 1; i <= 27; ++i)
        C[i] = Formulario.valor(i);
    C[29] = Formulario.valor(29);
    CalculaTotales();
    if (calculo)
        AsignaValores();
}

void Cls110::GrabarMod(bool desdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    ClsHistMod h;
    h.Modelo = QStringLiteral("111");
    h.Emp = Emp;
    h.Per = Per;
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        h.Accion = QStringLiteral("GEN");
        h.Acumulado = Acumulativo == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        if (desdeFormulario)
            RecuperaValores(true);
        else
            CalculaTotales();
        QStringList cols{QStringLiteral("reg"), QStringLiteral("ano"), QStringLiteral("apli"), QStringLiteral("emp"),
                         QStringLiteral("per"), QStringLiteral("cif"), QStringLiteral("ndir"), QStringLiteral("code")};
        p << v.Regimen << ano << v.Apli << Emp << Per << Cif << Ndir.toInt() << codE;
        for (int i = 1; i <= 29; ++i) {
            cols << columna(i);
            p << C[i];
        }
        cols << QStringLiteral("ingre") << QStringLiteral("list") << QStringLiteral("mensu") << QStringLiteral("fecper")
             << QStringLiteral("fecpres") << QStringLiteral("bloqueo");
        p << Ingre << QStringLiteral("G") << Mensu << Retenciones::FinPeriodo(Per, Mensu) << QvaRCom::FechaCero()
          << (Bloqueado ? QStringLiteral("S") : QStringLiteral("N"));
        QStringList marcas;
        for (int i = 0; i < cols.size(); ++i)
            marcas << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO mod111 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
              + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        h.Accion = QStringLiteral("MOD");
        RecuperaValores(true);
        sql = QStringLiteral("UPDATE mod111 SET ");
        for (int i = 1; i <= 29; ++i) {
            sql += columna(i) + QStringLiteral(" = ?, ");
            p << C[i];
        }
        // A filed return keeps its state and presentation date.
        sql += QStringLiteral("ingre = ?, fecpres = CASE WHEN list = 'T' THEN fecpres ELSE ? END, "
                              "list = CASE WHEN list = 'T' THEN 'T' ELSE 'G' END, bloqueo = ? "
                              "WHERE reg = ? AND emp = ? AND apli = ? AND ano = ? AND per = ? AND mensu = ?");
        p << Ingre << QvaRCom::FechaCero() << (Bloqueado ? QStringLiteral("S") : QStringLiteral("N")) << v.Regimen << Emp
          << v.Apli << ano << Per << Mensu;
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    Anadir = false;
    h.Anadir();
}

bool Cls110::DatosPeriodo(long emp, int per, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod111 WHERE emp = ? AND ano = ? AND per = ? AND apli = ? AND reg = ? "
                                  "AND mensu = ?"),
                   {qint64(emp), Edition::actual().ano(), per, v.Apli, v.Regimen, mensu}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        Anadir = false;
        Cif = QvaRCom::NuloACadena(rs[QStringLiteral("cif")]);
        Ndir = QvaRCom::NuloACadena(rs[QStringLiteral("ndir")]);
        Per = per;
        Emp = int(emp);
        for (int i = 1; i <= 29; ++i)
            C[i] = rs[columna(i)].aNumero();
        Ingre = rs[QStringLiteral("ingre")].aNumero();
        List = QvaRCom::NuloACadena(rs[QStringLiteral("list")]);
        Mensu = QvaRCom::NuloACadena(rs[QStringLiteral("mensu")]);
        Bloqueado = QvaRCom::NuloACadena(rs[QStringLiteral("bloqueo")]) == QLatin1String("S");
        CSV = QvaRCom::NuloACadena(rs[QStringLiteral("csv")]);
        AsignaValores();
    } else {
        Anadir = true;
    }
    ModSQL::CierraRs(rs);
    return hay;
}

bool Cls110::CambiarBloqueo(const QString &estado)
{
    ComunI::CambiaBloqueo(estado, Emp, QStringLiteral("111"), Per, Mensu);
    Bloqueado = estado == QLatin1String("S");
    return Bloqueado;
}
