// The safe replace: new files, kept permissions and links, pipes and devices
// written in place, a pipe nobody reads, a read-only file, and failures that
// leave the old file and no temporary.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "files/remplace_fichier.h"
#include "support/fichiers.h"

namespace {

mode_t droits(const std::string& nom)
{
    struct stat etat {};
    EXPECT_EQ(::stat(nom.c_str(), &etat), 0) << nom;
    return etat.st_mode & 07777;
}

class RemplaceFichier : public Dossier_essai {
public:
    std::string cible;

protected:
    RemplaceFichier() : Dossier_essai("korvane-remplace") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Dossier_essai::SetUp());
        cible = dossier + "/prefkor.txt";
    }
};

}  // namespace

TEST_F(RemplaceFichier, NouveauFichierAvecLesDroitsDuMasque)
{
    const mode_t avant = ::umask(027);
    const std::string contenu(3 << 20, 'k');  // several writes' worth
    const Resultat_fichier r = remplace_fichier(cible, contenu);
    EXPECT_EQ(::umask(avant), 027u);  // only read, never changed
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(lit_fichier(cible), contenu);
    EXPECT_EQ(droits(cible), 0640u);
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"prefkor.txt"});
}

TEST_F(RemplaceFichier, RemplacementGardeLesDroits)
{
    ecrit_fichier(cible, "ancien contenu plus long que le nouveau\r\n");
    ::chmod(cible.c_str(), 0604);
    const Resultat_fichier r = remplace_fichier(cible, "ver.22\r\n");
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(lit_fichier(cible), "ver.22\r\n");
    EXPECT_EQ(droits(cible), 0604u);
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"prefkor.txt"});
}

TEST_F(RemplaceFichier, LienSymboliqueGardeEtCibleRemplacee)
{
    // Relative and absolute links, a chain of two, and a link to a file that
    // does not exist yet: each time the file at the end is written.
    const std::string autre = dossier + "/ailleurs";
    ASSERT_EQ(::mkdir(autre.c_str(), 0755), 0);
    struct Cas {
        const char* nom;
        std::string lien;
        std::string vers;
        std::string cible_finale;
        bool cible_existe;
    };
    const Cas cas[] = {
        {"relatif", dossier + "/lien1", "ailleurs/vrai1.txt", autre + "/vrai1.txt", true},
        {"absolu", dossier + "/lien2", autre + "/vrai2.txt", autre + "/vrai2.txt", true},
        {"chaine", dossier + "/lien3", "lien1", autre + "/vrai1.txt", true},
        {"vers rien", dossier + "/lien4", "ailleurs/neuf.txt", autre + "/neuf.txt", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.cible_existe && !std::filesystem::exists(c.cible_finale)) {
            ecrit_fichier(c.cible_finale, "ancien\r\n");
            ::chmod(c.cible_finale.c_str(), 0600);
        }
        ASSERT_EQ(::symlink(c.vers.c_str(), c.lien.c_str()), 0);
        const std::string contenu = std::string("nouveau ") + c.nom + "\r\n";
        const Resultat_fichier r = remplace_fichier(c.lien, contenu);
        ASSERT_TRUE(r.reussi) << r.raison;

        struct stat etat {};
        ASSERT_EQ(::lstat(c.lien.c_str(), &etat), 0);
        EXPECT_TRUE(S_ISLNK(etat.st_mode));
        EXPECT_EQ(std::filesystem::read_symlink(c.lien).string(), c.vers);
        EXPECT_EQ(lit_fichier(c.cible_finale), contenu);
        if (c.cible_existe) {
            EXPECT_EQ(droits(c.cible_finale), 0600u);
        }
    }
    EXPECT_EQ(entrees(dossier), (std::set<std::string>{"ailleurs", "lien1", "lien2", "lien3", "lien4"}));
    EXPECT_EQ(entrees(autre), (std::set<std::string>{"vrai1.txt", "vrai2.txt", "neuf.txt"}));
}

TEST_F(RemplaceFichier, TubeNommeEcritDirectementQuandQuelquUnLeLit)
{
    const std::string tube = dossier + "/tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0644), 0);
    // A reader is there before the write, as a `cat` started beforehand would
    // be; the thread's own open waits for the writer.
    const int present = ::open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(present, 0);
    std::string lu;
    std::thread lecteur([&] { lu = lit_fichier(tube); });
    const std::string contenu(200000, 'p');  // more than a pipe holds at once
    const Resultat_fichier r = remplace_fichier(tube, contenu);
    // Should the replace not have opened the pipe, this frees the reader.
    const int fd = ::open(tube.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    lecteur.join();
    ::close(present);
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(lu, contenu);
    struct stat etat {};
    ASSERT_EQ(::lstat(tube.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"tube"});
}

TEST_F(RemplaceFichier, TubeNommeSansLecteurRefuseSansAttendre)
{
    const std::string tube = dossier + "/korvane.kvx";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0644), 0);
    ::alarm(20);  // a write that waits for a reader ends the test instead of hanging it
    const Resultat_fichier r = remplace_fichier(tube, "reglages\r\n");
    ::alarm(0);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.raison, "Aucun lecteur ni périphérique à cette adresse");
    struct stat etat {};
    ASSERT_EQ(::lstat(tube.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
}

// Root may write any file, so a plain open would let root replace this one;
// its mode stays the one its owner chose.
TEST_F(RemplaceFichier, FichierProtegeRemplaceParRootSeulement)
{
    if (::geteuid() != 0) GTEST_SKIP() << "not root";
    ecrit_fichier(cible, "ancien\r\n");
    ::chmod(cible.c_str(), 0444);
    const Resultat_fichier r = remplace_fichier(cible, "nouveau\r\n");
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(lit_fichier(cible), "nouveau\r\n");
    EXPECT_EQ(droits(cible), 0444u);
}

TEST_F(RemplaceFichier, PeripheriquePleinDonneLaRaisonEtResteUnPeripherique)
{
    struct stat etat {};
    if (::stat("/dev/full", &etat) != 0) GTEST_SKIP() << "no /dev/full";
    const Resultat_fichier r = remplace_fichier("/dev/full", "ver.22\r\n");
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.raison, "Plus de place sur le disque");
    ASSERT_EQ(::lstat("/dev/full", &etat), 0);
    EXPECT_TRUE(S_ISCHR(etat.st_mode));
}

TEST_F(RemplaceFichier, UnEchecLaisseLAncienFichierEtAucunTemporaire)
{
    struct Cas {
        const char* nom;
        std::string raison;
        std::function<Resultat_fichier(RemplaceFichier&)> remplace;
    };
    const std::string nouveau(5000, 'n');
    const Cas cas[] = {
        {"ecriture interrompue", "Fichier trop volumineux",
         [&](RemplaceFichier& t) {
             const Limite_taille limite(1000);
             return remplace_fichier(t.cible, nouveau);
         }},
        {"dossier sans droit d'ecriture", "Permission refusée",
         [&](RemplaceFichier& t) {
             ::chmod(t.dossier.c_str(), 0555);
             const Resultat_fichier r = sans_privilege([&] { return remplace_fichier(t.cible, nouveau); });
             ::chmod(t.dossier.c_str(), 0755);
             return r;
         }},
        {"cible qui est un dossier", "C'est un dossier",
         [&](RemplaceFichier& t) {
             const std::string sous_dossier = t.dossier + "/dossier.txt";
             ::mkdir(sous_dossier.c_str(), 0755);
             const Resultat_fichier r = remplace_fichier(sous_dossier, nouveau);
             EXPECT_EQ(entrees(sous_dossier), std::set<std::string>{});
             ::rmdir(sous_dossier.c_str());
             return r;
         }},
        {"boucle de liens", "Trop de liens symboliques",
         [&](RemplaceFichier& t) {
             const std::string a = t.dossier + "/a";
             const std::string b = t.dossier + "/b";
             ::symlink("b", a.c_str());
             ::symlink("a", b.c_str());
             const Resultat_fichier r = remplace_fichier(a, nouveau);
             ::unlink(a.c_str());
             ::unlink(b.c_str());
             return r;
         }},
        // Its own file in its own folder, made read-only by its owner: the
        // rename the folder allows is not used to get round it.
        {"fichier protege en ecriture", "Permission refusée",
         [&](RemplaceFichier& t) {
             ::chmod(t.cible.c_str(), 0444);
             const bool root = ::geteuid() == 0;
             if (root) {
                 EXPECT_EQ(::chown(t.dossier.c_str(), 65534, 65534), 0);
                 EXPECT_EQ(::chown(t.cible.c_str(), 65534, 65534), 0);
             }
             const Resultat_fichier r = sans_privilege([&] { return remplace_fichier(t.cible, nouveau); });
             if (root) {
                 EXPECT_EQ(::chown(t.dossier.c_str(), 0, 0), 0);
                 EXPECT_EQ(::chown(t.cible.c_str(), 0, 0), 0);
             }
             return r;
         }},
        {"dossier absent", "Fichier ou dossier inexistant",
         [&](RemplaceFichier& t) { return remplace_fichier(t.dossier + "/absent/prefkor.txt", nouveau); }},
    };
    const std::string ancien = "ancien contenu\r\n";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrit_fichier(cible, ancien);
        ::chmod(cible.c_str(), 0644);
        const Resultat_fichier r = c.remplace(*this);
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.raison, c.raison);
        EXPECT_EQ(lit_fichier(cible), ancien);
        EXPECT_EQ(entrees(dossier), std::set<std::string>{"prefkor.txt"});
    }
}
