// SPDX-License-Identifier: GPL-3.0-or-later
// Sends the computed curve to the chart: scales, colours, values, titles,
// date and point labels; appends the main title to the report.
#pragma once

#include "chart/graphe.h"
#include "engine/analyse.h"
#include "engine/etude.h"
#include "engine/ports.h"
#include "engine/vue_poles.h"

// guides: the loop and the step's characteristics the guides are drawn
// from; the axes, the curve and the view are filled in here.
void sortie_graphe(TEtude& etude, TVue vue, const Bornes& bornes, Graphe& graphe, Rapport& rapport,
                   const Choix_date& date, const Entree_guides& guides = {});

// The pole view: the plotted region as the scales, the current poles (the
// open loop's in open loop) as the one series and the curve buffers' points,
// the titles, the date and the marks for the chart; the main title to the report.
void sortie_poles(TEtude& etude, Resultat_poles poles, Graphe& graphe, Rapport& rapport, const Choix_date& date);
