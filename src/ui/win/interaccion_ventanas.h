#pragma once
// The seam answered with the program's windows: the message and input window,
// the progress window, the SQL-error window with its log line, the folder
// dialog, the system message box and the desktop's document opener.

#include "data/interaccion.h"

#include <QFileDialog>

class InteraccionVentanas : public Interaccion {
public:
    int mensaje(const QString &texto, int codigo, const QString &titulo, const QStringList &botones,
                int anchos) override;
    Valor pideDato(const PeticionDato &p) override;
    void progreso(bool mostrar, const QString &texto, bool mantener) override;
    RespuestaErrorSql errorSql(const InfoErrorSql &e) override;
    void registraError(const InfoErrorSql &e) override;
    QString eligeCarpeta(const QString &titulo) override;
    QString eligeCarpeta(const QString &titulo, int opciones, bool raizRed) override;
    // The folder dialog's options for the flags of Mutilidades.EligeCarpeta.
    static QFileDialog::Options OpcionesCarpeta(int opciones);
    // The folder dialog's texts in Spanish.
    static void PonTextosCarpeta(QFileDialog &d);
    // Qt's own texts (the print dialog, standard buttons) in Spanish, from Qt's
    // translations; false when they are not installed (they stay in English).
    static bool InstalaTraducciones();
    // Where the system mounts network shares (empty when none is found).
    static QString CarpetaRed();
    void mensajeSistema(const QString &texto, const QString &titulo, int icono) override;
    bool abreDocumento(const QString &ruta) override;
    void procesaEventos() override;
    QString ventanaActual() const override;
    void ocultaVentanas() override;
};
