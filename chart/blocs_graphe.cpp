// SPDX-License-Identifier: GPL-3.0-or-later
// Blocs_graphe: the data blocks as written, and the series read back from them.
#include "chart/blocs_graphe.h"

#include <algorithm>
#include <limits>

#include "chart/graphe.h"

// Opening a block sizes and prefills its array, writes then land at the current series and point,
// and closing only clears the open flag, so the values stay readable until that block is reopened.
Blocs_graphe::Bloc* Blocs_graphe::bloc(int16_t numero)
{
    return numero == bloc_y ? &y_ : numero == bloc_x ? &x_ : nullptr;
}

bool Blocs_graphe::ouvre(int16_t numero, int32_t valeur)
{
    Bloc* b = bloc(numero);
    if (b == nullptr) return false;
    // Unsigned, so the shift brings in no sign bits: 6553602 (0x00640002) gives 2 series of 100
    // points.
    const auto v = static_cast<uint32_t>(valeur);
    b->ouvert = true;
    b->nb_series = std::min<int>(static_cast<int>(v & 0xFFFFu), max_series);
    b->nb_points = static_cast<int>(v >> 16);
    const std::size_t n = static_cast<std::size_t>(b->nb_series) * static_cast<std::size_t>(b->nb_points);
    if (b == &y_) {
        b->valeurs.assign(n, std::numeric_limits<float>::quiet_NaN());
    } else {
        b->valeurs.resize(n);
        for (int s = 0; s < b->nb_series; ++s)
            for (int p = 0; p < b->nb_points; ++p)
                b->valeurs[static_cast<std::size_t>(s) * b->nb_points + p] = static_cast<float>(p);
    }
    return true;
}

bool Blocs_graphe::ferme(int16_t numero)
{
    Bloc* b = bloc(numero);
    if (b == nullptr || !b->ouvert) return false;
    b->ouvert = false;
    return !ouvert();
}

void Blocs_graphe::ecrit(Bloc& b, int point, float v)
{
    // The current series outlives opens and closes, so it is checked against this block's own
    // count on each write.
    if (b.ouvert && point >= 0 && point < b.nb_points && serie_courante >= 0 && serie_courante < b.nb_series)
        b.valeurs[static_cast<std::size_t>(serie_courante) * b.nb_points + point] = v;
}

std::vector<Serie_lue> Blocs_graphe::series() const
{
    std::vector<Serie_lue> s;
    s.reserve(static_cast<std::size_t>(y_.nb_series));
    // The spans point into the blocks' own storage, so reopening a block can leave them dangling;
    // x and y lengths may differ.
    for (int i = 0; i < y_.nb_series; ++i) s.push_back({i < x_.nb_series ? x_.serie(i) : std::span<const float>(), y_.serie(i)});
    return s;
}
