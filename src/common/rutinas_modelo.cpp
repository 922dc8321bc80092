/*
 * Answers the questions that several tax-model editors share, partly from the database and partly
 * by pure conversion. The company dates and accounting years come from the accounting catalog
 * through small local readers, which one shared routine turns into the start of activity for both
 * public forms. The fiscal year is taken from the current edition, so the results depend on it as
 * well as on the arguments. The conversions below need no database, though the account expansion
 * reads the configured account length and may show a message.
 */
#include "common/rutinas_modelo.h"

#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"

#include <QRegularExpression>

#include <tuple>
#include <utility>

namespace {

const QString kFin = QStringLiteral("\r\n");

// One accounting year of a company. hay tells a missing row from a row that was read, and the
// dates are meaningful only when it is true.
struct Ejercicio {
    QDate inicio, fin;
    bool hay = false;
};

QDate alta(long empresa)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_alta FROM empconta WHERE emp_cod = ? AND apli = 'C'"),
                   ModSQL::Parametros{qint64(empresa)}, Mmain::Valores().ConnZavoruzadi);
    return rs.Eof() ? QvaRCom::FechaCero() : QvaRCom::NuloAFecha(rs.campo(QStringLiteral("emp_alta")));
}

Ejercicio ejercicio(long empresa, int ano)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT feci, fecf FROM ejerconta WHERE emp = ? AND ejer = ?"),
                   {qint64(empresa), ano}, Mmain::Valores().ConnZavoruzadi);
    Ejercicio e;
    if (!rs.Eof()) {
        e.hay = true;
        e.inicio = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("feci")));
        e.fin = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("fecf")));
    }
    return e;
}

// The registration and deregistration dates as stored (invalid without them or without the row).
std::pair<QDate, QDate> altaYBaja(long empresa)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_alta, emp_baja FROM empconta WHERE emp_cod = ? AND apli = 'C'"),
                   ModSQL::Parametros{qint64(empresa)}, Mmain::Valores().ConnZavoruzadi);
    // No row gives two invalid dates, the same answer as two Null columns.
    if (rs.Eof())
        return {};
    // Null is tested before the conversion so that the caller receives an invalid date rather than
    // whatever NuloAFecha makes of a Null.
    const auto fecha = [&](const char *c) { return rs.campo(QLatin1String(c)).esNulo() ? QDate() : QvaRCom::NuloAFecha(rs.campo(QLatin1String(c))); };
    return {fecha("emp_alta"), fecha("emp_baja")};
}

// The start date of both forms from the registration date (the zero date for none); the
// accounting year read for the flag.
QDate inicioActividad(long empresa, const QDate &registro, Ejercicio &e)
{
    // For 2021, a registration on 10 May 2021 is returned as it is. One of 2015 gives way to the
    // start of the accounting year: 1 March 2021 stands, but 1 July 2020 becomes 1 January 2021.
    const int ano = Edition::actual().ano();
    QDate r = registro;
    const bool delAno = !QvaRCom::EsFechaCero(r) && r.year() == ano;
    // Read even when the registration date already decides the result, because both callers derive
    // their flag from e afterwards.
    e = ejercicio(empresa, ano);
    if (!delAno && e.hay)
        r = e.inicio;
    // Catches a missing registration without an accounting year, an accounting year with no start
    // date, and any date before the fiscal year. A later year passes through unchanged.
    if (QvaRCom::EsFechaCero(r) || r.year() < ano)
        r = QDate(ano, 1, 1);
    return r;
}
QDate inicioActividad(long empresa, Ejercicio &e) { return inicioActividad(empresa, alta(empresa), e); }

bool esNumero(const QString &s)
{
    // ASCII digits only, at least one, so the empty text is not a number. ExpandeCuenta relies on
    // that to leave an empty account without its prefix.
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

}

namespace ComunI {

bool PruebaConexion(const QString &catalogo)
{
    try {
        // Failures to connect surface as exceptions, and the caller only wants a yes or no, so
        // they are turned into false here.
        return ModSQL::ExisteBaseDatos(catalogo, Mmain::Valores().ConnModelos);
    } catch (const std::exception &) {
        return false;
    }
}

bool CompruebaEmpresasCif(const QString &modelo, int periodo, const QString &nif)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Column and table names cannot be bound as parameters, so these two pass through
    // IdentificadorSeguro before they are pasted into the text. The values are bound.
    const QString marca = IdentificadorSeguro(QStringLiteral("emp") + modelo);
    ModSQL::Parametros p{nif};
    // The missing return is looked for by company and regime together, so a company with two
    // regimes can appear in the list twice, once for each.
    QString sql = QStringLiteral("SELECT DISTINCT empcod, regimen FROM empresas WHERE empcif = ? AND COALESCE(") + marca
                + QStringLiteral(", '') = 'S' AND NOT EXISTS (SELECT 1 FROM modelos.") + IdentificadorSeguro(RegistroModelos::Tabla(modelo))
                + QStringLiteral(" m WHERE m.emp = CAST(empresas.empcod AS INTEGER) AND m.reg = empresas.regimen");
    // The parameters are positional: the company's NIF, the period when there is one, the year,
    // and the NIF again for the return. The period's condition and its value must be added
    // together and before the year.
    if (modelo != QLatin1String("190")) {
        sql += QStringLiteral(" AND m.per = ?");
        p << periodo;
    }
    sql += QStringLiteral(" AND m.apli = 'N' AND m.ano = ? AND m.cif = ?) ORDER BY empcod, regimen");
    p << Edition::actual().ano() << nif;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnOrigen);
    if (rs.Eof())
        return true;
    QString lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas += QStringLiteral("Empresa: ") + QvaRCom::NuloACadena(rs.campo(QStringLiteral("empcod")))
                + QStringLiteral(" - Regimen: ") + QvaRCom::NuloACadena(rs.campo(QStringLiteral("regimen"))) + kFin;
    Mensaje(QStringLiteral("Imposible generar el fichero del modelo ") + modelo + kFin + QStringLiteral(" del ")
                + QString::number(periodo) + QStringLiteral("º trimestre del cif ") + nif + kFin + kFin
                + QStringLiteral("Las siguientes empresas están sin generar ") + kFin + kFin + lineas,
            vbInformation);
    return false;
}

QDate FechaInicioActividad(long empresa, bool &ejercicioPartido)
{
    ejercicioPartido = false;
    Ejercicio e;
    const QDate r = inicioActividad(empresa, e);
    const int ano = Edition::actual().ano();
    // Without an accounting year on record the flag stays false, as nothing shows that it differs
    // from the calendar year.
    if (e.hay)
        ejercicioPartido = e.inicio != QDate(ano, 1, 1) || e.fin != QDate(ano, 12, 31);
    return r;
}

QDate FechaInicioActividad347(long empresa, bool &inicioAnterior)
{
    QDate alta, baja;
    return FechaInicioActividad347(empresa, inicioAnterior, alta, baja);
}

QDate FechaInicioActividad347(long empresa, bool &inicioAnterior, QDate &alta, QDate &baja)
{
    inicioAnterior = false;
    std::tie(alta, baja) = altaYBaja(empresa);
    Ejercicio e;
    // The calculation expects the zero date for "none", while alta itself stays invalid for the
    // caller, who can then tell that no date is stored.
    const QDate r = inicioActividad(empresa, alta.isValid() ? alta : QvaRCom::FechaCero(), e);
    // Only a start in the year just before counts: for 2021, 1 July 2020 sets the flag and 1 July
    // 2019 does not.
    if (e.hay)
        inicioAnterior = !QvaRCom::EsFechaCero(e.inicio) && e.inicio.year() == Edition::actual().ano() - 1;
    return r;
}

bool ExisteCampoRs(const QString &campo, const Recordset &rs)
{
    // The order matters: the field and the row are asked about only once the recordset is known to
    // be open.
    return rs.estaAbierto() && rs.tieneCampo(campo) && !rs.Eof();
}

void TraspasoAnoAnterior(const QString &modelo, long empresa, const QString &nifEmpresa)
{
    const QString texto =
        QStringLiteral("Desde esta utilidad se traspasan a este año los declarados en el modelo ") + modelo
        + QStringLiteral(" desde la declaración del año anterior.") + kFin + kFin + QStringLiteral("Dos posibles orígenes:") + kFin
        + kFin + QStringLiteral("-El modelo cumplimentado con el programa en el año anterior.") + kFin
        + QStringLiteral("(Pulse directamente en la opción de importar)") + kFin + kFin
        + QStringLiteral("-El fichero de presentación telemática (formato BOE) en caso de haber efectuado la presentación "
                         "desde otra aplicación.")
        + kFin
        + QStringLiteral("(Para usar esta opción marque la casilla correspondiente y seleccione el fichero con la lupa)")
        + kFin + kFin
        + QStringLiteral("El usuario se responsabiliza en todo caso de actualizar los datos traspasados y de cumplimentar "
                         "los datos económicos manualmente.");
    // Only the first button, "Aceptar", goes on to the import. The second is the default, so
    // pressing Enter by reflex does not start it.
    if (Pregunta(texto, QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar"), QString(), QString(), vbDefaultButton2,
                 QString(), true, 5)
        != 1)
        return;
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmImp"), {{QStringLiteral("Modelo"), modelo},
                                                          {QStringLiteral("Emp"), qint64(empresa)},
                                                          {QStringLiteral("CifE"), nifEmpresa}});
}

QString FormatoEpigrafe(const QString &codigo)
{
    QString s = codigo;
    // Only the first point is removed. "65.9" becomes "659" and returns without a point, and
    // "65911" is cut to "659.1" because one character is kept after the third.
    const qsizetype punto = s.indexOf(QLatin1Char('.'));
    if (punto < 0)
        s = s.trimmed();
    else
        s.remove(punto, 1);
    if (s.size() <= 3)
        return s;
    const QString t = s.trimmed();
    return t.left(3) + QLatin1Char('.') + t.mid(3, 1);
}

QString SoloLetrasYDigitos(const QString &texto)
{
    QString r;
    // Lower-case letters are dropped, not converted: "Abc-12" gives "A12". Text whose letters must
    // survive has to be in upper case beforehand.
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            r += c;
    }
    return r;
}

int Periodo349(int situacion)
{
    switch (situacion) {
    case 2:
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return situacion;
    }
}

QString TipoIdentificacion(QString &identificador)
{
    identificador = identificador.trimmed();
    const QString &id = identificador;
    const QString mayus = id.toUpper();
    // These words must be recognised first: they begin with two letters, and the test further down
    // would class them as "2".
    if (mayus.left(7) == QLatin1String("CONTADO") || mayus == QLatin1String("REGULARIZ")
        || mayus == QLatin1String("RETENCION"))
        return QStringLiteral("9");
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. An empty piece
    // is not a digit, so an empty identifier ends up as "2".
    const auto digito = [](const QString &c) { return c.size() == 1 && c.at(0).isDigit() && c.at(0).unicode() < 128; };
    const QString primero = id.left(1), segundo = id.mid(1, 1), ultimo = id.right(1);
    // "12345678Z" leaves here with "1". "X1234567L" passes this test and the next, as its second
    // character is a digit, and gets "6" from the letter test.
    if (digito(primero) && !digito(ultimo))
        return QStringLiteral("1");
    if ((digito(primero) && digito(ultimo)) || (!digito(primero) && !digito(segundo)))
        return QStringLiteral("2");
    if (Mutilidades::EsLetraNie(primero)) {
        const QString l = primero.toUpper();
        return l == QLatin1String("X") || l == QLatin1String("Y") || l == QLatin1String("Z") ? QStringLiteral("6") : l;
    }
    return QStringLiteral("9");
}

QString ExpandeCuenta(QString &cuenta, const QString &prefijo)
{
    // The prefix is added before the range check, so the short number "05" is accepted under
    // "430000" although it would be refused alone.
    if (prefijo.size() > 5 && !cuenta.contains(QLatin1Char('.')) && cuenta != prefijo && cuenta.size() <= 5
        && esNumero(cuenta))
        cuenta = prefijo + QLatin1Char('.') + cuenta;
    if (cuenta.isEmpty() || (cuenta.at(0) < QLatin1Char('1') && cuenta.at(0) != QLatin1Char('%'))) {
        Mensaje(QStringLiteral("La cuenta está fuera de Rango"), vbInformation);
        cuenta.clear();
        return QString();
    }
    const int d = Mmain::Valores().DigitosCuenta;
    if (d <= 0)
        return cuenta;
    cuenta = cuenta.left(d);
    static const QRegularExpression numero(QStringLiteral("^[0-9]+([.,][0-9]*)*$"));
    qsizetype sep = cuenta.indexOf(QLatin1Char('.'));
    if (sep < 0)
        sep = cuenta.indexOf(QLatin1Char(','));
    // Text that is not digits and separators, such as a pattern with "%", is returned merely cut
    // to the account length.
    if (sep < 0 || !numero.match(cuenta).hasMatch())
        return cuenta;
    // n is the length without this separator, so d - n zeros fill the gap exactly. With d = 8,
    // "43.5" has n = 3 and takes five zeros: "43000005". A second pass happens only when a comma
    // stands before the point, since separators to the right are removed at once.
    while (sep >= 0) {
        const int n = int(cuenta.trimmed().size()) - 1;
        QString despues = cuenta.mid(sep + 1);
        despues.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        cuenta = (cuenta.left(sep) + QString(std::max(0, d - n), QLatin1Char('0')) + despues).left(d);
        sep = cuenta.indexOf(QLatin1Char(','));
    }
    return cuenta;
}

double CalculoInteres(int diasComputados, int diasOtroUso, bool revisado, double valorCatastral, int diasAno,
                      double porcentajeOtroUso)
{
    if ((diasComputados == 0 && diasOtroUso == 0) || diasAno <= 0)
        return 0;
    const double tipo = revisado ? 0.011 : 0.02;
    // The days of other use are part of diasComputados and are subtracted here. With 365 days, 65
    // of them at 50 %, a revised value of 100000 and a year of 365, the parts are 904.11 and
    // 97.95. Their unrounded sum gives 1002.05.
    const double propio = (diasComputados - diasOtroUso) * valorCatastral * tipo / diasAno;
    const double otro = porcentajeOtroUso * (diasOtroUso * valorCatastral * tipo / diasAno) / 100.0;
    return QvaRCom::Redondea(propio + otro, 2);
}

}
