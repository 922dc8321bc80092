/*
 * Makes the letters of model 347 as PDF files in the export folder and, when EnvioMail is set,
 * mails them and moves what went out to the Enviados subfolder. Ejecuta picks one of three runs;
 * each fills the report slots shared through Mmain::Informes, has the Cartas object build and
 * export the report, and passes the file to EnviaCorreo. Those slots are global state, so they are
 * set anew for each letter before the data check and the export. A failed send leaves its reason
 * in MotivoFallo, which lineaFallo adds to the line in the error list. The two runs over declared
 * parties end in finRun, which reports the result and offers that list.
 */
#include "mail/envio_cartas.h"

#include "data/edition.h"
#include "ui/acciones_principal.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modencr.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/ejecucion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "reporting/listasinforme.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace {

const QString kSeccion = QStringLiteral("ExportaDocumento");

// A letter that the server had whole and did not confirm: listed, logged with its
// own state, and left for the user to check before sending it again.
const QString kEstadoDesconocido = QStringLiteral(
    "Estado desconocido: el servidor de correo recibió la carta completa pero no confirmó su entrega; compruebe si ha "
    "llegado antes de enviarla de nuevo.");
// Log state for that case. EnviaCorreo writes 0 for a failed send, 1 for a sent one, 2 for a sent
// one when conf.Outlook is set, and this value when delivery is unknown.
constexpr int kRegistroDesconocido = 3;

// A failed read comes back as an empty string, so each caller's test decides the default:
// IncluirCIF and Acuse are compared with "N" and count as on, an empty GenNoMail filters nothing,
// and an empty RutaPlantilla means no template.
QString leeKardo(const QString &clave)
{
    try {
        return FicIni::LeerValorIni(kSeccion, clave, Mmain::IniKardo());
    } catch (const ErrorIni &) {
        return QString();
    }
}

void mensaje(const QString &t, int codigo = 0) { ComunI::Mensaje(t, codigo); }

QString texto(const Recordset &rs, const char *campo)
{
    return QvaRCom::NuloACadena(rs[QLatin1String(campo)]);
}

void parametro(int pos, int tipo, const QVariant &v)
{
    ParametroInforme &p = Mmain::Informes().ParamInforme[size_t(pos)];
    p.tipo = tipo;
    p.valor = v.typeId() == QMetaType::QString ? Valor(v.toString()) : Valor(v.toDouble());
}

}

// One row for each different NIF, name and address. ExportaCartasDeclarados joins only
// neighbouring rows with the same NIF, so the ORDER BY decides which letters share a message.
Recordset CartasPdf::Declarados(const QString &tabla, bool soloConDireccion)
{
    Recordset rs;
    // A table name cannot be bound as an SQL parameter and has to be joined into the text, so
    // anything but a plain identifier is turned away here with a Recordset that was never opened.
    if (!ModSQL::EsIdentificador(tabla))
        return rs;
    QString sql = QStringLiteral("SELECT b347_nif, b347_nom, dir_email FROM ") + tabla + QLatin1Char(' ');
    if (soloConDireccion)
        sql += QStringLiteral("WHERE COALESCE(dir_email, '') <> '' ");
    sql += QStringLiteral("GROUP BY b347_nif, b347_nom, dir_email ORDER BY b347_nom, b347_nif");
    ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, Mmain::Valores().ConnModelos);
    return rs;
}

// The match is exact: "347Externo" gets an empty title.
QString ExportacionCartas::TituloModelo(const QString &modelo)
{
    return modelo == QLatin1String("347") ? QStringLiteral("Cartas del 347") : QString();
}

// Accepts both separators. Without one, lastIndexOf gives -1 and mid(0) returns the whole text.
// The extension is put in capitals too: "C:\x\a.pdf" gives "A.PDF".
QString ExportacionCartas::NombreFichero(const QString &ruta)
{
    const int i = int(std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/'))));
    return ruta.mid(i + 1).toUpper();
}

QString ExportacionCartas::RutaListaErrores()
{
    return Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("ErrorEnvioMail.txt"));
}

// MotivoFallo belongs to the last EnviaCorreo, so this is meant for use right after that call;
// with no reason the line stays as it is.
QString ExportacionCartas::lineaFallo(const QString &linea) const
{
    return MotivoFallo.isEmpty() ? linea : linea + QStringLiteral(" - ") + MotivoFallo;
}

// Worked out at each call, so a change to Carpeta, as CompruebaCarpeta can make, takes effect at
// once.
QString ExportacionCartas::carpetaLocal() const { return Rutas::Mapea(Carpeta.trimmed()); }

// True when the subfolder is there at the end, whether it was found or made now. A blank Carpeta
// is refused before a path is built from it.
bool ExportacionCartas::CreaCarpetaEnviados()
{
    if (Carpeta.trimmed().isEmpty())
        return false;
    const QString enviados = carpetaLocal() + QStringLiteral("/Enviados");
    if (QFileInfo(enviados).isDir())
        return true;
    return QDir().mkpath(enviados);
}

// True means that the export folder exists on return. With avisar a blank folder is an error told
// to the user; without it the user is asked to choose one, and cancelling that choice ends quietly
// with false.
bool ExportacionCartas::CompruebaCarpeta(bool avisar)
{
    if (Carpeta.trimmed().isEmpty()) {
        if (!avisar)
            Carpeta = Mutilidades::EligeCarpeta(QStringLiteral("Carpeta Exportación ...."), 64);
        if (Carpeta.trimmed().isEmpty()) {
            if (avisar)
                mensaje(QStringLiteral("Debe especificar la carpeta de exportación"));
            return false;
        }
    }
    if (QFileInfo(carpetaLocal()).isDir()) {
        CreaCarpetaEnviados();
        return true;
    }
    if (ComunI::Mensaje(QStringLiteral("No existe la carpeta de exportación especificada.\r\n¿Desea crearla?"),
                        ComunI::vbYesNo + ComunI::vbInformation)
        != ComunI::vbYes) {
        // A refusal also forgets the folder, so the next run meets a blank Carpeta instead of
        // asking about the same path again. CarpetaVacia is an optional callback and is tested
        // before the call.
        Carpeta.clear();
        if (CarpetaVacia)
            CarpetaVacia();
        return false;
    }
    if (!QDir().mkpath(carpetaLocal())) {
        mensaje(QStringLiteral("No se ha podido crear la carpeta de exportación ") + Carpeta + QLatin1Char('.'));
        return false;
    }
    // Only a warning: the PDFs go to the main folder, and EnviaCorreo tries to make the subfolder
    // again before it moves anything.
    if (!CreaCarpetaEnviados())
        mensaje(QStringLiteral("Error al crear la subcarpeta de enviados."));
    return true;
}

// Copies report slots 1 to 4 into ParamExterno 0 to 3, because the runs overwrite the shared
// slots. ExportaCartasExterno puts them back with the same shift: ParamExterno[2] returns to slot
// 3. A null slot is kept as an invalid QVariant.
void ExportacionCartas::GuardaParamExterno()
{
    for (int i = 0; i < 4; ++i) {
        const ParametroInforme &p = Mmain::Informes().ParamInforme[size_t(i) + 1];
        ParamExterno[size_t(i)] = p.valor.esNulo() ? QVariant() : (p.tipo == 0 ? QVariant(p.valor.texto())
                                                                               : QVariant(p.valor.entero()));
    }
}

// Example for year 2024, NIF "A1" and name "Sol, S/L": the parts give "2024_A1_Sol, S/L_Carta347",
// the slash and comma are dropped, and "2024_A1_SOL SL_CARTA347.pdf" goes to NombreSeguro. Without
// incluirCif it begins with "_SOL". A company "7" adds "_7_" before "_Carta347", which leaves two
// underscores together. The same input gives the same path, so a later run replaces the earlier
// file.
QString ExportacionCartas::RutaPdf(const QString &nif, const QString &nombre, bool incluirCif,
                                   const QString &empresaExterno) const
{
    QString parte = incluirCif ? QString::number(Edition::actual().ano()) + QLatin1Char('_') + nif.trimmed()
                                     + QLatin1Char('_') + nombre.trimmed()
                               : QLatin1Char('_') + nombre.trimmed();
    if (!empresaExterno.isEmpty())
        parte += QLatin1Char('_') + empresaExterno + QLatin1Char('_');
    parte += QStringLiteral("_Carta347");
    parte.remove(QLatin1Char('/'));
    parte.remove(QLatin1Char(','));
    // Only a file name of safe characters, always inside the export folder.
    return Rutas::Dentro(carpetaLocal(), Rutas::NombreSeguro(parte.toUpper() + QStringLiteral(".pdf")));
}

// Has to run after parametros347, which empties the formula list. The month name comes from a
// fixed Spanish locale, not from the system's: 5 March 2024 gives "5 de marzo de 2024".
void ExportacionCartas::formulas()
{
    ListasInforme &l = Mmain::Informes();
    const QDate hoy = QDate::currentDate();
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Cabe"), Valor(Cabe347)};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Fecha"),
                                        Valor(QString::number(hoy.day()) + QStringLiteral(" de ")
                                              + QLocale(QLocale::Spanish, QLocale::Spain).monthName(hoy.month())
                                              + QStringLiteral(" de ") + QString::number(hoy.year()))};
}

// Empties both shared lists first, so nothing from the previous letter stays in a slot. Blank
// texts are passed as one space, not as an empty string. The company's letter differs from a
// party's in slots 4 and 9: no free text, and "S" instead of "N".
void ExportacionCartas::parametros347(const QString &nif, bool empresa)
{
    ListasInforme &l = Mmain::Informes();
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    const QString libre = TextoLibre.trimmed().isEmpty() ? QStringLiteral(" ") : TextoLibre.trimmed();
    parametro(1, 2, Empresa);
    parametro(2, 2, Edition::actual().ano());
    parametro(3, 0, Mmain::Valores().Apli);
    parametro(4, 0, empresa ? QStringLiteral(" ") : libre);
    parametro(5, 0, QStringLiteral(" "));
    parametro(6, 0, QStringLiteral("S"));
    parametro(7, 0, nif);
    parametro(8, 0, QStringLiteral(" "));
    parametro(9, 0, empresa ? QStringLiteral("S") : QStringLiteral("N"));
}

// The company's row in empconta names both the NIF and the number of its address, so the join
// gives the address chosen for this company. No row gives an empty string.
QString ExportacionCartas::EmailEmpresa(const QString &empresa)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_email FROM empconta INNER JOIN dircon ON emp_cif = dir_nif AND ndir = dir_ndir "
                                  "WHERE apli = ? AND emp_cod = ?"),
                   ModSQL::Parametros{Mmain::Valores().Apli, empresa.toInt()}, Mmain::Valores().ConnOrigen);
    const QString r = rs.Eof() ? QString() : texto(rs, "dir_email");
    ModSQL::CierraRs(rs);
    return r;
}

// A NIF may have several addresses and only the first row is read, so the descending dir_prin
// decides which one is used. If that row has no e-mail the result is empty, even when another row
// has one.
QString ExportacionCartas::EmailDeclarado(const QString &nif)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dir_email FROM dircon WHERE dir_nif = ? ORDER BY dir_prin DESC"),
                   ModSQL::Parametros{nif}, Mmain::Valores().ConnOrigen);
    const QString r = rs.Eof() ? QString() : texto(rs, "dir_email");
    ModSQL::CierraRs(rs);
    return r;
}

// Three endings: an export without failures just says so; a run with failures offers the error
// list; a mailing run without failures tells whether there was anything to send. informado means
// that the run found something to send, fallo that at least one line went to the list.
void ExportacionCartas::finRun(bool informado, bool fallo, bool externo)
{
    const QString lista = RutaListaErrores();
    if (!EnvioMail && !fallo) {
        mensaje(QStringLiteral("Proceso de exportación finalizado."));
        return;
    }
    if (!EnvioMail || fallo) {
        if (EnvioMail && !informado && !fallo) {
            mensaje(QStringLiteral("No existen cartas para enviar en el rango especificado."));
        } else {
            // The list is opened only after a Yes and if the file is really there. externo changes
            // the captions, nothing else.
            const QString cabeza = EnvioMail ? QStringLiteral("Envío de documentos finalizado.")
                                             : QStringLiteral("Proceso de exportación finalizado con incidencias.");
            if (ComunI::Mensaje(cabeza + QStringLiteral("\r\n\r\n¿Desea ver los declarados no enviados?"), ComunI::vbYesNo)
                    == ComunI::vbYes
                && QFileInfo::exists(lista))
                AccionesPrincipal::Ejecuta(
                    QStringLiteral("Frmerror"),
                    {{QStringLiteral("Fic"), lista},
                     {QStringLiteral("Origen"), QString()},
                     {QStringLiteral("Caption"), QStringLiteral("Incidencias en el envío de documentos.")},
                     {QStringLiteral("lbllis"), externo ? QStringLiteral("Cartas declarados 347:")
                                                        : QStringLiteral("Relación de declarados no enviados:")},
                     {QStringLiteral("Lblmensa"), externo ? QStringLiteral("Cartas declarados 347.")
                                                          : QStringLiteral("Declarados no enviados.")},
                     {QStringLiteral("BotonesApagados"), QVariantList{2}},
                     {QStringLiteral("Ocultos"), QStringList{QStringLiteral("Imgcer"), QStringLiteral("Lblfis")}}});
        }
    } else if (!informado) {
        mensaje(QStringLiteral("No existen cartas para enviar en el rango especificado."));
    } else {
        // EstadoEnvio 2 stands for a cancelled run here; it is not the 2 that EnviaCorreo writes
        // to the log.
        mensaje(EstadoEnvio == 2 ? QStringLiteral("Proceso cancelado por el usuario.")
                                 : QStringLiteral("Envío de Cartas finalizado."));
    }
    // After an export without mailing the list stays on disk; the next run over declared parties
    // deletes it at its start.
    if (EnvioMail)
        QFile::remove(lista);
}

// Makes one PDF for each row, gathers those of neighbouring rows with the same NIF in adjuntos,
// and mails them together when the next NIF differs. False only when there is no usable folder;
// failed letters are told through the list and finRun.
bool ExportacionCartas::ExportaCartasDeclarados()
{
    const QString lista = RutaListaErrores();
    // An earlier run's list goes; this run's is written with its first line.
    QFile::remove(lista);
    if (!CompruebaCarpeta(true))
        return false;
    const bool incluirCif = leeKardo(QStringLiteral("IncluirCIF")) != QLatin1String("N");
    const QString genNoMail = leeKardo(QStringLiteral("GenNoMail"));
    const QString tabla = TablaCartas.isEmpty() ? QStringLiteral("carta347_") + QString::number(Empresa) : TablaCartas;
    // Without a Cartas object the record set is never opened, and the loop relies on such a set
    // being at its end.
    Recordset rs;
    if (Cartas)
        rs = Cartas->Declarados(tabla, genNoMail != QLatin1String("N") && !genNoMail.isEmpty());

    bool informado = false, fallo = false, grupoFallido = false;
    QStringList adjuntos;
    QString nif, nombre, email;
    while (!rs.Eof()) {
        const QString nifFila = texto(rs, "b347_nif").trimmed();
        const QString nombreFila = texto(rs, "b347_nom");
        const QString emailFila = texto(rs, "dir_email");
        // The row's values are already copied, so the set moves on now and the look-ahead further
        // down can read the next NIF. Below this line rs no longer stands on the row being worked
        // on.
        rs.MoveNext();
        if (nifFila.isEmpty())
            continue;
        panel(QStringLiteral("Preparando carta declarado: ") + nifFila + QStringLiteral(" - ") + nombreFila);
        const QString ruta = RutaPdf(nifFila, nombreFila, incluirCif);
        // Deletes the copy of an earlier run; otherwise the existence test after the export could
        // take an old file for a new letter.
        QFile::remove(ruta);
        parametros347(nifFila, false);
        bool hecho = Cartas && Cartas->CreaProcedimiento(NomSp);
        bool sinDatos = false;
        if (hecho && !Cartas->HayDatos(NomSp)) {
            mensaje(QStringLiteral("No existen datos para la exportación para el declarado ") + nifFila
                    + QStringLiteral(" - ") + nombreFila);
            sinDatos = true;
        } else if (hecho) {
            formulas();
            hecho = Cartas->ExportaPdf(NomInf, NomSp, ruta) && QFileInfo::exists(ruta);
        }
        // A row has one of three results: a PDF, which is attached; a failure, which spoils the
        // whole group; or no data, which counts as neither and leaves the group's NIF, name and
        // address untouched. The message therefore goes to the address of the group's last row
        // that had data.
        if (!sinDatos) {
            if (hecho)
                adjuntos << ruta;
            else
                grupoFallido = true;
            nif = nifFila;
            nombre = nombreFila;
            email = emailFila;
        }
        // A party's letters end with its last row, also when that row had no data,
        // so that no letter is ever carried into the next party's message.
        const QString siguiente = rs.Eof() ? QString(QChar(0)) : texto(rs, "b347_nif").trimmed();
        // Example with the NIFs A1, A1, B2: after the first row the next NIF is still A1 and the
        // group stays open; after the second it is B2 and both PDFs go in one message; after the
        // third the set is at its end, the marker differs from B2, and that group closes too. A
        // group whose rows all lacked data has nothing to send or list.
        if (siguiente == nifFila || (adjuntos.isEmpty() && !grupoFallido))
            continue;
        // MotivoFallo may still hold the reason of an earlier party's send, so this line is
        // written without lineaFallo.
        if (grupoFallido) {
            // A letter that could not be made: the party is listed, nothing is mailed.
            TextoAnsi::AnadeLinea(lista, QStringLiteral("Declarado: ") + nif + QStringLiteral(" - ") + nombre);
            fallo = true;
        } else if (!email.trimmed().isEmpty() && EnvioMail) {
            panel(QStringLiteral("Enviando documento declarado: ") + nif + QStringLiteral(" - ") + nombre);
            // Set before the send, so a failed attempt also counts as having had something to
            // send. A party without an address is passed over and does not reach the list.
            informado = true;
            if (!EnviaCorreo(email, adjuntos, false, nif, Empresa, nif)) {
                TextoAnsi::AnadeLinea(lista, lineaFallo(QStringLiteral("Declarado: ") + nif + QStringLiteral(" - ") + nombre));
                fallo = true;
            }
        }
        adjuntos.clear();
        grupoFallido = false;
    }
    ModSQL::CierraRs(rs);
    finRun(informado, fallo, false);
    return true;
}

// False means no usable folder or no company record. Every later ending returns true, also those
// in which no letter was made or sent, because the user has been told where a message is due and
// the run itself is over.
bool ExportacionCartas::ExportaCartaEmpresa()
{
    if (!CompruebaCarpeta(true))
        return false;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp_cif, COALESCE(dir_ape1, '') || ' ' || COALESCE(dir_ape2, '') || ' ' || "
                                  "COALESCE(dir_nom, '') AS nomemp, dir_email FROM empconta INNER JOIN dircon "
                                  "ON emp_cif = dir_nif AND ndir = dir_ndir WHERE apli = ? AND emp_cod = ?"),
                   ModSQL::Parametros{Mmain::Valores().Apli, Empresa}, Mmain::Valores().ConnOrigen);
    if (rs.Eof()) {
        ModSQL::CierraRs(rs);
        mensaje(QStringLiteral("Error al leer los datos de la empresa."));
        return false;
    }
    const QString cif = texto(rs, "emp_cif").trimmed();
    const QString nombre = texto(rs, "nomemp");
    const QString email = texto(rs, "dir_email");
    ModSQL::CierraRs(rs);
    panel(QStringLiteral("Preparando carta a la empresa: ") + cif + QStringLiteral(" - ") + nombre);
    const bool incluirCif = leeKardo(QStringLiteral("IncluirCIF")) != QLatin1String("N");
    const QString genNoMail = leeKardo(QStringLiteral("GenNoMail"));
    const QString ruta = RutaPdf(cif, nombre, incluirCif);
    QFile::remove(ruta);
    // Stops before the report is built. With "S" or an empty setting the PDF is still made for a
    // company without an address; it stays in the folder and the later address test ends the run
    // without mailing.
    if (EnvioMail && email.trimmed().isEmpty() && genNoMail != QLatin1String("S") && !genNoMail.isEmpty()) {
        mensaje(QStringLiteral("La empresa no tiene creada la cuenta de correo electrónico."));
        return true;
    }
    parametros347(cif, true);
    if (!Cartas || !Cartas->CreaProcedimiento(NomSp))
        return true;
    if (!Cartas->HayDatos(NomSp)) {
        mensaje(QStringLiteral("No existen datos para la exportación"));
        return true;
    }
    formulas();
    if (!Cartas->ExportaPdf(NomInf, NomSp, ruta) || !QFileInfo::exists(ruta)) {
        mensaje(EnvioMail ? QStringLiteral("Envío fallido.") : QStringLiteral("No se ha podido generar el documento de la empresa."));
        return true;
    }
    if (!EnvioMail) {
        mensaje(QStringLiteral("Proceso de exportación finalizado."));
        return true;
    }
    if (email.trimmed().isEmpty())
        return true;
    panel(QStringLiteral("Enviando documento. Empresa: ") + cif + QStringLiteral(" - ") + nombre);
    const bool enviado = EnviaCorreo(email, {ruta}, false, cif, Empresa, cif);
    const QString quien = QStringLiteral("Empresa: ") + cif + QStringLiteral(" - ") + nombre.simplified();
    // The unknown state is recognised by comparing texts, so EnviaCorreo has to store
    // kEstadoDesconocido unchanged. Its line leaves out "Envío fallido", since the letter may have
    // arrived.
    mensaje(enviado                             ? QStringLiteral("Envío documentos realizado correctamente.")
            : MotivoFallo.isEmpty()             ? QStringLiteral("Envío fallido.")
            : MotivoFallo == kEstadoDesconocido ? lineaFallo(quien)
                                                : lineaFallo(QStringLiteral("Envío fallido. ") + quien));
    return true;
}

// One letter for each company when Modo is 1, otherwise one for each declared party. Completion is
// told by ProcesoRealizado and not by the return value, which is false at the end as well.
bool ExportacionCartas::ExportaCartasExterno()
{
    ProcesoRealizado = false;
    const QString lista = RutaListaErrores();
    // An earlier run's list goes; this run's is written with its first line.
    QFile::remove(lista);
    const bool incluirCif = leeKardo(QStringLiteral("IncluirCIF")) != QLatin1String("N");
    const bool porEmpresa = Modo == 1;
    ListasInforme &l = Mmain::Informes();
    // Puts back the four values saved by GuardaParamExterno: the first two slots as numbers, the
    // other two as text. This has to come before Filas, because the loop then overwrites a pair of
    // these slots for each letter.
    for (int i = 0; i < 4; ++i)
        parametro(i + 1, i < 2 ? 2 : 0, ParamExterno[size_t(i)]);
    if (!Cartas)
        return false;
    Recordset rs = Cartas->Filas(QStringLiteral("SPLstCarta347Externo"));
    bool informado = false, fallo = false;
    QSet<QString> hechas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString clave = porEmpresa ? QString::number(rs[QStringLiteral("emp")].entero()) : texto(rs, "b347_nif").trimmed();
        // Each key once, also when it comes back after others.
        if (hechas.contains(clave))
            continue;
        // Marked before the data check, so a key without data is not tried again when it comes
        // back in a later row.
        hechas.insert(clave);
        QString email;
        // The key goes into both slots of its pair, 1 and 2 for a company or 3 and 4 for a NIF,
        // while the other pair keeps the caller's values. Company 5 thus leaves 5 and 5 in the
        // first two slots.
        if (porEmpresa) {
            parametro(1, 2, clave.toInt());
            parametro(2, 2, clave.toInt());
            email = EmailEmpresa(clave);
        } else {
            parametro(3, 0, clave);
            parametro(4, 0, clave);
            email = EmailDeclarado(clave);
        }
        if (!Cartas->HayDatos(QStringLiteral("SPLstCarta347Externo")))
            continue;
        informado = true;
        const QString nif = texto(rs, "b347_nif").trimmed();
        const QString nombre = texto(rs, "b347_nom");
        panel(QStringLiteral("Preparando carta declarado: ") + nif + QStringLiteral(" - ") + nombre);
        const QString ruta = RutaPdf(nif, nombre, incluirCif, QString::number(rs[QStringLiteral("emp")].entero()));
        formulas();
        const bool hecho = Cartas->ExportaPdf(QStringLiteral("lCarta347Externo.rpt"), QStringLiteral("SPLstCarta347Externo"), ruta)
                           && QFileInfo::exists(ruta);
        const QString linea = porEmpresa ? QStringLiteral("Empresa: ") + texto(rs, "cif") + QStringLiteral(" - ") + texto(rs, "nomemp")
                                         : QStringLiteral("Declarado: ") + nif + QStringLiteral(" - ") + nombre;
        // Listed without a reason, as MotivoFallo could belong to an earlier letter. The run goes
        // on with the next key.
        if (!hecho) {
            TextoAnsi::AnadeLinea(lista, linea);
            fallo = true;
            continue;
        }
        // The address is not tested here: EnviaCorreo returns false for a blank one, so such a
        // letter ends up in the list, unlike in ExportaCartasDeclarados.
        if (EnvioMail) {
            panel(QStringLiteral("Enviando documento declarado: ") + nif + QStringLiteral(" - ") + nombre);
            if (!EnviaCorreo(email, {ruta}, false, clave, qint32(rs[QStringLiteral("emp")].entero()),
                             porEmpresa ? texto(rs, "cif").trimmed() : nif)) {
                TextoAnsi::AnadeLinea(lista, lineaFallo(linea));
                fallo = true;
            }
        }
    }
    (void)l;
    ProcesoRealizado = true;
    finRun(informado, fallo, true);
    return false;
}

// With "347", Modo 0 writes to the declared parties and any other value to the company. With
// "347Externo", Modo only chooses the key of the letters. An unknown model does nothing and gives
// false.
bool ExportacionCartas::Ejecuta()
{
    if (Modelo == QLatin1String("347"))
        return Modo == 0 ? ExportaCartasDeclarados() : ExportaCartaEmpresa();
    if (Modelo == QLatin1String("347Externo"))
        return ExportaCartasExterno();
    return false;
}

// QFile::rename does not replace an existing file, so an older copy in Enviados has to go first;
// if it cannot be deleted the source stays where it is. NombreFichero puts the name in capitals,
// so "x.pdf" arrives as "X.PDF".
bool ExportacionCartas::MueveEnviado(const QString &ruta, const QString &carpeta)
{
    const QString destino = Rutas::Mapea(carpeta.trimmed()) + QStringLiteral("/Enviados/") + NombreFichero(ruta);
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return false;
    return QFile::rename(ruta, destino);
}

// Builds the HTML body from the template: the message text is put in, and each local image becomes
// an embedded one registered in correo. The text comes from the shared mail job, so MensajeCorreo
// has to be set before the call. An unreadable template throws ErrorCorreo, which EnviaCorreo
// catches.
QString ExportacionCartas::CuerpoHtml(ClsCorreo &correo, const QString &plantilla)
{
    const int barra = int(std::max(plantilla.lastIndexOf(QLatin1Char('\\')), plantilla.lastIndexOf(QLatin1Char('/'))));
    // Keeps the final separator, so a relative image path can be joined directly. A template
    // without a folder gives an empty prefix.
    const QString carpeta = plantilla.left(barra + 1);
    bool ok = false;
    QString t = TextoAnsi::LeeArchivo(Rutas::Mapea(plantilla), &ok);
    if (!ok)
        throw ErrorCorreo(53, QStringLiteral("No se puede leer la plantilla de correo: ") + plantilla);
    // The searches respect case: the template has to write <BODY and <IMG in capitals and src=" in
    // small letters.
    const qsizetype body = t.indexOf(QLatin1String("<BODY"));
    const qsizetype img = t.lastIndexOf(QLatin1String("<IMG"));
    // The text goes after the later of the two tags, so a heading image stays above it: in
    // <BODY><IMG src="a.png"><P> it lands between the image and <P>. A missing tag is -1 and loses
    // the comparison; with neither present no text is inserted.
    const qsizetype ancla = std::max(body, img);
    if (ancla >= 0) {
        const qsizetype g = t.indexOf(QLatin1Char('>'), ancla + 1);
        QString texto = GestionCorreo::Trabajo().MensajeCorreo;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
        const QString parrafo = QStringLiteral("<p align=\"Justify\">") + texto + QStringLiteral("</p>");
        t = g >= 0 ? t.left(g + 1) + parrafo + t.mid(g + 1) : parrafo + t;
    }
    qsizetype i = 0;
    for (;;) {
        const qsizetype p = t.indexOf(QLatin1String("<IMG"), i);
        if (p < 0)
            break;
        // Moves past this "<IMG" before any continue, otherwise the same tag would be found again
        // without end.
        i = p + 4;
        const qsizetype fin = t.indexOf(QLatin1Char('>'), p);
        const qsizetype s = t.indexOf(QLatin1String("src=\""), i);
        // A tag without a source of its own is left as it is.
        if (s < 0 || (fin >= 0 && s > fin))
            continue;
        const qsizetype e = t.indexOf(QLatin1Char('"'), s + 5);
        if (e < 0)
            break;
        // With the template "C:\tpl\carta.htm", src="img/logo.png" becomes "C:\tpl\img\logo.png";
        // the tag then reads src="CID:logo.png" and the image is registered under "logo.png" with
        // that path. The name in the tag and the one given to ImgEmbebida have to stay equal,
        // since it is what links them.
        QString fuente = t.mid(s + 5, e - s - 5);
        fuente.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const bool absoluta = fuente.contains(QLatin1Char(':')) || fuente.startsWith(QLatin1Char('\\'));
        const QString completa = absoluta ? fuente : carpeta + fuente;
        const QString nombre =
            completa.mid(std::max(completa.lastIndexOf(QLatin1Char('\\')), completa.lastIndexOf(QLatin1Char('/'))) + 1);
        t = t.left(s + 5) + QStringLiteral("CID:") + nombre + t.mid(e);
        correo.ImgEmbebida(nombre, Rutas::Mapea(completa));
        // The replacement changed the length of the text, so fin and e are out of date. The search
        // goes on from the start of the new source, whose position did not move.
        i = s + 5;
    }
    return t;
}

// Sends one message and returns true only if a channel reported success. With conf.UsaCliente it
// goes through EnvioOutlook, otherwise through ClsCorreo with EnvioSmtp as second channel. A blank
// recipient ends at once without a log entry; a rejected address is logged. ErrorCorreo and
// ErrorSql raised while sending are shown and become false. empCli goes to the log, nifClave to
// ProtegeAdjuntos.
bool ExportacionCartas::EnviaCorreo(const QString &para, const QStringList &adjuntos, bool sinMover, const QString &empCli,
                                    qint32 empresa, const QString &nifClave)
{
    // Cleared before the first return, so that a caller's lineaFallo never shows the reason of the
    // previous letter.
    MotivoFallo.clear();
    if (para.trimmed().isEmpty())
        return false;
    const ValoresPrograma &v = Mmain::Valores();
    const QStringList malas = GestionCorreo::DireccionesNoValidas(para);
    if (!malas.isEmpty()) {
        // The letter is not sent; the attempt is logged as failed.
        MotivoFallo = QStringLiteral("Dirección de correo no válida: ")
                      + GestionCorreo::DireccionVisible(malas.join(QStringLiteral("; ")));
        EstadoEnvio = 0;
        // A temporary object that only carries the recipient and subject to the log; ObjCorreo is
        // left alone.
        ClsCorreo rechazado;
        rechazado.Para = para;
        rechazado.Asunto = Asunto;
        GestionCorreo::GrabaRegistroCorreo(empCli, 0, false, &rechazado, adjuntos.join(QLatin1Char(';')), v.ConnModelos,
                                           empresa);
        return false;
    }
    const GestionCorreo::ConfCorreo conf = GestionCorreo::LeeConfMail(v.ConnOrigen, qint16(empresa));
    const bool cliente = conf.UsaCliente();
    const bool acuse = leeKardo(QStringLiteral("Acuse")) != QLatin1String("N");
    bool resultado = false;
    bool desconocido = false;
    QStringList enviados;
    try {
        GestionCorreo::LimpiaCorreo();
        GestionCorreo::TrabajoCorreo &t = GestionCorreo::Trabajo();
        // The job's fields are filled after LimpiaCorreo and before CuerpoHtml, which takes the
        // text from here.
        t.MensajeCorreo = Mensaje;
        t.AcuseCorreo = acuse;
        if (cliente) {
            const QStringList destinos = para.split(QLatin1Char(';'));
            // Checked before the copy, so the index below stays between 0 and 99. With 101
            // addresses nothing is sent: the exception goes to the handler below, which shows it.
            if (destinos.size() > 100)
                throw ErrorCorreo(9, QStringLiteral("Subíndice fuera del intervalo"));
            for (int i = 0; i < destinos.size(); ++i)
                t.DestinatariosCorreo[size_t(i)] = destinos[i];
            t.AsuntoCorreo = Asunto;
            GestionCorreo::SeparaAdjuntos(adjuntos);
            if (GestionCorreo::ProtegeAdjuntos(nifClave, QString())) {
                resultado = GestionCorreo::EnvioOutlook(conf);
                if (resultado)
                    EstadoEnvio = 1;
            }
            // The names are read back from the job after ProtegeAdjuntos, not taken from the
            // argument, so the files moved later are the ones in the job's list. The first empty
            // slot ends it.
            for (size_t i = 0; i < 99 && !t.AdjuntosCorreo[i].isEmpty(); ++i)
                enviados << t.AdjuntosCorreo[i];
        } else {
            // A new object for each letter, kept in the member after the call; the log entry below
            // reads it.
            ObjCorreo = std::make_shared<ClsCorreo>(Entorno);
            ClsCorreo &c = *ObjCorreo;
            c.De = conf.Email;
            c.ServidorSMTP = conf.Smtp;
            c.Puerto = conf.Puerto == 0 ? QStringLiteral("25") : QString::number(conf.Puerto);
            c.Usuario = conf.Usuario;
            c.Password = ModEncr::Desencripta(conf.Password);
            c.UsarAutentificacion = true;
            c.UsarSSL = conf.Ssl;
            c.Apli = QStringLiteral("I");
            c.CodEmpresa = v.EmpresaActual;
            c.NomEmpresa = v.NomEmpresaActual;
            c.Para = para;
            c.Asunto = Asunto;
            GestionCorreo::SeparaAdjuntos(adjuntos);
            if (GestionCorreo::ProtegeAdjuntos(nifClave, QString())) {
                QStringList lista;
                for (size_t i = 0; i < 99 && !t.AdjuntosCorreo[i].isEmpty(); ++i)
                    lista << t.AdjuntosCorreo[i];
                c.Adjuntos = lista;
                // The body is HTML, so line breaks become tags. With a template, CuerpoHtml
                // replaces this value and does its own conversion from the unconverted text in the
                // job.
                c.Mensaje = QString(Mensaje).replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
                c.AcuseRecibo = acuse;
                const QString plantilla = leeKardo(QStringLiteral("RutaPlantilla"));
                if (!plantilla.isEmpty())
                    c.Mensaje = CuerpoHtml(c, plantilla);
                // A message that the server had whole and did not confirm may have
                // arrived: it is not sent again through the second channel.
                resultado = c.EnviarMail();
                desconocido = !resultado && c.EstadoDesconocido();
                if (!resultado && !desconocido)
                    resultado = GestionCorreo::EnvioSmtp(c, Entorno, &desconocido);
                // Tested after both channels, because EnvioSmtp can report an unknown delivery
                // too.
                if (desconocido)
                    MotivoFallo = kEstadoDesconocido;
                enviados = lista;
            }
        }
    } catch (const ErrorCorreo &e) {
        // Control goes on to the log entry below, so an attempt ended by an exception is recorded
        // as well.
        resultado = false;
        EstadoEnvio = 0;
        mensaje(QStringLiteral("Número error: ") + QString::number(e.numero()) + QStringLiteral("\r\nDescripción del error: ")
                + e.descripcion());
    } catch (const ErrorSql &e) {
        resultado = false;
        EstadoEnvio = 0;
        mensaje(QStringLiteral("Número error: ") + QString::number(e.numero()) + QStringLiteral("\r\nDescripción del error: ")
                + e.descripcion());
    }
    // What went out is moved; a file that cannot be moved is reported apart.
    if (resultado && !sinMover && CreaCarpetaEnviados()) {
        // A failed move does not change the result: the letter has gone, and listing it as not
        // sent would invite sending it twice.
        QStringList sinMoverse;
        for (const QString &f : enviados)
            if (!f.isEmpty() && !MueveEnviado(f, Carpeta))
                sinMoverse << f;
        if (!sinMoverse.isEmpty())
            mensaje(QStringLiteral("El mensaje se ha enviado, pero no se han podido mover a la carpeta de enviados:\r\n")
                    + sinMoverse.join(QStringLiteral("\r\n")));
    }
    // The unknown state is tested first, because resultado is false then too and the letter would
    // be logged as a plain failure.
    const int estado = desconocido ? kRegistroDesconocido : !resultado ? 0 : (conf.Outlook ? 2 : 1);
    // On the mail client's route ObjCorreo may still be that of an earlier letter, so null is
    // passed instead. The attachments logged are those the caller gave, not the job's list.
    GestionCorreo::GrabaRegistroCorreo(empCli, estado, cliente, ObjCorreo && !cliente ? ObjCorreo.get() : nullptr,
                                       adjuntos.join(QLatin1Char(';')),
                                       v.ConnModelos, empresa);
    return resultado;
}
