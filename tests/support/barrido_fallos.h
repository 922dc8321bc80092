#pragma once
// Every statement of a generation run made to fail in turn. The run goes once as it
// is (after a first run of its one-off work), to count its statements (N) and keep
// each company's state; then, for each k
// asked, from the same data, with the k-th statement failing (the connection closed
// under it on PostgreSQL, the engine's disk-full or input/output error on SQLite)
// and the box of the loss answered Cancelar or Reintentar. After each run: every
// company as before or wholly generated (its rows, marks, generation count and
// history), each one not generated named in the run's file, that file shown, one box
// of the fault and no SQL-error window, never "correctamente", no engine text in a
// box or file; with Reintentar every company generated; and the next run (no fault)
// generates every company as the untouched run did.

#include "data/fallos_sentencias.h"
#include "support/guion.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The scripted seam of a swept run: the fault's box answered as asked, the questions of
// regenerating answered "Si a Todo", the documents opened read (the run's file).
class GuionBarrido : public Guion {
public:
    int respuestaFallo = 2;   // ComunI::vbCancel
    std::function<void()> alFallo;   // before the fault's box is answered
    QStringList ficheros;     // the text of each document opened
    QStringList cajasFallo;   // the boxes of the fault
    int mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones, int anchos) override;
    bool abreDocumento(const QString &ruta) override;
};

// A run's file or result list without its dates and times, to compare two runs'.
QString SinFecha(QString texto);

// Words of the engines' and drivers' own texts, which no box or file of the program holds;
// a line of faltas for each box and for the file that holds them.
bool TextoDelMotor(const QString &texto);
void FaltasTextoDelMotor(const QStringList &cajas, const QString &fichero, QStringList &faltas);

// The next run, with no fault, from what a point left: an exception, a box of a fault or an
// SQL-error window of it added to faltas, and what faltasTras finds missing after it.
void EjecucionSiguiente(const std::function<void()> &ejecuta, const std::function<QStringList()> &faltasTras,
                        QStringList &faltas);

// While it lives, the k-th statement sent (a COMMIT too) fails with fallo (k from 1);
// antes, when set, runs first at every statement and lets it through without counting it
// when it answers true. With duradera the fault lasts (a server that stays down, a disk
// that stays full): every statement after it fails as it did until levanta().
// fallada and sentencia say whether that statement came and its text.
class FalloEnSentencia {
public:
    FalloEnSentencia(int k, ModSQL::Fallo fallo, std::function<bool()> antes = {}, bool duradera = false);
    void levanta() { caido_ = false; }
    ~FalloEnSentencia();
    FalloEnSentencia(const FalloEnSentencia &) = delete;
    FalloEnSentencia &operator=(const FalloEnSentencia &) = delete;
    bool fallada = false;
    QString sentencia;

private:
    int n_ = 0;
    bool caido_ = false;
    ModSQL::FallosSentencias previos_;
};

// The faults a sweep runs on the engine: the server lost and back at once, lost until the
// fault's box is answered, a statement's answer lost (PostgreSQL); the disk full or failing,
// and full until the box is answered (SQLite). Its name in the table's engine column.
struct FalloBarrido {
    ModSQL::Fallo fallo;
    bool duradera = false;
    QString motor;
};
QList<FalloBarrido> FallosBarrido(bool postgres);

struct PuntoBarrido {
    int k = 0;
    bool cancela = true;
    QStringList faltas;   // what did not hold; empty: held
    // The fault stopped the run before its first company: every company as before and
    // none named; held when the box (or the run's file) says that none was generated.
    bool antesDeEmpresas = false;
};

class BarridoFallos {
public:
    // tablas: the model's tables, emptied before each run with the generation counts and
    // history rows of the model (genmod, histmod).
    BarridoFallos(const QString &conn, const QString &modelo, const QList<long> &empresas, const QStringList &tablas)
        : conn(conn), modelo(modelo), empresas(empresas), tablas(tablas)
    {
    }
    QString conn;                       // the models' catalog
    QString modelo;
    QString nombre;                     // the sweep's name in the table (none: the model)
    int pasoCorto = 3;                  // the short form's step: every pasoCorto-th k
    QList<long> empresas;
    QStringList tablas;
    ModSQL::Fallo fallo = ModSQL::Fallo::Conexion;
    bool duradera = false;              // the fault lasts until its box is answered
    std::function<void()> prepara;      // the rest of the data before the run, the same every time
    std::function<void()> ejecuta;      // the run
    std::function<QString(long emp)> filas;   // the company's rows and marks of the model's tables
    // The run's file as it stands (none: the documents the run opened).
    std::function<QString()> fichero;
    // Whether the run showed its file (none: a document was opened).
    std::function<bool()> mostrado;
    // The texts the model says of a company not generated (besides its number).
    // With Reintentar, the run's file as the untouched run's (its date and time aside): a
    // company's lines written twice, or those of a try undone, do not hold.
    bool ficheroComoIntacta = false;
    QStringList motivos = {QStringLiteral("Se ha perdido la conexión"), QStringLiteral("queda como estaba"),
                           QStringLiteral("No se ha podido")};

    // The run untouched: its statements counted; false (with the reason in falta) when it
    // does not generate every company.
    bool cuenta();
    int n() const { return n_; }
    // The points k of the list (empty: 1..N), each with Cancelar and with Reintentar.
    QList<PuntoBarrido> barre(const QList<int> &puntos = {});
    // A table line: model, engine, N, points held of points run.
    static QString linea(const QString &modelo, const QString &motor, int n, const QList<PuntoBarrido> &r);
    QString falta;

private:
    struct Estado {
        QString filas;
        int veces = 0;
        int historia = 0;
    };
    Estado estado(long emp) const;
    QMap<long, Estado> estados() const;
    PuntoBarrido punto(int k, bool cancela);
    void preparaDatos();
    int n_ = 0;
    QMap<long, Estado> antes_, intacta_;
    QString ficheroIntacto_;
};
