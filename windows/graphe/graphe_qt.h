// SPDX-License-Identifier: GPL-3.0-or-later
// Chart TGraphe on QCustomPlot: the program's chart operations over the data
// blocks, the plot and its axes, the tool bar, and the layers over the plot
// (overlaid curves, course guides, margin marks, readout); zoom and pan on every view.
#pragma once

#include <QWidget>

#include <memory>

#include "chart/graphe.h"
#include "chart/legende.h"
#include "chart/lecture.h"
#include "chart/poles.h"
#include "windows/graphe/repere_graphe.h"

class Couche_guides;
class QCPCurve;
class QCustomPlot;
class TAxes_graphe;
class TBarre_graphe;
class TLecture_graphe;
class TMarques_marges;
class TSuperposition;
class TTrace_graphe;

class TGraphe : public QWidget, public Graphe {
    Q_OBJECT
public:
    explicit TGraphe(QWidget* parent = nullptr);
    ~TGraphe() override;

    // Graphe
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
    int16_t RightGap() const override;
    int16_t TopGap() const override;
    void Visible(bool visible) override;
    void fixe_vue_axes(const Vue_axes& vue) override;
    void fixe_description(std::string_view plages) override;
    void fixe_marges(std::span<const Croisement_marge> marges) override;
    void fixe_frequences(std::span<const float> frequences) override;
    void fixe_etiquettes(std::span<const double> valeurs, bool virgule) override;
    void fixe_guides(const Guides& guides) override;
    void fixe_poles(const Poles_graphe& poles) override;

    // The two copies of the tool bar.
    QString texte_valeurs() const;  // title line, then label \t y1 [\t y2] per point
    void copie_valeurs();           // scissors: texte_valeurs() to the clipboard
    void copie_image();             // camera: the chart's picture to the clipboard

    // The computed ranges again, as the overview button and a double click do.
    void vue_d_ensemble();
    // The table's parameters for the computations to come, which the
    // overlaid curves' legend tells apart.
    void fixe_parametres(Parametres_courbe parametres);
    // While held, new computations leave the axes as they are, so that the
    // curve is seen moving; let go, the axes fit the last computation.
    void tient_axes(bool tenus);

    // For the window, the layers plugged in from outside and the tests.
    QCustomPlot& trace() const;
    TBarre_graphe& barre() const;
    TAxes_graphe& axes() const;
    QList<QCPCurve*> courbes() const;
    Vue_axes vue_axes() const;
    // What the chart holds of each series of the current curve, as written.
    std::vector<Serie_lue> series_lues() const;
    Repere_graphe repere() const;  // the plot and the ranges its axes show
    double pas_y() const;          // the y step of the grid shown
    bool vue_calculee() const;     // the ranges shown are the computed ones
    TLecture_graphe& lecture() const;
    TSuperposition& superposition() const;
    TMarques_marges& marques() const;
    Couche_guides& guides() const;

signals:
    // A click on the pole view's locus over a table's parameter: its letter
    // and the value to store, as the slider writes it. The chart knows no
    // table: the program stores it and recomputes.
    void parametre_clique(const std::string& parametre, const std::string& texte);

private:
    struct Etat;
    std::unique_ptr<Etat> d;
};
