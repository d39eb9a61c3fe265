// SPDX-License-Identifier: GPL-3.0-or-later
// Blocs_graphe: what a chart holds of the data blocks it is sent, the values as
// written, series after series, and the series read back from them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chart/lecture.h"

class Blocs_graphe {
public:
    static constexpr int max_series = 16;

    struct Bloc {
        bool ouvert = false;
        int nb_series = 0;
        int nb_points = 0;
        std::vector<float> valeurs;
        float at(int serie, int point) const { return valeurs[static_cast<std::size_t>(serie) * nb_points + point]; }
        std::span<const float> serie(int s) const
        {
            return {valeurs.data() + static_cast<std::size_t>(s) * nb_points, static_cast<std::size_t>(nb_points)};
        }
    };

    // valeur: low 16 bits the series count (at most max_series kept), high 16
    // bits the point count. A y never written is NaN, not drawn; an x never
    // written is the point's index. False for a block number that holds no values.
    bool ouvre(int16_t bloc, int32_t valeur);
    // True when this closing leaves no block open, so that the values can be
    // taken: with the y and x blocks open together, both are taken at the last close.
    bool ferme(int16_t bloc);
    void choisit_serie(int16_t serie) { serie_courante = serie; }
    // Into the open block, the current series; refused anywhere else.
    void ecrit_y(int point, float v) { ecrit(y_, point, v); }
    void ecrit_x(int point, float v) { ecrit(x_, point, v); }

    const Bloc& y() const { return y_; }
    const Bloc& x() const { return x_; }
    bool ouvert() const { return y_.ouvert || x_.ouvert; }
    // A point's x: its written x, or its index where the x block has none.
    double x_de(int serie, int point) const
    {
        return serie < x_.nb_series && point < x_.nb_points ? double(x_.at(serie, point)) : double(point);
    }
    // Each series of the y block with its x, as the readout and the overlay
    // read them; a series the x block does not hold has no x.
    std::vector<Serie_lue> series() const;

private:
    Bloc* bloc(int16_t numero);
    void ecrit(Bloc& b, int point, float v);

    Bloc y_;
    Bloc x_;
    int16_t serie_courante = 0;
};
