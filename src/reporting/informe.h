#pragma once
// The report engine: a template (a JSON file of data/informes) plus rows gives a
// paginated document, previewed, printed or written to PDF. The class has no
// widget in its interface; it paints with QtGui, so it is built in ui/reports.
//
// Template:
//   {
//     "titulo": "Relación de modelos",
//     "tabla": "lstmod",                         first table: the sort fields name its columns
//     "origen": {"sql": "SELECT ... WHERE emp = {?Empresa}"}    or {"procedimiento": "SPX"}
//               or {"tabla": "lstmod"}
//               or {"celdas": {"separador": "|", "bloques": [{"constantes": {"pagina": "A"},
//                   "campos": {"base": "ResBase", "cuota": "ResCuo"}}]}}: each block's
//                   formula texts cut at the separator, cell k of each making row k;
//               rows supplied by the caller take its place
//     "parametros": [{"nombre": "Empresa", "tipo": "numero"}],  positional: 1, 2 ...
//     "formulas": [{"nombre": "Periodo", "texto": "''"}],
//     "cabecera": ["'Periodo: ' + {@Periodo}"],  page header lines (every page)
//     "columnas": [{"titulo": "NIF", "campo": "nif", "ancho": 15},
//                  {"titulo": "Total", "formula": "{base} + {cuota}", "formato": "importe"},
//                  {"titulo": "Importe", "campo": "imp", "visible": "{@Colimp}"}],
//     "orden": ["nif"],
//     "grupo": {"campo": "emp", "cabecera": "'Empresa ' + {emp}", "pie": "'Total empresa'",
//               "pagina": "{@PorPagina}"},         "S": each group after the first on a new page
//     "totales": ["Total"],                      columns (title or field) summed per group and at the end
//     "pie": ["'Fin del listado'"],
//     "orientacion": "horizontal"
//   }
// Expressions: 'text' (quote doubled inside), numbers, {field}, {table.field},
// {@formula}, {?parameter} (name or position), + - * / and parentheses; + joins
// texts when either side is a text. Formats: texto, numero, importe, entero, fecha.

#include "data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>

class QPrinter;
class QTextDocument;

// A failure of the engine, with its description (shown by the wrapper).
class ErrorInforme : public std::runtime_error {
public:
    explicit ErrorInforme(const QString &d) : std::runtime_error(d.toStdString()), descripcion(d) {}
    QString descripcion;
};

class Informe {
public:
    struct Columna {
        QString titulo;
        QString campo;       // field of the row
        QString formula;     // or an expression
        QString formato;     // texto, numero, importe, entero, fecha
        QString alinea;      // izquierda, derecha, centro (default from the format)
        int ancho = 0;       // relative width
        QString visible;     // expression; the column is left out when it gives "N"
    };
    struct Formula {
        QString nombre;
        QString texto;
    };
    struct Parametro {
        QString nombre;
        QString tipo;
        QVariant valor;      // invalid: no current value
    };

    // Opens a template file; throws ErrorInforme when it cannot be read or is not valid.
    static std::shared_ptr<Informe> abre(const QString &ruta);

    QString titulo() const { return titulo_; }
    QString tabla() const { return tabla_; }

    // Formula fields.
    int numFormulas() const { return int(formulas_.size()); }
    // Position (from 1) of the formula named {@nombre} without regard to case; 0 when none.
    int buscaFormula(const QString &nombre) const;
    void ponTextoFormula(int posicion, const QString &texto);
    QString textoFormula(int posicion) const;

    // Parameter fields, by position from 1.
    int numParametros() const { return int(parametros_.size()); }
    void ponParametro(int posicion, const QVariant &valor);
    const QList<Parametro> &parametros() const { return parametros_; }

    // Replaces the record sort: names of the first table's fields; unknown ones are skipped.
    void ordena(const QStringList &campos);
    QStringList orden() const { return orden_; }

    // Rows: from the caller, or from the template's own source on a connection.
    void ponDatos(const Recordset &rs);
    void ponDatos(const QStringList &campos, const QList<QVector<QVariant>> &filas);
    void leeDatos(const QString &conn);
    bool tieneOrigen() const
    {
        return !origenSql_.isEmpty() || !origenProc_.isEmpty() || !origenTabla_.isEmpty() || !bloquesCeldas_.isEmpty();
    }
    bool tieneDatos() const { return hayDatos_; }

    // The body as its pieces: the table's opening with its headings (and the same opening
    // on a new page), one row of the table each (group headings, rows, totals), the
    // closing lines.
    struct Cuerpo {
        struct Fila {
            QString html;
            bool abrePagina = false;   // a group that starts a new page begins here
        };
        QString abre, abreEnPagina;
        QList<Fila> filas;
        QString pie;
    };
    Cuerpo cuerpo() const;

    // The finished report.
    QString html() const;                               // the body: headings, rows, totals (escaped)
    QString htmlCabecera() const;                       // title and page header lines
    QString htmlCompleto() const;                       // both, for export
    bool apaisado() const { return apaisado_; }

    // A4 in the template's orientation.
    void preparaImpresora(QPrinter *printer) const;
    // Lays the report out for the printer's page and paints every page (or the
    // printer's page range). Returns the number of pages.
    int imprime(QPrinter *printer) const;
    int numPaginas(QPrinter *printer) const;
    // Page (from 1) holding the next occurrence of the text at or after the page; 0 when none.
    int buscaTexto(QPrinter *printer, const QString &texto, int desdePagina) const;
    // Writes every page to a PDF file; throws ErrorInforme when it cannot be written.
    void exportaPdf(const QString &archivo) const;
    // The report as an HTML document that word processors open.
    void exportaHtml(const QString &archivo) const;

    // Evaluates an expression on a row (for tests and the page header).
    QVariant evalua(const QString &expresion, int fila = -1) const;

private:
    QVariant campo(int fila, const QString &nombre) const;
    QVariant valorFormula(const QString &nombre, int fila, int profundidad) const;
    QVariant valorParametro(const QString &nombre) const;
    QVariant evaluaEn(const QString &expresion, int fila, int profundidad) const;
    QString formatea(const QVariant &v, const QString &formato) const;
    QVariant valorColumna(const Columna &c, int fila) const;
    QList<int> filasOrdenadas() const;

    QString ruta_;
    QString titulo_;
    QString tabla_;
    QString origenSql_, origenProc_, origenTabla_;
    // Rows cut from formula texts: per block its constant fields and field → formula.
    struct BloqueCeldas {
        QList<QPair<QString, QString>> constantes;
        QList<QPair<QString, QString>> campos;
    };
    QString separadorCeldas_;
    QList<BloqueCeldas> bloquesCeldas_;
    void leeCeldas();
    QList<Formula> formulas_;
    QList<Parametro> parametros_;
    QStringList cabecera_;
    QList<Columna> columnas_;
    QStringList orden_;
    QString grupoCampo_, grupoCabecera_, grupoPie_;
    QString grupoPagina_;    // expression: "S" starts each group after the first on a new page
    QStringList totales_;
    QStringList pie_;
    bool apaisado_ = false;

    bool hayDatos_ = false;
    QStringList campos_;
    QList<QVector<QVariant>> filas_;
};
