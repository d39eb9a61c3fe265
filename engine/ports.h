// SPDX-License-Identifier: GPL-3.0-or-later
// The ports through which the computation reads and writes the windows'
// controls: the seven fields, the range controls, the report and the date.
#pragma once

#include <optional>
#include <string>

#include "formula/code_page.h"

enum class Champ { retard_txt, numsys, densys, numcor, dencor, numret, denret };
constexpr int nb_champs = 7;

class Champs {
public:
    virtual ~Champs() = default;
    // The field as typed: its bytes, and the characters its stand-in bytes
    // stand for, which the syntax error dialog shows.
    virtual Texte_saisi texte(Champ c) const = 0;
    virtual void fixe_texte(Champ c, const std::string& texte) = 0;
};

enum class Plage { temps, fmax, fmin };

// ScrollBar1 to ScrollBar3 of the automatic window, the three edits of the manual one.
class Reglages_plages {
public:
    virtual ~Reglages_plages() = default;
    virtual int position(int barre) const = 0;  // barre 1 to 3, position 0 to 100
    virtual std::string texte(Plage p) const = 0;
    virtual void fixe_texte(Plage p, const std::string& texte) = 0;
};

class Rapport {
public:
    virtual ~Rapport() = default;
    virtual void efface() = 0;
    virtual void ajoute_ligne(const std::string& ligne) = 0;
};

// The parameter the "Réglage" slider tunes, if one: its letter, and the value
// its scale was built around (it spans a tenth to ten times that; 0 to 1 for 0).
struct Parametre_regle {
    std::string nom;
    double origine = 0.0;
};

class Choix_reglage {
public:
    virtual ~Choix_reglage() = default;
    virtual std::optional<Parametre_regle> parametre_regle() const = 0;
};

class Choix_date {
public:
    virtual ~Choix_date() = default;
    virtual std::string texte_dateok() const = 0;  // text of Dateok_menu
    virtual std::string date_heure() const = 0;    // short date and long time, now
};
