#pragma once
// The additive scrambler with which passwords are kept in the settings files,
// and the computer's or user's name reduced to letters and digits.

#include <QString>

namespace ModEncr {

// Key word of six letters, a setting shared by both routines.
inline constexpr const char *kClavePorDefecto = "Tejado";
// False (key left as it was) unless the word has exactly six characters of the
// ANSI code page.
bool EstableceClave(const QString &clave);
QString Clave();

QString Encripta(const QString &texto);
QString Desencripta(const QString &texto);
// The first position (from 0) of a character that would not come back from the
// scrambled text: one outside windows-1252 (it would be scrambled as "?"), a line
// break, or one whose scrambled code is 10 or 13 (the unscrambler copies those), such
// as "¥" in the first place; -1 when none.
qsizetype PosicionNoCifrable(const QString &texto);

// 0: the computer's name; anything else: the signed-in user's name.
QString NombreEquipo(qint16 indicador);
// Only A-Z, a-z and 0-9 are kept.
QString QuitaNoAlfanumericos(const QString &texto);
// The value that keys a workstation's rows in the shared work tables and names its
// work tables: the computer's name in capitals when it is only letters and digits and
// shorter than kLargoClaveEquipo (the narrowest column that holds it, the sibling
// programs' beneficiosinmo.usu); any other name ("PC-1", a long one) gives exactly
// kLargoClaveEquipo letters and digits: the start of its reduced name and a mark worked
// out from the whole name, so that it never meets a name kept as it stands ("PC1") nor
// another that reduces alike ("PC_1").
// A computer without a name (empty or blanks) gets one of its own too: kLargoClaveEquipo
// letters and digits worked out from its system id (idEquipo; a fresh random one where
// it has none), never empty, never another computer's.
constexpr int kLargoClaveEquipo = 25;
constexpr int kMarcaMinima = 10;
QString ClaveEquipo(const QString &nombre, const QByteArray &idEquipo = {});
// The same for this computer. One with neither a name nor a system id uses the id kept
// in kardo.ini (IdEquipoGuardado), so its key stays the same from start to start.
QString ClaveEquipo();
// The id kept in the ini file (Confi, IdEquipo): made and written the first time.
// Empty only when it could not be written.
QByteArray IdEquipoGuardado(const QString &ini);
// The computer's name as people know it ("PC-ANA"), which the history rows and the
// messages show where the key (ClaveEquipo) keys the work rows; start-up sets it. Empty
// until then, and for a computer without a name.
QString NombrePuesto();
void EstableceNombrePuesto(const QString &nombre);

}
