#pragma once
// "Histórico Envío de correos": the messages sent or tried in the fiscal year,
// narrowed to a range of recipient keys, with the list of a message's files.
#include "data/recordset.h"

#include <QDialog>

class QListWidget;
class QStandardItemModel;
class QTableView;
class QvMensa;
class Qvtool;
class QFrame;
class QLabel;
class txtLetras;

class FrmRegistroCorreo : public QDialog {
    Q_OBJECT
public:
    explicit FrmRegistroCorreo(QWidget *parent = nullptr);
    qint32 Empresa = 0;
    void Carga();
    void CargaRegistro(bool Inicial);
    void MuestraAdjuntos();
    static QString CarpetaFichero(const QString &ruta);
    static QString NombreFichero(const QString &ruta);

    QTableView *Grid = nullptr;
    QStandardItemModel *Data = nullptr;
    txtLetras *txtDato1 = nullptr;
    txtLetras *txtDato2 = nullptr;
    ::Qvtool *Qvtool = nullptr;
    QvMensa *Lblmensa = nullptr;
    QFrame *PicDes = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *Label3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Recordset filas_;
    void filaActual();
    void cierraAdjuntos();
};
