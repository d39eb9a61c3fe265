// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-batch run as a child process: exit statuses, standard output and error, files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/enfant_sigxfsz.h"
#include "support/fichiers.h"
#include "support/rapport_par_defaut.h"

// Runs the program under test as a real child process and checks what a caller sees: exit status,
// both output streams and the files left behind. The fixture's launch method redirects the child's
// streams into files of the test directory, waits for its end and returns their contents with the
// status, which the tests then compare, most often against tables of cases. The statuses told
// apart are 0 for success, 1 for a file or output failure, 2 for a refused text and 64 for wrong
// usage. A launch overwrites the stream files of the one before it, so results are read back at
// once.
extern char** environ;

namespace {

// The status starts at -1, which no exit status (0 to 255) can equal, so a run that could not
// start or did not exit normally fails the caller's comparison as well.
struct Execution {
    int statut = -1;
    std::string sortie;
    std::string erreur;
};

// Follows symbolic links, so a link whose target is missing counts as absent.
bool existe(const std::string& nom)
{
    struct stat etat {};
    return ::stat(nom.c_str(), &etat) == 0;
}

// Cuts the text at each terminator and drops it. Empty lines inside are kept, but a final
// terminator adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lignes(const std::string& texte, const std::string& fin = "\n")
{
    std::vector<std::string> l;
    std::size_t debut = 0;
    for (std::size_t p; (p = texte.find(fin, debut)) != std::string::npos; debut = p + fin.size())
        l.push_back(texte.substr(debut, p - debut));
    // Keeps a last line without its terminator, so truncated output still shows up in the line
    // counts.
    if (debut < texte.size()) l.push_back(texte.substr(debut));
    return l;
}

class Batch : public Dossier_essai {
protected:
    Batch() : Dossier_essai("korvane-batch") {}

    // Runs the program with these arguments, no shell in between; standard
    // output goes to the file `vers_sortie` when one is given.
    Execution lance(const std::vector<std::string>& arguments, const std::string& vers_sortie = "")
    {
        // When the caller names an output file, it is not read back and the returned text stays
        // empty; this is what lets a device such as /dev/full serve as standard output.
        const std::string sortie = vers_sortie.empty() ? dossier + "/stdout" : vers_sortie;
        const std::string erreur = dossier + "/stderr";
        // Holds bare pointers into the program string and the argument copies, so both must stay
        // alive and unchanged until the spawn. The copies exist because argv wants writable
        // characters, which the const arguments cannot give.
        std::vector<char*> argv;
        std::string programme = KORVANE_BATCH;
        argv.push_back(programme.data());
        std::vector<std::string> copies(arguments);
        for (auto& a : copies) argv.push_back(a.data());
        // The null pointer ends the list for the child; without it the spawn would read past the
        // vector.
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are opened in the child only, leaving the test's own streams alone.
        // O_TRUNC clears what the previous launch in this directory wrote.
        posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributs;
        // A signal ignored by the parent stays ignored across exec unless the spawn attributes
        // reset it, so the attributes are prepared here and released after the spawn.
        sigxfsz_par_defaut(attributs);
        pid_t pid = 0;
        // Returns the error number itself instead of setting errno, hence the test on e below.
        const int e = ::posix_spawn(&pid, programme.c_str(), &actions, &attributs, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributs);
        Execution x;
        if (e != 0) {
            // A non-fatal failure, since the fatal assertions of GoogleTest return without a value
            // and cannot be used in a function that returns one.
            ADD_FAILURE() << "posix_spawn: " << e;
            return x;
        }
        // The wait comes before the files are read, so that the child has finished writing both of
        // them; it also reaps the process.
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut)) << "ended by signal " << WTERMSIG(statut);
        // The exit code can be extracted only after a normal exit; a child ended by a signal
        // yields -1.
        x.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
        if (vers_sortie.empty()) x.sortie = lit_fichier(sortie);
        x.erreur = lit_fichier(erreur);
        return x;
    }
};

}  // namespace

// Compares the whole report, character for character, so a changed space or an extra line fails.
// The finite-difference method is asked for by name, so the test does not depend on which method
// is the default.
TEST_F(Batch, RapportIndicielDeLaBoucleParDefaut)
{
    const Execution x = lance({"--vue", "1", "--methode", "differences"});
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.erreur, "");
    std::string attendu;
    for (const char* l : rapport_indiciel_par_defaut) attendu += std::string(l) + "\n";
    EXPECT_EQ(x.sortie, attendu);
}

// The lines between the y range and the x range of the printed report.
std::vector<std::string> lignes_d_analyse(const std::string& sortie)
{
    // Stays empty when no y range line is met before the x range line.
    std::vector<std::string> l;
    std::istringstream flux(sortie);
    std::string ligne;
    bool dedans = false;
    while (std::getline(flux, ligne)) {
        // Tested before the line is kept, so the x range line stays out of the result.
        if (ligne.rfind("x compris", 0) == 0) break;
        if (dedans) l.push_back(ligne);
        // Tested after the line is kept, so collection begins with the line below the y range and
        // not with that line itself.
        if (ligne.rfind("y compris", 0) == 0) dedans = true;
    }
    return l;
}

// Checks the analysis lines of a response for exact text, order and number, with both calculation
// methods.
TEST_F(Batch, LignesDeLaReponseExacte)
{
    struct Cas {
        std::vector<std::string> arguments;
        std::vector<std::string> lignes;
    };
    // The figures can be checked by hand. For 1/(1+p+p2) the damping is 0.5, hence a 16.3%
    // overshoot with its peak at π/0.866 = 3.63 s. The closed loop of 1/(1+p) is 1/(2+p): final
    // value 0.5, time constant 0.5 s, rise time 2.2 × 0.5 = 1.10 s. A 1 s range of 500 points ends
    // at 499/500 = 0.998 s, before a time constant of 1 s can reach 5%.
    const Cas cas[] = {
        {{"--vue", "1", "--densys", "1+p+p2"},
         {"Dépassement : 16.3%", "Valeur finale : 1.00", "Premier maximum : 1.16 à 3.63 s",
          "Temps de montée (10 % à 90 %) : 1.64 s", "Temps de réponse à 5 % : 5.29 s", "Boucle ouverte stable"}},
        {{"--vue", "1", "--numsys", "-1", "--densys", "1+p+p2"},
         {"Dépassement : 16.3%", "Valeur finale : -1.00", "Premier maximum : -1.16 à 3.63 s",
          "Temps de montée (10 % à 90 %) : 1.64 s", "Temps de réponse à 5 % : 5.29 s", "Boucle ouverte stable"}},
        {{"--vue", "1", "--fermee"},
         {"Dépassement : 0%", "Valeur finale : 0.500", "Temps de montée (10 % à 90 %) : 1.10 s",
          "Temps de réponse à 5 % : 1.50 s", "Erreur statique : 0.500", "Boucle fermée stable"}},
        {{"--vue", "1", "--manuel", "1;10;0,1"},
         {"Dépassement : 0%", "Valeur finale : 1.00", "Temps de réponse à 5 % : non atteint en 0.998 s",
          "Boucle ouverte stable"}},
        {{"--vue", "1", "--densys", "1+0,001p", "--manuel", "0,05;10;0,1"},
         {"Dépassement : 0%", "Valeur finale : 1.00", "Temps de montée (10 % à 90 %) : 2.20 ms",
          "Temps de réponse à 5 % : 3.00 ms", "Boucle ouverte stable"}},
        {{"--vue", "0", "--numsys", "1+0,5p"}, {"Impulsion de Dirac en t = 0 : 0.500"}},
        // A stable loop with its delay inside: its final value, -0.5/(1 - 0.5), known.
        {{"--vue", "1", "--fermee", "--retard", "0,5", "--numsys", "-0,5"},
         {"Dépassement : 0%", "Valeur finale : -1.00", "Temps de montée (10 % à 90 %) : 5.60 s",
          "Temps de réponse à 5 % : 8.09 s", "Erreur statique : 2.00", "Boucle fermée stable"}},
        {{"--vue", "0", "--numsys", "1+0,5p", "--methode", "differences"}, {}},
        {{"--vue", "1", "--densys", "1+p+p2", "--methode", "differences"},
         {"Dépassement : 15.7%", "Boucle ouverte stable"}},
        {{"--vue", "1", "--densys", "1+p+p2", "--methode", "exacte"},
         {"Dépassement : 16.3%", "Valeur finale : 1.00", "Premier maximum : 1.16 à 3.63 s",
          "Temps de montée (10 % à 90 %) : 1.64 s", "Temps de réponse à 5 % : 5.29 s", "Boucle ouverte stable"}},
    };
    for (const auto& c : cas) {
        // All the arguments go into the trace, since several cases share their first ones.
        std::string nom;
        for (const auto& a : c.arguments) nom += a + " ";
        SCOPED_TRACE(nom);
        const Execution x = lance(c.arguments);
        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.erreur, "");
        // Whole lists are compared, so an unexpected extra line fails too; the case with an empty
        // list requires that no analysis line is printed at all.
        EXPECT_EQ(lignes_d_analyse(x.sortie), c.lignes);
    }
}

TEST_F(Batch, Aide)
{
    const Execution x = lance({"--help"});
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.erreur, "");
    // A search from the end limited to position 0 is a "starts with" test, used throughout these
    // tests.
    EXPECT_EQ(x.sortie.rfind("korvane-batch [options]\n", 0), 0u);
    EXPECT_NE(x.sortie.find("  --courbe FILE "), std::string::npos);
}

// Wrong usage gives status 64, the conventional code for it on Unix, with nothing on standard
// output and the help after the message on standard error.
TEST_F(Batch, ErreursDUsage)
{
    // Covers unknown options, missing values, numbers out of range or with trailing characters,
    // lists of the wrong length, a method name in the wrong case, and two range settings that are
    // valid alone but exclude each other.
    const std::vector<std::vector<std::string>> cas = {
        {"--vue", "9"},
        {"--vue", "-1"},
        {"--vue", "1x"},
        {"--points", "300"},
        {"--methode", "Exacte"},
        {"--methode"},
        {"--bogus"},
        {"positionnel"},
        {"--numsys"},
        {"--barres", "50,50"},
        {"--barres", "50,50,101"},
        {"--manuel", "1,2"},
        {"--manuel", "1;2;3;4"},
        {"--barres", "50,50,50", "--manuel", "10,2,-3"},
        {"--param", "=1"},
        {"--param", "K"},
        {"--export", ""},
    };
    for (const auto& arguments : cas) {
        // Some cases have a single argument, so the second is read only when it exists.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        const Execution x = lance(arguments);
        EXPECT_EQ(x.statut, 64);
        EXPECT_EQ(x.sortie, "");
        EXPECT_EQ(x.erreur.rfind("korvane-batch: ", 0), 0u) << x.erreur;
        // The leading newline requires the help to begin on a line of its own, after the message.
        EXPECT_NE(x.erreur.find("\nkorvane-batch [options]\n"), std::string::npos);
    }
}

TEST_F(Batch, TexteRefuseSansFichierEcrit)
{
    struct Cas {
        std::vector<std::string> arguments;
        std::string erreur;
    };
    // Each expected message ends with the refused text as the program holds it, not as typed:
    // "k(1+p)" comes back as "K(1+p)", "0,5ω" as "0.5ω" and é as É. A byte that is not valid UTF-8
    // comes back as U+FFFD, whose encoding is EF BF BD.
    const Cas cas[] = {
        {{"--numsys", "k(1+p)"}, "Caractère incorrect : K\nK(1+p)\n"},
        {{"--densys", "1 + p"}, "Pas d'espace, s'il vous plaît\n1 + p\n"},
        // No Windows-1252 form: refused as the check refuses any wrong character.
        {{"--denret", "1+αp"}, "Caractère incorrect : α\n1+αp\n"},
        {{"--numcor", "2\xFFp"}, "Caractère incorrect : \xEF\xBF\xBD\n2\xEF\xBF\xBDp\n"},
        {{"--retard", "-1"}, "Le retard doit être positif ou nul\n-1\n"},
        {{"--retard", "2 "}, "Formulation incorrecte : 2 \n2 \n"},
        {{"--retard", "0,5ω"}, "Formulation incorrecte : 0.5ω\n0.5ω\n"},
        {{"--densys", "AB", "--param", "A=1", "--param", "B=2"},
         "Formulation incorrecte : AB\n\nParamètre = une seule lettre\nAB\n"},
        {{"--param", "K=abc"}, "Valeur de paramètre incorrecte : ABC\nABC\n"},
        {{"--param", "K="}, "Valeur de paramètre incorrecte : \n\n"},
        // A message is cut to 255 bytes with the value it quotes.
        {{"--param", "K=" + std::string(255, 'a')},
         "Valeur de paramètre incorrecte : " + std::string(222, 'A') + "\n" + std::string(255, 'A') + "\n"},
        {{"--param", "KL=1"}, "Paramètre = une seule lettre\nKL\n"},
        {{"--param", "p=1"}, "Paramètre = une seule lettre\np\n"},
        {{"--param", "é=1"}, "Paramètre = une seule lettre\nÉ\n"},
    };
    const std::string kvx = dossier + "/sortie.kvx";
    const std::string courbe = dossier + "/courbe.txt";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        std::vector<std::string> arguments = c.arguments;
        // Both output files are requested in every case, so their absence afterwards shows that
        // the refusal came before anything was written.
        arguments.insert(arguments.end(), {"--export", kvx, "--courbe", courbe});
        const Execution x = lance(arguments);
        EXPECT_EQ(x.statut, 2);
        EXPECT_EQ(x.erreur, c.erreur);
        EXPECT_EQ(x.sortie, "");
        EXPECT_FALSE(existe(kvx));
        EXPECT_FALSE(existe(courbe));
    }
}

// A text longer than a field holds would be computed cut, as another loop:
// refused before anything is computed or written.
TEST_F(Batch, TexteTropLongPourUnChampRefuse)
{
    std::string formule = "1+";  // 1 + 0p + ... + 0p + p, 255 characters
    for (int i = 0; i < 84; ++i) formule += "0p+";
    formule += "p";
    // 2 characters, then 84 × 3 = 252, then 1 make 255. The check guards the boundary: if the
    // construction changed, the cases below would no longer sit one character past the limit.
    ASSERT_EQ(formule.size(), 255u);
    // The longest text that fits must still be computed; the refusals below start at 256.
    const Execution juste = lance({"--densys", formule});
    EXPECT_EQ(juste.statut, 0) << juste.erreur;
    EXPECT_NE(juste.sortie, "");

    struct Cas {
        std::vector<std::string> arguments;
        std::string erreur;
    };
    const std::string message = " : texte de 256 caractères, un champ en tient 255 au plus\n";
    // The length counts the field alone: "K=" is not included, and for the manual ranges only the
    // middle number is too long although the whole argument has 260 characters.
    const Cas cas[] = {
        // Cut to 255 characters, this one reads as 1 + p.
        {{"--densys", formule + "2"}, "korvane-batch : --densys" + message},
        {{"--retard", std::string(256, '1')}, "korvane-batch : --retard" + message},
        {{"--param", "K=" + std::string(256, '1')}, "korvane-batch : --param" + message},
        {{"--manuel", "1," + std::string(256, '2') + ",3"}, "korvane-batch : --manuel" + message},
    };
    const std::string kvx = dossier + "/sortie.kvx";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--export", kvx});
        const Execution x = lance(arguments);
        EXPECT_EQ(x.statut, 2);
        EXPECT_EQ(x.erreur, c.erreur);
        EXPECT_EQ(x.sortie, "");
        EXPECT_FALSE(existe(kvx));
    }
}

TEST_F(Batch, ChampsParametresEtPlages)
{
    struct Cas {
        std::vector<std::string> arguments;
        std::vector<std::string> lignes_attendues;  // each must be in the report
    };
    // Closing the loop on 1/(1+p) gives the denominator 2 + p, printed "2.00 1.00p ". In the
    // 1000-point case three factors (1+p)4 multiply to (1+p)12, hence 1, 12, 66, 220 and so on,
    // and 0.0195(1+p)2 gives 0.0195, 0.039 and 0.0195. A range ends one step short of its bound:
    // 2.5 s with 250 points stops at 2.5 × 249/250 = 2.49.
    const Cas cas[] = {
        {{"--fermee", "--vue", "1"}, {"* Boucle Fermée ", "2.00 1.00p ", "Réponse indicielle - Boucle Fermée"}},
        {{"--retard", "0,5", "--fermee", "--vue", "3"},
         {"-- analyse du retard : -0.5", "1.00 1.00p ", "Plan de Black - Boucle Fermée"}},
        // The value as the dialog stores it: normalised, without its minus sign.
        {{"--param", "k=-2,5", "--numsys", "k(1+p)"}, {"-- numérateur système : K(1+p)", " = 2.50 2.50p "}},
        // A blank before the minus sign does not keep it.
        {{"--param", "K= -3", "--numsys", "K(1+p)"}, {"-- numérateur système : K(1+p)", " = 3.00 3.00p "}},
        {{"--param", "T=0,5", "--param", "K=3", "--retard", "t", "--numcor", "K"},
         {"-- analyse du retard : -T", "-- numérateur correcteur : K", " = 3.00 "}},
        {{"--numsys", "0,0195(P+1)2", "--densys", "(1+p)4", "--dencor", "(1+p)4", "--denret", "(1+p)4", "--points",
          "1000"},
         {" =  2.0E-0002  3.9E-0002p  2.0E-0002p2 ", "1.00 12.0p 66.0p2 220p3 495p4 792p5 924p6 792p7 495p8 220p9 ",
          "* Nombre de points calculés :  1.0E+0003"}},
        // Manual ranges: split at ";" when there is one, so that 2,5 keeps its comma.
        {{"--manuel", "2,5;3;-2", "--points", "250", "--vue", "1"}, {"x compris entre 0 et 2.49"}},
        {{"--manuel", "5,3,-2", "--points", "250", "--vue", "2"}, {"x compris entre 0 et 4.98"}},
        // The typed exponents bound the Bode abscissa: from fmin to one step of
        // 5/500 decade short of fmax.
        {{"--manuel", "5,3,-2", "--vue", "5"},
         {"x compris entre -2.00 et 2.99", "Plan de Bode : gain - Boucle Ouverte"}},
        // fmax moved down 5 decades, fmin up 5: fmin then falls to fmax - 1,
        // and the curve spans -4 to -3 less a step of 1/500 decade.
        {{"--barres", "50,0,100", "--vue", "6"},
         {"x compris entre -4.00 et -3.00", "Plan de Bode : phase - Boucle Ouverte"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        const Execution x = lance(c.arguments);
        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.erreur, "");
        // Expected texts must equal a whole line, trailing blanks included; finding them inside a
        // longer line is not enough.
        const auto l = lignes(x.sortie);
        for (const auto& attendue : c.lignes_attendues)
            EXPECT_NE(std::find(l.begin(), l.end(), attendue), l.end()) << attendue << "\n" << x.sortie;
    }
}

// The step view's verdict, the overshoot only where the loop is not
// unstable, and in closed loop the open loop's margins after the others.
TEST_F(Batch, StabiliteEtMargesDeLaBoucleOuverte)
{
    struct Cas {
        std::vector<std::string> arguments;
        std::vector<std::string> presentes;  // each in the report
        bool depassement;                    // a "Dépassement" line
    };
    // With (1+p)3 the closed loop reaches its stability limit at a gain of 8: 4 is stable, 20
    // unstable, and 8 itself is left undecided. For 2/(1+p) the gain is 1 at √3 rad/s with 120° of
    // margin, which a delay of about 1.21 s uses up: 1 s is stable, 3 s is not. A delay of 0.5 s
    // takes 49.6°, leaving 70.4° at 0.276 Hz.
    const Cas cas[] = {
        {{"--vue", "1"}, {"Boucle ouverte stable"}, true},
        {{"--vue", "1", "--numsys", "-1"}, {"Boucle ouverte stable"}, true},
        {{"--vue", "1", "--densys", "p(1+p)"}, {"Boucle ouverte instable"}, false},
        {{"--vue", "1", "--fermee", "--numsys", "4", "--densys", "(1+p)3"}, {"Boucle fermée stable"}, true},
        {{"--vue", "1", "--fermee", "--numsys", "20", "--densys", "(1+p)3"}, {"Boucle fermée instable"}, false},
        {{"--vue", "1", "--fermee", "--numsys", "8", "--densys", "(1+p)3"}, {"Stabilité non établie"}, true},
        {{"--vue", "1", "--fermee", "--numsys", "2", "--retard", "1"}, {"Boucle fermée stable"}, true},
        {{"--vue", "1", "--fermee", "--numsys", "2", "--retard", "3"}, {"Boucle fermée instable"}, false},
        {{"--vue", "7", "--fermee", "--numsys", "2", "--retard", "0,5"},
         {"Marge de phase de la boucle ouverte = 70.4° à 0.276 Hz",
          "Marge de gain de la boucle ouverte = 5.59dB à 0.585 Hz"},
         false},
    };
    for (const auto& c : cas) {
        std::string nom;
        for (const auto& a : c.arguments) nom += a + " ";
        SCOPED_TRACE(nom);
        const Execution x = lance(c.arguments);
        EXPECT_EQ(x.statut, 0);
        const auto l = lignes(x.sortie);
        for (const auto& attendue : c.presentes)
            EXPECT_NE(std::find(l.begin(), l.end(), attendue), l.end()) << attendue << "\n" << x.sortie;
        // Looks for the label only, since the value differs from case to case.
        const bool depassement =
            std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.rfind("Dépassement : ", 0) == 0; });
        EXPECT_EQ(depassement, c.depassement) << x.sortie;
        // The verdict on the step view only.
        const long verdicts = std::count_if(l.begin(), l.end(), [](const std::string& s) {
            return s.rfind("Boucle ", 0) == 0 || s.rfind("Stabilit", 0) == 0;
        });
        // Relies on each case giving its view number as the second argument; a new case must keep
        // that order.
        EXPECT_EQ(verdicts, c.arguments[1] == "1" ? 1 : 0);
    }
}

TEST_F(Batch, BornesDesFrequencesDesBarresEtDuManuel)
{
    // The x range line of a Bode view starts at log_fmin.
    const std::pair<std::vector<std::string>, const char*> cas[] = {
        {{"--vue", "5"}, "x compris entre -3.00 et "},
        {{"--barres", "50,0,100", "--vue", "5"}, "x compris entre -4.00 et "},
        {{"--manuel", "10,3,-2", "--vue", "5"}, "x compris entre -2.00 et "},
    };
    for (const auto& [arguments, debut] : cas) {
        SCOPED_TRACE(debut);
        const Execution x = lance(arguments);
        ASSERT_EQ(x.statut, 0);
        const auto l = lignes(x.sortie);
        // A fatal check: with fewer than two lines the unsigned subtraction below would wrap
        // around.
        ASSERT_GE(l.size(), 2u);
        // The x range is the last line but one of the report, so a line added at its end would
        // break this test.
        EXPECT_EQ(l[l.size() - 2].rfind(debut, 0), 0u) << l[l.size() - 2];
    }
}

TEST_F(Batch, FichiersExportEtCourbe)
{
    // Covers a view with two columns in the curve file and one with three. The second pass writes
    // over the files of the first.
    for (const char* vue : {"1", "7"}) {
        SCOPED_TRACE(vue);
        const std::string kvx = dossier + "/sortie.kvx";
        const std::string courbe = dossier + "/courbe.txt";
        const Execution x = lance({"--vue", vue, "--points", "100", "--export", kvx, "--courbe", courbe});
        ASSERT_EQ(x.statut, 0) << x.erreur;
        EXPECT_EQ(x.erreur, "");
        EXPECT_FALSE(x.sortie.empty());

        // The export file ends its lines with CR LF, the curve file with LF alone.
        const auto lk = lignes(lit_fichier(kvx), "\r\n");
        ASSERT_EQ(lk.size(), 209u);
        EXPECT_EQ(lk[0], "reglages");
        EXPECT_EQ(lk[7], "x");
        EXPECT_EQ(lk[108], "y");

        const auto lc = lignes(lit_fichier(courbe));
        ASSERT_EQ(lc.size(), 100u);
        const std::size_t colonnes = std::string(vue) == "7" ? 3 : 2;
        for (std::size_t i = 0; i < lc.size(); ++i) {
            std::istringstream champs(lc[i]);
            std::vector<double> v;
            // Splits at tabs; the number of pieces is the number of columns checked next.
            for (std::string c; std::getline(champs, c, '\t');) v.push_back(std::strtod(c.c_str(), nullptr));
            ASSERT_EQ(v.size(), colonnes) << lc[i];
            // The same point as in the export file, which carries 15 digits.
            const double x_kvx = std::strtod(lk[8 + i].c_str(), nullptr);
            const double y_kvx = std::strtod(lk[109 + i].c_str(), nullptr);
            // The tolerance is relative for large values and falls back to 1e-13 near zero, where
            // a relative one would demand equality.
            EXPECT_NEAR(v[0], x_kvx, 1e-13 * (1 + std::abs(x_kvx)));
            EXPECT_NEAR(v[1], y_kvx, 1e-13 * (1 + std::abs(y_kvx)));
        }
        // The first abscissa is compared as text: time 0 for the step response, the logarithm of
        // the lowest frequency for the other view.
        EXPECT_EQ(lc[0].substr(0, lc[0].find('\t')), std::string(vue) == "7" ? "-3" : "0");
    }
}

// Both files through symbolic links: the links stay and the files they lead to
// are replaced; a curve file that cannot be written whole leaves the old one.
TEST_F(Batch, FichiersParUnLienEtEcritureInterrompue)
{
    const std::string kvx = dossier + "/vrai.kvx";
    const std::string courbe = dossier + "/vraie_courbe.txt";
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the child starts.
    std::ofstream(kvx) << "ancien\r\n";
    std::ofstream(courbe) << "ancienne\n";
    // The targets are relative names, resolved from the directory that holds the link and not from
    // the working directory.
    ASSERT_EQ(::symlink("vrai.kvx", (dossier + "/lien.kvx").c_str()), 0);
    ASSERT_EQ(::symlink("vraie_courbe.txt", (dossier + "/lien.txt").c_str()), 0);
    const Execution x =
        lance({"--vue", "1", "--points", "100", "--export", dossier + "/lien.kvx", "--courbe", dossier + "/lien.txt"});
    ASSERT_EQ(x.statut, 0) << x.erreur;
    // Read through the real names, which shows that the new content reached the targets and did
    // not replace the links.
    EXPECT_EQ(lignes(lit_fichier(kvx), "\r\n").size(), 209u);
    EXPECT_EQ(lignes(lit_fichier(courbe)).size(), 100u);
    for (const char* lien : {"/lien.kvx", "/lien.txt"}) {
        struct stat etat {};
        // lstat describes the link itself, where stat would follow it and report a regular file in
        // either case.
        ASSERT_EQ(::lstat((dossier + lien).c_str(), &etat), 0);
        EXPECT_TRUE(S_ISLNK(etat.st_mode)) << lien;
    }

    // The child inherits the size limit, not the ignored signal: its report
    // fits, its 1000-point curve does not, and it says so.
    const Execution y = [&] {
        const Limite_taille limite(4000);
        return lance({"--vue", "1", "--points", "1000", "--courbe", courbe});
    }();
    EXPECT_EQ(y.statut, 1);
    EXPECT_EQ(y.erreur, "korvane-batch: " + courbe + ": Fichier trop volumineux\n");
    // Still the 100 lines of the first launch: the failed 1000-point curve has replaced nothing,
    // not even in part.
    EXPECT_EQ(lignes(lit_fichier(courbe)).size(), 100u);
}

// Under a limit on file sizes the export file does not fit: the reason and
// status 1, where the signal the limit sends would end the program (153); the
// old file stays and no temporary is left.
TEST_F(Batch, ExportSousUneLimiteDeTaille)
{
    const std::string kvx = dossier + "/korvane.kvx";
    std::ofstream(kvx) << "ancien\r\n";
    // As above, the limit object exists only during the launch.
    const Execution x = [&] {
        const Limite_taille limite(4000);  // room for the report on standard output
        return lance({"--vue", "1", "--export", kvx});
    }();
    EXPECT_EQ(x.statut, 1);
    EXPECT_EQ(x.erreur, "korvane-batch: " + kvx + ": Fichier trop volumineux\n");
    EXPECT_EQ(lit_fichier(kvx), "ancien\r\n");
    // Lists the whole directory, so any leftover file fails the test; stderr and stdout are those
    // of the launch itself.
    EXPECT_EQ(entrees(dossier), (std::set<std::string>{"korvane.kvx", "stderr", "stdout"}));
}

TEST_F(Batch, ErreursDEntreeSortie)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> arguments;
        std::string vers_sortie;
        std::string erreur;
    };
    // Three failures at different stages: a directory that does not exist, a directory given where
    // a file is needed, and a device that accepts the open but fails each write for lack of space.
    // The messages are the system's reasons in French.
    const Cas cas[] = {
        {"export",
         {"--export", "/nonexistent-korvane/x.kvx"},
         "",
         "korvane-batch: /nonexistent-korvane/x.kvx: Fichier ou dossier inexistant\n"},
        {"courbe", {"--courbe", dossier}, "", "korvane-batch: " + dossier + ": C'est un dossier\n"},
        {"sortie pleine", {"--vue", "1"}, "/dev/full", "korvane-batch: standard output: Plus de place sur le disque\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution x = lance(c.arguments, c.vers_sortie);
        EXPECT_EQ(x.statut, 1);
        EXPECT_EQ(x.erreur, c.erreur);
    }
}

// A study file gives every value; the command line overrides the ones it
// names, a --param of a name the study has included.
TEST_F(Batch, EtudeEtOptionsQuiLaModifient)
{
    const std::string etude = dossier + "/exercice.korvane";
    // The file sets all that the cases rely on: a parameter, the closed loop, the view, 250 points
    // and manual ranges.
    ecrit_fichier(etude,
                  "korvane-etude 1\n"
                  "numsys = K(1+p)\n"
                  "boucle = fermée\n"
                  "vue = 3\n"
                  "points = 250\n"
                  "réglage = manuel\n"
                  "temps = 7\nfmax = 3\nfmin = -2\n"
                  "paramètre = K | 2.5 | gain\n");
    struct Cas {
        std::vector<std::string> arguments;
        std::vector<std::string> lignes_attendues;
    };
    // In the second case the view comes before the study file on the command line and still wins,
    // so the order of the options does not matter. K(1+p) gives 2.50 2.50p with the study's K and
    // 3.00 3.00p once K is 3. The 7 s range with 250 points ends at 7 × 249/250 = 6.97.
    const Cas cas[] = {
        {{"--etude", etude}, {"-- numérateur système : K(1+p)", " = 2.50 2.50p ", "Plan de Black - Boucle Fermée"}},
        {{"--vue", "1", "--etude", etude, "--param", "K=3"},
         {" = 3.00 3.00p ", "x compris entre 0 et 6.97", "Réponse indicielle - Boucle Fermée"}},
        {{"--etude", etude, "--barres", "50,50,50", "--vue", "1", "--numsys", "1"},
         {"-- numérateur système : 1", "Réponse indicielle - Boucle Fermée"}},
    };
    for (const auto& c : cas) {
        // The number of arguments, 2, 6 or 8, is enough to tell the cases apart.
        SCOPED_TRACE(c.arguments.size());
        const Execution x = lance(c.arguments);
        EXPECT_EQ(x.statut, 0);
        EXPECT_EQ(x.erreur, "");
        const auto l = lignes(x.sortie);
        for (const auto& attendue : c.lignes_attendues)
            EXPECT_NE(std::find(l.begin(), l.end(), attendue), l.end()) << attendue << "\n" << x.sortie;
        // --barres puts the study's manual ranges aside.
        if (std::find(c.arguments.begin(), c.arguments.end(), "--barres") != c.arguments.end()) {
            EXPECT_EQ(std::find(l.begin(), l.end(), "x compris entre 0 et 6.97"), l.end()) << x.sortie;
        }
    }

    // The same path now holds a study whose third line is refused. The error must name the file
    // and that line, with status 1 and no report.
    ecrit_fichier(etude, "korvane-etude 1\nvue = 3\npoints = 0\n");
    const Execution x = lance({"--etude", etude});
    EXPECT_EQ(x.statut, 1);
    EXPECT_EQ(x.sortie, "");
    EXPECT_NE(x.erreur.find("« " + etude + " »"), std::string::npos) << x.erreur;
    EXPECT_NE(x.erreur.find("ligne 3"), std::string::npos) << x.erreur;
    // The file is still the refused one, which alone gives 1; getting 64 shows that the repeated
    // option is reported before the study's content.
    EXPECT_EQ(lance({"--etude", etude, "--etude", etude}).statut, 64);
}
