/*
 * Carries out the actions of the editor of a one-row return: toolbar events, the close of the
 * window and clicks on the foot links lead here, and the record is reached through the virtual
 * functions of the model's editor. Saves and lock changes pass through guardado, which works with
 * copia_ and loads the period again when a refused write asks for it. The actions that write catch
 * ErrorSql themselves and stop there. The constructor builds no controls, so construyeBarra and
 * construyePie have to be called separately.
 */
#include "models/comun/win/editor_declaracion.h"

#include "bridge/rutinas_hermanos.h"
#include "bridge/win/bloquea_modelo.h"
#include "common/ejecuta_modelos.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "models/comun/borrado.h"
#include "models/comun/clsdeclaracion.h"
#include "models/comun/win/cabecera_periodo.h"
#include "models/comun/win/cambios_editor.h"
#include "models/comun/win/escrituras_editor.h"
#include "ui/controls/qvtool.h"
#include "ui/win/frmverhis.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>

EditorDeclaracion::EditorDeclaracion(const QString &modelo, QWidget *parent) : QWidget(parent), modelo_(modelo)
{
    setObjectName(QStringLiteral("Frm") + modelo);
    setWindowTitle(QStringLiteral("Modificación Modelo ") + modelo);
}

// Calls the virtual conBorrador, so it has to run once the derived part exists; from this class's
// constructor the base answer, true, would be used.
void EditorDeclaracion::construyeBarra()
{
    Qvtool1 = CabeceraPeriodo::Barra(this, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"),
                                     QStringLiteral("Posicionarse en un Trimestre y empresa especificado"));
    Qvtool1->setExtra(3, QStringLiteral("Borrador"), QString(), 7);
    Qvtool1->setBotonVisible(Qvtool::Extra3, conBorrador());
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvBorrar: Borra(); break;
        case Qvtool::EvImprimir: ListaModelo(true); break;
        // The focus goes back to the first box whether or not the save worked.
        case Qvtool::EvGrabar: Grabar(); foco(); break;
        case Qvtool::EvCerrar: close(); break;
        case Qvtool::EvAnterior: CambiaDeclarante(false); break;
        case Qvtool::EvSiguiente: CambiaDeclarante(true); break;
        case Qvtool::EvExtra1: ListaModelo(false); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        case Qvtool::EvExtra3: Borrador(); break;
        default: break;
        }
    });
}

void EditorDeclaracion::construyePie()
{
    ImgsBloqueo = ModComImpConKex::CreaImagenesBloqueo(this);
    CabeceraPeriodo::EnlacesPie(this, ImgBloqueo, LblBloqueo, LblHist);
}

bool EditorDeclaracion::anadir() const { return declaracion().Anadir; }
bool EditorDeclaracion::bloqueado() const { return declaracion().Bloqueado; }

void EditorDeclaracion::foco()
{
    if (QWidget *w = primeraCaja())
        w->setFocus();
}

void EditorDeclaracion::closeEvent(QCloseEvent *e)
{
    CambiosEditor::Cierra(e, PuedeDejar());
}

// Modificado falls only after the write succeeded, so a failed save does not clear it here.
// trasGrabar runs before that and still sees the old flag.
bool EditorDeclaracion::Grabar()
{
    if (bloqueado())
        return false;
    try {
        if (!guardado([&] { grabaRegistro(); }))
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    trasGrabar();
    Modificado = false;
    return true;
}

void EditorDeclaracion::leeCopia(int per)
{
    try {
        copia_.Lee(modelo_, ComunI::TablaModelo(modelo_), ComunI::ClaveModelo(modelo_, Emp, per));
    } catch (const ErrorSql &) {
    }
}

bool EditorDeclaracion::guardado(const std::function<void()> &graba)
{
    if (!CambiosEditor::GrabaGuardada(copia_, graba, [this] { CargaPeriodo(periodo()); }))
        return false;
    // When no stored row had been read before this save, the copy is taken now, so the next save
    // has one to compare with.
    if (!copia_.leida())
        leeCopia(periodo());
    return true;
}

bool EditorDeclaracion::PuedeDejar()
{
    // A locked return counts as unchanged: Grabar returns false for it, so a save offered here
    // could not succeed.
    return CambiosEditor::PuedeDejar(Modificado && !bloqueado(), [this] { return Grabar(); });
}

void EditorDeclaracion::Genera()
{
    if (!PuedeDejar())
        return;
    // Both ends of the range are the company shown, held in locals so that the call cannot alter
    // Emp through them.
    long desde = Emp, hasta = Emp;
    ComunI::GeneraModelos(desde, hasta, periodo(), true, modelo_, QStringLiteral("T"), QStringLiteral("T"));
    MuestraEmpresa();
}

void EditorDeclaracion::RegistraEscrituras(const QString &ventana)
{
    // The cast is not checked at run time, so ventana must be the name of a window derived from
    // this class.
    EscriturasEditor::Registra(ventana, QStringLiteral("Grabar"), [](QWidget *w) { static_cast<EditorDeclaracion *>(w)->Grabar(); });
    EscriturasEditor::Registra(ventana, QStringLiteral("AlternaBloqueo"),
                               [](QWidget *w) { static_cast<EditorDeclaracion *>(w)->AlternaBloqueo(); });
}

void EditorDeclaracion::Borra()
{
    const int p = periodo();
    antesDeBorrar(p);
    const ComunMod::ResultadoBorrado r = ComunMod::Borra(ComunMod::PeticionEditor(modelo_, Emp, p, QStringLiteral("T")));
    if (!r.borradas.isEmpty()) {
        // What went: from the first period deleted on (a return refused stays with what is its).
        int desde = 0;
        // Finds the lowest deleted period, with 0 standing for none yet. Deleted periods 3, 2 and
        // 4 give 2; a key without a period is passed over, and if no key has one, trasBorrar gets
        // the period shown.
        for (const ClaveDeclaracion &k : r.borradas)
            if (k.per && (desde == 0 || *k.per < desde))
                desde = *k.per;
        trasBorrar(desde != 0 ? desde : p);
    }
    // When nothing was done and nothing was refused, the boxes stay as they are.
    if (r.hecho || !r.rechazadas.isEmpty())
        CargaPeriodo(p);
    foco();
}

void EditorDeclaracion::ListaModelo(bool borrador)
{
    if (Modificado)
        Grabar();
    long desde = Emp, hasta = Emp;
    int p = periodo();
    QString mensu = QStringLiteral("T"), fichero;
    if (ComunI::ListaModelos(desde, hasta, p, true, modelo_, true, mensu, fichero, borrador))
        CargaPeriodo(periodo());
    foco();
}

void EditorDeclaracion::AlternaBloqueo()
{
    // Taken before the change, because the guarded write replaces Bloqueado, while the question,
    // the value written and the final message all depend on the former state.
    const bool estaba = bloqueado();
    // A filed return is not unlocked without saying so.
    try {
        if (estaba && !ComunI::ConfirmaDesbloqueo(Emp, modelo_, periodo(), QString()))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    try {
        if (!guardado([&] {
                ClsDeclaracion &r = declaracion();
                // A locked return asks for "N" and an open one for "S"; the record keeps the state
                // that CambiaBloqueo returns, not the one asked for.
                r.Bloqueado = ComunI::CambiaBloqueo(estaba ? QStringLiteral("N") : QStringLiteral("S"), r.Emp, modelo_,
                                                    r.Per, QString());
            }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    ComunI::Mensaje(estaba ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"), ComunI::vbInformation);
    ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
    HabilitaBotones(!anadir());
}

void EditorDeclaracion::VerHistorial()
{
    ComunMod::VerHistorial(modelo_, int(Emp), nombreEmpresa(), periodo(), false);
}

bool EditorDeclaracion::eventFilter(QObject *o, QEvent *e)
{
    const auto bloqueo = [this] { AlternaBloqueo(); };
    CabeceraPeriodo::Clic(o, e, {{ImgBloqueo, bloqueo}, {LblBloqueo, bloqueo}, {LblHist, [this] { VerHistorial(); }}});
    // The event goes on to QWidget even after a click on a link has been handled.
    return QWidget::eventFilter(o, e);
}
