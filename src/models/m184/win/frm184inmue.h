#pragma once
// "Relación de inmuebles": one member's share in each property of the entity
// (its rows of Mod184S). A row's yield, reduction, declared key and percentage
// are changed or the row deleted; a saved row also goes to the member's share of
// the property (NifRefCatComuEje). Closing after a change totals the rows into
// the member's line (m3, mr3) and gives the totals to the opener.

#include <QDialog>

#include <functional>
#include <QString>

class GridDatos;
class QGroupBox;
class QLabel;
class QListWidget;
class Qvtool;
class txtLetras;
class txtNum;
namespace ComGrid {
class ControlDatos;
}

class Frm184Inmue : public QDialog {
    Q_OBJECT
public:
    explicit Frm184Inmue(QWidget *parent = nullptr);
    ~Frm184Inmue() override;

    // Set by the opener.
    long Emp = 0;
    QString CifE;
    QString Clave = QStringLiteral("X");
    int Apunte = 0;

    // Runs a save of the window's rows (false: refused, nothing written); unset, the
    // save runs as it is.
    std::function<bool(const std::function<void()> &)> Guarda;

    // Read by the opener: whether a row was saved or deleted, and the totals written.
    bool Cambiado = false;
    double TotalRendimiento = 0, TotalReduccion = 0;

    GridDatos *G184;
    ComGrid::ControlDatos *Dat184;
    QGroupBox *FraDat;
    txtLetras *txtClaDec;
    txtNum *txtRendimiento, *txtReduc, *txtPorTitu;
    QWidget *PicPag3;
    QListWidget *lstPag3;
    Qvtool *Qvtool1;
    QLabel *QvMensa;

    bool Editando() const;
    int Filas() const;
    void Modificar();
    void Borrar();
    void Grabar();
    void Salir();
    bool ValidaDatos(bool completa);
    // The entity's net percentage in the property today; the other members' total.
    double PorcentajeEntidad(const QString &ref) const;
    double PorcentajeOtros() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void done(int r) override;

private:
    bool guardado(const std::function<void()> &graba);
    void construye();
    void CargaClavesDeclarado();
    void CargaGrid();
    void CambiaModo(const QString &modo);
    void GrabaDatos();
    void GrabaClaveComunero(const QString &claveAnterior);
    void ActualizaImportesComunero();
    void eligeClave();
    QString campo(const QString &c) const;
    double numeroCampo(const QString &c) const;

    bool cargada_ = false;
    bool cerrada_ = false;
};
