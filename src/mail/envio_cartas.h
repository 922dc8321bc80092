#pragma once
// The export and mail runs of the 347 letters: one PDF per declared party, one
// document for the company, or one per party or company over ranges; in mail
// mode each message goes through the send step, which picks the channel from
// the user's mail settings, protects the attachments, logs the attempt and
// moves what was sent into "Enviados". The export window holds one of these
// and shows its panel texts; the letters' procedures and PDFs come through
// CartasPdf, which the letters window supplies.
#include "data/recordset.h"
#include "mail/clscorreo.h"
#include "mail/gestioncorreo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

// The letters' data and documents. The report parameters (ParamInforme) and
// formulas (ParamFormulas) are set by the runs before each call.
class CartasPdf {
public:
    virtual ~CartasPdf() = default;
    // Registers the procedure again from its script; false (with its message) when it cannot.
    virtual bool CreaProcedimiento(const QString &nomSp) = 0;
    // The procedure, run with the current parameters, returns rows.
    virtual bool HayDatos(const QString &nomSp) = 0;
    // The rows of the procedure with the current parameters.
    virtual Recordset Filas(const QString &nomSp) = 0;
    // Writes the letters' report to the PDF file; false (with its message) when it could not.
    virtual bool ExportaPdf(const QString &nomInf, const QString &nomSp, const QString &rutaPdf) = 0;
    // The parties of the company's letters (b347_nif, b347_nom, dir_email) in the
    // order of the names and NIFs; only those with an address when asked. By
    // default the rows of the letters' work table.
    virtual Recordset Declarados(const QString &tabla, bool soloConDireccion);
};

class ExportacionCartas {
public:
    // Given by the letters window.
    QString Modelo;                 // "347" or "347Externo"
    QString NomInf;
    QString NomSp;
    QString TextoLibre;
    QString Cabe347 = QStringLiteral("N");
    qint32 Empresa = 0;
    bool EnvioMail = false;
    // Work table of the per-party run; "carta347_" and the company when empty.
    QString TablaCartas;
    CartasPdf *Cartas = nullptr;

    // What the window shows and the user types.
    QString Carpeta;                // export folder box
    int Modo = 0;                   // output mode index
    QString Asunto;
    QString Mensaje;                // line breaks as CR LF
    std::function<void(const QString &)> Panel;    // the window's message panel
    std::function<void()> CarpetaVacia;             // the folder box was emptied: give it the focus

    // Outcome fields.
    int EstadoEnvio = 0;
    bool ProcesoRealizado = false;
    std::array<QVariant, 4> ParamExterno;
    std::shared_ptr<ClsCorreo> ObjCorreo;
    // Clock, random numbers and host of the messages (tests).
    std::shared_ptr<EntornoCorreo> Entorno;

    static QString TituloModelo(const QString &modelo);
    static QString NombreFichero(const QString &ruta);
    // The list of recipients not sent, in the family folder.
    static QString RutaListaErrores();

    bool CompruebaCarpeta(bool avisar);
    bool CreaCarpetaEnviados();
    // Copies the first four report parameters (the ranges of the external window).
    void GuardaParamExterno();

    bool ExportaCartasDeclarados();
    bool ExportaCartaEmpresa();
    bool ExportaCartasExterno();
    bool Ejecuta();                 // the run of the model and mode

    // Sends one letter's documents to the addresses (separated by ";"). An address
    // not in the usual local@domain form stops that letter: nothing goes, and
    // MotivoFallo names the address.
    bool EnviaCorreo(const QString &para, const QStringList &adjuntos, bool sinMover, const QString &empCli,
                     qint32 empresa, const QString &nifClave);
    // Why the last EnviaCorreo sent nothing, when it was not the channel (empty
    // otherwise); also when the server had the whole letter and did not confirm it
    // ("Estado desconocido"): then the second channel is not tried, and the log row
    // has state 3.
    QString MotivoFallo;
    QString CuerpoHtml(ClsCorreo &correo, const QString &plantilla);
    // Moves one sent file into "Enviados" under its upper-case name; false when it could not.
    bool MueveEnviado(const QString &ruta, const QString &carpeta);
    // The PDF of a recipient in the export folder; the name reduced to safe characters.
    QString RutaPdf(const QString &nif, const QString &nombre, bool incluirCif, const QString &empresaExterno = QString()) const;
    QString EmailEmpresa(const QString &empresa);
    QString EmailDeclarado(const QString &nif);

private:
    void panel(const QString &t) { if (Panel) Panel(t); }
    void parametros347(const QString &nif, bool empresa);
    void formulas();
    void finRun(bool informado, bool fallo, bool externo);
    QString carpetaLocal() const;
    // A line of the list of letters not sent, with the reason when there is one.
    QString lineaFallo(const QString &linea) const;
};
