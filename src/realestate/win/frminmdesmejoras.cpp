/*
 * Edits up to three improvements of a property for the year, plus a remainder line, and stores
 * them in the refcatdateco row of that reference, year and holder. The first show loads that row
 * and enables the boxes that may be filled. Enter in an account box validates or picks the
 * account, then fills the rest of its row from the accounting tables; Enter in the NIF, date,
 * amount and days boxes validates them. Aceptar totals the amounts and writes the row, Salir
 * leaves with Tag set to "ESC". Referencia, NifComu, ValorPrin and ValoresMascara7 are read here
 * but not set, so they need their values before the window is shown.
 */
#include "realestate/win/frminmdesmejoras.h"

#include "bridge/inmuebles.h"
#include "codelists/elegir.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/modctrl.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int ano() { return Inmuebles::Ejercicio(); }
// Connection of refcatdateco, both to read and to write; amortiza and diario are queried through
// empresa().
QString origen() { return Mmain::Valores().ConnOrigen; }
QString empresa() { return Mmain::Valores().ConnEmpresa; }

// An empty box may give an invalid date or the zero date; both become a null QDate, so a caller
// needs to test isValid() alone.
QDate fechaCaja(const txtFec *f)
{
    const QDate d = f->Fecha();
    return (!d.isValid() || txtFec::EsFechaCero(d)) ? QDate() : d;
}

// The same for a database value: the zero date becomes a null QDate before it reaches DiasMejora
// or a date box.
QDate fechaValor(const Valor &v)
{
    const QDate d = QvaRCom::NuloAFecha(v);
    return QvaRCom::EsFechaCero(d) ? QDate() : d;
}

}

frmInmDesMejoras::frmInmDesMejoras(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInmDesMejoras"));
    setWindowTitle(QStringLiteral("Mejoras del año actual."));
    construye();
}

frmInmDesMejoras::~frmInmDesMejoras() = default;

// Rows count from 0 to 2 here, while the table's columns count from 1: txtCta(0) is bound to
// CtaRefMejora1. The boxes are found by the names construye gives them, and another index gives
// null.
txtLetras *frmInmDesMejoras::txtCta(int i) const { return findChild<txtLetras *>(QStringLiteral("txtCta(%1)").arg(i)); }
txtLetras *frmInmDesMejoras::txtNif(int i) const { return findChild<txtLetras *>(QStringLiteral("txtNif(%1)").arg(i)); }
txtFec *frmInmDesMejoras::txtFec_(int i) const { return findChild<txtFec *>(QStringLiteral("txtFec(%1)").arg(i)); }
txtNum *frmInmDesMejoras::txtImp(int i) const { return findChild<txtNum *>(QStringLiteral("txtImp(%1)").arg(i)); }
txtNum *frmInmDesMejoras::txtDias(int i) const { return findChild<txtNum *>(QStringLiteral("txtDias(%1)").arg(i)); }
txtLetras *frmInmDesMejoras::txtDescr(int i) const
{
    return findChild<txtLetras *>(QStringLiteral("txtDescr(%1)").arg(i));
}
QToolButton *frmInmDesMejoras::cmbBorrar(int i) const
{
    return findChild<QToolButton *>(QStringLiteral("cmbBorrar(%1)").arg(i));
}

void frmInmDesMejoras::Borrar(int fila)
{
    if (!Edition::actual().es2020())
        return;
    // The rows below go too, because an account needs the one above it: Borrar(1) blanks rows 1
    // and 2 and keeps row 0. The table changes only when Aceptar saves.
    for (int i = fila; i < 3; ++i) {
        txtCta(i)->clear();
        txtNif(i)->clear();
        txtFec_(i)->setFecha(QDate());
        txtDescr(i)->clear();
        txtImp(i)->setValor(0);
        txtDias(i)->setValor(0);
    }
}

void frmInmDesMejoras::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *pic = new QWidget(this);
    // carga and GrabaDatos hand this name to ModCtrl1 to load, blank and collect the boxes, which
    // are tied to their columns by their data field.
    pic->setObjectName(QStringLiteral("PicDat"));
    auto *g = new QGridLayout(pic);
    g->setContentsMargins(0, 0, 0, 0);
    const char *cabeceras[] = {"Cuenta contable", "N.I.F.", "Fecha", "Importe", "Días", "Descripción"};
    for (int c = 0; c < 6; ++c)
        g->addWidget(new QLabel(QString::fromUtf8(cabeceras[c]), pic), 0, c + 1);
    auto letras = [pic](const QString &nombre, const QString &campo, int largo) {
        auto *t = new txtLetras(pic);
        t->setObjectName(nombre);
        t->setDataField(campo);
        if (largo > 0)
            t->setMaxLength(largo);
        return t;
    };
    // The decimals choose the kind of box: 2 makes an amount with 15 integer digits, 0 makes a day
    // count of three digits that stops at 366, a leap year.
    auto numero = [pic](const QString &nombre, const QString &campo, int decimales) {
        auto *n = new txtNum(pic);
        n->setObjectName(nombre);
        n->setDataField(campo);
        n->setDecimales(decimales);
        n->setEnteros(decimales ? 15 : 3);
        n->setNegativos(false);
        if (!decimales)
            n->setLimite(366);
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto *cta = letras(QStringLiteral("txtCta(%1)").arg(i), QStringLiteral("CtaRefMejora") + n, 11);
        auto *nif = letras(QStringLiteral("txtNif(%1)").arg(i), QStringLiteral("NifRefMejora") + n, 15);
        auto *fec = new txtFec(pic);
        fec->setObjectName(QStringLiteral("txtFec(%1)").arg(i));
        fec->setDataField(QStringLiteral("FecRefMejora") + n);
        auto *imp = numero(QStringLiteral("txtImp(%1)").arg(i), QStringLiteral("ImpRefMejora") + n, 2);
        auto *dias = numero(QStringLiteral("txtDias(%1)").arg(i), QStringLiteral("DiasRefMejora") + n, 0);
        auto *des = letras(QStringLiteral("txtDescr(%1)").arg(i), QStringLiteral("DescRefMejora") + n, 100);
        g->addWidget(new QLabel(QStringLiteral("Mejora ") + n, pic), i + 1, 0);
        int c = 1;
        for (QWidget *w : std::initializer_list<QWidget *>{cta, nif, fec, imp, dias, des})
            g->addWidget(w, i + 1, c++);
        // The 2020 edition's delete icon of the row.
        auto *borrar = new QToolButton(this);
        borrar->setObjectName(QStringLiteral("cmbBorrar(%1)").arg(i));
        borrar->setIcon(QIcon(Imagenes::Lbot(6)));
        borrar->setAutoRaise(true);
        // Clicking the icon leaves the focus in the box being edited, and Tab passes over it.
        borrar->setFocusPolicy(Qt::NoFocus);
        borrar->setVisible(Edition::actual().es2020());
        g->addWidget(borrar, i + 1, c);
        connect(borrar, &QToolButton::clicked, this, [this, i]() { Borrar(i); });
        // Key 13 is Enter. ValidaDatos comes first because it may expand, clear or replace the
        // account, so the text is read again for CargaDatosCuenta. After a failed check the key is
        // zeroed through its reference, so the box that raised the signal no longer sees Enter.
        connect(cta, &CajaFamilia::KeyDown, this, [this, i, cta](int, int &tecla, int) {
            if (tecla != 13)
                return;
            if (ValidaDatos(0, i))
                CargaDatosCuenta(cta->text(), i);
            else
                tecla = 0;
        });
        // Numbers the boxes as the cases of ValidaDatos: NIF 1, date 2, amount 3, days 4. The
        // order of this list and that switch must change together; k gives each handler its own
        // copy of the number.
        int campo = 1;
        for (CajaFamilia *w : std::initializer_list<CajaFamilia *>{nif, fec, imp, dias}) {
            const int k = campo++;
            connect(w, &CajaFamilia::KeyDown, this, [this, i, k](int, int &tecla, int) {
                if (tecla == 13 && !ValidaDatos(k, i))
                    tecla = 0;
            });
        }
    }
    g->addWidget(new QLabel(QStringLiteral("Resto de las mejoras del ejercicio (cumplimentación manual)"), pic), 4, 0, 1, 4);
    txtImpResto = numero(QStringLiteral("txtImpResto"), QStringLiteral("ImpRefMejoraR"), 2);
    txtDiasResto = numero(QStringLiteral("txtDiasResto"), QStringLiteral("DiasRefMejoraR"), 0);
    g->addWidget(txtImpResto, 4, 4);
    g->addWidget(txtDiasResto, 4, 5);
    raiz->addWidget(pic);
    // Hidden store for the value that ValidaNif takes and hands back, kept from one NIF check to
    // the next. Being outside PicDat, it is not one of the row's fields.
    txtndir = new txtLetras(this);
    txtndir->setObjectName(QStringLiteral("txtndir"));
    txtndir->hide();

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    cmdAceptar = new QvBoton(QStringLiteral("&Grabar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdSalir = new QvBoton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    // In a QDialog an auto-default button is clicked by Enter in another control; here Enter has
    // to validate the box instead.
    cmdAceptar->setAutoDefault(false);
    cmdSalir->setAutoDefault(false);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdSalir);
    raiz->addLayout(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmInmDesMejoras::Aceptar);
    connect(cmdSalir, &QPushButton::clicked, this, &frmInmDesMejoras::Salir);
    resize(1000, 230);
}

void frmInmDesMejoras::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once per window: loading again on a later show would overwrite what was typed.
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
}

void frmInmDesMejoras::carga()
{
    try {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?"),
                       {ano(), Referencia, NifComu}, origen());
        if (!rs.Eof())
            ModCtrl1::CargaControles(this, rs, QStringLiteral("PicDat"));
        else
            ModCtrl1::LimpiaControles(this, QStringLiteral("PicDat"), true, false);
        ModSQL::CierraRs(rs);
        // Needs the accounts already in their boxes, since they decide what is enabled.
        HabilitaMejoras();
        QStringList otras;
        Recordset o;
        // Gathers the improvement accounts the same holder has under other references this year,
        // blanks left out, as one comma-separated text. SqlCuentasMejora uses it to keep an
        // account already given to another property out of the list. The parameters follow this
        // query's own order: year, holder, reference.
        ModSQL::AbreRs(o,
                       QStringLiteral("SELECT ctarefmejora1, ctarefmejora2, ctarefmejora3 FROM refcatdateco "
                                      "WHERE ejer = ? AND nif = ? AND ref <> ?"),
                       {ano(), NifComu, Referencia}, origen());
        for (; !o.Eof(); o.MoveNext())
            for (int c = 0; c < 3; ++c) {
                const QString cta = QvaRCom::NuloACadena(o.campo(c)).trimmed();
                if (!cta.isEmpty())
                    otras << cta;
            }
        ModSQL::CierraRs(o);
        cuentasOtrasRef_ = otras.join(QLatin1Char(','));
    } catch (const ErrorSql &) {
    }
}

// Keeps the rows filled from the top down without gaps. It works from the account texts, so it has
// to run after any step that loads or changes one; the first account stays enabled as the way in.
void frmInmDesMejoras::HabilitaMejoras()
{
    txtCta(0)->setEnabled(true);
    // Top to bottom, because each step may empty the account the next one tests. With account 0
    // blank and 1 and 2 filled, row 1 is cleared first, and row 2 then finds nothing above it and
    // is cleared too.
    for (int i = 1; i < 3; ++i) {
        const bool habil = !txtCta(i - 1)->text().trimmed().isEmpty();
        txtCta(i)->setEnabled(habil);
        if (!habil)
            txtCta(i)->clear();
    }
    // Runs once the accounts are settled: a row left without one loses its other data as well as
    // being disabled, so no stale amount stays behind.
    for (int i = 0; i < 3; ++i) {
        const bool hay = !txtCta(i)->text().trimmed().isEmpty();
        for (QWidget *w : std::initializer_list<QWidget *>{txtNif(i), txtFec_(i), txtImp(i), txtDias(i), txtDescr(i)})
            w->setEnabled(hay);
        if (!hay) {
            txtNif(i)->clear();
            txtDescr(i)->clear();
            txtFec_(i)->setFecha(QDate());
            txtImp(i)->setValor(0);
            txtDias(i)->setValor(0);
        }
    }
    // The remainder is for improvements beyond the three rows, so it opens when the third account
    // is filled and goes back to zero otherwise.
    const bool resto = !txtCta(2)->text().trimmed().isEmpty();
    txtImpResto->setEnabled(resto);
    txtDiasResto->setEnabled(resto);
    if (!resto) {
        txtImpResto->setValor(0);
        txtDiasResto->setValor(0);
    }
}

// Builds the query of the account picker: assets registered within the year whose account belongs
// to the property's mask and is not in use elsewhere. The values go into valores in the order of
// the question marks, the two dates first and then one per account condition, so both must be
// extended together.
QString frmInmDesMejoras::SqlCuentasMejora(int fila, QVariantList &valores) const
{
    QStringList excluidas;
    if (!cuentasOtrasRef_.isEmpty())
        excluidas << cuentasOtrasRef_;
    // Leaves out the accounts of the other rows, but not the one of the row being chosen.
    for (int i = 0; i < 3; ++i)
        if (i != fila && !txtCta(i)->text().trimmed().isEmpty())
            excluidas << txtCta(i)->text().trimmed();
    if (!ValorPrin.trimmed().isEmpty())
        excluidas << ValorPrin.trimmed();
    const QString excluido = excluidas.join(QLatin1Char(','));
    valores = {QDate(ano(), 1, 1), QDate(ano(), 12, 31)};
    QStringList condiciones;
    // With the mask "2210001,2210002,2210003" and 2210002 in another row, two conditions remain
    // and valores holds four entries: two dates and two accounts.
    for (const QString &c : ValoresMascara7.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString cta = c.trimmed();
        if (cta.isEmpty() || excluido.contains(cta))
            continue;
        condiciones << QStringLiteral("amo_cta = ?");
        valores << cta;
    }
    QString sql = QStringLiteral("SELECT amo_cta AS Cuenta, amo_des AS Descripción, amo_fec AS Fecha, amo_ctable AS "
                                 "Importe FROM amortiza WHERE amo_invsub = 'I' AND amo_cla = 2 AND amo_fec BETWEEN ? AND ?");
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" AND (") + condiciones.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return sql;
}

// Returns the row's account, asking for it when the box is empty; a typed account skips the
// picker. The picker receives the box itself as its control, so the choice is read from there, and
// an empty result means nothing was chosen.
QString frmInmDesMejoras::EligeCuentaMejora(int fila)
{
    txtLetras *caja = txtCta(fila);
    if (caja->text().trimmed().isEmpty()) {
        PeticionElegir p;
        p.sSql = SqlCuentasMejora(fila, p.sParametros);
        p.CString = empresa();
        p.cControl = caja;
        p.Orden = 0;
        p.Crear = false;
        p.Cabecera = QStringLiteral("Selección de Subcuenta");
        p.mAlinea = QStringLiteral("I,I");
        Elegir::Muestra(p);
    }
    // Looks up the description with the picker's own filter on amortiza, for a typed account as
    // well as a chosen one. It travels in the box's Tag, from which ValidaDatos copies it to
    // txtDescr.
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT amo_cta, amo_des FROM amortiza WHERE amo_invsub = 'I' AND amo_cla = 2 "
                                  "AND amo_fec BETWEEN ? AND ? AND amo_cta = ?"),
                   {QDate(ano(), 1, 1), QDate(ano(), 12, 31), caja->text().trimmed()}, empresa());
    if (!rs.Eof())
        caja->setTag(QvaRCom::NuloACadena(rs[QStringLiteral("amo_des")]));
    ModSQL::CierraRs(rs);
    return caja->text();
}

// Checks one box of a row, numbered as in construye, and tells whether Enter may go on. A failure
// moves the focus to the box to be corrected. The NIF, date, amount and days checks accept a
// disabled box, since it belongs to a row without an account.
bool frmInmDesMejoras::ValidaDatos(int campo, int fila)
{
    // An empty text moves the focus without showing a message.
    auto falla = [](const QString &texto, QWidget *foco) {
        if (!texto.isEmpty())
            ComunI::Mensaje(texto, ComunI::vbInformation);
        foco->setFocus();
        return false;
    };
    try {
        switch (campo) {
        case 0: {
            txtLetras *caja = txtCta(fila);
            // The focus goes to the account above, which has to be filled first.
            if (fila > 0 && txtCta(fila - 1)->text().trimmed().isEmpty())
                return falla(QStringLiteral("Debe cubrir antes la cuenta anterior."), txtCta(fila - 1));
            QString cta = caja->text().trimmed();
            if (!cta.isEmpty()) {
                // The call may change cta, so it is written back to the box before the mask is
                // consulted.
                ComunI::ExpandeCuenta(cta, QString());
                caja->setText(cta);
            }
            if (ValoresMascara7.trimmed().isEmpty())
                return falla(QStringLiteral("No existen valores de máscaras. Revise la configuración de máscaras del "
                                            "inmueble."),
                             caja);
            // An account outside the mask is not a failure yet: the box is emptied, and
            // EligeCuentaMejora, finding it blank, opens the picker. A box left blank gets there
            // too, because contains() is true for an empty text.
            if (!ValoresMascara7.contains(caja->text().trimmed())) {
                ComunI::Mensaje(QStringLiteral("El valor de la cuenta no se encuentra en la máscara."),
                                ComunI::vbInformation);
                caja->clear();
            }
            const QString elegida = EligeCuentaMejora(fila).trimmed();
            // Tested after the picker so that it covers a chosen account as well as a typed one.
            if (!elegida.isEmpty() && elegida == ValorPrin.trimmed())
                return falla(QStringLiteral("El valor introducido no es correcto. Pertenece a la cuenta contable de la "
                                            "referencia principal."),
                             caja);
            if (elegida.isEmpty())
                return falla(QString(), caja);
            txtDescr(fila)->setText(caja->Tag());
            // With the account now in place, this opens the other boxes of the row and the account
            // of the next.
            HabilitaMejoras();
            return true;
        }
        case 1: {
            txtLetras *caja = txtNif(fila);
            // The NIF may stay blank; it is checked once something is typed.
            if (!caja->isEnabled() || caja->text().trimmed().isEmpty())
                return true;
            QString nif = caja->text();
            QString nombre;
            QString ndir = txtndir->text();
            // ValidaNif works on local copies; the NIF and ndir go back to their boxes whether or
            // not it passes, while the name is not used.
            const bool ok = ModComImpConKex::ValidaNif(nif, nombre, ndir);
            caja->setText(nif);
            txtndir->setText(ndir);
            return ok ? true : falla(QString(), caja);
        }
        case 2:
            if (txtFec_(fila)->isEnabled() && !fechaCaja(txtFec_(fila)).isValid())
                return falla(QStringLiteral("Debe cubrir el campo de fecha."), txtFec_(fila));
            return true;
        case 3:
            // Zero counts as not filled.
            if (txtImp(fila)->isEnabled() && txtImp(fila)->Valor() == 0)
                return falla(QStringLiteral("Debe cubrir el campo del importe."), txtImp(fila));
            return true;
        case 4:
            if (txtDias(fila)->isEnabled() && txtDias(fila)->Valor() == 0)
                return falla(QStringLiteral("Debe cubrir el campo de los días."), txtDias(fila));
            return true;
        default:
            return true;
        }
    } catch (const ErrorSql &) {
        return false;
    }
}

void frmInmDesMejoras::CargaDatosCuenta(const QString &cuenta, int fila)
{
    // The 2020 edition takes the supplier from the register too, class 2 assets
    // only, and looks nothing up in the journal.
    const bool delRegistro = Edition::actual().es2020();
    try {
        if (!delRegistro) {
            Recordset rs;
            // The supplier's NIF comes from a journal line whose account begins with 472 and whose
            // counterpart is this account, in this year or the one before. Finding none brings a
            // message asking for the NIF, and the rest of the row is still loaded.
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT dia_nif FROM diario WHERE SUBSTR(dia_cuent, 1, 3) = '472' AND "
                                          "dia_ctacv = ? AND (ejer = ? OR ejer = ?)"),
                           {cuenta.trimmed(), ano(), ano() - 1}, empresa());
            if (!rs.Eof())
                txtNif(fila)->setText(QvaRCom::NuloACadena(rs[QStringLiteral("dia_nif")]).trimmed());
            else
                ComunI::Mensaje(QStringLiteral("No se ha localizado la contabilización en el diario, debe rellenar el "
                                               "NIF manualmente para la mejora ")
                                    + QString::number(fila + 1),
                                ComunI::vbInformation);
            ModSQL::CierraRs(rs);
        }

        const QString conn = empresa();
        // SQL expression for the year of the asset's date. The joins compare it with ejer, which
        // the WHERE sets to the current year, so an asset dated in another year gives no row.
        const QString anioAlta = Dialecto::anio(conn, QStringLiteral("a.amo_fec"));
        const QString nifExp = delRegistro ? QStringLiteral(", a.amo_nifexp") : QString();
        const QString clase = delRegistro ? QStringLiteral("a.amo_cla = 2 AND ") : QString();
        // The %n places take pieces of SQL built here: %1 the year, %2 the supplier column, %3 the
        // class condition. The account goes in as a parameter. Both variants need the same three
        // parameters in the same order and must supply ram_baj, amo_fec, amo_baja and amo_ctable;
        // the first gets ram_baj by renaming e.fecf.
        QString sql;
        if (Mmain::Valores().Apli == QLatin1String("C"))
            sql = QStringLiteral("SELECT e.emp, e.fecf AS ram_baj, a.amo_cen, a.amo_fec, a.amo_baja, a.amo_ctable%2 "
                                 "FROM zavoruzadi.ejerconta e INNER JOIN amortiza a ON e.ejer = %1 "
                                 "WHERE %3e.emp = ? AND e.ejer = ? AND a.amo_cta = ?")
                      .arg(anioAlta, nifExp, clase);
        else
            sql = QStringLiteral("SELECT r.ram_emp, r.ram_cod, r.ram_baj, a.amo_cen, a.amo_fec, a.amo_baja, a.amo_ctable%2 "
                                 "FROM zavoruzadi.ramas r INNER JOIN amortiza a ON r.ram_cod = a.amo_cen "
                                 "AND r.ejer = %1 WHERE %3r.ram_emp = ? AND r.ejer = ? AND a.amo_cta = ?")
                      .arg(anioAlta, nifExp, clase);
        Recordset a;
        ModSQL::AbreRs(a, sql, {Mmain::Valores().EmpresaActual, ano(), cuenta.trimmed()}, conn);
        // The row's date, amount and days stay as they were, to be typed by hand.
        if (a.Eof()) {
            ComunI::Mensaje(QStringLiteral("No se han encontrado datos para el cálculo de los días."),
                            ComunI::vbInformation);
        } else {
            if (delRegistro)
                txtNif(fila)->setText(QvaRCom::NuloACadena(a[QStringLiteral("amo_nifexp")]).trimmed());
            txtImp(fila)->setValor(QvaRCom::NuloACero(a[QStringLiteral("amo_ctable")]).aNumero());
            // One date serves the day count and the date box. The count also depends on the
            // asset's own end date, on ram_baj and on the year.
            const QDate inicio = fechaValor(a[QStringLiteral("amo_fec")]);
            txtDias(fila)->setValor(Inmuebles::DiasMejora(inicio, fechaValor(a[QStringLiteral("amo_baja")]),
                                                          fechaValor(a[QStringLiteral("ram_baj")]), ano()));
            txtFec_(fila)->setFecha(inicio);
        }
        ModSQL::CierraRs(a);
    } catch (const ErrorSql &) {
    }
}

double frmInmDesMejoras::TotalMejoras() const
{
    double total = txtImpResto->Valor();
    // The 2020 edition counts only the rows that carry an account.
    const bool soloConCuenta = Edition::actual().es2020();
    // With a remainder of 50, rows of 100 and 200 with accounts and a third of 30 without one, the
    // 2020 edition gives 350 and the others 380.
    for (int i = 0; i < 3; ++i)
        if (!soloConCuenta || !txtCta(i)->text().trimmed().isEmpty())
            total += txtImp(i)->Valor();
    return total;
}

void frmInmDesMejoras::GrabaDatos()
{
    // Repeats the rule of HabilitaMejoras, because an account can be blanked without pressing
    // Enter and that method then has not run. One row without an account is enough to zero the
    // remainder, so it is saved only when all three are filled.
    for (int i = 2; i >= 0; --i) {
        if (!txtCta(i)->text().trimmed().isEmpty())
            continue;
        txtNif(i)->clear();
        txtDescr(i)->clear();
        txtFec_(i)->setFecha(QDate());
        txtImp(i)->setValor(0);
        txtDias(i)->setValor(0);
        txtImpResto->setValor(0);
        txtDiasResto->setValor(0);
    }
    // The year's row receives what was typed; a row without year does not stand for it.
    Inmuebles::AseguraFilaEjercicio(Referencia, NifComu);
    // Addresses the row by the same reference, year and holder that carga reads, after the call
    // above has made sure it exists. MejorasAct receives TotalImporte, which Aceptar must have
    // computed before.
    const ModSQL::Sentencia s = ModCtrl::SentenciaGrabacion(
        QStringLiteral("refcatdateco"), false, ModCtrl1::CamposControles(this, QStringLiteral("PicDat"), QString(), false),
        {{QStringLiteral("Ref"), QStringLiteral("C"), Referencia}, {QStringLiteral("Ejer"), QStringLiteral("N"), ano()},
         {QStringLiteral("Nif"), QStringLiteral("C"), NifComu},
         {QStringLiteral("MejorasAct"), QStringLiteral("N"), TotalImporte}},
        QStringLiteral("ref = ? AND ejer = ? AND nif = ?"), {Referencia, ano(), NifComu});
    ModSQL::EjecutaSql(s, origen());
}

// An empty Tag tells the opener the window was not left through Salir. The total is taken before
// GrabaDatos, which stores it. After a database error the window stays open with what was typed.
void frmInmDesMejoras::Aceptar()
{
    Tag.clear();
    TotalImporte = TotalMejoras();
    try {
        GrabaDatos();
    } catch (const ErrorSql &) {
        return;
    }
    accept();
}

// Leaves without writing to the table; "ESC" in Tag marks the exit as a cancellation.
void frmInmDesMejoras::Salir()
{
    Tag = QStringLiteral("ESC");
    done(QDialog::Rejected);
}

// Escape and the window's close button reach QDialog through reject(), so they also leave "ESC" in
// Tag. Salir ends with done() because calling reject() there would come back here without end.
void frmInmDesMejoras::reject() { Salir(); }

void frmInmDesMejoras::keyPressEvent(QKeyEvent *e)
{
    if (!VentanasInmuebles::TomaTecla(e))
        QDialog::keyPressEvent(e);
}

void frmInmDesMejoras::keyReleaseEvent(QKeyEvent *e)
{
    // Page Down saves as the Grabar button does, but on release, its press having been taken in
    // keyPressEvent.
    if (VentanasInmuebles::AvPagSoltada(e)) {
        Aceptar();
        return;
    }
    QDialog::keyReleaseEvent(e);
}
