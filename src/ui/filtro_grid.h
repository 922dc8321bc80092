#pragma once
// Grid services without widgets: column types, the filter-bar condition with
// the typed values bound, the statement with the condition, the grid's query
// state, the sort marks and the display formats of the columns.

#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace ComGrid {

// ADO data types the grids tell apart.
enum TipoAdo : int {
    adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
    adBoolean = 11, adUnsignedSmallInt = 18, adBigInt = 20, adChar = 129, adWChar = 130,
    adDBDate = 133, adDBTime = 134, adDBTimeStamp = 135, adVarChar = 200, adLongVarBinary = 205
};

// ADO type of a recordset column. SQLite reports its declared type only for a
// few names, so text columns are refined from their values: numbers give a
// number type, ISO dates ("YYYY-MM-DD[ HH:MM[:SS]]") a date type.
int TipoAdoColumna(const Recordset &rs, int columna);
bool EsTipoNumero(int tipoAdo);        // 2, 3, 4, 5, 6, 18, 20
bool EsTipoDecimal(int tipoAdo);       // 4, 5, 6
bool EsTipoFecha(int tipoAdo);         // 7, 133, 134, 135
bool EsTipoTexto(int tipoAdo);

// One column of the filter bar: the result column it filters, its type, and the
// filter text typed in its cell (written back where the rule rewrites it).
struct ColumnaFiltro {
    QString campo;
    int tipoAdo = adVarChar;
    QString texto;
};

// A result column name that may be written into SQL (letters, digits, underscore).
bool CampoValido(const QString &campo);

// Condition of one column; empty when the column adds nothing. textoCoincide
// selects the text-match rule (the main window's grid of stored returns). An
// amount typed for the "at least" rule that is out of range matches nothing.
// The typed values go to valores, in the order of the condition's "?".
QString CondicionColumna(ColumnaFiltro &c, bool textoCoincide, const QString &conn, ModSQL::Parametros &valores);
// The columns' conditions joined with " AND ".
QString CondicionColumnas(QList<ColumnaFiltro> &columnas, bool textoCoincide, const QString &conn,
                          ModSQL::Parametros &valores);

// The grid's statement in its parts: the base query (without ORDER BY: a
// sub-select keeps no order), a fixed condition on its result columns and the
// order. The filter never cuts the statement text: the base runs as a sub-select,
// so its bound values come first, then those of the column conditions.
struct SentenciaGrid {
    QString base;
    QString condicion;
    QString orden;
    ModSQL::Parametros parametros = {};   // bound values of the base query's "?"
};
QString SqlConFiltro(const SentenciaGrid &s, const QString &condicionColumnas);

// A grid bound to a query: the record source in force and its rows.
class ConsultaGrid {
public:
    ConsultaGrid() = default;
    ConsultaGrid(QString conn, SentenciaGrid s);
    // The same with the values bound to the base's "?" placeholders.
    ConsultaGrid(QString conn, SentenciaGrid s, ModSQL::Parametros valores);

    // Runs the statement without filter (throws ErrorSql after the error path;
    // without the window when the flag is cleared).
    void abre(bool ventana = true);
    // Applies the filter texts (RefrescaGrid): when the statement changes it runs;
    // when the new one gives no rows, the previous statement runs again. Returns
    // whether the rows were re-read. Throws ErrorSql on a failure.
    bool refresca(QList<ColumnaFiltro> &columnas, bool textoCoincide);
    // A new order; the statement in force runs again with it.
    void ordena(const QString &orden);
    // Every filter off and the rows read again.
    void quitaFiltros();

    // The last filter texts matched no row: the rows shown are those of the
    // filter before them.
    bool sinCoincidencias() const { return sinCoincidencias_; }
    const QString &fuente() const { return fuente_; }
    const ModSQL::Parametros &valores() const { return valores_; }   // bound values of fuente()
    const QString &condicionColumnas() const { return condicion_; }
    const SentenciaGrid &sentencia() const { return s_; }
    const QString &conn() const { return conn_; }
    Recordset &rs() { return rs_; }
    const Recordset &rs() const { return rs_; }

private:
    void ejecuta(const QString &sql, const ModSQL::Parametros &valores, bool ventana = true);

    QString conn_;
    SentenciaGrid s_;
    QString fuente_;
    ModSQL::Parametros valores_;
    QString condicion_;
    ModSQL::Parametros valoresCondicion_;
    Recordset rs_;
    bool sinCoincidencias_ = false;
};

// The data control of a window: a control found by its name (letter case aside)
// among the window's children, with its connection string, its record source and the rows of it.
class ControlDatos : public QObject {
    Q_OBJECT
public:
    ControlDatos(const QString &nombre, QObject *formulario);

    QString ConnectionString;
    SentenciaGrid RecordSource;

    // Runs the record source (throws ErrorSql, without the SQL-error window).
    void Refresh();
    void Cierra();
    bool Abierto() const { return consulta_.rs().estaAbierto(); }
    ConsultaGrid &Consulta() { return consulta_; }

private:
    ConsultaGrid consulta_;
};

// Sort marks of the columns: "A" ascending, "D" descending, "" none.
QString OrdenColumna(const QStringList &marcas, int columna);
// With the toggle, the clicked column goes to ascending (first click) or
// descending and every other column loses its mark; gives "Desc" or "".
QString OrdenaColumna(QStringList &marcas, int columna, bool alterna);
// ORDER BY list of the marked column ("nombre", "nombre Desc"); empty without a mark.
QString OrdenDeMarcas(const QStringList &marcas, const QStringList &campos);

QString QuitaComasApostrofes(const QString &s);
QString Reemplaza(const QString &s, const QString &buscar, const QString &por);

// Display text of a value in a column format of ModSQL::FormatoTipoAdo
// ("###,##0", "##0", "###,##0.00", "#,##0.00", "dd/mm/yyyy", or none), in the
// regional form: decimal comma, thousands points.
QString TextoFormato(const Valor &v, const QString &formato);
// A number with thousands points and the given decimals ("1.234,50").
QString FormateaNumero(double d, int decimales, bool miles = true);
// Reads a date typed day first ("1/3/2021", "01-03-21"); invalid when it is none.
QDate LeeFechaTecleada(const QString &t);
// Value of a text column holding an ISO date (SQLite), as a date value.
Valor ValorFecha(const Valor &v);

}

namespace ModSQL {
// Points the data control of that name on the form at the statement and
// refreshes it, its recordset closed first when asked. A step that fails is
// skipped and the next one runs: nothing is shown, logged or raised; a form
// without a control of that name is left as it is.
void AbreDataControl(const QString &control, const ComGrid::SentenciaGrid &sql, const QString &conn,
                     QObject *formulario, bool cerrarAntes);
void AbreDataControl(const QString &control, const QString &sql, const QString &conn, QObject *formulario,
                     bool cerrarAntes);
}
