#pragma once
// A workstation for the 390 record: the program's tables, an application, and
// readers and writers of the stored rows.

#include "models/entorno_modelos.h"
#include "models/m390/cls390.h"
#include "support/controles_prueba.h"
#include "support/guion.h"

class Entorno390 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
    }

    // One column of the company's stored return (of the declarant given, else the only one).
    Valor columna390(int emp, const QString &col, const QString &cif = QString())
    {
        Recordset rs;
        if (cif.isEmpty())
            ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod390 WHERE emp = ?").arg(col), ModSQL::Parametros{QVariant(emp)},
                           modelos());
        else
            ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod390 WHERE emp = ? AND cif = ?").arg(col), {emp, cif},
                           modelos());
        return rs.Eof() ? Valor() : rs.campo(col);
    }
    int filas(const QString &tabla, const QString &donde = QString())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM %1%2")
                               .arg(tabla, donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde),
                       {}, modelos());
        return int(rs.campo(QStringLiteral("n")).numero());
    }
    // A stored activity line of the company's return: heading, derived quota, other figures.
    void linea(int emp, int lin, const QString &epigrafe, const QVariant &ac22, double ac01 = 0,
               const QString &cif = QStringLiteral("B00000001"))
    {
        inserta(QStringLiteral("act390"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("cif"), cif},
                                           {QStringLiteral("codE"), 0}, {QStringLiteral("Lin"), lin},
                                           {QStringLiteral("AT01"), epigrafe}, {QStringLiteral("AC01"), ac01},
                                           {QStringLiteral("AC22"), ac22}, {QStringLiteral("CodAct"), lin * 10}});
    }
    // The line numbers stored, with their headings: "1:A 2:B".
    QString lineas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT Lin, AT01 FROM act390 WHERE emp = ? ORDER BY Lin, cif"), ModSQL::Parametros{QVariant(emp)},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(rs.campo(QStringLiteral("Lin")).entero()) + QLatin1Char(':')
                     + rs.campo(QStringLiteral("AT01")).aTexto();
        return r.join(QLatin1Char(' '));
    }
    // A new return of the company as the generation starts it.
    static Cls390 nuevo(int emp, const QString &cif = QStringLiteral("B00000001"))
    {
        Cls390 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Cif = cif;
        r.Ndir = 1;
        return r;
    }
};

// The editor's controls by name, kept in maps, every page switched on.
class EditorPrueba : public ControlesPrueba {
public:
    EditorPrueba() { fichas = true; }
};
