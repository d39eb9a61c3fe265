// SPDX-License-Identifier: GPL-3.0-or-later
// File helpers of the tests that write files: read and write whole files, list
// a folder, a folder of its own per test, a cap on the size of files written,
// and a write done as another user or without root's rights.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "files/remplace_fichier.h"
#include "support/limite_taille.h"

// The whole file as bytes; empty when it cannot be read.
inline std::string lit_fichier(const std::string& nom)
{
    std::ifstream f(nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void ecrit_fichier(const std::string& nom, const std::string& contenu)
{
    std::ofstream(nom, std::ios::binary) << contenu;
}

// The names in a folder, "." and ".." left out.
inline std::set<std::string> entrees(const std::string& dossier)
{
    std::set<std::string> noms;
    if (DIR* d = ::opendir(dossier.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string nom = e->d_name;
            if (nom != "." && nom != "..") noms.insert(nom);
        }
        ::closedir(d);
    }
    return noms;
}

// Runs the write in a child process as the user uid (and group gid), which
// takes root's rights to become; the result comes back through a pipe.
inline Resultat_fichier en_tant_que(uid_t uid, gid_t gid, const std::function<Resultat_fichier()>& ecrit)
{
    int tube[2];
    if (::pipe(tube) != 0) return {false, "pipe"};
    const pid_t fils = ::fork();
    if (fils == 0) {
        ::close(tube[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        const Resultat_fichier r = ecrit();
        const std::string message = (r.reussi ? "1" : "0") + r.raison;
        const bool ecrit_en_entier =
            ::write(tube[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(ecrit_en_entier ? 0 : 4);
    }
    ::close(tube[1]);
    std::string message;
    char tampon[256];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        message.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int statut = 0;
    ::waitpid(fils, &statut, 0);
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || message.empty()) return {false, "child failed"};
    return {message[0] == '1', message.substr(1)};
}

// Runs the write as an unprivileged user (nobody) in a child process when the
// tests run as root, for whom no folder is ever unwritable; directly otherwise.
inline Resultat_fichier sans_privilege(const std::function<Resultat_fichier()>& ecrit)
{
    if (::geteuid() != 0) return ecrit();
    return en_tant_que(65534, 65534, ecrit);
}

// A fixture with a fresh folder /tmp/<prefixe>-XXXXXX per test, removed with
// all it holds afterwards (made writable first, as a test may have locked it).
// A fixture that sets more up calls ASSERT_NO_FATAL_FAILURE(Dossier_essai::SetUp()).
class Dossier_essai : public ::testing::Test {
public:
    std::string dossier;

protected:
    explicit Dossier_essai(std::string prefixe) : prefixe_(std::move(prefixe)) {}

    void SetUp() override
    {
        std::string modele = "/tmp/" + prefixe_ + "-XXXXXX";
        ASSERT_NE(::mkdtemp(modele.data()), nullptr);
        dossier = modele;
    }

    void TearDown() override
    {
        if (dossier.empty()) return;
        ::chmod(dossier.c_str(), 0755);
        std::error_code erreur;
        std::filesystem::remove_all(dossier, erreur);
        EXPECT_FALSE(erreur) << erreur.message();
    }

private:
    std::string prefixe_;
};
