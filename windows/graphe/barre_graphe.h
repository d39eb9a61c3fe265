// SPDX-License-Identifier: GPL-3.0-or-later
// Tool bar TBarre_graphe: the chart's buttons, the two clipboard copies, the
// picture's file, and the toggles (overlay, margins, equal scales) with the
// overview; each button announced by its caption.
#pragma once

#include <QToolBar>

class TBarre_graphe : public QToolBar {
    Q_OBJECT
public:
    explicit TBarre_graphe(QWidget* parent = nullptr);

    QAction* ciseaux() const { return ciseaux_; }          // copies the values
    QAction* camera() const { return camera_; }            // copies the picture
    QAction* disquette() const { return disquette_; }      // "Enregistrer l'image…": PNG, SVG or PDF
    QAction* superposer() const { return superposer_; }    // earlier curves of the view kept behind
    QAction* marges() const { return marges_; }            // the margins marked
    QAction* vue_ensemble() const { return vue_ensemble_; }  // the computed ranges again
    QAction* orthonorme() const { return orthonorme_; }    // equal scales on both axes

private:
    QAction* ciseaux_ = nullptr;
    QAction* camera_ = nullptr;
    QAction* disquette_ = nullptr;
    QAction* superposer_ = nullptr;
    QAction* marges_ = nullptr;
    QAction* vue_ensemble_ = nullptr;
    QAction* orthonorme_ = nullptr;
};
