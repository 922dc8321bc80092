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
// scrambled text: a line break, or one whose scrambled code is 10 or 13 (the
// unscrambler copies those), such as "¥" in the first place; -1 when none.
qsizetype PosicionNoCifrable(const QString &texto);

// 0: the computer's name; anything else: the signed-in user's name.
QString NombreEquipo(qint16 indicador);
// Only A-Z, a-z and 0-9 are kept.
QString QuitaNoAlfanumericos(const QString &texto);
// The value that keys a workstation's rows in the shared work tables and names its
// work tables: the computer's name reduced to letters and digits, in capitals; when
// the reduction dropped characters ("PC-1") seven letters or digits worked out from
// the whole name follow, so that it never meets the computer named as the reduced
// name ("PC1") nor another that reduces alike ("PC_1").
QString ClaveEquipo(const QString &nombre);
// The same for this computer.
QString ClaveEquipo();

}
