/*
 * Turns the rows of two stored procedures into letters about the 347, for one company or for a
 * range, and prints, previews, exports or mails them. A run goes from a list of call values to the
 * procedure's rows, then to a flat recordset of letter lines that the report engine lays out. The
 * PDF export first finds who gets a letter, then runs the procedure again for each party. Report
 * parameters and formulas travel in the shared list of Mmain::Informes(), which must be filled
 * before a range export reads its range back. For one company the parties come from the table
 * carta347, emptied before each export run.
 */
#include "models/m347/cartas347.h"

#include "data/procedimientos.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m347/clsrel347.h"
#include "reporting/listasinforme.h"
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaType>
#include <QSet>
#include <cmath>

namespace Cartas347 {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))).trimmed(); }
// A null amount reads as 0, so the tests against 0 further down treat null and zero alike.
double numero(const Recordset &rs, const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); }
QString blancoSiVacio(const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t.trimmed(); }

bool esAdministrador() { return Mmain::Valores().CodUsu == Mmain::UsuarioAdministrador(); }

// Pairs values with names by position, so the names must follow the order in which the Parametros
// functions list the values. A name beyond the last value gets no entry, and values beyond the
// last name are ignored.
QVariantMap nombrados(const QVariantList &valores, std::initializer_list<const char *> nombres)
{
    QVariantMap m;
    int i = 0;
    for (const char *n : nombres) {
        if (i < valores.size())
            m.insert(QLatin1String(n), valores.at(i));
        ++i;
    }
    return m;
}

// An amount of a letter as the report shows amounts: thousands with a point, two
// decimals after a comma; none stays empty.
QVariant importe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const double d = v.toDouble();
    // Rounding to whole cents before the split lets a carry reach the integer part: 2.999 gives
    // 300 cents and prints "3,00". The sign is left out here and put back at the end.
    const qint64 centimos = qRound64(std::abs(d) * 100);
    QString entera = QString::number(centimos / 100);
    // Points go in from the right, so an insertion does not shift the positions still to come:
    // "1234567" gets one at 4, then one at 1, and becomes "1.234.567". With three digits or fewer
    // the loop does not run.
    for (qsizetype i = entera.size() - 3; i > 0; i -= 3)
        entera.insert(i, QLatin1Char('.'));
    const QString t = entera + QLatin1Char(',') + QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
    // An amount that rounds to zero loses its minus sign: -0.004 prints "0,00", not "-0,00".
    return d < 0 && centimos != 0 ? QLatin1Char('-') + t : t;
}

// The rows of a letter being built. The amounts go as text, so that the first
// line of amounts of each letter is the headings of their columns.
struct Lineas {
    QList<QVector<QVariant>> filas;
    // Starts empty, which matches no letter, because a letter's key contains at least the "|"
    // between company and NIF.
    QString conCabecera;   // the letter whose amounts have their headings already
    void linea(const QString &carta, const QString &asunto, const QString &t)
    {
        // Null amounts, not zeros, keep the amount columns of a text line blank. The eight cells
        // follow the column order declared at the end of LineasCartas.
        filas << QVector<QVariant>{carta, asunto, t, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    }
    void importes(const QString &carta, const QString &asunto, const QString &t, const QVariant &q1, const QVariant &q2,
                  const QVariant &q3, const QVariant &q4, const QVariant &total)
    {
        // The headings go in when the letter changes, just before its first amounts. Later amount
        // lines of the same letter find the key already noted and add only themselves.
        if (conCabecera != carta) {
            conCabecera = carta;
            filas << QVector<QVariant>{carta, asunto, QString(), QStringLiteral("1T"), QStringLiteral("2T"),
                                       QStringLiteral("3T"), QStringLiteral("4T"), QStringLiteral("Total")};
        }
        filas << QVector<QVariant>{carta, asunto, t, importe(q1), importe(q2), importe(q3), importe(q4), importe(total)};
    }
};

// Clears what an earlier report left in the shared list. It has to run before LlenaParametros and
// ponFormulas, as it would wipe what they write.
void limpiaListas()
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamFormulas();
    l.vaciaParamInforme();
}

void ponFormulas(bool cabecera)
{
    ListasInforme &l = Mmain::Informes();
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Cabe"), Valor(cabecera ? QStringLiteral("S") : QStringLiteral("N"))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Fecha"), Valor(FechaCarta(QDate::currentDate()))};
}

// The range of an export of ranges: positions 1 to 4 of the report-parameter list.
QVariantList rangoDeLista(const QString &textoLibre)
{
    // Reads back what ListarExterno stored through LlenaParametros: companies in positions 1 and
    // 2, NIFs in 3 and 4. Year and application come from the current session instead, and the free
    // text from the request.
    const ListasInforme &l = Mmain::Informes();
    auto val = [&](int k) { return l.ParamInforme.at(k).valor; };
    return ParametrosExterno(long(QvaRCom::NuloACero(val(1)).aNumero()), long(QvaRCom::NuloACero(val(2)).aNumero()),
                             QvaRCom::NuloACadena(val(3)), QvaRCom::NuloACadena(val(4)), Edition::actual().ano(),
                             Mmain::Valores().Apli, textoLibre);
}

}

QString ArchivoTexto()
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString carpeta = v.Apli == QLatin1String("C") ? v.RutaDatConta : v.RutaDatKex;
    return QDir(carpeta).filePath(QStringLiteral("Texto347.txt"));
}

QString LeeTextoLibre()
{
    const QString ruta = ArchivoTexto();
    QFileInfo fi(ruta);
    if (!fi.isFile())
        return QString();
    if (fi.size() == 0) {
        QFile::remove(ruta);
        return QString();
    }
    return TextoAnsi::LeeArchivo(ruta).trimmed();
}

void GuardaTextoLibre(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    const QString ruta = ArchivoTexto();
    QFile::remove(ruta);
    TextoAnsi::EscribeArchivo(ruta, t);
}

bool CabeceraRecordada()
{
    // Trimmed and upper-cased, so a hand-edited "s" also counts as yes; any other value, or none,
    // means no header.
    return FicIni::LeerValorIni(QStringLiteral("Cartas347"), QStringLiteral("Cabecera"), Mmain::IniKardo()).trimmed().toUpper()
        == QLatin1String("S");
}

void RecuerdaCabecera(bool cabecera)
{
    FicIni::GrabarValorIni(QStringLiteral("Cartas347"), QStringLiteral("Cabecera"), cabecera ? QStringLiteral("S") : QStringLiteral("N"),
                           Mmain::IniKardo());
}

QString FechaCarta(const QDate &fecha)
{
    // The month comes from the Spanish locale whatever the language of the computer, and the day
    // carries no leading zero.
    return QString::number(fecha.day()) + QStringLiteral(" de ") + QLocale(QLocale::Spanish).standaloneMonthName(fecha.month())
           + QStringLiteral(" de ") + QString::number(fecha.year());
}

QVariantList ParametrosEmpresa(long emp, int ano, const QString &apli, const QString &textoLibre, bool dejaTabla)
{
    // The order is a contract with the names in NombradosEmpresa: the fifth value is "tabla", the
    // sixth "uno" and the seventh "nif". The company is cast to qint64 because QVariant has no
    // constructor for long and the call would be ambiguous.
    return {qint64(emp), ano, apli, blancoSiVacio(textoLibre), dejaTabla ? QStringLiteral("S") : QStringLiteral("N"),
            QStringLiteral("N"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
}

QVariantList ParametrosParte(long emp, int ano, const QString &apli, const QString &textoLibre, const QString &nif)
{
    // Same nine positions as ParametrosEmpresa, but "tabla" goes as a blank, "uno" as "S" and
    // "nif" holds the party, which restricts the call to one letter.
    return {qint64(emp), ano, apli, blancoSiVacio(textoLibre), QStringLiteral(" "), QStringLiteral("S"), nif,
            QStringLiteral(" "), QStringLiteral("N")};
}

QVariantList ParametrosExterno(long empIni, long empFin, const QString &nifIni, const QString &nifFin, int ano,
                               const QString &apli, const QString &textoLibre)
{
    return {qint64(empIni), qint64(empFin), nifIni, nifFin, ano, apli, blancoSiVacio(textoLibre)};
}

QString Sentencia(const QString &procedimiento, const QVariantList &valores)
{
    QStringList partes;
    // The type of the value decides, not its content: a NIF made only of digits is still a QString
    // and goes through ModSQL::Texto. Anything else is written as a whole number, so a value with
    // decimals would lose them.
    for (const QVariant &v : valores)
        partes << (v.typeId() == QMetaType::QString ? ModSQL::Texto(v.toString()) : QString::number(v.toLongLong()));
    return QStringLiteral("EXEC ") + procedimiento + QLatin1Char(' ') + partes.join(QLatin1Char(','));
}

QVariantMap NombradosEmpresa(const QVariantList &valores)
{
    QVariantMap m = nombrados(valores, {"emp", "ano", "apli", "texto", "tabla", "uno", "nif", "p8", "p9"});
    // The computer is not one of the nine values, so it is added by name. BorraTablaCartas and
    // DestinatariosEmpresa filter carta347 by this same value in "usu".
    m.insert(QStringLiteral("equipo"), Mmain::Valores().Equipo);
    return m;
}

QVariantMap NombradosExterno(const QVariantList &valores)
{
    QVariantMap m = nombrados(valores, {"empini", "empfin", "nifini", "niffin", "ano", "apli", "texto"});
    m.insert(QStringLiteral("usuario"), Mmain::Valores().CodUsu);
    m.insert(QStringLiteral("admin"), esAdministrador() ? QStringLiteral("S") : QStringLiteral("N"));
    return m;
}

void LlenaParametros(const QVariantList &valores, const QList<int> &enteros)
{
    ListasInforme &l = Mmain::Informes();
    // Values start at index 0 but report positions at 1, so value 0 lands in position 1. A list
    // shorter than the values takes what fits and the rest is dropped. Positions named in enteros
    // get type 2, the others type 0.
    for (int i = 0; i < valores.size() && i + 1 < int(l.ParamInforme.size()); ++i)
        l.ParamInforme[i + 1] = ParametroInforme{enteros.contains(i + 1) ? 2 : 0, Valor::desdeVariant(valores.at(i))};
}

bool EjecutaEmpresa(Recordset &rs, const QVariantList &valores)
{
    const QString conn = Mmain::Valores().ConnModelos;
    // The procedure is created again on every call, so an export of ten parties does it for each
    // PDF as well as for the first run.
    if (!ComunI::CreaProcedimiento(kProcEmpresa, conn, true, QString()))
        return false;
    RegistroProcedimientos::ejecuta(rs, conn, kProcEmpresa, NombradosEmpresa(valores));
    return true;
}

bool EjecutaExterno(Recordset &rs, const QVariantList &valores)
{
    const QString conn = Mmain::Valores().ConnModelos;
    if (!ComunI::CreaProcedimiento(kProcExterno, conn, true, QStringLiteral("I")))
        return false;
    RegistroProcedimientos::ejecuta(rs, conn, kProcExterno, NombradosExterno(valores));
    return true;
}

bool HayDeclarados(long emp, int ano, const QString &apli)
{
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347 WHERE emp = ? AND ano = ? AND apli = ? AND "
                                                 "COALESCE(b347_cod, 999999) <> 999999"),
                                  {qint64(emp), ano, apli}, Mmain::Valores().ConnModelos);
}

void BorraTablaCartas(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Rows are deleted for this computer only, which leaves the lists of other computers alone.
    // Without this step before an export, parties of an earlier run could still get a letter.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM carta347 WHERE usu = ? AND emp = ?"), {v.Equipo, qint64(emp)}, v.ConnModelos);
}

QList<Destinatario> DestinatariosEmpresa(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp, cif, b347_nif, b347_nom, dir_email FROM carta347 WHERE usu = ? AND emp = ? "
                                  "ORDER BY b347_nif"),
                   {v.Equipo, qint64(emp)}, v.ConnModelos);
    QList<Destinatario> r;
    QSet<QString> vistos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "b347_nif");
        // A party can have several rows; the first one gives the name and e-mail, and the rest are
        // skipped. The comparison uses the trimmed NIF. The company name is not read from
        // carta347, so nomEmp stays empty.
        if (vistos.contains(nif))
            continue;
        vistos.insert(nif);
        r << Destinatario{long(numero(rs, "emp")), texto(rs, "cif"), QString(), nif, texto(rs, "b347_nom"), texto(rs, "dir_email")};
    }
    return r;
}

QList<Destinatario> DestinatariosDe(Recordset &rs)
{
    QList<Destinatario> r;
    QSet<QString> vistos;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const long emp = long(numero(rs, "emp"));
        const QString nif = texto(rs, "b347_nif");
        // The company is part of the key because a party declared by two companies gets two
        // letters. The bar keeps pairs apart that would otherwise join alike: 1 with "23X" and 12
        // with "3X".
        const QString clave = QString::number(emp) + QLatin1Char('|') + nif;
        if (vistos.contains(clave))
            continue;
        vistos.insert(clave);
        r << Destinatario{emp, texto(rs, "cif"), texto(rs, "nomemp"), nif, texto(rs, "b347_nom"), texto(rs, "dir_email")};
    }
    return r;
}

// Walks the rows once and starts a new letter whenever company or NIF changes. The rows of one
// letter must therefore come together; the order given by the procedure is kept and nothing is
// sorted here. No rows give a recordset with its columns and no lines.
Recordset LineasCartas(Recordset &rs, bool cabecera, const QString &fecha)
{
    Lineas l;
    const QString ano = QString::number(Edition::actual().ano());
    QString actual;
    QString carta, asunto;
    // Writes the closing of the letter in progress. It captures carta and asunto by reference, so
    // it must be called before they take the values of the next letter. On the first row actual is
    // still empty and nothing is written.
    auto cierra = [&] {
        if (actual.isEmpty())
            return;
        l.linea(carta, asunto, QString());
        l.linea(carta, asunto, QStringLiteral("Atentamente,"));
    };
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString emp = QString::number(qint64(numero(rs, "emp")));
        const QString nif = texto(rs, "b347_nif");
        const QString clave = emp + QLatin1Char('|') + nif;
        if (clave != actual) {
            cierra();
            actual = clave;
            carta = clave;
            asunto = QStringLiteral("Modelo 347 del ejercicio ") + ano + QStringLiteral(" - ") + texto(rs, "b347_nom")
                     + QStringLiteral(" (") + nif + QLatin1Char(')');
            if (cabecera) {
                l.linea(carta, asunto, texto(rs, "nomemp"));
                l.linea(carta, asunto, texto(rs, "diremp"));
                l.linea(carta, asunto, texto(rs, "pobemp"));
                l.linea(carta, asunto, QStringLiteral("NIF: ") + texto(rs, "cif"));
                l.linea(carta, asunto, QString());
            }
            l.linea(carta, asunto, texto(rs, "b347_nom"));
            l.linea(carta, asunto, texto(rs, "dirdec"));
            l.linea(carta, asunto, texto(rs, "pobdec"));
            l.linea(carta, asunto, QStringLiteral("NIF: ") + nif);
            l.linea(carta, asunto, QString());
            l.linea(carta, asunto, fecha);
            l.linea(carta, asunto, QString());
            l.linea(carta, asunto, QStringLiteral("Muy señores nuestros:"));
            l.linea(carta, asunto,
                    QStringLiteral("Les comunicamos los importes que hemos incluido a su nombre en la declaración anual de "
                                   "operaciones con terceras personas (modelo 347) del ejercicio ")
                        + ano + QLatin1Char(':'));
            // The free text comes back in the procedure's rows. An empty one was sent as a single
            // blank, which trimming turns back into empty, so the letter gets neither the
            // paragraph nor its spacing line.
            const QString libre = texto(rs, "texto");
            if (!libre.isEmpty()) {
                l.linea(carta, asunto, QString());
                // One report line per typed line; trimming also removes the carriage return left
                // by Windows line ends.
                for (const QString &t : libre.split(QLatin1Char('\n')))
                    l.linea(carta, asunto, t.trimmed());
            }
            l.linea(carta, asunto, QString());
        }
        const QString cla = texto(rs, "b347_cla");
        const QString des = Rel347::DescripcionClave(cla);
        // A key without a description is shown as its raw code.
        l.importes(carta, asunto, QStringLiteral("Clave ") + (des.isEmpty() ? cla : des), numero(rs, "b347_imp1t"),
                   numero(rs, "b347_imp2t"), numero(rs, "b347_imp3t"), numero(rs, "b347_imp4t"), numero(rs, "b347_imp"));
        // The detail lines depend on their total being other than zero, so a negative total prints
        // too.
        if (numero(rs, "b347_impinm") != 0)
            l.importes(carta, asunto, QStringLiteral("   Transmisión de inmuebles"), numero(rs, "b347_impinm1t"),
                       numero(rs, "b347_impinm2t"), numero(rs, "b347_impinm3t"), numero(rs, "b347_impinm4t"),
                       numero(rs, "b347_impinm"));
        // Only a total is printed for this amount; the null quarters become empty cells through
        // importe, where zeros would print "0,00".
        if (numero(rs, "b347_impcritc") != 0)
            l.importes(carta, asunto, QStringLiteral("   Importe devengado en criterio de caja"), QVariant(), QVariant(),
                       QVariant(), QVariant(), numero(rs, "b347_impcritc"));
        if (numero(rs, "b347_impmet") != 0) {
            const QString ej = texto(rs, "b347_metejer");
            // The year of the cash received is added in brackets only when there is one; empty and
            // "0" both count as none.
            l.importes(carta, asunto,
                       QStringLiteral("   Importe percibido en metálico")
                           + (ej.isEmpty() || ej == QLatin1String("0") ? QString() : QStringLiteral(" (ejercicio ") + ej + QLatin1Char(')')),
                       QVariant(), QVariant(), QVariant(), QVariant(), numero(rs, "b347_impmet"));
        }
    }
    // The loop closes a letter only when the next one begins, so the last letter is closed here.
    cierra();
    Recordset r;
    const int t = QMetaType::QString;
    // All eight columns are text because the headings "1T" to "Total" stand in the same columns as
    // the amounts.
    r.abre({QStringLiteral("carta"), QStringLiteral("asunto"), QStringLiteral("texto"), QStringLiteral("imp1t"),
            QStringLiteral("imp2t"), QStringLiteral("imp3t"), QStringLiteral("imp4t"), QStringLiteral("total")},
           {t, t, t, t, t, t, t, t}, l.filas);
    return r;
}

bool PdfCarta(const PeticionCartas &p, const Destinatario &d, const QString &archivo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    const bool externo = p.Modelo == QLatin1String("347Externo");
    // Runs the procedure for this party alone. A range call has no single-party form, so company
    // and NIF are given as both start and end of the range.
    const bool ok = externo ? EjecutaExterno(rs, ParametrosExterno(d.emp, d.emp, d.nif, d.nif, ano, v.Apli, p.TextoLibre))
                            : EjecutaEmpresa(rs, ParametrosParte(p.Empresa, ano, v.Apli, p.TextoLibre, d.nif));
    if (!ok)
        return false;
    Recordset lineas = LineasCartas(rs, p.Cabe347 == QLatin1String("S"), FechaCarta(QDate::currentDate()));
    ListasInforme &l = Mmain::Informes();
    // A copy, taken because ponFormulas writes to the shared list. It is put back on success and
    // on a report error alike, so the caller finds its own formulas again.
    const auto formulas = l.ParamFormulas;
    ponFormulas(p.Cabe347 == QLatin1String("S"));
    try {
        MICristal::ExportaFilasPdf(lineas, p.NomInf, archivo);
    } catch (const ErrorInforme &e) {
        l.ParamFormulas = formulas;
        ComunI::Mensaje(e.descripcion, ComunI::vbInformation);
        return false;
    }
    l.ParamFormulas = formulas;
    return true;
}

QStringList ExportaPdf(const PeticionCartas &p, const QString &carpetaDada, bool *cancelado)
{
    // Cleared first so that the caller can tell a cancelled choice from the other empty results,
    // such as no parties or a first letter that failed.
    if (cancelado)
        *cancelado = false;
    QList<Destinatario> destinatarios;
    if (p.Modelo == QLatin1String("347Externo")) {
        Recordset rs;
        // A first run over the whole range serves just to learn the parties; its rows are not
        // printed.
        if (!EjecutaExterno(rs, rangoDeLista(p.TextoLibre)))
            return {};
        destinatarios = DestinatariosDe(rs);
    } else {
        // Relies on the run that ListarEmpresa has just made with "tabla" set to "S".
        destinatarios = DestinatariosEmpresa(p.Empresa);
    }
    if (destinatarios.isEmpty()) {
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return {};
    }
    QString carpeta = carpetaDada;
    if (carpeta.isEmpty())
        carpeta = interaccion().eligeCarpeta(QStringLiteral("Seleccione la carpeta de las cartas en PDF"));
    // A folder that does not exist is treated like a dialog closed without a choice.
    if (carpeta.trimmed().isEmpty() || !QFileInfo(carpeta).isDir()) {
        if (cancelado)
            *cancelado = true;
        return {};
    }
    QStringList escritos;
    for (const Destinatario &d : destinatarios) {
        // The file name from the data: letters and digits only, inside the folder chosen.
        const QString nombre = QString::number(d.emp) + QLatin1Char('_') + ModSQL::SoloLetrasYDigitos(d.nif) + QStringLiteral(".pdf");
        const QString archivo = QDir(carpeta).filePath(nombre);
        // The first failure stops the export. The files written before it stay on disk and are
        // returned: if the third of five fails, the result holds two.
        if (!PdfCarta(p, d, archivo))
            break;
        escritos << archivo;
    }
    return escritos;
}

namespace {
EnvioCorreo &envio()
{
    // Built on first use, so the mail services can install theirs at any point of start-up. Until
    // then it is an empty function, which tests as false.
    static EnvioCorreo f;
    return f;
}
}

void InstalaEnvioCorreo(EnvioCorreo f) { envio() = std::move(f); }

bool EnviaCorreo(const PeticionCartas &p)
{
    if (envio())
        return envio()(p);
    ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: frmExportPDF"), ComunI::vbInformation);
    return false;
}

namespace {

// The handover of the letters to the export or the mail; false when it was cancelled.
bool entrega(const PeticionCartas &p)
{
    // Where the export and send window is offered (the 2020 edition, or development
    // mode), the file export goes through it as well.
    const bool ventana = envio() && (Edition::actual().es2020() || ModoDesarrollo::activo());
    // Mail always goes to EnviaCorreo, which tells the user when no service is installed. A file
    // export goes there only with a service installed, since ventana requires one; otherwise the
    // PDFs are written here.
    if (p.EnvioMail || ventana)
        return EnviaCorreo(p);
    bool cancelado = false;
    const QStringList escritos = ExportaPdf(p, QString(), &cancelado);
    if (cancelado)
        ComunI::Mensaje(QStringLiteral("Proceso cancelado por el usuario"), ComunI::vbInformation);
    // No message here: a cancelled choice was reported just above, and ExportaPdf reports a lack
    // of parties itself.
    if (escritos.isEmpty())
        return false;
    ComunI::Mensaje(QStringLiteral("Se han exportado %1 cartas en PDF a la carpeta:\r\n").arg(escritos.size())
                        + QDir::toNativeSeparators(QFileInfo(escritos.first()).absolutePath()),
                    ComunI::vbInformation);
    return true;
}

bool exporta(const QString &accion) { return accion == QLatin1String("F") || accion == QLatin1String("E"); }

}

bool ListarEmpresa(long emp, const QString &accion, const QString &textoLibre, bool cabecera)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    try {
        // Kept before anything else, so the typed text survives even if the run then finds no data
        // or fails.
        GuardaTextoLibre(textoLibre);
        if (exporta(accion))
            BorraTablaCartas(emp);
        limpiaListas();
        // Only the file and mail actions ask for the parties to be left in carta347; printing and
        // previewing work from the rows alone.
        const QVariantList valores = ParametrosEmpresa(emp, ano, v.Apli, textoLibre, exporta(accion));
        LlenaParametros(valores, {1, 2});
        if (!ComunI::CreaProcedimiento(kProcEmpresa, v.ConnModelos, true, QString()))
            return false;
        Recordset rs;
        if (exporta(accion)) {
            EjecutaEmpresa(rs, valores);
            // The table was emptied above, so a row found now comes from this run. Checking here
            // avoids opening the folder choice or the mail window for nothing.
            if (DestinatariosEmpresa(emp).isEmpty()) {
                ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
                return false;
            }
            // Filled by position, so the order must match the fields of PeticionCartas.
            PeticionCartas p{QStringLiteral("347"), kPlantillaEmpresa, kProcEmpresa, textoLibre,
                             cabecera ? QStringLiteral("S") : QStringLiteral("N"), emp, accion == QLatin1String("E")};
            return entrega(p);
        }
        // A printed run leaves nothing in carta347, so the check for data looks at the declaration
        // itself, in mod347.
        if (!HayDeclarados(emp, ano, v.Apli)) {
            ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
            return false;
        }
        // Has to come after limpiaListas, which empties the formulas, and before the report that
        // uses them.
        ponFormulas(cabecera);
        EjecutaEmpresa(rs, valores);
        Recordset lineas = LineasCartas(rs, cabecera, FechaCarta(QDate::currentDate()));
        // The last argument is true for a preview; any other action that gets this far prints.
        return MICristal::ImprimeInforme(lineas, kPlantillaEmpresa, accion == QLatin1String("P"));
    } catch (const ErrorSql &) {
        return false;
    }
}

bool ListarExterno(long empIni, long empFin, const QString &nifIni, const QString &nifFin, const QString &accion,
                   const QString &textoLibre, bool cabecera)
{
    const ValoresPrograma &v = Mmain::Valores();
    try {
        limpiaListas();
        const QVariantList valores = ParametrosExterno(empIni, empFin, nifIni, nifFin, Edition::actual().ano(), v.Apli, textoLibre);
        // Needed for more than the report: an export carries no range in its request, and
        // rangoDeLista takes it from these positions. Position 5, the year, is numeric here, while
        // in the one-company list the year is position 2.
        LlenaParametros(valores, {1, 2, 5});
        if (!ComunI::CreaProcedimiento(kProcExterno, v.ConnModelos, true, QStringLiteral("I")))
            return false;
        if (exporta(accion)) {
            // The company goes as 0 because the range replaces it; PdfCarta then uses the company
            // of each party.
            PeticionCartas p{QStringLiteral("347Externo"), kPlantillaExterno, kProcExterno, textoLibre,
                             cabecera ? QStringLiteral("S") : QStringLiteral("N"), 0, accion == QLatin1String("E")};
            return entrega(p);
        }
        ponFormulas(cabecera);
        Recordset rs;
        EjecutaExterno(rs, valores);
        Recordset lineas = LineasCartas(rs, cabecera, FechaCarta(QDate::currentDate()));
        return MICristal::ImprimeInforme(lineas, kPlantillaExterno, accion == QLatin1String("P"));
    } catch (const ErrorSql &) {
        return false;
    }
}

}
