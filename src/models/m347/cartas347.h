#pragma once
// The letters to the parties declared in the 347: of one company (its free text
// kept in "Texto347.txt") and of ranges of companies and party NIFs. The letters
// procedures run on the program's catalog; their rows become the lines of each
// letter (the company's header when asked, the date, the free text and the
// party's amounts by key and quarter), printed, previewed or written as one PDF
// per party. The parties of a company's export are left in carta347, by company
// and computer.

#include "data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace Cartas347 {

inline const QString kProcEmpresa = QStringLiteral("SPLstCarta34717");
inline const QString kProcExterno = QStringLiteral("SPLstCarta347Externo");
inline const QString kPlantillaEmpresa = QStringLiteral("lCarta347S18.rpt");
inline const QString kPlantillaExterno = QStringLiteral("lCarta347Externo.rpt");

// --- Free text of the one-company letters ---------------------------------------
// "Texto347.txt" in the data folder of the accounting program (application C) or
// of the bookkeeping program (any other).
QString ArchivoTexto();
// The text kept, trimmed; an empty file is deleted and gives an empty text.
QString LeeTextoLibre();
// A text not blank replaces the file (trimmed, windows-1252, no line end); a blank
// one leaves the file as it is.
void GuardaTextoLibre(const QString &texto);

// Whether the letters print the company's header, as last chosen in either letters
// window (kardo.ini, section "Cartas347", key "Cabecera": "S" or "N"); false when
// never chosen.
bool CabeceraRecordada();
void RecuerdaCabecera(bool cabecera);

// The date of the letters: "5 de marzo de 2021".
QString FechaCarta(const QDate &fecha);

// --- Procedure calls ----------------------------------------------------------
// The nine values of the one-company call: company, year, application, the free
// text trimmed (a blank when empty), "S" when the parties are to be left in
// carta347, "N", a blank, a blank, a blank.
QVariantList ParametrosEmpresa(long emp, int ano, const QString &apli, const QString &textoLibre, bool dejaTabla);
// The call for one party (the export window's): the fifth value a blank, the sixth
// "S", the seventh the NIF, the ninth "N".
QVariantList ParametrosParte(long emp, int ano, const QString &apli, const QString &textoLibre, const QString &nif);
// The seven values of the range call: companies, NIFs, year, application, free text.
QVariantList ParametrosExterno(long empIni, long empFin, const QString &nifIni, const QString &nifFin, int ano,
                               const QString &apli, const QString &textoLibre);
// "EXEC name v1,v2,...": the numbers as they are, the texts quoted.
QString Sentencia(const QString &procedimiento, const QVariantList &valores);
// The values by the procedure's parameter names, with the computer (one company)
// or the user's permission values (ranges).
QVariantMap NombradosEmpresa(const QVariantList &valores);
QVariantMap NombradosExterno(const QVariantList &valores);
// Fills the shared report-parameter list with the values (16-bit numbers for the
// positions given, texts for the others).
void LlenaParametros(const QVariantList &valores, const QList<int> &enteros);

// Re-creates the procedure and runs it; false (the service said why) when it
// could not be created. A failing statement takes the SQL-error path and throws.
bool EjecutaEmpresa(Recordset &rs, const QVariantList &valores);
bool EjecutaExterno(Recordset &rs, const QVariantList &valores);

// Whether the company has a declared party in its 347 of the year and application
// (the marker row 999999, a null code counting as it, is not one).
bool HayDeclarados(long emp, int ano, const QString &apli);
// Empties this computer's carta347 rows of the company.
void BorraTablaCartas(long emp);

// --- Letters ----------------------------------------------------------------
// A party that gets a letter.
struct Destinatario {
    long emp = 0;
    QString cif;
    QString nomEmp;
    QString nif;
    QString nombre;
    QString email;
};
// The parties that carta347 holds for the company on this computer.
QList<Destinatario> DestinatariosEmpresa(long emp);
// The parties of the rows of a range run, one per company and NIF, in order.
QList<Destinatario> DestinatariosDe(Recordset &rs);

// The lines of the letters of the procedure's rows: one letter per company and
// party NIF (field "carta"), with the company header when cabecera, the date, the
// free text and one line per key with its quarterly amounts and total, then its
// real-estate transfers, cash-criterion amounts and cash received when not zero.
// The amounts are text as printed ("1.234,56"); the line before a letter's first
// amounts holds the headings of their columns ("1T" to "4T", "Total").
Recordset LineasCartas(Recordset &rs, bool cabecera, const QString &fecha);

// What the letters hand to the export or the mail: the template, the procedure,
// the free text as typed, the header choice, the company (0 for ranges: the
// range is read from positions 1 to 4 of the report-parameter list) and whether
// to mail.
struct PeticionCartas {
    QString Modelo;              // "347" or "347Externo"
    QString NomInf;
    QString NomSp;
    QString TextoLibre;
    QString Cabe347 = QStringLiteral("N");
    long Empresa = 0;
    bool EnvioMail = false;
};
// The letters of each party as PDF files in the folder (asked for when empty; no
// folder chosen sets *cancelado): "<company>_<NIF>.pdf". The files written, in order.
QStringList ExportaPdf(const PeticionCartas &p, const QString &carpeta = QString(), bool *cancelado = nullptr);
// The PDF of one party's letter.
bool PdfCarta(const PeticionCartas &p, const Destinatario &d, const QString &archivo);
// The e-mail of the letters: handed to what the mail services installed; without
// it, "Opción pendiente de instalar: frmExportPDF". False when nothing was sent.
// Where the mail services offer their export window (the 2020 edition, or
// development mode), the letters' file export is handed to it too.
using EnvioCorreo = std::function<bool(const PeticionCartas &)>;
void InstalaEnvioCorreo(EnvioCorreo f);
bool EnviaCorreo(const PeticionCartas &p);

// The actions of the letters windows: "I" print, "P" preview, "F" PDF files, "E" e-mail.
// One company: the free text kept, the check for parties, the report or the export.
bool ListarEmpresa(long emp, const QString &accion, const QString &textoLibre, bool cabecera);
// Ranges: the report or the export, with no check for data.
bool ListarExterno(long empIni, long empFin, const QString &nifIni, const QString &nifFin, const QString &accion,
                   const QString &textoLibre, bool cabecera);

}
