#pragma once
// A workstation for the VAT comparison: the program's tables, a company journal
// of the source application, VAT lines written with the columns the summary
// reads, and stored 303 returns saved as the generation saves them (the
// summary's row copied into the record by the 303's own copy).

#include "support/diario_prueba.h"
#include "data/valores_programa.h"
#include "models/m303/cls303.h"
#include "models/m303/entorno303.h"
#include "models/m303/resumen_iva303.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "vatcompare/comparacion_iva.h"

class EntornoCompIva : public Entorno303 {
protected:
    QString servidor() { return db->conn(QStringLiteral("modelos")); }
    // The journal catalog of a company of the application running.
    QString diario(int emp)
    {
        const QChar apli = Mmain::Valores().Apli.at(0);
        CreaDiarioActualizado(servidor(), apli, emp);
        return ConCatalogo(servidor(), EsquemaHermanos::CatalogoDiario(apli, emp));
    }
    // One VAT line: "477" puts the quota on the credit side, "472" on the debit side.
    void linea(const QString &conn, const QString &cuenta, int codigo, double tipo, double base, double cuota,
               const QDate &fecha)
    {
        const bool repercutido = cuenta == QLatin1String("477");
        ++asiento_;
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021},
                     {QStringLiteral("dia_asien"), 5000 + asiento_},
                     {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), fecha},
                     {QStringLiteral("dia_cuent"), cuenta + QStringLiteral("00021")},
                     {QStringLiteral("dia_fact"), QStringLiteral("P-%1").arg(asiento_)},
                     {QStringLiteral("dia_lg"), QStringLiteral("N")},
                     {QStringLiteral("dia_cen"), 1},
                     {QStringLiteral("dia_basei"), base},
                     {QStringLiteral("dia_iva"), tipo},
                     {QStringLiteral("dia_debe"), repercutido ? 0.0 : cuota},
                     {QStringLiteral("dia_haber"), repercutido ? cuota : 0.0},
                     {QStringLiteral("dia_imprec"), 0.0},
                     {QStringLiteral("dia_tipofac"), QStringLiteral("F1")},
                     {QStringLiteral("dia_binver"), QStringLiteral("N")},
                     {QStringLiteral("dia_cricp"), QString()},
                     {QStringLiteral("dia_aptdoiva"), codigo}});
    }
    // The return of a period generated from the journal: the summary of the period's
    // dates copied into a new record and saved.
    void genera(int emp, int per, const QString &mensu)
    {
        const int primero = mensu == QLatin1String("T") ? 3 * per - 2 : per;
        const int ultimo = mensu == QLatin1String("T") ? 3 * per : per;
        Cls303 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Mensu = mensu;
        r.Cif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        r.Ndir = 1;
        Recordset rs;
        const QString apli = Mmain::Valores().Apli;
        ASSERT_TRUE(ResumenIva303::Ejecuta(rs, apli, Mmain::ConexionApp(emp), QDate(2021, primero, 1),
                                           QDate(2021, ultimo, 1).addMonths(1).addDays(-1), 2021, emp,
                                           QStringLiteral(" ")));
        ASSERT_TRUE(ResumenIva303::CopiaResumen(rs, apli, r));
        r.GrabarMod(false);
    }
    static ComparacionIva compara(long emp, int tri, const QString &mensu)
    {
        ComparacionIva c;
        c.Emp = emp;
        c.Tri = tri;
        c.Mensu303 = mensu;
        c.NomEmp = QStringLiteral("EMPRESA DE PRUEBA");
        c.Carga();
        return c;
    }
    // Every difference box and total shown, as "page/row column: text".
    static QStringList diferencias(const ComparacionIva &c)
    {
        QStringList r;
        for (int p = 0; p < 2; ++p) {
            const int filas = TablaCompIva::Paginas().at(p).filas.size();
            for (int i = 0; i < filas; ++i)
                for (int k : {CompIva::DifBase, CompIva::DifCuota})
                    if (!c.Fila(p, i).texto[k].isEmpty())
                        r << QStringLiteral("%1/%2 %3: %4").arg(p).arg(i).arg(k).arg(c.Fila(p, i).texto[k]);
            for (int t = 0; t < TablaCompIva::Paginas().at(p).totales.size(); ++t)
                for (int k : {CompIva::DifBase, CompIva::DifCuota})
                    if (!c.Total(p, t).texto[k].isEmpty())
                        r << QStringLiteral("%1/T%2 %3: %4").arg(p).arg(t).arg(k).arg(c.Total(p, t).texto[k]);
        }
        return r;
    }
    static QString f(double v) { return CompIva::Formatea(v); }

private:
    int asiento_ = 0;
};
