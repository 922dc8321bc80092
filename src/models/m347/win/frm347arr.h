#pragma once
// "Arrendamientos locales de negocios": the data of one property (nature,
// situation, cadastral reference, address) and, for the 347, the amount of a
// lease line of a declared party. Three modes by Modelo: empty for the 347 (the
// line is saved in Mod347Arr, then the property in the register), "184" and
// "180" (only the register; the result in Tag: empty saved, "ESC" left).

#include "models/comun/estado_declaracion.h"

#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class Qvtool;
class txtLetras;
class txtNum;

class Frm347Arr : public QWidget {
    Q_OBJECT
public:
    explicit Frm347Arr(QWidget *parent = nullptr);
    ~Frm347Arr() override;

    QString Emp;
    QString codE;
    QString Cla;
    int Cod347 = 0;
    int Cod347Arr = -1;
    QString NIF;
    QString Declarado;
    double ImporteArr = 0;
    QString CifEmp;
    QString RefCat;
    QString Modelo;
    QString Tag;
    // The 347 editor's guard (its copy of the return: the stored lock, the parties and
    // their leases), under which the line is written: refused, it says who and when and
    // offers to read the return again, recarga then reading this window's line too.
    // None: the window's own copy of its line.
    std::function<bool(const std::function<void()> &graba, const std::function<void()> &recarga)> Guarda;

    Qvtool *Barra;   // "Qvtool"
    QComboBox *CmbNat, *Cmbsitua;
    QLabel *LblArren, *LblCod, *LblNat, *lblImp, *lblSitu, *Label4;
    QGroupBox *Frame1;

    txtLetras *Txttex(int i) const;
    txtNum *Txtnum(int i) const;

    bool modo347() const;
    // The code of a list's entry: its first character.
    static QString CodigoLista(const QComboBox *c);
    // Selects the first entry whose first character is the code (else the first).
    static void BuscaEnLista(QComboBox *c, const QString &codigo);

    void HabilitaSituacion();
    bool ValidaCampo(QWidget *campo, bool todos);
    void CargaInmueble();
    void LimpiaCampos();
    bool GrabaArrendamiento();
    void ActualizaInmueble(const QString &ref, const QString &nif);
    // 347 mode, a reference already registered that another company's return of the
    // year declares: when the typed property differs from the register's, both and
    // those returns are shown and the user asks whether the register changes. True:
    // go on with the update; false: the register stays as it was.
    bool ConfirmaCambioRegistro(const QString &ref, const QList<QVariant> &valores);
    // The share the reference's holders of the year hold today; the limit a new
    // holder may take (100 less that share, 100 when none or at 100 or above).
    static double LimiteTitularidad(const QString &ref);
    void Salir();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    void carga();
    // Asks the holder's share until one between 0 and the limit is given.
    double pidePorcentaje(double limite);
    QString condicionLinea(QList<QVariant> &p) const;

    bool cargada_ = false;
    bool lineaPerdida_ = false;
    // The stored lease line as this window read it: its save is refused when another
    // workstation changed it since.
    CopiaLeida copia_;
};
