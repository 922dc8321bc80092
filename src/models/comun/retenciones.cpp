/*
 * Generates, stores, edits and writes the periodic withholding returns 115 and 123.
 * ClsCajasRetencion keeps the boxes in C and the result in Ingre, and builds its SQL from a
 * TablaCajas, so a model is mostly a table and its CalculaTotales. Generation goes from
 * GeneraModelo to GeneraEmpresa, which sums the company's journal into the boxes, takes off the
 * earlier returns when the request runs from 1 January, and saves. GeneraFichero later reads the
 * stored rows, has Trama compose each text and records the outcome. Descriptor ties these runs to
 * the program's menus and company queries.
 */
#include "models/comun/retenciones.h"

#include "bridge/retenciones_modelo.h"
#include "bridge/sentencia.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/clshistmod.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/ejecucion_generacion.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"

#include <QDir>
#include <QSet>
#include <cmath>

namespace Retenciones {

// Only "T" means quarters; with another kind, the empty one included, the period is taken as a
// month.
QDate FinPeriodo(int periodo, const QString &mensu)
{
    return QvaRCom::FechaPeriodo(periodo, Edition::actual().ano(), false, QString(), mensu != QLatin1String("T"));
}

QDate InicioPeriodo(int periodo, const QString &mensu)
{
    return QvaRCom::FechaPeriodo(periodo, Edition::actual().ano(), true, QString(), mensu != QLatin1String("T"));
}

// Quarter 2 gives "2T" and month 3 gives "03", two characters either way, as the period field of
// the file needs.
QString TextoPeriodo(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("T") ? QString::number(periodo) + QLatin1Char('T')
                                       : QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
}

// Integer division puts months 1 to 3 in quarter 1 and 4 to 6 in quarter 2: (3 + 2) / 3 is 1, (4 +
// 2) / 3 is 2, (12 + 2) / 3 is 4.
int TrimestreDe(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("T") ? periodo : (periodo + 2) / 3;
}

// Sums the columns over the returns that ended before this period starts. A quarter may be stored
// both as a quarterly return and as monthly ones; adding both would count it twice, so rows are
// first gathered by quarter and then one kind is chosen for each. The caller's condition must have
// its placeholders matched in order by valores.
QHash<QString, double> SumasAnteriores(const QString &tabla, const QStringList &columnas, const QString &condicion,
                                       const QVariantList &valores, int periodo, const QString &mensu,
                                       const QString &conn)
{
    const QString propia = mensu == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T");
    QVariantList p = valores;
    // Goes last because the fecper placeholder closes the WHERE clause.
    p << InicioPeriodo(periodo, propia);
    Recordset rs;
    // GrabarMod stores in fecper the end of the return's period, so for quarter 2 the test against
    // its first day takes in quarter 1 and leaves out quarter 2 itself.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT per, mensu, ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabla
                       + QStringLiteral(" WHERE ") + condicion + QStringLiteral(" AND fecper < ?"),
                   p, conn);
    struct Previa {
        bool propia;
        QHash<QString, double> sumas;
    };
    QHash<int, QList<Previa>> porTrimestre;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Kinds are reduced to "M" or "T" on both sides, so a Null or empty stored kind compares
        // as quarterly.
        const QString m = QvaRCom::NuloACadena(rs.campo(QStringLiteral("mensu"))) == QLatin1String("M") ? QStringLiteral("M")
                                                                                                        : QStringLiteral("T");
        Previa previa{m == propia, {}};
        for (const QString &c : columnas)
            previa.sumas.insert(c, QvaRCom::NuloACero(rs.campo(c)).aNumero());
        porTrimestre[TrimestreDe(int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero()), m)] << previa;
    }
    ModSQL::CierraRs(rs);
    QHash<QString, double> r;
    for (auto it = porTrimestre.cbegin(); it != porTrimestre.cend(); ++it) {
        // With a return of the asked kind in the quarter, only that kind is added; without one,
        // hayPropia stays false and the other kind's rows match instead. Asked for "M", a quarter
        // holding months of 100, 100 and 100 and a quarterly 300 adds 300, while a quarter holding
        // just the quarterly 300 adds it too.
        bool hayPropia = false;
        for (const Previa &previa : it.value())
            hayPropia = hayPropia || previa.propia;
        for (const Previa &previa : it.value())
            if (previa.propia == hayPropia)
                for (auto c = previa.sumas.cbegin(); c != previa.sumas.cend(); ++c)
                    r[c.key()] += c.value();
    }
    // A column gets an entry only if some return was added; callers read it with value(), which
    // gives 0 for an absent one.
    return r;
}

// Writes one remark naming the negative boxes together and returns true when it wrote it. Box 2 at
// -12.5 is shown as "02 (-12,50)"; a box at zero is not listed.
bool AvisaNegativas(const QString &modelo, long empresa, const QList<QPair<int, double>> &cajas)
{
    QStringList t;
    for (const auto &c : cajas)
        if (c.second < 0)
            t << QStringLiteral("%1 (%2)").arg(c.first, 2, 10, QLatin1Char('0')).arg(QString::number(c.second, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    if (t.isEmpty())
        return false;
    ComunI::AnadeIncidencia(modelo, empresa,
                            QStringLiteral("Al restar las declaraciones anteriores del ejercicio quedan negativas las casillas ")
                                + t.join(QStringLiteral(", ")) + QStringLiteral(". Revíselas."));
    return true;
}

// The catalog is the application's prefix and the company code: company 12 is looked for as
// "qvcon12" in application "C" and as "qvkex12" in another.
bool ExisteDiario(long empresa)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString catalogo = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                             + QString::number(empresa);
    return ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos);
}

}

// --- The record of a withholding return's boxes -----------------------------------------------

ClsCajasRetencion::ClsCajasRetencion(const TablaCajas &tabla) : ClsDeclaracion(tabla.modelo), t_(&tabla) {}

// The table's prefix and the box in two digits: with prefix "c", box 2 is column "c02".
QString ClsCajasRetencion::columna(int caja) const
{
    return t_->columna + QStringLiteral("%1").arg(caja, 2, 10, QLatin1Char('0'));
}

// The table's entera function is optional and is tested before it is called. A box it marks as
// whole is bound as a rounded integer, the others as they are.
QVariant ClsCajasRetencion::valor(int caja) const
{
    return t_->entera && t_->entera(caja) ? QVariant(qint64(std::llround(C[caja]))) : QVariant(C[caja]);
}

// Adds both the text and its value at the end, so it has to be called when the statement's earlier
// placeholders already have their values in p.
void ClsCajasRetencion::delRegimen(QString &condicion, ModSQL::Parametros &p) const
{
    if (t_->porRegimen) {
        condicion += QStringLiteral(" AND reg = ?");
        p << Mmain::Valores().Regimen;
    }
}

// Mensu is part of what finds a stored return, along with company, application, year and period,
// so it has to be set before the return is saved.
void ClsCajasRetencion::Nueva(long emp, int per, const QString &cif, int ndir, const QString &mensu)
{
    ClsDeclaracion::Nueva(emp, per, cif, ndir);
    Mensu = mensu;
}

// The result box is not among the table's cajas, so it is put apart from Ingre: box 5 in the 115,
// box 8 in the 123.
void ClsCajasRetencion::AsignaValores()
{
    for (int c : t_->cajas)
        Formulario.pon(c, C[c]);
    Formulario.pon(t_->cajaResultado, Ingre);
}

// Reads the boxes back, rounding the whole ones, and then works out the totals from them. With
// calculo the boxes are shown again, so the editor gets the rounded values and the new totals;
// without it the form is left as the user typed it.
void ClsCajasRetencion::RecuperaValores(bool calculo)
{
    for (int c : t_->cajas) {
        const double v = Formulario.valor(c);
        C[c] = t_->entera && t_->entera(c) ? double(std::llround(v)) : v;
    }
    CalculaTotales();
    if (calculo)
        AsignaValores();
}

// IniciaGrabacion decides through h.Accion whether the return is inserted ("GEN") or updated. In
// both branches the column text and the bound values are built side by side, and a column added to
// one must be added to the other at the same place. The same h is handed to TerminaGrabacion once
// the statement has run.
void ClsCajasRetencion::GrabarMod(bool desdeFormulario)
{
    const ValoresPrograma &v = Mmain::Valores();
    const ClsHistMod h = IniciaGrabacion(desdeFormulario);
    ModSQL::Parametros p;
    QString sql;
    if (h.Accion == QLatin1String("GEN")) {
        QStringList cols;
        ColumnasAlta(cols, p, t_->porRegimen);
        for (int c : t_->cajas) {
            cols << columna(c);
            p << valor(c);
        }
        cols << QStringLiteral("ingre") << QStringLiteral("list") << QStringLiteral("mensu") << QStringLiteral("fecper")
             << QStringLiteral("fecpres") << QStringLiteral("bloqueo");
        // The order is that of the columns just added. The state is "G" and the filing date the
        // zero date, and fecper is the period's end, which SumasAnteriores relies on to tell
        // earlier returns.
        p << Ingre << QStringLiteral("G") << Mensu << Retenciones::FinPeriodo(Per, Mensu) << QvaRCom::FechaCero() << Bloqueo();
        sql = SqlAlta(t_->tabla, cols);
    } else {
        sql = QStringLiteral("UPDATE ") + t_->tabla + QStringLiteral(" SET ");
        // Each box leaves a comma behind it, which the "ingre = ?" that follows needs.
        for (int c : t_->cajas) {
            sql += columna(c) + QStringLiteral(" = ?, ");
            p << valor(c);
        }
        // Generated again, a filed return too: what is stored may no longer be what was filed.
        sql += QStringLiteral("ingre = ?, fecpres = ?, list = 'G', bloqueo = ? "
                              "WHERE emp = ? AND apli = ? AND ano = ? AND per = ? AND mensu = ?");
        p << Ingre << QvaRCom::FechaCero() << Bloqueo() << Emp << v.Apli << Edition::actual().ano() << Per << Mensu;
        // The regime's condition is the last of the WHERE clause, hence its value after Mensu.
        delRegimen(sql, p);
    }
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    TerminaGrabacion(h);
}

// Loads the return of the period and shows it, true when there is one. Without one, only Anadir
// changes: the boxes keep what they had. The application and, where the table says so, the regime
// come from the program's current values, not from the arguments.
bool ClsCajasRetencion::DatosPeriodo(long emp, int per, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    QString sql = QStringLiteral("SELECT * FROM ") + t_->tabla
                  + QStringLiteral(" WHERE emp = ? AND ano = ? AND per = ? AND apli = ? AND mensu = ?");
    ModSQL::Parametros p{qint64(emp), Edition::actual().ano(), per, v.Apli, mensu};
    delRegimen(sql, p);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, v.ConnModelos);
    const bool hay = !rs.Eof();
    if (hay) {
        LeeFila(rs, emp, per);
        // The table decides whether a Null amount is first turned into 0 or the field is converted
        // as it comes.
        const auto numero = [&](const QString &columna) {
            return t_->nulosACero ? QvaRCom::NuloACero(rs[columna]).aNumero() : rs[columna].aNumero();
        };
        for (int c : t_->cajas)
            C[c] = numero(columna(c));
        Ingre = numero(QStringLiteral("ingre"));
        Mensu = QvaRCom::NuloACadena(rs[QStringLiteral("mensu")]);
        CSV = QvaRCom::NuloACadena(rs[QStringLiteral("csv")]);
        // Shown last, once the boxes and Ingre are loaded.
        AsignaValores();
    } else {
        Anadir = true;
    }
    ModSQL::CierraRs(rs);
    return hay;
}

// The change is sent to the store in either case; the table chooses whether the record then takes
// the state the store returned or simply the one asked for.
bool ClsCajasRetencion::CambiarBloqueo(const QString &estado)
{
    const bool guardado = ComunI::CambiaBloqueo(estado, Emp, modelo(), Per, Mensu);
    Bloqueado = t_->bloqueoGuardado ? guardado : estado == QLatin1String("S");
    return Bloqueado;
}

// Turns year-to-date boxes into the period's own by taking off the sums of the earlier returns.
// The pairs returned hold each box and what is left in it, in the order asked, ready for
// AvisaNegativas; a negative remainder is kept in C. Acumulativo is set even when there was
// nothing earlier to take off.
QList<QPair<int, double>> ClsCajasRetencion::RestaAnteriores(const QList<int> &cajas)
{
    const ValoresPrograma &v = Mmain::Valores();
    QStringList columnas;
    for (int c : cajas)
        columnas << columna(c);
    QString condicion = QStringLiteral("emp = ? AND apli = ? AND ano = ?");
    QVariantList valores{qint64(Emp), v.Apli, Edition::actual().ano()};
    delRegimen(condicion, valores);
    const QHash<QString, double> s =
        Retenciones::SumasAnteriores(t_->tabla, columnas, condicion, valores, Per, Mensu, v.ConnModelos);
    QList<QPair<int, double>> r;
    for (int c : cajas) {
        // With 900 to date and earlier returns of 300 and 250, the box is left at 350. Rounding to
        // cents removes the binary residue, which could otherwise leave a tiny negative and cause
        // a remark.
        C[c] = QvaRCom::Redondea(C[c] - s.value(columna(c)), 2);
        r << qMakePair(c, C[c]);
    }
    Acumulativo = QStringLiteral("S");
    return r;
}

// --- The 115 and 123 record ------------------------------------------------------------------

namespace {

// ClsCajasRetencion keeps a pointer to the table it is given, so both are static and outlive the
// records. A code other than "123" gets the 115 table.
const TablaCajas &tablaDe(const QString &modelo)
{
    static const TablaCajas m115{QStringLiteral("115"), QStringLiteral("mod115"), QStringLiteral("c"), false, {1, 2, 3, 4}, 5};
    static const TablaCajas m123{QStringLiteral("123"), QStringLiteral("mod123"), QStringLiteral("c"), false,
                                 {1, 2, 3, 4, 5, 6, 7}, 8};
    return modelo == QLatin1String("123") ? m123 : m115;
}

}

ClsRetencion::ClsRetencion(const QString &modelo) : ClsCajasRetencion(tablaDe(modelo)) {}

// In the 123, box 6 is worked out first because the result uses it: with 190 in box 3, 10 in box 5
// and 50 in box 7, box 6 is 200 and the result 150. In the 115 the result is box 3 less box 4.
void ClsRetencion::CalculaTotales()
{
    if (modelo() == QLatin1String("123")) {
        C[6] = C[5] + C[3];
        Ingre = C[6] - C[7];
    } else {
        Ingre = C[3] - C[4];
    }
}

// --- The 115 and 123 generation ---------------------------------------------------------------

namespace GenRetencion {

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }

bool es123(const QString &modelo) { return modelo == QLatin1String("123"); }

// The distinct payees of the period's lines of the model's keys; a line without a NIF names nobody.
int cuentaPerceptores(const QString &modelo, int periodo, const QString &mensu)
{
    // The dates come from the period and not from the request, so with a request from 1 January
    // the count is still that of the period alone. That is why box 1 is not among the boxes from
    // which earlier returns are taken.
    const QDate desde = Retenciones::InicioPeriodo(periodo, mensu);
    const QDate hasta = Retenciones::FinPeriodo(periodo, mensu);
    Sentencia s;
    // The accounts are those beginning with 475, and the keys are the ones GeneraEmpresa asks for:
    // B and C for the 123, U for the 115.
    s << QStringLiteral("SELECT DISTINCT COALESCE(dia_nif,'') AS T FROM diario WHERE substr(dia_cuent,1,3) = '475' "
                        "AND dia_fecha >= ")
      << ligado(desde) << QStringLiteral(" AND dia_fecha <= ") << ligado(hasta)
      << (es123(modelo) ? QStringLiteral(" AND (RTRIM(dia_cl190) = 'B' OR RTRIM(dia_cl190) = 'C')")
                        : QStringLiteral(" AND RTRIM(dia_cl190) = 'U'"));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnEmpresa);
    QSet<QString> nifs;
    for (; !rs.Eof(); rs.MoveNext()) {
        // DISTINCT may still return one NIF with and without blanks around it; trimming and the
        // set make them one payee.
        const QString nif = QvaRCom::NuloACadena(rs[QStringLiteral("T")]).trimmed();
        if (!nif.isEmpty())
            nifs.insert(nif);
    }
    ModSQL::CierraRs(rs);
    return int(nifs.size());
}

// The year-to-date amounts less the earlier returns of the year; false when a box went negative.
bool restaPeriodosAnteriores(ClsRetencion &r, long empresa)
{
    // AvisaNegativas returns true when it wrote a remark, hence the negation.
    return !Retenciones::AvisaNegativas(r.modelo(), empresa, r.RestaAnteriores({2, 3}));
}

}

// Sets the texts and the step for one company and leaves the walk over the range to
// EjecutaGeneracion. The lambda holds the arguments by reference, which is enough because the run
// ends before this function returns.
bool GeneraModelo(const QString &modelo, const PeticionGeneracion &peticion)
{
    ComunMod::PasosGeneracion m;
    m.modelo = modelo;
    m.sinEmpresas = QStringLiteral("No existen empresas que hagan el modelo ") + modelo + QStringLiteral(" en el rango seleccionado");
    m.progreso = QStringLiteral("Generando ") + modelo + QStringLiteral(" Empresa: %1");
    m.mensuBloqueo = peticion.mensu;
    m.mensu = peticion.mensu;
    m.nombraFueraDeFechas = true;
    m.genera = [&](const Recordset &empresas, long emp) {
        return GeneraEmpresa(modelo, emp, peticion.periodo, peticion.desdeFecha, peticion.hastaFecha, texto(empresas, "Emp_Cif"),
                             int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("Ndir"))).aNumero()), peticion.mensu);
    };
    return ComunMod::EjecutaGeneracion(peticion, m);
}

// Returns false when a box came out negative, although the return is saved then too. A company
// without a journal is given up by an exception, not by this result.
bool GeneraEmpresa(const QString &modelo, long empresa, int periodo, const QDate &desde, const QDate &hasta,
                   const QString &cif, int ndir, const QString &mensu)
{
    // Without its journal nothing can be read: a return of zeros would say what nobody
    // looked at. The deletion of the stored returns goes with the company's transaction.
    if (!Retenciones::ExisteDiario(empresa)) {
        ComunI::AnadeIncidencia(modelo, empresa,
                                QStringLiteral("No existe la base de datos de la empresa, no se ha generado el modelo"));
        throw ComunMod::EmpresaRechazada{};
    }
    ClsRetencion r(modelo);
    r.Nueva(empresa, periodo, cif, ndir, mensu);

    // The company's connection is set before the journal is read: cuentaPerceptores takes
    // ConnEmpresa from the program's values.
    Mmain::ConexionApp(empresa);
    ModComImpConKex::PeticionRetenciones p;
    p.modelo = modelo;
    p.empresa = empresa;
    p.periodo = periodo;
    p.desde = desde;
    p.hasta = hasta;
    p.mensu = mensu;
    // The keys are given as a range, B to C for the 123 and U to U for the 115.
    p.claveDesde = es123(modelo) ? QStringLiteral("B") : QStringLiteral("U");
    p.claveHasta = es123(modelo) ? QStringLiteral("C") : QStringLiteral("U");
    Recordset rs;
    ModComImpConKex::AbreRetencionesModelo(rs, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        r.C[2] += QvaRCom::NuloACero(rs[QStringLiteral("Base")]).aNumero();
        r.C[3] += QvaRCom::NuloACero(rs[QStringLiteral("Ret")]).aNumero();
    }
    ModSQL::CierraRs(rs);
    r.C[1] = cuentaPerceptores(modelo, periodo, mensu);

    // A request from 1 January for a later period brings the amounts of the year to date. For
    // quarter 2, boxes 2 and 3 hold January to June until quarter 1 is taken off; this has to be
    // done before saving. For period 1 there is nothing earlier.
    bool sinAvisos = true;
    if (desde == QDate(Edition::actual().ano(), 1, 1) && periodo > 1)
        sinAvisos = restaPeriodosAnteriores(r, empresa);
    r.GrabarMod(false);
    return sinAvisos;
}

// --- The 115 and 123 AEAT files ---------------------------------------------------------------

QString Trama(const DatosTrama &d)
{
    using namespace FicheroAeat;
    const bool m123 = es123(d.modelo);
    const int ano = Edition::actual().ano();
    const QString periodo = Retenciones::TextoPeriodo(d.periodo, d.mensu);
    const QString codigo = m123 ? QStringLiteral("123") : QStringLiteral("115");
    // Rounded before the sign is tested, so a result of 0.004 counts as zero and is declared "N".
    const double ingre = QvaRCom::Redondea(d.ingre, 2);
    // "N" stays for a zero or negative result. For a positive one, the first letter of the type
    // asked for is used, or a blank when there is none or when a 123 is only listed on paper.
    QString tipo = QStringLiteral("N");
    if (ingre > 0) {
        tipo = m123 && d.listado ? QStringLiteral(" ") : d.tipoDeclaracion.left(1);
        if (tipo.isEmpty())
            tipo = QStringLiteral(" ");
    }
    const bool persona = ComunMod::EsNifPersona(d.nif);
    QString largo = d.ape1.trimmed();
    if (!d.ape2.trimmed().isEmpty())
        largo += QLatin1Char(' ') + d.ape2.trimmed();
    QString corto = d.nombre;
    // A 123 writes an entity's name after the surnames in the long field and leaves the short one
    // empty; a person's name goes in the short field. The 115 makes no such difference and passes
    // the name as it is.
    if (m123) {
        if (!persona && !d.nombre.trimmed().isEmpty())
            largo += QLatin1Char(' ') + d.nombre.trimmed();
        corto = persona ? d.nombre.trimmed() : QString();
    }
    QHash<QString, Valor> val{{QStringLiteral("tipo"), tipo},          {QStringLiteral("nif"), d.nif},
                              {QStringLiteral("largo"), largo},        {QStringLiteral("corto"), corto},
                              {QStringLiteral("ano"), ano},            {QStringLiteral("per"), periodo},
                              {QStringLiteral("c01"), qint64(d.c[1])}, {QStringLiteral("ingre"), ingre}};
    // Boxes 5 to 7 are given a value for the 115 too; its layout has no field that asks for them.
    for (int i = 2; i <= 7; ++i)
        val.insert(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), QvaRCom::Redondea(d.c[i], 2));
    val.insert(QStringLiteral("comple"), d.complementaria ? QStringLiteral("X") : QString());
    val.insert(QStringLiteral("just"), d.complementaria ? d.justificante : QString());
    // The 123 writes the account as it stands, while the 115 leaves it blank when payment is in
    // cash.
    const bool conIban = m123 ? true : (!d.iban.isEmpty() && !d.efectivo);
    val.insert(QStringLiteral("iban"), conIban ? d.iban : QString());

    // The opening tag with its blank takes 12 characters, so the type falls at 13.
    Diseno pag{Constante(1, QStringLiteral("<T") + codigo + QStringLiteral("01000> ")),
               TalCual(13, 1, QStringLiteral("tipo")),
               Texto(14, 9, QStringLiteral("nif")),
               Texto(23, 60, QStringLiteral("largo")),
               Texto(83, 20, QStringLiteral("corto")),
               Digitos(103, 4, QStringLiteral("ano")),
               Texto(107, 2, QStringLiteral("per")),
               Numero(109, 15, QStringLiteral("c01"))};
    // Box 1 ends at 123. An amount takes 17 positions, 15 whole digits and 2 decimals. In the 115,
    // boxes 2 to 4 start at 124, 141 and 158, the result at 175 and the complementary mark at 192;
    // in the 123, with boxes up to 7, the result is at 226 and the mark at 243.
    int pos = 124;
    const int ultima = m123 ? 7 : 4;
    // The 115 design writes every amount without a sign.
    const auto importe = [m123](int p, const QString &fuente) {
        return m123 ? Importe(p, 15, 2, fuente) : ImporteSinSigno(p, 15, 2, fuente);
    };
    for (int i = 2; i <= ultima; ++i, pos += 17)
        pag << importe(pos, QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')));
    pag << importe(pos, QStringLiteral("ingre"));
    pos += 17;
    // These fields follow the amounts, but the closing tag is fixed: 12 characters from 489 end at
    // 500, the length asked of Compone.
    pag << Texto(pos, 1, QStringLiteral("comple")) << Texto(pos + 1, 13, QStringLiteral("just"))
        << Texto(pos + 14, 34, QStringLiteral("iban")) << Constante(489, QStringLiteral("</T") + codigo + QStringLiteral("01000>"));
    QString pagina;
    try {
        pagina = Compone(pag, DeValores(val), 500);
    } catch (const ErrorImporteNegativo &e) {
        // The error is thrown again with the box as printed: "c03" becomes "03", and the result is
        // "05", its box in the 115, the model whose amounts carry no sign.
        const QString casilla = e.casilla() == QLatin1String("ingre") ? QStringLiteral("05") : e.casilla().mid(1);
        throw ErrorImporteNegativo(e.casilla(), e.importe(), QStringLiteral("Casilla [%1]").arg(casilla));
    }

    FicheroAeat::Trama t(codigo, ano, periodo);
    t.Auxiliar(Mmain::VersionNumero());
    t.Anade(pagina);
    // The 115 design ends the frame with CR LF.
    return t.Completa(!m123);
}

// Walks the stored returns of the range and writes one file for each, or its listing in mode "L".
// The steps given to EjecutaFichero share rs and read the row it stands on, so the row is the unit
// and their int argument goes unused.
int GeneraFichero(const QString &modelo, PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool fichero = peticion.modo != QLatin1String("L");
    const QString mensu = peticion.mensu;
    // Qt takes an empty path as the working directory, which exists, so the empty path has to be
    // ruled out apart.
    const bool modulos = QDir(v.RutaPdf).exists() && !v.RutaPdf.isEmpty();
    // A unit is a return's row of rs.
    Recordset rs;
    const auto columna = [&rs](const char *c) { return QvaRCom::NuloACadena(rs[QLatin1String(c)]); };
    const auto empresa = [&rs] { return long(rs[QStringLiteral("emp")].aNumero()); };
    ComunMod::PasosFichero<int> p;
    p.modelo = modelo;
    p.relacion = fichero;
    p.anadeFichero = false;   // the history row lists it
    p.muestra = ComunMod::Muestra::ConEscritos;
    // A kind other than "T" is shown as monthly, in line with the query below, which takes every
    // row whose kind is not 'T'.
    p.periodo = ComunMod::EjecucionFichero::TextoPeriodo(peticion.periodo,
                                                         mensu == QLatin1String("T") ? mensu : QStringLiteral("M"));
    // Omitido gives up this company's file, after telling the user why; Detiene is returned when
    // no path comes back.
    p.escribe = [&](int &, long hasta) {
        const long emp = empresa();
        // The row's own kind is used from here on, since the request's may differ from it when it
        // is not "T".
        const QString rowMensu = columna("mensu");
        Recordset dec;
        if (!ComunMod::AbreDeclaranteEmpresa(emp, dec)) {
            ComunI::Mensaje(QStringLiteral("No se encuentran los datos de la empresa: ") + QString::number(emp)
                                + QStringLiteral(", no se ha generado su fichero"),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        DatosTrama d;
        d.modelo = modelo;
        d.periodo = peticion.periodo;
        d.mensu = rowMensu;
        // Only the model's own boxes are read, four or seven; mod115 is not asked for the other
        // columns.
        for (int i = 1; i <= (es123(modelo) ? 7 : 4); ++i)
            d.c[i] = QvaRCom::NuloACero(rs[QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'))]).aNumero();
        d.ingre = QvaRCom::NuloACero(rs[QStringLiteral("ingre")]).aNumero();
        d.nif = QvaRCom::NuloACadena(dec[QStringLiteral("emp_cif")]);
        d.ape1 = QvaRCom::NuloACadena(dec[QStringLiteral("dir_ape1")]);
        d.ape2 = QvaRCom::NuloACadena(dec[QStringLiteral("dir_ape2")]);
        d.nombre = QvaRCom::NuloACadena(dec[QStringLiteral("dir_nom")]);
        d.iban = QvaRCom::NuloACadena(dec[QStringLiteral("IbanAeat")]).trimmed();
        ModSQL::CierraRs(dec);
        d.tipoDeclaracion = peticion.opciones.value(QStringLiteral("Domiciliacion")).toString();
        d.complementaria = peticion.opciones.value(QStringLiteral("Complementaria")).toString() == QLatin1String("S");
        d.justificante = peticion.opciones.value(QStringLiteral("Justificante")).toString();
        d.efectivo = peticion.opciones.value(QStringLiteral("Efectivo")).toString() == QLatin1String("S");
        d.listado = !fichero;

        // The call needs these three arguments, but nothing reads them afterwards: the declarant's
        // data are already in d.
        QString nif, nombre;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(modelo, peticion.periodo, peticion.modo, emp, hasta,
                                                                 nif, nombre, ndir, rowMensu);
        if (ruta.isEmpty())
            return ComunMod::Salida::Detiene();
        QString trama;
        try {
            trama = Trama(d);
        } catch (const FicheroAeat::ErrorImporteNegativo &e) {
            ComunI::Mensaje(QStringLiteral("La empresa: ") + QString::number(emp) + QStringLiteral(" Modelo ") + modelo
                                + QStringLiteral(". ") + e.mensaje() + QStringLiteral(", no se ha generado su fichero"),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        peticion.fichero = ruta;
        if (!FicheroAeat::EscribeTrama(ruta, trama)) {
            ComunI::Mensaje(ComunMod::EjecucionFichero::TextoNoEscrito(empresa(), ruta), ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        return ComunMod::Salida::Escrito(ruta);
    };
    // Records what was written. A file enters the history as "I" and moves the return to state
    // "T"; a listing enters as "L" and marks the return as filed, but only when the print modules
    // are there, and otherwise the user is just told.
    p.marca = [&](const int &, const QString &ruta) {
        const long emp = empresa();
        if (fichero) {
            ComunMod::HistorialListado(emp, peticion.periodo, modelo, QStringLiteral("I"), ruta);
            ComunI::ActualizaEstadoModelo(emp, peticion.periodo, modelo, QStringLiteral("T"), QString(), QString(), columna("mensu"));
        } else if (modulos) {
            ComunMod::HistorialListado(emp, peticion.periodo, modelo, QStringLiteral("L"), ruta);
            ComunI::MarcaPresentado(emp, peticion.periodo, modelo, peticion.fechaPresentacion, QString(), columna("mensu"));
        } else {
            ComunI::Mensaje(QStringLiteral("Los ficheros auxiliares de impresión no existen\nConsulte con su proveedor"),
                            ComunI::vbInformation);
        }
    };
    // rs at the last row written.
    p.envio = [&](const int *ultimo, long hasta) {
        // Without a row written, the company is 0 and the NIF empty, and rs is not read.
        const long ultima = ultimo ? empresa() : 0;
        return ComunMod::EnvioDirecto::De(ultima == hasta, ultima, ultimo ? columna("cif") : QString(), peticion.periodo);
    };
    ComunMod::PorFilas(p, rs, [&](long desde, long hasta) {
        // Opens the rows of one block of companies into the shared rs. The kind test is written
        // into the text and so adds no value; the five values follow the five placeholders.
        QString sql = QStringLiteral("SELECT * FROM mod") + modelo
                      + QStringLiteral(" WHERE emp >= ? AND emp <= ? AND per = ? AND apli = ? AND ano = ? AND ")
                      + (mensu == QLatin1String("T") ? QStringLiteral("mensu = 'T'") : QStringLiteral("mensu <> 'T'"))
                      + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp");
        ModSQL::AbreRs(rs, sql, {qint64(desde), qint64(hasta), peticion.periodo, v.Apli, ano}, v.ConnModelos);
    });
    const ComunMod::ResultadoFichero r =
        ComunMod::EjecutaFichero(p, peticion.desdeEmpresa, peticion.hastaEmpresa, peticion.fichero);
    ModSQL::CierraRs(rs);
    // Gives 0 only when the run ended without a folder or without marked companies; other endings
    // give 1, even if some company was skipped.
    return r.fin == ComunMod::ResultadoFichero::SinCarpeta || r.fin == ComunMod::ResultadoFichero::SinMarcadas ? 0 : 1;
}

// Builds the descriptor of a 115 or 123 from its code: the periodic model's base first, then the
// names, flags and options that differ.
ModeloFiscal Descriptor(const QString &modelo, const QString &titulo, int orden)
{
    ModeloFiscal m = Modelos::Periodico(modelo, titulo, QStringLiteral("Irpf"), orden, {QStringLiteral("C"), QStringLiteral("O")});
    m.ventanaEditor = QStringLiteral("Frm") + modelo;
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});
    // Both marks are replaced by the code: "Gen115.GeneraModelo115".
    m.generador = QStringLiteral("Gen%1.GeneraModelo%1").arg(modelo);
    m.escritor = QStringLiteral("Gen%1.GeneraFichero%1").arg(modelo);
    // A paper listing marks the returns only with the year's print modules.
    m.listadoConModulos = true;
    // The code is captured by value because these functions are called after this one has
    // returned.
    m.genera = [modelo](const PeticionGeneracion &p) { return GeneraModelo(modelo, p); };
    m.listaFichero = [modelo](PeticionListado &p) { return GeneraFichero(modelo, p); };
    // The companies that file it: the year's flag and period kind in the accounting
    // program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp") + modelo;
    m.empresas.contabilidad.marca = QStringLiteral("emp_m") + modelo;
    // Joined with + and not with arg(), so that the %1 stays in the text for the period: for the
    // 115 it is "per115%1T".
    m.empresas.contabilidad.periodo = QStringLiteral("per") + modelo + QStringLiteral("%1T");
    m.empresas.contabilidadDelEjercicio = true;
    m.empresas.kex.marca = QStringLiteral("ram_") + modelo;
    m.empresas.kex.periodo = QStringLiteral("Ram_Per") + modelo + QStringLiteral("%1T");
    // Its filing obligations: the same flags and period kinds of the quarters.
    m.obligaciones.contabilidad = {QStringLiteral("emp_m") + modelo, QStringLiteral("per") + modelo + QStringLiteral("%1t")};
    m.obligaciones.kex = {QStringLiteral("ram_") + modelo, QStringLiteral("ram_per") + modelo + QStringLiteral("%1t")};
    // Its range dialog: the accumulated return from the second period on.
    m.rangos.acumulado = RangosGeneracion::Acumulado::DesdeSegundoPeriodo;
    // Its paper listing prints through the Java runtime.
    m.listado.java = true;
    // Its paper listing named after its declarant too.
    m.ficheros.listadoPorDeclarante = true;
    // Its draft from its registered procedure ("SPLstBor" + code); its filed returns
    // by period and kind, asked by the declarant's data.
    m.borradores.datos = BorradoresModelo::Datos::Procedimiento;
    m.borradores.periodoCopia = BorradoresModelo::PeriodoCopia::Modalidad;
    m.borradores.consultaDeclarante = true;
    return m;
}

}
