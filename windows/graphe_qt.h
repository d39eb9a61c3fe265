// Chart TGraphe on Qt Charts: the program's chart operations, a tool bar with the
// two clipboard copies (values and picture), the picture's export to a file,
// the overlay and margin toggles, the readout, and the axes the core graduates.
#pragma once

#include <QWidget>

#include <memory>

#include "chart/graphe.h"
#include "chart/lecture.h"
#include "windows/repere_graphe.h"

class QAction;
class QToolBar;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
class TLecture_graphe;
class TMarques_marges;
class TSuperposition;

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
    void fixe_guides(const Guides&) override {}  // drawn by the chart that replaces this one

    // The two copies of the tool bar.
    QString texte_valeurs() const;  // title line, then label \t y1 [\t y2] per point
    void copie_valeurs();           // scissors: texte_valeurs() to the clipboard
    void copie_image();             // camera: the chart's picture to the clipboard

    // For the window and the tests.
    QToolBar* barre_outils = nullptr;
    QAction* ciseaux = nullptr;
    QAction* camera = nullptr;
    QAction* disquette = nullptr;   // "Enregistrer l'image…": PNG or SVG file
    QAction* superposer = nullptr;  // "Superposer": earlier curves of the view kept behind
    QAction* marges = nullptr;      // "Marges": the margins marked
    QChart* chart() const;
    QChartView* vue_chart() const;
    QValueAxis* axe_x() const;
    QValueAxis* axe_y() const;
    QList<QLineSeries*> series() const;
    Vue_axes vue_axes() const;
    // What the chart holds of each series of the current curve, as written.
    std::vector<Serie_lue> series_lues() const;
    Repere_graphe repere() const;  // the plot and the ranges its axes show
    TLecture_graphe& lecture() const;
    TSuperposition& superposition() const;
    TMarques_marges& marques() const;

private:
    struct Etat;
    std::unique_ptr<Etat> d;
};
