// Outer places of the windows: read from the frame, set back within the screens.
#include "windows/place_fenetre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

QSize marges(const QWidget& fenetre)
{
    return fenetre.frameGeometry().size() - fenetre.geometry().size();
}

// A window not yet shown has no frame yet: its outer size would become its
// client size, and it would grow by its frame at every run. This waits for the
// frame to be known and sets the place again, unless the size changed meanwhile.
class Attente_cadre : public QObject {
public:
    Attente_cadre(QWidget& fenetre, const Place_fenetre& place, QSize posee)
        : QObject(&fenetre), fenetre(fenetre), place(place), posee(posee)
    {
        setObjectName(QStringLiteral("attente_cadre"));
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto type = evenement->type();
        if (objet != &fenetre || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        if (!fenetre.isVisible()) return false;
        if (fenetre.size() != posee) {
            fini();
        } else if (!marges(fenetre).isNull()) {
            fini();
            applique_place(fenetre, place);
        }
        return false;
    }

private:
    void fini()
    {
        fenetre.removeEventFilter(this);
        setObjectName(QString());  // no longer one that applique_place replaces
        deleteLater();
    }

    QWidget& fenetre;
    Place_fenetre place;
    QSize posee;
};

// Qt's own rule for a window's least size: its minimum where one is set,
// else what its layout needs; never less than a pixel.
int minimum(int fixe, int indication) { return std::max(fixe > 0 ? fixe : indication, 1); }

int dans(int debut, int longueur, int bord, int etendue)
{
    if (longueur >= etendue) return bord;
    return std::clamp(debut, bord, bord + etendue - longueur);
}

}  // namespace

Place_fenetre place_exterieure(const QWidget& fenetre)
{
    const QRect cadre = fenetre.frameGeometry();
    return {cadre.x(), cadre.y(), cadre.width(), cadre.height()};
}

void applique_place(QWidget& fenetre, const Place_fenetre& place)
{
    for (auto* attente : fenetre.findChildren<QObject*>(QStringLiteral("attente_cadre"), Qt::FindDirectChildrenOnly))
        delete attente;

    const QSize marge = marges(fenetre);
    QSize taille = fenetre.size();
    if (fenetre.minimumSize() != fenetre.maximumSize()) {
        const QSize indication = fenetre.minimumSizeHint();
        const int largeur = place.largeur - marge.width();
        const int hauteur = place.hauteur - marge.height();
        if (largeur >= minimum(fenetre.minimumWidth(), indication.width())) taille.setWidth(largeur);
        if (hauteur >= minimum(fenetre.minimumHeight(), indication.height())) taille.setHeight(hauteur);
        taille = taille.boundedTo(fenetre.maximumSize());
    }

    QRect exterieur(place.gauche, place.haut, taille.width() + marge.width(), taille.height() + marge.height());
    const auto ecrans = QGuiApplication::screens();
    const bool visible = std::any_of(ecrans.begin(), ecrans.end(),
                                     [&](const QScreen* e) { return e->geometry().intersects(exterieur); });
    if (!visible) {
        if (const QScreen* principal = QGuiApplication::primaryScreen()) {
            const QRect dispo = principal->availableGeometry();
            exterieur.moveTo(dans(exterieur.x(), exterieur.width(), dispo.x(), dispo.width()),
                             dans(exterieur.y(), exterieur.height(), dispo.y(), dispo.height()));
        }
    }

    fenetre.move(exterieur.topLeft());
    fenetre.resize(taille);
    if (marge.isNull() && !fenetre.testAttribute(Qt::WA_WState_Created))
        new Attente_cadre(fenetre, {exterieur.x(), exterieur.y(), place.largeur, place.hauteur}, fenetre.size());
}
