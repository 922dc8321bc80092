#pragma once
// "Importes pendientes de compensar": for the property of a model 184 real-estate
// line, the interest and repairs of the four previous years pending at the start
// of the year, what of each applies in this return and what stays pending, as
// the line's record holds them after its last yield calculation. Read only.

#include <QDialog>
#include <QString>

class QLabel;
class QvBoton;
class txtLetras;
class txtNum2;

// The figures of the line's record the window shows, oldest year first.
struct ImportesPendientes {
    QString RefCat;
    double Inter[4] = {0, 0, 0, 0};
    double GtosRep[4] = {0, 0, 0, 0};
    double ApliInter[4] = {0, 0, 0, 0};
    double ApliGtosRep[4] = {0, 0, 0, 0};
    double PendInter[4] = {0, 0, 0, 0};     // the oldest year's is never carried
    double PendGtosRep[4] = {0, 0, 0, 0};

    // From a record with the 184 line's fields (Cls184).
    template <class Registro> static ImportesPendientes De(const Registro &r)
    {
        ImportesPendientes i;
        i.RefCat = r.RefCat;
        const double inter[4] = {r.Inter1, r.Inter2, r.Inter3, r.Inter4};
        const double rep[4] = {r.GtosRep1, r.GtosRep2, r.GtosRep3, r.GtosRep4};
        const double ai[4] = {r.ApliInter1, r.ApliInter2, r.ApliInter3, r.ApliInter4};
        const double ar[4] = {r.ApliGtosRep1, r.ApliGtosRep2, r.ApliGtosRep3, r.ApliGtosRep4};
        const double pi[4] = {0, r.PendInter2, r.PendInter3, r.PendInter4};
        const double pr[4] = {0, r.PendGtosRep2, r.PendGtosRep3, r.PendGtosRep4};
        for (int k = 0; k < 4; ++k) {
            i.Inter[k] = inter[k];
            i.GtosRep[k] = rep[k];
            i.ApliInter[k] = ai[k];
            i.ApliGtosRep[k] = ar[k];
            i.PendInter[k] = pi[k];
            i.PendGtosRep[k] = pr[k];
        }
        return i;
    }
};

class frmInmBenePend : public QDialog {
    Q_OBJECT
public:
    explicit frmInmBenePend(QWidget *parent = nullptr);
    ~frmInmBenePend() override;

    // Set by the opener before the window is shown.
    ImportesPendientes Cl184;

    QLabel *lblRefer;
    QvBoton *cmdSalir;
    txtLetras *txtAno(int i) const;   // 1 to 4
    // Column: "InterI", "RepI", "InterA", "RepA", "InterP", "RepP"; row 1 to 4.
    txtNum2 *Caja(const QString &columna, int fila) const;
    // Totals: "SInterI", "SRepI", "SInterA", "SRepA", "SInterP", "SRepP".
    txtNum2 *Total(const QString &nombre) const;

    void CargaImportes();

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    bool cargada_ = false;
};

namespace VentanasInmuebles {

// Shows the pending amounts of a 184 real-estate line's record.
template <class Registro> void AbreInmBenePend(const Registro &r);
void AbreInmBenePend(const ImportesPendientes &i);

template <class Registro> void AbreInmBenePend(const Registro &r) { AbreInmBenePend(ImportesPendientes::De(r)); }

}
