#pragma once
// "Listado de Borradores en la página de la Aeat": one return of a company and
// period taken to the agency's site, which builds its draft or pre-declaration
// from the AEAT file written for it, as the model's descriptor says (349: the
// pre-declaration form; 111: a page posting the file to the draft service; 123:
// the steps only). Opened modeless
// with Modelo, Emp, NomEmp, Per and Mensu303.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class FrmBorAeat : public QWidget {
    Q_OBJECT
public:
    explicit FrmBorAeat(QWidget *parent = nullptr);

    QString Modelo;
    long Emp = 0;
    QString NomEmp;
    int Per = 0;
    QString Mensu303;

    QLabel *Lblmodelo, *Lblemp, *Lblper, *LblnomPer, *Lblfis, *Lblopcion, *LblPdf, *LblSms;
    QPushButton *Cmdcerrar;

    void Carga();
    // The action label; true when the agency's page or the local page was opened.
    bool Lblfis_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
