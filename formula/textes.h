// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a real from a text, the text forms of numbers and polynomials, and
// the normal form of typed texts. Texts are Windows-1252 bytes, at most 255.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formula/polynome.h"

constexpr std::size_t longueur_max_texte = 255;

// Cuts a text to the 255 bytes every text of the program is limited to.
void coupe_texte(std::string& s);

struct Lecture_nombre {
    double valeur = 0.0;
    int code = 0;  // 0: the whole text is a number; else position (from 1) of the fault
};

Lecture_nombre lit_nombre(std::string_view s);

std::string forme_fixe(double x, int decimales);
std::string forme_scientifique(double x, int chiffres);
// The same form written into a buffer of at least chiffres + 9 bytes, without
// allocation; returns the number of bytes written (no terminating zero).
std::size_t ecrit_scientifique(char* tampon, double x, int chiffres);

std::string texte_nombre(double x);
std::string texte_polynome(const TPolynome& p);

void normalise_texte(std::string& s);
