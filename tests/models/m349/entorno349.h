#pragma once
// A workstation for the 349: the program's tables, the accounting application,
// the yearly logs the history rows write to, and readers of the stored lines.

#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "models/m349/cls349.h"

#include <ostream>

// Texts in the failure messages as texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class Entorno349 : public EntornoModelo {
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

    // A line saved as the generation and the editor save them.
    Cls349 linea(int emp, int per, const QString &mensu, const QString &tipo, const QString &nif, double base,
                 const QString &pais = QStringLiteral("FR"), const QString &recti = QString())
    {
        Cls349 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Mensu = mensu;
        r.Cif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        r.Ndir = QStringLiteral("1");
        r.Tipo = tipo;
        r.NifPer = nif;
        r.Nombre = QStringLiteral("OPERADOR ") + nif;
        r.Pais = pais;
        r.Base = base;
        r.Recti = recti;
        r.Grabar();
        return r;
    }

    // The lines of a company's period ("|"-joined columns), by number.
    QStringList lineas(int emp, int per, const QString &mensu, const QString &columnas)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod349 WHERE emp = ? AND per = ? AND mensu = ? ORDER BY b349_lin")
                               .arg(columnas),
                       {emp, per, mensu}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                if (v.esNumero())
                    f << QString::number(v.numero());
                else if (v.esFecha())
                    f << v.fecha().toString(Qt::ISODate);
                else
                    f << QvaRCom::NuloACadena(v);
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    int filas(const QString &condicion = QStringLiteral("1 = 1"))
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM mod349 WHERE ") + condicion, {}, modelos());
        return int(rs.campo(QStringLiteral("n")).numero());
    }
    // The history rows of the 349: action and period, in the order written.
    QStringList historia()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT acc, per, emp FROM histmod WHERE modelo = '349' ORDER BY fecha, emp, per"),
                       {}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(QStringLiteral("acc")).aTexto() + QString::number(rs.campo(QStringLiteral("emp")).entero()) + QLatin1Char('/')
                     + QString::number(rs.campo(QStringLiteral("per")).entero());
        return r;
    }
};
