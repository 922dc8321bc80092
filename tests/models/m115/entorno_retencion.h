/*
 * Writes a company, its journal lines and its stored returns into the test databases, then reads a
 * return back as one line of text that a test can compare. A test starts with the company, whose
 * journal connection name is what the line writer needs, and then adds lines or stored returns. A
 * generation request built here for the same model carries its own company query. Every row is for
 * the year 2021, and the model number passed in picks the table and the number of boxes.
 */
#pragma once
// The 115 and 123 tests' workstation: accounting companies that file the model
// quarterly, their journals' withholding lines, stored returns by box.

#include "support/diario_prueba.h"
#include "models/m111/entorno111.h"

inline QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
inline QString ceros(int n) { return QString(n, QLatin1Char('0')); }

class EntornoRetencion : public Entorno111 {
protected:
    // Returns the connection name that linea() takes, or an empty string when conDiario is false,
    // in which case no journal is created. The NIF comes from the number: company 3 gets
    // B00000003.
    QString empresa115(int emp, const QString &modelo = QStringLiteral("115"), bool conDiario = true)
    {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("INMUEBLES SOL"),
                {{QStringLiteral("emp_m") + modelo, QStringLiteral("S")},
                 {QStringLiteral("iban2"), QStringLiteral("ES7620770024003102575766")}});
        QVariantMap ej{{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}};
        // Marks all four quarters as "T", in columns named by model and quarter, such as per1151t.
        for (int q = 1; q <= 4; ++q)
            ej.insert(QStringLiteral("per%1%2t").arg(modelo).arg(q), QStringLiteral("T"));
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), ej);
        if (!conDiario)
            return QString();
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    // Shared by all companies of a test, so each line gets its own entry number and can keep
    // dia_lin at 1.
    int asiento = 0;
    void linea(const QString &conn, const char *clave, int tip, const QString &nif, double base, double ret, QDate fecha)
    {
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++asiento}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_cuent"), QStringLiteral("47510000")}, {QStringLiteral("dia_fecha"), fecha},
                     {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_nif"), nif}, {QStringLiteral("dia_basei"), base},
                     {QStringLiteral("dia_haber"), ret}, {QStringLiteral("dia_debe"), 0},
                     {QStringLiteral("dia_cl190"), QString::fromLatin1(clave)}, {QStringLiteral("dia_tip"), tip}});
    }
    // Key 0 of c is the result, ingre; key n is box cNN. Nothing is worked out: a caller giving
    // {3, 10} must also give {0, 10} to store a result of 10.
    void fila(const QString &modelo, int emp, int per, const QString &mensu, const QMap<int, double> &c,
              const QString &list = QStringLiteral("G"), const QString &bloqueo = QStringLiteral("N"))
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), list},
                      {QStringLiteral("bloqueo"), bloqueo}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))},
                      {QStringLiteral("fecper"), QvaRCom::FechaPeriodo(per, 2021, false, QString(), mensu != "T")}};
        // Zeros go in first so that boxes the caller leaves out are stored as 0; the later insert
        // replaces those given.
        for (int i = 1; i <= (modelo == QLatin1String("123") ? 7 : 4); ++i)
            f.insert(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), 0.0);
        f.insert(QStringLiteral("ingre"), 0.0);
        for (auto it = c.constBegin(); it != c.constEnd(); ++it)
            f.insert(it.key() == 0 ? QStringLiteral("ingre") : QStringLiteral("c%1").arg(it.key(), 2, 10, QLatin1Char('0')),
                     it.value());
        inserta(QStringLiteral("mod") + modelo, f);
    }
    // Gives boxes, result, list and bloqueo separated by spaces, as in "1 500 100 0 100 G N", or
    // "<ninguna>" without a row.
    QString valores(const QString &modelo, int emp, int per, const QString &mensu)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod") + modelo + QStringLiteral(" WHERE emp = ? AND per = ? AND mensu = ?"),
                       {emp, per, mensu}, modelos());
        if (rs.Eof())
            return QStringLiteral("<ninguna>");
        QStringList l;
        for (int i = 1; i <= (modelo == QLatin1String("123") ? 7 : 4); ++i)
            l << QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')))).aNumero());
        // QString::number keeps six significant digits by default, so 12345.67 would read 12345.7.
        l << QString::number(rs.campo(QStringLiteral("ingre")).aNumero()) << QvaRCom::NuloACadena(rs.campo(QStringLiteral("list")))
          << QvaRCom::NuloACadena(rs.campo(QStringLiteral("bloqueo")));
        return l.join(QLatin1Char(' '));
    }
    PeticionGeneracion generacion(const QString &modelo, long desde, long hasta, int per, const QString &mensu, bool acumulado)
    {
        PeticionGeneracion p = peticion(desde, hasta, per, mensu, acumulado);
        // Uses the dates peticion() has just set, so it must come after it. The text and its
        // parameters replace the request's together, since they must match.
        const Sentencia s = ComunMod::SqlEmpresasModelo(modelo, desde, hasta, p.desdeFecha, per, p.hastaFecha, mensu);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
};

