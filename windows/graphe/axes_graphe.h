// SPDX-License-Identifier: GPL-3.0-or-later
// Axes TAxes_graphe: the ticks the core graduates for what the plot shows, set
// on the plot's axes, and the titles, the date and the tick labels, drawn as
// texts on the axes layer.
#pragma once

#include <QHash>
#include <QStaticText>
#include <qcustomplot.h>

#include <array>
#include <vector>

#include "chart/graduation.h"
#include "windows/graphe/repere_graphe.h"

enum class Role_texte { titre, date, titre_x, titre_y, etiquette_x, etiquette_y };

// A text as it is drawn: in the plot's pixels, its box's top left corner.
struct Texte_place {
    Role_texte role = Role_texte::titre;
    QString texte;
    QRectF boite;
};

class TAxes_graphe : public QCPLayerable {
public:
    explicit TAxes_graphe(QCustomPlot& trace);

    void fixe_titre(Role_texte role, const QString& texte);
    // Ticks and labels for the repere shown. pas_y > 0: the computation's own
    // y step, for the ranges it chose; 0, ranges the user chose, graduated by
    // the core's round steps.
    void gradue(const Repere_graphe& repere, const Vue_axes& vue, double pas_y);
    // The titles around the plot, where it is now.
    void place_titres(const QRectF& zone, const QRectF& tout);

    // What is drawn, in reading order, for the tests and the readers of the file.
    std::vector<Texte_place> textes(Role_texte role) const;
    const QFont& police_etiquettes() const { return police_etiquettes_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* peintre) const override;
    void draw(QCPPainter* peintre) override;

private:
    QFont police_titre;
    QFont police_date;
    QFont police_titres_axes;
    QFont police_etiquettes_;
    std::array<QString, 4> titres;   // titre, date, titre_x, titre_y
    std::array<QString, 4> montres;  // the same, cut to their room
    struct Mesure {
        bool faite = false;
        QString texte;
        double largeur = 0.0;
        QString montre;
        QSizeF taille;
    };
    std::array<Mesure, 4> mesures;  // the last measure of each title
    QHash<QString, double> largeurs;  // of the tick labels met
    double largeur_etiquette(const QString& texte);
    std::array<QRectF, 4> boites;
    QRectF zone;  // the plot, framed
    // Each text laid out once for the screen, by font and text: a new
    // computation draws mostly the texts of the last one.
    QHash<QString, QStaticText> mises_en_page;
    void ecrit(QCPPainter* peintre, const QFont& police, const QPointF& coin, const QString& texte);
    std::vector<Texte_place> etiquettes;
};
