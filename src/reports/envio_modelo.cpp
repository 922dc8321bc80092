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
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "registry/registro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

QString describe(const Envio &e)
{
    return QStringLiteral("modelo ") + e.modelo + QStringLiteral(", empresa ") + QString::number(e.empresa)
           + QStringLiteral(", periodo ") + e.periodo.trimmed();
}

// The company's documents folder (made when missing); empty when it cannot be.
QString carpetaDocumentos(const Envio &e) { return ModComGesDoc::CarpetaDocumentos(Mmain::Valores().RutaDat, e.cifEmpresa, true); }

// Keeps a filing code that no return holds in the company's documents folder carpeta,
// as "<file>_CSV_<code>.txt": the agency's answer of its send when there is one
// (respuesta), and a note of the code and of what was done with it. Each code has its
// file, for the user alone from its creation; a code kept again is added to its file,
// so that nothing kept is ever replaced. Whether it was kept.
bool guardaCodigo(const Envio &e, const QString &carpeta, const QString &codigo, const QString &respuesta,
                  const QString &nota)
{
    if (carpeta.isEmpty() || codigo.isEmpty())
        return false;
    QByteArray bytes;
    if (!respuesta.isEmpty()) {
        QFile r(respuesta);
        if (!r.open(QIODevice::ReadOnly))
            return false;
        bytes = r.readAll() + "\r\n";
    }
    bytes += TextoAnsi::Codifica(nota + QStringLiteral("\r\n"));
    const QString base = QFileInfo(Rutas::Mapea(e.fichero)).completeBaseName();
    return Rutas::AnadePrivado(Rutas::Dentro(carpeta, base + QStringLiteral("_CSV_") + codigo + QStringLiteral(".txt")), bytes);
}

// The return's row of a send; apli, regime and year as the send recorded them. A
// return that already keeps another filing code keeps it unless the user, shown
// both, says otherwise; the code left out is kept in the company's documents folder
// (with the agency's answer, respuesta, when there is one). The codes are read again
// in the transaction that writes, so a code stored meanwhile by another workstation
// is asked about too.
Guardado guardaCsv(const Envio &e, const QString &csv, const QString &apli, const QString &regimen, int ejercicio,
                   const QString &respuesta, QString &aviso)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString tabla = QStringLiteral("mod") + e.modelo;
    if (!ModSQL::EsIdentificador(tabla))
        return Guardado::Fallo;
    bool ok = false;
    const int per = e.periodo.trimmed().toInt(&ok);
    if (!ok)
        return Guardado::Fallo;
    QString donde = QStringLiteral(" WHERE apli = ? AND emp = ? AND per = ? AND ano = ?");
    ModSQL::Parametros p{apli, qint64(e.empresa), per, ejercicio};
    if (apli == QLatin1String("N")) {
        donde += QStringLiteral(" AND reg = ?");
        p << regimen;
    }
    try {
        // The file names its period kind: the return of the other kind keeps its code.
        const QString mensu = TipoPeriodoFichero(e.fichero, e.modelo);
        if (!mensu.isEmpty() && ModSQL::ExisteColumna(tabla, QStringLiteral("mensu"), v.ConnModelos)) {
            donde += QStringLiteral(" AND mensu = ?");
            p << mensu;
        }
        // The code the return keeps (empty: none); nullopt: no row.
        const auto guardado = [&]() -> std::optional<QString> {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT csv FROM ") + tabla + donde, p, v.ConnModelos);
            if (rs.Eof())
                return std::nullopt;
            QString codigo;
            for (; !rs.Eof() && codigo.isEmpty(); rs.MoveNext())
                codigo = QvaRCom::NuloACadena(rs.campo(QStringLiteral("csv"))).trimmed();
            ModSQL::CierraRs(rs);
            return codigo;
        };
        std::optional<QString> visto = guardado();
        for (;;) {
            if (!visto)
                return Guardado::SinDeclaracion;
            const QString anterior = *visto;
            const bool otro = !anterior.isEmpty() && anterior.compare(csv, Qt::CaseInsensitive) != 0;
            if (otro) {
                const QString pregunta
                    = QStringLiteral("La declaración (") + describe(e)
                      + QStringLiteral(") ya tiene guardado el código seguro de verificación ") + anterior
                      + QStringLiteral(", y esta presentación ha devuelto el código ") + csv
                      + QStringLiteral(".\r\n\r\n¿Desea sustituir el código guardado por el nuevo? El que no quede en la "
                                       "declaración se guarda en la carpeta de documentos de la empresa.");
                if (ComunI::Mensaje(pregunta, ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
                    != ComunI::vbYes) {
                    const QString carpeta = carpetaDocumentos(e);
                    const QString nota = QStringLiteral("CSV no guardado en la base de datos: ") + csv + QStringLiteral(" (")
                                         + describe(e) + QStringLiteral("); la declaración conserva el código ") + anterior;
                    const bool hecha
                        = guardaCodigo(e, carpeta, csv, QFileInfo::exists(respuesta) ? respuesta : QString(), nota);
                    aviso = QStringLiteral("La declaración (") + describe(e)
                            + QStringLiteral(") conserva su código seguro de verificación ") + anterior
                            + QStringLiteral("; el código ") + csv
                            + (hecha ? QStringLiteral(" de esta presentación se ha guardado en: ") + carpeta
                                     : QStringLiteral(" no se ha podido guardar en la carpeta de documentos de la empresa; "
                                                      "anótelo."));
                    return Guardado::Conservado;
                }
            }
            {
                ModSQL::Transaccion t({v.ConnModelos});
                // The rows taken first: a second workstation storing its code waits here.
                ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET emp = emp") + donde, p,
                                   v.ConnModelos, true);
                const std::optional<QString> ahora = guardado();
                if (ahora != visto) {
                    // Changed since it was shown: asked again on what is stored now.
                    visto = ahora;
                    continue;
                }
                ModSQL::Parametros q{csv};
                q << p;
                ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET csv = ?") + donde, q, v.ConnModelos,
                                   true);
                t.confirma();
            }
            if (otro) {
                const QString carpeta = carpetaDocumentos(e);
                const QString nota = QStringLiteral("CSV sustituido en la declaración (") + describe(e) + QStringLiteral("): ")
                                     + anterior + QStringLiteral("; guardado ahora: ") + csv;
                if (!guardaCodigo(e, carpeta, anterior, QString(), nota))
                    aviso = QStringLiteral("No se ha podido guardar en la carpeta de documentos de la empresa el código "
                                           "seguro de verificación sustituido ")
                            + anterior + QStringLiteral("; anótelo.");
            }
            return Guardado::Hecho;
        }
    } catch (const ErrorSql &) {
        return Guardado::Fallo;
    }
}

// A filing code whose return is gone: the agency's answer and the receipt are kept
// in the company's documents folder; the text that says so.
QString guardaSinDeclaracion(const Envio &e, const QString &csv, const QString &respuesta)
{
    QString texto = QStringLiteral("La AEAT ha aceptado la presentación (") + describe(e)
                    + QStringLiteral("), pero la declaración ya no está en la base de datos: el código seguro de "
                                     "verificación ")
                    + csv + QStringLiteral(" no se ha guardado en ninguna declaración; anótelo.");
    const QString carpeta = carpetaDocumentos(e);
    if (carpeta.isEmpty())
        return texto + QStringLiteral("\nNo se ha podido crear la carpeta de documentos de la empresa.");
    const bool guardada = guardaCodigo(e, carpeta, csv, respuesta,
                                          QStringLiteral("CSV no guardado en la base de datos: ") + csv
                                              + QStringLiteral(" (") + describe(e) + QLatin1Char(')'));
    const QString recibo = Justificante(Rutas::Mapea(e.fichero));
    const bool hayRecibo = recibo != Rutas::Mapea(e.fichero) && QFileInfo::exists(recibo);
    const bool movido = hayRecibo && GuardaJustificante(e);
    if (guardada)
        texto += QStringLiteral("\nLa respuesta de la AEAT") + (movido ? QStringLiteral(" y el justificante se han") : QStringLiteral(" se ha"))
                 + QStringLiteral(" guardado en: ") + carpeta;
    else
        texto += QStringLiteral("\nNo se ha podido guardar la respuesta de la AEAT en: ") + carpeta;
    return texto;
}

// The lock of the sends of this user: an advisory lock on the lock file, taken
// without waiting. The filing program inherits the descriptor, so that a program
// that outlives a killed send still holds the lock until it ends; the system
// releases it when the last holder is gone, and never leaves it behind.
class Cerrojo {
public:
    explicit Cerrojo(const QString &ruta)
    {
        fd_ = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ocupado_ = errno == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
        }
        // The lock file names the folder of the send holding it: none yet.
        if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Names the send's folder in the lock file, for a later send that finds it busy.
    bool anota(const QString &carpeta)
    {
        const QByteArray nombre = QFile::encodeName(QFileInfo(carpeta).fileName());
        return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, nombre.constData(), size_t(nombre.size()), 0) == nombre.size();
    }
    ~Cerrojo()
    {
        // Closed, not unlocked: a filing program still running keeps it.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Cerrojo(const Cerrojo &) = delete;
    Cerrojo &operator=(const Cerrojo &) = delete;
    bool tomado() const { return fd_ >= 0; }
    bool ocupado() const { return ocupado_; }

private:
    int fd_ = -1;
    bool ocupado_ = false;
};

// The record of a send, in its folder: what a later send needs to keep the filing
// code of a send that was killed before it stored it.
const char *const kRegistro = "envio.txt";
const char *const kHecho = "guardado";
const QString kPrefijoCarpeta = QStringLiteral("RespAEAT-");

bool escribeRegistro(const QString &carpeta, const Envio &e, const QDateTime &inicio)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QStringList lineas{QStringLiteral("modelo=") + e.modelo,
                             QStringLiteral("fichero=") + e.fichero,
                             QStringLiteral("empresa=") + QString::number(e.empresa),
                             QStringLiteral("periodo=") + e.periodo,
                             QStringLiteral("cif=") + e.cifEmpresa,
                             QStringLiteral("apli=") + v.Apli,
                             QStringLiteral("regimen=") + v.Regimen,
                             QStringLiteral("ano=") + ano(),
                             QStringLiteral("inicio=") + QString::number(inicio.toMSecsSinceEpoch())};
    QFile f(QDir(carpeta).filePath(QLatin1String(kRegistro)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray datos = (lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return f.write(datos) == datos.size() && f.flush();
}

struct Registro {
    bool leido = false;
    Envio envio;
    QString apli, regimen;
    int ejercicio = 0;
    QDateTime inicio;
};

Registro leeRegistro(const QString &carpeta)
{
    Registro r;
    QFile f(QDir(carpeta).filePath(QLatin1String(kRegistro)));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QMap<QString, QString> m;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
    bool okEmp = false, okAno = false, okIni = false;
    r.envio.modelo = m.value(QStringLiteral("modelo"));
    r.envio.fichero = m.value(QStringLiteral("fichero"));
    r.envio.empresa = m.value(QStringLiteral("empresa")).toLong(&okEmp);
    r.envio.periodo = m.value(QStringLiteral("periodo"));
    r.envio.cifEmpresa = m.value(QStringLiteral("cif"));
    r.apli = m.value(QStringLiteral("apli"));
    r.regimen = m.value(QStringLiteral("regimen"));
    r.ejercicio = m.value(QStringLiteral("ano")).toInt(&okAno);
    r.inicio = QDateTime::fromMSecsSinceEpoch(m.value(QStringLiteral("inicio")).toLongLong(&okIni), Qt::UTC);
    r.leido = okEmp && okAno && okIni && !r.envio.modelo.isEmpty() && !r.apli.isEmpty();
    return r;
}

// Written after the send began: a file older than the send is an earlier answer.
bool escritoDesde(const QString &ruta, const QDateTime &inicio)
{
    const QFileInfo fi(ruta);
    return fi.isFile() && fi.lastModified() >= inicio;
}

// The mark of the send's folder whose time is the last moment the send saw its
// filing program running (and so holding the lock).
const char *const kEnMarcha = "en_marcha";

// The watch of a send refused because the lock is busy, over the send that holds it
// (the lock file names its folder): it waits for the lock and, should that send's
// filing program end after the send was killed, dates the send's mark at that end,
// so that an answer the program wrote until then is tied to the killed send. A send
// that ended as usual has taken its folder away and leaves nothing to mark. One
// watch per process, on plain descriptors (closed on exec: never inherited).
struct Vigia {
    std::mutex m;
    std::condition_variable cv;
    bool activa = false;
    bool terminando = false;
};
Vigia &vigia()
{
    static Vigia *v = new Vigia;
    return *v;
}

std::string nombreAnotado(int fd)
{
    char b[256];
    const ssize_t n = ::pread(fd, b, sizeof b, 0);
    return n > 0 ? std::string(b, size_t(n)) : std::string();
}

// Waits until a file written now in the folder of `marca` would be dated after it:
// file times are coarser than the clock, and an answer written once the watch has
// ended must never share the mark's time (it would be taken for the killed send's).
void pasaHoraDe(const std::string &marca)
{
    struct stat sm;
    if (::stat(marca.c_str(), &sm) != 0)
        return;
    const std::string sonda = marca + ".reloj";
    for (int i = 0; i < 500; ++i) {
        const int f = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (f < 0)
            return;
        struct stat sf;
        // In milliseconds, as the times are compared.
        const auto ms = [](const struct stat &x) { return qint64(x.st_mtim.tv_sec) * 1000 + x.st_mtim.tv_nsec / 1000000; };
        const bool pasada = ::fstat(f, &sf) == 0 && ms(sf) > ms(sm);
        ::close(f);
        ::unlink(sonda.c_str());
        if (pasada)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void vigilaCerrojo(const QString &familia)
{
    Vigia &v = vigia();
    {
        const std::lock_guard<std::mutex> g(v.m);
        if (v.activa)
            return;
    }
    const int fd = ::open(QFile::encodeName(CerrojoEnvio()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const std::string nombre = nombreAnotado(fd);
    const QString carpeta = QDir(familia).filePath(QFile::decodeName(QByteArray::fromStdString(nombre)));
    if (!QFile::decodeName(QByteArray::fromStdString(nombre)).startsWith(kPrefijoCarpeta) || nombre.find('/') != std::string::npos
        || !QFileInfo(carpeta).isDir()) {
        ::close(fd);
        return;
    }
    {
        const std::lock_guard<std::mutex> g(v.m);
        v.activa = true;
        v.terminando = false;
    }
    const std::string marca = QFile::encodeName(QDir(carpeta).filePath(QLatin1String(kEnMarcha))).toStdString();
    std::thread([fd, nombre, marca, &v] {
        // The lock is taken only under the watch's mutex, so that EsperaVigilancia,
        // testing it under the same mutex, never takes this watch for the program.
        bool tomado = false;
        for (;;) {
            {
                const std::lock_guard<std::mutex> g(v.m);
                tomado = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
                if (tomado || (errno != EWOULDBLOCK && errno != EINTR)) {
                    v.terminando = true;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Still named: nobody else took the lock meanwhile, so its holder ended just now.
        if (tomado && nombreAnotado(fd) == nombre) {
            const std::string nueva = marca + ".fin";
            const int m = ::open(nueva.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (m >= 0) {
                ::close(m);
                if (std::rename(nueva.c_str(), marca.c_str()) == 0)
                    pasaHoraDe(marca);
                else
                    ::unlink(nueva.c_str());
            }
        }
        ::close(fd);
        {
            const std::lock_guard<std::mutex> g(v.m);
            v.activa = false;
        }
        v.cv.notify_all();
    }).detach();
}

// Whether the fixed answer found after a send was killed is that send's: written
// after it began and while its filing program was still seen running, or naming
// the send's file. Another program of the family answers in the same file.
bool esSuya(const QString &fijo, const QString &carpeta, const Registro &r)
{
    if (!r.leido || !escritoDesde(fijo, r.inicio))
        return false;
    const QFileInfo marca(QDir(carpeta).filePath(QLatin1String(kEnMarcha)));
    if (marca.isFile() && QFileInfo(fijo).lastModified() <= marca.lastModified())
        return true;
    const QString nombre = QFileInfo(Rutas::Mapea(r.envio.fichero)).completeBaseName();
    if (nombre.isEmpty())
        return false;
    for (const QString &l : TextoAnsi::LeeArchivo(fijo).split(QLatin1Char('\n')))
        if (ModComCOFI::DecodificaUrl(l).contains(nombre, Qt::CaseInsensitive))
            return true;
    return false;
}

// An answer that appeared after a killed send's program was seen running and that
// cannot be tied to it: the user says whether its code is that send's return's.
// Either way the answer is kept, with what was done, beside the return's documents.
// False when the code was to be stored and could not be (the folder then stays).
bool guardaAjena(const Registro &r, const QString &csv, const QString &fijo, const QString &aviso, QStringList &avisos)
{
    const QString pregunta = aviso + QStringLiteral(".\r\nDespués apareció en el fichero de respuesta el código seguro de "
                                                    "verificación ")
                             + csv
                             + QStringLiteral(", que no consta que sea de ese envío (otro programa puede responder en el mismo "
                                              "fichero).\r\n\r\n¿Guardar este código en esa declaración?");
    const bool guardar = ComunI::Mensaje(pregunta, ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2) == ComunI::vbYes;
    QString texto;
    if (guardar) {
        QString otro;
        switch (guardaCsv(r.envio, csv, r.apli, r.regimen, r.ejercicio, fijo, otro)) {
        case Guardado::Hecho:
            GuardaJustificante(r.envio);
            texto = QStringLiteral("Se ha guardado el código seguro de verificación ") + csv
                    + QStringLiteral(" en la declaración del envío interrumpido (") + describe(r.envio) + QStringLiteral(").");
            if (!otro.isEmpty())
                texto += QLatin1Char('\n') + otro;
            break;
        case Guardado::Conservado:
            avisos << otro;
            return true;
        case Guardado::SinDeclaracion:
            avisos << guardaSinDeclaracion(r.envio, csv, fijo);
            return true;
        case Guardado::Fallo:
            avisos << QStringLiteral("No se ha podido guardar el código seguro de verificación ") + csv
                          + QStringLiteral(" de un envío anterior interrumpido (") + describe(r.envio)
                          + QStringLiteral("); anótelo.");
            return false;
        }
    } else {
        texto = QStringLiteral("El código seguro de verificación ") + csv
                + QStringLiteral(" no se ha guardado en ninguna declaración: compruebe en la sede de la AEAT de qué "
                                 "presentación es.");
    }
    const QString carpeta = carpetaDocumentos(r.envio);
    const bool guardada = guardaCodigo(r.envio, carpeta, csv, fijo,
                                             (guardar ? QStringLiteral("CSV guardado por el usuario en la declaración: ")
                                                      : QStringLiteral("CSV no guardado en ninguna declaración: "))
                                                 + csv + QStringLiteral(" (no consta que sea del envío interrumpido: ")
                                                 + describe(r.envio) + QLatin1Char(')'));
    texto += !guardada ? QStringLiteral("\nNo se ha podido guardar la respuesta en la carpeta de documentos de la empresa.")
                       : QStringLiteral("\nLa respuesta se ha guardado en: ") + carpeta;
    avisos << texto;
    return true;
}

QStringList carpetasDeEnvio(const QString &familia)
{
    return QDir(familia).entryList({kPrefijoCarpeta + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                   QDir::Name);
}

// The folders that earlier sends left behind (a send killed half-way): a filing code
// that one holds is stored in its return, or kept as a code with no return; then the
// folder goes. The fixed answer file may belong to the last of them.
QStringList recogeEnviosInterrumpidos(const QString &familia, const QString &fijo)
{
    QStringList avisos;
    QList<QPair<QString, Registro>> restos;
    for (const QString &nombre : carpetasDeEnvio(familia)) {
        const QString carpeta = QDir(familia).filePath(nombre);
        restos.append({carpeta, leeRegistro(carpeta)});
    }
    std::sort(restos.begin(), restos.end(), [](const auto &a, const auto &b) { return a.second.inicio < b.second.inicio; });
    for (qsizetype i = 0; i < restos.size(); ++i) {
        const QString &carpeta = restos.at(i).first;
        const Registro &r = restos.at(i).second;
        const QString respuesta = QDir(carpeta).filePath(QFileInfo(fijo).fileName());
        // The fixed answer may be the last one's, when it can be tied to it; one that
        // cannot is shown with it and stored nowhere.
        Lectura ajena;
        if (!QFileInfo::exists(respuesta) && r.leido && i == restos.size() - 1 && escritoDesde(fijo, r.inicio)) {
            if (esSuya(fijo, carpeta, r))
                QFile::rename(fijo, respuesta);
            else
                ajena = LeeFicheroRespuesta(fijo);
        }
        const bool hecho = QFileInfo::exists(QDir(carpeta).filePath(QLatin1String(kHecho)));
        const Lectura l = LeeFicheroRespuesta(respuesta);
        if (!hecho && l.respuesta == Respuesta::Presentado) {
            if (!r.leido) {
                avisos << QStringLiteral("Un envío anterior interrumpido devolvió el código seguro de verificación ") + l.csv
                              + QStringLiteral(", pero no consta de qué declaración era; anótelo.");
            } else {
                QString otro;
                switch (guardaCsv(r.envio, l.csv, r.apli, r.regimen, r.ejercicio, respuesta, otro)) {
                case Guardado::Hecho:
                    GuardaJustificante(r.envio);
                    avisos << QStringLiteral("Un envío anterior interrumpido (") + describe(r.envio)
                                  + QStringLiteral(") fue aceptado por la AEAT: se ha guardado su código seguro de verificación ")
                                  + l.csv + QLatin1Char('.') + (otro.isEmpty() ? QString() : QLatin1Char('\n') + otro);
                    break;
                case Guardado::Conservado:
                    avisos << QStringLiteral("Un envío anterior interrumpido (") + describe(r.envio)
                                  + QStringLiteral(") fue aceptado por la AEAT. ") + otro;
                    break;
                case Guardado::SinDeclaracion:
                    avisos << guardaSinDeclaracion(r.envio, l.csv, respuesta);
                    break;
                case Guardado::Fallo:
                    // The SQL-error window has been shown; the folder stays for the next send.
                    avisos << QStringLiteral("No se ha podido guardar el código seguro de verificación ") + l.csv
                                  + QStringLiteral(" de un envío anterior interrumpido (") + describe(r.envio)
                                  + QStringLiteral("); anótelo.");
                    continue;
                }
            }
        } else if (!hecho && r.leido) {
            const QString aviso = QStringLiteral("Un envío anterior (") + describe(r.envio)
                                  + QStringLiteral(") se interrumpió sin que conste como presentado");
            if (ajena.respuesta != Respuesta::Presentado) {
                avisos << aviso + QStringLiteral(": compruebe en la sede de la AEAT si se ha presentado.");
            } else if (!guardaAjena(r, ajena.csv, fijo, aviso, avisos)) {
                continue;
            }
        }
        QDir(carpeta).removeRecursively();
    }
    return avisos;
}

}

Guardado GuardaCsv(const Envio &e, const QString &csv, const QString &respuesta)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString aviso;
    const Guardado g = guardaCsv(e, csv, v.Apli, v.Regimen, Edition::actual().ano(), respuesta, aviso);
    if (!aviso.isEmpty())
        informa(aviso);
    return g;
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

QString CerrojoEnvio()
{
    return QDir(QFileInfo(FicheroRespuesta()).absolutePath()).filePath(QStringLiteral("RespAEAT.lock"));
}

void EsperaVigilancia()
{
    Vigia &v = vigia();
    std::unique_lock<std::mutex> g(v.m);
    if (!v.activa)
        return;
    if (!v.terminando) {
        // Still held: the watched program runs on, and there is nothing to wait for.
        // Under the mutex the watch cannot be the holder.
        const int fd = ::open(QFile::encodeName(CerrojoEnvio()).constData(), O_RDONLY | O_CLOEXEC);
        const bool libre = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!libre)
            return;
    }
    v.cv.wait_for(g, std::chrono::seconds(3), [&v] { return !v.activa; });
}

bool Presenta(const Envio &e)
{
    const QString error = CompruebaArgumento(e);
    if (!error.isEmpty()) {
        informa(error);
        return false;
    }
    const QString fijo = FicheroRespuesta();
    const QString familia = QFileInfo(fijo).absolutePath();
    QDir().mkpath(familia);
    // One send at a time for this user: the filing program answers in one fixed file.
    EsperaVigilancia();
    Cerrojo cerrojo(CerrojoEnvio());
    if (!cerrojo.tomado()) {
        if (cerrojo.ocupado())
            vigilaCerrojo(familia);
        informa(cerrojo.ocupado() ? QStringLiteral("Ya hay un envío directo en curso en este equipo: espere a que termine y "
                                                   "vuelva a intentarlo.")
                                  : QStringLiteral("No se puede reservar el envío directo en la carpeta: ") + familia);
        return false;
    }
    const QStringList avisos = recogeEnviosInterrumpidos(familia, fijo);
    if (!avisos.isEmpty())
        informa(avisos.join(QStringLiteral("\n\n")));

    // The send's own folder: its record (for a later send, should this one be killed)
    // and the answer of a filing program that is told the folder in the variable.
    QTemporaryDir carpeta(QDir(familia).filePath(kPrefijoCarpeta + QStringLiteral("XXXXXX")));
    // A timestamp of the file system may lag the clock by a tick: one second of margin,
    // while the fixed file was removed before the program starts anyway.
    const QDateTime inicio = QDateTime::currentDateTimeUtc().addSecs(-1);
    if (!carpeta.isValid() || !escribeRegistro(carpeta.path(), e, inicio)) {
        informa(QStringLiteral("No se puede crear la carpeta del fichero de respuesta en: ") + familia);
        return false;
    }
    // No earlier answer can be taken for this one.
    if (QFileInfo::exists(fijo) && !QFile::remove(fijo)) {
        informa(QStringLiteral("No se puede borrar el fichero de respuesta de un envío anterior: ") + fijo);
        return false;
    }
    // A later send refused meanwhile knows the folder of the send holding the lock.
    cerrojo.anota(carpeta.path());
    const QString propia = carpeta.filePath(QFileInfo(fijo).fileName());
    // While the program runs its folder keeps the last moment it was seen running: an
    // answer written until then is this send's, should the send be killed.
    const QString marca = carpeta.filePath(QLatin1String(kEnMarcha));
    const auto vigila = [&marca](const std::function<bool()> &enMarcha) {
        const QString nueva = marca + QStringLiteral(".nueva");
        QFile::remove(nueva);
        if (!QFile(nueva).open(QIODevice::WriteOnly))
            return;
        // Dated before the look: the program was running after that time.
        if (!enMarcha() || std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(marca).constData()) != 0)
            QFile::remove(nueva);
    };
    Mutilidades::EjecutaProcesoVigilado(ProgramaPresentacion(), {ArgumentoPresentacion(e)},
                                        {QStringLiteral("%1=%2").arg(QLatin1String(kVariableRespuesta), carpeta.path())},
                                        vigila);
    // The fixed answer joins the send's folder before it is acted upon, so that a
    // send killed from here on leaves it to the next send as this one's.
    if (QFileInfo::exists(fijo)) {
        if (!QFileInfo::exists(propia) && escritoDesde(fijo, inicio))
            QFile::rename(fijo, propia);
        QFile::remove(fijo);
    }
    const Lectura l = escritoDesde(propia, inicio) ? LeeFicheroRespuesta(propia) : Lectura{};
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
    switch (GuardaCsv(e, l.csv, propia)) {
    case Guardado::Conservado:
        // The return keeps its code; this one's answer is in the documents folder.
        (void)QFile(carpeta.filePath(QLatin1String(kHecho))).open(QIODevice::WriteOnly);
        GuardaJustificante(e);
        return false;
    case Guardado::Fallo:
        informa(QStringLiteral("No se ha podido guardar el código seguro de verificación ") + l.csv
                + QStringLiteral(" en el modelo; anótelo."));
        return false;
    case Guardado::SinDeclaracion:
        informa(guardaSinDeclaracion(e, l.csv, propia));
        return false;
    case Guardado::Hecho:
        break;
    }
    // Stored: a later send has nothing to keep of this one, should it be killed now.
    (void)QFile(carpeta.filePath(QLatin1String(kHecho))).open(QIODevice::WriteOnly);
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
    QList<ComunI::CampoPagina> c;
    for (const PresentacionDirecta::Campo &f : RegistroModelos::Descriptor(modelo).envio.campos) {
        const QString valor = entre(r, f.desde, f.hasta);
        c << ComunI::CampoPagina{f.nombre, f.marca ? (valor == QLatin1String("0") ? QString() : QStringLiteral("X")) : valor};
    }
    return c;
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
    const PresentacionDirecta &envio = RegistroModelos::Descriptor(modelo).envio;
    QList<C> c{C{QStringLiteral("HID"), hid(modelo)},
               C{QStringLiteral("FIRNIF"), nif},
               C{QStringLiteral("FIRNOMBRE"), nombre},
               C{QStringLiteral("SOP"), QString()},
               C{QStringLiteral("NAV"), QString()},
               C{QStringLiteral("NDC"), entre(r, 9, 17)},
               C{envio.campoApellidos, entre(r, 18, 57)},
               C{envio.campoNombre, entre(r, 68, 107)},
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
    const bool firmaAlFinal = RegistroModelos::Descriptor(modelo).envio.firmaAlFinal;
    QList<C> c{C{QStringLiteral("FIRNIF"), nif}, C{QStringLiteral("FIRNOMBRE"), nombre}};
    if (!firmaAlFinal)
        c << C{QStringLiteral("FIR"), QStringLiteral("FirmaBasica")};
    c << C{QStringLiteral("NRC"), nrc} << C{QStringLiteral("IDI"), idioma} << C{QStringLiteral("F01"), sinFinesDeLinea(texto)};
    if (firmaAlFinal)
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
