#pragma once
// The data-access error: the number and description the caller receives after
// the error path has run, with the failed statement's text.

#include <QString>
#include <exception>

class ErrorSql : public std::exception {
public:
    // Numbers the callers test; the driver's own codes are mapped onto these.
    static constexpr qint32 kObjetoDesconocido = -2147217865;  // 0x80040E37
    static constexpr qint32 kErrorSintaxis = -2147217900;      // 0x80040E14
    static constexpr qint32 kNoConecta = -2147467259;           // 0x80004005
    static constexpr qint32 kTiempoAgotado = -2147217871;       // 0x80040E31
    static constexpr qint32 kRestriccion = -2147217873;         // 0x80040E2F
    static constexpr qint32 kDatoNoValido = -2147217913;        // 0x80040E07: a value the engine cannot take

    ErrorSql(qint32 numero, QString descripcion, QString sentencia = QString())
        : numero_(numero), descripcion_(std::move(descripcion)), sentencia_(std::move(sentencia)),
          utf8_(QStringLiteral("%1: %2").arg(numero_).arg(descripcion_).toUtf8()) {}

    qint32 numero() const { return numero_; }
    const QString &descripcion() const { return descripcion_; }
    const QString &sentencia() const { return sentencia_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    qint32 numero_;
    QString descripcion_;
    QString sentencia_;
    QByteArray utf8_;
};

// "Cerrar el programa" in the SQL-error window: the program ends; nothing after runs.
class FinPrograma : public std::exception {
public:
    const char *what() const noexcept override { return "fin del programa"; }
};
