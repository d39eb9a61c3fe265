// SPDX-License-Identifier: GPL-3.0-or-later
// Plain implementations of the computation's ports, for the batch program and
// the tests: texts in memory, a list of report lines, a fixed date.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ports.h"

class Champs_texte : public Champs {
public:
    // Default loop: delay 0, system 1/(1+p), corrector and feedback 1.
    std::array<std::string, nb_champs> textes{"0", "1", "1+p", "1", "1", "1", "1"};
    // The characters behind each text's stand-in bytes (none by default).
    std::array<std::vector<std::string>, nb_champs> originaux{};

    Texte_saisi texte(Champ c) const override
    {
        const auto i = static_cast<std::size_t>(c);
        return {textes[i], originaux[i]};
    }
    void fixe_texte(Champ c, const std::string& t) override { textes[static_cast<std::size_t>(c)] = t; }
};

class Plages_texte : public Reglages_plages {
public:
    std::array<int, 3> positions{50, 50, 50};
    std::array<std::string, 3> textes{};

    int position(int barre) const override { return positions[static_cast<std::size_t>(barre - 1)]; }
    std::string texte(Plage p) const override { return textes[static_cast<std::size_t>(p)]; }
    void fixe_texte(Plage p, const std::string& t) override { textes[static_cast<std::size_t>(p)] = t; }
};

class Rapport_lignes : public Rapport {
public:
    std::vector<std::string> lignes;

    void efface() override { lignes.clear(); }
    void ajoute_ligne(const std::string& ligne) override { lignes.push_back(ligne); }
};

class Date_fixe : public Choix_date {
public:
    std::string dateok = "Non";
    std::string maintenant = "01/01/2000 00:00:00";

    std::string texte_dateok() const override { return dateok; }
    std::string date_heure() const override { return maintenant; }
};
