/*
 * Styles a word-wrapping label as a sunken, pale yellow hint panel with dark blue text.
 */
#include "ui/controls/qvmensa.h"

QvMensa::QvMensa(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMargin(3);
    setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 225); color: rgb(0, 0, 96); }"));
}
