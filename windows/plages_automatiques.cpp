// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic-range window TForm3: three scroll bars at 50, recompute, back to 50, close.
#include "windows/plages_automatiques.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

#include "windows/place_fenetre.h"
#include "windows/polices.h"

namespace {

// Qt's horizontal scroll bar moves left on the Right arrow; here the arrows
// move the thumb the way they point, as the other keys already do.
class Barre : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* evenement) override
    {
        const int touche = evenement->key();
        if ((touche == Qt::Key_Right || touche == Qt::Key_Left) && evenement->modifiers() == Qt::NoModifier) {
            const bool vers_la_fin = (touche == Qt::Key_Right) != isRightToLeft();
            triggerAction(vers_la_fin ? SliderSingleStepAdd : SliderSingleStepSub);
            return;
        }
        QScrollBar::keyPressEvent(evenement);
    }
};

QScrollBar* barre_dans(QGroupBox* groupe, const char* nom, const QString& accessible)
{
    auto* barre = new Barre(Qt::Horizontal, groupe);
    barre->setObjectName(QString::fromLatin1(nom));
    barre->setAccessibleName(accessible);
    barre->setGeometry(8, 16, 190, 17);
    barre->setRange(0, 100);
    barre->setValue(50);
    // A scroll bar takes no focus by default: without it a keyboard alone
    // could never move the ranges.
    barre->setFocusPolicy(Qt::StrongFocus);
    return barre;
}

}  // namespace

// A tool window: given the graph window as owner, it stays above it.
TForm3::TForm3(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Réglages"));
    setFixedSize(224, 170);
    place_par_defaut(*this, {537, 275});

    const auto groupe = [this](const char* nom, const QString& titre, int haut) {
        auto* g = new QGroupBox(titre, this);
        g->setObjectName(QString::fromLatin1(nom));
        g->setFont(police_times(13));
        g->setGeometry(8, haut, 210, 41);
        return g;
    };
    GroupBox1 = groupe("GroupBox1", QStringLiteral("Temps de simulation"), 0);
    ScrollBar1 = barre_dans(GroupBox1, "ScrollBar1", QStringLiteral("allongement du temps de simulation"));
    GroupBox2 = groupe("GroupBox2", QStringLiteral("Fréquence maximale"), 40);
    ScrollBar2 = barre_dans(GroupBox2, "ScrollBar2", QStringLiteral("décalage de la fréquence maximale"));
    GroupBox3 = groupe("GroupBox3", QStringLiteral("Fréquence minimale"), 88);
    ScrollBar3 = barre_dans(GroupBox3, "ScrollBar3", QStringLiteral("décalage de la fréquence minimale"));

    // No button is the dialog's default: Enter here changes nothing.
    const auto bouton = [this](const char* nom, const QString& texte, const QString& accessible, int gauche,
                               int largeur) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAccessibleDescription(accessible);
        b->setFont(police_times(11));
        b->setGeometry(gauche, 136, largeur, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button2 = bouton("Button2", QStringLiteral("Mise à jour"), QStringLiteral("recalculer la courbe"), 8, 65);
    Button3 =
        bouton("Button3", QStringLiteral("Défaut"), QStringLiteral("remettre les trois barres au milieu"), 88, 57);
    Button1 = bouton("Button1", QStringLiteral("Fermer"), QStringLiteral("fermer les réglages automatiques"), 160, 57);

    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button2Click() { emit recalcul_demande(); }

// Back to the neutral position, used at the next computation only.
void TForm3::Button3Click()
{
    ScrollBar3->setValue(50);
    ScrollBar2->setValue(50);
    ScrollBar1->setValue(50);
}

void TForm3::Button1Click() { hide(); }
