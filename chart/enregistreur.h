// SPDX-License-Identifier: GPL-3.0-or-later
// A chart that keeps every call made to it: the batch program computes into
// it, and the tests, benchmarks and fuzz targets read its calls back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/graphe.h"

class Graphe_enregistreur : public Graphe {
public:
    enum class Operation : uint8_t {
        DataBlockOpen,
        DataBlockClose,
        PointValue,
        PointXValue,
        SeriesColor,
        AxisScale,
        TitleText,
        PointLabel,
        ThisSerie,
        Visible,
        fixe_vue_axes,     // indice: the view; valeur: 1 for the comma + 2 for milliseconds
        fixe_description,  // the text
        fixe_marges,       // indice: how many crossings; the last ones sent are in marges
        fixe_frequences,   // indice: how many; the last ones sent are in frequences
        fixe_guides,       // indice: how many traces; the last ones sent are in guides
        fixe_poles         // indice: how many locus branches; the last poles sent are in poles
    };

    struct Appel {
        Operation operation = Operation::Visible;
        int indice = 0;       // block, point, series, axis or title index; -1 for none
        double valeur = 0.0;  // the value written (block value, real, colour, series, 0/1)
        uint32_t debut = 0;   // text, as a slice of the text pool
        uint32_t longueur = 0;
    };

    // The calls in order. A container of its own: std::vector's append is not
    // inlined, and thousands of appends per computation made it the chart's
    // largest cost.
    class Journal {
    public:
        std::size_t size() const { return taille; }
        std::size_t capacity() const { return capacite; }
        bool empty() const { return taille == 0; }
        const Appel& operator[](std::size_t i) const { return donnees[i]; }
        const Appel& back() const { return donnees[taille - 1]; }
        const Appel* data() const { return donnees.get(); }
        const Appel* begin() const { return donnees.get(); }
        const Appel* end() const { return donnees.get() + taille; }
        void clear() { taille = 0; }

        Appel& ajoute()
        {
            if (taille == capacite) [[unlikely]]
                agrandit();
            return donnees[taille++];
        }

    private:
        void agrandit();

        std::unique_ptr<Appel[]> donnees;
        std::size_t taille = 0;
        std::size_t capacite = 0;
    };

    Journal appels;

    // Forgets the calls but keeps the memory, so that recording stays cheap.
    void efface();
    std::string_view texte(const Appel& appel) const;

    void DataBlockOpen(int16_t bloc, int32_t valeur) override;
    void DataBlockClose(int16_t bloc) override;
    void PointValue(int point, float y) override;
    void PointXValue(int point, float x) override;
    void SeriesColor(int serie, uint32_t rgb) override;
    void AxisScale(int indice, float valeur) override;
    void TitleText(int indice, std::string_view texte) override;
    std::string TitleText(int indice) const override;
    void PointLabel(int point, std::string_view texte) override;
    void ThisSerie(int16_t serie) override;
    int16_t RightGap() const override { return 10; }
    int16_t TopGap() const override { return 30; }
    void Visible(bool visible) override;
    void fixe_vue_axes(const Vue_axes& vue) override;
    void fixe_description(std::string_view plages) override;

    // What a fixe_vue_axes call sent.
    static Vue_axes vue_axes(const Appel& appel);

    void fixe_marges(std::span<const Croisement_marge> m) override;
    void fixe_frequences(std::span<const float> f) override;

    std::vector<Croisement_marge> marges;  // as the last fixe_marges sent them
    std::vector<float> frequences;         // as the last fixe_frequences sent them

    void fixe_guides(const Guides& g) override;

    Guides guides;  // as the last fixe_guides sent them

    void fixe_poles(const Poles_graphe& p) override;

    Poles_graphe poles;  // as the last fixe_poles sent them

private:
    void ajoute(Operation operation, int indice, double valeur, uint32_t debut = 0, uint32_t longueur = 0);
    void ajoute_texte(Operation operation, int indice, std::string_view t);  // the text into the pool

    std::string reserve_textes;
    std::string titres[4];
};
