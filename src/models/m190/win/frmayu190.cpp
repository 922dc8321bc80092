/*
 * Shows a fixed help text in five labels, a heading and four pieces of text; no record is read or
 * written. The constructor builds and stacks the labels, taking the last one's text from
 * TextoHijos, and releasing Esc closes the dialog.
 */
#include "models/m190/win/frmayu190.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmAyu190::frmAyu190(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAyu190"));
    setWindowTitle(QStringLiteral("Ayuda"));
    lblTit = new QLabel(QStringLiteral("CÓMPUTO DE LOS 3 PRIMEROS HIJOS"), this);
    lblTit->setObjectName(QStringLiteral("lblTit"));
    QFont f = lblTit->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTit->setFont(f);
    lblTit->setAlignment(Qt::AlignCenter);
    // Wrapping lets the long sentences fold to the width of the dialog.
    const auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setWordWrap(true);
        return l;
    };
    Label1 = etiqueta("Label1", QStringLiteral("Datos referidos a la proporción en la que ha sido computado, a efectos de determinar el "
                                               "tipo de retención, cada uno de los tres primeros hijos o descendientes del perceptor,"));
    Label3 = etiqueta("Label3", QStringLiteral("ordenados de mayor a menor según su edad,"));
    Label4 = etiqueta("Label4", QStringLiteral("de los previamente incluidos en los"));
    // Built here: the texts of the three children.
    QString t = TextoHijos();
    // TextoHijos ends its lines with CR LF, while a label needs only the line feed.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Label5 = etiqueta("Label5", t);
    // The first three labels read as one sentence.
    auto *v = new QVBoxLayout(this);
    // A gap here would make the sentence split over three labels look like separate paragraphs.
    v->setSpacing(0);
    v->addWidget(lblTit);
    v->addSpacing(10);
    for (QLabel *l : {Label1, Label3, Label4, Label5})
        v->addWidget(l);
    // Takes up spare height, which keeps the text together at the top.
    v->addStretch(1);
    setMinimumWidth(560);
}

// Starts in lower case because it continues the sentence Label4 leaves open.
QString frmAyu190::TextoHijos()
{
    const QString fin = QStringLiteral("\r\n");
    QString t = QStringLiteral("campos: \"< 3 años y Resto\".") + fin + fin;
    // Ordinal and word for each child. The ordinal sign is not ASCII, hence fromUtf8 below; the
    // first pair gives "Hijo 1.º: Se indicará si el primer hijo".
    const char *const hijos[3][2] = {{"1.º", "primer"}, {"2.º", "segundo"}, {"3.º", "tercer"}};
    for (const auto &h : hijos) {
        t += QStringLiteral("Hijo ") + QString::fromUtf8(h[0]) + QStringLiteral(": Se indicará si el ") + QString::fromUtf8(h[1])
           + QStringLiteral(" hijo ha sido computado por entero o por mitad a efectos de determinar el tipo de retención, "
                            "de acuerdo a los siguientes valores:")
           + fin;
        t += QStringLiteral("  1: Computado por entero.") + fin + QStringLiteral("  2: Computado por mitad.") + fin + fin;
    }
    return t;
}

void frmAyu190::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}
