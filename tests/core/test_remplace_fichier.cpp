// SPDX-License-Identifier: GPL-3.0-or-later
// The safe replace: new files, kept permissions and links, links planted by
// another user, pipes and devices written in place, a pipe nobody reads, a
// read-only file, a folder where no file may be created, failures and signals
// that leave the old file and no temporary.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "files/raison_francaise.h"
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

// Two users and a folder that all may write, as /tmp: nobody plants a link to
// a file of the victim there, and the victim's save (as root, and as daemon)
// refuses it and writes nothing. The link of the writer and the link of the
// folder's owner are followed.
TEST_F(RemplaceFichier, LienPlanteParUnAutreUtilisateurRefuse)
{
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two users takes root";
    const passwd* p = ::getpwnam("nobody");
    if (p == nullptr) GTEST_SKIP() << "no user nobody";
    const uid_t nobody = p->pw_uid;
    const gid_t groupe_nobody = p->pw_gid;
    p = ::getpwnam("daemon");
    if (p == nullptr) GTEST_SKIP() << "no user daemon";
    const uid_t daemon = p->pw_uid;
    const gid_t groupe_daemon = p->pw_gid;

    ASSERT_EQ(::chmod(dossier.c_str(), 0755), 0);
    const std::string partage = dossier + "/partage";
    ASSERT_EQ(::mkdir(partage.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
    const std::string a_daemon = dossier + "/daemon";
    ASSERT_EQ(::mkdir(a_daemon.c_str(), 0755), 0);
    ASSERT_EQ(::chown(a_daemon.c_str(), daemon, groupe_daemon), 0);
    const std::string notes = a_daemon + "/notes.txt";
    ecrit_fichier(notes, "les notes de daemon\n");
    ASSERT_EQ(::chown(notes.c_str(), daemon, groupe_daemon), 0);
    ASSERT_EQ(::chmod(notes.c_str(), 0644), 0);

    const auto cree_lien = [&](const std::string& lien) {
        return ::symlink(notes.c_str(), lien.c_str()) == 0 ? Resultat_fichier{}
                                                           : Resultat_fichier{false, std::strerror(errno)};
    };
    const std::string piege = partage + "/prefkor.txt";
    const Resultat_fichier plante = en_tant_que(nobody, groupe_nobody, [&] { return cree_lien(piege); });
    ASSERT_TRUE(plante.reussi) << plante.raison;

    const auto comme_daemon = [&](const std::function<Resultat_fichier()>& f) {
        return en_tant_que(daemon, groupe_daemon, f);
    };
    for (const bool par_daemon : {false, true}) {
        SCOPED_TRACE(par_daemon ? "daemon" : "root");
        const auto ecrit = [&] { return remplace_fichier(piege, "ver.22\r\n"); };
        const Resultat_fichier r = par_daemon ? comme_daemon(ecrit) : ecrit();
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.raison, raison_lien_etranger);
        EXPECT_EQ(lit_fichier(notes), "les notes de daemon\n");
        EXPECT_EQ(std::filesystem::read_symlink(piege).string(), notes);
        EXPECT_EQ(entrees(partage), std::set<std::string>{"prefkor.txt"});
        EXPECT_EQ(entrees(a_daemon), std::set<std::string>{"notes.txt"});
    }

    // daemon's own link, then root's (the folder's owner): daemon writes through both.
    const std::string propre = partage + "/propre";
    ASSERT_TRUE(comme_daemon([&] { return cree_lien(propre); }).reussi);
    const std::string du_proprietaire = partage + "/du_proprietaire";
    ASSERT_TRUE(cree_lien(du_proprietaire).reussi);
    for (const std::string& lien : {propre, du_proprietaire}) {
        SCOPED_TRACE(lien);
        const std::string contenu = "par " + lien + "\n";
        const Resultat_fichier r = comme_daemon([&] { return remplace_fichier(lien, contenu); });
        ASSERT_TRUE(r.reussi) << r.raison;
        EXPECT_EQ(lit_fichier(notes), contenu);
    }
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

// A folder where the user may create no file, and a file there the user may
// write (as a teacher sets up a class's folder): written over in place, the
// same file, and no message.
TEST_F(RemplaceFichier, DossierSansDroitDEcritureFichierEcritSurPlace)
{
    ecrit_fichier(cible, "ancien contenu plus long que le nouveau\r\n");
    // For root's tests the writer is nobody, in root's folder; otherwise the
    // user's own folder, made read-only.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(cible.c_str(), root ? 0666 : 0644), 0);
    ASSERT_EQ(::chmod(dossier.c_str(), root ? 0755 : 0555), 0);
    struct stat avant {};
    ASSERT_EQ(::stat(cible.c_str(), &avant), 0);
    const Resultat_fichier r = sans_privilege([&] { return remplace_fichier(cible, "ver.22\r\n"); });
    ::chmod(dossier.c_str(), 0755);
    ASSERT_TRUE(r.reussi) << r.raison;
    EXPECT_EQ(lit_fichier(cible), "ver.22\r\n");
    struct stat apres {};
    ASSERT_EQ(::stat(cible.c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(entrees(dossier), std::set<std::string>{"prefkor.txt"});
}

// A save ended by SIGTERM, SIGINT or SIGHUP leaves no temporary file: a child
// saves a large file over and over and is ended at random moments.
TEST_F(RemplaceFichier, SignalPendantLEcritureNeLaissePasDeTemporaire)
{
    const std::string contenu(4 << 20, 'k');
    std::mt19937 alea(19);
    std::uniform_int_distribution<int> attente(0, 20000);
    const int signaux[] = {SIGTERM, SIGINT, SIGHUP};
    sigset_t trois;
    sigemptyset(&trois);
    for (const int s : signaux) sigaddset(&trois, s);
    ::alarm(120);  // a child that outlives its signal ends the test instead of hanging it
    for (int i = 0; i < 150; ++i) {
        // Held back until the child has its signals at their default, so that
        // one the test runner ignores (nohup) still ends it.
        sigset_t avant;
        ::pthread_sigmask(SIG_BLOCK, &trois, &avant);
        const pid_t fils = ::fork();
        if (fils == 0) {
            for (const int s : signaux) {
                struct sigaction a {};
                if (::sigaction(s, nullptr, &a) == 0 && a.sa_handler == SIG_IGN) std::signal(s, SIG_DFL);
            }
            ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
            for (;;) (void)remplace_fichier(cible, contenu);
        }
        ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
        ASSERT_GE(fils, 0);
        ::usleep(static_cast<useconds_t>(attente(alea)));
        const int signal = signaux[i % 3];
        ASSERT_EQ(::kill(fils, signal), 0);
        int statut = 0;
        ASSERT_EQ(::waitpid(fils, &statut, 0), fils);
        ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == signal) << statut;
        const std::set<std::string> noms = entrees(dossier);
        ASSERT_TRUE(noms.empty() || noms == std::set<std::string>{"prefkor.txt"})
            << "after " << i + 1 << " signals: " << *noms.rbegin();
    }
    ::alarm(0);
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
