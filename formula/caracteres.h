// SPDX-License-Identifier: GPL-3.0-or-later
// The character classes of the formula language, over normalised Windows-1252 bytes.
#pragma once

// A parameter name, or a letter of a normalised text (lower-case letters are
// raised by the normal form, except p and e, which it keeps for the variable
// and the exponent mark).
constexpr bool est_lettre(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool est_chiffre(char c) { return c >= '0' && c <= '9'; }
constexpr bool est_signe(char c) { return c == '+' || c == '-'; }
// The exponent mark of a number, before or after the normal form.
constexpr bool est_exposant(char c) { return c == 'e' || c == 'E'; }
