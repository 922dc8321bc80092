#pragma once
// A workstation for the real-estate tests: the test database with the sibling
// catalogs, the accounting application started, and small fixtures of the
// property tables (a property record, an owner's yearly row, a directory entry).

#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "models/entorno_modelos.h"

#include <QDate>
#include <QVariantMap>
#include <ostream>

// Texts shown as text in the failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class EntornoInmuebles : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
    }
    void TearDown() override
    {
        Edition::establece(Edition(2021));
        ModoDesarrollo::establece(false);
        EntornoModelo::TearDown();
    }

    QString origen() const { return Mmain::Valores().ConnOrigen; }

    void refcat(const QString &ref, const QString &dom = QStringLiteral("MAYOR"), const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("ref"), ref}, {QStringLiteral("situ"), QStringLiteral("1")},
                      {QStringLiteral("sig"), QStringLiteral("CL")}, {QStringLiteral("dom"), dom},
                      {QStringLiteral("tiponum"), QStringLiteral("NUM")}, {QStringLiteral("naturaleza"), 1}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        InsertaFila(origen(), QStringLiteral("refcat"), f);
    }
    // An owner's row; ejer may be 0 or a null QVariant.
    void titular(const QString &ref, const QString &nif, double tit, double usu = 0, const QVariant &ejer = 2021,
                 const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("ref"), ref}, {QStringLiteral("nif"), nif}, {QStringLiteral("ejer"), ejer},
                      {QStringLiteral("portitularidad"), tit}, {QStringLiteral("porusufructo"), usu}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        InsertaFila(origen(), QStringLiteral("refcatdateco"), f);
    }
    void principal(const QString &nif, const QString &ape1, const QString &ape2 = QStringLiteral(""),
                   const QString &nom = QStringLiteral(""))
    {
        direccion(nif, ape1, ape2, nom);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S' WHERE dir_nif = ?"), {nif}, origen());
    }
    // A value as the tests compare it: numbers without trailing zeros, dates ISO.
    static QString texto(const Valor &v)
    {
        if (v.esNulo())
            return QString();
        if (v.esNumero())
            return QString::number(v.numero());
        if (v.esFecha())
            return v.fecha().toString(Qt::ISODate);
        return v.aTexto().trimmed();
    }
    // One value of the first row of a query on the source catalog, as text ("" for Null).
    QString valor(const QString &sql, const ModSQL::Parametros &p = {})
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, origen());
        QString r;
        if (!rs.Eof()) {
            const Valor v = rs.campo(0);
            r = texto(v);
        }
        ModSQL::CierraRs(rs);
        return r;
    }
    // Every row of a query, its columns joined by "|".
    QStringList filas(const QString &sql, const ModSQL::Parametros &p = {})
    {
        QStringList out;
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, origen());
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                c << texto(v);
            }
            out << c.join(QLatin1Char('|'));
        }
        ModSQL::CierraRs(rs);
        return out;
    }
};
