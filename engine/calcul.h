// SPDX-License-Identifier: GPL-3.0-or-later
// The one computation: from the seven fields to the curve buffers, the report
// and the chart.
#pragma once

#include "chart/graphe.h"
#include "engine/etude.h"
#include "engine/ports.h"
#include "formula/dialogue_syntaxe.h"
#include "parameters/parametres.h"

// Everything a computation reads and writes besides the study state.
struct Environnement_calcul {
    Champs& champs;
    Reglages_plages& reglages;
    Rapport& rapport;
    const Choix_date& date;
    const Table_parametres& parametres;
    Dialogue_syntaxe& dialogue;
    // The slider's parameter, which the pole view's locus follows; none (or
    // no parameter chosen): the locus of the loop's gain.
    const Choix_reglage* reglage = nullptr;
};

void calcul(TEtude& etude, Environnement_calcul& env, Graphe& chart, TVue vue);
