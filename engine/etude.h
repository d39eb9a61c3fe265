// SPDX-License-Identifier: GPL-3.0-or-later
// The study state: the view, the loop kind, the ranges and the curve buffers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/marges.h"
#include "chart/poles.h"
#include "chart/vues.h"
#include "engine/caracteristiques.h"

constexpr int16_t reglage_auto = 1;
constexpr int16_t reglage_manuel = 3;

// How the time views are computed: exactly (the default) or by the backward difference.
enum class Methode_temporelle : int16_t { exacte, differences };

constexpr int taille_courbes = 1001;  // points 0 to 1000
using Courbe = std::array<double, taille_courbes>;

struct TEtude {
    TVue vue = vue_impulsion;
    int16_t boucle_fermee = 0;
    int16_t mode_reglage = reglage_auto;
    int16_t nb_pts = 500;
    int16_t nb_affiches = 500;
    bool virgule = false;
    Methode_temporelle methode = Methode_temporelle::exacte;
    double retard = 0.0;
    double constante_temps = 0.0;
    double log_fmin = 0.0;
    double log_fmax = 0.0;
    Courbe courbe_x{};
    Courbe courbe_y{};
    Courbe courbe_y2{};
    Courbe etiquettes_x{};
    // The frequency in Hz of each point of the last frequency response, which
    // the Black and Nyquist planes do not show on an axis.
    Courbe frequences{};
    // The margin crossings of the last analysis, in increasing frequency: on
    // the Bode gain and phase view one for each of its report's margin lines.
    // In closed loop the open loop's follow the curve's own, in their order.
    std::vector<Croisement_marge> marges;
    // The step response's measures of the last computation, where it is a
    // step response computed exactly and its final value is known.
    std::optional<Caracteristiques_indicielle> caracteristiques;
    // The pole view's last computation. Its current poles are also points 0
    // to nb_poles_courbe - 1 of courbe_x (real part) and courbe_y (imaginary
    // part), which the export writes; -1 after any other view.
    Poles_graphe poles;
    std::string cle_lieu;  // what its locus was computed from, to keep it while only its parameter moves
    int nb_poles_courbe = -1;
};
