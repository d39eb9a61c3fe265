// SPDX-License-Identifier: GPL-3.0-or-later
// Tool bar TBarre_graphe: its buttons, their pictures, names and tips.
#include "windows/graphe/barre_graphe.h"

#include <QAction>
#include <QIcon>
#include <QLayout>

#include "windows/icones.h"

namespace {

constexpr int taille_icone = 18;

}  // namespace

TBarre_graphe::TBarre_graphe(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("barre_outils"));
    setIconSize(QSize(taille_icone, taille_icone));
    setMovable(false);
    setFloatable(false);
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(1, 1, 1, 1);
    layout()->setSpacing(1);
    setAccessibleName(QStringLiteral("barre d'outils du graphe"));

    // The pictures are sharp on a dense screen by themselves (image_nette).
    // A picture alone on a button: its caption is its name, and the start of its tip.
    auto bouton = [this](QPixmap (*image)(int), const QString& texte, const char* nom, const QString& bulle,
                         const QString& nom_accessible) {
        QAction* a = addAction(QIcon(image(taille_icone)), texte);
        a->setObjectName(QString::fromLatin1(nom));
        a->setToolTip(bulle);
        if (QWidget* b = widgetForAction(a)) {
            b->setObjectName(QStringLiteral("bouton_") + a->objectName());
            b->setAccessibleName(nom_accessible);
        }
        return a;
    };
    ciseaux_ = bouton(image_ciseaux, QStringLiteral("Copier les valeurs"), "ciseaux",
                      QStringLiteral("Copier les valeurs dans le presse-papiers"),
                      QStringLiteral("copier les valeurs du graphe"));
    camera_ = bouton(image_camera, QStringLiteral("Copier l'image"), "camera",
                     QStringLiteral("Copier l'image du graphe dans le presse-papiers"),
                     QStringLiteral("copier l'image du graphe"));
    disquette_ = bouton(image_disquette, QStringLiteral("Enregistrer l'image…"), "disquette",
                        QStringLiteral("Enregistrer l'image du graphe (PNG, SVG ou PDF)"),
                        QStringLiteral("Enregistrer l'image…"));
    // The toggles, off at start-up but the equal scales, which the chart sets by view.
    auto bascule = [&](QPixmap (*image)(int), const QString& texte, const char* nom) {
        QAction* a = bouton(image, texte, nom, texte, texte);
        a->setCheckable(true);
        return a;
    };
    superposer_ = bascule(image_superposer, QStringLiteral("Superposer les courbes"), "superposer");
    marges_ = bascule(image_marges, QStringLiteral("Marges de stabilité"), "marges");
    marges_->setEnabled(false);
    vue_ensemble_ = bouton(image_vue_ensemble, QStringLiteral("Vue d'ensemble"), "vue_ensemble",
                           QStringLiteral("Vue d'ensemble : les plages calculées (ou double-clic)"),
                           QStringLiteral("Vue d'ensemble, les plages calculées"));
    orthonorme_ = bascule(image_orthonorme, QStringLiteral("Repère orthonormé"), "orthonorme");
}
