/*
 * Builds the statement that saves a form's bound controls, and reads the comma-separated lists
 * that tie a control to tables and fields. SentenciaGrabacion sends the control values and then
 * the named extra fields through AnadeCampoSql, which extends one shared column text, value text
 * and parameter list. Names go into the SQL after an identifier check and values are bound, so the
 * n-th "?" must always meet the n-th parameter.
 */
#include "ui/enlace_campos.h"

#include "data/modsql.h"
#include "data/qvarcom.h"

#include <QStringList>
#include <cmath>

namespace ModSQL {

QString CampoDeTabla(const QString &tabla, const QString &tablas, const QString &campos,
                     bool soloPrimero)
{
    QString nombre = tabla;
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto >= 0)
        nombre = nombre.mid(punto + 1);
    if (!tablas.contains(nombre))
        return QString();
    // A list without a comma is not paired by position: tables "A,B" with fields "ID" give "ID"
    // for either table.
    if (!tablas.contains(QLatin1Char(',')) || !campos.contains(QLatin1Char(',')))
        return campos;
    const QStringList ts = tablas.split(QLatin1Char(','));
    const QStringList cs = campos.split(QLatin1Char(','));
    // Pairs the lists by position: "dbo.B" with tables "A,B" and fields "X,Y" gives "Y". With
    // soloPrimero the loop ends after the first pair, so the same call gives an empty text.
    for (int i = 0; i < ts.size() && i < cs.size(); ++i) {
        if (ts.at(i).trimmed() == nombre)
            return cs.at(i).trimmed();
        if (soloPrimero)
            break;
    }
    return QString();
}

bool EsPrimeraTabla(const QString &tabla, const QString &tablas)
{
    if (!tablas.contains(tabla, Qt::CaseInsensitive))
        return false;
    const QString primera = tablas.section(QLatin1Char(','), 0, 0).trimmed();
    return primera.compare(tabla, Qt::CaseInsensitive) == 0;
}

void AnadeCampoSql(const QString &campo, const QString &tipo, const Valor &valor, bool insertar,
                   QString &valores, QString &columnas, Parametros &parametros)
{
    if (!EsIdentificador(campo.trimmed()))
        throw ErrorArgumento(QStringLiteral("Nombre de campo no válido: %1").arg(campo));
    if (insertar)
        columnas += campo + QLatin1Char(',');
    else
        valores += campo + QStringLiteral(" = ");
    const QString t = tipo.toUpper();
    if (t == QLatin1String("D")) {
        QDate d;
        try {
            d = QvaRCom::NuloAFecha(valor);
        } catch (const ErrorTipo &) {
            d = QDate();
        }
        parametros << (QvaRCom::EsFechaCero(d) ? QDate(1900, 1, 1) : d);
    } else if (t == QLatin1String("N")) {
        // Numbers only: a text that is no number stops the save here.
        const double n = QvaRCom::NuloACero(valor).aNumero();
        // Infinity and NaN would otherwise reach the last branch and be bound as doubles.
        if (!std::isfinite(n))
            throw ErrorTipo(QStringLiteral("No coinciden los tipos"));
        // Below 9.0e15 a double holds every whole number exactly, so the cast loses nothing: 12.0
        // is bound as the integer 12, 12.5 stays a double.
        if (n == std::trunc(n) && std::fabs(n) < 9.0e15)
            parametros << qint64(n);
        else
            parametros << n;
    } else {
        parametros << QvaRCom::NuloACadena(valor);
    }
    valores += QStringLiteral("?,");
}

}

namespace ModCtrl {

ModSQL::Sentencia SentenciaGrabacion(const QString &tabla, bool insertar, const QList<CampoControl> &controles,
                                     const QList<CampoExtra> &extras, const QString &condicion,
                                     const ModSQL::Parametros &parametrosCondicion)
{
    if (extras.size() > 255)
        throw ErrorArgumento(QStringLiteral("Subíndice fuera del intervalo"));
    if (!ModSQL::EsIdentificador(tabla.trimmed()))
        throw ErrorArgumento(QStringLiteral("Nombre de tabla no válido: %1").arg(tabla));
    QString valores, columnas;
    ModSQL::Parametros p;
    int n = 0;
    for (const CampoControl &c : controles) {
        ModSQL::AnadeCampoSql(c.campo, c.tipo, c.valor, insertar, valores, columnas, p);
        ++n;
    }
    for (const CampoExtra &e : extras) {
        if (e.nombre.isEmpty())
            continue;
        ModSQL::AnadeCampoSql(e.nombre, e.tipo, e.valor, insertar, valores, columnas, p);
        ++n;
    }
    // Also guards the chop calls below, which rely on at least one field having left its trailing
    // comma.
    if (n == 0)
        throw ErrorArgumento(QStringLiteral("No hay ningún campo que grabar"));
    valores.chop(1);
    if (insertar) {
        columnas.chop(1);
        return {QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas
                    + QStringLiteral(") VALUES (") + valores + QLatin1Char(')'),
                p};
    }
    QString s = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + valores;
    // An empty condition gives an UPDATE without Where, which applies to every row;
    // parametrosCondicion is then left out, as no "?" would take its values.
    if (!condicion.isEmpty()) {
        s += QStringLiteral(" Where ") + condicion;
        p += parametrosCondicion;
    }
    return {s, p};
}

int LongitudCombo(const QString &tag)
{
    // The number is tried first and returned as it stands, zero and negatives included: " 3 "
    // gives 3.
    bool ok = false;
    const int n = tag.trimmed().toInt(&ok);
    if (ok)
        return n;
    if (tag == QLatin1String("T"))
        return 99;
    return 1;
}

}
