// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the study file's reader: any bytes are either refused at a
// line with a reason, or read into a study that, written again, reads back the
// same and writes the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogue_fuzz.h"
#include "files/etude_fichier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const Lecture_etude lecture = lit_texte_etude(entree);
    if (!lecture.reussie) {
        exige(!lecture.raison.empty());
        exige(lecture.ligne >= 1);
        exige(lecture.etude == Etude_fichier{});
        return 0;
    }
    exige(lecture.raison.empty());
    const std::string texte = texte_etude(lecture.etude);
    const Lecture_etude relue = lit_texte_etude(texte);
    exige(relue.reussie);
    exige(relue.etude == lecture.etude);
    exige(relue.avertissement.empty());
    exige(texte_etude(relue.etude) == texte);
    return 0;
}
