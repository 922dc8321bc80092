#pragma once
// A workstation for the mail tests: the test database with the sibling
// catalogs and the program's tables, the mail settings in a file of the test,
// a resolver without name servers (no test asks a real one) and the
// stand-in servers' certificate trusted.
#include "carpetas_prueba.h"
#include "mail/ajustes_correo.h"
#include "mail/modmxquery.h"
#include "models/entorno_modelos.h"

#include <QFile>

class EntornoCorreoPrueba : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        AjustesCorreo::EstableceFichero(e->raiz() + QStringLiteral("/correo.ini"));
        QFile r(e->raiz() + QStringLiteral("/resolv.conf"));
        r.open(QIODevice::WriteOnly);
        r.close();
        AjustesCorreo::Graba(QStringLiteral("Correo/Resolver"), r.fileName());
        AjustesCorreo::Graba(QStringLiteral("Correo/CertificadosCA"),
                             QStringLiteral(KARDO_FIXTURES_DIR "/mail/servidor_prueba.crt"));
        modMXQuery::Reinicia();
        arranca(QStringLiteral("C"));
        Mmain::Valores().CodUsu = QStringLiteral("007");
        Mmain::Valores().Equipo = QStringLiteral("PUESTO1");
    }
    void TearDown() override
    {
        AjustesCorreo::EstableceFichero(QString());
        modMXQuery::Reinicia();
        EntornoModelo::TearDown();
    }
    // A row of a catalog's table, its columns by name.
    void fila(const QString &catalogo, const QString &tabla, const QVariantMap &f)
    {
        InsertaFila(db->conn(catalogo), tabla, f);
    }
};
