// SPDX-License-Identifier: GPL-3.0-or-later
// The export file: axis settings, abscissas and ordinates, written by a safe replace.
#include "files/export_courbe.h"

#include <algorithm>
#include <string>

#include "engine/analyse.h"
#include "formula/polynome.h"
#include "formula/textes.h"

namespace {

void ajoute_nombre(std::string& contenu, double x)
{
    char tampon[32];
    const std::size_t l = ecrit_scientifique(tampon, x, 15);
    contenu.append(tampon, l);
    contenu += "\r\n";
}

// Bounds and graduation step of one column; a flat column is widened by 0.5
// each way before the graduation, and so is an empty one (a loop without a
// pole) about 0.
void ajoute_reglages(std::string& contenu, const Courbe& c, int n)
{
    double mini = 0.0;
    double maxi = 0.0;
    if (n > 0) etendue(c, n, mini, maxi);
    const double pas = graduation_bornee(mini, maxi);
    ajoute_nombre(contenu, mini);
    ajoute_nombre(contenu, maxi);
    ajoute_nombre(contenu, pas);
}

std::string contenu_export(const TEtude& etude)
{
    // After the pole view, its current poles are the points.
    const int n = etude.nb_poles_courbe >= 0 ? std::min<int>(etude.nb_poles_courbe, taille_courbes - 1)
                                             : std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    std::string contenu;
    contenu.reserve(static_cast<std::size_t>(2 * n + 9) * 25);
    contenu += "reglages\r\n";
    ajoute_reglages(contenu, etude.courbe_x, n);
    ajoute_reglages(contenu, etude.courbe_y, n);
    contenu += "x\r\n";
    for (int i = 0; i < n; ++i) ajoute_nombre(contenu, etude.courbe_x[i]);
    contenu += "y\r\n";
    for (int i = 0; i < n; ++i) ajoute_nombre(contenu, etude.courbe_y[i]);
    return contenu;
}

}  // namespace

Resultat_fichier exporte_courbe(const TEtude& etude, const std::string& nom_fichier)
{
    return remplace_fichier(nom_fichier, contenu_export(etude));
}
