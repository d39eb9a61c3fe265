// SPDX-License-Identifier: GPL-3.0-or-later
// The study file: its text, random studies that come back the same, damaged
// files refused at the right line, newer files and unknown keys, the table.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ports_simples.h"
#include "files/etude_fichier.h"
#include "support/fichiers.h"

namespace {

// The reference study of several tests. The fields not set here (numcor, dencor, numret, denret)
// keep their default, which the expected text shows as "1". Changing a value here means changing
// the two texts that are compared with it as well.
Etude_fichier exemple()
{
    Etude_fichier e;
    e.champs[static_cast<std::size_t>(Champ::numsys)] = depuis_utf8("K");
    // The blank at the end is part of the typed text and must survive both writing and reading.
    e.champs[static_cast<std::size_t>(Champ::densys)] = depuis_utf8("(1+p)2 ");
    e.champs[static_cast<std::size_t>(Champ::retard_txt)] = depuis_utf8("0,5");
    e.boucle_fermee = true;
    e.vue = vue_bode_gain_phase;
    e.nb_pts = 250;
    e.mode_reglage = reglage_manuel;
    e.barres = {10, 0, 100};
    e.plages = {"12", "3", "-2"};
    // Parameter cells are Windows-1252 bytes, so \xE9 is é, while the file itself is UTF-8. The
    // bar inside the first comment has to be escaped, or it would read as a column separator; the
    // empty comment of T still has to give a third column.
    e.parametres = {{"K", "2.5", "gain \xE9lev\xE9 | ou pas"}, {"T", "1e-3", ""}};
    e.methode = Methode_temporelle::differences;
    return e;
}

TEST(Etude_fichier, texte_lisible_ligne_par_ligne)
{
    const std::string attendu =
        "korvane-etude 1\n"
        "numcor = 1\n"
        "dencor = 1\n"
        "retard = 0,5\n"
        "numsys = K\n"
        "densys = (1+p)2 \n"
        "numret = 1\n"
        "denret = 1\n"
        "boucle = fermée\n"
        "vue = 7\n"
        "points = 250\n"
        "méthode = différences\n"
        "réglage = manuel\n"
        "barre1 = 10\n"
        "barre2 = 0\n"
        "barre3 = 100\n"
        "temps = 12\n"
        "fmax = 3\n"
        "fmin = -2\n"
        "paramètre = K | 2.5 | gain élevé \\| ou pas\n"
        "paramètre = T | 1e-3 | \n";
    // Compared byte for byte, so the order of the keys, their accents and the trailing blanks are
    // all part of the format.
    EXPECT_EQ(texte_etude(exemple()), attendu);
    const Lecture_etude l = lit_texte_etude(attendu);
    ASSERT_TRUE(l.reussie) << l.raison;
    EXPECT_TRUE(l.etude == exemple());
    EXPECT_TRUE(l.avertissement.empty());
}

// The first files wrote the keys and words without their accents: they read
// as the same study, nothing is kept aside as unknown, and a key given in
// both forms is given twice.
TEST(Etude_fichier, anciennes_formes_sans_accents)
{
    // The four fields left at their default are absent from this text: a missing key is no error
    // and leaves the default, so the result can still equal exemple().
    const std::string ancien =
        "korvane-etude 1\n"
        "retard = 0,5\n"
        "numsys = K\n"
        "densys = (1+p)2 \n"
        "boucle = fermee\n"
        "vue = 7\n"
        "points = 250\n"
        "methode = differences\n"
        "reglage = manuel\n"
        "barre1 = 10\nbarre2 = 0\nbarre3 = 100\n"
        "temps = 12\nfmax = 3\nfmin = -2\n"
        "parametre = K | 2.5 | gain élevé \\| ou pas\n"
        "parametre = T | 1e-3 | \n";
    const Lecture_etude l = lit_texte_etude(ancien);
    ASSERT_TRUE(l.reussie) << l.raison;
    EXPECT_TRUE(l.etude == exemple());
    EXPECT_TRUE(l.etude.inconnues.empty());
    EXPECT_TRUE(l.avertissement.empty());
    // Saved again, it is written in today's words.
    EXPECT_EQ(texte_etude(l.etude), texte_etude(exemple()));

    // Each old word alone, against the default it changes.
    EXPECT_TRUE(lit_texte_etude("korvane-etude 1\nboucle = fermee\n").etude.boucle_fermee);
    EXPECT_EQ(lit_texte_etude("korvane-etude 1\nméthode = differences\n").etude.methode,
              Methode_temporelle::differences);
    // The key and its value are recognised separately: an old key may come with a new word, and
    // the line before tests the reverse.
    EXPECT_EQ(lit_texte_etude("korvane-etude 1\nmethode = différences\n").etude.methode,
              Methode_temporelle::differences);
    EXPECT_EQ(lit_texte_etude("korvane-etude 1\nreglage = manuel\n").etude.mode_reglage, reglage_manuel);
    EXPECT_EQ(lit_texte_etude("korvane-etude 1\nparametre = K | 2 | \n").etude.parametres.size(), 1u);

    const Lecture_etude deux = lit_texte_etude("korvane-etude 1\nmethode = exacte\nméthode = exacte\n");
    EXPECT_FALSE(deux.reussie);
    EXPECT_EQ(deux.ligne, 3);
    EXPECT_NE(deux.raison.find("ligne 2"), std::string::npos) << deux.raison;
}

// Texts drawn from blanks at the ends, the escapes' own characters, bars,
// accents, characters Windows-1252 lacks and the stand-in byte.
std::string texte_au_hasard(std::mt19937& g, bool hors_code_page)
{
    // "\\n" is a backslash followed by the letter n, "\n" a real line break: both are drawn so
    // that a writer confusing the two would fail. Each piece here must exist in Windows-1252,
    // because octets_au_hasard converts the result.
    static const std::vector<std::string> morceaux{"", " ", "p", "1+", "(", ")2", "\\", "\\n", "|", " | ", "=",
                                                   "\n", "\r", "\t", "é", "€", "#", "K", "0,5", "œ"};
    static const std::vector<std::string> ailleurs{"α", "🙂", "\xC2\x81", "\xEF\xBF\xBD"};
    std::string t;
    // Zero pieces is possible, which gives the empty text.
    const int n = std::uniform_int_distribution<int>(0, 8)(g);
    for (int i = 0; i < n; ++i) {
        // When allowed, about one piece in six comes from the characters outside the code page.
        if (hors_code_page && std::uniform_int_distribution<int>(0, 5)(g) == 0)
            t += ailleurs[std::uniform_int_distribution<std::size_t>(0, ailleurs.size() - 1)(g)];
        else
            t += morceaux[std::uniform_int_distribution<std::size_t>(0, morceaux.size() - 1)(g)];
    }
    return t;
}

std::string octets_au_hasard(std::mt19937& g)
{
    // The conversion result is dereferenced without a test. This holds because false keeps the
    // draw to the first list, whose pieces all have a Windows-1252 form.
    return *utf8_vers_cp1252(texte_au_hasard(g, false));
}

TEST(Etude_fichier, une_etude_au_hasard_revient_la_meme)
{
    // The seed is fixed, so a failing trial comes back at the same number on the next run with the
    // same library.
    std::mt19937 g(20261226);
    for (int essai = 0; essai < 2000; ++essai) {
        Etude_fichier e;
        for (auto& champ : e.champs) champ = depuis_utf8(texte_au_hasard(g, true));
        e.boucle_fermee = g() % 2;
        e.vue = static_cast<TVue>(g() % 8);
        // 1 to 1000, both ends included, the range the reader accepts for points.
        e.nb_pts = static_cast<int16_t>(1 + g() % 1000);
        e.mode_reglage = g() % 2 ? reglage_manuel : reglage_auto;
        for (int& b : e.barres) b = static_cast<int>(g() % 101);
        for (auto& p : e.plages) p = octets_au_hasard(g);
        // 0 to 24 rows: 24 is the most the reader takes, a 25th being refused in the damaged files
        // below. A cell has at most 8 pieces of 3 bytes, 24 in all, far under the limit of 255.
        const int n = static_cast<int>(g() % 25);
        for (int r = 0; r < n; ++r) e.parametres.push_back({octets_au_hasard(g), octets_au_hasard(g), octets_au_hasard(g)});
        e.methode = g() % 2 ? Methode_temporelle::differences : Methode_temporelle::exacte;
        // About one study in four carries a key the format does not know, with a backslash in its
        // value, to check that such a line also comes back unchanged.
        if (g() % 4 == 0) e.inconnues.emplace_back("couleur", "bleu \\n vert");

        const std::string texte = texte_etude(e);
        const Lecture_etude l = lit_texte_etude(texte);
        ASSERT_TRUE(l.reussie) << "essai " << essai << ", ligne " << l.ligne << ": " << l.raison << "\n" << texte;
        ASSERT_TRUE(l.etude == e) << "essai " << essai << "\n" << texte;
        // Writing the study read gives the same text again, so repeated saves do not make the file
        // drift.
        ASSERT_EQ(texte_etude(l.etude), texte);
    }
}

TEST(Etude_fichier, fichier_abime_refuse_a_sa_ligne)
{
    struct Cas {
        const char* nom;
        std::string contenu;
        int ligne;
        std::string raison_contient;
    };
    const std::string tete = "korvane-etude 1\n";
    const std::vector<Cas> cas{
        {"vide", "", 1, "pas une étude"},
        {"autre format", "ver.22\r\nVirgule\r\n", 1, "ver.22"},
        {"version illisible", "korvane-etude x\n", 1, "version"},
        // Quoted cut between two characters, never inside one.
        {"longue premiere ligne", std::string(39, 'a') + "é et la suite\n", 1, "« " + std::string(39, 'a') + " »"},
        {"sans egal", tete + "numsys = 1\nvue 3\n", 3, "« = »"},
        {"cle vide", tete + " = 3\n", 2, "clé"},
        {"vue hors bornes", tete + "vue = 9\n", 2, "de 0 à 8"},
        {"points nuls", tete + "points = 0\n", 2, "de 1 à 1000"},
        {"points texte", tete + "points = 500 \n", 2, "points"},
        {"barre", tete + "barre2 = -1\n", 2, "0 à 100"},
        {"boucle", tete + "boucle = Fermee\n", 2, "ouverte"},
        {"methode", tete + "méthode = rapide\n", 2, "exacte"},
        {"en double", tete + "vue = 1\n\nvue = 2\n", 4, "ligne 2"},
        {"echappement", tete + "numsys = 1\\t\n", 2, "\\t"},
        {"echappement final", tete + "numsys = 1\\\n", 2, "barre oblique"},
        {"utf8", tete + "numsys = 1\nnumcor = \xE9\n", 3, "UTF-8"},
        {"octet nul", tete + "numsys = 1\n" + std::string("x = \0", 5) + "\n", 3, "nul"},
        {"colonnes", tete + "paramètre = K | 2\n", 2, "trois colonnes"},
        {"hors code page", tete + "paramètre = α | 2 | \n", 2, "caractère"},
        {"cellule longue", tete + "paramètre = K | " + std::string(256, '1') + " | \n", 2, "255"},
        {"table pleine", tete + [] {
             std::string s;
             for (int i = 0; i < 25; ++i) s += "paramètre = K | 1 | \n";
             return s;
         }(), 26, "24"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Lecture_etude l = lit_texte_etude(c.contenu);
        EXPECT_FALSE(l.reussie);
        EXPECT_EQ(l.ligne, c.ligne);
        EXPECT_NE(l.raison.find(c.raison_contient), std::string::npos) << l.raison;
        // The message shown to the user must name both the file and the line, whatever the reason.
        const std::string m = message_etude_illisible("exercice.korvane", l);
        EXPECT_NE(m.find("« exercice.korvane »"), std::string::npos) << m;
        EXPECT_NE(m.find("ligne " + std::to_string(c.ligne)), std::string::npos) << m;
    }
}

TEST(Etude_fichier, cles_inconnues_et_version_plus_recente)
{
    // Same version: an unknown key is kept, and written back, without a word.
    Lecture_etude l = lit_texte_etude("korvane-etude 1\r\n# un commentaire\r\ncouleur =  bleu\r\nvue = 3\r\n");
    ASSERT_TRUE(l.reussie) << l.raison;
    EXPECT_TRUE(l.avertissement.empty());
    EXPECT_EQ(l.etude.vue, vue_black);
    ASSERT_EQ(l.etude.inconnues.size(), 1u);
    // Only one blank after the equals sign belongs to the format; the second is part of the value.
    // The carriage return of the line ending is not, and the # line is not kept as an unknown key.
    EXPECT_EQ(l.etude.inconnues[0].second, " bleu");
    EXPECT_NE(texte_etude(l.etude).find("\ncouleur =  bleu\n"), std::string::npos);

    // Newer: what it understands is read, an unknown key kept, a value it
    // cannot take left out, and a message says so.
    l = lit_texte_etude("\xEF\xBB\xBFkorvane-etude 3\nvue = 5\nméthode = spline\nsuivi = oui\nnumsys = 2\n");
    ASSERT_TRUE(l.reussie) << l.raison;
    EXPECT_EQ(l.etude.vue, vue_bode_gain);
    // In a version 1 file an unknown method refuses the whole file, as "rapide" does above. In a
    // newer one the line is skipped and the default stays.
    EXPECT_EQ(l.etude.methode, Methode_temporelle::exacte);
    EXPECT_EQ(l.etude.champs[static_cast<std::size_t>(Champ::numsys)].octets, "2");
    EXPECT_NE(l.avertissement.find("plus récente"), std::string::npos) << l.avertissement;
    // The two counts are separate: suivi is the unknown key, méthode = spline the known key whose
    // value is not understood.
    EXPECT_NE(l.avertissement.find("1 ligne inconnue"), std::string::npos) << l.avertissement;
    EXPECT_NE(l.avertissement.find("1 ligne dont la valeur"), std::string::npos) << l.avertissement;
    const std::string texte = texte_etude(l.etude);
    // rfind from position 0 tests the beginning of the text: the study is saved as version 1,
    // without the three bytes that preceded the header.
    EXPECT_EQ(texte.rfind("korvane-etude 1\n", 0), 0u);
    EXPECT_NE(texte.find("méthode = exacte\n"), std::string::npos);
    EXPECT_EQ(texte.find("spline"), std::string::npos);
    EXPECT_NE(texte.find("suivi = oui\n"), std::string::npos);
}

TEST(Etude_fichier, capture_et_table_dans_l_ordre)
{
    const Etude_fichier e = exemple();
    Table_parametres table;
    // Z is there to be lost: filling the table replaces its rows, so two parameters remain and not
    // three.
    table.ajoute_parametre("Z", "9");
    remplit_table(table, e);
    ASSERT_EQ(table.nb_parametres(), 2);
    EXPECT_EQ(table.cellule(1, 0), "K");
    EXPECT_EQ(table.cellule(1, 2), "gain \xE9lev\xE9 | ou pas");
    EXPECT_EQ(table.cellule(2, 1), "1e-3");

    TEtude etude;
    etude.vue = e.vue;
    etude.boucle_fermee = 1;
    etude.nb_pts = e.nb_pts;
    etude.mode_reglage = reglage_manuel;
    etude.methode = e.methode;
    Champs_texte champs;
    // The example's texts are plain ASCII, so their bytes alone are enough to rebuild the fields.
    for (std::size_t c = 0; c < nb_champs; ++c) champs.textes[c] = e.champs[c].octets;
    Plages_texte plages;
    plages.positions = e.barres;
    plages.textes = e.plages;
    // The table is captured as remplit_table left it, so this comparison also checks that the rows
    // keep their order and content.
    EXPECT_TRUE(capture_etude(etude, champs, plages, table) == e);
}

class Fichier_etude : public Dossier_essai {
protected:
    Fichier_etude() : Dossier_essai("korvane-etude") {}
};

TEST_F(Fichier_etude, enregistree_puis_ouverte)
{
    const std::string nom = dossier + "/exercice.korvane";
    ASSERT_TRUE(enregistre_etude(nom, exemple()).reussi);
    const Lecture_etude l = ouvre_etude(nom);
    ASSERT_TRUE(l.reussie) << l.raison;
    EXPECT_TRUE(l.etude == exemple());

    EXPECT_FALSE(ouvre_etude(dossier + "/absente.korvane").reussie);
    const Lecture_etude d = ouvre_etude(dossier);
    EXPECT_FALSE(d.reussie);
    EXPECT_EQ(d.ligne, 0);
    // The header adds 16 bytes to a filler that is already at the limit. The filler is a # line,
    // ignored when read, so only the size can cause the refusal.
    ecrit_fichier(nom, "korvane-etude 1\n" + std::string(taille_max_etude, '#'));
    EXPECT_NE(ouvre_etude(nom).raison.find("trop grand"), std::string::npos);
}

}  // namespace
