#pragma once
// "Cartas del Modelo 347": the letters to the parties declared by one company
// (FrmCartas, with its free text kept from one use to the next) and to those of
// ranges of companies and party NIFs (FrmCartasExterno). Each prints, previews,
// e-mails or exports one PDF letter per party.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QvCheck;
class QvMensa;
class Qvtool;
class Rangos347;

class FrmCartas : public QWidget {
    Q_OBJECT
public:
    explicit FrmCartas(long emp, QWidget *parent = nullptr);

    long Emp = 0;
    QPlainTextEdit *TxtLibre;
    QvCheck *ChkCabe;
    QLabel *LblEmp;
    Qvtool *Qvtool1;

    // "I" print, "P" preview, "E" e-mail, "F" PDF files.
    bool Listar(const QString &accion);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class FrmCartasExterno : public QWidget {
    Q_OBJECT
public:
    explicit FrmCartasExterno(QWidget *parent = nullptr);

    Rangos347 *Rangos;
    QPlainTextEdit *TxtLibre;
    QvCheck *ChkCabe;
    Qvtool *Qvtool1;
    QvMensa *qvAyu;

    bool Listar(const QString &accion);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
