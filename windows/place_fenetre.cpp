// SPDX-License-Identifier: GPL-3.0-or-later
// Outer places of the windows: read from the frame, set back within the screens.
#include "windows/place_fenetre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

QSize marges(const QWidget& fenetre) { return fenetre.frameGeometry().size() - fenetre.geometry().size(); }

// A window not yet shown has no frame yet: its outer size would become its
// client size, and it would grow by its frame at every run. This waits for the
// frame to be known and sets the place again, unless the size changed meanwhile.
class Attente_cadre : public QObject {
public:
    Attente_cadre(QWidget& fenetre_, std::function<void()> reprise_, QSize posee_)
        : QObject(&fenetre_), fenetre(fenetre_), reprise(std::move(reprise_)), posee(posee_)
    {
        setObjectName(QStringLiteral("attente_cadre"));
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto type = evenement->type();
        if (objet != &fenetre || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)) return false;
        if (!fenetre.isVisible()) return false;
        if (fenetre.size() != posee) {
            fini();
        } else if (!marges(fenetre).isNull()) {
            fini();
            reprise();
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
    std::function<void()> reprise;  // sets the place again, with the frame known
    QSize posee;
};

// The pending wait of a window, replaced by the place set now.
void oublie_attente(QWidget& fenetre)
{
    for (auto* attente : fenetre.findChildren<QObject*>(QStringLiteral("attente_cadre"), Qt::FindDirectChildrenOnly))
        delete attente;
}

bool attend_son_cadre(const QWidget& fenetre)
{
    return marges(fenetre).isNull() && !fenetre.testAttribute(Qt::WA_WState_Created);
}

// Qt's own rule for a window's least size: its minimum where one is set,
// else what its layout needs; never less than a pixel.
int minimum(int fixe, int indication) { return std::max(fixe > 0 ? fixe : indication, 1); }

int dans(int debut, int longueur, int bord, int etendue)
{
    if (longueur >= etendue) return bord;
    return std::clamp(debut, bord, bord + etendue - longueur);
}

// The screen a place lands on: the one that holds the most of it, else the
// primary one (none at all on a system without screens).
const QScreen* ecran_de(const QRect& place)
{
    const QScreen* choisi = QGuiApplication::primaryScreen();
    long long meilleure = 0;
    for (const QScreen* e : QGuiApplication::screens()) {
        const QRect commun = e->geometry().intersected(place);
        const long long aire = static_cast<long long>(commun.width()) * commun.height();
        if (aire > meilleure) {
            meilleure = aire;
            choisi = e;
        }
    }
    return choisi;
}

// A window can be moved back by hand only while its title bar can be grasped:
// its top 30 pixels, over at least a third of its width, on one screen.
bool barre_de_titre_accessible(const QRect& exterieur)
{
    const QRect barre(exterieur.x(), exterieur.y(), exterieur.width(), std::min(30, exterieur.height()));
    const auto ecrans = QGuiApplication::screens();
    return std::any_of(ecrans.begin(), ecrans.end(), [&](const QScreen* e) {
        const QRect commun = e->availableGeometry().intersected(barre);
        return commun.height() == barre.height() && 3 * commun.width() >= barre.width();
    });
}

QRect dans_la_zone(const QRect& exterieur, const QRect& dispo)
{
    return QRect(QPoint(dans(exterieur.x(), exterieur.width(), dispo.x(), dispo.width()),
                        dans(exterieur.y(), exterieur.height(), dispo.y(), dispo.height())),
                 exterieur.size());
}

}  // namespace

Place_fenetre place_exterieure(const QWidget& fenetre)
{
    const QRect cadre = fenetre.frameGeometry();
    return {cadre.x(), cadre.y(), cadre.width(), cadre.height()};
}

void applique_place(QWidget& fenetre, const Place_fenetre& place, Tenue tenue)
{
    oublie_attente(fenetre);

    const QSize marge = marges(fenetre);
    const QScreen* ecran =
        ecran_de(QRect(place.gauche, place.haut, std::max(place.largeur, 1), std::max(place.hauteur, 1)));
    QSize taille = fenetre.size();
    if (fenetre.minimumSize() != fenetre.maximumSize()) {
        const QSize indication = fenetre.minimumSizeHint();
        const int largeur_min = minimum(fenetre.minimumWidth(), indication.width());
        const int hauteur_min = minimum(fenetre.minimumHeight(), indication.height());
        const int largeur = place.largeur - marge.width();
        const int hauteur = place.hauteur - marge.height();
        if (largeur >= largeur_min) taille.setWidth(largeur);
        if (hauteur >= hauteur_min) taille.setHeight(hauteur);
        // Never larger than the screen it lands on: a window built at the size
        // of a damaged file could take gigabytes. A minimum larger than the
        // screen still wins, as resize keeps to it.
        if (ecran != nullptr) {
            const QRect dispo = ecran->availableGeometry();
            taille = taille.boundedTo(dispo.size() - marge);
        }
        taille = taille.boundedTo(fenetre.maximumSize());
    }

    QRect exterieur(place.gauche, place.haut, taille.width() + marge.width(), taille.height() + marge.height());
    if (ecran != nullptr && (tenue == Tenue::entiere || !barre_de_titre_accessible(exterieur)))
        exterieur = dans_la_zone(exterieur, ecran->availableGeometry());

    fenetre.move(exterieur.topLeft());
    fenetre.resize(taille);
    if (attend_son_cadre(fenetre)) {
        const Place_fenetre reprise{exterieur.x(), exterieur.y(), place.largeur, place.hauteur};
        new Attente_cadre(
            fenetre, [&fenetre, reprise, tenue] { applique_place(fenetre, reprise, tenue); }, fenetre.size());
    }
}

void place_par_defaut(QWidget& fenetre, QPoint coin)
{
    oublie_attente(fenetre);
    QRect exterieur(coin, fenetre.size() + marges(fenetre));
    if (const QScreen* ecran = ecran_de(exterieur)) exterieur = dans_la_zone(exterieur, ecran->availableGeometry());
    fenetre.move(exterieur.topLeft());
    if (attend_son_cadre(fenetre))
        new Attente_cadre(
            fenetre, [&fenetre, coin] { place_par_defaut(fenetre, coin); }, fenetre.size());
}
