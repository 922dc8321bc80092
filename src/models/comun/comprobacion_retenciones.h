#pragma once
// The cross-check of the 115 and 123: for one company, from 1 January to the end
// of the period, the base and the withholdings of the journal's lines of the
// model's keys (as the generation reads them: 115 key U, 123 keys B and C)
// against the sum of the company's stored returns of the model.

#include "platform/hoja_calculo.h"

#include <QDate>
#include <QString>

namespace ComprobacionMod {

QString Titulo(const QString &modelo);
QDate FechaFin(int tri, const QString &mensu);
// base and withholdings of the journal; zero without the company's journal catalog.
void CalculaListado(const QString &modelo, const QString &emp, int tri, const QString &mensu, double lista[2]);
void SumaModelos(const QString &modelo, const QString &emp, int tri, const QString &mensu, double modelos[2]);

struct Textos {
    QString modelo, titulo, empresa, nombre, periodo;
    QString lista[2], modelos[2], diferencias[2];
};
HojaCalculo::Hoja Hoja(const Textos &t);

}
