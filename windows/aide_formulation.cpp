// SPDX-License-Identifier: GPL-3.0-or-later
// Formulation help TForm5: the picture of four formulas, as written and as typed.
#include "windows/aide_formulation.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "windows/boites_aide.h"
#include "windows/image_nette.h"
#include "windows/place_fenetre.h"
#include "windows/polices.h"

namespace {

// One piece of a formula in mathematical notation.
struct Morceau {
    QString texte;
    // Chooses the font in police_de; in dessine_formule, exposant is also raised and variable gets
    // a little space after it.
    enum Genre { droit, variable, exposant } genre;
};

// One line of the picture: ecrit is drawn on the left of the arrow, tape on the right as a single
// string. The two are independent data, so a change to one formula has to be made in both.
struct Exemple {
    std::vector<Morceau> ecrit;
    QString tape;
};

const std::vector<Exemple>& exemples()
{
    static const std::vector<Exemple> liste = {
        {{{QStringLiteral("1 + 0,5"), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral(" + 10"), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral("2"), Morceau::exposant}},
         QStringLiteral("1+0,5p+10p2")},
        {{{QStringLiteral("2"), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral("(1 + "), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral("3"), Morceau::exposant},
          {QStringLiteral(")"), Morceau::droit}},
         QStringLiteral("2p(1+p3)")},
        {{{QStringLiteral("(1 + "), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral(")(1 + "), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral(")"), Morceau::droit}},
         QStringLiteral("(1+p)(1+p)")},
        {{{QStringLiteral("(1 + "), Morceau::droit},
          {QStringLiteral("p"), Morceau::variable},
          {QStringLiteral(")"), Morceau::droit},
          {QStringLiteral("2"), Morceau::exposant}},
         QStringLiteral("(1+p)2")},
    };
    return liste;
}

// Returns a reference to one of three fonts kept for the whole run, so measuring and drawing use
// the same ones.
const QFont& police_de(Morceau::Genre genre)
{
    // Built at the first call, not at program start, because fonts need the Qt application to
    // exist.
    static const QFont droite = police_times(13);
    static const QFont italique = police_times(13, false, true);
    static const QFont petite = police_times(9);
    switch (genre) {
    case Morceau::variable: return italique;
    case Morceau::exposant: return petite;
    // droit leaves the switch for the final return; without a default, the compiler can warn about
    // a Genre added later.
    case Morceau::droit: break;
    }
    return droite;
}

// Draws (or only measures, without a painter) a formula; returns its width.
qreal dessine_formule(QPainter* p, const std::vector<Morceau>& morceaux, QPointF depart)
{
    qreal x = depart.x();
    for (const Morceau& m : morceaux) {
        const QFont& police = police_de(m.genre);
        // y grows downwards, so subtracting 6 raises the exponent above the baseline.
        const qreal y = depart.y() - (m.genre == Morceau::exposant ? 6 : 0);
        if (p) {
            p->setFont(police);
            p->drawText(QPointF(x, y), m.texte);
        }
        // The advance is added with or without a painter, which keeps the measured width equal to
        // the drawn one. The extra half pixel keeps the slanted letter off the next piece.
        x += QFontMetricsF(police).horizontalAdvance(m.texte) + (m.genre == Morceau::variable ? 0.5 : 0);
    }
    return x - depart.x();
}

// The double arrow: two parallel strokes with an open head at each end.
void dessine_double_fleche(QPainter& p, qreal x0, qreal x1, qreal y)
{
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The strokes stop 3 pixels short of the tips: the 45-degree heads are 2 pixels in at this
    // height, so the strokes do not stick out past them.
    p.drawLine(QPointF(x0 + 3, y - 2), QPointF(x1 - 3, y - 2));
    p.drawLine(QPointF(x0 + 3, y + 2), QPointF(x1 - 3, y + 2));
    QPainterPath pointes;
    pointes.moveTo(x0 + 5, y - 5);
    pointes.lineTo(x0, y);
    pointes.lineTo(x0 + 5, y + 5);
    pointes.moveTo(x1 - 5, y - 5);
    pointes.lineTo(x1, y);
    pointes.lineTo(x1 - 5, y + 5);
    p.drawPath(pointes);
}

QPixmap image_formulation()
{
    QPixmap image = image_nette(QSize(180, 100), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);

    // First pass, measuring only: the widest written formula sets one arrow column and one typed
    // column for all lines.
    qreal largeur_ecrite = 0;
    for (const Exemple& e : exemples())
        largeur_ecrite = std::max(largeur_ecrite, dessine_formule(nullptr, e.ecrit, {}));
    const qreal gauche = 3;
    const qreal fleche0 = gauche + largeur_ecrite + 4;
    const qreal fleche1 = fleche0 + 13;
    const qreal tape0 = fleche1 + 3;
    const QFont police_tapee = police_times(12);

    // Baselines fall at 19, 43, 67 and 91, within the image's 100 pixels; a fifth example would
    // land at 115, outside it.
    qreal ligne = 19;
    for (const Exemple& e : exemples()) {
        // The previous turn left the arrow's pen in the painter; dessine_formule sets its own
        // fonts but not the pen.
        p.setPen(Qt::black);
        dessine_formule(&p, e.ecrit, {gauche, ligne});
        dessine_double_fleche(p, fleche0, fleche1, ligne - 4);
        p.setFont(police_tapee);
        p.drawText(QPointF(tape0, ligne), e.tape);
        ligne += 24;
    }
    return image;
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Formulation"));
    cadre_fixe(*this, {199, 165});
    place_par_defaut(*this, {377, 109});

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("exemples de formules et leur saisie"));
    Image1->setGeometry(8, 16, 177, 105);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(image_formulation());

    OK = new QPushButton(QStringLiteral("Fermer"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setAccessibleDescription(QStringLiteral("fermer l'aide sur la formulation"));
    OK->setGeometry(56, 128, 89, 33);
    connect(OK, &QPushButton::clicked, this, &TForm5::OKClick);
}

// Only hides, so the picture is not redrawn the next time the same box is shown.
void TForm5::OKClick() { hide(); }
