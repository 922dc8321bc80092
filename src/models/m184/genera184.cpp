/*
 * Runs the yearly generation of model 184 for a set of companies and leaves a text report of its
 * warnings. GeneraModelo184 walks the companies and, in one transaction each, hands them to
 * GeneraDesdeContabilidad or GeneraDesdeKex by program, then to RepartoComuneros. Both generators
 * start with IniciaModelo, which clears the old rows, and then save entity, activity, property,
 * member and withholding lines through Cls184. Warnings go line by line to the report file, while
 * their letters gather in ListaAvisos, which is turned into explanatory notes once after the last
 * company. The program, connections and current company are shared through Mmain::Valores().
 */
#include "models/m184/genera184.h"
#include "common/ficheros_ejecucion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/errores_bd.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "bridge/apartado_iva.h"
#include "bridge/contrapartidas.h"
#include "bridge/inmuebles.h"
#include "bridge/nif_directorio.h"
#include "bridge/utiles.h"
#include "common/rutinas_modelo.h"
#include "models/m184/cls184.h"
#include "models/m184/desglose184.h"
#include "models/m184/inmuebles184.h"
#include "models/m184/lectores184.h"
#include "models/m184/reparto184.h"
#include "platform/rutas.h"
#include "ui/acciones_principal.h"
#include "ui/filtro_grid.h"

#include <QDateTime>
#include <QFile>
#include <QSet>

namespace Gen184 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The letters raised in the run.
QString ListaAvisos;

int ano() { return Edition::actual().ano(); }

// A null field reads as an empty string here and as 0 in numero, so callers compare and add
// without testing for null. This also covers the SUM queries, which give one row of nulls when
// nothing matches.
QString texto(const Recordset &rs, const char *campo) { return QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(campo))); }
double numero(const Recordset &rs, const char *campo)
{
    return QvaRCom::NuloACero(rs.campo(QString::fromLatin1(campo))).aNumero();
}

void blanco() { Escribe(QStringLiteral(" ")); }
void ajustado(const QString &t) { Escribe(AjustaTexto(t)); }
// Marks a letter for the closing notes only. The warning text in the company's block is written
// separately, so a new warning needs both calls and a case in NotaAviso.
void letra(const QString &l) { AnadeAviso(ListaAvisos, l); }

// The member's name: surnames and name, trimmed, one space before each part that is not empty.
QString Nombre(const Recordset &rs)
{
    QString r = texto(rs, "dir_ape1").trimmed();
    for (const char *c : {"dir_ape2", "dir_nom"}) {
        const QString parte = texto(rs, c).trimmed();
        if (!parte.isEmpty())
            r += QLatin1Char(' ') + parte;
    }
    return r;
}

// A number as the program writes it in a text.
QString cifra(double v) { return QvaRCom::NuloACadena(Valor(v)); }
// An amount in euros as a person reads it: "21.521,50".
QString importe(double v) { return ComGrid::FormateaNumero(v, 2); }

// A new line of the entity with the fields every generated line shares.
Cls184 nuevaLinea(long emp, const QString &cif, const QString &clave, const QString &subclave)
{
    // Only identity and key are filled here; the caller adds the amounts and then calls GrabarMod.
    // In this code the entity line is saved with 1 as second argument, the C, D and K lines with 2
    // and the member lines with 3.
    Cls184 l;
    l.Anadir = true;
    l.Emp = int(emp);
    l.Ano = ano();
    l.Aplicacion = Mmain::Valores().Apli;
    l.CifE = cif;
    l.Clave = clave;
    l.SubClave = subclave;
    return l;
}

// Writes the warning at once but uses the numeric type from TipoEntidad, the same value that the
// generators store in the Z line, so report and model agree.
void avisoTipoEntidad(const QString &cif, int tipo)
{
    letra(QStringLiteral("A"));
    Escribe(QStringLiteral("(A).-Tipo de Entidad (") + TextoTipoEntidad(tipo) + QStringLiteral(" - CIF Entidad: ") + cif
            + QLatin1Char(')'));
}

// The fields of a member line from the members query; the representative only
// while his representation lasts (else said in the report).
void datosComunero(Cls184 &x, const Recordset &rs, double porcentaje)
{
    const QString nif = texto(rs, "emp_cif");
    x.NIF = nif;
    x.RSocial = Nombre(rs);
    x.Com_Sig = texto(rs, "emp_sig");
    x.Com_Dir = texto(rs, "emp_dir");
    x.Com_num = texto(rs, "emp_num");
    x.Com_Pis = texto(rs, "emp_pis");
    x.Com_esc = texto(rs, "emp_esc");
    x.Com_Pue = texto(rs, "emp_pue");
    x.Com_cpo = texto(rs, "emp_cpos");
    x.Com_pob = texto(rs, "emp_pob");
    // The first two digits of a Spanish postcode are its province: "28013" gives "28". An empty
    // postcode leaves the province empty.
    x.CodPro = x.Com_cpo.left(2);
    x.Porcentaje = porcentaje;
    x.NumDias = int(numero(rs, "DiasAno"));
    // Any class other than 1, 2 or 3, including an empty one, is declared as 1, so the line never
    // carries an unknown code.
    const QString clase = texto(rs, "Com_ClPar").trimmed();
    x.TipoAct = (clase == QLatin1String("1") || clase == QLatin1String("2") || clase == QLatin1String("3")) ? clase
                                                                                                           : QStringLiteral("1");
    x.Regimen = texto(rs, "Activo") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    x.T1 = 1;
    x.NumLin = 0;
    // A member without a representative is finished here. Any field meant for all members has to
    // be set above this return.
    const QString rep = texto(rs, "NifRep");
    if (rep.isEmpty())
        return;
    const QDate fin = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("FinFRep")));
    // A zero date means that the representation has no end. The end date is compared with the day
    // of the run, not with the declared year, and a representation that ends today still counts
    // because the test is strictly earlier.
    if (!QvaRCom::EsFechaCero(fin) && fin < QDate::currentDate())
        ajustado(QStringLiteral("   .- El comunero con el NIF ") + nif
                 + QStringLiteral(" tiene asignado un representante legal cuya representación ") + kCrLf
                 + QStringLiteral("        ha finalizado el ") + fin.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(" por lo que no se incluirá en el modelo.") + kCrLf
                 + QStringLiteral("        Revise sus datos en el mantenimineto de comuneros o directamente en el modelo 184"));
    else
        x.NifRep = rep;
}

// The member's percentage rescaled so that the members add up to 100.
double porcentajeComunero(const Recordset &rs, double suma)
{
    // A total of 0 cannot be rescaled: the member keeps its own percentage.
    return suma == 0 ? numero(rs, "p184") : QvaRCom::Redondea(numero(rs, "p184") * 100 / suma, 4);
}

// Saves one key-K line for the whole entity. The callers pass subkey "02" for rental withholdings
// and "03" for those of activities, and call it only with amounts above 0.
void lineaRetenciones(long emp, const QString &cif, const char *subclave, double importe)
{
    Cls184 l = nuevaLinea(emp, cif, QStringLiteral("K"), QString::fromLatin1(subclave));
    l.Ingresos = importe;
    l.GrabarMod(false, 2);
}

// "(H)" for an entity of several properties, "(I)" for one.
void avisoInmueble(const QString &aviso, int cuenta)
{
    // A count of 0 is treated like a single property, so the letter is then I.
    const QString l = cuenta < 2 ? QStringLiteral("I") : QStringLiteral("H");
    blanco();
    ajustado(QLatin1Char('(') + l + QStringLiteral(").- ") + aviso);
    letra(l);
}

// The epigraph without its first point.
QString sinPunto(const QString &epigrafe)
{
    // Only the first point goes: "861.1" becomes "8611", while "1.2.3" would become "12.3". A text
    // without a point comes back unchanged.
    QString r = epigrafe;
    const int i = r.indexOf(QLatin1Char('.'));
    if (i >= 0)
        r.remove(i, 1);
    return r;
}

// The activities of a Kex company that enter its 184 in the year: rentals or the others.
void AbreActividades(Recordset &rs, long emp, bool alquileres)
{
    const int y = ano();
    // The dates keep activities that overlap the year. For 2023, a start on 10-01-2024 is left
    // out, an end on 31-03-2023 stays in and one on 30-06-2022 is left out. An end date up to
    // 31-12-1900 counts as no end at all. A null ram_tip is read as 0 and so falls among the
    // activities that are not rentals.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ram_emp, ram_cod, ram_tip, ram_iae, ram_rgd, ram_nom, ram_ini, ram_baj, ram_rgi, "
                                      "ram_cla, ram_prin, ram_pac FROM zavoruzadi.ramas WHERE ram_emp = ? AND ram_184 = 'S' "
                                      "AND (ram_ini IS NULL OR ram_ini <= ?) "
                                      "AND (ram_baj IS NULL OR ram_baj <= ? OR ram_baj >= ?) AND ejer = ? AND ")
                           + (alquileres ? QStringLiteral("COALESCE(ram_tip,0) = 4") : QStringLiteral("COALESCE(ram_tip,0) <> 4"))
                           + QStringLiteral(" ORDER BY ram_cod"),
                   {qint64(emp), QDate(y, 12, 31), QDate(1900, 12, 31), QDate(y, 1, 1), y}, Mmain::Valores().ConnModelos);
}

// A negative centre means the whole company, as the accounting path asks; the Kex path passes the
// activity code, which is then named in the message. Depreciation ("I") and subsidies ("S") are
// tested apart, so a block can carry D, E, both or neither.
void avisosAmortizaciones(long emp, int centro)
{
    const QString sufijo = centro < 0 ? QString() : QStringLiteral(" en la actividad: ") + QString::number(centro);
    if (!HayAmortizaciones(emp, QStringLiteral("I"), centro)) {
        blanco();
        Escribe(QStringLiteral("(D).- La empresa no tiene calculadas las amortizaciones") + sufijo);
        letra(QStringLiteral("D"));
    }
    if (!HayAmortizaciones(emp, QStringLiteral("S"), centro)) {
        blanco();
        Escribe(QStringLiteral("(E).- La empresa no tiene subvenciones distribuidas") + sufijo);
        letra(QStringLiteral("E"));
    }
}

}

// The one place that knows the report's path. GeneraModelo184 deletes, fills and shows the file
// under this name, and Escribe asks for it again on each line, so all of them must go through this
// function.
QString FicheroAvisos() { return Rutas::Mapea(QStringLiteral("C:\\Qvintow\\RELACION184.TXT")); }

// Adds by path and keeps no open handle here, which is why the run can delete the file between
// lines when the user stops it.
void Escribe(const QString &linea) { ComunI::AnadeLinea(FicheroAvisos(), linea); }

void AnadeAviso(QString &lista, const QString &l)
{
    // The list has the form "A,B,", with a comma after each letter. Testing with contains is
    // enough because the entries are single letters; a longer code could match inside another one.
    // The test also keeps a letter from being added twice when several companies, or a second
    // attempt at one, raise it.
    if (!lista.contains(l))
        lista += l + QLatin1Char(',');
}

// Breaks a text into lines of at most 86 characters at blanks, and respects the line breaks it
// already has. Each pass moves one line from resto to r, until what is left fits.
QString AjustaTexto(const QString &texto)
{
    constexpr int kAncho = 86;
    if (texto.size() <= kAncho)
        return texto;
    QString r, resto = texto;
    auto sinFinales = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    while (resto.size() > kAncho) {
        // An existing break inside the width wins over any cut, and the count starts again after
        // it. The 2 added is the length of kCrLf, so the break itself is copied too.
        const int salto = resto.indexOf(kCrLf);
        if (salto >= 0 && salto < kAncho) {
            r += resto.left(salto + 2);
            resto = resto.mid(salto + 2);
        } else if (resto.at(kAncho - 1) == QLatin1Char(' ') || resto.at(kAncho) == QLatin1Char(' ')) {
            // Here the width falls on the end of a word. If position 85 holds a letter and 86 a
            // blank, the 86 characters are kept and the blank is dropped, so the next line starts
            // at position 87. With the blank at position 85, the line has 85 characters and the
            // next one starts at 86.
            const QString linea = sinFinales(resto.left(kAncho));
            r += linea + kCrLf;
            resto = resto.mid(linea.size() + 1);
        } else {
            // The width falls inside a word, so the cut goes back to the last blank before it.
            // With that blank at position 80, the line takes positions 0 to 79 and the word that
            // starts at 81 moves whole to the next line.
            const int blanco = resto.left(kAncho).lastIndexOf(QLatin1Char(' '));
            if (blanco < 0) {
                // No blank to cut at: the line is cut at its width.
                r += resto.left(kAncho) + kCrLf;
                resto = resto.mid(kAncho);
                continue;
            }
            r += sinFinales(resto.left(blanco)) + kCrLf;
            resto = resto.mid(blanco + 1);
            // Several blanks in a row at the cut would otherwise indent the next line.
            while (resto.startsWith(QLatin1Char(' ')))
                resto.remove(0, 1);
        }
    }
    // The tail is added as it is, with any breaks inside it and no break of its own at the end.
    return r + resto;
}

void OrdenaAvisos(QStringList &avisos)
{
    // Plain comparison by character code, independent of the language settings. Equal letters end
    // up side by side, which is what the closing loop of GeneraModelo184 relies on to skip
    // repeats.
    std::sort(avisos.begin(), avisos.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) < 0; });
}

QString NotaAviso(const QString &l, const QString &apli)
{
    // Only the first character decides. An empty string gives 0 and falls to the default, so the
    // result is an empty note, which the caller skips.
    const char c = l.isEmpty() ? 0 : char(l.at(0).toLatin1());
    switch (c) {
    case 'A':
        return QStringLiteral("(A).-Se asigna a partir de la letra del NIF de la entidad. Si es distinto revíselo en la pantalla "
                              "(Identificación) del Modelo 184");
    case 'B':
        return QStringLiteral("(B).-Se asigna en función de la actividad principal configurada en los datos de empresa. "
                              "Si es distinto revíselo en la pantalla (Identificación) del Modelo 184");
    case 'C':
        // The Kex generator also raises letter C, but with a full text in the company's block, so
        // for any program other than "C" there is no closing note.
        return apli == QLatin1String("C")
                   ? QStringLiteral("(C).-Debe revisar las anotaciones contables para comprobar la correcta imputación de los "
                                    "mismos o si debe declararlos manualmente en el modelo en algún otra clave. (Ejemplo: "
                                    "capital mobiliario,Ganancias patrimoniales...")
                   : QString();
    case 'D': return QStringLiteral("(D).-Compruebe si la empresa tiene que calcular amortizaciones en el ejercicio actual");
    case 'E':
        return QStringLiteral("(E).-Compruebe si la empresa tiene que distribuir subvenciones de capital en el ejercicio actual");
    case 'F':
        return QStringLiteral("(F).- No se ha podido generar el modelo ya que en los datos de la entidad  > Pestaña de datos "
                              "fiscales, no está configurada ninguna actividad.");
    case 'G':
        return QStringLiteral("(G).- Los rendimientos de la empresa se han incluido en el modelo como `Rendimientos de capital "
                              "inmobiliario (Clave C)´.");
    case 'H':
        return QStringLiteral("(H).- No se han podido desglosar los gastos correspondientes a los inmuebles cuya referencia "
                              "catastral se ha indicado en el aviso.debido a que no tiene configurada la mascara de gastos "
                              "para el ejercicio en curso. Debe configurar la máscara de gastos desde la pantalla de datos "
                              "economicos del inmueble");
    case 'I':
        return QStringLiteral("(I).- La entidad solo tiene titularidad en un inmueble. No tiene configurada máscara de gastos "
                              "específica, por lo que se utiliza la máscara general.");
    case 'J':
        return QStringLiteral("(J).- La entidad no tiene configurada máscara de gastos específica para cada referencia "
                              "catastral indicada, por lo que no se ha podido incluir en el modelo.");
    case 'K':
        return QStringLiteral("(K).- La entidad tiene contabilizados ingresos y o gastos que no se incluyen en el modelo al no "
                              "ser computables para rendimientos de capital inmobiliario")
             + kCrLf + QStringLiteral("Revise los apuntes en el libro diario");
    case 'L':
        return QStringLiteral("(L).-Se recalcula el porcentaje de participación de cada comunero para que el porcentaje de "
                              "participación total sea el 100%");
    case 'M':
        return QStringLiteral("(M).-La entidad tiene los modelos trimestrales 130/131 generado en el ejercicio en curso."
                              "El total de las retenciones soportadas se lee de cada uno de los  modelos trimestrales y se "
                              "asignan a cada socio/comunero individualmente las retenciones reales soportadas en cada uno "
                              "de los trimestres.")
             + kCrLf
             + QStringLiteral("Las retenciones de los modelo 130/131 de cada trimestre se calculan individualmente para cada "
                              "socio/comunero en función del porcentaje de participación que cada uno de ellos tenga en cada "
                              "trimestre y de las retenciones trimestrales soportadas por la entidad.")
             + kCrLf
             + QStringLiteral("Las retenciones que se trasladan de los modelos trimestrales se incluirán siempre en la Clave "
                              "`K´ Subclave `03´");
    case 'N':
        return QStringLiteral("(N).-La empresa NO tiene los modelos trimestrales generados. Los apuntes se recogerán de los "
                              "libros de ventas (Estimación) o del libro diario (Contabilidad) y se repartirán en función del "
                              "% de participación que cada comunero tenga en el modelo 184. ")
             + kCrLf
             + QStringLiteral("Las retenciones de los apuntes que tengan asignada la clave de retención `A - Arrendamientos´, "
                              "se asignaran en el modelo a la Clave, `K´ Subclave `02´.")
             + kCrLf
             + QStringLiteral("Las retenciones de los apuntes que tengan asignada la clave de retención `B/E - Empresariales´, "
                              "se asignaran en el modelo a la Clave, `K´ Subclave `03´");
    default: return QString();
    }
}

// Runs the whole generation and returns false only when the user cancels at the regeneration
// question. A company that fails does not change the result: its failure is written in its block
// and the loop goes on.
bool GeneraModelo184(const PeticionGeneracion &peticion)
{
    ValoresPrograma &v = Mmain::Valores();
    const NifDirectorio::Ejecucion formas;
    Recordset empresas;
    ModSQL::AbreRs(empresas, peticion.consultaEmpresas, peticion.parametrosEmpresas, v.ConnOrigen);
    // Nothing to generate is not a failure. The return comes before the old report is deleted, so
    // the warnings of the previous run are still there.
    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 184 en el rango seleccionado"),
                        ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    // The expenses coefficient needs both program "O" and the option chosen by the user. The "S"
    // or "N" goes into the heading note and on to GeneraDesdeKex.
    const QString coeficiente = v.Apli == QLatin1String("O") && peticion.opciones.value(QStringLiteral("CoeficienteGastos")).toBool()
                                    ? QStringLiteral("S") : QStringLiteral("N");
    Mmain::Progreso(true, QStringLiteral("Generando Modelo 184"));
    // The list outlives a run because it belongs to the namespace, so letters of an earlier run
    // would reach these notes without this. The file is deleted for the same reason, since Escribe
    // only adds lines.
    ListaAvisos.clear();
    const QString fichero = FicheroAvisos();
    QFile::remove(fichero);
    const QDateTime ahora = QDateTime::currentDateTime();
    Escribe(QStringLiteral("RELACIÓN DE AVISOS EN EL MODELO 184     Fecha : ") + ahora.date().toString(QStringLiteral("dd-MM-yyyy"))
            + QStringLiteral("   ") + ahora.time().toString(QStringLiteral("HH:mm:ss")));
    Escribe(v.Apli == QLatin1String("C") ? QStringLiteral("MODELOS GENERADOS desde QVCON")
                                         : QStringLiteral("MODELOS GENERADOS desde QVKEX"));
    blanco();
    if (coeficiente == QLatin1String("S"))
        ajustado(QStringLiteral("NOTA: Desde el programa de estimaciones, el modelo 184,  SIEMPRE se genera teniendo en cuenta el "
                                "COEFICIENTE DE GASTOS.")
                 + kCrLf
                 + QStringLiteral("El coeficiente de gastos se aplica únicamente para las actividades en estimación directa "
                                  "simplificada que generen un rendimiento positivo.")
                 + kCrLf
                 + QStringLiteral("En el cálculo de rendimientos de  las actividades se muestra como dato informativo, ya que NO "
                                  "se puede incluir en el importe del rendimiento neto previo de la actividad.")
                 + kCrLf
                 + QStringLiteral("En el cálculo de rendimientos de  los socios, SÍ se aplica, con un límite de 2000 € por socio."));
    else
        Escribe(QStringLiteral("NOTA: Modelos 184 generados SIN TENER en cuenta el COEFICIENTE DE GASTOS."));

    // One variable for the whole run, outside the loop, handed to ConfirmaRegenerar for each
    // company in turn.
    int respuesta = ComunMod::Regeneracion::SinRespuesta;
    // Not ComunMod::EjecutaGeneracion: the run writes the 184 warnings file (a block
    // per company, the notes at the end) in place of the incident file, drops it when
    // the user stops at the question, and shares out the members' parts inside each
    // company's transaction.
    // A server lost before a company's transaction, said once and not tried again: the
    // run stops, its block naming that company and those left.
    const auto restantes = [&](const ErrorSql &e) {
        ComunMod::NombraEmpresasRestantes(empresas, e, [](long n, const QString &t) {
            blanco();
            Escribe(QStringLiteral("   No se ha podido generar el modelo 184 de la empresa ") + QString::number(n)
                    + QStringLiteral(": ") + t);
        });
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(numero(empresas, "emp_cod"));
        std::optional<PeticionBorrado> pendiente;
        int r = ComunMod::Regeneracion::Terminar;
        // Without its books the company is generated all the same, and the block says so.
        bool sinBase = false;
        // The reads before the company's transaction.
        try {
            // A blocked company is named in the report and skipped before any question to the user
            // or any write. The continue still moves to the next company, because the move is in
            // the loop's header.
            if (ComunI::EstaBloqueado(emp, QStringLiteral("184"), 0, QString())) {
                Escribe(QString());
                Escribe(QStringLiteral("   ") + QString::number(emp)
                        + QStringLiteral("      La empresa esta bloqueada no se ha generado el modelo"));
                continue;
            }
            r = ComunMod::ConfirmaRegenerar(QStringLiteral("184"), emp, 0, respuesta, QString(), QStringLiteral("T"),
                                            pendiente);
            // Any result but Generar ends the whole run, not just this company. The report is
            // dropped, but the companies already generated keep their new return, as each had its
            // own transaction. Only Cancelada makes the function return false.
            if (r != ComunMod::Regeneracion::Generar) {
                Mmain::Progreso(false, QString(), true);
                ModSQL::CierraRs(empresas);
                QFile::remove(fichero);
                return r != ComunMod::Regeneracion::Cancelada;
            }
            Mmain::Progreso(true, QStringLiteral("Modelo 184     Generando Empresa: ") + QString::number(emp), true);
            blanco();
            blanco();
            Escribe(QStringLiteral("Empresa :") + QString::number(emp));
            blanco();
            // Set before anything reads the company's books, because the current company is a
            // shared value and would still be the previous one.
            v.EmpresaActual = int(emp);
            // Which catalogue holds the books depends on the program, hence the test on Apli. The
            // answer is kept in sinBase for use after the try block and inside the transaction.
            sinBase = !ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(v.Apli != QLatin1String("C"), emp), v.ConnModelos);
        } catch (const ErrorSql &e) {
            // Only a lost connection that will not be tried again is handled here, by listing the
            // companies left and ending the loop. Other database errors leave the function.
            if (!ComunMod::PerdidaSinReintento(e))
                throw;
            restantes(e);
            break;
        }
        // Written before the transaction, so the sentence appears once even if the work inside is
        // attempted again.
        if (sinBase) {
            Escribe(QStringLiteral("   No existe la base de datos de la empresa: sus importes se toman como 0."));
            blanco();
        }
        // The company's deletion and new return in one transaction: a company that fails
        // is left as it was; the failure is said in its block.
        ComunI::MarcaFichero marca(FicheroAvisos());
        try {
            ComunMod::GeneraEmpresaEnTransaccion(QStringLiteral("184"), emp, pendiente, {v.ConnModelos}, [&] {
                // The block can run more than once, so it must start each time from the same
                // point: marca is told whether this is a retry before the first line is written,
                // and IniciaModelo deletes the rows again.
                marca.intento(ComunMod::EsReintento());
                // The journal brought to the shape the model reads before any read of it.
                const bool conDiario = !sinBase;
                // With no books, the steps that connect to them and repair them are skipped, but
                // the generator still runs and leaves the header and the entity line.
                if (conDiario) {
                    Mmain::ConexionApp(emp);
                    ModComImpConKex::ActualizaDiarioIncompleto();
                    Mmain::Progreso(true, QStringLiteral("Modelo 184     Generando Empresa: ") + QString::number(emp), true);
                }
                if (v.Apli == QLatin1String("C")) {
                    // The journal's VAT lines get their missing counterparts first.
                    if (conDiario)
                        ModComImpConKex::RepasaContrapartidas();
                    // The number of account digits differs per company in accounting, while Kex
                    // uses a fixed 10. It is a shared value, so it has to be set for each company
                    // before its generator starts.
                    v.DigitosCuenta = int(numero(empresas, "emp_niv_08"));
                    GeneraDesdeContabilidad(empresas, emp);
                } else {
                    v.DigitosCuenta = 10;
                    GeneraDesdeKex(empresas, emp, coeficiente);
                }
                // The members' parts of what was saved, in the same transaction: a company
                // is whole or as it was.
                if (!RepartoComuneros(emp, false, texto(empresas, "Emp_Cif"))) {
                    blanco();
                    Escribe(QStringLiteral("   No se ha repartido el modelo entre los comuneros: sus porcentajes suman 0."));
                }
            }, [&](const ErrorSql &e) {
                blanco();
                Escribe(QStringLiteral("   No se ha podido generar el modelo 184 de la empresa ") + QString::number(emp)
                        + QStringLiteral(": ") + (ComunMod::FalloConTextoPropio(e) ? ComunMod::TextoFalloEmpresa(e) : e.descripcion()));
            });
        } catch (const ErrorSql &e) {
            restantes(e);   // only a loss at its read before the transaction passes
            break;
        }
    }
    ModSQL::CierraRs(empresas);

    blanco();
    blanco();
    Escribe(QString(81, QLatin1Char('_')));
    blanco();
    Escribe(QStringLiteral(" ACLARACIONES PARA LOS AVISOS DE GENERACIÓN DEL MODELO 184 (TODAS LAS EMPRESAS)"));
    Escribe(QString(81, QLatin1Char('_')));
    blanco();
    // The list ends in a comma, which is removed so that the split gives no empty last entry. With
    // no warnings at all the split still gives one empty string, and the loop below skips it.
    QString lista = ListaAvisos;
    if (lista.endsWith(QLatin1Char(',')))
        lista.chop(1);
    QStringList letras = lista.split(QLatin1Char(','));
    OrdenaAvisos(letras);
    QString anterior;
    for (const QString &l : letras) {
        // Works on the sorted list, so comparing with the previous letter is enough to explain
        // each one once.
        if (l.isEmpty() || l == anterior)
            continue;
        anterior = l;
        const QString nota = NotaAviso(l, v.Apli);
        if (nota.isEmpty())
            continue;
        ajustado(nota);
        blanco();
    }

    const QString titulo = QStringLiteral("RELACIÓN DE AVISOS EN LA GENERACIÓN DEL MODELO 184");
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"),
                               {{QStringLiteral("Fic"), fichero},
                                {QStringLiteral("IrAEAT"), QStringLiteral("184")},
                                {QStringLiteral("lbllis"), QStringLiteral("MODELO 184")},
                                {QStringLiteral("Caption"), titulo},
                                {QStringLiteral("Lblmensa"), titulo},
                                {QStringLiteral("BotonesApagados"), QVariantList{2}},
                                {QStringLiteral("Ocultos"), QStringList{QStringLiteral("Imgcer"), QStringLiteral("Lblfis")}}});
    // The last run's warnings stay in the family folder ("Editar Ficheros" opens them) until the next run.
    Mmain::Progreso(false, QString(), true);
    return true;
}

// Leaves the company with just a fresh header for this program and year. The rows of mod184 and
// mod1841 and the property totals go first, so generating twice does not double anything. The
// lines saved later depend on this having run before them.
void IniciaModelo(long emp, const Recordset &empresa, const QString &apli)
{
    const QString &conn = Mmain::Valores().ConnModelos;
    // The values follow the order of the conditions in the DELETE, emp, apli, ano, and serve both
    // tables. The INSERT below has another order, emp, cif, ano, apli, so the two lists cannot be
    // swapped.
    const ModSQL::Parametros clave{qint64(emp), apli, ano()};
    for (const char *tabla : {"mod184", "mod1841"})
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM %1 WHERE emp = ? AND apli = ? AND ano = ?").arg(QLatin1String(tabla)),
                           clave, conn, true);
    BorraTotalesInmuebles(emp, apli);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod184 (emp, cif, ano, code, apli, reg, list, fecpres, ndir) "
                                      "VALUES (?, ?, ?, 0, ?, 'G', 'G', ?, ?)"),
                       {qint64(emp), texto(empresa, "Emp_Cif"), ano(), apli, QDate(1900, 1, 1), int(numero(empresa, "Ndir"))},
                       conn, true);
}

// Works from the first letter of the tax number alone, in upper case: E gives 2, J gives 1, H
// gives 4. Any other letter, a lower-case one or an empty number gives 5.
int TipoEntidad(const QString &nif)
{
    const QString c = nif.left(1);
    if (c == QLatin1String("E")) return 2;
    if (c == QLatin1String("J")) return 1;
    if (c == QLatin1String("H")) return 4;
    return 5;
}

QString TextoTipoEntidad(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("1.- Sociedad Civíl");
    case 2: return QStringLiteral("2.- Comunidad de Bienes");
    case 3: return QStringLiteral("3.- Herencia yacente");
    case 4: return QStringLiteral("4.- Comunidad de propietarios");
    case 5: return QStringLiteral("5.- Otros");
    default: return QString();
    }
}

// Reads the six activity slots of the company's accounting record. Returns whether the main
// activity is a rental and reports through the flags which kinds exist. The flags are only ever
// raised and epigrafe is only written when a main activity is found, so the caller must start them
// at false and empty.
bool ActividadPrincipal(long emp, QString &epigrafe, bool &hayAlquiler, bool &hayOtra)
{
    QStringList cols;
    // The slots are numbered columns, not rows: for 1 this gives "emp_cact1, emp_iae1, actprinc1,
    // actactiv1", and so on up to 6.
    for (int i = 1; i <= 6; ++i)
        cols << QStringLiteral("emp_cact%1, emp_iae%1, actprinc%1, actactiv%1").arg(i);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "))
                           + QStringLiteral(" FROM zavoruzadi.empconta WHERE emp_cod = ? AND apli = 'C'"),
                   ModSQL::Parametros{QVariant(qint64(emp))}, Mmain::Valores().ConnModelos);
    bool principalAlquiler = false;
    if (!rs.Eof()) {
        for (int i = 1; i <= 6; ++i) {
            const QString tipo = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_cact%1").arg(i))).trimmed();
            if (tipo.isEmpty() || tipo == QLatin1String("0"))
                continue;
            // An inactive slot counts for nothing, not even if it is marked as the main one.
            if (QvaRCom::NuloACadena(rs.campo(QStringLiteral("actactiv%1").arg(i))) != QLatin1String("S"))
                continue;
            // In this table type 3 is the rental one. The Kex activities use another coding, where
            // rentals are type 4.
            if (tipo == QLatin1String("3"))
                hayAlquiler = true;
            else
                hayOtra = true;
            // If more than one active slot is marked as main, the last one decides both the
            // epigraph and the result.
            if (QvaRCom::NuloACadena(rs.campo(QStringLiteral("actprinc%1").arg(i))) == QLatin1String("S")) {
                epigrafe = QvaRCom::NuloACadena(rs.campo(QStringLiteral("emp_iae%1").arg(i)));
                principalAlquiler = tipo == QLatin1String("3");
            }
        }
    }
    ModSQL::CierraRs(rs);
    return principalAlquiler;
}

// Adds the members' percentages for the year and returns the total, which the generators then use
// as the base for rescaling each member. A total other than 100 is only reported, with letter L,
// and does not stop the run.
double CompruebaPorcentajes(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(p184) AS s FROM zavoruzadi.partcomu WHERE emp = ? AND ejer = ? AND apli = ?"),
                   {qint64(emp), ano(), v.Apli}, v.ConnModelos);
    // Rounding to two decimals comes before the comparison, so 33.3333 three times, 99.9999,
    // becomes 100 and raises no warning. No rows give 0, which is reported as different from 100.
    const double suma = QvaRCom::Redondea(rs.Eof() ? 0.0 : numero(rs, "s"), 2);
    ModSQL::CierraRs(rs);
    if (suma != 100) {
        blanco();
        ajustado(QStringLiteral("(L).-La suma del % del Modelo 184 en el fichero de comuneros de la empresa ") + QString::number(emp)
                 + QStringLiteral(" es ") + cifra(suma) + QStringLiteral(" distinto de 100%."));
        letra(QStringLiteral("L"));
    }
    return suma;
}

// Builds the query of the members that get a line, ordered by member code. The inner joins leave
// out whoever has no directory entry or no percentage row for the year, and a percentage of 0 is
// filtered out too. The aliases are the names that datosComunero and the generators read, so a
// change here must be made there as well.
ModSQL::Sentencia SqlComuneros(long emp)
{
    // The member's entry found through the directory's key, its number in any case.
    const QString nif = NifDirectorio::Actuales(Mmain::Valores().ConnModelos)
                            .sqlEntrada(QStringLiteral("UPPER(c.com_nif)"), QStringLiteral("c.com_ndir"));
    ModSQL::Sentencia s;
    s.sql = QStringLiteral(
        "SELECT c.com_emp AS emp_cod, c.com_cod AS CodCom, c.com_chc AS emp_chc, c.com_nif AS emp_cif, c.com_ndir AS Ndir, "
        "d.dir_ape1, d.dir_ape2, d.dir_nom, d.dir_sig AS emp_sig, d.dir_dom AS emp_dir, d.dir_num AS emp_num, "
        "d.dir_esc AS emp_esc, d.dir_pis AS emp_pis, d.dir_pue AS emp_pue, d.dir_cpo AS emp_cpos, d.dir_tel AS emp_tel, "
        "d.dir_pob AS emp_pob, d.dir_pro AS emp_pro, c.com_ban AS emp_ban, c.com_cta AS emp_cta, c.com_nomcon AS PerCon, "
        "c.com_telcon AS TelCon, c.com_pcon AS Firmante, '' AS Cargo, d.dir_nifrep AS NifRep, d.dir_finrep AS FinFRep, "
        "p.p184, p.activo AS Activo, p.diasaño AS DiasAno, c.com_clpar AS Com_ClPar "
        "FROM zavoruzadi.comuneros c INNER JOIN zavoruzadi.dircon d ON d.dir_nif = %1 AND c.com_ndir = d.dir_ndir "
        "INNER JOIN zavoruzadi.partcomu p ON p.apli = c.apli AND c.com_emp = p.emp AND c.com_cod = p.cod "
        "WHERE c.apli = ? AND c.com_emp = ? AND p.ejer = ? AND p.p184 > 0 ORDER BY c.com_cod").arg(nif);
    // In the order of the question marks: program, company, year. The year filters the
    // percentages, not the member record.
    s.parametros = {Mmain::Valores().Apli, qint64(emp), ano()};
    return s;
}

// Adds up the withholdings that one member declared in his own quarterly returns of the year. Both
// the tax number and ndir must match, the number in any case of letters.
double RetencionesTrimestrales(long emp, const QString &nif, int ndir, const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool es130 = modelo == QLatin1String("130");
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(c06) AS c06, SUM(c10) AS c10, SUM(c08) AS c08 FROM mod%1 "
                                      "WHERE emp = ? AND apli = ? AND ano = ? AND UPPER(dni) = UPPER(?) AND ndni = ?")
                           .arg(es130 ? QStringLiteral("130") : QStringLiteral("131")),
                   {qint64(emp), v.Apli, ano(), nif, ndir}, v.ConnModelos);
    // Model 130 takes its amount from two boxes, c06 and c10, and model 131 from c08 alone. For
    // 130, sums of 60 and 30 give 90. A member without returns gives 0, which the accounting path
    // takes as the sign to use the books.
    double r = 0;
    if (!rs.Eof())
        r = es130 ? numero(rs, "c06") + numero(rs, "c10") : numero(rs, "c08");
    ModSQL::CierraRs(rs);
    return r;
}

// Tells whether the year has entries of the class, not whether they add up to something. Without
// the company's database the answer is no, so the warning is raised in that case too. The centre
// only matters in the Kex query.
bool HayAmortizaciones(long emp, const QString &clase, int centro)
{
    const ValoresPrograma &v = Mmain::Valores();
    const bool kex = v.Apli != QLatin1String("C");
    const QString catalogo = Puente::CatalogoDiario(kex, emp);
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos))
        return false;
    Recordset rs;
    if (!kex) {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(amo_ctable) AS Amor FROM ") + catalogo
                               + QStringLiteral(".amortiza WHERE amo_cla = 0 AND amo_invsub = ? AND amo_fec >= ? AND amo_fec <= ?"),
                       {clase, QDate(ano(), 1, 1), QDate(ano(), 12, 31)}, v.ConnModelos);
    } else {
        // Joined with the activities so that a centre that ended before the year does not count;
        // an end date up to 01-01-1900 is taken as none. The values must follow the question marks
        // exactly, since the same dates appear in several places.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(a.amo_ctable) AS Amor FROM ") + catalogo
                               + QStringLiteral(".amortiza a INNER JOIN zavoruzadi.ramas r ON a.amo_cen = r.ram_cod "
                                                "WHERE r.ram_emp = ? AND a.amo_cen = ? AND (r.ram_baj IS NULL OR r.ram_baj > ? "
                                                "OR r.ram_baj <= ?) AND a.amo_cla = 0 AND a.amo_invsub = ? AND a.amo_fec >= ? "
                                                "AND a.amo_fec <= ? GROUP BY r.ram_cod"),
                       {qint64(emp), centro, QDate(ano(), 1, 1), QDate(1900, 1, 1), clase, QDate(ano(), 1, 1),
                        QDate(ano(), 12, 31)},
                       v.ConnModelos);
    }
    // Both tests are needed. Without GROUP BY the accounting query gives one row with a null sum
    // when nothing matches, while the grouped Kex query gives no row. A sum of 0 still counts as
    // calculated.
    const bool hay = !rs.Eof() && !rs.campo(QStringLiteral("Amor")).esNulo();
    ModSQL::CierraRs(rs);
    return hay;
}

// One return of the year, from any member, is enough. Any model other than "131" looks in mod130.
bool ExisteModelo(long emp, const QString &modelo)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString tabla = modelo == QLatin1String("131") ? QStringLiteral("mod131") : QStringLiteral("mod130");
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla + QStringLiteral(" WHERE emp = ? AND ano = ? AND apli = ?"),
                                  {qint64(emp), ano(), v.Apli}, v.ConnModelos);
}

void ObligacionesActividad(long emp, int centro, bool &f130, bool &f131)
{
    // Cleared first, so an activity that is not found, or is outside the year, is obliged to
    // neither return. The date conditions are the same as in AbreActividades.
    f130 = f131 = false;
    const int y = ano();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ram_130, ram_131 FROM zavoruzadi.ramas WHERE ram_emp = ? AND ram_cod = ? AND ejer = ? "
                                      "AND (ram_ini IS NULL OR ram_ini <= ?) "
                                      "AND (ram_baj IS NULL OR ram_baj <= ? OR ram_baj >= ?)"),
                   {qint64(emp), centro, y, QDate(y, 12, 31), QDate(1900, 12, 31), QDate(y, 1, 1)},
                   Mmain::Valores().ConnModelos);
    if (!rs.Eof()) {
        f130 = texto(rs, "ram_130") == QLatin1String("S");
        f131 = texto(rs, "ram_131") == QLatin1String("S");
    }
    ModSQL::CierraRs(rs);
}

// Builds the return of a company kept in accounting. The results come from the journal for the
// company as a whole and go either to one key-D line or, with a rental activity, to one key-C line
// per property. The members and the withholding lines come last because they need those results.
void GeneraDesdeContabilidad(const Recordset &empresa, long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString cif = texto(empresa, "Emp_Cif");
    // 1-2. The header row; the company's activities.
    IniciaModelo(emp, empresa, v.Apli);
    QString epigrafe;
    bool alquiler = false, otra = false;
    const bool principalAlquiler = ActividadPrincipal(emp, epigrafe, alquiler, otra);

    // 3. The year's results.
    DesgloseActividad act;
    DesgloseInmueble inm;
    LimpiaDesglose(act, inm);
    // How they are used below: I, G and N are income, expenses and net yield; W98 and W99 are the
    // withholdings shared out as rental and as activity; W only helps to decide the notice about
    // the journal; U is what no key takes.
    double I = 0, G = 0, N = 0, W98 = 0, W99 = 0, W = 0, U = 0;
    ResultadosContabilidad(emp, !alquiler, act, I, G, N, W98, W99, W, U);
    // The year's income, expense and withholding lines before the company's registration
    // or after its deregistration.
    const AltaBaja::Fechas fechas = AltaBaja::DeEmpresa(emp);
    if (fechas.hay() && ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(false, emp), v.ConnModelos)) {
        // Accounts 6 and 7 are expenses and income, and 473 the withholdings. COALESCE matters
        // because a null dia_t_dia would make NOT IN neither true nor false, and the line would be
        // lost from the check. This only writes warnings; no amount changes.
        const AltaBaja::Fuera fuera = AltaBaja::LineasFuera(
            fechas, QStringLiteral("(SUBSTR(dia_cuent,1,1) IN ('6','7') OR SUBSTR(dia_cuent,1,3) = '473') "
                                   "AND COALESCE(SUBSTR(dia_t_dia,1,1),'') NOT IN ('C','A')"),
            {}, QDate(ano(), 1, 1), QDate(ano(), 12, 31), Mmain::ConexionApp(emp));
        for (const QString &t : AltaBaja::Textos(fechas, fuera, QStringLiteral("de ingresos, gastos o retenciones"),
                                                 QStringLiteral("Se incluyen en el modelo; revíselos."))) {
            blanco();
            Escribe(QStringLiteral("   ") + t);
        }
    }

    // 4. The entity line.
    Cls184 z = nuevaLinea(emp, cif, QStringLiteral("Z"), QStringLiteral("Z"));
    const int tipo = TipoEntidad(cif);
    // On the entity line Regimen carries the type of entity, from 1 to 5, not a tax regime as on
    // the D and C lines.
    z.Regimen = QString::number(tipo);
    avisoTipoEntidad(cif, tipo);
    blanco();
    if (principalAlquiler) {
        z.TipoAct = QStringLiteral("3");
        Escribe(QStringLiteral("(B).- Tipo de actividad (3.-Tenencia y administración de bienes inmuebles)."));
    } else {
        z.TipoAct = QStringLiteral("1");
        Escribe(QStringLiteral("(B).- Tipo de actividad (1.-Actividad Empresarial)."));
    }
    blanco();
    letra(QStringLiteral("B"));
    // Provisional for a company with rentals: step 8 replaces this figure with the income of its
    // properties when there is any.
    z.Ingresos = I;
    z.GrabarMod(false, 1);

    // 5-6. What no key takes; the fixed assets.
    if (QvaRCom::Redondea(U, 2) != 0) {
        blanco();
        ajustado(QStringLiteral("(C).- La empresa tiene contabilizados ") + importe(U)
                 + QStringLiteral("€ de ingresos/gastos - que no se incluyen en el modelo al no ser computables para actividades "
                                  "economicas -"));
        letra(QStringLiteral("C"));
    }
    avisosAmortizaciones(emp, -1);

    // 7. The economic activity.
    const bool resultados = I != 0 || G != 0 || QvaRCom::Redondea(N, 2) != 0;
    // A rental activity rules out the key-D line even if the company has other activities as well;
    // its results are then treated in step 8. With no active activity at all, nothing can be
    // classified and letter F says so.
    if (resultados && otra && !alquiler) {
        Cls184 d = nuevaLinea(emp, cif, QStringLiteral("D"), QStringLiteral("01"));
        d.Iae = ComunI::SoloLetrasYDigitos(epigrafe);
        AsignaDesglose(act, inm, d, QStringLiteral("D"));
        d.Ingresos = I;
        d.Gastos = G;
        d.Atribuible = QvaRCom::Redondea(N, 2);
        d.TipoAct = QStringLiteral("1");
        d.Regimen = QStringLiteral("1");
        d.GrabarMod(false, 2);
    } else if (resultados) {
        blanco();
        if (!alquiler && !otra) {
            ajustado(QStringLiteral("(F).- La entidad tiene contabilizados ") + importe(I) + QStringLiteral("€ de ingresos/ ") + importe(G)
                     + QStringLiteral("€ de gastos - que no se incluyen en el modelo al no poder determinarse la naturaleza de "
                                      "los rendimientos")
                     + kCrLf + QStringLiteral("Revise el tipo de actividad en los datos de la empresa > Datos fiscales > Actividades."));
            letra(QStringLiteral("F"));
        }
    }

    // 8. The properties: one key-C line per cadastral reference.
    if (alquiler) {
        const int cuenta = ModComImpConKex::CuentaReferenciasCatastrales(cif);
        LimpiaDesglose(act, inm);
        const Sentencia q = SqlReferenciasContabilidad(emp);
        Recordset rs;
        ModSQL::AbreRs(rs, q.sql, q.parametros, v.ConnModelos);
        QString anterior;
        double X = 0, Y = 0;
        int guardadas = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ref = texto(rs, "ref");
            // Only neighbouring repeats are skipped, so equal references must come together from
            // the query. As anterior starts empty, an empty reference in first place is skipped
            // too.
            if (ref == anterior)
                continue;
            anterior = ref;
            // Cleared for every property, so nothing of the previous one can stay in the
            // breakdown.
            LimpiaDesglose(act, inm);
            Cls184 c = nuevaLinea(emp, cif, QStringLiteral("C"), QStringLiteral("01"));
            c.RefCat = ref;
            QString aviso;
            double total = 0;
            RendimientoInmueble(v.Apli, emp, c, aviso, cuenta, total);
            // X gathers the expenses that the properties take and Y their income. They are added
            // before deciding whether the line is saved, and are used after the loop for the K
            // warning and the entity line.
            X += total;
            Y += c.Ingresos;
            // A property without income or expenses this year is still saved if it has amounts
            // applied or pending from the carried-over figures.
            const bool guardar = c.Ingresos != 0 || c.Gastos != 0
                              || c.IApliEjerI + c.IApliEjerG + c.IPdteDedEjerI + c.IPdteDedEjerG + c.PendGtosRep5 != 0;
            if (guardar) {
                // The counter goes up first, so the G notice comes out once, with the first line
                // saved, and not at all if no property is saved.
                if (++guardadas == 1) {
                    blanco();
                    Escribe(QStringLiteral("(G).-La empresa tiene como actividad Alquileres."));
                    letra(QStringLiteral("G"));
                }
                c.Iae.clear();
                c.Atribuible = QvaRCom::Redondea(c.RdtoNeto, 2);
                c.TipoAct = QStringLiteral("1");
                c.Regimen = QStringLiteral("1");
                c.GrabarMod(false, 2);
                if (!aviso.isEmpty())
                    avisoInmueble(aviso, cuenta);
            } else if (!aviso.isEmpty()) {
                // Nothing was saved, but RendimientoInmueble explained something: its notice goes
                // first, under H or I, and J then names the reference left out. A property with no
                // amounts and no notice passes in silence.
                avisoInmueble(aviso, cuenta);
                ajustado(QStringLiteral("(J).- No se ha podido grabar el apunte de rendimientos de capital inmobiliario para la "
                                        "referencia catastral ")
                         + ref + QLatin1Char('.') + kCrLf
                         + QStringLiteral("Revise las máscaras de los inmuebles o los datos de ingresos y gastos en la empresa."));
                letra(QStringLiteral("J"));
            }
        }
        ModSQL::CierraRs(rs);
        if (guardadas > 1) {
            blanco();
            ajustado(QStringLiteral("   .-Se han generado ") + QString::number(guardadas)
                     + QStringLiteral(" lineas de la clave C, una por cada referencia catastral. ") + kCrLf);
        }
        // The expenses the properties did not take, in cents: no residue of the sums counts.
        const double resto = QvaRCom::Redondea(G - X, 2);
        // With expenses G of 5000 and 4200.10 taken by the properties, resto is 799.90 and the
        // warning is raised. A negative value is shown as 0, so the text never speaks of negative
        // income or expenses.
        if (I > 0 || resto > 0) {
            ajustado(QStringLiteral("(K).- La entidad tiene contabilizados ") + importe(I > 0 ? I : 0)
                     + QStringLiteral("€ de ingresos/ ") + importe(resto > 0 ? resto : 0)
                     + QStringLiteral("€ de gastos que no se incluyen en el modelo al no ser computables para rendimientos de "
                                      "capital inmobiliario")
                     + kCrLf + QStringLiteral("Revise los apuntes en el libro diario"));
            letra(QStringLiteral("K"));
        }
        if (Y > 0) {
            // The entity line was saved in step 4, before the property income was known, so it is
            // corrected in place. If Y is 0 the earlier figure stays.
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET ingresos = ? WHERE emp = ? AND apli = ? AND ano = ? AND apunte = 1 "
                                              "AND clave = 'Z' AND subclave = 'Z'"),
                               {Y, qint64(emp), v.Apli, ano()}, v.ConnModelos, true);
        }
    }

    // 9. The members: their part of the net yield and of the withholdings, or the
    // withholdings of their own 130 returns.
    const double S = CompruebaPorcentajes(emp);
    const ModSQL::Sentencia sc = SqlComuneros(emp);
    Recordset rs;
    ModSQL::AbreRs(rs, sc, v.ConnModelos);
    double totalAlq = 0, totalAct = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "emp_cif");
        // The share used for every amount of this member. With 30 in p184 and a total of 90 it is
        // 30 * 100 / 90 = 33.3333, so the three equal members of such a company come to about 100.
        // When the total is 0 the member's own percentage is kept.
        const double Q = porcentajeComunero(rs, S);
        const double R = RetencionesTrimestrales(emp, nif, int(numero(rs, "Ndir")), QStringLiteral("130"));
        blanco();
        double L = 0, A = 0;
        // Withholdings from the member's own returns replace his share of the journal entirely.
        // They all count as activity withholdings, so his rental part stays at 0.
        if (R != 0) {
            A = R;
            Escribe(QStringLiteral("(M).- Las Retenciones se leen de los modelos trimestrales para el nif : ") + nif);
            letra(QStringLiteral("M"));
        } else {
            // O only serves the test for the notice below; the amounts that are declared are L and
            // A, worked out apart.
            const double O = QvaRCom::Redondea(Q * W / 100, 2);
            L = QvaRCom::Redondea(Q * W98 / 100, 2);
            A = QvaRCom::Redondea(Q * W99 / 100, 2);
            if (O > 0 || L > 0 || A > 0) {
                Escribe(QStringLiteral("(N).- Las Retenciones se leen del Diario para el nif : ") + nif);
                letra(QStringLiteral("N"));
            }
        }
        // The totals add the rounded parts, so the K lines match the sum of the members' lines.
        // With 1000 in W99 and three members at 33.3333, each gets 333.33 and the K line says
        // 999.99, not 1000.
        totalAlq += L;
        totalAct += A;
        Cls184 x = nuevaLinea(emp, cif, QStringLiteral("X"), QStringLiteral("X"));
        datosComunero(x, rs, Q);
        x.M4 = QvaRCom::Redondea(Q * N / 100, 2);
        x.R2 = L;
        x.R3 = A;
        x.GrabarMod(false, 3);
    }
    ModSQL::CierraRs(rs);

    // 10. The withholding lines.
    if (totalAlq > 0)
        lineaRetenciones(emp, cif, "02", totalAlq);
    if (totalAct > 0)
        lineaRetenciones(emp, cif, "03", totalAct);
}

// Builds the return of a Kex company, where each activity has its own type, regime and results.
// Turnover and the withholdings found in the books are added up activity by activity, so the
// entity line and the members can only be written after both loops.
void GeneraDesdeKex(const Recordset &empresa, long emp, const QString &coeficiente)
{
    ValoresPrograma &v = Mmain::Valores();
    const QString cif = texto(empresa, "Emp_Cif");
    // 1-2. The header row; the entity type.
    IniciaModelo(emp, empresa, v.Apli);
    const int tipo = TipoEntidad(cif);
    avisoTipoEntidad(cif, tipo);

    // Whether the company has quarterly returns at all. Together with the flags of each activity
    // this decides if its withholdings are taken from the books or from those returns.
    const bool hay130 = ExisteModelo(emp, QStringLiteral("130"));
    const bool hay131 = ExisteModelo(emp, QStringLiteral("131"));
    const QString catalogo = Puente::CatalogoDiario(true, emp);
    double cifraNegocios = 0, alqLibros = 0, actLibros = 0;
    QString tipoPrincipal, tipoLinea;
    auto principal = [&](const Recordset &rs) {
        // The first activity marked as main fixes the type of the entity line and later ones are
        // ignored. The lambda is called in both loops, so a rental can be the main one too. With
        // none marked, the type stays empty.
        if (!tipoPrincipal.isEmpty() || texto(rs, "ram_prin") != QLatin1String("S"))
            return;
        const int t = int(numero(rs, "ram_tip"));
        tipoPrincipal = t == 3 ? QStringLiteral("1") : t == 1 ? QStringLiteral("2") : t == 4 ? QStringLiteral("3") : QStringLiteral("5");
        tipoLinea = tipoPrincipal;
    };
    DesgloseActividad act;
    DesgloseInmueble inm;

    // 3-5. One key-D line per activity other than rentals.
    Recordset rs;
    AbreActividades(rs, emp, false);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int c = int(numero(rs, "ram_cod"));
        const int tip = int(numero(rs, "ram_tip"));
        const int rgd = int(numero(rs, "ram_rgd"));
        LimpiaDesglose(act, inm);
        bool f130 = false, f131 = false;
        ObligacionesActividad(emp, c, f130, f131);
        double ingresos = 0, gastos = 0, neto = 0;
        double a130 = 0, o130 = 0, a = 0, o = 0, retAct = 0, retAlq = 0;
        principal(rs);
        QString epigrafe = texto(rs, "ram_iae");
        QString regimen;
        // Regime 3 declares by indices or modules and takes its yield from separate calculations
        // by type. The other regimes go through ResultadosActividad: 2 is declared as "1" and the
        // rest as "2".
        if (rgd == 3) {
            regimen = QStringLiteral("3");
            letra(QStringLiteral("C"));
            // The calculations read the company's books, so they need the database. Without it the
            // amounts stay at 0, but the key-D line is still saved below.
            if ((tip == 2 || tip == 3) && ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos)) {
                double importe = 0;
                QString aviso;
                // When a turnover comes back it is added to the entity's figure and the user is
                // asked to check it. Otherwise only the reason is written, if there is one.
                if (CifraNegociosIndices(rs, importe, catalogo, aviso)) {
                    cifraNegocios += importe;
                    blanco();
                    ajustado(QStringLiteral("(C).-Actividad de Indices y régimen simplificado o exenta de IVA, debe revisar la "
                                            "cifra de negocios en la pestaña `Datos de la entidad´"));
                } else if (!aviso.isEmpty()) {
                    blanco();
                    ajustado(aviso);
                }
                if (tip == 2) {
                    tipoLinea = QStringLiteral("2");
                    RendimientoAgrario(rs, ingresos, gastos, neto);
                    RetencionesVentas(emp, c, a130, o130, a, o);
                    // A farming activity without an epigraph is declared with "000" rather than an
                    // empty code.
                    if (epigrafe.isEmpty())
                        epigrafe = QStringLiteral("000");
                } else {
                    tipoLinea = QStringLiteral("1");
                    RendimientoModulos(emp, c, ingresos, gastos, neto);
                    RetencionesVentas(emp, c, a130, o130, a, o);
                }
            }
            // The books count only when there are no 131 returns or this activity is not obliged
            // to them. Otherwise the same withholdings would come in twice, once here and once
            // from each member's returns in step 9. The branch below does the same with model 130.
            if (!hay131 || !f131) {
                alqLibros += a;
                actLibros += o;
            }
        } else {
            tipoLinea = tip == 1 ? QStringLiteral("5") : tip == 2 ? QStringLiteral("2") : QStringLiteral("1");
            const bool normal = rgd == 2;
            regimen = normal ? QStringLiteral("1") : QStringLiteral("2");
            LimpiaDesglose(act, inm);
            // Set after the clearing and before the call, because ResultadosActividad receives act
            // with the regime already in it.
            act.Regimen = regimen;
            double cinco = 0;
            // In the regime declared as "1" the coefficient is always "N", whatever the user
            // chose. Only the other one follows the option of the run.
            ResultadosActividad(empresa, c, normal ? QStringLiteral("N") : coeficiente, act, ingresos, gastos, neto, retAct,
                                retAlq, cinco);
            if (!hay130 || !f130) {
                alqLibros += retAlq;
                actLibros += retAct;
            }
        }
        avisosAmortizaciones(emp, c);
        Cls184 d = nuevaLinea(emp, cif, QStringLiteral("D"), QStringLiteral("01"));
        d.Iae = sinPunto(epigrafe);
        AsignaDesglose(act, inm, d, QStringLiteral("D"));
        d.Regimen = regimen;
        d.TipoAct = tipoLinea;
        d.Ingresos = ingresos;
        d.Gastos = gastos;
        d.Atribuible = QvaRCom::Redondea(neto, 2);
        d.GrabarMod(false, 2);
        // act is cleared on each turn, so this adds the turnover of the current activity alone.
        cifraNegocios += act.PJ1;
    }
    ModSQL::CierraRs(rs);

    // 6-7. One key-C line per property of each rental activity.
    const int cuenta = ModComImpConKex::CuentaReferenciasCatastrales(cif);
    AbreActividades(rs, emp, true);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int c = int(numero(rs, "ram_cod"));
        LimpiaDesglose(act, inm);
        bool f130 = false, f131 = false;
        ObligacionesActividad(emp, c, f130, f131);
        principal(rs);
        tipoLinea = QStringLiteral("1");
        int guardadas = 0;
        bool primera = true;
        // Remembers the references already done within the activity, so repeats are skipped in
        // whatever order they come. The set is new for each activity, and a reference that belongs
        // to two activities is treated in both.
        QSet<QString> vistas;
        const Sentencia q = SqlIngresosPorReferencia(emp, c);
        // No query means that there is nothing to read for this activity. The main-activity check
        // was made above, so skipping it here does not lose the type of the entity.
        if (q.sql.isEmpty())
            continue;
        Recordset refs;
        ModSQL::AbreRs(refs, q.sql, q.parametros, v.ConnEmpresa);
        for (; !refs.Eof(); refs.MoveNext()) {
            const QString ref = texto(refs, "refcat");
            if (ref.isEmpty() || vistas.contains(ref))
                continue;
            vistas.insert(ref);
            Cls184 l = nuevaLinea(emp, cif, QStringLiteral("C"), QStringLiteral("01"));
            l.RefCat = ref;
            QString aviso;
            double total = 0;
            RendimientoInmueble(v.Apli, emp, l, aviso, cuenta, total);
            // Same rule as for the other activities: rental withholdings come from the books only
            // if the 130 returns do not already cover this activity.
            if (!hay130 || !f130)
                alqLibros += l.RetAlq;
            // These notices wait for the first reference with content, so an activity without
            // properties adds nothing to the report. Unlike in the accounting path, they appear
            // even if no line ends up saved.
            if (primera) {
                primera = false;
                avisosAmortizaciones(emp, c);
                blanco();
                Escribe(QStringLiteral("(G).-La empresa tiene como actividad Alquileres."));
                letra(QStringLiteral("G"));
            }
            if (!aviso.isEmpty())
                avisoInmueble(aviso, cuenta);
            l.Iae.clear();
            l.Atribuible = l.RdtoNeto;
            // A line with no income, expenses or net yield is not saved, and does not count for
            // the message after the loop.
            if (l.Ingresos != 0 || l.Gastos != 0 || l.RdtoNeto != 0) {
                l.Regimen = QStringLiteral("1");
                l.TipoAct = QStringLiteral("1");
                l.GrabarMod(false, 2);
                ++guardadas;
            }
            cifraNegocios += l.Ingresos;
        }
        ModSQL::CierraRs(refs);
        if (guardadas > 1) {
            blanco();
            Escribe(QStringLiteral("   .-Se han generado ") + QString::number(guardadas)
                    + QStringLiteral(" lineas de la clave C, una por cada referencia catastral, "));
        }
    }
    ModSQL::CierraRs(rs);

    // 8. The entity line.
    Cls184 z = nuevaLinea(emp, cif, QStringLiteral("Z"), QStringLiteral("Z"));
    z.Regimen = QString::number(tipo);
    z.TipoAct = tipoPrincipal;
    z.Ingresos = cifraNegocios;
    z.GrabarMod(false, 1);

    // 9. The members: the withholdings of their own 130 and 131 returns and their
    // part of the books' activity withholdings.
    const double S = CompruebaPorcentajes(emp);
    const ModSQL::Sentencia sc = SqlComuneros(emp);
    ModSQL::AbreRs(rs, sc, v.ConnModelos);
    double trimestrales = 0, totalComuneros = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nif = texto(rs, "emp_cif");
        const double p = porcentajeComunero(rs, S);
        const int ndir = int(numero(rs, "Ndir"));
        const double q130 = RetencionesTrimestrales(emp, nif, ndir, QStringLiteral("130"));
        const double q131 = RetencionesTrimestrales(emp, nif, ndir, QStringLiteral("131"));
        // Own returns count whole and the books by percentage. With 90 from his returns, 600 of
        // activity withholdings in the books and a share of 25, the member gets 90 + 150 = 240.
        // The two do not overlap, because activities covered by returns were kept out of
        // actLibros.
        const double W = (q131 + q130) + QvaRCom::Redondea(actLibros * p / 100, 2);
        const double L = QvaRCom::Redondea(alqLibros * p / 100, 2);
        // The returns are added up here because the "03" line below needs those of every member,
        // next to the total of the books.
        trimestrales += q130 + q131;
        totalComuneros += L + W;
        Cls184 x = nuevaLinea(emp, cif, QStringLiteral("X"), QStringLiteral("X"));
        datosComunero(x, rs, p);
        x.R3 = W;
        x.GrabarMod(false, 3);
        if (q130 != 0 || q131 != 0) {
            Escribe(QStringLiteral("(M).- Las Retenciones se leen de los modelos trimestrales para el nif :") + nif);
            letra(QStringLiteral("M"));
        }
    }
    ModSQL::CierraRs(rs);

    // 10. The withholding lines.
    if (totalComuneros > 0 || alqLibros + actLibros > 0) {
        blanco();
        if (actLibros + trimestrales > 0)
            lineaRetenciones(emp, cif, "03", actLibros + trimestrales);
        if (alqLibros > 0)
            lineaRetenciones(emp, cif, "02", alqLibros);
        // One notice for the whole company, and only when something came from the books. The
        // notices about quarterly returns were already written, member by member, in the loop
        // above.
        if (alqLibros > 0 || actLibros > 0) {
            Escribe(QStringLiteral("(N).- Las Retenciones se leen del libro de Ventas."));
            letra(QStringLiteral("N"));
        }
    }
}

}
