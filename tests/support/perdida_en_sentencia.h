#pragma once
// The server lost under one statement: the first statement sent whose text the test
// picks meets the engine's loss (the connection closed on PostgreSQL, a full disk on
// SQLite), once or every time; the faults before are put back at the end of scope.

#include "data/conexion.h"
#include "data/fallos_sentencias.h"

#include <QString>
#include <functional>

class PerdidaEnSentencia {
public:
    PerdidaEnSentencia(Motor motor, std::function<bool(const QString &sql)> elige, bool siempre = false)
    {
        const ModSQL::Fallo fallo = motor == Motor::PostgreSQL ? ModSQL::Fallo::Conexion : ModSQL::Fallo::DiscoLleno;
        antes_ = ModSQL::PonFallos([this, fallo, elige = std::move(elige), siempre](const ModSQL::SentenciaEnviada &x) {
            if ((ocurrida_ && !siempre) || !elige(x.sql))
                return ModSQL::Fallo::Ninguno;
            ocurrida_ = true;
            return fallo;
        });
    }
    ~PerdidaEnSentencia() { ModSQL::PonFallos(antes_); }
    PerdidaEnSentencia(const PerdidaEnSentencia &) = delete;
    PerdidaEnSentencia &operator=(const PerdidaEnSentencia &) = delete;

    bool ocurrida() const { return ocurrida_; }
    // An editor's read of a stored return of the table: not the copy's (SELECT *) nor a
    // probe of the table's columns (1 = 0).
    static bool LecturaDeclaracion(const QString &sql, const QString &tabla)
    {
        return sql.contains(QStringLiteral("FROM ") + tabla + QStringLiteral(" WHERE"), Qt::CaseInsensitive)
               && !sql.startsWith(QStringLiteral("SELECT *")) && !sql.contains(QStringLiteral("1 = 0"));
    }
    // The first words of the box the loss shows.
    static QString aviso(Motor motor)
    {
        return motor == Motor::PostgreSQL ? QStringLiteral("Se ha perdido la conexión con el servidor")
                                          : QStringLiteral("No se puede escribir en la carpeta de datos");
    }

private:
    ModSQL::FallosSentencias antes_;
    bool ocurrida_ = false;
};
