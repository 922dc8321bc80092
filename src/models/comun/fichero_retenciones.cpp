/*
 * Writes one return file per declarant NIF for the withholding models and holds the small readers
 * those files need. Control starts in GeneraFicheros, which fills a set of callbacks and hands
 * them to ComunMod::EjecutaFichero. For a declarant, the lines are read first, then the path is
 * worked out, the declarant's data is loaded and the model's own functions turn it all into
 * records. The model is known only through the EjecucionFichero received, so these steps are
 * common to the models that use them. The cover-sheet lines are state shared by the declarants of
 * a run.
 */
#include "models/comun/fichero_retenciones.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/empresas.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valor.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "data/interaccion.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"
#include "registry/modelo.h"

#include <QDir>
#include <QFile>

namespace FicheroRetenciones {

namespace {
QString texto(const Recordset &rs, const char *c) { return Texto(rs, c); }
}

QString Texto(const Recordset &rs, const char *columna) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(columna))); }
double Numero(const Recordset &rs, const char *columna)
{
    return QvaRCom::NuloACero(rs.campo(QLatin1String(columna))).aNumero();
}

// The two marks are one character wide, a blank standing for no, and tipo can set only one of
// them. With tipo "S" and anterior "12 345" the result has comple " ", susti "S" and anterior
// 12345; with any tipo other than "C" or "S" anterior is 0 whatever its text holds. The text
// passes through a double, which keeps whole numbers of up to 15 digits exact.
QHash<QString, Valor> ValoresDeclarante(const Declarante &d, const QString &tipo, const QString &anterior, qint64 cuenta)
{
    const bool comple = tipo == QLatin1String("C"), susti = tipo == QLatin1String("S");
    return {
        {QStringLiteral("ano"), Edition::actual().ano()},
        {QStringLiteral("nif"), d.nif},
        {QStringLiteral("nombre"), d.nombre},
        {QStringLiteral("tel"), Telefono(d)},
        {QStringLiteral("comple"), comple ? QStringLiteral("C") : QStringLiteral(" ")},
        {QStringLiteral("susti"), susti ? QStringLiteral("S") : QStringLiteral(" ")},
        {QStringLiteral("anterior"), (comple || susti) ? qint64(LeeNumero(anterior)) : qint64(0)},
        {QStringLiteral("cuenta"), cuenta},
    };
}

// Both branches add to nifs and empresas together, so index i means the same declarant in the two
// lists; GeneraFicheros relies on that. With companies 1, 2 and 3 holding NIFs A, B and A, the
// lists end as A, B and 1, 2.
QStringList Declarantes(const QString &tabla, long desde, long hasta, QList<long> *empresas)
{
    const ValoresPrograma &v = Mmain::Valores();
    QStringList nifs;
    if (desde == 0 && hasta == 0) {
        long d = 0, h = 0;
        QList<long> marcadas;
        // Without marked companies to work on the result is the empty list, which is also what a
        // range with no rows gives.
        if (!ComunMod::EmpresasMarcadas(d, h, marcadas))
            return nifs;
        for (long e : std::as_const(marcadas)) {
            QString nif, modo;
            int ndir = 0;
            ComunMod::DatosEmpresa(e, nif, ndir, modo);
            if (!nif.isEmpty() && !nifs.contains(nif)) {
                nifs << nif;
                if (empresas)
                    *empresas << e;
            }
        }
        return nifs;
    }
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT DISTINCT emp, cif FROM %1 WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ?").arg(tabla)
                       + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp, cif"),
                   {qint64(desde), qint64(hasta), v.Apli, Edition::actual().ano()}, v.ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "cif");
        // The query sorts by company, so the first row met with a NIF carries its lowest company
        // in the range.
        if (!nifs.contains(nif)) {
            nifs << nif;
            if (empresas)
                *empresas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        }
    }
    ModSQL::CierraRs(rs);
    return nifs;
}

// The recordset is left open for the caller, who reads more columns from it and must close it,
// also when the result is false.
bool AbreDeclarante(const QString &nif, Recordset &rs, QString &nifDeclarante, QString &nombre)
{
    ComunMod::AbreDatosEmpresa(Valor(nif), rs, nifDeclarante, nombre);
    if (nifDeclarante.isEmpty())
        nifDeclarante = nif;
    return !rs.Eof();
}

Declarante LeeDeclarante(const QString &nif)
{
    Declarante d;
    Recordset rs;
    d.hayDatos = AbreDeclarante(nif, rs, d.nif, d.nombre);
    // Without a row the other fields keep their empty defaults, and hayDatos stays false so that
    // Telefono gives 0 without looking at the text.
    if (d.hayDatos) {
        d.telefono = TelefonoDeclarante(rs);
        d.contacto = texto(rs, "emp_pcon");
        d.firmante = texto(rs, "Firmante");
        d.cargo = texto(rs, "Cargo");
        d.chc = texto(rs, "emp_chc");
        d.sig = texto(rs, "emp_sig");
        d.dir = texto(rs, "emp_dir");
        d.num = texto(rs, "emp_num");
        d.pob = texto(rs, "emp_pob");
        d.cpos = texto(rs, "emp_cpos");
    }
    ModSQL::CierraRs(rs);
    return d;
}

QString TelefonoDeclarante(const Recordset &rs)
{
    // Trimming first makes a column holding only blanks count as missing, so the next number in
    // the order is tried.
    const QString tel = texto(rs, "emp_tel").trimmed(), movil = texto(rs, "emp_movil").trimmed();
    return !tel.isEmpty() ? tel : !movil.isEmpty() ? movil : texto(rs, "TelCon");
}

QString CompletaNif(const QString &nif)
{
    // A blank NIF comes back empty and never reaches Validar.
    if (nif.trimmed().isEmpty())
        return QString();
    Vnif v;
    return v.Validar(nif.trimmed()).left(9);
}

// Works in two passes: the blanks go first, then the longest valid start of the number is copied.
// " 1 234.50x" becomes "1234.50" and gives 1234.5, "1.2.3" gives 1.2 at the second point, and
// "12,5" gives 12 because a comma ends the number.
double LeeNumero(const QString &t)
{
    QString s;
    for (QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            s += c;
    QString n;
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        n += s[i++];
    bool punto = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128)
            n += s[i];
        else if (s[i] == QLatin1Char('.') && !punto) {
            punto = true;
            n += s[i];
        } else
            break;
    }
    bool ok = false;
    const double r = n.toDouble(&ok);
    // A lone sign, a lone point or an empty text does not convert, and the result is then 0.
    return ok ? r : 0;
}

// A hyphen inside the number ends the reading, so "12-34" gives 12, while "12 34" gives 1234.
qint64 Telefono(const Declarante &d) { return d.hayDatos ? qint64(LeeNumero(d.telefono)) : 0; }

bool GeneraFicheros(const EjecucionFichero &e, PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool internet = peticion.modo == QLatin1String("I");
    const bool relacion = internet || e.relacionSiempre;
    // An empty std::function throws when called, so the cover sheet is asked for only when the
    // model supplies one.
    const bool conCaratula = !internet && e.caratula;
    auto aviso = [](const QString &texto) { ComunI::Mensaje(texto, ComunI::vbInformation); };
    const long desde = peticion.desdeEmpresa;
    const QString tipo = peticion.opciones.value(QStringLiteral("Complementaria")).toString();
    const QString anterior = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    const QString modoNombre = e.modoDeLaPeticion ? peticion.modo : QStringLiteral("I");
    // Lives outside the callbacks because it grows from one declarant to the next; the callbacks
    // hold it by reference and run before this function returns.
    QStringList caratulas;

    // A unit: a declarant NIF with his first company, and the NIF of his lines once read.
    struct Nif {
        QString nif, cif;
        long emp = 0;
    };
    ComunMod::PasosFichero<Nif> p;
    p.modelo = e.modelo;
    // The declarants of the marked companies, read by their NIF.
    p.leeMarcadas = false;
    p.relacion = relacion;
    // The list is shown only after an AEAT file run that wrote one.
    p.muestra = internet ? ComunMod::Muestra::ConEscritos : ComunMod::Muestra::Nunca;
    p.unidades = [&](long d, long h, const QList<long> &) {
        QList<Nif> nifs;
        QList<long> empresas;
        const QStringList declarantes = Declarantes(e.tabla, d, h, &empresas);
        for (qsizetype i = 0; i < declarantes.size(); ++i)
            nifs << Nif{declarantes.at(i), QString(), empresas.value(i)};
        return nifs;
    };
    // A declarant is named by his first company where the run names those it left.
    p.empresaDe = [](const Nif &u) { return u.emp; };
    // Cancela is returned when the lines or the folder are missing; Omitido when only this
    // declarant's records or file fail.
    p.escribe = [&](Nif &u, long hasta) {
        Recordset rs;
        ModSQL::AbreRs(rs, e.consulta, {u.nif, v.Apli, ano}, v.ConnModelos);
        // A declarant without lines stops the run: his return must be generated again.
        if (rs.Eof()) {
            ModSQL::CierraRs(rs);
            aviso(QStringLiteral("No Coincide el Nif de la empresa con el del modelo %1. \n\nGenere de nuevo el %1 de la "
                                 "empresa con Cif: ")
                      .arg(e.modelo)
                  + u.nif);
            return ComunMod::Salida::Cancela();
        }
        // The CIF and the company come from the first line, so they must be read before leeLineas
        // moves through the recordset.
        u.cif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif")));
        const long empresa = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        e.leeLineas(rs);
        ModSQL::CierraRs(rs);

        QString n, nom;
        int ndir = 0;
        // For a range 1 to 5 and a declarant whose first line is of company 3, the name is built
        // from 3 and 5, or from 3 and 3 when hastaDeLaPeticion is false. A run over marked
        // companies has hasta 0 and also gives 3 and 3.
        const long ultima = e.hastaDeLaPeticion && hasta != 0 ? hasta : empresa;
        const QString ruta = ComunMod::NombreFicheroPresentacion(e.modelo, 0, modoNombre, empresa, ultima, n, nom, ndir,
                                                                 QStringLiteral("T"));
        if (ruta.isEmpty() || QDir::isRelativePath(ruta)) {
            aviso(QStringLiteral("No existe la carpeta de presentación: no se ha generado el fichero del modelo %1 del Cif: ")
                      .arg(e.modelo)
                  + u.nif);
            return ComunMod::Salida::Cancela();
        }
        QString errores, caratula;
        ComunMod::FicherosErrores(modoNombre, errores, caratula, ruta);
        const Declarante d = LeeDeclarante(u.nif);
        QStringList registros;
        try {
            // The records are complete in memory before the file is touched, so a number that does
            // not fit leaves nothing half written, and its declarant adds no cover-sheet line.
            registros = e.registros(d, tipo, anterior);
            if (conCaratula)
                caratulas << e.caratula(d, peticion.fechaPresentacion);
        } catch (const ErrorArgumento &x) {
            aviso(QStringLiteral("No se ha generado el fichero del modelo %1 del Cif: ").arg(e.modelo) + u.nif
                  + QStringLiteral("\n\nUn número no cabe en su campo del registro (") + x.mensaje() + QLatin1Char(')'));
            return ComunMod::Salida::Omitido();
        }
        if (!FicheroAeat::EscribeRegistros(ruta, registros)) {
            aviso(ComunMod::EjecucionFichero::TextoNoEscrito(empresa, ruta));
            return ComunMod::Salida::Omitido();
        }
        if (conCaratula) {
            // The cover sheet keeps the line of every declarant of the run.
            QFile::remove(caratula);
            for (const QString &c : std::as_const(caratulas))
                ComunI::AnadeLinea(caratula, c);
        }
        return ComunMod::Salida::Escrito(ruta);
    };
    // A run that keeps the list marks its returns filed.
    if (relacion)
        p.marca = [&](const Nif &u, const QString &) {
            // The CIF read from the lines selects the return to mark, not the NIF the unit was
            // asked for.
            ComunI::ActualizaEstadoModelo(0, 0, e.modelo, QStringLiteral("T"), u.cif);
        };
    // Direct sending gets true just for a run over one company given by number; 0 to 0 means the
    // marked companies and gives false.
    p.envio = [desde](const Nif *, long hasta) { return ComunMod::EnvioDirecto::De(desde == hasta && desde != 0); };
    const ComunMod::ResultadoFichero r =
        ComunMod::EjecutaFichero(p, peticion.desdeEmpresa, peticion.hastaEmpresa, peticion.fichero);
    return r.hecha();
}

}
