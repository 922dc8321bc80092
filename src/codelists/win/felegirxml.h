#pragma once
// Pick window of an AEAT code list: code and name columns, a search box that
// finds rows by the beginning of their name as the user types.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FelegirXml : public QDialog {
    Q_OBJECT
public:
    explicit FelegirXml(QWidget *parent = nullptr);

    // In: the list kind ("PAISES", "PROVINCIAS", "PROVIN99" ...). Out, for
    // "EPIGRAFES": the name of the chosen row.
    QString Tipo;
    // Out: the code of the chosen row; empty when the window was closed.
    QString ValorDev;

    QLabel *Lbltit;
    QLabel *LblNom;
    QLineEdit *Txtbus;
    QTreeWidget *ListView1;
    QPushButton *Cmdcopiar;
    QPushButton *Cmdcerrar;

    void reject() override;   // Esc, "Cerrar", the close box

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void agrega(const QString &codigo, const QString &nombre);
    bool busca(const QString &texto);
    void mueve(bool abajo);
    void toma();
    bool esEpigrafes() const;
    void ordenCodigo();
    bool teclaBusqueda(QKeyEvent *k);
    bool cargada_ = false;
};

namespace ComunMod {
// Shows the pick window of a code list modally; the chosen code, or empty.
QString EligeXml(const QString &tipo);
}
