#pragma once
// A workstation for the instalments 130 and 131: the program's tables, the yearly
// logs the history rows write to, and small builders of the sibling programs'
// companies, activities, co-owners and journals, with readers of the stored rows.

#include "support/diario_prueba.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The scripted seam that also records the documents opened (the incident file).
class GuionDocumentos : public Guion {
public:
    bool abreDocumento(const QString &ruta) override
    {
        abiertos << ruta;
        return true;
    }
    QStringList abiertos;
};

class Entorno130 : public EntornoModelo {
protected:
    int anio = 2021;   // the fiscal year of the fixtures
    void empieza(const QString &apli)
    {
        arranca(apli);
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }

    QString zav() { return db->conn(QStringLiteral("zavoruzadi")); }
    void zavFila(const QString &tabla, const QVariantMap &f) { InsertaFila(zav(), tabla, f); }

    // A company of the application (every quarter's 130 flag "S") with its address and postal code.
    void empresa(int emp, const QString &apli, const QString &nif, const QString &cpo = QStringLiteral("28001"))
    {
        QVariantMap m{{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp_cif"), nif},
                      {QStringLiteral("ndir"), 1}, {QStringLiteral("emp_niv_08"), 10}, {QStringLiteral("emp_m130"), QStringLiteral("S")}};
        for (int q = 1; q <= 4; ++q)
            m.insert(QStringLiteral("emp_m130%1t").arg(q), QStringLiteral("S"));
        zavFila(QStringLiteral("empconta"), m);
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT dir_nif FROM dircon WHERE dir_nif = ?"), {nif}, zav()))
            zavFila(QStringLiteral("dircon"), {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1},
                                               {QStringLiteral("dir_ape1"), QStringLiteral("TITULAR ") + nif},
                                               {QStringLiteral("dir_ape2"), QStringLiteral("")},
                                               {QStringLiteral("dir_nom"), QStringLiteral("")}, {QStringLiteral("dir_cpo"), cpo}});
    }
    // An activity of a Kex company: tip 3 modules, 2 agricultural; rgd 3 objective, 1 simplified direct.
    void rama(int emp, int cod, int tip, int rgd, const char *m130, const char *m131, int rgi = 1)
    {
        zavFila(QStringLiteral("ramas"), {{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), anio},
                                          {QStringLiteral("ram_cod"), cod}, {QStringLiteral("ram_nom"), QStringLiteral("ACT %1").arg(cod)},
                                          {QStringLiteral("ram_tip"), tip}, {QStringLiteral("ram_rgd"), rgd},
                                          {QStringLiteral("ram_rgi"), rgi}, {QStringLiteral("ram_130"), QString::fromLatin1(m130)},
                                          {QStringLiteral("ram_131"), QString::fromLatin1(m131)}});
    }
    // A co-owner of an entity with his share of every quarter, marked for both models.
    void comunero(const QString &apli, int emp, int cod, const QString &nif, double parte, const char *marca = "S")
    {
        QVariantMap c{{QStringLiteral("apli"), apli}, {QStringLiteral("com_emp"), emp}, {QStringLiteral("com_cod"), cod},
                      {QStringLiteral("com_nif"), nif}, {QStringLiteral("com_ndir"), 1},
                      {QStringLiteral("com_131"), QString::fromLatin1(marca)}, {QStringLiteral("com_130"), QString::fromLatin1(marca)}};
        for (int q = 1; q <= 4; ++q)
            c.insert(QStringLiteral("com_m130%1t").arg(q), QString::fromLatin1(marca));
        zavFila(QStringLiteral("comuneros"), c);
        QVariantMap p{{QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp}, {QStringLiteral("cod"), cod},
                      {QStringLiteral("ejer"), anio}};
        for (int q = 1; q <= 4; ++q)
            p.insert(QStringLiteral("p%1t").arg(q), parte);
        zavFila(QStringLiteral("partcomu"), p);
    }
    // The company's journal catalog.
    QString diario(const QString &apli, int emp)
    {
        CreaDiarioActualizado(modelos(), apli.at(0), emp);
        return db->conn(EsquemaHermanos::CatalogoDiario(apli.at(0), emp));
    }
    int asiento = 0;
    // A journal line: account, debit, credit, centre, date; more columns in extra.
    void apunte(const QString &conn, const QString &cuenta, double debe, double haber, int centro, const QDate &fecha,
                QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("ejer"), anio);
        extra.insert(QStringLiteral("dia_asien"), ++asiento);
        extra.insert(QStringLiteral("dia_lin"), 1);
        extra.insert(QStringLiteral("dia_cuent"), cuenta);
        extra.insert(QStringLiteral("dia_debe"), debe);
        extra.insert(QStringLiteral("dia_haber"), haber);
        extra.insert(QStringLiteral("dia_cen"), centro);
        extra.insert(QStringLiteral("dia_fecha"), fecha);
        if (!extra.contains(QStringLiteral("dia_t_dia")))
            extra.insert(QStringLiteral("dia_t_dia"), QStringLiteral("N"));
        InsertaFila(conn, QStringLiteral("diario"), extra);
    }

    // The run as the generation driver hands it over, over the driver's own company query.
    PeticionGeneracion peticion(const QString &modelo, int per, bool dificil = false)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = 1;
        p.hastaEmpresa = 9999;
        p.periodo = per;
        p.desdeFecha = QDate(anio, 1, 1);
        p.hastaFecha = QvaRCom::FechaPeriodo(per, anio, false, QString(), false);
        const ModSQL::Sentencia s = consultaEmpresas(modelo, per, p.desdeFecha, p.hastaFecha);
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        p.opciones.insert(QStringLiteral("CoeficienteGastos"), dificil);
        return p;
    }
    ModSQL::Sentencia consultaEmpresas(const QString &modelo, int per, const QDate &desde, const QDate &hasta);

    // Columns of the stored rows of a model ("|"-joined), in company, quarter and co-owner order.
    QStringList filas(const QString &tabla, const QString &columnas, const QString &donde = QStringLiteral("1 = 1"),
                      const QString &orden = QStringLiteral("emp, per, dni, ndni"))
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columnas, tabla, donde, orden), {},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                if (v.esNumero())
                    f << QString::number(QvaRCom::Redondea(v.numero(), 2), 'f', 2);
                else if (v.esFecha())
                    f << v.fecha().toString(Qt::ISODate);
                else
                    f << QvaRCom::NuloACadena(v);
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QString incidencias(const QString &modelo);
};

// A run of the 130 or the 131 (Base gives genera and the scripted seam g) on a PostgreSQL
// server of the test's own, stopped under it.
template <class Base>
class PagoServidorPropio : public EnServidorPropio<Base> {
protected:
    // The companies of the run, with their NIFs.
    static inline const QList<QPair<int, QString>> kTres{
        {7, QStringLiteral("11111111H")}, {9, QStringLiteral("22222222J")}, {11, QStringLiteral("33333333P")}};

    // Company 9's journal is read before its question: the server stops right after its
    // catalog was found, so that this read meets the loss. Said once; on Cancelar the run
    // stops, naming 9 and 11 in the program's words (never as data that cannot be read,
    // ilegible); only 7 is stored.
    void detieneEnElDiarioDe9(const QString &modelo, const QString &catalogo, const QString &ilegible)
    {
        auto &g = this->g;
        this->correPerdiendo(
            g, [catalogo](const ModSQL::SentenciaEnviada &x) { return x.parametros.contains(QVariant(catalogo)); },
            ComunI::vbCancel, [this] { this->genera(1); });
        EXPECT_EQ(this->filas(QStringLiteral("mod") + modelo, QStringLiteral("emp")), QStringList{QStringLiteral("7.00")});
        const QString inc = this->incidencias(modelo);
        for (const char *e : {"     9       No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la conexi",
                              "    11       No se ha generado el modelo, la empresa queda como estaba. Se ha perdido la conexi"})
            EXPECT_TRUE(inc.contains(QString::fromUtf8(e))) << e << inc.toStdString();
        EXPECT_FALSE(inc.contains(ilegible)) << inc.toStdString();
        EXPECT_EQ(g.abiertos.size(), 1);
        this->perdidaEnElLog(g, this->modelos());
    }
};

#include "common/consulta_empresas.h"
#include "common/ficheros_ejecucion.h"
#include "platform/rutas.h"

#include <QFile>
#include <QStringDecoder>

inline ModSQL::Sentencia Entorno130::consultaEmpresas(const QString &modelo, int per, const QDate &desde, const QDate &hasta)
{
    const Sentencia s = ComunMod::SqlEmpresasModelo(modelo, 1, 9999, desde, per, hasta, QStringLiteral("T"));
    return {s.sql, s.parametros};
}

// The run's incident file as text ("" when none was written).
inline QString Entorno130::incidencias(const QString &modelo)
{
    QFile f(Rutas::Mapea(ComunI::FicheroIncidencias(modelo)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder d(QStringDecoder::Latin1);
    return d(f.readAll());
}
