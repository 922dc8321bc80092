#pragma once
// "Importación datos. (Fichero aeat.)": starts a company's statement of the
// fiscal year from last year's statement or from an AEAT filing file, and adds
// the parties of this year's file (Modelo: the code and "Act"), as the model's
// descriptor offers (importacion).

#include "import/opciones.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QvCheck;
class Qvtool;
class txtLetras;
struct ImportacionModelo;

class FrmImp : public QWidget {
    Q_OBJECT
public:
    explicit FrmImp(QWidget *parent = nullptr);

    QString Modelo;
    long Emp = 0;
    QString CifE;

    // The opening layout of Modelo (the window calls it when first shown).
    void AplicaDisposicion();
    // "Importar": the question of the "Act" imports, the lock, the importer and
    // the reminder. True when the window closed.
    bool ImportarDatos();

    // An importer: reads the window's Emp, CifE, options and file box; true
    // when the import ran, false when nothing was imported (it has said why).
    using Importador = std::function<bool(FrmImp &)>;
    // The importers by name ("ImportaAnterior190", "ImportaFichero180",
    // "Proceso347Fic", "ImportaFichero190Actual", ...), installed by their modules.
    static void RegistraImportador(const QString &nombre, Importador f);
    // The importer that ImportarDatos would run now.
    QString NombreImportador() const;
    // The importers this window runs: those installed when it was created.
    QMap<QString, Importador> Importadores;
    // What the importers read of the window.
    OpcionesImportacion Opciones() const;

    // The path chosen in the open dialog, starting at the folder (tests replace it).
    std::function<QString(const QString &carpeta)> eligeFichero;

    QLabel *LblCabe;
    QFrame *FrameO;
    QvCheck *ChkTipo;
    QLabel *Label1;
    txtLetras *Truta;
    Qvtool *Qvtool1;
    QFrame *Frame1;
    QvCheck *ChkDatAdi;
    QvCheck *ChkFami;
    QvCheck *ChkDir;
    QLabel *Label5;

    // The file option rule: file box and "Fichero" with the option, address option without.
    void ChkTipo_Click();
    // The look-up of the file box.
    void BuscaFichero();

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void TrutaKeyDown(int &keyCode);
    // Modelo with "Act": this year's file of the model whose code precedes it.
    bool esActual() const;
    QString codigoModelo() const;
    const ImportacionModelo &importacion() const;
    bool dispuesta_ = false;
};

namespace ImportVentanas {
// Registers "FrmImp" (Modelo, Emp, CifE), shown modally.
void Registra();
}
