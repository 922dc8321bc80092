/*
 * Supplies the non-template steps for generating instalment returns, writing their files and
 * describing the models. For a file, the dialog's options become a query over stored rows, a
 * record is prepared from the taxpayer's key, and Trama turns its values into the text to write.
 * For a generation, LeeEmpresa must fill the NIF before PreparaReparto decides whether the return
 * is split, and NuevoRegistro then starts the record. Company data come from ConnOrigen and
 * returns from ConnModelos. Several steps take the year from Edition::actual(), so they work on
 * the edition that is current when they run.
 */
#include "models/comun/pagos_fraccionados.h"

#include "bridge/rutinas_hermanos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"

namespace PagosFraccionados {

namespace {

const QString kSalto = QStringLiteral("\r\n");

}

void LeeOpciones(const PeticionListado &p, OpcionesFichero &o)
{
    o.desde = p.desdeEmpresa;
    o.hasta = p.hastaEmpresa;
    o.trimestre = p.periodo;
    // The draft flag wins over whatever mode the dialog sent.
    o.modo = p.borrador ? QStringLiteral("B") : p.modo;
    o.fechaPresentacion = p.fechaPresentacion;
    o.complementaria = p.opciones.value(QStringLiteral("Complementaria")).toString();
    o.justificante = p.opciones.value(QStringLiteral("Justificante")).toString();
    o.efectivo = p.opciones.value(QStringLiteral("Efectivo")).toString();
    // The declaration-type letter arrives under the Domiciliacion option; TipoDeclaracion uses
    // only its first character.
    o.tipo = p.opciones.value(QStringLiteral("Domiciliacion")).toString();
}

QString TipoDeclaracion(double resultado, int trimestre, const OpcionesFichero &o)
{
    // Rounding comes before the comparisons, so a result of 0.004 or -0.004 counts as nothing to
    // pay.
    const double R = QvaRCom::Redondea(resultado, 2);
    if (R == 0)
        return QStringLiteral("N");
    if (R > 0)
        return o.modo == QLatin1String("I") ? o.tipo.left(1) : QStringLiteral(" ");
    // A result of -50 gives "B" in quarter 2 but "N" in quarter 4.
    return trimestre < 4 ? QStringLiteral("B") : QStringLiteral("N");
}

QHash<QString, Valor> ValoresComunes(const PagoFraccionado &r, const QString &declarante,
                                                  const OpcionesFichero &o, const QString &iban)
{
    QHash<QString, Valor> v;
    v.insert(QStringLiteral("tipo"), Valor(TipoDeclaracion(r.Ingre, r.Per, o)));
    v.insert(QStringLiteral("declarante"), Valor(declarante));
    // Cash payment is tested here as well as in Iban, so an IBAN handed in by another route is
    // still left blank.
    v.insert(QStringLiteral("iban"), Valor(!iban.isEmpty() && o.efectivo != QLatin1String("S") ? iban : QString()));
    return v;
}

QString Trama(const PagoFraccionado &r, const FicheroAeat::Diseno &pagina01,
              const QHash<QString, Valor> &valores, int ancho)
{
    using namespace FicheroAeat;
    // The period is the quarter followed by T, as in "2T".
    FicheroAeat::Trama t(r.modelo(), r.edicion().ano(), QString::number(r.Per) + QLatin1Char('T'));
    t.Auxiliar(Mmain::VersionNumero());
    try {
        t.Anade(Compone(pagina01, DeValores(valores), ancho));
    } catch (const ErrorImporteNegativo &e) {
        // The exception is thrown again with the same box and amount, but with a label the user
        // can recognise: dropping the first character of "c07" leaves 7, which is padded back to
        // "Casilla [07]".
        throw ErrorImporteNegativo(e.casilla(), e.importe(),
                                   QStringLiteral("Casilla [%1]").arg(e.casilla().mid(1).toInt(), 2, 10, QLatin1Char('0')));
    }
    return t.Completa();
}

// The companies due and the stored returns are on different connections, so the list is read first
// and each company is then looked up on its own. With no companies in deben there is nothing to
// miss and the result is true.
bool CompruebaEmpresas(const QString &modelo, const Sentencia &deben, const QString &nif, int trimestre)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs, deben.sql + QStringLiteral(" ORDER BY 1"), deben.parametros, v.ConnOrigen);
    QList<long> empresas;
    for (; !rs.Eof(); rs.MoveNext())
        empresas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
    ModSQL::CierraRs(rs);
    QStringList faltan;
    // The NIF may be in cif or dni, so a company counts as done whether the taxpayer files for it
    // directly or as a co-owner.
    for (long emp : empresas)
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod") + modelo
                                        + QStringLiteral(" WHERE emp = ? AND per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)"),
                                    {qint64(emp), trimestre, v.Apli, ano, nif, nif}, v.ConnModelos))
            faltan << QString::number(emp);
    if (faltan.isEmpty())
        return true;
    ComunI::Mensaje(QStringLiteral("El Nif: ") + nif + QStringLiteral(" No tiene generado el ") + modelo
                        + QStringLiteral(" en la/s empresa/s ") + kSalto + kSalto + faltan.join(QStringLiteral(", ")),
                    ComunI::vbInformation);
    return false;
}

Sentencia ConsultaFichero(const QString &modelo, const QString &apli, int trimestre, long desde, long hasta,
                          const FilaUnica &fila)
{
    Sentencia q;
    q << QStringLiteral("SELECT emp, cif, dni, ndni FROM mod") << modelo << QStringLiteral(" WHERE per = ") << ligado(trimestre)
      << QStringLiteral(" AND apli = ") << ligado(apli) << QStringLiteral(" AND ano = ") << ligado(Edition::actual().ano());
    // The co-owner's NIF is tested first and wins when both are filled in. In either single-row
    // case only company desde is searched and hasta is ignored.
    if (!fila.dni.isEmpty())
        q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND dni = ") << ligado(fila.dni);
    else if (!fila.cif.isEmpty())
        q << QStringLiteral(" AND emp = ") << ligado(qint64(desde)) << QStringLiteral(" AND cif = ") << ligado(fila.cif);
    else
        q << QStringLiteral(" AND emp >= ") << ligado(qint64(desde)) << QStringLiteral(" AND emp <= ") << ligado(qint64(hasta));
    // The permission filter also applies to the single-row cases, and the fixed order makes the
    // choice of a taxpayer's first row repeatable.
    q << ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) << QStringLiteral(" ORDER BY emp, dni, ndni");
    return q;
}

void PreparaRegistro(PagoFraccionado &r, const Contribuyentes::Fila &f, int trimestre)
{
    r.Anadir = false;
    // Listing mode is what lets CompruebaViviendaDe set MalViv, which EjecutaFichero reads after
    // loading to leave the taxpayer out.
    r.Listar = true;
    r.Per = trimestre;
    r.Emp = int(f.emp);
    r.Cif = f.cif;
    r.CifComu = f.dni;
    r.NdirComu = QString::number(f.ndni);
}

QString Iban(const Recordset &declarante, const OpcionesFichero &o)
{
    if (o.efectivo == QLatin1String("S"))
        return QString();
    // Trimming makes a column of blanks equal to no IBAN, which ValoresComunes tests with isEmpty.
    return QvaRCom::NuloACadena(declarante.campo(QStringLiteral("IbanAeat"))).trimmed();
}

// Only the range, quarter, mode and date go to the shared run; the receipt number, cash flag and
// type letter stay in the model's options.
Contribuyentes::PeticionFichero Peticion(const OpcionesFichero &o)
{
    Contribuyentes::PeticionFichero e;
    e.desde = o.desde;
    e.hasta = o.hasta;
    e.periodo = o.trimestre;
    e.modo = o.modo;
    e.fechaPresentacion = o.fechaPresentacion;
    return e;
}

ComunMod::PasosGeneracion PasosGeneracion(const QString &modelo)
{
    ComunMod::PasosGeneracion m;
    m.modelo = modelo;
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo %1 en el rango seleccionado").arg(modelo);
    // The model is joined by concatenation because the %1 has to remain in the text for the
    // company; calling arg(modelo) would use it up.
    m.progreso = QStringLiteral("Generando ") + modelo + QStringLiteral(" Empresa: %1");
    m.mensu = QStringLiteral("T");
    // The companies (or co-owners' entities) of the accounting program left out for their dates, named.
    m.nombraFueraDeFechas = true;
    return m;
}

// For quarter 2, soloTrimestre deletes just that row, while false deletes quarters 2, 3 and 4.
// Rows of other years or of another application are not touched.
void BorraResumen(const QString &modelo, int trimestre, const QString &nif, bool soloTrimestre)
{
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod") + modelo + QStringLiteral("res WHERE per ")
                           + (soloTrimestre ? QStringLiteral("=") : QStringLiteral(">="))
                           + QStringLiteral(" ? AND ano = ? AND apli = ? AND (cif = ? OR dni = ?)"),
                       {trimestre, Edition::actual().ano(), Mmain::Valores().Apli, nif, nif}, Mmain::Valores().ConnModelos,
                       true);
}

QList<Comunero> Comuneros(long empresa, int trimestre, const QString &marca)
{
    // The quarter chooses the share column, p.p2t for quarter 2. A column name cannot be a bound
    // parameter, so qBound limits the text to the four names.
    const QString parte = QStringLiteral("p.p%1t").arg(qBound(1, trimestre, 4));
    Recordset rs;
    // A null share is treated like 0 and leaves the co-owner out. The text of marca goes straight
    // into the SQL, so it must be a column name of comuneros.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + parte
                           + QStringLiteral(" AS parte, c.com_nif, c.com_ndir FROM comuneros c INNER JOIN partcomu p ON "
                                            "c.com_emp = p.emp AND c.com_cod = p.cod AND c.apli = p.apli WHERE c.apli = ? AND "
                                            "c.com_emp = ? AND p.ejer = ? AND COALESCE(")
                           + parte + QStringLiteral(",0) <> 0 AND c.") + marca + QStringLiteral(" = 'S' ORDER BY c.com_cod"),
                   {Mmain::Valores().Apli, qint64(empresa), Edition::actual().ano()}, Mmain::Valores().ConnOrigen);
    QList<Comunero> r;
    for (; !rs.Eof(); rs.MoveNext())
        r.append({QvaRCom::NuloACero(rs.campo(QStringLiteral("parte"))).aNumero(),
                  QvaRCom::NuloACadena(rs.campo(QStringLiteral("com_nif"))),
                  int(QvaRCom::NuloACero(rs.campo(QStringLiteral("com_ndir"))).aNumero())});
    ModSQL::CierraRs(rs);
    return r;
}

void LeeEmpresa(const Recordset &empresas, Empresa &e)
{
    e.cif = QvaRCom::NuloACadena(empresas.campo(QStringLiteral("emp_cif")));
    e.ndir = int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("ndir"))).aNumero());
}

// Relies on e.cif being filled in. A company that is not an entity returns true at once with no
// co-owners, and sumaPorcentajes is not called for it.
bool PreparaReparto(const QString &modelo, long emp, int trimestre, const std::function<double()> &sumaPorcentajes,
                    const QString &marca, bool avisaSinComuneros, const std::function<void(const QString &)> &incidencia,
                    Empresa &e)
{
    e.entidad = ModComConKexRen::EsEntidadAtribucion(e.cif);
    // Cleared before any return, so an Empresa reused from one company to the next does not carry
    // over the previous co-owners.
    e.comuneros.clear();
    if (!e.entidad)
        return true;
    // The question appears only when the sum differs from 100, and its default button is No.
    // Answering Yes goes on with the shares as they are, without scaling them to 100.
    if (sumaPorcentajes() != 100
        && ComunI::Mensaje(QStringLiteral("La suma de porcentajes de los comuneros, de la empresa ") + QString::number(emp)
                               + QStringLiteral(" en el trimestre: ") + QString::number(trimestre)
                               + QStringLiteral(", No es el 100%.") + kSalto + QStringLiteral("¿ Desea Seguir generando el impreso ?"),
                           ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
               == ComunI::vbNo) {
        incidencia(QStringLiteral("La suma de porcentajes de los comuneros no es el 100%, no se ha generado el modelo"));
        return false;
    }
    e.comuneros = Comuneros(emp, trimestre, marca);
    if (!e.comuneros.isEmpty())
        return true;
    // The flag controls only the message box; the incident below is recorded either way.
    if (avisaSinComuneros)
        ComunI::Mensaje(QStringLiteral("Empresa: ") + QString::number(emp) + kSalto + kSalto
                            + QStringLiteral("No existen comuneros con obligación del presentar el ") + modelo
                            + QStringLiteral(" en el trimestre ") + QString::number(trimestre),
                        ComunI::vbInformation);
    incidencia(QStringLiteral("No existen comuneros con obligación de presentar el ") + modelo
               + QStringLiteral(", no se ha generado el modelo"));
    return false;
}

// The co-owner's fields are not set here; GrabaDeclaraciones fills them just before each save, as
// they change from one co-owner to the next.
void NuevoRegistro(PagoFraccionado &r, long emp, int trimestre, const Empresa &e)
{
    r.Anadir = true;
    r.Listar = false;
    r.Emp = int(emp);
    r.Per = trimestre;
    r.Cif = e.cif;
    r.Ndir = QString::number(e.ndir);
}

ModeloFiscal Descriptor(const QString &codigo, const std::function<bool(const PeticionGeneracion &)> &genera,
                        const std::function<int(PeticionListado &)> &listaFichero)
{
    ModeloFiscal m;
    m.codigo = codigo;
    m.grupo = QStringLiteral("Irpf");
    m.periodos = Periodos::Trimestral;
    m.rechazo = RechazoEdicion::VersionMensual;
    m.tabla = QStringLiteral("Mod") + codigo;
    m.menus = Modelos::MenusPorDefecto(false);
    m.ventanaComprobacion = QStringLiteral("frmLComNif");
    m.ventanaEditor = QStringLiteral("Frm") + codigo;
    m.bloqueoConClase = false;
    m.borradoConClase = false;
    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    // Its files: one per company named after its declarant, its paper listing too.
    m.ficheros.porEmpresa = true;
    m.ficheros.listadoPorDeclarante = true;
    // Its filed returns by quarter, asked by the declarant's data.
    m.borradores.periodoCopia = BorradoresModelo::PeriodoCopia::Periodo;
    m.borradores.consultaDeclarante = true;
    // Both marks take the same code, so "130" gives "Gen130.GeneraModelo130".
    m.generador = QStringLiteral("Gen%1.GeneraModelo%1").arg(codigo);
    m.escritor = QStringLiteral("Gen%1.GeneraFichero%1").arg(codigo);
    m.genera = genera;
    m.listaFichero = listaFichero;
    // The quarter totals of every taxpayer of the returns about to go, from their
    // quarter on: they no longer match what is stored.
    m.antesDeBorrar = [codigo](const PeticionBorrado &, const QList<ClaveDeclaracion> &claves) {
        // This has to run while the returns still exist, because the taxpayers' NIFs are read from
        // those very rows.
        for (const ClaveDeclaracion &c : claves) {
            // A key without a quarter gives no starting point for the deletion, so its totals are
            // left alone.
            if (!c.per)
                continue;
            ModSQL::Parametros p;
            // Takes the co-owner's NIF when there is one and the company's otherwise, the same
            // choice as PagoFraccionado::Nif. DISTINCT avoids repeating the deletion for a
            // taxpayer with several rows. Calling condicion also fills p, so the text must be
            // built before the query is opened.
            const QString sql = QStringLiteral("SELECT DISTINCT CASE WHEN COALESCE(dni,'') = '' THEN cif ELSE dni END AS nif "
                                               "FROM mod") + codigo + QStringLiteral(" WHERE ") + c.condicion(p);
            Recordset rs;
            ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
            QStringList nifs;
            for (; !rs.Eof(); rs.MoveNext())
                nifs << QvaRCom::NuloACadena(rs.campo(QStringLiteral("nif")));
            ModSQL::CierraRs(rs);
            // The NIFs are collected and the recordset closed before the deletions start. Passing
            // false also removes the later quarters: deleting a return of quarter 2 clears that
            // taxpayer's totals for 2, 3 and 4.
            for (const QString &n : nifs)
                BorraResumen(codigo, *c.per, n, false);
        }
    };
    return m;
}

}
