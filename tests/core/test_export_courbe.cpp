// SPDX-License-Identifier: GPL-3.0-or-later
// The export file: its lines, its header, and a failed export that leaves the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "files/export_courbe.h"
#include "files/raison_francaise.h"
#include "support/fichiers.h"

namespace {

// Lines cut at CR LF; a lone LF or CR anywhere makes the test fail.
std::vector<std::string> lignes_crlf(const std::string& contenu)
{
    // Empty content gives an empty vector and no failure, so callers check the number of lines
    // themselves.
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        const auto fin = contenu.find("\r\n", debut);
        if (fin == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        lignes.push_back(contenu.substr(debut, fin - debut));
        // Skips the two bytes CR LF. When the content ends with them, debut equals its size and
        // the loop stops without adding an empty last line.
        debut = fin + 2;
    }
    // The pairs are already cut out, so a CR or LF still inside a line stood alone: "a\r\r\n"
    // leaves "a\r" here.
    for (const auto& l : lignes) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos);
    return lignes;
}

// The target path and the study stay public because the table of failures below reaches them
// through an ExporteCourbe reference, which a derived test class may not do with protected
// members.
class ExporteCourbe : public Dossier_essai {
public:
    std::string cible;
    TEtude etude;

protected:
    ExporteCourbe() : Dossier_essai("korvane-export") {}

    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp; this macro stops here
        // too, before the folder's path is used.
        ASSERT_NO_FATAL_FAILURE(Dossier_essai::SetUp());
        cible = dossier + "/korvane.kvx";
        etude.nb_pts = 500;
        for (int i = 0; i < 500; ++i) {
            // A first-order response sampled every 0.02: x[499] is 9.98 and y stays under 1, so
            // both ranges end just below a round tick.
            etude.courbe_x[i] = 0.02 * i;
            etude.courbe_y[i] = 1.0 - std::exp(-etude.courbe_x[i]);
            etude.courbe_y2[i] = 99.0;  // never exported
        }
    }
};

}  // namespace

TEST_F(ExporteCourbe, CinqCentsPointsFontMilleNeufLignes)
{
    const Resultat_fichier r = exporte_courbe(etude, cible);
    ASSERT_TRUE(r.reussi) << r.raison;
    const auto lignes = lignes_crlf(lit_fichier(cible));
    // 1 title, 6 axis numbers, "x", 500 values, "y", 500 values: 1009. Hence x[i] is at index 8 +
    // i and y[i] at 509 + i.
    ASSERT_EQ(lignes.size(), 1009u);
    EXPECT_EQ(lignes[0], "reglages");
    EXPECT_EQ(lignes[7], "x");
    EXPECT_EQ(lignes[508], "y");
    // x from 0 to 9.98: graduated 0 to 10 by 2; y from 0 to 1 - e^-9.98: 0 to 1 by 0.2.
    EXPECT_EQ(lignes[1], " 0.00000000000000E+0000");
    EXPECT_EQ(lignes[2], " 1.00000000000000E+0001");
    EXPECT_EQ(lignes[3], " 2.00000000000000E+0000");
    EXPECT_EQ(lignes[4], " 0.00000000000000E+0000");
    EXPECT_EQ(lignes[5], " 1.00000000000000E+0000");
    EXPECT_EQ(lignes[6], " 2.00000000000000E-0001");
    EXPECT_EQ(lignes[9], " 2.00000000000000E-0002");    // x[1]
    EXPECT_EQ(lignes[507], " 9.98000000000000E+0000");  // x[499]
    EXPECT_EQ(lignes[510], " 1.98013266932447E-0002");  // y[1] = 1 - e^-0.02
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        if (i == 7 || i == 508) continue;
        // Sign or space, digit, point, 14 decimals, E, exponent sign and 4 digits make 23
        // characters.
        EXPECT_EQ(lignes[i].size(), 23u) << "line " << i + 1;
    }
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"korvane.kvx"});
}

TEST_F(ExporteCourbe, CourbePlateElargieAvantLaGraduation)
{
    etude.courbe_y.fill(0.0);  // a step that the delay keeps at zero over the span
    ASSERT_TRUE(exporte_courbe(etude, cible).reussi);
    const auto lignes = lignes_crlf(lit_fichier(cible));
    ASSERT_EQ(lignes.size(), 1009u);
    // A minimum equal to the maximum leaves nothing to graduate: the range around 0 becomes -0.6
    // to 0.6, by 0.2.
    EXPECT_EQ(lignes[4], "-6.00000000000000E-0001");
    EXPECT_EQ(lignes[5], " 6.00000000000000E-0001");
    EXPECT_EQ(lignes[6], " 2.00000000000000E-0001");
    EXPECT_EQ(lignes[1009 - 1], " 0.00000000000000E+0000");
}

TEST_F(ExporteCourbe, UnSecondExportRemplaceLePremier)
{
    ecrit_fichier(cible, "ancien contenu\r\n");
    ::chmod(cible.c_str(), 0640);
    ASSERT_TRUE(exporte_courbe(etude, cible).reussi);
    const std::string premier = lit_fichier(cible);
    // Exporting the same study twice must give the same bytes; an append would double the file.
    ASSERT_TRUE(exporte_courbe(etude, cible).reussi);
    EXPECT_EQ(lit_fichier(cible), premier);
    EXPECT_EQ(premier.substr(0, 10), "reglages\r\n");
    struct stat etat {};
    ASSERT_EQ(::stat(cible.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0640u);  // the replaced file's permissions are kept
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"korvane.kvx"});
}

TEST_F(ExporteCourbe, NombreDePointsHorsBornes)
{
    // The count is 9 + 2 x points: 100 gives 209, anything above 1000 is held to 1000 points
    // (2009), and zero or a negative count still writes one point (11).
    const std::pair<int16_t, std::size_t> cas[] = {{100, 209}, {1000, 2009}, {30000, 2009}, {0, 11}, {-4, 11}};
    for (const auto& [n, attendues] : cas) {
        SCOPED_TRACE(n);
        etude.nb_pts = n;
        ASSERT_TRUE(exporte_courbe(etude, cible).reussi);
        EXPECT_EQ(lignes_crlf(lit_fichier(cible)).size(), attendues);
    }
}

TEST_F(ExporteCourbe, UnEchecLaisseLAncienFichierEtAucunTemporaire)
{
    struct Cas {
        const char* nom;
        int erreur;
        std::function<Resultat_fichier(ExporteCourbe&)> exporte;
    };
    const Cas cas[] = {
        {"dossier sans droit d'ecriture", EACCES,
         [](ExporteCourbe& t) {
             ::chmod(t.dossier.c_str(), 0555);
             // Mode 0555 does not stop root, so the export goes through sans_privilege. The result
             // is kept in r so that the mode can be restored before returning; the next case
             // writes in this folder.
             const Resultat_fichier r = sans_privilege([&] { return exporte_courbe(t.etude, t.cible); });
             ::chmod(t.dossier.c_str(), 0755);
             return r;
         }},
        {"ecriture interrompue", EFBIG,
         [](ExporteCourbe& t) {
             // The whole file takes about 25,000 bytes, so a limit of 1000 stops the writing
             // midway.
             const Limite_taille limite(1000);
             return exporte_courbe(t.etude, t.cible);
         }},
        {"cible qui est un dossier", EISDIR,
         [](ExporteCourbe& t) {
             const std::string cible_dossier = t.dossier + "/dossier.kvx";
             ::mkdir(cible_dossier.c_str(), 0755);
             const Resultat_fichier r = exporte_courbe(t.etude, cible_dossier);
             // Must hold before the rmdir, which removes an empty folder and nothing else; a
             // leftover folder would then break the list of entries checked after each case.
             EXPECT_EQ(entrees(cible_dossier), std::set<std::string>{});
             ::rmdir(cible_dossier.c_str());
             return r;
         }},
    };
    const std::string ancien = "ancien contenu\r\n";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Written again for each case, so that damage done by one cannot pass into the next.
        ecrit_fichier(cible, ancien);
        ::chmod(cible.c_str(), 0644);
        const Resultat_fichier r = c.exporte(*this);
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.raison, raison_francaise(c.erreur));
        EXPECT_EQ(lit_fichier(cible), ancien);
        EXPECT_EQ(entrees(dossier), std::set<std::string>{"korvane.kvx"});
    }
}
