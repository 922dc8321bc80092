/*
 * Walks the stored 340 rows of a company range and period and passes each one's file through the
 * shared file run. GeneraFichero340 fills a set of steps: PorFilas supplies the query, escribe
 * looks at the file on disk and may open the code window, and marca sets the state of the return.
 * The steps share one Recordset by reference, so they work on its current row, and it has to stay
 * open until EjecutaFichero returns.
 */
#include "models/m340/fichero340.h"

#include "common/carpeta_presentacion.h"
#include "common/ficheros_ejecucion.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace Gen340 {

namespace {

// The first line of the file (its declarant record); empty when it cannot be read.
QString primeraLinea(const QString &ruta)
{
    QFile f(Rutas::Mapea(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray linea = f.readLine();
    // Latin-1 gives one character per byte, so record positions hold as string indexes; decoding
    // as UTF-8 would shift them after an accented letter.
    QString s = QString::fromLatin1(linea);
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

}

// Index 399 is position 400. The size is tested after trimming, so 16 characters must be there
// with no blank at either end; a record cut short gives fewer and counts as having no code.
bool TieneCodigoE303(const QString &registro) { return registro.mid(399, 16).trimmed().size() == 16; }

int GeneraFichero340(PeticionListado &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ComunMod::PasosFichero<int> pasos;
    pasos.modelo = QStringLiteral("340");
    // The files were written at generation: the list is shown with no origin.
    pasos.muestraConFichero = false;
    pasos.ficherosPropios = false;
    pasos.escribe = [&](int &, long) {
        const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        const QString ruta = QvaRCom::NuloACadena(rs.campo(QStringLiteral("nfic"))).trimmed();
        // An unreadable file gives an empty string, which fails the same test as a file whose
        // first record is of another kind.
        const QString declarante = primeraLinea(ruta);
        // A file that is gone or empty is neither filed nor sent.
        if (!declarante.startsWith(QLatin1String("1340"))) {
            ComunI::AnadeRelacion(QStringLiteral("No existe el fichero de la empresa ") + QString::number(emp) + QStringLiteral(": ")
                                  + ruta);
            return ComunMod::Salida::Omitido(true);
        }
        // The question is put only when the code is lacking. Whatever the answer, and whether or
        // not a code was typed, the file is listed as written below.
        if (!TieneCodigoE303(declarante)
            && ComunI::Mensaje(QStringLiteral("No existe el Código Electrónico del 303\r\n\r\nSi no lo introduce se lo pedirá "
                                              "la página de la Aeat\r\n\r\n¿ Desea introducirlo ahora ?"),
                               ComunI::vbYesNo + ComunI::vbQuestion)
                   == ComunI::vbYes) {
            QString nombre = QStringList{QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_ape1"))),
                                         QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_ape2"))),
                                         QvaRCom::NuloACadena(rs.campo(QStringLiteral("dir_nom")))}
                                 .join(QLatin1Char(' '))
                                 .simplified();
            AccionesPrincipal::Ejecuta(QStringLiteral("FrmCodE303"),
                                       {{QStringLiteral("Fichero"), ruta},
                                        {QStringLiteral("Memp"), nombre},
                                        {QStringLiteral("Mper"), QvaRCom::TextoPeriodo(int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero()),
                                                                                       QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu"))))}});
        }
        return ComunMod::Salida::Escrito(ruta);
    };
    pasos.marca = [&](const int &, const QString &) {
        ComunI::ActualizaEstadoModelo(long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero()), p.periodo,
                                      QStringLiteral("340"), QStringLiteral("T"), QString(), QString(),
                                      QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu"))));
    };
    // The query is opened for the company range that PorFilas hands in. A mensu of "T" takes only
    // the rows marked 'T' and another value takes the rest, so the two kinds never mix in one run.
    ComunMod::PorFilas(pasos, rs, [&](long desde, long hasta) {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp,per,dir_ape1,dir_ape2,dir_nom,nfic,mensu FROM mod340 INNER JOIN zavoruzadi.dircon dircon ON mod340.cif = "
                                      "dircon.dir_nif AND mod340.ndir = dircon.dir_ndir "
                                      "WHERE ano = ? AND apli = ? AND emp >= ? AND emp <= ? AND per = ? AND ")
                           + (p.mensu == QLatin1String("T") ? QStringLiteral("mensu = 'T' ") : QStringLiteral("mensu <> 'T' "))
                           + QStringLiteral("ORDER BY emp,per"),
                       {Edition::actual().ano(), v.Apli, qint64(desde), qint64(hasta), p.periodo}, v.ConnModelos);
    });
    QString fichero;
    const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(pasos, p.desdeEmpresa, p.hastaEmpresa, fichero);
    ModSQL::CierraRs(rs);
    // With nothing listed, the request keeps the fichero it came with.
    if (!fichero.isEmpty())
        p.fichero = fichero;
    return r.fin == ComunMod::ResultadoFichero::SinCarpeta ? 0 : 1;
}

}
