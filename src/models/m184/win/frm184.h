#pragma once
// "Modificación del Modelo 184": one entity's return of the fiscal year on three
// pages (the entity, the income lines, the members), each loaded when shown and
// saved record by record through Cls184; the lock, company navigation,
// generation and the filing file with its pre-filing check.

#include "models/comun/estado_declaracion.h"
#include "models/comun/tabla_campos.h"
#include "models/m184/claves184.h"
#include "models/m184/desglose184.h"

#include <QWidget>
#include <functional>

class CabeceraFiltro;
class Cls184;
class GridDatos;
class QBoxLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QvBoton;
class QvCheck;
class QLabel;
class QListWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;
class CajaFamilia;
namespace ComGrid {
class ControlDatos;
}

class Frm184 : public QWidget, public ControlesEditor {
    Q_OBJECT
public:
    explicit Frm184(QWidget *parent = nullptr);
    ~Frm184() override;

    long Emp = 0;

    // Window state.
    QString Cif;
    int Ndir = 0;
    bool Anadir = false;
    bool Bloqueado = false;
    // The user changed the entity, the line or the member being edited.
    bool Cambiado = false;
    DesgloseActividad DesgloseEco;
    DesgloseInmueble DesgloseInmob;

    QTabWidget *Ficha;
    QWidget *PicEnt, *PicRen, *PicSoc;
    Qvtool *Qvtool1, *Qvtool2;
    QLabel *Lblnemp, *LblEje, *ImgBloqueo, *LblBloqueo, *LblPrgFre, *qvAyu;
    txtLetras *Txtemp;
    // Entity page.
    txtLetras *txtTipoEntidad, *txtActPrinc, *txtTipoEntidadB, *txtObjeto, *txtPais1, *txtTribRegIS;
    txtNum *txtPor1, *txtImporteI;
    QFrame *PicPag1;
    QListWidget *lstPag1;
    // Income lines page.
    QTableView *G184;
    QStandardItemModel *Dat184;
    QGroupBox *FraDat;
    txtLetras *txtCla, *txtSubCla, *txtReg, *txtTAct, *txtEpigrafe, *txtCrCobPag, *txtPais, *TxtNif, *txtRSoc, *txtRefCat;
    txtNum *txtIngresos, *txtGastos, *txtPorcen, *txtAtribuible;
    txtFec *txtFecAdq;
    QWidget *PicRef, *PicDat;
    QLabel *Img5, *lblClave, *lblSubClave;
    QFrame *PicCla;
    QListWidget *lstCla;
    // The activity's four expense groups (a panel no step shows) and the images
    // that open the breakdowns.
    QWidget *PicGtos, *PicImg1, *PicImg2;
    txtNum *txtGtos, *txtAdq, *txtTrib, *txtOGtos;
    QLabel *Img1, *Img2, *Img3, *Img4;
    // Members page.
    Qvtool *Qvtool3;
    GridDatos *GComu;
    ComGrid::ControlDatos *datComu;
    QWidget *PicComu;
    txtLetras *txtClPar, *txtNifCom, *txtNifRepCom, *txtRSocial, *txtSg, *txtDir, *txtNumDir, *txtPis, *txtEsc, *txtPue,
        *txtCPos, *txtPob, *txtCProv, *txtPaisCom;
    txtNum *txtPorCom, *txtNumDias;
    QvCheck *ChkActivo;
    QList<txtNum *> txtImpCom;   // 0 to 30
    QFrame *PicPag3;
    QListWidget *lstPag3;
    QLabel *LblRelInm;
    QvBoton *CmdAyu180Soc;
    // Help on the cadastral reference of a line.
    QvBoton *CmdAyu180;
    // The filter bar of the lines grid.
    CabeceraFiltro *FiltroG184;

    // Frame.
    void MuestraCabecera(long empresa);
    void CargaFicha(int pagina);
    void MueveEmpresa(bool adelante);
    bool CompruebaModelo(long empresa);
    void Genera();
    void Fichero();
    void Posicion();
    void Salir();
    // Asks before the changes of the page shown are left; true when the window may go on.
    bool PuedeDejar();
    void CambiaBloqueo();
    void Certificado();

    // Entity page.
    void CargaEntidad();
    bool HabilitaTipoEntidad(const QString &k);
    void CargaListaEntidad(txtLetras *caja);
    bool GrabaEntidad();

    // Income lines.
    void CargaLineas(long emp, const QString &apli, int apunte);
    void ActivaLista(bool activo);
    void EditaLinea(const QString &modo);
    void MuestraLinea(bool mostrar);
    void HabilitaCampos(const QString &codigo, bool foco);
    void CalculaAtribuible();
    bool GrabaLinea(const QString &clave);
    void BorraLinea();
    void CargaListaClaves(const QString &codigo);
    void EligeClave();
    int FilaActual() const;
    int Lineas() const;
    void PonFilaActual(int fila);

    // The breakdown windows of the line in the frame: the expense groups "1" to "4",
    // the yield ("5"); a key typed in a box that stands for a breakdown opens it.
    void DesgloseGastos(const QString &tipo);
    void DesgloseRendimiento(const QString &tipo);
    void TeclaDesglose(int &tecla, QLabel *imagen);
    void MuestraDesgloseEco();
    void MuestraDesgloseInmob();
    // Members page.
    void CargaSocios(long emp, const QString &apli, int apunte);
    void HabilitaSocios(bool navegando);
    void EditaSocio(const QString &modo);
    void CargaListaSocio();
    void HabilitaPaisSocio(const QString &clase);
    quint8 CuentaClaves() const;
    bool GrabaSocio();
    void BorraSocio();
    void Reparto();
    void RepartoSocios();
    void CertificadoSocio();
    void RelacionInmuebles();
    int Socios() const;
    int SocioActual() const;
    void PonSocioActual(int fila);
    void MuestraAyudaRefCat();
    // Lines grid's filter bar: F3 shows it (or clears it), typed text filters the lines.
    void FiltroLineas();
    void QuitaFiltro();
    void RefrescaFiltro();
    bool FiltroActivo() const;

    // The one check routine of the three pages.
    bool ValidaCampos(int campo, bool completa, int pagina);
    bool CompruebaDuplicado(const QString &clave, const QString &subClave, const QString &pais, int apunte);
    bool CompruebaRefCatastral(const QString &ref, const QString &nif);

    // Every member line of the entity loses its distributed amounts.
    static void LimpiaPartesComu(long emp, const QString &apli);

    // --- ControlesEditor ---
    double numero(const QString &c) const override;
    void ponNumero(const QString &c, double v) override;
    QString texto(const QString &c) const override;
    void ponTexto(const QString &c, const QString &v) override;
    QDate fecha(const QString &c) const override;
    void ponFecha(const QString &c, const QDate &v) override;
    bool marcado(const QString &c) const override;
    void ponMarcado(const QString &c, bool v) override;
    QString etiqueta(const QString &) const override { return QString(); }
    QStringList elementos(const QString &) const override { return {}; }
    void ponElementos(const QString &, const QStringList &) override {}
    void ponIndice(const QString &, int) override {}
    void ponVisible(const QString &c, bool v) override;
    bool fichaActiva(int i) const override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The company's return as this editor read it (its rows and lines): a save and the
    // lock change are refused when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia();
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the page read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    // The return read again after a refusal: the line or member open is closed.
    void recarga();
    void construye();
    QWidget *construyeEntidad();
    QWidget *construyeRentas();
    QWidget *construyeSocios();
    void construyeAyudas(QBoxLayout *pie);
    void construyeFiltroLineas();
    // A boxed code list, hidden until asked for; its events come to this window.
    QListWidget *listaCodigos(QWidget *padre, const QString &marco, const QString &lista, QFrame *&pic);
    bool validaSocio(int campo, bool completa);
    void teclaSocio(QObject *caja, int &tecla);
    void muestraSocio();
    void vaciaSocio();
    bool eventoSocios(QObject *o, QEvent *e);
    // A page's grid: the focus shows its page and help; Enter edits its current row
    // while the toolbar's modify button is on (true: the key is taken).
    bool eventoGrid(QObject *o, QEvent *e, QWidget *grid, int pagina, const QString &ayuda, Qvtool *barra,
                    const std::function<void()> &edita);
    // The key of a line or member record about to be saved: this entity, new or the row's entry.
    void claveRegistro(Cls184 &r, int apunte) const;
    int apunteSocio() const;
    void cambioFicha();
    void teclaEntidad(txtLetras *caja, int &tecla);
    void teclaLinea(QObject *caja, int &tecla);
    bool validaLista(txtLetras *caja, bool completa, const QString &codigo);
    bool validaPais(txtLetras *caja, bool rechazaEspana);
    void aplicaCambioClave();
    void muestraImagen(bool mostrar);
    void construyeDesgloses(QGridLayout *g);
    int apunteActual() const;
    QString celda(int fila, const QString &col) const;
    void muestraDescripcion();

    QString condicionLineas_;
    QVariantList valoresLineas_;
    Claves184::Lista lista_;
    QStringList columnas_;
    QList<QVariantMap> filas_;
    bool abierta_ = false;
    bool abriendo_ = false;   // the window's first page being put up: its boxes pop no list
    // The box whose pick list the entity page shows (none).
    txtLetras *cajaListaEntidad() const;
    // Hides the open pick list, the focus back in its box.
    void cierraListas();
};
