#include "models/m131/cls131.h"

#include "bridge/sentencia.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"

namespace {

constexpr double kTipo = 0.02, kFactorCeuta = 0.4, kTopeMinoracion = 100, kTipoViviendaModulos = 0.005,
                 kTipoVivienda = 0.02, kLimiteVivienda = 660.14;

double R(double v) { return QvaRCom::Redondea(v, 2); }
double numero(const Recordset &rs, const QString &c) { return QvaRCom::NuloACero(rs.campo(c)).aNumero(); }
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
QString conn() { return Mmain::Valores().ConnModelos; }
QString origen() { return Mmain::Valores().ConnOrigen; }
QString apli() { return Mmain::Valores().Apli; }
QString col(const char *prefijo, int q, const char *sufijo)
{
    return QString::fromLatin1(prefijo) + QString::number(qBound(1, q, 4)) + QString::fromLatin1(sufijo);
}
QString textoLigable(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

}

Cls131::Cls131(const Edition &edicion) : edicion_(edicion) {}

QString Cls131::Nif() const { return CifComu.isEmpty() ? Cif : CifComu; }

QString &Cls131::Iae(int i)
{
    QString *v[] = {&Iae1, &Iae2, &Iae3, &Iae4, &Iae5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Cuo(int i)
{
    double *v[] = {&Cuo1, &Cuo2, &Cuo3, &Cuo4, &Cuo5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Porc(int i)
{
    double *v[] = {&Porc1, &Porc2, &Porc3, &Porc4, &Porc5};
    return *v[qBound(1, i, 5) - 1];
}
double &Cls131::Rdo(int i)
{
    double *v[] = {&Rdo1, &Rdo2, &Rdo3, &Rdo4, &Rdo5};
    return *v[qBound(1, i, 5) - 1];
}

void Cls131::GrabarMod(bool DesdeFormulario)
{
    ClsHistMod h;
    h.Modelo = QStringLiteral("131");
    h.Emp = Emp;
    h.Per = Per;
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        h.Accion = QStringLiteral("GEN");
        h.Acumulado = QStringLiteral("N");
        if (DesdeFormulario)
            RecuperaValores(true);
        else
            CalculaModelo();
        sql = TablaCampo::Insercion(QStringLiteral("mod131"), CamposMod131(), *this, edicion_, p);
    } else {
        h.Accion = QStringLiteral("MOD");
        // The record's own fields: the editor has copied its window into them.
        CalculaModelo();
        const ModSQL::Parametros pc{Emp, apli(), edicion_.ano(), Per, textoLigable(CifComu), NdirComu.trimmed().toInt()};
        sql = TablaCampo::Actualizacion(QStringLiteral("mod131"), CamposMod131(), *this, edicion_,
                                        QStringLiteral("emp = ? AND apli = ? AND ano = ? AND per = ? AND dni = ? AND ndni = ?"),
                                        pc, p);
    }
    ModSQL::EjecutaSql(sql, p, conn(), true);
    Anadir = false;
    h.Anadir();
}

bool Cls131::DatosPeriodo(long emp, int per, const QString &DniComu, int ndirComu, bool listar)
{
    Sentencia q;
    q << QStringLiteral("SELECT * FROM mod131 WHERE emp = ") << ligado(qint64(emp)) << QStringLiteral(" AND ano = ")
      << ligado(edicion_.ano()) << QStringLiteral(" AND apli = ") << ligado(apli());
    if (!DniComu.isEmpty())
        q << QStringLiteral(" AND dni = ") << ligado(DniComu) << QStringLiteral(" AND ndni = ") << ligado(ndirComu);
    q << QStringLiteral(" AND per = ") << ligado(per);
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, conn());
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        Anadir = true;
        return false;
    }
    Anadir = false;
    Listar = listar;
    TablaCampo::Carga(*this, CamposMod131(), rs, edicion_);
    Ndir = QString::number(qint64(numero(rs, QStringLiteral("ndir"))));
    CifComu = texto(rs, QStringLiteral("dni"));
    NdirComu = QString::number(qint64(numero(rs, QStringLiteral("ndni"))));
    List = texto(rs, QStringLiteral("list"));
    Per = per;
    Emp = int(emp);
    ModSQL::CierraRs(rs);
    if (!Listar)
        AsignaValores();
    return true;
}

void Cls131::AsignaValores()
{
    if (Editor)
        TablaCampo::AsignaCampos(*this, CamposMod131(), *Editor);
}

void Cls131::RecuperaValores(bool Calculo)
{
    if (Editor)
        for (const CampoTabla<Cls131> &c : CamposMod131())
            if (!c.control.isEmpty() && c.copia == Copia::Ambos)
                TablaCampo::Recupera(*this, c, *Editor);
    CalculaModelo();
    if (Calculo)
        AsignaValores();
}

void Cls131::CalculaModelo()
{
    for (int i = 1; i <= 5; ++i)
        if (Rdo(i) < 0)
            Rdo(i) = 0;
    C01 = Cuo1 + Cuo2 + Cuo3 + Cuo4 + Cuo5;
    C02 = Rdo1 + Rdo2 + Rdo3 + Rdo4 + Rdo5;
    C04 = R(C03 * kTipo);
    C06 = R(C05 * kTipo);
    if (CeutaMelilla()) {
        C04 = R(C04 * kFactorCeuta);
        C06 = R(C06 * kFactorCeuta);
    }
    C07 = C02 + C04 + C06;
    AplicaArt80 = QStringLiteral("S");
    Art80Anterior();
    if (AplicaArt80 == QLatin1String("N"))
        C09 = 0;
    else
        MinoracionArt80();
    if (C09 > kTopeMinoracion)
        C09 = kTopeMinoracion;
    C10 = C07 - C08 - C09;
    if (C10 > 0) {
        if (C11 > C10)
            C11 = C10;
    } else {
        C11 = 0;
    }
    C12 = 0;
    const double dif = R(C10 - C11);
    if (dif > 0 && (C01 == 0 || C03 == 0 || C05 == 0)) {
        CompruebaVivienda();
        if (PagViv != QLatin1String("N")) {
            LimViv = kLimiteVivienda;
            if (PagViv == QLatin1String("S") || PagViv == QLatin1String("T")) {
                if (C01 > 0)
                    C12 = R(C01 * kTipoViviendaModulos);
                else if (C03 > 0)
                    C12 = R(C03 * kTipoVivienda);
            } else if (PagViv == QLatin1String("A") || PagViv == QLatin1String("B")) {
                if (C05 > 0)
                    C12 = R(C05 * kTipoVivienda);
            }
            const double m = ViviendaAnteriores();
            // Earlier quarters that reached the yearly limit leave nothing, also when
            // this quarter's deduction rounds to 0.
            if (C12 + m > LimViv)
                C12 = m >= LimViv ? 0 : R(LimViv - m);
            if (C12 < 0)
                C12 = 0;
        }
        if (C12 > dif)
            C12 = dif;
    }
    if (C12 > LimViv)
        C12 = LimViv;
    C13 = C10 - C11 - C12;
    Ingre = C13 - C14;
}

void Cls131::RdtoNegAnt()
{
    double s = 0;
    if (Per >= 2) {
        Sentencia q;
        q << QStringLiteral("SELECT SUM(CASE WHEN ingre < 0 THEN ingre ELSE 0 END) AS ming, "
                            "SUM(CASE WHEN c11 > 0 THEN c11 ELSE 0 END) AS c11 FROM ")
          << (Varias && Listar ? QStringLiteral("mod131res") : QStringLiteral("mod131")) << QStringLiteral(" WHERE per < ")
          << ligado(Per) << QStringLiteral(" AND ano = ") << ligado(edicion_.ano()) << QStringLiteral(" AND apli = ")
          << ligado(apli());
        if (Listar) {
            q << QStringLiteral(" AND (cif = ") << ligado(Nif()) << QStringLiteral(" OR dni = ") << ligado(Nif())
              << QStringLiteral(")");
        } else {
            q << QStringLiteral(" AND emp = ") << ligado(Emp);
            if (!CifComu.isEmpty())
                q << QStringLiteral(" AND dni = ") << ligado(CifComu) << QStringLiteral(" AND ndni = ")
                  << ligado(NdirComu.trimmed().toInt());
        }
        Recordset rs;
        ModSQL::AbreRs(rs, q.sql, q.parametros, conn());
        if (!rs.Eof())
            s = numero(rs, QStringLiteral("ming")) + numero(rs, QStringLiteral("c11"));
        ModSQL::CierraRs(rs);
        if (s > 0)
            s = 0;
    }
    C11 = qAbs(s);
}

void Cls131::GraTotLis(const QString &Dni)
{
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod131res WHERE per = ? AND ano = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                       {Per, edicion_.ano(), apli(), Dni, Dni}, conn(), true);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod131res (ano,cif,per,apli,ingre,c02,c11,c12,dni,apl80) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                       {edicion_.ano(), textoLigable(Cif), Per, apli(), Ingre, C02, C11, C12, textoLigable(Nif()),
                        textoLigable(AplicaArt80)},
                       conn(), true);
}

void Cls131::CuantosJuntos(const QString &Dni)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(per) AS t FROM mod131 WHERE per = ? AND apli = 'O' AND ano = ? AND "
                                      "(cif = ? OR dni = ?)"),
                   {Per, edicion_.ano(), Dni, Dni}, conn());
    Varias = !rs.Eof() && numero(rs, QStringLiteral("t")) > 1;
    ModSQL::CierraRs(rs);
}

void Cls131::CambiarBloqueo(const QString &Estado)
{
    Bloqueado = ComunI::CambiaBloqueo(Estado, Emp, QStringLiteral("131"), Per, QString());
}

bool Cls131::CeutaMelilla()
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUBSTR(COALESCE(d.dir_cpo,''),1,2) AS codp FROM empconta e INNER JOIN dircon d "
                                  "ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir WHERE e.emp_cod = ? AND e.apli = ?"),
                   {Emp, apli()}, origen());
    bool si = false;
    if (!rs.Eof()) {
        const QString c = texto(rs, QStringLiteral("codp"));
        si = c == QLatin1String("51") || c == QLatin1String("52");
    }
    ModSQL::CierraRs(rs);
    return si;
}

void Cls131::Art80Anterior()
{
    if (Per <= 1)
        return;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apl80 FROM mod131res WHERE ano = ? AND per = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                   {edicion_.ano(), Per - 1, apli(), Nif(), Nif()}, conn());
    if (!rs.Eof()) {
        const QString a = texto(rs, QStringLiteral("apl80"));
        AplicaArt80 = a.isEmpty() ? QStringLiteral("0") : a;
    }
    ModSQL::CierraRs(rs);
}

namespace {

Sentencia empresasYParticipaciones(const QString &colEmpresa, const QString &colParte, const QString &nif, int q, int ano,
                                   bool distintas)
{
    Sentencia s;
    s << QStringLiteral("SELECT ") << (distintas ? QStringLiteral("DISTINCT ") : QString()) << colEmpresa
      << QStringLiteral(" FROM empconta e INNER JOIN ramas r ON e.emp_cod = r.ram_emp "
                        "INNER JOIN empart80 a ON a.apli = e.apli AND a.cod = e.emp_cod WHERE r.ram_131 <> 'N' AND r.ejer = ")
      << ligado(ano) << QStringLiteral(" AND e.apli = 'O' AND e.emp_cif = ") << ligado(nif)
      << QStringLiteral(" AND a.ejer = ") << ligado(ano) << QStringLiteral(" UNION ALL SELECT ")
      << (distintas ? QStringLiteral("DISTINCT ") : QString()) << colParte
      << QStringLiteral(" FROM comuneros c INNER JOIN partcomu p ON c.com_emp = p.emp AND c.com_cod = p.cod "
                        "AND c.apli = p.apli WHERE c.com_nif = ")
      << ligado(nif) << QStringLiteral(" AND c.com_131 = 'S' AND c.apli = ") << ligado(apli()) << QStringLiteral(" AND p.")
      << col("p", q, "t") << QStringLiteral(" <> 0 AND p.ejer = ") << ligado(ano);
    return s;
}

}

void Cls131::MinoracionArt80()
{
    C09 = 0;
    const Sentencia u = empresasYParticipaciones(QStringLiteral("a.") + col("e400", Per, "t") + QStringLiteral(" AS impor"),
                                                 QStringLiteral("p.") + col("c400", Per, "t") + QStringLiteral(" AS impor"),
                                                 Nif(), Per, edicion_.ano(), false);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT MIN(tot.impor) AS m FROM (") + u.sql + QStringLiteral(") tot"), u.parametros,
                   origen());
    if (!rs.Eof())
        C09 = numero(rs, QStringLiteral("m"));
    ModSQL::CierraRs(rs);
}

void Cls131::CompruebaVivienda()
{
    MalViv = false;
    const Sentencia u = empresasYParticipaciones(QStringLiteral("a.hip AS hip, e.emp_cod AS emp, 0 AS codcom"),
                                                 QStringLiteral("p.hip AS hip, c.com_emp AS emp, c.com_cod AS codcom"), Nif(),
                                                 Per, edicion_.ano(), true);
    Recordset rs;
    ModSQL::AbreRs(rs, u.sql + QStringLiteral(" ORDER BY 2, 3"), u.parametros, origen());
    struct Fila { long emp; long codcom; QString hip; };
    QList<Fila> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({long(numero(rs, QStringLiteral("emp"))), long(numero(rs, QStringLiteral("codcom"))),
                      texto(rs, QStringLiteral("hip"))});
    ModSQL::CierraRs(rs);
    bool hayN = false;
    for (const Fila &f : filas) {
        PagViv = f.hip;
        if (f.hip == QLatin1String("N")) {
            hayN = true;
            break;
        }
    }
    if (!Listar || filas.isEmpty() || hayN)
        return;
    QString lineas;
    bool distinta = false;
    for (const Fila &f : filas) {
        lineas += QStringLiteral("Empresa: ") + QString::number(f.emp) + QStringLiteral("  ")
                + (f.codcom != 0 ? QStringLiteral("Comunero: ") + QString::number(f.codcom) : QString())
                + QStringLiteral(" Inversión vivienda habitual: ") + f.hip + QStringLiteral("\r\n");
        if (f.hip != filas.first().hip)
            distinta = true;
    }
    if (distinta) {
        MalViv = true;
        ComunI::Mensaje(QStringLiteral("Imposible listar la empresa, discrepancia en el campo Inversión vivienda habitual.\r\n\r\n")
                            + lineas,
                        ComunI::vbInformation);
    }
}

double Cls131::ViviendaAnteriores()
{
    Sentencia q;
    if (Varias) {
        q << QStringLiteral("SELECT SUM(c12) AS s FROM mod131res WHERE per < ") << ligado(Per) << QStringLiteral(" AND ano = ")
          << ligado(edicion_.ano()) << QStringLiteral(" AND (cif = ") << ligado(Nif()) << QStringLiteral(" OR dni = ")
          << ligado(Nif()) << QStringLiteral(")");
    } else {
        q << QStringLiteral("SELECT SUM(c12) AS s FROM mod131 WHERE emp = ") << ligado(Emp) << QStringLiteral(" AND per < ")
          << ligado(Per) << QStringLiteral(" AND ano = ") << ligado(edicion_.ano());
        if (!CifComu.isEmpty())
            q << QStringLiteral(" AND dni = ") << ligado(CifComu) << QStringLiteral(" AND ndni = ")
              << ligado(NdirComu.trimmed().toInt());
    }
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, conn());
    const double s = rs.Eof() ? 0 : numero(rs, QStringLiteral("s"));
    ModSQL::CierraRs(rs);
    return s;
}
