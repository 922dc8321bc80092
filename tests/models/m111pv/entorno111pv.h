#pragma once
// The Basque 111 tests' workstation: payroll companies of the Basque tax
// offices, their employees, accumulations and arrears, stored returns by box.

#include "models/m111/entorno111.h"
#include "models/m111pv/cls111pv.h"

class Entorno111PV : public Entorno111 {
protected:
    // A payroll company of Biscay that files the 111 in the kind given.
    void empresaPV(int emp, const QVariant &opcion = QString(), const QString &mensu = QStringLiteral("T"))
    {
        empresa111(emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("ZAPATOS BILBAO"), opcion,
                   mensu, QStringLiteral("48600"));
    }
    // A stored Basque 111 (boxes by number).
    void guardadoPV(int emp, int per, const QString &mensu, const QMap<int, double> &cajas,
                    const QString &bloqueo = QStringLiteral("N"), const QString &list = QStringLiteral("G"))
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                      {QStringLiteral("reg"), QStringLiteral("G")}, {QStringLiteral("per"), per},
                      {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), list},
                      {QStringLiteral("bloqueo"), bloqueo}, {QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))},
                      {QStringLiteral("ndir"), 1},
                      {QStringLiteral("fecper"), QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu != "T")}};
        for (int c : Cls111PV::kCajas)
            f.insert(QStringLiteral("b111_c%1").arg(c, 2, 10, QLatin1Char('0')), cajas.value(c, 0.0));
        f.insert(QStringLiteral("ingre"), cajas.value(36, 0.0));
        inserta(QStringLiteral("mod111pv"), f);
    }
    // The boxes of a stored Basque 111 that are not 0, and 39 its amount to pay.
    QMap<int, double> cajasPV(int emp, int per, const QString &mensu)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod111pv WHERE emp = ? AND per = ? AND mensu = ? AND ano = 2021"),
                       {emp, per, mensu}, modelos());
        QMap<int, double> m;
        if (rs.Eof())
            return m;
        for (int c : Cls111PV::kCajas) {
            const double v = rs.campo(QStringLiteral("b111_c%1").arg(c, 2, 10, QLatin1Char('0'))).aNumero();
            if (v != 0)
                m.insert(c, v);
        }
        m.insert(39, rs.campo(QStringLiteral("ingre")).aNumero());
        return m;
    }
    // The run as the driver hands it over for the Basque 111, year to date.
    PeticionGeneracion peticionPV(long desde, long hasta, int per, const QString &mensu)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.periodo = per;
        p.mensu = mensu;
        const bool m = mensu == QLatin1String("M");
        p.desdeFecha = QDate(2021, 1, 1);
        p.hastaFecha = QvaRCom::FechaPeriodo(per, 2021, false, QString(), m);
        const Sentencia s =
            ComunMod::SqlEmpresasModelo(QStringLiteral("111PV"), desde, hasta, p.desdeFecha, per, p.hastaFecha, mensu);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
};
