#pragma once
// The result window: a text file produced by a run (the result list of an
// AEAT-file run, the warnings of a generation, the incorrect NIFs of a check,
// the documents a mail run did not send) with a toolbar to print it, close, open
// the model's help page and view the AEAT file written. In filing mode (the
// result of an AEAT-file run) it links to the agency's pages of the run's model:
// the online filing form (and its test site in development mode), the
// pre-declaration form, the procedure page, and a send link that files the one
// company's return in the direct-filing window FrmEnvioModelo or, for a model
// filed as a draft, posts the file to the agency's draft-validation service; the
// pages and rules are the model's descriptor's (paginas).
//
// The caller sets the public values, calls Carga (the load step reads them),
// then sets captions and hides what it does not want, and shows it modally
// (Muestra does all of it from the properties of the by-name call "Frmerror").
// Toolbar: button 2 (index of the family toolbar) views the AEAT file, 8 prints,
// 12 opens the help page, 17 closes.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>

class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class QTextEdit;
class Qvtool;

class Frmerror : public QDialog {
    Q_OBJECT
public:
    explicit Frmerror(QWidget *parent = nullptr);

    QString Fic;
    QString Modelo;
    QString IrAEAT;
    bool Limpiar = false;
    QString Origen;
    bool EnvioDirecto = false;
    bool ZezovUzirevu = false;
    long Empresa = 0;
    QString Periodo;
    QString CifEmpresa;
    // Today, as the rules of the filing panel read it.
    QDate Hoy = QDate::currentDate();

    QLabel *lbllis, *Label1, *Label2, *Lblfis, *Imgcer, *LblTelPruebas, *LblEnviar, *LblDirecto, *LblPredeclara,
        *LblTra, *LblBor, *LblAclara, *Lblmensa;
    // 2020 edition only: the agency's page on rectifying instalments and VAT returns.
    QLabel *LblRectifica = nullptr;
    QFrame *Picture1, *LinAclara;
    QGroupBox *FraEnvio, *Frame1, *FraDirecto, *FraPredeclara, *FraTra, *FraBor;
    QTextEdit *Texto;
    Qvtool *Qvtool1;

    // The load step: the panels and links of the model and mode, the file in the box.
    void Carga();

    // The actions of the toolbar and the links.
    void Imprime(QPrinter *destino = nullptr);
    void AbreAyuda();
    void VerFichero();
    // The model's online filing form, on the test site with pruebas.
    void AbrePaginaAeat(bool pruebas);
    void AbrePredeclaracion();
    void AbreTramites();
    void Envia();
    // The relation in Fic names a first-quarter file ("_1T_"); false when it cannot be read.
    bool EsPrimerTrimestre() const;
    void AbreRectificaciones();
    // The draft page posted to the agency's draft-validation service; its path, empty
    // when it could not be written.
    QString EnviaBorrador();

    // The agency's paths of a model: online form, pre-declaration (may be empty),
    // procedure page; empty when the model has none.
    static QString RutaFormulario(const QString &modelo);
    static QString RutaPredeclaracion(const QString &modelo);
    static QString RutaTramites(const QString &modelo);
    // The page that posts the AEAT file's text (records joined) to the draft service.
    static QString PaginaBorrador(const QString &textoFichero, const QString &modelo);

    // The by-name call: the public values, then "Caption", "lbllis", "Lblmensa",
    // "Label1", "LblAclara" (shown with its line when not empty), "Ocultos"
    // (names of the controls to hide), "BotonesApagados" and "BotonesOcultos"
    // (indexes of the toolbar), shown modally.
    static void Muestra(const QVariantMap &propiedades);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QLabel *enlace(QWidget *padre, const QString &nombre, const QString &texto);
    void resalta(QLabel *l, bool si);
    void alturaTexto(int twips);
    // No narrower than its panels and texts need (a link of the filing panel cut short).
    void anchoMinimo();
    bool cargada_ = false;
};
