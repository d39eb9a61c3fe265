// SPDX-License-Identifier: GPL-3.0-or-later
// A computation with all it reads and writes, for the tests and benchmarks
// whose fields are all valid, and the heaviest loop they compute.
#pragma once

#include "engine/calcul.h"
#include "engine/ports_simples.h"
#include "support/dialogue_interdit.h"

// The study, the seven fields, the ranges, the report, a fixed date, the
// parameter table and a dialog that must not show, tied in one environment.
// Not copied: the environment refers to the members of its own object.
struct Calcul_essai {
    TEtude etude;
    Champs_texte champs;
    Plages_texte reglages;
    Rapport_lignes rapport;
    Date_fixe date;
    Table_parametres parametres;
    Dialogue_interdit dialogue;
    Environnement_calcul env{champs, reglages, rapport, date, parametres, dialogue};

    Calcul_essai() = default;
    Calcul_essai(const Calcul_essai&) = delete;
    Calcul_essai& operator=(const Calcul_essai&) = delete;

    // Degree 9 in all with a delay, closed loop: the heaviest composition.
    void boucle_lourde()
    {
        champs.textes = {"0,1", "2", "(1+p)3", "1+0,5p", "(1+0,5p)3", "1", "(1+0,2p)3"};
        etude.boucle_fermee = 1;
    }
};
