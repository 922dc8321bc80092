/*
 * Builds four text boxes, two for companies and two for NIFs, and reaches them by an index that
 * caja translates. The constructor ties Enter and the search buttons to ValidaRangos, which may
 * rewrite a NIF box or refuse a company. Rangos reads the boxes as they stand and checks nothing,
 * so a caller validates first.
 */
#include "models/m347/win/rangos347.h"

#include "common/empresas.h"
#include "data/vnif.h"
#include "ui/controls/txtletras.h"

#include <QFormLayout>

Rangos347::Rangos347(const QString &ayudaEmpresa, const QString &ayudaNif, QWidget *parent)
    : QGroupBox(QStringLiteral("Rangos Listado"), parent)
{
    auto *form = new QFormLayout(this);
    auto nueva = [this](const QString &nombre, int longitud, bool lupa, const QString &ayuda) {
        auto *c = new txtLetras2(this);
        c->setObjectName(nombre);
        c->setMaxLength(longitud);
        c->setLupa(lupa);
        c->setToolTip(ayuda);
        return c;
    };
    txtEmpIni = nueva(QStringLiteral("txtEmpIni"), 4, false, ayudaEmpresa);
    txtEmpFin = nueva(QStringLiteral("txtEmpFin"), 4, false, ayudaEmpresa);
    TxtNifI = nueva(QStringLiteral("TxtNifI"), 15, true, ayudaNif);
    TxtNifF = nueva(QStringLiteral("TxtNifF"), 15, true, ayudaNif);
    form->addRow(QStringLiteral("Empresa Inicial..."), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final...."), txtEmpFin);
    form->addRow(QStringLiteral("N.I.F. Inicial........"), TxtNifI);
    form->addRow(QStringLiteral("N.I.F. Final........."), TxtNifF);
    for (int i = 0; i < 4; ++i) {
        txtLetras2 *c = caja(i);
        // Enter (13) is set to 0 through the reference when the box is refused. The NIF checks
        // return true in every case, so only the company boxes can hold the user back.
        connect(c, &CajaFamilia::KeyPress, this, [this, i](int, int &tecla) {
            if (tecla == 13 && !ValidaRangos(i))
                tecla = 0;
        });
    }
    for (int i = 0; i < 2; ++i) {
        txtLetras2 *c = caja(i);
        connect(c, &CajaFamilia::Lupa, this, [this, i, c](int) {
            c->setText(ElegirNif(c));
            ValidaRangos(i);
        });
    }
    Inicia();
}

txtLetras2 *Rangos347::caja(int i) const
{
    switch (i) {
    case 0: return TxtNifI;
    case 1: return TxtNifF;
    case 2: return txtEmpIni;
    default: return txtEmpFin;
    }
}

void Rangos347::Inicia()
{
    txtEmpIni->setText(QStringLiteral("1"));
    txtEmpFin->setText(QStringLiteral("9999"));
    TxtNifI->setText(QStringLiteral("000000000"));
    TxtNifF->setText(QStringLiteral("ZZZZZZZZZ"));
}

QString Rangos347::ElegirNif(txtLetras2 *c) { return Rel347::ElegirNif(c); }

bool Rangos347::ValidaRangos(int i, bool todas)
{
    if (todas) {
        // Stops at the first refusal, so the boxes after it are neither checked nor completed.
        for (int k = 0; k < 4; ++k)
            if (!ValidaRangos(k))
                return false;
        return true;
    }
    txtLetras2 *c = caja(i);
    if (i <= 1) {
        const QString t = c->text().trimmed();
        if (t.isEmpty()) {
            c->setText(ElegirNif(c));
        } else if (!(i == 1 && t.left(8) == QLatin1String("ZZZZZZZZ"))) {
            // The final box skips this when its text starts with eight Z, as the initial upper
            // limit "ZZZZZZZZZ" does: it is a limit, not a NIF to complete.
            Vnif v;
            v.setNIF(t);
            c->setText(v.Validar(t));
        }
        return true;
    }
    if (!ComunMod::CompruebaEmpresa(c, false)) {
        c->setFocus();
        return false;
    }
    return true;
}

Rel347::Rangos Rangos347::Rangos() const
{
    // Text that is not a number gives company 0, as toLong does on failure.
    return {TxtNifI->text().trimmed(), TxtNifF->text().trimmed(), txtEmpIni->text().trimmed().toLong(),
            txtEmpFin->text().trimmed().toLong()};
}
