/*
 * Supports tests that save 184 lines and then look at the tables with plain SQL instead of through
 * the record itself. A line starts in nueva, the test completes and saves it, and columna and
 * lineas read mod1841 back on the models connection. The properties' yearly rows live on another
 * connection, zavoruzadi, where datosInmueble writes them and datoInmueble reads them.
 * PaginaPrueba takes the place of the editor's window, so a line can be filled from a page with no
 * widgets.
 */
#pragma once
// A workstation for the 184 record: the program's tables, an application, the
// property's yearly data and readers of the stored lines.

#include "models/entorno_modelos.h"
#include "models/m184/cls184.h"

#include <QMap>

class Entorno184 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
    }

    QString zavoruzadi() { return db->conn(QStringLiteral("zavoruzadi")); }

    // One column of a stored line, by its key.
    Valor columna(int emp, int apunte, const QString &clave, const QString &col)
    {
        Recordset rs;
        // The column name is put into the text because a name cannot be a bound parameter; the
        // values are bound. No matching row gives an empty Valor.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM mod1841 WHERE emp = ? AND apunte = ? AND clave = ?").arg(col),
                       {emp, apunte, clave}, modelos());
        return rs.Eof() ? Valor() : rs.campo(col);
    }
    // The stored lines of the entity as "apunte:clave/subclave", in number order.
    QString lineas(int emp)
    {
        Recordset rs;
        // Lines can share a number, so the key breaks the tie and the text stays stable: "1:D/01
        // 1:Z/Z".
        ModSQL::AbreRs(rs, QStringLiteral("SELECT apunte, clave, subclave FROM mod1841 WHERE emp = ? ORDER BY apunte, clave"),
                       ModSQL::Parametros{QVariant(emp)}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2/%3")
                     .arg(rs.campo(QStringLiteral("apunte")).entero())
                     .arg(rs.campo(QStringLiteral("clave")).aTexto(), rs.campo(QStringLiteral("subclave")).aTexto());
        return r.join(QLatin1Char(' '));
    }
    // A property's yearly data row.
    void datosInmueble(const QString &ref, const QString &nif, const QVariantMap &resto, int ejer = 2021)
    {
        // Year, reference and nif are inserted last and replace any of the same name in resto.
        QVariantMap fila = resto;
        fila.insert(QStringLiteral("ejer"), ejer);
        fila.insert(QStringLiteral("ref"), ref);
        fila.insert(QStringLiteral("nif"), nif);
        InsertaFila(zavoruzadi(), QStringLiteral("refcatdateco"), fila);
    }
    Valor datoInmueble(const QString &ref, const QString &col, const QString &nif = QStringLiteral("E00000009"))
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM refcatdateco WHERE ref = ? AND nif = ?").arg(col), {ref, nif},
                       zavoruzadi());
        return rs.Eof() ? Valor() : rs.campo(col);
    }
    // A new line of the entity as the generators start one.
    static Cls184 nueva(int emp, const QString &clave, const QString &subclave, const Edition &ed = Edition::actual())
    {
        // Apunte is left for the save to assign. CifE is the same for every emp, so lines of
        // different entities point to the same property rows.
        Cls184 r(ed);
        r.Anadir = true;
        r.Emp = emp;
        r.Ano = ed.ano();
        r.CifE = QStringLiteral("E00000009");
        r.Clave = clave;
        r.SubClave = subclave;
        return r;
    }
};

// The editor's controls by name, kept in maps.
class PaginaPrueba : public ControlesEditor {
public:
    QMap<QString, double> numeros;
    QMap<QString, QString> textos;
    QMap<QString, QDate> fechas;
    QMap<QString, bool> marcas;
    // A control missing from the maps reads as 0, empty text, a null date or unmarked, and reading
    // does not add it. A test lists just the controls it needs.
    double numero(const QString &c) const override { return numeros.value(c); }
    void ponNumero(const QString &c, double v) override { numeros[c] = v; }
    QString texto(const QString &c) const override { return textos.value(c); }
    void ponTexto(const QString &c, const QString &v) override { textos[c] = v; }
    QDate fecha(const QString &c) const override { return fechas.value(c); }
    void ponFecha(const QString &c, const QDate &v) override { fechas[c] = v; }
    bool marcado(const QString &c) const override { return marcas.value(c); }
    void ponMarcado(const QString &c, bool v) override { marcas[c] = v; }
    QString etiqueta(const QString &) const override { return QString(); }
    QStringList elementos(const QString &) const override { return {}; }
    void ponElementos(const QString &, const QStringList &) override {}
    void ponIndice(const QString &, int) override {}
    void ponVisible(const QString &, bool) override {}
    bool fichaActiva(int) const override { return true; }
};
