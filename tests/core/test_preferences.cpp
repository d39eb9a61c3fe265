// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: its 29 lines, the defaults written and read back, the
// integer-line rule, short, long and huge lines, someone else's file kept
// aside, and failures that do not loop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/preferences.h"
#include "files/raison_francaise.h"
#include "support/fichiers.h"

namespace {

std::string joint(const std::vector<std::string>& lignes, const std::string& fin = "\r\n")
{
    std::string s;
    for (const auto& l : lignes) s += l + fin;
    return s;
}

// Six distinct places, as the windows would hand them over.
std::array<Place_fenetre, nb_fenetres_prefs> places_essai()
{
    std::array<Place_fenetre, nb_fenetres_prefs> p{};
    for (int i = 0; i < nb_fenetres_prefs; ++i) p[i] = {100 + i, 200 + i, 300 + i, 400 + i};
    return p;
}

std::vector<std::string> lignes_places(const std::array<Place_fenetre, nb_fenetres_prefs>& p)
{
    std::vector<std::string> l;
    for (const auto& f : p)
        for (int v : {f.gauche, f.haut, f.largeur, f.hauteur}) l.push_back(std::to_string(v));
    return l;
}

// A file of the right version with these five first lines, these places and
// the method's line.
std::string fichier(const std::string& separation, const std::string& nb_pts, const std::string& vue,
                    const std::string& date, const std::array<Place_fenetre, nb_fenetres_prefs>& p = places_essai())
{
    std::vector<std::string> l = {"ver.22", separation, nb_pts, vue, date};
    for (const auto& v : lignes_places(p)) l.push_back(v);
    l.push_back("Exactes");
    return joint(l);
}

class Preferences_fichier : public Dossier_essai {
public:
    std::string nom;
    Preferences prefs;
    TEtude etude;

protected:
    Preferences_fichier() : Dossier_essai("korvane-prefs") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Dossier_essai::SetUp());
        nom = dossier + "/prefkor.txt";
        remet();
    }

    // What the file does not set must show: nothing here is a default.
    void remet()
    {
        ::unlink(nom.c_str());
        prefs.Separation = "avant";
        prefs.nb_pts = "avant";
        prefs.Dateok_menu = "avant";
        prefs.places = places_essai();
        etude.virgule = false;
        etude.nb_pts = 250;
        etude.nb_affiches = 250;
        etude.vue = vue_nyquist;
        etude.methode = Methode_temporelle::differences;
        prefs.Reponses = Methode_temporelle::differences;
    }

    void ecrit(const std::string& contenu) { ecrit_fichier(nom, contenu); }

    void attend_defauts_en_memoire()
    {
        EXPECT_EQ(prefs.Separation, "Virgule");
        EXPECT_EQ(prefs.nb_pts, "500");
        EXPECT_EQ(prefs.Dateok_menu, "Oui");
        EXPECT_TRUE(etude.virgule);
        EXPECT_EQ(etude.nb_pts, 500);
        EXPECT_EQ(etude.nb_affiches, 500);
        EXPECT_EQ(etude.vue, vue_impulsion);
        EXPECT_EQ(etude.methode, Methode_temporelle::exacte);
        EXPECT_EQ(prefs.Reponses, Methode_temporelle::exacte);
    }
};

}  // namespace

TEST_F(Preferences_fichier, SansFichierLesDefautsSontEcritsPuisRelus)
{
    const Resultat_fichier r = lire_prefs(nom, prefs, etude);
    ASSERT_TRUE(r.reussi) << r.raison;
    std::vector<std::string> attendu = {"ver.22", "Virgule", "500", "0", "Oui"};
    for (const auto& v : lignes_places(places_essai())) attendu.push_back(v);
    attendu.push_back("Exactes");
    ASSERT_EQ(attendu.size(), 30u);
    EXPECT_EQ(lit_fichier(nom), joint(attendu));
    attend_defauts_en_memoire();
    EXPECT_TRUE(prefs.places == places_essai());
}

TEST_F(Preferences_fichier, AutreVersionRemplaceeParLesDefauts)
{
    // Compared exactly, case and blanks included; an empty file has an empty first line.
    for (const char* premiere : {"ver.21", "VER.22", "ver.22 ", " ver.22", ""}) {
        SCOPED_TRACE(premiere);
        remet();
        std::string contenu = fichier("Point", "1000", "5", "Non");
        contenu.replace(0, 6, premiere);
        ecrit(premiere[0] == '\0' ? std::string() : contenu);
        const Resultat_fichier r = lire_prefs(nom, prefs, etude);
        ASSERT_TRUE(r.reussi) << r.raison;
        EXPECT_EQ(lit_fichier(nom), fichier("Virgule", "500", "0", "Oui"));
        attend_defauts_en_memoire();
        EXPECT_TRUE(prefs.places == places_essai());  // the windows keep their places
    }
}

TEST_F(Preferences_fichier, SauveEtRelit)
{
    Preferences p;
    p.Separation = "Point";
    p.nb_pts = "1000";
    p.Dateok_menu = "Non";
    p.places[fenetre_prefs] = {-8, -30, 455, 221};
    p.places[fenetre_Form3] = {32767, -32768, 0, 1};
    p.Reponses = Methode_temporelle::differences;
    ASSERT_TRUE(sauve_prefs(nom, p, vue_bode_gain_phase).reussi);
    const std::string contenu = lit_fichier(nom);
    const std::string debut = "ver.22\r\nPoint\r\n1000\r\n7\r\nNon\r\n-8\r\n-30\r\n455\r\n221\r\n0\r\n";
    const std::string fin = "\r\n0\r\n32767\r\n-32768\r\n0\r\n1\r\nDiff\xE9rences (Euler implicite)\r\n";
    EXPECT_EQ(contenu.substr(0, debut.size()), debut);
    EXPECT_EQ(contenu.substr(contenu.size() - fin.size()), fin);

    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    EXPECT_EQ(prefs.Separation, "Point");
    EXPECT_EQ(prefs.nb_pts, "1000");
    EXPECT_EQ(prefs.Dateok_menu, "Non");
    EXPECT_TRUE(prefs.places == p.places);
    EXPECT_FALSE(etude.virgule);
    EXPECT_EQ(etude.nb_pts, 1000);
    EXPECT_EQ(etude.nb_affiches, 1000);
    EXPECT_EQ(etude.vue, vue_bode_gain_phase);
    EXPECT_EQ(prefs.Reponses, Methode_temporelle::differences);
    EXPECT_EQ(etude.methode, Methode_temporelle::differences);
    EXPECT_EQ(lit_fichier(nom), contenu);  // reading never rewrites a good file
}

TEST_F(Preferences_fichier, LigneDeLaMethode)
{
    // Line 30: only the second item's exact text chooses the backward
    // difference; a file written before the line existed (29 lines), an
    // empty line or any other text read as "Exactes", and the file is kept.
    std::string sans = fichier("Point", "250", "1", "Oui");
    sans.resize(sans.size() - std::string("Exactes\r\n").size());
    struct Cas {
        const char* nom;
        std::string contenu;
        Methode_temporelle attendue;
    };
    const Cas cas[] = {
        {"29 lignes", sans, Methode_temporelle::exacte},
        {"differences", sans + "Diff\xE9rences (Euler implicite)\r\n", Methode_temporelle::differences},
        {"sans fin de ligne", sans + "Diff\xE9rences (Euler implicite)", Methode_temporelle::differences},
        {"casse", sans + "diff\xE9rences (euler implicite)\r\n", Methode_temporelle::exacte},
        {"vide", sans + "\r\n", Methode_temporelle::exacte},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remet();
        if (c.attendue == Methode_temporelle::differences) etude.methode = prefs.Reponses = Methode_temporelle::exacte;
        ecrit(c.contenu);
        ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
        EXPECT_EQ(etude.methode, c.attendue);
        EXPECT_EQ(prefs.Reponses, c.attendue);
        EXPECT_EQ(etude.nb_pts, 250);
        EXPECT_EQ(lit_fichier(nom), c.contenu);
    }
}

TEST_F(Preferences_fichier, LignesDeTexteEtDEntiers)
{
    // Line 2 sets virgule, line 3 the number of points (1 to 1000, else 500),
    // line 4 the view (0 to 8, else 0); lines 2, 3 and 5 go to the texts as read.
    struct Cas {
        std::string separation, nb_pts, vue;
        bool virgule;
        int16_t points;
        TVue vue_lue;
    };
    const Cas cas[] = {
        {"Virgule", "100", "3", true, 100, 3},
        {"virgule", "  250", "+6", false, 250, 6},
        {"Virgule ", "+1000", "-0", false, 1000, 0},
        {"Point", "1", " \t7", false, 1, 7},
        {"", "abc", "x", false, 500, 0},
        {"Virgule", "0", "8", true, 500, 8},
        {"Virgule", "0", "9", true, 500, 0},
        {"Virgule", "1001", "-1", true, 500, 0},
        {"Virgule", "-100", "65541", true, 500, 0},  // 65541 is 5 in 16 bits
        {"Virgule", "66036", "4294967301", true, 500, 0},
        {"Virgule", "500 ", "5 ", true, 500, 0},
        {"Virgule", "5 00", "", true, 500, 0},
        {"Virgule", "+", "-", true, 500, 0},
        {"Virgule", "0000000000000000000000250", "00007", true, 250, 7},
        {"Virgule", "99999999999999999999999999", "1e0", true, 500, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nb_pts + " / " + c.vue);
        ecrit(fichier(c.separation, c.nb_pts, c.vue, "peut-\xEAtre"));
        ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
        EXPECT_EQ(prefs.Separation, c.separation);
        EXPECT_EQ(prefs.nb_pts, c.nb_pts);
        EXPECT_EQ(prefs.Dateok_menu, "peut-\xEAtre");
        EXPECT_EQ(etude.virgule, c.virgule);
        EXPECT_EQ(etude.nb_pts, c.points);
        EXPECT_EQ(etude.nb_affiches, c.points);
        EXPECT_EQ(etude.vue, c.vue_lue);
    }
}

TEST_F(Preferences_fichier, PositionsQuiNeSontPasDesEntiersSurSeizeBits)
{
    // Only the lines that read as 16-bit integers are applied.
    std::vector<std::string> l = {"ver.22", "Point", "500", "0", "Oui"};
    const std::vector<std::string> valeurs = {"-32768", "  +32767", "-12", "0",   "32768", "-32769",
                                              "7x",     "",         "1.5", "- 3", "  15",  "99999999999999999999"};
    for (int i = 0; i < 24; ++i) l.push_back(valeurs[static_cast<std::size_t>(i) % valeurs.size()]);
    ecrit(joint(l));
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    const auto avant = places_essai();
    for (int f : {0, 3}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(prefs.places[f].gauche, -32768);
        EXPECT_EQ(prefs.places[f].haut, 32767);
        EXPECT_EQ(prefs.places[f].largeur, -12);
        EXPECT_EQ(prefs.places[f].hauteur, 0);
        EXPECT_TRUE(prefs.places[f + 1] == avant[f + 1]);
        EXPECT_EQ(prefs.places[f + 2].gauche, avant[f + 2].gauche);
        EXPECT_EQ(prefs.places[f + 2].haut, avant[f + 2].haut);
        EXPECT_EQ(prefs.places[f + 2].largeur, 15);
        EXPECT_EQ(prefs.places[f + 2].hauteur, avant[f + 2].hauteur);
    }
}

TEST_F(Preferences_fichier, FichierCourtLignesManquantesVides)
{
    // 12 lines: the texts and view, the preferences window and half of Form2.
    std::vector<std::string> l = {"ver.22", "Point", "250", "3", "Non", "1", "2", "3", "4", "5", "6", "7"};
    struct Cas {
        std::size_t lignes;
        std::string separation, nb_pts, date;
        int16_t points;
        TVue vue;
    };
    const Cas cas[] = {
        {2, "Point", "", "", 500, 0},
        {4, "Point", "250", "", 250, 3},
        {12, "Point", "250", "Non", 250, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes);
        remet();
        ecrit(joint({l.begin(), l.begin() + static_cast<long>(c.lignes)}));
        const std::string contenu = lit_fichier(nom);
        ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
        EXPECT_EQ(prefs.Separation, c.separation);
        EXPECT_EQ(prefs.nb_pts, c.nb_pts);
        EXPECT_EQ(prefs.Dateok_menu, c.date);
        EXPECT_EQ(etude.nb_pts, c.points);
        EXPECT_EQ(etude.nb_affiches, c.points);
        EXPECT_EQ(etude.vue, c.vue);
        const auto avant = places_essai();
        if (c.lignes == 12) {
            EXPECT_TRUE((prefs.places[0] == Place_fenetre{1, 2, 3, 4}));
            EXPECT_TRUE((prefs.places[1] == Place_fenetre{5, 6, 7, avant[1].hauteur}));
        } else {
            EXPECT_TRUE(prefs.places[0] == avant[0]);
        }
        for (int f = 2; f < nb_fenetres_prefs; ++f) EXPECT_TRUE(prefs.places[f] == avant[f]) << f;
        EXPECT_EQ(lit_fichier(nom), contenu);  // a short file is not rewritten
    }
}

TEST_F(Preferences_fichier, FinsDeLigneEtCoupureA255)
{
    // A line ends at LF, with or without CR before it; a CR elsewhere is text.
    // Only the first 255 bytes of a line are used, which can change what an
    // integer line reads as.
    const std::string longue(300, 'a');
    const std::string chiffres = std::string(254, ' ') + "1000";  // "   ...1" once cut
    std::string contenu = "ver.22\n" + longue + "\r\n" + chiffres + "\n" + "4\r\n" + "O\rui" + "\r\n";
    for (const auto& v : lignes_places(places_essai())) contenu += v + "\n";
    ecrit(contenu);
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    EXPECT_EQ(prefs.Separation, std::string(255, 'a'));
    EXPECT_EQ(prefs.nb_pts, chiffres.substr(0, 255));
    EXPECT_EQ(etude.nb_pts, 1);
    EXPECT_EQ(etude.vue, 4);
    EXPECT_EQ(prefs.Dateok_menu, "O\rui");

    // A CR inside a line is written as a blank: as a leading blank of an
    // integer line it reads the same before and after a save.
    ecrit("ver.22\nPoint\n\r250\n\r\t3\nNon\n");
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    EXPECT_EQ(prefs.nb_pts, "\r250");
    EXPECT_EQ(etude.nb_pts, 250);
    EXPECT_EQ(etude.vue, 3);
    ASSERT_TRUE(sauve_prefs(nom, prefs, etude.vue).reussi);
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    EXPECT_EQ(prefs.nb_pts, " 250");
    EXPECT_EQ(etude.nb_pts, 250);

    // A 255-byte text followed by CR LF is read whole; a text written is cut
    // to 255 bytes and kept on its own line.
    Preferences p;
    p.Separation = std::string(255, 'b');
    p.nb_pts = std::string(400, '7');
    p.Dateok_menu = "Oui\r\nNon\n";
    ASSERT_TRUE(sauve_prefs(nom, p, 2).reussi);
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    EXPECT_EQ(prefs.Separation, std::string(255, 'b'));
    EXPECT_EQ(prefs.nb_pts, std::string(255, '7'));
    EXPECT_EQ(prefs.Dateok_menu, "Oui  Non ");
    EXPECT_EQ(etude.vue, 2);
    EXPECT_TRUE(prefs.places == p.places);
}

TEST_F(Preferences_fichier, UneLigneEnormeNeCoutePasDeMemoire)
{
    // Line 2 of 256 MiB of data: the reader keeps 255 bytes of it and reads
    // no more than a mebibyte past them; the lines after it read as missing.
    {
        std::ofstream f(nom, std::ios::binary);
        f << "ver.22\r\n";
        const std::string bloc(1 << 20, 'V');
        for (int i = 0; i < 256; ++i) f.write(bloc.data(), static_cast<std::streamsize>(bloc.size()));
        f << "\r\n"
          << "100\r\n6\r\nNon\r\n";
        for (const auto& v : lignes_places(places_essai())) f << v << "\r\n";
    }
    rusage avant{};
    ::getrusage(RUSAGE_SELF, &avant);
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_TRUE(lire_prefs(nom, prefs, etude).reussi);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    rusage apres{};
    ::getrusage(RUSAGE_SELF, &apres);
    EXPECT_LT(apres.ru_maxrss - avant.ru_maxrss, 16 * 1024) << "kB of peak memory more";
    EXPECT_LT(duree.count(), 0.5) << "seconds";
    EXPECT_EQ(prefs.Separation, std::string(255, 'V'));
    EXPECT_EQ(prefs.nb_pts, "");
    EXPECT_EQ(etude.nb_pts, 500);
    EXPECT_EQ(etude.vue, vue_impulsion);
    EXPECT_EQ(prefs.Dateok_menu, "");
    EXPECT_TRUE(prefs.places == places_essai());
    ::unlink(nom.c_str());
}

// 2 GB with the right first line, as a sparse file: a hole inside a line,
// which holds no line end, is passed over without being read, and what follows
// the lines the reader needs is never read.
TEST_F(Preferences_fichier, FichierDeDeuxGigaoctetsLuEnUnInstant)
{
    const off_t deux_go = off_t{2} << 30;
    struct Cas {
        const char* nom;
        std::string debut;  // before the hole
        std::string fin;    // after it
        std::string separation;
    };
    std::string places;
    for (const auto& v : lignes_places(places_essai())) places += v + "\r\n";
    const Cas cas[] = {
        {"trou dans la ligne 2", "ver.22\r\nPoint", "\r\n1000\r\n6\r\nNon\r\n" + places,
         "Point" + std::string(250, '\0')},
        {"trou apres les 29 lignes", "ver.22\r\nPoint\r\n1000\r\n6\r\nNon\r\n" + places, "fin\r\n", "Point"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remet();
        const int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const bool ecrit_en_entier =
            ::write(fd, c.debut.data(), c.debut.size()) == static_cast<ssize_t>(c.debut.size()) &&
            ::pwrite(fd, c.fin.data(), c.fin.size(), deux_go) == static_cast<ssize_t>(c.fin.size());
        // A file system without holes would have to write the 2 GB.
        const bool creux = ::lseek(fd, 0, SEEK_HOLE) < deux_go;
        ::close(fd);
        ASSERT_TRUE(ecrit_en_entier);
        if (!creux) GTEST_SKIP() << "no sparse files on this file system";

        const auto debut = std::chrono::steady_clock::now();
        const Resultat_fichier r = lire_prefs(nom, prefs, etude);
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        std::printf("%s: read in %.6f s\n", c.nom, duree.count());
        ASSERT_TRUE(r.reussi) << r.raison;
        EXPECT_LT(duree.count(), 0.5) << "seconds";
        EXPECT_EQ(prefs.Separation, c.separation);
        EXPECT_EQ(prefs.nb_pts, "1000");
        EXPECT_EQ(etude.nb_pts, 1000);
        EXPECT_EQ(etude.vue, 6);
        EXPECT_EQ(prefs.Dateok_menu, "Non");
        EXPECT_TRUE(prefs.places == places_essai());
        struct stat etat {};
        ASSERT_EQ(::stat(nom.c_str(), &etat), 0);
        EXPECT_GT(etat.st_size, deux_go);  // read, never rewritten
    }
    ::unlink(nom.c_str());
}

// A file whose first line is no version marker of this program (a script, a
// password file that a link leads to) is not written over at start-up: the
// defaults, and a reason that says so. The next save keeps it aside first,
// and a save after that has nothing more to keep.
TEST_F(Preferences_fichier, FichierEtrangerGardeAPartAvantDEtreRemplace)
{
    const std::string copie = nom + ".illisible";
    const std::string autre = dossier + "/passwd";
    for (const char* premiere : {"#!/bin/sh", "root:x:0:0:root:/root:/bin/bash", "\x89PNG", "ver.22x", "ver."}) {
        for (const bool par_un_lien : {false, true}) {
            SCOPED_TRACE(std::string(premiere) + (par_un_lien ? ", par un lien" : ""));
            remet();
            ::unlink(copie.c_str());
            const std::string contenu = std::string(premiere) + "\nPoint\n1000\n";
            if (par_un_lien) {
                ecrit_fichier(autre, contenu);
                ASSERT_EQ(::symlink(autre.c_str(), nom.c_str()), 0);
            } else {
                ecrit(contenu);
            }
            const Resultat_fichier r = lire_prefs(nom, prefs, etude);
            EXPECT_FALSE(r.reussi);
            EXPECT_NE(r.raison.find("pas un fichier de préférences de Korvane"), std::string::npos) << r.raison;
            EXPECT_NE(r.raison.find("prefkor.txt.illisible"), std::string::npos) << r.raison;
            attend_defauts_en_memoire();
            EXPECT_TRUE(prefs.places == places_essai());
            EXPECT_EQ(lit_fichier(nom), contenu);
            EXPECT_FALSE(std::filesystem::exists(copie));

            const Resultat_fichier sauve = sauve_prefs(nom, prefs, etude.vue);
            ASSERT_TRUE(sauve.reussi) << sauve.raison;
            EXPECT_EQ(lit_fichier(nom), fichier("Virgule", "500", "0", "Oui"));
            EXPECT_EQ(lit_fichier(copie), contenu);
            EXPECT_EQ(std::filesystem::is_symlink(copie), par_un_lien);
            if (par_un_lien) {
                EXPECT_EQ(lit_fichier(autre), contenu);  // the link's target is never written
            }
            ASSERT_TRUE(sauve_prefs(nom, prefs, vue_nyquist).reussi);
            EXPECT_EQ(lit_fichier(copie), contenu);
            ::unlink(autre.c_str());
        }
    }
}

TEST_F(Preferences_fichier, DefautsImpossiblesAEcrireUneErreurEtLesDefautsEnMemoire)
{
    struct Cas {
        const char* nom;
        int erreur;
        std::string fichier;
        bool limite;
    };
    const Cas cas[] = {
        {"dossier absent", ENOENT, "/absent/prefkor.txt", false},
        {"disque plein", EFBIG, "/prefkor.txt", true},
        {"ancienne version, disque plein", EFBIG, "/ancien.txt", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remet();
        const std::string chemin = dossier + c.fichier;
        const std::string ancien = "ver.21\r\nPoint\r\n";
        if (c.fichier == "/ancien.txt") ecrit_fichier(chemin, ancien);
        Resultat_fichier r;
        {
            const std::optional<Limite_taille> limite =
                c.limite ? std::optional<Limite_taille>(std::in_place, 10) : std::nullopt;
            r = lire_prefs(chemin, prefs, etude);
        }
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.raison, raison_francaise(c.erreur));
        attend_defauts_en_memoire();
        EXPECT_TRUE(prefs.places == places_essai());
        if (c.fichier == "/ancien.txt") {
            EXPECT_EQ(lit_fichier(chemin), ancien);
        } else {
            EXPECT_FALSE(std::filesystem::exists(chemin));
        }
    }
}

// Only a plain file is read. A pipe nobody writes to would hold the start for
// ever; a device or a pipe is not written with the defaults either. A folder
// fails as it always has, when the defaults are written over it.
TEST_F(Preferences_fichier, CeQuiNEstPasUnFichierDonneUneErreurEtLesDefauts)
{
    struct Cas {
        const char* nom;
        std::string chemin;
        std::function<void(const std::string&)> cree;
        std::string raison;
    };
    const Cas cas[] = {
        {"tube nomme", dossier + "/prefkor.txt", [](const std::string& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0644), 0); },
         raison_pas_un_fichier},
        {"peripherique", "/dev/null", [](const std::string&) {}, raison_pas_un_fichier},
        {"dossier", dossier + "/prefkor.txt", [](const std::string& c) { ASSERT_EQ(::mkdir(c.c_str(), 0755), 0); },
         "C'est un dossier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remet();
        ::rmdir(nom.c_str());
        ASSERT_NO_FATAL_FAILURE(c.cree(c.chemin));
        struct stat avant {};
        ASSERT_EQ(::lstat(c.chemin.c_str(), &avant), 0);
        ::alarm(20);  // an open that waits ends the test instead of hanging it
        const Resultat_fichier r = lire_prefs(c.chemin, prefs, etude);
        ::alarm(0);
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.raison, c.raison);
        attend_defauts_en_memoire();
        EXPECT_TRUE(prefs.places == places_essai());
        struct stat apres {};
        ASSERT_EQ(::lstat(c.chemin.c_str(), &apres), 0);
        EXPECT_EQ(apres.st_mode & S_IFMT, avant.st_mode & S_IFMT);
        if (c.chemin.rfind(dossier, 0) == 0) {
            EXPECT_EQ(entrees(dossier), std::set<std::string>{"prefkor.txt"});
        }
        ::unlink(nom.c_str());
    }
}

TEST_F(Preferences_fichier, ErreurDeLectureRendueSansReecrire)
{
    // Reading the process's own memory from address 0 fails with EIO: the
    // error goes back, nothing is written, the defaults hold in memory.
    struct stat etat {};
    if (::stat("/proc/self/mem", &etat) != 0) GTEST_SKIP() << "no /proc/self/mem";
    const Resultat_fichier r = lire_prefs("/proc/self/mem", prefs, etude);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.raison, raison_francaise(EIO));
    attend_defauts_en_memoire();
    EXPECT_TRUE(prefs.places == places_essai());

    // A file that cannot be opened is left as it is.
    if (::geteuid() != 0) {
        ecrit(fichier("Point", "100", "1", "Non"));
        ::chmod(nom.c_str(), 0);
        EXPECT_FALSE(lire_prefs(nom, prefs, etude).reussi);
        ::chmod(nom.c_str(), 0644);
        EXPECT_EQ(lit_fichier(nom), fichier("Point", "100", "1", "Non"));
    }
}

// The recent studies come after the other lines, latest first, five at most;
// a path the reader would cut or that holds a line end is not written.
TEST_F(Preferences_fichier, EtudesRecentesApresLesAutresLignes)
{
    std::vector<std::string> recentes;
    for (const char* c : {"/a.korvane", "/b.korvane", "/c.korvane", "/a.korvane", "/d.korvane", "/e.korvane",
                          "/f.korvane"})
        note_etude_recente(recentes, c);
    EXPECT_EQ(recentes,
              (std::vector<std::string>{"/f.korvane", "/e.korvane", "/d.korvane", "/a.korvane", "/c.korvane"}));

    Preferences p;
    p.places = places_essai();
    p.etudes_recentes = {"/x/\xC3\xA9tude 1.korvane", "/y\n.korvane", "/" + std::string(255, 'z'), "/w.korvane"};
    ASSERT_TRUE(sauve_prefs(nom, p, vue_black).reussi);
    const std::string contenu = lit_fichier(nom);
    const std::string bloc = "\r\n\xE9tudes r\351centes\r\n/x/\xC3\xA9tude 1.korvane\r\n/w.korvane\r\n";
    ASSERT_GE(contenu.size(), bloc.size());
    EXPECT_EQ(contenu.substr(contenu.size() - bloc.size()), bloc);

    Preferences relues;
    ASSERT_TRUE(lire_prefs(nom, relues, etude).reussi);
    EXPECT_EQ(relues.etudes_recentes, (std::vector<std::string>{"/x/\xC3\xA9tude 1.korvane", "/w.korvane"}));
    EXPECT_EQ(etude.vue, vue_black);

    // The first files opened the block without its accents: still read.
    std::string ancien = contenu;
    ancien.replace(contenu.size() - bloc.size() + 2, 15, "etudes recentes");
    ASSERT_NE(ancien.find("\r\netudes recentes\r\n/x/"), std::string::npos);
    ecrit_fichier(nom, ancien);
    relues = Preferences{};
    ASSERT_TRUE(lire_prefs(nom, relues, etude).reussi);
    EXPECT_EQ(relues.etudes_recentes, (std::vector<std::string>{"/x/\xC3\xA9tude 1.korvane", "/w.korvane"}));

    // None: the file keeps its 29 lines.
    p.etudes_recentes.clear();
    ASSERT_TRUE(sauve_prefs(nom, p, vue_black).reussi);
    EXPECT_EQ(lit_fichier(nom).find("tudes r"), std::string::npos);
}
