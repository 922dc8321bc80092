#include "reports/envio_modelo.h"

#include "bridge/ficheros_utf8.h"
#include "common/carpeta_presentacion.h"
#include "common/consulta_web.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kCertificado = QStringLiteral("FIRNIF NO CORRESPONDE CON EL USUARIO IDENTIFICADO");

void informa(const QString &texto)
{
    ComunI::Mensaje(texto, ComunI::vbInformation);
}

// Characters from position desde (from 1), as many as cuantos.
QString trozo(const QString &s, int desde, int cuantos)
{
    if (desde < 1 || desde > s.size())
        return QString();
    return s.mid(desde - 1, cuantos);
}
QString entre(const QString &s, int desde, int hasta) { return trozo(s, desde, hasta - desde + 1); }

QString sinFinesDeLinea(QString s)
{
    return s.remove(QStringLiteral("\r\n"));
}

QString ano() { return QString::number(Edition::actual().ano()); }

QString hid(const QString &modelo)
{
    return QStringLiteral("INF") + ano().right(1) + modelo + QLatin1Char('A');
}

QString leeFichero(const QString &fichero)
{
    return TextoAnsi::LeeArchivo(Rutas::Mapea(fichero));
}

}

namespace EnvioModelo {

const QList<Idioma> &Idiomas()
{
    static const QList<Idioma> l{{"ES", "Castellano"}, {"GL", "Gallego"}, {"CA", "Catalán"}, {"VA", "Valenciano"}};
    return l;
}

QString FicheroRespuesta()
{
    return Rutas::Mapea(QStringLiteral("c:\\qvintow\\RespAEAT.txt"));
}

QString ProgramaPresentacion()
{
    return QDir(Rutas::Mapea(Mmain::Valores().RutaApp)).filePath(QStringLiteral("ZezovUzirevu.exe"));
}

QString CompruebaArgumento(const Envio &e)
{
    auto mal = [](const QString &s) {
        for (QChar c : s)
            if (c == QLatin1Char('%') || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
                return true;
        return false;
    };
    static const QRegularExpression modelo(QStringLiteral("^[0-9]{3}$"));
    if (!modelo.match(e.modelo).hasMatch() || e.fichero.isEmpty() || mal(e.fichero))
        return QStringLiteral("El fichero a enviar no es válido: ") + e.fichero;
    if (mal(e.nif) || mal(e.nombre))
        return QStringLiteral("Los datos del presentador no pueden llevar los caracteres % ni comillas.");
    if (mal(e.nrc))
        return QStringLiteral("El NRC no puede llevar los caracteres % ni comillas.");
    bool idiomaConocido = false;
    for (const Idioma &i : Idiomas())
        idiomaConocido = idiomaConocido || e.idioma == QLatin1String(i.codigo);
    if (!idiomaConocido)
        return QStringLiteral("Idioma no válido: ") + e.idioma;
    return QString();
}

QString ArgumentoPresentacion(const Envio &e)
{
    const QChar sep = QLatin1Char('%');
    const QChar q = QLatin1Char('"');
    return ano() + sep + e.modelo + sep + e.fichero + sep + e.nif + sep + q + e.nombre + q + sep + e.idioma + sep + e.nrc;
}

QString PaginaRespuesta(const QString &fichero)
{
    QString r = fichero;
    return r.replace(QStringLiteral(".TXT"), QStringLiteral(".html"));
}

QString Justificante(const QString &fichero)
{
    QString r = fichero;
    return r.replace(QStringLiteral(".TXT"), QStringLiteral(".pdf"));
}

Lectura LeeFicheroRespuesta(const QString &ruta)
{
    Lectura l;
    if (!QFileInfo::exists(ruta))
        return l;
    QString texto = TextoAnsi::LeeArchivo(ruta);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // A line end after the last line opens no further line.
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    const QString ultima = ModComCOFI::DecodificaUrl(lineas.isEmpty() ? QString() : lineas.last()).toUpper();
    if (ultima.startsWith(QStringLiteral("CSV="))) {
        // A filing code is letters and digits; an empty or malformed one files nothing.
        static const QRegularExpression codigo(QStringLiteral("^[A-Z0-9]+$"));
        l.csv = ultima.mid(4).trimmed();
        l.respuesta = codigo.match(l.csv).hasMatch() ? Respuesta::Presentado : Respuesta::CodigoNoValido;
    } else if (ultima.contains(kCertificado)) {
        l.respuesta = Respuesta::CertificadoNoAutorizado;
    } else {
        l.respuesta = Respuesta::Rechazado;
    }
    return l;
}

QString TipoPeriodoFichero(const QString &fichero, const QString &modelo)
{
    const QStringList partes = QFileInfo(Rutas::Mapea(fichero)).fileName().split(QLatin1Char('_'));
    if (partes.size() < 3 || partes.at(0) != ano() || partes.at(1) != modelo)
        return QString();
    static const QRegularExpression trimestre(QStringLiteral("^[1-4]T$"));
    static const QRegularExpression mes(QStringLiteral("^[0-9]{2}$"));
    if (trimestre.match(partes.at(2)).hasMatch())
        return QStringLiteral("T");
    if (mes.match(partes.at(2)).hasMatch())
        return QStringLiteral("M");
    return QString();
}

bool GuardaCsv(const Envio &e, const QString &csv)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString tabla = QStringLiteral("mod") + e.modelo;
    if (!ModSQL::EsIdentificador(tabla))
        return false;
    bool ok = false;
    const int per = e.periodo.trimmed().toInt(&ok);
    if (!ok)
        return false;
    QString sql = QStringLiteral("UPDATE ") + tabla
                + QStringLiteral(" SET csv = ? WHERE apli = ? AND emp = ? AND per = ? AND ano = ?");
    ModSQL::Parametros p{csv, v.Apli, qint64(e.empresa), per, Edition::actual().ano()};
    if (v.Apli == QLatin1String("N")) {
        sql += QStringLiteral(" AND reg = ?");
        p << v.Regimen;
    }
    // The file names its period kind: the return of the other kind keeps its code.
    const QString mensu = TipoPeriodoFichero(e.fichero, e.modelo);
    if (!mensu.isEmpty() && ModSQL::ExisteColumna(tabla, QStringLiteral("mensu"), v.ConnModelos)) {
        sql += QStringLiteral(" AND mensu = ?");
        p << mensu;
    }
    try {
        ModSQL::EjecutaSql(sql, p, v.ConnModelos);
    } catch (const ErrorSql &) {
        return false;
    }
    return true;
}

bool GuardaJustificante(const Envio &e)
{
    const QString fichero = Rutas::Mapea(e.fichero);
    const QString recibo = Justificante(fichero);
    if (recibo == fichero || !QFileInfo::exists(recibo))
        return false;
    const QString carpeta = ModComGesDoc::CarpetaDocumentos(Mmain::Valores().RutaDat, e.cifEmpresa, true);
    if (carpeta.isEmpty()) {
        informa(QStringLiteral("No se ha podido crear la carpeta de documentos de la empresa; el justificante queda en: ")
                + recibo);
        return false;
    }
    const QString destino = QDir(carpeta).filePath(QFileInfo(recibo).fileName());
    if (QFileInfo::exists(destino) && !QFile::remove(destino)) {
        informa(QStringLiteral("No se ha podido reemplazar el justificante: ") + destino);
        return false;
    }
    if (!QFile::copy(recibo, destino)) {
        informa(QStringLiteral("No se ha podido copiar el justificante a: ") + destino);
        return false;
    }
    QFile::remove(recibo);
    return true;
}

bool Presenta(const Envio &e)
{
    const QString error = CompruebaArgumento(e);
    if (!error.isEmpty()) {
        informa(error);
        return false;
    }
    // The answer of this run only: a folder of its own, which no other copy of the
    // program on this computer writes into, removed with what it holds afterwards.
    const QString familia = QFileInfo(FicheroRespuesta()).absolutePath();
    QDir().mkpath(familia);
    QTemporaryDir carpeta(QDir(familia).filePath(QStringLiteral("RespAEAT-XXXXXX")));
    if (!carpeta.isValid()) {
        informa(QStringLiteral("No se puede crear la carpeta del fichero de respuesta en: ") + familia);
        return false;
    }
    const QString respuesta = carpeta.filePath(QFileInfo(FicheroRespuesta()).fileName());
    Mutilidades::EjecutaProcesoConEntorno(ProgramaPresentacion(), {ArgumentoPresentacion(e)},
                                          {QStringLiteral("%1=%2").arg(QLatin1String(kVariableRespuesta), carpeta.path())});

    const Lectura l = LeeFicheroRespuesta(respuesta);
    switch (l.respuesta) {
    case Respuesta::SinRespuesta:
        informa(QStringLiteral("Ha habido un error durante el proceso de envío directo"));
        return false;
    case Respuesta::CertificadoNoAutorizado:
        informa(QStringLiteral("No ha seleccionado un certificado autorizado"));
        return false;
    case Respuesta::Rechazado:
        Mutilidades::AbreDocumento(PaginaRespuesta(Rutas::Mapea(e.fichero)), 3);
        return false;
    case Respuesta::CodigoNoValido:
        informa(QStringLiteral("La presentación no ha devuelto un código seguro de verificación válido: el modelo no "
                               "consta como presentado. Compruebe en la sede de la AEAT si se ha presentado."));
        return false;
    case Respuesta::Presentado:
        break;
    }
    if (!GuardaCsv(e, l.csv)) {
        informa(QStringLiteral("No se ha podido guardar el código seguro de verificación ") + l.csv
                + QStringLiteral(" en el modelo; anótelo."));
        return false;
    }
    GuardaJustificante(e);
    informa(QStringLiteral("Proceso terminado"));
    return true;
}

void LeePresentador(QString &nombre, QString &nif)
{
    nombre = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomPresDirecto"), Mmain::IniKardo());
    nif = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NifPresDirecto"), Mmain::IniKardo());
}

void GrabaPresentador(const QString &nombre, const QString &nif)
{
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NomPresDirecto"), nombre, Mmain::IniKardo());
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NifPresDirecto"), nif, Mmain::IniKardo());
}

QString DireccionEnvio()
{
    return ComunI::DireccionAeat(ComunI::SitioAeat::Presentacion) + QStringLiteral("/wlpl/PFTW-PICW/PresBasica");
}

namespace {

QString pagina(const QList<ComunI::CampoPagina> &campos)
{
    return ComunI::PaginaAutoenvio(QStringLiteral("Envio Directo Modelo"), DireccionEnvio(), campos);
}

QString marca(const QString &c, const char *blanco)
{
    return c == QLatin1String(blanco) ? c : QStringLiteral("X");
}

QList<ComunI::CampoPagina> camposModelo(const QString &modelo, const QString &r)
{
    using C = ComunI::CampoPagina;
    if (modelo == QLatin1String("180") || modelo == QLatin1String("190"))
        return {C{QStringLiteral("P01"), entre(r, 136, 144)}, C{QStringLiteral("P02"), entre(r, 145, 160)},
                C{QStringLiteral("P03"), entre(r, 161, 175)}};
    if (modelo == QLatin1String("184")) {
        return {C{QStringLiteral("EAE"), trozo(r, 145, 1) == QLatin1String("0") ? QString() : QStringLiteral("X")},
                C{QStringLiteral("EAX"), trozo(r, 147, 1) == QLatin1String("0") ? QString() : QStringLiteral("X")},
                C{QStringLiteral("TIS"), trozo(r, 156, 1)}, C{QStringLiteral("P01"), entre(r, 136, 144)},
                C{QStringLiteral("P02"), entre(r, 157, 171)}};
    }
    if (modelo == QLatin1String("193"))
        return {C{QStringLiteral("P01"), entre(r, 136, 144)}, C{QStringLiteral("P02"), entre(r, 145, 159)},
                C{QStringLiteral("P03"), entre(r, 160, 174)}, C{QStringLiteral("P04"), entre(r, 175, 189)},
                C{QStringLiteral("P07"), entre(r, 220, 234)}};
    if (modelo == QLatin1String("347"))
        return {C{QStringLiteral("P01"), entre(r, 136, 144)}, C{QStringLiteral("P02"), entre(r, 145, 160)},
                C{QStringLiteral("P03"), entre(r, 161, 169)}, C{QStringLiteral("P04"), entre(r, 170, 184)}};
    return {};
}

// The block from the opening tag up to and including the closing one; empty when missing.
QString bloque(const QString &texto, const QString &modelo, const QString &pagina)
{
    const QString abre = QStringLiteral("<T") + modelo + pagina + QStringLiteral("000>");
    const QString cierra = QStringLiteral("</T") + modelo + pagina + QStringLiteral("000>");
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return QString();
    const qsizetype j = texto.indexOf(cierra, i);
    if (j < 0)
        return QString();
    return texto.mid(i, j + cierra.size() - i);
}

}

QString PaginaInformativas(const QString &modelo, const QString &texto, const QString &nif, const QString &nombre)
{
    using C = ComunI::CampoPagina;
    const qsizetype fin = texto.indexOf(QStringLiteral("\r\n"));
    const QString r = fin < 0 ? QString() : texto.left(fin);
    const bool es184 = modelo == QLatin1String("184");
    QList<C> c{C{QStringLiteral("HID"), hid(modelo)},
               C{QStringLiteral("FIRNIF"), nif},
               C{QStringLiteral("FIRNOMBRE"), nombre},
               C{QStringLiteral("SOP"), QString()},
               C{QStringLiteral("NAV"), QString()},
               C{QStringLiteral("NDC"), entre(r, 9, 17)},
               C{es184 ? QStringLiteral("NRZ") : QStringLiteral("NAP"), entre(r, 18, 57)},
               C{es184 ? QStringLiteral("NPC") : QStringLiteral("NOM"), entre(r, 68, 107)},
               C{QStringLiteral("TEL"), entre(r, 59, 67)},
               C{QStringLiteral("JUS"), entre(r, 108, 120)},
               C{QStringLiteral("EJF"), entre(r, 5, 8)},
               C{QStringLiteral("COM"), marca(trozo(r, 121, 1), " ")},
               C{QStringLiteral("SUS"), marca(trozo(r, 122, 1), " ")},
               C{QStringLiteral("JUA"), entre(r, 123, 135)}};
    c << camposModelo(modelo, r);
    c << QList<C>{C{QStringLiteral("TXT"), QString()},
                  C{QStringLiteral("FIR"), QStringLiteral("FirmaBasica")},
                  C{QStringLiteral("CRL"), QString()},
                  C{QStringLiteral("CMN"), QString()},
                  C{QStringLiteral("LOT"), QStringLiteral("0")},
                  C{QStringLiteral("IDI"), QStringLiteral("ES")},
                  C{QStringLiteral("LEV"), QStringLiteral("100000000000")},
                  C{QStringLiteral("F01"), sinFinesDeLinea(texto)},
                  C{QStringLiteral("PUN"), QStringLiteral("00000000")},
                  C{QStringLiteral("FIN"), QStringLiteral("F")}};
    return pagina(c);
}

QString Pagina390(const QString &modelo, const QString &texto, const QString &nif, const QString &nombre)
{
    using C = ComunI::CampoPagina;
    const QString p1 = bloque(texto, modelo, QStringLiteral("01"));
    const QString p6 = bloque(texto, modelo, QStringLiteral("06"));
    return pagina({C{QStringLiteral("HID"), hid(modelo)},
                   C{QStringLiteral("FIRNIF"), nif},
                   C{QStringLiteral("FIRNOMBRE"), nombre},
                   C{QStringLiteral("SOP"), QString()},
                   C{QStringLiteral("NAV"), QString()},
                   C{QStringLiteral("NDC"), entre(p1, 14, 22)},
                   C{QStringLiteral("NAP"), entre(p1, 23, 82)},
                   C{QStringLiteral("NOM"), entre(p1, 83, 102)},
                   C{QStringLiteral("TEL"), QString()},
                   C{QStringLiteral("AMD"), QString()},
                   C{QStringLiteral("EJF"), entre(p1, 103, 106)},
                   C{QStringLiteral("P01"), entre(p6, 81, 97)},
                   C{QStringLiteral("P02"), entre(p6, 208, 224)},
                   C{QStringLiteral("TXT"), QString()},
                   C{QStringLiteral("FIR"), QStringLiteral("FirmaBasica")},
                   C{QStringLiteral("CRL"), QStringLiteral("|")},
                   C{QStringLiteral("LEV"), QStringLiteral("000000000000")},
                   C{QStringLiteral("F01"), sinFinesDeLinea(texto)},
                   C{QStringLiteral("PUN"), QStringLiteral("00000000")},
                   C{QStringLiteral("CMN"), QString()},
                   C{QStringLiteral("FIN"), QString()}});
}

QString PaginaPeriodica(const QString &modelo, const QString &texto, const QString &nif, const QString &nombre,
                        const QString &nrc, const QString &idioma)
{
    using C = ComunI::CampoPagina;
    const bool es303 = modelo == QLatin1String("303");
    QList<C> c{C{QStringLiteral("FIRNIF"), nif}, C{QStringLiteral("FIRNOMBRE"), nombre}};
    if (!es303)
        c << C{QStringLiteral("FIR"), QStringLiteral("FirmaBasica")};
    c << C{QStringLiteral("NRC"), nrc} << C{QStringLiteral("IDI"), idioma} << C{QStringLiteral("F01"), sinFinesDeLinea(texto)};
    if (es303)
        c << C{QStringLiteral("FIR"), QStringLiteral("FirmaBasica")};
    return pagina(c);
}

QString GrabaPagina(const QString &modelo, const QString &pagina)
{
    // The page carries the return and the presenter: a new private file each time.
    const QString ruta = ComunI::EscribePaginaPrivada(QStringLiteral("EnvioDirecto") + modelo, pagina);
    if (ruta.isEmpty()) {
        informa(QStringLiteral("No se ha podido escribir la página de envío en la carpeta ") + ComunI::CarpetaPaginas());
        return QString();
    }
    Mutilidades::AbreDocumento(ruta, 3);
    return ruta;
}

QString EnvioDirectoInformativas(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre)
{
    return GrabaPagina(modelo, PaginaInformativas(modelo, leeFichero(fichero), nif, nombre));
}

QString EnvioDirecto390(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre)
{
    return GrabaPagina(modelo, Pagina390(modelo, leeFichero(fichero), nif, nombre));
}

QString EnvioDirecto(const QString &modelo, const QString &fichero, const QString &nif, const QString &nombre,
                     const QString &nrc, const QString &idioma)
{
    // The file as it was written (windows-1252); one that cannot be read posts nothing.
    bool leido = false;
    const QString texto = TextoAnsi::LeeArchivo(Rutas::Mapea(fichero), &leido);
    if (!leido) {
        informa(QStringLiteral("No se puede leer el fichero de la declaración: ") + fichero);
        return QString();
    }
    // The page carries the return and the presenter: a new private file each time.
    const QString ruta = ComunI::EscribePaginaPrivada(QStringLiteral("EnvioDirecto") + modelo,
                                                      PaginaPeriodica(modelo, texto, nif, nombre, nrc, idioma));
    if (ruta.isEmpty()) {
        informa(QStringLiteral("No se ha podido escribir la página de envío en la carpeta ") + ComunI::CarpetaPaginas());
        return QString();
    }
    Mutilidades::AbreDocumento(ruta, 3);
    return ruta;
}

}
