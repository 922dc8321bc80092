#pragma once
// A workstation for the 303 record: the program's tables, an application, the
// yearly logs the history rows write to, and readers of the stored rows.

#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "models/m303/cls303.h"

class Entorno303 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        empieza(QStringLiteral("C"));
    }

    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }

    // One column of the stored return of the company, period and kind.
    Valor columna303(int emp, int per, const QString &mensu, const QString &col)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod303 WHERE emp = ? AND per = ? AND mensu = ?").arg(col),
                       {emp, per, mensu}, modelos());
        return rs.Eof() ? Valor() : rs.campo(col);
    }
    int filas(const QString &tabla)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabla), {}, modelos());
        return int(rs.campo(QStringLiteral("n")).numero());
    }
    // The actions of the history rows, in the order written.
    QStringList historia()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT acc, per FROM histmod WHERE modelo = '303' ORDER BY fecha, acc"), {},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(QStringLiteral("acc")).aTexto() + QString::number(rs.campo(QStringLiteral("per")).entero());
        return r;
    }
    // A stored return with its bases, saved as the generator saves it.
    Cls303 guarda(int emp, int per, const QString &mensu, double c01 = 0)
    {
        Cls303 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Mensu = mensu;
        r.Cif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        r.Ndir = 1;
        r.C01 = c01;
        r.GrabarMod(false);
        return r;
    }
};
