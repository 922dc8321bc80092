#pragma once
// The letters' procedures and PDFs for the run tests: a small PDF per call with
// the party's NIF inside, and the parameters of every call kept.
#include "mail/envio_cartas.h"
#include "reporting/listasinforme.h"

#include <QFile>
#include <QSet>
#include <ostream>

class CartasPrueba : public CartasPdf {
public:
    QSet<QString> sinDatos;          // NIFs (parameter 7) whose procedure returns nothing
    QSet<QString> fallaPdf;          // NIFs whose PDF cannot be written
    bool fallaProcedimiento = false;
    QStringList nifs;                // parameter 7 of every export
    QStringList libres;              // parameter 4 of every export
    QStringList cabes;               // formula "Cabe" of every export
    Recordset filas;                 // rows of Filas()

    static QString nif()
    {
        return Mmain::Informes().ParamInforme[7].valor.texto();
    }
    bool CreaProcedimiento(const QString &) override { return !fallaProcedimiento; }
    bool HayDatos(const QString &) override { return !sinDatos.contains(nif()); }
    Recordset Filas(const QString &) override { return filas; }
    bool ExportaPdf(const QString &, const QString &, const QString &ruta) override
    {
        const QString n = nif().isEmpty() ? Mmain::Informes().ParamInforme[3].valor.texto() : nif();
        nifs << n;
        libres << Mmain::Informes().ParamInforme[4].valor.texto();
        cabes << Mmain::Informes().ParamFormulas[1].valor.texto();
        if (fallaPdf.contains(n))
            return false;
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("%PDF-1.4 carta " + n.toLatin1());
        return true;
    }
};

// Readable lists in the test failures.
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
