#pragma once
// "Modificación de las hojas interiores del modelo 180": one company's lines of
// the fiscal year (one landlord and property each), key by key, on the frame it
// shares with the 193 editor; the checks of a line, its link to the property
// register and the blinking warning of a property whose address is incomplete.

#include "models/comun/win/frm_retenciones.h"

class QTimer;

class Frm180 : public FrmRetenciones {
    Q_OBJECT
public:
    explicit Frm180(QWidget *parent = nullptr);

    QvBoton *cmdRefCat = nullptr, *CmdAyu180 = nullptr;
    QLabel *Aviso = nullptr, *ImgAyu2 = nullptr;
    QTimer *Timer = nullptr;
    QString MarcaAviso = QStringLiteral("N");

    // Opens the property window (the real-estate windows install it); the
    // reference saved, or empty. Without it, the option is pending.
    static std::function<QString(const QString &ref, const QString &nif, bool general, long emp, const QString &cif)>
        AbreInmueble;

    bool ValidaCampos(int campo, bool todos) override;
    void CompruebaInmueble(const QString &ref, const QString &nif);
    void DatosDirectorio(const QString &nif);
    void AvisoDireccion();
    void DireccionInmueble();

protected:
    void ConstruyeDetalle(QGroupBox *frame) override;
    void CargaDetalle(bool vacio) override;
    void EmpiezaEdicion(const QString &modo) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
