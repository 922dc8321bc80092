#pragma once
// Settings of the mail services: where the resolver configuration is, the DNS
// port and wait, extra certificate authorities for the SMTP client, the
// desktop's mail handler and the archiver. They live in the user's settings
// (QSettings); tests point them at a file of their own.
#include <QSettings>
#include <QString>
#include <memory>

namespace AjustesCorreo {
// The settings store; a file of its own when EstableceFichero named one.
std::unique_ptr<QSettings> Abre();
// Tests: keep the settings in this INI file (empty text: back to the user's settings).
void EstableceFichero(const QString &ruta);

QString Lee(const QString &clave, const QString &defecto = QString());
void Graba(const QString &clave, const QString &valor);
void Borra(const QString &clave);

// Resolver configuration read for the name servers and the domain.
QString FicheroResolver();          // "Correo/Resolver", /etc/resolv.conf
int PuertoDns();                    // "Correo/PuertoDns", 53
int EsperaDnsMs();                  // "Correo/EsperaDnsMs", 5000
// PEM file of certificate authorities trusted besides the system's ones.
QString CertificadosCA();           // "Correo/CertificadosCA"
// The desktop's mail composer and the archiver, started without a shell.
QString ManejadorCorreo();          // "Correo/ManejadorCorreo", xdg-email
QString Archivador();               // "Correo/Archivador", 7z
}
