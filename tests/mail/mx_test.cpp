// The MX look-up against a stand-in DNS server on 127.0.0.1.
#include "mail/ajustes_correo.h"
#include "mail/modmxquery.h"
#include "servidores_prueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prepares the look-up for one test and undoes it on leaving. The destructor's body runs before
// `dir` is destroyed, so the settings stop pointing to the temporary ini before its folder is
// deleted.
struct Resolver {
    QTemporaryDir dir;
    // The order matters. `EstableceFichero` comes first so that the `Graba` calls write to the
    // temporary ini, and `Reinicia` last so that the look-up starts from these values. The
    // resolver text is flushed when `f` closes at the end of the constructor, hence nothing may
    // read it earlier. The wait of 700 ms keeps the tests without an answer short.
    explicit Resolver(const QByteArray &contenido, quint16 puerto = 53)
    {
        AjustesCorreo::EstableceFichero(dir.filePath(QStringLiteral("correo.ini")));
        QFile f(dir.filePath(QStringLiteral("resolv.conf")));
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        AjustesCorreo::Graba(QStringLiteral("Correo/Resolver"), f.fileName());
        AjustesCorreo::Graba(QStringLiteral("Correo/PuertoDns"), QString::number(puerto));
        AjustesCorreo::Graba(QStringLiteral("Correo/EsperaDnsMs"), QStringLiteral("700"));
        modMXQuery::Reinicia();
    }
    ~Resolver()
    {
        AjustesCorreo::EstableceFichero(QString());
        modMXQuery::Reinicia();
    }
};

// Returns the description of the ErrorMx that `f` throws, or an empty string if it throws nothing,
// so a comparison with an expected text also fails when no error comes. Number and origin are
// checked on each error caught.
QString error(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorMx &e) {
        EXPECT_EQ(e.numero(), 20000);
        EXPECT_EQ(e.origen(), QStringLiteral("MXQuery"));
        return e.descripcion();
    }
    return QString();
}

}

TEST(ConsultaMx, ConsultaComoLaFijaElProtocolo)
{
    ServidorDns dns([](const QByteArray &q) { return QList<QByteArray>{Dns::Respuesta(q, {Dns::Mx(5, QStringLiteral("mx.ejemplo.es"))})}; });
    Resolver r("nameserver 127.0.0.1\ndomain ejemplo.es\n", dns.puerto());
    EXPECT_EQ(modMXQuery::QueryMx(QStringLiteral("ejemplo.es")), QStringLiteral("mx.ejemplo.es"));
    ASSERT_EQ(dns.consultas.size(), 1);
    const QByteArray q = dns.consultas[0];
    // Header after the identifier, the name in labels, type 15, class 1: 17 + 11 bytes.
    EXPECT_EQ(q.mid(2), QByteArray("\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00"
                                   "\x07" "ejemplo" "\x02" "es" "\x00" "\x00\x0F\x00\x01", 26));
}

TEST(ConsultaMx, EligeLaMenorPreferencia)
{
    // Each case guards one rule of the choice. Read as a signed 16-bit number, 40000 would be
    // -25536 and beat 10. The root name loses although its preference 1 is the lowest. A CNAME as
    // first record gives an empty result even with a good MX behind it.
    struct Caso {
        const char *nombre;
        QList<QByteArray> respuestas;
        QString esperado;
    } casos[] = {
        {"iguales: la primera", {Dns::Mx(10, QStringLiteral("a.ejemplo.es")), Dns::Mx(10, QStringLiteral("b.ejemplo.es"))},
         QStringLiteral("a.ejemplo.es")},
        {"40000 detras de 10", {Dns::Mx(40000, QStringLiteral("alto.ejemplo.es")), Dns::Mx(10, QStringLiteral("bajo.ejemplo.es"))},
         QStringLiteral("bajo.ejemplo.es")},
        {"nombre raiz no cuenta", {Dns::Mx(1, QString()), Dns::Mx(20, QStringLiteral("bueno.ejemplo.es"))},
         QStringLiteral("bueno.ejemplo.es")},
        // "correo" followed by a pointer to "ejemplo.es" of the question (offset 12).
        {"puntero de compresion", {Dns::MxCrudo(10, QByteArray("\x06" "correo" "\xC0\x0C", 9))},
         QStringLiteral("correo.ejemplo.es")},
        {"CNAME primero: vacio", {Dns::Cname(QStringLiteral("otro.ejemplo.es")), Dns::Mx(10, QStringLiteral("mx.ejemplo.es"))},
         QString()},
    };
    for (const Caso &c : casos) {
        ServidorDns dns([&](const QByteArray &q) { return QList<QByteArray>{Dns::Respuesta(q, c.respuestas)}; });
        Resolver r("nameserver 127.0.0.1\ndomain ejemplo.es\n", dns.puerto());
        EXPECT_EQ(modMXQuery::QueryMx(QStringLiteral("ejemplo.es")), c.esperado) << c.nombre;
        // One query is enough in each case; the empty result of the CNAME case doesn't lead to
        // another one.
        EXPECT_EQ(dns.consultas.size(), 1) << c.nombre;
    }
}

// With no name given, the search starts at the domain of the resolver file and drops the leftmost
// label after each empty reply: a1.a2.ejemplo.es, a2.ejemplo.es, ejemplo.es, where the record is
// found.
TEST(ConsultaMx, SubeHastaElDominioBase)
{
    ServidorDns dns([](const QByteArray &q) {
        const QString n = Dns::Nombre(q);
        if (n == QLatin1String("ejemplo.es"))
            return QList<QByteArray>{Dns::Respuesta(q, {Dns::Mx(10, QStringLiteral("mx.ejemplo.es"))})};
        return QList<QByteArray>{Dns::Respuesta(q, {})};
    });
    Resolver r("# resolver\nnameserver 127.0.0.1\nnameserver 127.0.0.2\ndomain a1.a2.ejemplo.es\n", dns.puerto());
    EXPECT_EQ(modMXQuery::QueryMx(QString()), QStringLiteral("mx.ejemplo.es"));
    QStringList nombres;
    for (const QByteArray &q : dns.consultas)
        nombres << Dns::Nombre(q);
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("a1.a2.ejemplo.es"), QStringLiteral("a2.ejemplo.es"),
                                    QStringLiteral("ejemplo.es")}));
    EXPECT_EQ(modMXQuery::DnsServers(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}));
    EXPECT_EQ(modMXQuery::BaseDomain(), QStringLiteral("ejemplo.es"));
    // An unrelated domain without records does not climb.
    dns.consultas.clear();
    // A valid reply without records gives an empty string, not an error.
    EXPECT_EQ(modMXQuery::QueryMx(QStringLiteral("otro.dominio.com")), QString());
    EXPECT_EQ(dns.consultas.size(), 1);
}

TEST(ConsultaMx, SoloCuentaLaRespuestaDelServidorConSuIdentificador)
{
    // A reply with another id comes first and is ignored.
    ServidorDns dns([](const QByteArray &q) {
        // The identifier is the first two bytes, high byte first. The casts to quint8 are needed
        // because char may be signed, and a byte from 0x80 up would then spoil the sum.
        const quint16 id = quint16((quint8(q[0]) << 8) | quint8(q[1]));
        // Never 0, which would keep the query's own id (the query's id is random).
        const quint16 otro = id == 0x5A5A ? quint16(1) : quint16(id ^ 0x5A5A);
        // The false reply has preference 1 against 10, so it would win if it were counted at all.
        return QList<QByteArray>{Dns::Respuesta(q, {Dns::Mx(1, QStringLiteral("falso.ejemplo.es"))}, otro),
                                 Dns::Respuesta(q, {Dns::Mx(10, QStringLiteral("bueno.ejemplo.es"))})};
    });
    Resolver r("nameserver 127.0.0.1\n", dns.puerto());
    EXPECT_EQ(modMXQuery::QueryMx(QStringLiteral("ejemplo.es")), QStringLiteral("bueno.ejemplo.es"));

    // From another port, or with an error code: no answer counts.
    dns.desdeOtroPuerto = true;
    EXPECT_EQ(error([] { modMXQuery::QueryMx(QStringLiteral("ejemplo.es")); }), QStringLiteral("Problem receiving MX query"));
    // The 0 keeps the query's identifier, so the reply is refused only for its code 3, the one DNS
    // uses for a name that doesn't exist.
    ServidorDns nx([](const QByteArray &q) { return QList<QByteArray>{Dns::Respuesta(q, {}, 0, 3)}; });
    // `r` is still alive, but the settings written last apply, so queries now go to `nx`. The two
    // are destroyed in reverse order.
    Resolver r2("nameserver 127.0.0.1\n", nx.puerto());
    EXPECT_EQ(error([] { modMXQuery::QueryMx(QStringLiteral("ejemplo.es")); }), QStringLiteral("Problem receiving MX query"));
}

TEST(ConsultaMx, ErroresDeLaConsulta)
{
    {
        Resolver r("domain ejemplo.es\n");
        EXPECT_EQ(error([] { modMXQuery::QueryMx(QStringLiteral("ejemplo.es")); }),
                  QStringLiteral("No DNS entries found, MX Query cannot contine."));
    }
    {
        Resolver r("nameserver 127.0.0.1\ndomain a.es\n");
        // No server is started here: the name has to be refused before any query goes out,
        // otherwise the error would be the one about receiving. The empty name falls back to a.es,
        // which is refused as well.
        EXPECT_EQ(error([] { modMXQuery::QueryMx(QStringLiteral("b.es")); }), QStringLiteral("No Valid Domain Specified"));
        EXPECT_EQ(error([] { modMXQuery::QueryMx(QString()); }), QStringLiteral("No Valid Domain Specified"));
    }
    // A pointer that loops, and one past the reply: errors, not hangs.
    for (const QByteArray &nombre : {QByteArray("\xC0\x2B", 2), QByteArray("\xC0\xF0", 2)}) {
        ServidorDns dns([&](const QByteArray &q) {
            QByteArray r = Dns::Respuesta(q, {Dns::MxCrudo(10, nombre)});
            return QList<QByteArray>{r};
        });
        Resolver r("nameserver 127.0.0.1\n", dns.puerto());
        // A reply that can't be read ends like one that never came, with the same message.
        EXPECT_EQ(error([] { modMXQuery::QueryMx(QStringLiteral("ejemplo.es")); }), QStringLiteral("Problem receiving MX query"));
    }
}

TEST(ConsultaMx, NombresDelMensaje)
{
    // The result has no closing zero byte, so whoever builds the query has to add it.
    EXPECT_EQ(modMXQuery::EncodeDnsName(QStringLiteral("mx.ejemplo.es")), QByteArray("\x02mx\x07" "ejemplo\x02" "es"));
    const QByteArray m = QByteArray(12, '\0') + QByteArray("\x02" "es\x00" "\x03" "www\xC0\x0C", 10);
    int pos = 16;
    QString nombre;
    ASSERT_TRUE(modMXQuery::ReadDnsName(m, pos, nombre));
    EXPECT_EQ(nombre, QStringLiteral("www.es"));
    EXPECT_EQ(pos, 22);     // after the two bytes of the pointer
}
