// SPDX-License-Identifier: GPL-3.0-or-later
// The range port read from and written to the two range windows' controls.
#include "windows/reglages_fenetres.h"

#include <QLineEdit>
#include <QScrollBar>

#include "windows/texte_qt.h"

namespace {

QLineEdit* edition(TForm8& form8, Plage p)
{
    switch (p) {
    case Plage::temps: return form8.temps;
    case Plage::fmax: return form8.fmax;
    case Plage::fmin: return form8.fmin;
    }
    return form8.temps;
}

}  // namespace

int TReglages_fenetres::position(int barre) const
{
    switch (barre) {
    case 1: return form3.ScrollBar1->value();
    case 2: return form3.ScrollBar2->value();
    case 3: return form3.ScrollBar3->value();
    }
    return 50;  // no such bar: the neutral position
}

std::string TReglages_fenetres::texte(Plage p) const { return en_octets(edition(form8, p)->text()).octets; }

void TReglages_fenetres::fixe_texte(Plage p, const std::string& texte)
{
    edition(form8, p)->setText(en_qstring(texte));
}
