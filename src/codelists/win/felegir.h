#pragma once
// Generic pick list over a query given by the caller's code: the rows in a data
// grid with a filter bar, sorted by a heading click, and the chosen row written
// into the caller's control (code in its text, description in its Tag).
// Optionally proposes the next free code of the listed table (create new).

#include "codelists/elegir.h"
#include "ui/filtro_grid.h"

#include <QDialog>
#include <QList>

class GridDatos;
class QLabel;
class QvBoton;

class FElegir : public QDialog, public PeticionElegir, public ResultadoElegir {
    Q_OBJECT
public:
    explicit FElegir(QWidget *parent = nullptr);
    ~FElegir() override;

    GridDatos *Dbgpri;
    QLabel *LblCabecera;
    QLabel *Lblcrea;
    QLabel *lblComodin;
    QLabel *Label1;
    QvBoton *Cmdcopiar;
    QvBoton *Cmdcrear;
    QvBoton *Cmdcerrar;

    // The proposed code of create new.
    QString codigoPropuesto() const { return propuesto_; }
    // The statement the grid shows now (with its order and filter).
    QString consultaActual() const { return datpri_.fuente(); }

    void Copiar();           // take the current row
    void CrearNuevo();       // create new
    void Cerrar();           // close without a choice
    void OrdenaColumna(int columna);

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void activa();
    void enlaza(const QString &sql);
    void aplicaAlineaciones(bool trasOrdenar);
    void termina();
    int filaActual() const;

    ComGrid::ConsultaGrid datpri_;
    QString trabajo_;          // the query without its ORDER BY
    QString propuesto_;
    bool sinFilas_ = false;
    bool cargada_ = false;
    bool cerrando_ = false;
    QList<int> anchosGuardados_;
    QList<class Alineador *> alineadores_;
};

namespace ComunI {
// Opens the pick list modally; the caller then reads its target control.
void Elegir(const QString &consulta, QObject *control, const QString &conn, int orden, bool crear,
            const QString &texto, const QString &cabecera, const QString &alinea);
}

namespace GenCert184 {
void MuestraElegir(const QString &consulta, QObject *control, const QString &conn, int orden, bool crear,
                   const QString &texto, const QString &cabecera, const QString &alinea,
                   const QString &sigCrear = QStringLiteral("0"), int tipo = 0, QObject *control2 = nullptr,
                   QObject *control3 = nullptr, const QString &anchos = QString());
}

namespace ElegirVentana {
// Installs the pick window as the one core code opens (Elegir::Muestra).
void Instala();
// Shows the window for the settings; what the window gave back.
ResultadoElegir Muestra(const PeticionElegir &p);
}
