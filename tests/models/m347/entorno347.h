/*
 * Gives the 347 tests their starting state and turns stored rows into plain strings they can
 * compare. SetUp opens application "O"; a test that needs another one starts it afterwards. The
 * writers save through the model's own record classes, while the readers go back to the tables
 * with SQL, so an expectation checks what was really stored and not what a record holds in memory.
 */
#pragma once
// A workstation for the 347: the program's tables, an application, the yearly logs
// the history rows write to, and readers of the stored rows.

#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "models/m347/cls347.h"

#include <ostream>

// Must stay in the global namespace, QString's own, where GoogleTest finds it by
// argument-dependent lookup; a failed comparison then shows quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class Entorno347 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        empieza(QStringLiteral("O"));
    }
    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // A stored lease line lin of party cod, key B, of company 1, with its amount.
    static void lineaArrendamiento(int cod, int lin, double importe)
    {
        Cls347Arr a;
        a.Emp = 1;
        a.b347_cod = cod;
        a.b347_cla = QStringLiteral("B");
        a.b347Arr_cod = lin;
        a.b347Arr_impa = importe;
        a.Grabar(true);
    }

    // The rows of a company ("|"-joined columns), by party code and key.
    QStringList filas(int emp, const QString &columnas, const QString &tabla = QStringLiteral("mod347"),
                      const QString &orden = QStringLiteral("b347_cod, b347_cla"))
    {
        Recordset rs;
        // Only emp is bound; columns, table and order are pasted into the text, so a caller can
        // pass "DISTINCT list, bloqueo". With DISTINCT it must also pass an order among those
        // columns, as PostgreSQL refuses the default one.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT %1 FROM %2 WHERE emp = ? ORDER BY %3").arg(columnas, tabla, orden),
                       ModSQL::Parametros{QVariant(emp)}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                // Two decimals, with a bare ".00" dropped: 6050 gives "6050", 3005.07 stays, 0.5
                // gives "0.50".
                if (v.esNumero())
                    f << QString::number(v.numero(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.00$")));
                else if (v.esFecha())
                    f << v.fecha().toString(Qt::ISODate);
                else
                    f << QvaRCom::NuloACadena(v);
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList historia()
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT acc, emp FROM histmod WHERE modelo = '347' ORDER BY fecha, emp"), {},
                       modelos());
        QStringList r;
        // Action and company joined without a separator: "TEL" of company 1 reads "TEL1".
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.campo(QStringLiteral("acc")).aTexto() + QString::number(rs.campo(QStringLiteral("emp")).entero());
        return r;
    }
    // A party record as the gathering saves it.
    Cls347 parte(int emp, int cod, const QString &cla, const QString &nif, double q1, double q2 = 0, double q3 = 0,
                 double q4 = 0, const QString &cif = QString())
    {
        Cls347 r;
        r.Anadir = true;
        r.Emp = emp;
        // Without a cif, company 1 gets "B00000001", its number padded to eight digits.
        r.Cif = cif.isEmpty() ? QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')) : cif;
        r.Ndir = 1;
        r.b347_cod = cod;
        r.b347_cla = cla;
        r.b347_Nif = nif;
        r.b347_ape1 = QStringLiteral("TERCERO ") + nif;
        r.b347_imp1T = q1;
        r.b347_imp2T = q2;
        r.b347_imp3T = q3;
        r.b347_imp4T = q4;
        r.Version = QStringLiteral("1");
        r.GrabarMod(false);
        // The returned record lets a test change fields and save it again.
        return r;
    }
};
