// SPDX-License-Identifier: GPL-3.0-or-later
// Plot TTrace_graphe on QCustomPlot: the plot area at the design gaps, its
// frame and grid, the named layers, and the curves drawn from the data blocks.
#pragma once

#include <qcustomplot.h>

#include <span>

#include "chart/blocs_graphe.h"
#include "windows/graphe/repere_graphe.h"

// The layers, bottom to top. "guides" and "marques" are for what is drawn
// behind and over the curves.
namespace calque {
inline constexpr const char* fond = "background";
inline constexpr const char* grille = "grid";
inline constexpr const char* superposition = "superposition";
inline constexpr const char* guides = "guides";
inline constexpr const char* marges = "marges";
inline constexpr const char* courbes = "main";
inline constexpr const char* axes = "axes";
inline constexpr const char* marques = "marques";
inline constexpr const char* lecture = "lecture";
}  // namespace calque

struct Plage_axe {
    double min = 0.0;
    double max = 1.0;
    bool operator==(const Plage_axe&) const = default;
};

class TTrace_graphe : public QCustomPlot {
    Q_OBJECT
public:
    static constexpr int gauche = 70;  // LeftGap
    static constexpr int droite = 10;  // RightGap
    static constexpr int haut = 30;    // TopGap
    static constexpr int bas = 40;     // BottomGap

    explicit TTrace_graphe(QWidget* parent = nullptr);

    // The curves: one per series of the y block, in its colour, width 2. A NaN
    // is left out; anything else beyond the band around px and py (fifty
    // spans each way) is brought to its edge.
    void montre_courbes(const Blocs_graphe& blocs, std::span<const QColor> couleurs, Plage_axe px, Plage_axe py);
    void colore(int serie, const QColor& couleur);
    const QList<QCPCurve*>& courbes() const { return courbes_; }

    Plage_axe plage_x() const { return {xAxis->range().lower, xAxis->range().upper}; }
    Plage_axe plage_y() const { return {yAxis->range().lower, yAxis->range().upper}; }
    // The plot area and the ranges it shows now.
    Repere_graphe repere() const;

signals:
    void pointeur_sorti();
    void taille_changee();

protected:
    void leaveEvent(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    QList<QCPCurve*> courbes_;
};
