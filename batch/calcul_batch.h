// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-batch's computation from its options: the table, the study, the
// fields and ranges set up as the command line says, then calcul.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/options_batch.h"
#include "chart/graphe.h"
#include "engine/etude.h"

struct Resultat_batch {
    TEtude etude;
    std::vector<std::string> rapport;  // the report's lines (Windows-1252)
    std::optional<Refus_texte> refus;  // a text the batch cannot correct: nothing was computed
};

// Nobody can answer a syntax error dialog here: its first display ends the
// computation with the refusal, shown with the characters of the field it is about.
Resultat_batch calcule_batch(const Options_batch& options, Graphe& graphe);

// The --courbe file: points 0 to N - 1 as tab-separated x, y (and y2 for the
// view that has two curves), 17 significant digits, one point a line.
std::string contenu_courbe(const TEtude& etude);
