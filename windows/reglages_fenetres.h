// SPDX-License-Identifier: GPL-3.0-or-later
// The range port over the two range windows: the scroll bars of Form3, the
// edits of Form8.
#pragma once

#include "engine/ports.h"
#include "windows/plages_automatiques.h"
#include "windows/plages_manuelles.h"

class TReglages_fenetres : public Reglages_plages {
public:
    TReglages_fenetres(TForm3& automatique, TForm8& manuel) : form3(automatique), form8(manuel) {}

    int position(int barre) const override;
    std::string texte(Plage p) const override;
    void fixe_texte(Plage p, const std::string& texte) override;

private:
    TForm3& form3;
    TForm8& form8;
};
