#pragma once
// A workstation for the instalments 130 and 131: the program's tables, the yearly
// logs the history rows write to, and small builders of the sibling programs'
// companies, activities, co-owners and journals, with readers of the stored rows.

#include "support/diario_prueba.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "models/m131/genera131.h"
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
    // Kex company 1 with a module activity of the 131 (net yield 10,000, 4 %).
    void empresa131Modulos()
    {
        empieza(QStringLiteral("O"));
        empresa(1, QStringLiteral("O"), QStringLiteral("11111111H"));
        diario(QStringLiteral("O"), 1);
        rama(1, 1, 3, 3, "N", "S");
        Gen131::EstableceFuenteModulos([](long, long) {
            Gen131::RentaActividad a;
            a.Epigrafe = QStringLiteral("659.4");
            a.RdtoNetoRen = 10000;
            a.PagFracPor = 0.04;
            return a;
        });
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
        PruebaGeneracion::Apunte(conn, anio, ++asiento, cuenta, debe, haber, centro, fecha, std::move(extra));
    }

    // The run as the generation driver hands it over, over the driver's own company query.
    PeticionGeneracion peticion(const QString &modelo, int per, bool dificil = false)
    {
        PeticionGeneracion p = PruebaGeneracion::Peticion(modelo, anio, per);
        p.opciones.insert(QStringLiteral("CoeficienteGastos"), dificil);
        return p;
    }

    // Columns of the stored rows of a model ("|"-joined), in company, quarter and co-owner order.
    QStringList filas(const QString &tabla, const QString &columnas, const QString &donde = QStringLiteral("1 = 1"),
                      const QString &orden = QStringLiteral("emp, per, dni, ndni"))
    {
        return PruebaGeneracion::Filas(modelos(), tabla, columnas, donde, orden);
    }
    QString incidencias(const QString &modelo) { return PruebaGeneracion::Incidencias(modelo); }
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
