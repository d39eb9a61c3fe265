// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of its chart: the numbered operations of the chart
// control, under their own names. The Qt chart and the recorder implement it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "chart/graduation.h"
#include "chart/guides.h"
#include "chart/marges.h"
#include "chart/poles.h"

// The numbers the chart operations take: data blocks, scales and titles.
constexpr int16_t bloc_y = 1;
constexpr int16_t bloc_couleurs = 3;
constexpr int16_t bloc_x = 6;

constexpr int echelle_y_min = 0;
constexpr int echelle_y_max = 1;
constexpr int echelle_y_pas = 2;
constexpr int echelle_x_min = 6;
constexpr int echelle_x_max = 7;
constexpr int nb_echelles = 8;

constexpr int titre_axe_y = 0;
constexpr int titre_date = 1;
constexpr int titre_principal = 2;
constexpr int titre_axe_x = 3;
constexpr int nb_titres = 4;

class Graphe {
public:
    virtual ~Graphe() = default;

    // bloc: bloc_y, bloc_x or bloc_couleurs. valeur: low 16 bits series
    // count, high 16 bits point count.
    virtual void DataBlockOpen(int16_t bloc, int32_t valeur) = 0;
    virtual void DataBlockClose(int16_t bloc) = 0;
    virtual void PointValue(int point, float y) = 0;
    virtual void PointXValue(int point, float x) = 0;
    virtual void SeriesColor(int serie, uint32_t rgb) = 0;  // red in the low byte
    // indice: one of the echelle_ numbers
    virtual void AxisScale(int indice, float valeur) = 0;
    // indice: one of the titre_ numbers
    virtual void TitleText(int indice, std::string_view texte) = 0;
    virtual std::string TitleText(int indice) const = 0;
    virtual void PointLabel(int point, std::string_view texte) = 0;
    virtual void ThisSerie(int16_t serie) = 0;
    virtual int16_t RightGap() const = 0;
    virtual int16_t TopGap() const = 0;
    virtual void Visible(bool visible) = 0;

    // Not numbered operations: what the chart needs besides them, sent once
    // per computation before Visible. The view, the comma and the time unit,
    // so that the ticks are graduated from numbers and never from the label
    // texts; and the ranges the report gives, for what a screen reader says
    // of the chart ("y compris entre ... et ...", a line each).
    virtual void fixe_vue_axes(const Vue_axes& vue) = 0;
    virtual void fixe_description(std::string_view plages) = 0;

    // The margin crossings the analysis found for this curve (none but on the
    // Bode views and the Black plane), for the chart to mark on demand.
    virtual void fixe_marges(std::span<const Croisement_marge> marges) = 0;

    // The frequency in Hz of each point sent on the Black and Nyquist planes
    // (none on the other views), for the readout to say where on the curve
    // a point is.
    virtual void fixe_frequences(std::span<const float> frequences) = 0;
    // The course's guides of this view, computed with the curve, for the
    // chart to draw behind it when they are asked for (the critical point
    // always).
    virtual void fixe_guides(const Guides& guides) = 0;

    // The pole view's marks, locus and region, sent with its current poles
    // as the one series. A chart that draws no such marks keeps the series.
    virtual void fixe_poles(const Poles_graphe& /*poles*/) {}

    // The point labels as numbers: by default each point's PointLabel, its
    // text by texte_etiquette, so that whoever records or reads the labels
    // gets the same texts. A chart that shows no label may keep the numbers
    // and write the texts only when they are read.
    virtual void fixe_etiquettes(std::span<const double> valeurs, bool virgule);
};
