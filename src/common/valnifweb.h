#pragma once
// The check of the NIF and name of declared parties against the tax agency's
// census. The request file (the parties, every value escaped for XML, UTF-8)
// stays in the program folder, one per check named by its moment; it is posted
// over HTTPS to the agency's census service (its host a setting, its
// certificate checked) by our own sender, which writes the answer file in the
// form the family's sender wrote it: one line per party, "<"-separated fields
// with %XX escapes (unused, state, NIF, name). The answer becomes a fixed-column
// list that is shown in the text-file viewer.
//
// Settings, section Confi of kardo.ini: "ServidorNifAeat" (host[:port] of the
// service), "EsquemaNifAeat" (host of the published schema), "CertificadosNifAeat"
// (a PEM file of certificate authorities to trust besides the system's),
// "TimeOutNifAeat" (seconds, 60 by default).

#include "data/modsql.h"

#include <QList>
#include <QPair>
#include <QString>

class ClsValNifWeb {
public:
    ClsValNifWeb();

    // The query returns the columns NIF and Nombre, one row per party; opened on conn.
    // Rows with an empty NIF are left out; with none left nothing is sent.
    void ComprobarPorConsulta(const QString &consulta, const QString &conn, const ModSQL::Parametros &p = {});

    QString FicheroRespuesta() const { return respuesta_; }
    QString FicheroLista() const { return lista_; }
    // The request file of the last check.
    QString FicheroPeticion() const { return peticion_; }

    // The service's address and that of its schema, from the settings.
    static QString Servicio();
    static QString Esquema();
    // The request of the parties (NIF, name), each line ended by CR LF.
    static QString Peticion(const QList<QPair<QString, QString>> &partes);
    // XML text of a value: the five special characters as entities, characters
    // XML cannot hold left out.
    static QString EscapaXml(const QString &texto);

private:
    QString respuesta_;
    QString lista_;
    QString peticion_;
};

namespace EnvioNifAeat {
// Posts the request file to the service and writes the answer file; false with
// the reason when the service could not be reached or did not answer.
bool Envia(const QString &ficheroPeticion, const QString &ficheroRespuesta, QString &error);
}
