#include "models/m111pv/cls111pv.h"

#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"

#include <QStringList>
#include <cmath>

const Cls111PV::Linea Cls111PV::kLineas[12] = {
    {"Rendimientos del Trabajo ", 1, 12, 23},
    {"Retribuciones de Consejeros", 2, 13, 24},
    {"Retribuciones de Consejeros V.O.", 3, 14, 25},
    {"Trabajos de Temporada", 4, 15, 26},
    {"Prestaciones por Desempleo", 5, 16, 27},
    {"Pensiones y Haberes Pasivos", 6, 17, 28},
    {"Activ. artísticas, profesionales", 7, 18, 29},
    {"Rendimientos de act. económicas", 50, 51, 52},
    {"Act. agrícolas, ganaderas y forestales", 8, 19, 30},
    {"Retribuciones en especie", 9, 20, 31},
    {"Premios", 10, 21, 32},
    {"Otros rendimientos", 11, 22, 33},
};

const int Cls111PV::kCajas[39] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 50, 51, 52};

namespace {

QString columna(int i) { return QStringLiteral("b111_c%1").arg(i, 2, 10, QLatin1Char('0')); }

double entero(double v) { return double(std::llround(v)); }

}

void Cls111PV::CalculaTotales()
{
    double perceptores = 0, importe = 0, retencion = 0;
    for (const Linea &l : kLineas) {
        perceptores += entero(C[l.perceptores]);
        importe += C[l.importe];
        retencion += C[l.retencion];
    }
    C[34] = perceptores;
    C[35] = QvaRCom::Redondea(importe, 2);
    C[36] = QvaRCom::Redondea(retencion, 2);
    Ingre = C[36];
}

void Cls111PV::AsignaValores()
{
    for (int c : kCajas)
        Formulario.pon(c, C[c]);
    Formulario.pon(39, Ingre);
}

void Cls111PV::RecuperaValores(bool calculo)
{
    for (int c : kCajas)
        C[c] = EsPerceptores(c) ? entero(Formulario.valor(c)) : Formulario.valor(c);
    CalculaTotales();
    if (calculo)
        AsignaValores();
}

void Cls111PV::GrabarMod(bool desdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    ClsHistMod h;
    h.Modelo = QStringLiteral("111PV");
    h.Emp = Emp;
    h.Per = Per;
    ModSQL::Parametros p;
    QString sql;
    auto valor = [this](int c) { return EsPerceptores(c) ? QVariant(qint64(std::llround(C[c]))) : QVariant(C[c]); };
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
        for (int c : kCajas) {
            cols << columna(c);
            p << valor(c);
        }
        cols << QStringLiteral("ingre") << QStringLiteral("list") << QStringLiteral("mensu") << QStringLiteral("fecper")
             << QStringLiteral("fecpres") << QStringLiteral("bloqueo");
        p << Ingre << QStringLiteral("G") << Mensu << Retenciones::FinPeriodo(Per, Mensu) << QvaRCom::FechaCero()
          << (Bloqueado ? QStringLiteral("S") : QStringLiteral("N"));
        QStringList marcas;
        for (int i = 0; i < cols.size(); ++i)
            marcas << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO mod111pv (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
              + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        h.Accion = QStringLiteral("MOD");
        RecuperaValores(true);
        sql = QStringLiteral("UPDATE mod111pv SET ");
        for (int c : kCajas) {
            sql += columna(c) + QStringLiteral(" = ?, ");
            p << valor(c);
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

bool Cls111PV::DatosPeriodo(long emp, int per, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT * FROM mod111pv WHERE emp = ? AND ano = ? AND per = ? AND apli = ? AND reg = ? "
                                  "AND mensu = ?"),
                   {qint64(emp), Edition::actual().ano(), per, v.Apli, v.Regimen, mensu}, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        Anadir = false;
        Cif = QvaRCom::NuloACadena(rs[QStringLiteral("cif")]);
        Ndir = QvaRCom::NuloACadena(rs[QStringLiteral("ndir")]);
        Per = per;
        Emp = int(emp);
        for (int c : kCajas)
            C[c] = QvaRCom::NuloACero(rs[columna(c)]).aNumero();
        Ingre = QvaRCom::NuloACero(rs[QStringLiteral("ingre")]).aNumero();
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

bool Cls111PV::CambiarBloqueo(const QString &estado)
{
    Bloqueado = ComunI::CambiaBloqueo(estado, Emp, QStringLiteral("111PV"), Per, Mensu);
    return Bloqueado;
}
