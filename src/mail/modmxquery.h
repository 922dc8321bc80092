#pragma once
// Mail exchanger look-up: one DNS query of type MX over UDP to the first name
// server of the resolver configuration, the best (lowest) preference wins, and
// a domain without MX records climbs one label at a time towards the base
// domain. Only a reply from the server asked, carrying the query's identifier,
// marked as a response and without an error code counts.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

// Failures of the look-up: number 20000, source "MXQuery".
class ErrorMx : public std::exception {
public:
    explicit ErrorMx(QString descripcion)
        : descripcion_(std::move(descripcion)), utf8_(descripcion_.toUtf8()) {}
    int numero() const { return 20000; }
    QString origen() const { return QStringLiteral("MXQuery"); }
    const QString &descripcion() const { return descripcion_; }
    const char *what() const noexcept override { return utf8_.constData(); }
private:
    QString descripcion_;
    QByteArray utf8_;
};

namespace modMXQuery {
// Best exchanger of the domain (DefaultDomain when empty), or the empty text.
// Throws ErrorMx.
QString QueryMx(const QString &domain);
// Reverse look-up of dotted IPv4 text; empty when not an address or no name.
QString HostNameOfAddress(const QString &address);
// Name servers and domain from the resolver configuration (a setting).
void FindDnsServers();

QStringList DnsServers();
QString DefaultDomain();
QString BaseDomain();
// Forgets what discovery found, so the next query reads the configuration again.
void Reinicia();

// Message pieces, public for the tests.
QByteArray EncodeDnsName(const QString &domain);
QByteArray ConstruyeConsulta(const QString &domain, quint16 id);
// Appends the name at pos to name and moves pos past its own bytes; false
// when the name runs past the message or its pointers loop.
bool ReadDnsName(const QByteArray &msg, int &pos, QString &name);
// Best exchanger of count answer records after the question at pos. Throws
// ErrorMx when the reply cannot be read.
QString ReadMxAnswers(const QByteArray &msg, int pos, int count);
}
