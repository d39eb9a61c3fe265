// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter table: one-letter parameters with value texts and comments.
// The parameter window's grid shows this very object; there is no other copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Told of every change of a Table_parametres, so that a view (the grid's Qt
// model) follows the table without a copy of its own. Rows are the table's
// numbers, row 0 the titles. The "a_" notices come before the change, the
// others after it, the pairs as a Qt model needs them. An observer reads the
// table from a notice but never changes it.
class Observateur_table {
public:
    virtual ~Observateur_table() = default;

    virtual void rangees_a_inserer(int /*premiere*/, int /*derniere*/) {}
    virtual void rangees_inserees(int /*premiere*/, int /*derniere*/) {}
    virtual void rangees_a_supprimer(int /*premiere*/, int /*derniere*/) {}
    virtual void rangees_supprimees(int /*premiere*/, int /*derniere*/) {}
    virtual void cellule_changee(int /*rangee*/, int /*colonne*/) {}
    // Every row may have changed (init_parametres, an assignment).
    virtual void table_a_reinitialiser() {}
    virtual void table_reinitialisee() {}
    // The table asks the grid to select this single cell (ajoute_rangee).
    virtual void selection_changee(int /*rangee*/, int /*colonne*/) {}
};

class Table_parametres {
public:
    static constexpr int colonnes = 3;
    using Rangee = std::array<std::string, colonnes>;

    Table_parametres();  // as after init_parametres
    // A copy takes the rows, not the observers: they watch one table.
    Table_parametres(const Table_parametres& autre);
    Table_parametres& operator=(const Table_parametres& autre);

    // Adds an observer (once); it must stop observing before it is destroyed.
    void observe(Observateur_table* observateur);
    void cesse_d_observer(Observateur_table* observateur);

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

private:
    template <class Notice>
    void previent(Notice notice) const
    {
        for (Observateur_table* o : observateurs) notice(*o);
    }

    std::vector<Rangee> rangees;
    std::vector<Observateur_table*> observateurs;
};
