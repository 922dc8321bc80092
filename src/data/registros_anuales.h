#pragma once
// The yearly access and entry logs of the data folder (fixed-column text files)
// and the program's version text. Start-up creates the logs and writes the
// entry line; the history of model actions writes the access lines.

#include <QByteArray>
#include <QString>
#include <exception>

namespace Mmain {
void PonRutasLog();
void CreaLogAcceso();
void CreaLogEntrada();
void LogAcceso(const QString &emp, const QString &modelo, const QString &registro,
               const QString &accion, const QString &extra);
void LogEntrada(const QString &usuario, bool aceptado);
// "Versión: " and the first line of the version file of the program folder.
QString VersionTexto();
// The text after its first point; "0101" without one.
QString VersionNumero();
QString FicheroVersion();
}

// A file of the start-up module that cannot be written or appended to.
class ErrorFicheroInicio : public std::exception {
public:
    explicit ErrorFicheroInicio(QString m) : msg_(std::move(m)), utf8_(msg_.toUtf8()) {}
    const char *what() const noexcept override { return utf8_.constData(); }
    const QString &mensaje() const { return msg_; }
private:
    QString msg_;
    QByteArray utf8_;
};
