#pragma once
// What ModSQL::AbreRs opens: the rows of one query, read into memory. Fields are
// found by name without regard to letter case. Forward-only and scrollable
// reads behave alike (every row is held), so RecordCount and MoveFirst always work.

#include "data/valor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class Recordset {
public:
    bool estaAbierto() const { return abierto_; }
    bool Eof() const { return !abierto_ || pos_ >= filas_.size(); }
    bool Bof() const { return !abierto_ || pos_ < 0 || filas_.isEmpty(); }
    void MoveNext() { if (pos_ < filas_.size()) ++pos_; }
    void MovePrevious() { if (pos_ >= 0) --pos_; }
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = filas_.isEmpty() ? 0 : int(filas_.size()) - 1; }
    int RecordCount() const { return abierto_ ? int(filas_.size()) : -1; }
    int posicion() const { return pos_; }
    void irA(int fila) { pos_ = fila; }

    int numCampos() const { return int(nombres_.size()); }
    QString nombreCampo(int i) const { return nombres_.value(i); }
    const QStringList &nombresCampos() const { return nombres_; }
    bool tieneCampo(const QString &nombre) const { return indice().contains(nombre.toLower()); }
    // The position of a field by name, -1 when there is none.
    int columna(const QString &nombre) const { return indice().value(nombre.toLower(), -1); }
    // Type of a column as the driver gave it (QMetaType id), for grid formats.
    int tipoCampo(int i) const { return tipos_.value(i); }

    // Value of a field of the current row; an unknown field throws ErrorSql
    // ("Item cannot be found in the collection"), reading past the end too.
    Valor campo(const QString &nombre) const;
    Valor campo(int i) const;
    Valor operator[](const QString &nombre) const { return campo(nombre); }

    // The cursor type it was opened with (0 forward-only, 1 keyset, 2 dynamic), as
    // the opener asked; the rows are held alike whatever it is.
    int CursorType() const { return cursor_; }
    void ponCursor(int cursor) { cursor_ = cursor; }

    // Filled by the data layer.
    void abre(QStringList nombres, QVector<int> tipos, QList<QVector<QVariant>> filas);
    // Opened on rows of another's columns: their names, types and look-up by name shared.
    void abreComo(const Recordset &columnas, QList<QVector<QVariant>> filas);
    void cierra();
    const QList<QVector<QVariant>> &filas() const { return filas_; }

private:
    bool abierto_ = false;
    int pos_ = 0;
    int cursor_ = 0;
    QStringList nombres_;
    QVector<int> tipos_;
    const QHash<QString, int> &indice() const;
    mutable QHash<QString, int> indice_;
    QList<QVector<QVariant>> filas_;
};
