#pragma once
// The 180 generation: for every company of the run its lines from the company's
// journal (accounting and Kex), through the procedure SPlstRetenc16 (our script
// lstRetenc16.sql): one line per perceptor, property and type of the year's
// key-"U" withholding lines on the 4751 accounts, with the percentage of the
// perceptor's latest journal line and the name and address of its principal
// address. Remarks go to the run's incident file "Gen180.txt".

#include "models/comun/generacion_retenciones.h"
#include "models/m180/cls180.h"
#include "registry/modelo.h"

namespace Gen180 {

bool GeneraModelo180(const PeticionGeneracion &peticion);

// Gathers one company (its lines, or the placeholder when it got none).
void GeneraEmpresa(const GeneracionRetenciones::Empresa &e, GeneracionRetenciones::Incidencias &inc);
// Clears the model-193 key of the fiscal year's journal lines whose key is not "C".
void LimpiaClave193();
// The percentage of the line: dia_iva of the perceptor's latest key-"U" line of
// the property in the year; 0 without one, or without amounts.
void PorcentajeRetencion(Cls180 &r);
QString NifsNoValidos(long empresa);

// The parameters of SPlstRetenc16 for the company, by name, in the order of the call.
QVariantMap ParametrosRetenciones(long empresa, int nivel);

}
