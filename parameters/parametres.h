// The parameter table: one-letter parameters with value texts and comments.
// The parameter window's grid shows this very object; there is no other copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Table_parametres {
public:
    static constexpr int colonnes = 3;
    using Rangee = std::array<std::string, colonnes>;

    Table_parametres();  // as after init_parametres

    void init_parametres();
    int16_t cherche_parametre(const std::string& nom) const;
    std::string valeur_parametre(const std::string& nom) const;
    int16_t nb_parametres() const;
    static constexpr int16_t nb_max_parametres() { return 24; }
    void ajoute_parametre(const std::string& nom, const std::string& valeur);
    void ajoute_rangee();
    void supprime_rangee(int16_t rangee);

    // Grid access: row 0 holds the titles; texts are cut to 255 bytes.
    int nb_rangees() const { return static_cast<int>(rangees.size()); }
    const std::string& cellule(int rangee, int colonne) const;
    void fixe_cellule(int rangee, int colonne, const std::string& texte);
    // The selected cell (set by ajoute_rangee), for the grid to follow.
    int rangee_choisie() const { return choix_rangee; }
    int colonne_choisie() const { return choix_colonne; }

private:
    std::vector<Rangee> rangees;
    int choix_rangee = 0;
    int choix_colonne = 1;
};
