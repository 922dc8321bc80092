#pragma once
// "Inmuebles" / "Porcentaje en inmueble": the shares of the members of an owner
// in attribution of income (a community, an entity) in one property and the
// fiscal year, one row per member and declared key (NifRefCatComuEje). A member
// must be one of the owner's company in the source program.

#include <QDialog>
#include <QString>

class GridDatos;
class QGroupBox;
class QListWidget;
class QLabel;
class Qvtool;
class txtLetras;
class txtNum;
namespace ComGrid {
class ControlDatos;
}

class FrmInmueComu : public QDialog {
    Q_OBJECT
public:
    explicit FrmInmueComu(QWidget *parent = nullptr);
    ~FrmInmueComu() override;

    QString RefComu;
    QString NifComuni;

    GridDatos *G184;
    ComGrid::ControlDatos *Dat184;
    QGroupBox *FraDat;
    txtLetras *Tnif, *txtNombre, *txtClaDec;
    txtNum *txtPorTitu;
    QWidget *PicPag3;
    QListWidget *lstPag3;
    Qvtool *Qvtool1;
    QLabel *QvMensa;

    bool Anadiendo() const { return anadiendo_; }
    bool Editando() const;

    void Anadir();
    void Modificar();
    void Borrar();
    void Filtro();
    void Grabar();
    void Salir();
    // mode 1 the declared key, 2 the NIF; completo: both.
    bool ValidaDatos(int modo, bool completo);
    QString BuscaComunero(bool compruebaMiembro);
    bool ExisteComunero();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    void CargaClavesDeclarado();
    void CargaGrid();
    void CambiaModo(const QString &modo);
    void GrabaDatos();
    void eligeClave();
    bool botonHabilitado(int boton) const;
    QString campoActual(const QString &campo) const;

    bool anadiendo_ = false;
    bool cargada_ = false;
    QString nifAnterior_, claveAnterior_;
};
