/*
 * Fills the payroll and return tables with the rows a 111 test needs, builds the request for a
 * generation and reads back what was stored. A test begins with empieza, adds companies, employees
 * and amounts, runs the generation or the file, and then checks the result through cajas or campo.
 * Payroll rows go to the nomina21 catalog and stored returns to the one modelos() names, so a
 * check on arrears has to pass the nomina() connection. The year 2021 and regime G are fixed here,
 * so rows, requests and readers agree only within them.
 */
#pragma once
// A workstation for the 111 tests: payroll companies with their employees'
// accumulations and arrears, accounting companies with their journals, the
// generation run as the driver hands it over.

#include "common/consulta_empresas.h"
#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "sibling/esquema_hermanos.h"

#include <QDate>

class Entorno111 : public EntornoComun {
protected:
    QString nomina() { return db->conn(QStringLiteral("nomina21")); }

    // The start of an application (and regime), with the access log the history writes to.
    void empieza(const QString &apli, const QString &regimen = QString())
    {
        // The application starts first; then the log's paths are set, and only after them is the
        // access log created.
        arranca(apli, regimen);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }

    // A payroll company that files the 111 quarterly, with its allowance option.
    void empresa111(int emp, const QString &nif, const QString &nombre, const QVariant &opcion = QString(),
                    const QString &mensu = QStringLiteral("T"), const QString &hacienda = QStringLiteral("28600"))
    {
        // One mensu goes to all four quarters, so a company is wholly quarterly or wholly monthly.
        // hacienda matters to the file: a test passes 31600 to get the older fixed records.
        empresaNomina(emp, QStringLiteral("G"), nif, nombre,
                      {{QStringLiteral("emp111"), QStringLiteral("S")}, {QStringLiteral("empreg"), QStringLiteral("0111")},
                       {QStringLiteral("emp1111t"), mensu}, {QStringLiteral("emp1112t"), mensu},
                       {QStringLiteral("emp1113t"), mensu}, {QStringLiteral("emp1114t"), mensu},
                       {QStringLiteral("empc01"), opcion}, {QStringLiteral("emph_c"), hacienda},
                       {QStringLiteral("empmat110"), QStringLiteral("S")}});
    }
    // An employee of the company (person code: its three digits and four more) with its key.
    void empleado(const QString &cod, const QVariant &clave)
    {
        // opemat is M plus the code, the same value acumulado writes in apematri, so both rows of
        // a person match: M0050001 for 0050001. clave may be a null QVariant, for a person without
        // a key.
        hermano(QStringLiteral("nomina21"), QStringLiteral("personal"),
                {{QStringLiteral("opecod"), cod}, {QStringLiteral("opemat"), QStringLiteral("M") + cod},
                 {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("ope190"), clave}});
    }
    // One month's accumulation; every amount the 111 reads and not given is 0, as the payroll writes it.
    void acumulado(const QString &cod, int mes, const QVariantMap &importes)
    {
        QVariantMap f{{QStringLiteral("apecod"), cod}, {QStringLiteral("apematri"), QStringLiteral("M") + cod},
                      {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("apemes"), mes}};
        // Merges the given amounts over the fixed columns; a name present in both takes the value
        // of importes.
        f.insert(importes);
        // The 0.0 is used only for a name that is absent. A name given with a null QVariant keeps
        // it, which is how a test stores a Null column.
        for (const char *c : {"apebirpf", "apebirpffin", "apecirpf", "apecirpffin", "apebirpfe", "apecirpfe", "apedieta",
                              "apeexenta1", "apedevext", "apeirpfeex190", "apeexenta"})
            f.insert(QLatin1String(c), importes.value(QLatin1String(c), 0.0));
        hermano(QStringLiteral("nomina21"), QStringLiteral("acumulado"), f);
    }
    // per 0 is an arrear not declared yet; the generation that declares it writes its own period
    // there, while one stored with 1 already belongs to the first quarter.
    void atraso(const QString &cod, const QString &clave, int per, const QVariantMap &importes)
    {
        QVariantMap f{{QStringLiteral("atr_cod"), cod}, {QStringLiteral("atr_cla"), clave},
                      {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("atr_per"), per}};
        // Only these names are taken from importes: there is no merge as in acumulado, so another
        // name would be dropped without notice.
        for (const char *c : {"atr_birpf", "atr_prestemp", "atr_cirpf", "atr_bespe", "atr_cespe", "atr_diet", "atr_indem"})
            f.insert(QLatin1String(c), importes.value(QLatin1String(c), 0.0));
        hermano(QStringLiteral("nomina21"), QStringLiteral("atrant"), f);
    }

    // A stored 111 (boxes by number), with its period end.
    void guardado(int emp, int per, const QString &mensu, const QMap<int, double> &cajas,
                  const QString &list = QStringLiteral("G"), const QString &apli = QStringLiteral("N"),
                  const QString &cif = QString(), const QString &bloqueo = QStringLiteral("N"))
    {
        // mensu also decides fecper: period 2 ends on 30 June when it is T and on 28 February when
        // it is M. A null cif is replaced because Qt binds a null QString as SQL NULL.
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli},
                      {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("per"), per},
                      {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), list},
                      {QStringLiteral("bloqueo"), bloqueo}, {QStringLiteral("cif"), cif.isNull() ? QStringLiteral("") : cif},
                      {QStringLiteral("ndir"), 1},
                      {QStringLiteral("fecper"), QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu != "T")}};
        double ingre = 0;
        for (int i = 1; i <= 29; ++i)
            f.insert(QStringLiteral("b110_c%1").arg(i, 2, 10, QLatin1Char('0')), cajas.value(i, 0.0));
        for (int c : {3, 6, 9, 12, 15, 18, 21, 24, 27})
            ingre += cajas.value(c, 0.0);
        // Box 28 is the sum of the nine withholding boxes and replaces one given by the caller.
        // With box 3 at 20 and box 29 at 32.5, box 28 is 20 and ingre is -12.5.
        f.insert(QStringLiteral("b110_c28"), ingre);
        f.insert(QStringLiteral("ingre"), ingre - cajas.value(29, 0.0));
        inserta(QStringLiteral("mod111"), f);
    }

    // The boxes of a stored 111.
    QMap<int, double> cajas(int emp, int per, const QString &mensu)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod111 WHERE emp = ? AND per = ? AND mensu = ? AND ano = 2021"),
                       {emp, per, mensu}, modelos());
        QMap<int, double> m;
        // An empty map means that no return is stored; a stored return of zeros still gives key
        // 30.
        if (rs.Eof())
            return m;
        for (int i = 1; i <= 29; ++i) {
            const double v = rs.campo(QStringLiteral("b110_c%1").arg(i, 2, 10, QLatin1Char('0'))).aNumero();
            // Boxes at 0 are left out, so an expected map lists only the others.
            if (v != 0)
                m.insert(i, v);
        }
        m.insert(30, rs.campo(QStringLiteral("ingre")).aNumero());
        return m;
    }
    QString campo(const QString &sql, const ModSQL::Parametros &p, const QString &conn = QString())
    {
        // Reads the first column of the first row. The marker returned without rows keeps that
        // case apart from an empty or Null value.
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, conn.isEmpty() ? modelos() : conn);
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0)).trimmed();
    }

    // The run as the driver hands it over, with the driver's company query.
    PeticionGeneracion peticion(long desde, long hasta, int per, const QString &mensu, bool acumulado)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = per;
        p.mensu = mensu;
        const bool m = mensu == QLatin1String("M");
        // Year to date starts on 1 January whatever the period. Quarter 2 thus runs from 1
        // January, or from 1 April when it stands alone, to 30 June.
        p.desdeFecha = acumulado ? QDate(2021, 1, 1) : QvaRCom::FechaPeriodo(per, 2021, true, QString(), m);
        p.hastaFecha = QvaRCom::FechaPeriodo(per, 2021, false, QString(), m);
        // The company query takes the request's own dates, so both must be set before it.
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("111"), desde, hasta, p.desdeFecha, per, p.hastaFecha, mensu);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
};
