#pragma once
// The descriptor through which one tax model plugs into the program: what the
// model tree, the main window's grid and actions, the generation driver and the
// listing and file driver need to know of it. Each model module fills one in
// its modeloNNN.cpp and registers it (registry/registro.h); nothing outside the
// module names a model code. Hooks left empty are not installed yet: the
// program says "Opción pendiente de instalar" for them.

#include "data/modsql.h"
#include "data/valor.h"
#include "registry/clave_declaracion.h"
#include "registry/consulta_grid.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// Period kinds a model is filed for (flags).
namespace Periodos {
enum : unsigned { Mensual = 1, Trimestral = 2, Anual = 4, Pago = 8 };
}

// How the edition refuses a model (the 2020 edition and development mode offer every model).
enum class RechazoEdicion {
    Ninguno,
    // "El modelo " + model + " No está disponible en el año: " + fiscal year
    AnoNoDisponible,
    // "Opción no disponible en la versión de modelos mensuales"
    VersionMensual,
};

// A field of the grid's current row (Empty when there is no row or no such field).
using CampoFila = std::function<Valor(const QString &campo)>;

// A window or routine to open by name (AccionesPrincipal) with its properties.
struct AperturaVentana {
    QString ventana;
    QVariantMap propiedades;
};

// What the main window's menus and toolbar offer for the model.
struct MenusModelo {
    bool listados = false;        // "Listados"
    bool papelYNrc = false;       // "Relación Modelos Presentados en &Papel" and the NRC list
    bool declarados347 = false;   // "Relacion Declarados 347" and "Cartas Declarados 347"
    bool resumen202 = false;      // "Resumen 202"
    bool resumen = false;         // "&Resumen"
    bool certificados = false;    // "&Certificados"
    bool imprimir = false;        // toolbar button 5
    bool consulta = true;         // toolbar button 8 enabled
    QString textoConsulta = QStringLiteral("Consulta");   // caption of toolbar button 8
};

// A button in the cells of one grid column, on the rows that carry it; pressing
// it shows the amounts panel with the lines given.
struct BotonCelda {
    int columna = -1;
    std::function<bool(const CampoFila &)> enFila;
    std::function<QStringList(const CampoFila &)> textos;
};

// How one sibling program says that a company files the model: columns of its
// company table (the payroll's empresas, the accounting's empconta with the year's
// ejerconta, the Kex program's branches, ramas). Fixed SQL over that program's own
// columns (no values). %1 in a column stands for the run's quarter digit (a month
// its quarter; an annual run the first quarter). What is left empty is not asked.
struct ObligacionEmpresas {
    QString marca;        // the flag: the company files unless it holds 'N' ("emp_m202", "ram_115", "emp111")
    QString periodo;      // the period kind of the quarter, equal to the run's ("per115%1T", "Ram_Per115%1T")
    // More conditions ("empreg <> '0138'"), read at each run (they may follow the edition).
    std::function<QString()> condicion;
    // A company comes in for its co-owners too when their row of comuneros meets
    // this ("com_m130%1t <> 'N'"); the selection then keeps to that shape (130, 131).
    QString comuneros;
    QString columnas;     // more columns its generator reads (",emp190 as emp_m190")
};

// Which companies of the range file the model in a generation run, per application
// (common/consulta_empresas.h builds the statement). A model that names no flag takes
// every company of the range active in the period.
struct EmpresasModelo {
    ObligacionEmpresas nomina;
    ObligacionEmpresas contabilidad;
    // Accounting: the flag and period kind are the year's (ejerconta) rather than the company's.
    bool contabilidadDelEjercicio = false;
    ObligacionEmpresas kex{QString(), QString(), {}, QString(),
                           QStringLiteral(",'N' AS emp_devmen,'N' AS emp_m340,emp_regime")};
    // The year's last period takes every company open at some time in the year (303).
    bool ultimoPeriodoTodoElAno = false;
    // The generator reads the registration and deregistration dates (emp_alta, emp_baja).
    bool conAltaBaja = false;
    // Kex: a branch counts while active at the start of the run's quarter, whatever
    // the dates of the run (130).
    bool ramaActivaAlIniciarTrimestre = false;
};

// How one sibling program says, for the filing obligations (catalogue/), that a
// company files the model: columns of its company row (the accounting's empconta,
// with the year's ejerconta for the period kinds; the Kex branches, ramas; the
// payroll's empresas). %1 stands for a quarter's digit.
struct MarcaObligacion {
    // The flag: the company files unless it is Null, empty or 'N' ("emp_m300",
    // "ram_303", "emp111"). Empty: that program's companies have no obligation of the model.
    QString marca;
    // A monthly or quarterly model: the period kind of each quarter ("per303%1t":
    // "T" the quarter, "M" its months, else the annual row). Empty: every quarter.
    QString periodo;
};

// What the filing obligations, the pending returns and the status, NRC and paper
// listings (catalogue/) take of the model.
struct ObligacionesModelo {
    MarcaObligacion contabilidad;
    MarcaObligacion kex;
    MarcaObligacion nomina;
    // Accounting, a quarterly instalment: the company's flag of each quarter ("S"
    // files it) and an income-attribution entity's, the largest of its co-owners'
    // (comuneros); empty: every quarter.
    QString trimestresContabilidad;
    QString trimestresComuneros;
    // The flag holds a modality letter (the paper list: set when not 'N'; else when 'S').
    bool marcaConModalidad = false;
    // Its column in the obligations window (FrmOblig): the models' columns go by
    // this number; 0: none.
    int columna = 0;
    // The model it stands for with the payroll companies of the Basque provinces,
    // in whose column it shows ("111" for the 111PV).
    QString varianteForalDe;
    // A company that leaves in the year still files the last quarter (303).
    bool cuartoTrimestreTrasBaja = false;
    // Applications whose obligations and pending returns list it though their tree
    // has no node for it (another program files it: the 200 of the accounting companies).
    QStringList aplicaciones;
    // The status listing's base and amount, over the columns of the model's table;
    // "0": none. sinCuenta: the company's bank is not shown.
    QString baseListado = QStringLiteral("0");
    QString importeListado = QStringLiteral("0");
    bool listadoSinCuenta = false;
    // The amount to pay of one return (the NRC and paper lists); empty: the model is
    // no payment of its own return.
    QString pago;
    // The table of its per-taxpayer totals ("Mod130Res"); empty: none.
    QString totales;
    // The stored returns take the amount from those totals and leave out the
    // returns of income-attribution entities when asked (130).
    bool pendientesPorContribuyente = false;
    // Its stored returns are the corporate-tax program's pages (Mod200P01 with the
    // state, Mod200P11 with the amount in C647).
    bool deSociedades = false;
};

// What the run dialog "Especificación de Rangos" (frmRGen, and the periodic
// returns' FrmRgen303 where said) shows for the model. An annual model (periodos
// Anual) has no period box and the year's dates; a model filed annually besides
// (349) offers the annual kind in FrmRgen303.
struct RangosGeneracion {
    // Periods of the year; other than 4 the box reads "Periodo" (202: 3). The
    // listing dialog FrmRlis takes no period above it.
    int periodos = 4;
    bool inicioFijo = false;        // the start date cannot be typed
    bool inicioEnero = false;       // the start date is the 1st of January in every period (130)
    // The Kex program's expense-coefficient check: not shown, to choose, always on.
    enum class Coeficiente { No, Elegible, Siempre } coeficienteKex = Coeficiente::No;
    // The link to the year's notes: its document in the program folder (%1 the year,
    // %2 the application; empty: no link), its caption, and whether a certificates run shows it.
    QString novedades;
    QString textoNovedades = QStringLiteral("Novedades");
    bool novedadesEnCertificados = true;
    QString configuracion;          // the "Configuración" link's document (empty: none)
    QString avisoPrimerPeriodo;     // the "Importante" box of the first period (empty: none)
    // Said once when the dialog first opens in a session (empty: nothing).
    QString aviso;
    QString tituloAviso;
    // FrmRgen303: the box "Generar acumulado" (from the 1st of January): none; from
    // the second period on (the payroll's returns always); from the second quarter
    // of a quarterly run.
    enum class Acumulado { No, DesdeSegundoPeriodo, Trimestral } acumulado = Acumulado::No;
    bool complementaria = false;    // FrmRgen303: the box "Complementaria"
};

// What the run dialogs of a paper listing and an AEAT file show for the model:
// FrmRlis303 (the periodic returns) and FrmRlis (202 and the annual statements).
struct OpcionesListado {
    // FrmRlis303: the box to compensate or refund, open in a monthly return and in
    // the year's last quarter (303); else the return has none.
    bool compensarDevolver = false;
    // FrmRlis303, a quarterly run's first quarter: the new declaration that reduces
    // the days of the year (module activities) and the one that renounces the
    // simplified regime.
    bool reduceDias = false;
    bool renuncia = false;
    // FrmRlis303: the paper listing prints through the Java runtime (the link to install it).
    bool java = false;
    // FrmRlis303, the box "Declaración a ingresar": the payment kind (domiciliation, or
    // payment with the bank's NRC) and "Pago en efectivo"; neither: no such box.
    bool ingreso = true;
    bool efectivo = true;
    // FrmRlis: "Impresión Negativos (S/N)" in the box to compensate or refund (202).
    bool negativos = false;
    // FrmRlis: the declarations that replace an earlier one: none asked; the
    // complementary (S/N); the substitutive, or by rectification of quotas (S/N/R, 390).
    // FrmRlis303: the complementary declaration and its earlier receipt's number, unless No.
    enum class Complementaria { No, Complementaria, Sustitutiva } complementaria = Complementaria::Complementaria;
    // FrmRlis: the period the run takes without asking (the annual statements: 4); 0: the caller's.
    int periodoFijo = 0;
};

// The agency's pages of the model that the result window of its AEAT-file run
// links to (paths on the sites of ComunI::SitioAeat), and how it is filed there.
struct PaginasAeat {
    QString formulario;       // the online filing form (and on the test site)
    QString predeclaracion;   // the pre-declaration form (empty: none, its panel hidden)
    QString tramites;         // the procedure page
    // The 2020 edition's form, for the filing and the pre-declaration (empty: the same).
    QString formulario2020;
    // The send link posts the file to the draft-validation service instead of the
    // direct-filing window (the annual statements and 349).
    bool borrador = false;
    // The filing panel from this month of the year after the fiscal year on (347: 2); 0: no such rule.
    int presentacionDesdeMes = 0;
    // 2020 edition: a first-quarter file links the page on rectifying instalments and VAT returns.
    bool rectificaciones = false;
    // The agency's consultation of the filed returns (common/consulta_web.h): the
    // page's code (empty: "COINX" and the model's code), and whether it takes the period.
    QString consulta;
    bool consultaConPeriodo = false;
};

// How the model's AEAT files and paper listings are named and where they go
// (common/nombre_fichero.h: the names the family's filing program expects).
struct NombresFichero {
    // A run from a company writes a file per company, named after its declarant;
    // else only a range of one company is, and a range writes one file "T_de_…_a_…".
    bool porEmpresa = false;
    // The paper listing goes to the filing folder named after its declarant; else
    // to the family folder.
    bool listadoPorDeclarante = false;
};

// A box of the draft report (reports/borrador.h): the data's column, the box
// number and its concept.
struct CasillaBorrador {
    QString columna;
    QString casilla;
    QString concepto;
};

// The declarant's block of the model's AEAT record after its NIF (ComunMod::RegistroDeclarante),
// as its record design lays it out.
struct DeclaranteModelo {
    enum class Nombre {
        ApellidosYNombre,          // a person's surnames (60) and name (20); an entity's name (60) and 20 blanks
        CompletoDesde2021,         // from 2021 a person's full name, an entity's, in 80; before, as above
        ApellidosNombre,           // surnames (60) and name (20), person or entity
        ApellidosNombreDePersona,  // surnames (60), and the name (20) of a person only
        Completo,                  // the full name (60) and 20 blanks
    };
    Nombre nombre = Nombre::ApellidosYNombre;
    // After the name: the year (4) and the period with this letter ("3T", "2P"); none when null.
    QChar periodo;
};

// What the drafts of a stored return (FrmBorrador), the agency's draft window
// (FrmBorAeat) and the list of the returns filed (FrmConAeat) do for the model.
struct BorradoresModelo {
    // FrmBorrador (a model that prints its own registers "Borrador" + code): where the
    // figures come from: none ("No está disponible el borrador del modelo "); the sums
    // of every return of the NIF (111); the registered procedure "SPLstBor" + code (115, 123).
    enum class Datos { No, SumaNif, Procedimiento } datos = Datos::No;
    QString plantilla = QStringLiteral("2012.rpt");   // the report's template: "bor" + code + this
    QList<CasillaBorrador> casillas;                  // the report's boxes, in order
    // FrmBorAeat, what its link does with the AEAT file written for the return:
    // nothing; a local page posts the file's first line to the draft service (111);
    // the pre-declaration form opens with the file, the link named so and without
    // the line on paying at the bank (349).
    enum class Agencia { Nada, PaginaBorrador, Predeclaracion } agencia = Agencia::Nada;
    bool agenciaInactiva = false;   // the link greyed: only the steps (123)
    // FrmConAeat, the list of the filed returns: of the year; of one period (the box
    // "Trimestre", or "Período" when the year has other than four, rangos.periodos);
    // of a period of the kind chosen in "Modalidad" besides (months or quarters).
    enum class PeriodoCopia { Ano, Periodo, Modalidad } periodoCopia = PeriodoCopia::Ano;
    bool copiaDistinta = false;     // the table has several rows a company: each once (180, 190)
    bool copiaDelRegimen = false;   // the payroll's list keeps to the session's regime (190)
    // The 2020 edition asks the agency's consultation by the declarant's data; else
    // by period and NIF, and only for a model with a period box.
    bool consultaDeclarante = false;
};

// How the direct-filing window (FrmEnvioModelo, reports/envio_modelo.h) files the
// model's AEAT file.
struct PresentacionDirecta {
    // Through the family's filing program (the 2020 edition: the periodic page of
    // the agency's basic filing form); the basic form's page of an informative
    // statement, cut from its declarant record; the page of the 390's blocks.
    enum class Pagina { Periodica, Informativa, Resumen390 } pagina = Pagina::Periodica;
    // Informativa: a field of the model's own, after the common ones: the record's
    // characters desde to hasta (from 1); with marca, "X" unless that is "0", then empty.
    struct Campo {
        QString nombre;
        int desde = 0;
        int hasta = 0;
        bool marca = false;
    };
    QList<Campo> campos;
    // Informativa: the page's names of the declarant's surnames or company name and
    // of the contact's name.
    QString campoApellidos = QStringLiteral("NAP");
    QString campoNombre = QStringLiteral("NOM");
    // Periodica: the signature field after the file's (F01) instead of after the
    // presenter's name.
    bool firmaAlFinal = false;
};

// The annual summary of the declared parties (FrmResAnu, reports/resumen_anual.h).
struct ResumenAnualModelo {
    // Its procedure and template carry this before the code ("SPLstRes14180", "lc14180S.rpt").
    QString prefijo = QStringLiteral("14");
    QStringList claves;       // the keys offered after " .-Todas las claves"
    QString columnasSuma;     // the zero-based columns the query viewer totals ("5,6")
};

// What the import window "Importación datos. (Fichero aeat.)" (FrmImp) offers for
// the model; the importers by their names (FrmImp::RegistraImportador).
struct ImportacionModelo {
    // From last year's statement, and from last year's AEAT file; neither: no import.
    QString desdeAnterior;
    QString desdeFichero;
    // The options of last year's data: the three (190); the property references and
    // the address (180); the address alone (193); none (347).
    enum class Opciones { Todas, Catastro, Direccion, Ninguna } opciones = Opciones::Todas;
    // The parties of this year's AEAT file added to the statement (the window opened
    // with the code and "Act"): its importer (empty: none) and the question asked first.
    QString actual;
    QString preguntaActual;
};

// The generation of the model for a company range and period, as the
// generation driver hands it to the model's generator after its run dialog.
struct PeticionGeneracion {
    long desdeEmpresa = 0;
    long hastaEmpresa = 0;
    int periodo = 0;
    QString mensu;                       // "M", "T", "A" (349)
    QDate desdeFecha;
    QDate hastaFecha;
    bool complementaria = false;
    bool desdeUnaEmpresa = false;
    // The companies of the run (the driver's company query) and its values.
    QString consultaEmpresas;
    ModSQL::Parametros parametrosEmpresas;
    // The model's own choices of its dialog (expense coefficient, business leases ...).
    QVariantMap opciones;
};

// A paper listing (modo "L") or an AEAT file (modo "I") of the model.
struct PeticionListado {
    long desdeEmpresa = 0;                // 0 to 0: the companies marked for this computer
    long hastaEmpresa = 0;
    int periodo = 0;
    QString mensu;
    QString modo = QStringLiteral("I");
    bool borrador = false;
    QDate fechaPresentacion;
    // The dialog's other values (complementary, previous receipt number, payment kind ...).
    QVariantMap opciones;
    // Receives the path of the last file written.
    QString fichero;
};

// A deletion of stored returns (the main window, an editor's delete button, a
// regeneration after its question): the returns of the company range in the
// fiscal year and application, from the period on or of that period only.
struct PeticionBorrado {
    QString modelo;
    long desdeEmpresa = 0;
    long hastaEmpresa = 0;
    bool preguntar = false;              // ask first ("¿Está seguro de Borrar ...")
    int periodo = 0;                     // 0: every return of the year
    bool desdePeriodo = false;           // the period and every later one
    QDate fechaCierre;                   // end of the period whose marks are undone (303), else null
    QString mensu;                       // the period kind; empty: none given
    bool desdePrincipal = false;         // the main window's delete action
    bool conActividades = true;
    // The co-owner of the main window's current row (130 its Dni, 131 its Cif).
    QString declarante;
    // Tell the user which later returns were left because they are locked or filed.
    bool avisar = true;
    // A generation deletes to store the return again: what the user typed for the
    // year (303 prorrata lines) stays for the new return.
    bool regeneracion = false;
    // The editor's deletion: the return's activity lines of the period asked go with it
    // whatever its kind (303).
    bool lineasDelPeriodo = false;
    // With preguntar, the caller's own question in place of "¿Está seguro de Borrar ...".
    QString pregunta = QString();
};

// A line or side table an editor writes beside the return's row (activity, prorrata,
// member lines): the stale-save guard reads its rows of the return with the return's
// (CopiaLeida). delPeriodo: its rows are those of the return's period and kind; else
// those of the company's year (every period).
struct TablaLineas {
    QString tabla;
    bool delPeriodo = false;
};

struct ModeloFiscal {
    // --- Identity and tree ---------------------------------------------------
    QString codigo;              // as the tree shows it: "303", "111PV"
    QString titulo;              // what the model is
    QString grupo;               // tree group: "Irpf", "Iva", "Otros", "Anuales"
    int orden = 0;               // place inside its group
    QStringList aplicaciones;    // applications whose tree shows it ("N", "C", "O"); none: no node
    bool soloDesarrollo = false; // shown only in development mode
    unsigned periodos = Periodos::Trimestral;
    RechazoEdicion rechazo = RechazoEdicion::Ninguno;

    // --- Table -----------------------------------------------------------------
    QString tabla;               // main table in the program's catalog: "Mod303"
    // The line and side tables its editors write beside a return, under its guard.
    QList<TablaLineas> lineas;

    // --- Grid ------------------------------------------------------------------
    QList<int> columnas;         // grid columns shown (0..15 of the main window's layout)
    QHash<int, int> anchos;      // column widths in twips other than the main window's defaults
    QString campoPeriodo = QStringLiteral("Per");   // field of the period column: "Per" or "MiPer"
    bool ordenAlterna = false;   // a heading click alternates ascending and descending
    bool marcasRevision = false; // revision marks of the sibling programs ("error"): tooltips, "Ver Errores"
    BotonCelda botonCelda;
    // The grid's statement: the model's rows of the fiscal year and application,
    // in the default order (orden -1) or by the clicked column 0..2.
    std::function<ConsultaSql(const ContextoGrid &, int orden, bool ascendente)> consultaGrid;

    // --- Menus and toolbar -----------------------------------------------------------
    MenusModelo menus;
    QString formularioWeb;          // "Imprimir": the agency's online form at this path
    bool avisoPresentacionWeb = false;   // "Imprimir": the notice on filing through the agency's site
    // Said at the notice's end in place of the line on paying at the bank, which a
    // model filed as a draft (paginas.borrador) does not say either.
    QString notaPresentacionWeb;
    // "Comprob": the model's own checking window (with Modelo), else the status listing.
    QString ventanaComprobacion;

    // --- Actions on a row ------------------------------------------------------------
    QString ventanaEditor;       // the editor's name ("Frm303"), as it registers
    // The window a row opens (its editor with the row's company and period).
    std::function<AperturaVentana(const CampoFila &)> abreFila;
    // "&Resumen": the window of a company's summary; none when unset.
    std::function<AperturaVentana(long empresa)> abreResumen;
    // The payroll regime (reg) is part of a return's key, beside company, period and kind.
    bool claveConRegimen = false;
    // A paper listing that marks its returns listed ("L") dates their presentation too.
    bool fechaPresentacionAlListar = false;
    // Lock: the row's period (else every period of the company) and period kind.
    bool bloqueoConPeriodo = true;
    bool bloqueoConClase = true;
    // Deletion: the row's period kind (else "T"), and the end of the row's period
    // as the closing date (else the zero date; with it, a deletion asks for "el periodo").
    // With the kind, a deletion keeps to the returns of that kind.
    bool borradoConClase = true;
    bool borradoConFechaCierre = false;
    // The later periods of a deletion from the period on are those whose period
    // date (fecper) is not before the end of the period; else those of a larger number.
    bool borradoPorFechaPeriodo = false;

    // --- Drivers -----------------------------------------------------------------------
    QString dialogoGeneracion;   // "FrmRgen303", "frmRGen"
    RangosGeneracion rangos;     // what frmRGen shows for it
    QString dialogoListado;      // "FrmRlis303", "FrmRlis", or the model's own
    OpcionesListado listado;     // what FrmRlis303 and FrmRlis show for it
    PaginasAeat paginas;         // the agency's pages of its AEAT file's result window
    NombresFichero ficheros;     // how its files and listings are named
    EmpresasModelo empresas;     // the companies a generation run takes
    ObligacionesModelo obligaciones;   // the companies that file it, and what the listings show of it
    BorradoresModelo borradores; // its drafts and the list of its filed returns
    DeclaranteModelo declarante; // its record's declarant block
    PresentacionDirecta envio;   // how its AEAT file is filed directly
    ResumenAnualModelo resumenAnual;   // its annual summary of the declared parties
    ImportacionModelo importacion;     // what its import window offers
    QString generador;           // the generator's name: "Gen303.GeneraModelo303"
    QString escritor;            // the file writer's name: "Gen303.GeneraFichero303"
    // A paper listing needs the year's print modules (the official PDF forms of RutaPdf).
    bool listadoConModulos = false;
    std::function<bool(const PeticionGeneracion &)> genera;
    std::function<int(PeticionListado &)> listaFichero;
    // The writes of a return's dependants (line tables) for a deletion asked as given: they
    // go before its row, in the statement of its deletion and history row (one statement on
    // PostgreSQL, each reading the rows as they were before it).
    std::function<QList<ModSQL::Sentencia>(const PeticionBorrado &, const ClaveDeclaracion &)> borraDependientes;
    // The period condition of a deletion from the period on, in place of the common
    // one (on the columns of the model's table, its values appended); it decides
    // the period kinds too.
    std::function<QString(const PeticionBorrado &, ModSQL::Parametros &)> condicionBorrado;
    // Once per deletion: before the returns go (what must be read from them), and
    // after they went (marks left in the company's journal, returns of other models
    // that follow them, totals of the main window's co-owner). The keys are those
    // of the returns deleted (or about to be).
    std::function<void(const PeticionBorrado &, const QList<ClaveDeclaracion> &)> antesDeBorrar;
    std::function<void(const PeticionBorrado &, const QList<ClaveDeclaracion> &)> trasBorrar;

    bool anual() const { return periodos == Periodos::Anual; }
    bool enArbol(const QString &apli, bool desarrollo) const
    {
        return aplicaciones.contains(apli) && (desarrollo || !soloDesarrollo);
    }
};

namespace Modelos {
// The editor of a row: the window and, for each property, the row's field it takes.
std::function<AperturaVentana(const CampoFila &)> EditorDeFila(const QString &ventana,
                                                              const QList<QPair<QString, QString>> &propiedades);
// The menus and buttons of a periodic or an annual model, as the main window
// shows them by default: "Listados" with the paper and NRC lists for the
// periodic ones, "Imprimir" off, "Consulta" on.
MenusModelo MenusPorDefecto(bool anual);
// The annual summary of the declared parties (FrmResAnu) of the company, for the model.
std::function<AperturaVentana(long empresa)> ResumenAnualDe(const QString &codigo);

// The shapes a model's descriptor starts from; the module then sets what is its own.
// A periodic return of the common grid (monthly and quarterly): table "Mod" + code,
// company, name, NIF, period label, amount, lock and state, heading clicks that
// alternate, the periodic menus, the run dialogs FrmRgen303 and FrmRlis303, a file
// per company named after its declarant.
ModeloFiscal Periodico(const QString &codigo, const QString &titulo, const QString &grupo, int orden,
                       const QStringList &aplicaciones);
// An annual model: group "Anuales", refused by the 2021 edition, table "Mod" + code,
// the annual menus, the notice on filing through the agency's site, the editor
// "Frm" + code with the company, lock and deletion of the company's return, the
// run dialogs frmRGen and FrmRlis (the listing of period 4 with no complementary
// declaration), the AEAT file sent as a draft to the agency's validation service,
// a file per company and the paper listing in the filing folder.
ModeloFiscal Anual(const QString &codigo, const QString &titulo, int orden, const QStringList &aplicaciones);
// An annual model of declared parties (190, 193, 180, 347): one grid row per company
// with the number of its parties; conRegimen for the payroll regime in the key.
ModeloFiscal PorDeclarado(const QString &codigo, const QString &titulo, int orden, const QStringList &aplicaciones,
                          bool conRegimen);
}
