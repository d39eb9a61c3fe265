// SPDX-License-Identifier: GPL-3.0-or-later
// The safe replace of a whole file, the direct write of what is not a plain file
// or of a file in a folder the user may not write, and the temporary file
// removed when a signal ends the program during a save.
#include "files/remplace_fichier.h"

#include "files/raison_francaise.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Not an errno: a link that another user planted in a shared folder.
constexpr int lien_refuse = -1;

Resultat_fichier echec(int erreur)
{
    if (erreur == lien_refuse) return {false, raison_lien_etranger};
    return {false, raison_francaise(erreur)};
}

// The temporary file of the save under way, where a signal's handler finds it:
// a fixed buffer and a lock-free state, all a handler may touch. One save at a
// time uses it; another, from another thread, goes without.
char nom_temporaire[PATH_MAX + 16];
enum : int { place_libre, place_prise, temporaire_cree };
std::atomic<int> etat_temporaire{place_libre};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void efface_temporaire_et_termine(int signal)
{
    if (etat_temporaire.load() == temporaire_cree) ::unlink(nom_temporaire);
    // SA_RESETHAND has put the default action back: the signal raised again
    // ends the program as it would have without this handler.
    ::raise(signal);
}

// Once per process, for the signals that end a program by default and are
// still at that default: a program's own handler, or a signal it ignores
// (nohup), is left as it is.
void installe_nettoyage()
{
    static const bool installe = [] {
        for (int s : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction avant {};
            if (::sigaction(s, nullptr, &avant) != 0) continue;
            if ((avant.sa_flags & SA_SIGINFO) != 0 || avant.sa_handler != SIG_DFL) continue;
            struct sigaction a {};
            a.sa_handler = efface_temporaire_et_termine;
            sigemptyset(&a.sa_mask);
            a.sa_flags = SA_RESETHAND;
            ::sigaction(s, &a, nullptr);
        }
        return true;
    }();
    (void)installe;
}

// The three signals held back in this thread while the temporary file is
// created and made known to the handler, so that none falls between the two.
class Signaux_retenus {
public:
    Signaux_retenus()
    {
        sigset_t s;
        sigemptyset(&s);
        for (int n : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&s, n);
        ::pthread_sigmask(SIG_BLOCK, &s, &avant);
    }
    ~Signaux_retenus() { ::pthread_sigmask(SIG_SETMASK, &avant, nullptr); }
    Signaux_retenus(const Signaux_retenus&) = delete;
    Signaux_retenus& operator=(const Signaux_retenus&) = delete;

private:
    sigset_t avant{};
};

// Creates the temporary file from the model (ending in XXXXXX), its name made
// known to the signal handler when the place is free. Returns the descriptor;
// temporaire gets the name, and signale tells whether this save took the place.
int cree_temporaire(std::string& temporaire, bool& signale)
{
    installe_nettoyage();
    const Signaux_retenus retenus;
    int attendu = place_libre;
    signale =
        temporaire.size() < sizeof nom_temporaire && etat_temporaire.compare_exchange_strong(attendu, place_prise);
    if (!signale) return ::mkostemp(temporaire.data(), O_CLOEXEC);
    std::memcpy(nom_temporaire, temporaire.c_str(), temporaire.size() + 1);
    const int fd = ::mkostemp(nom_temporaire, O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        etat_temporaire.store(place_libre);
        signale = false;
        errno = e;
        return fd;
    }
    temporaire = nom_temporaire;
    etat_temporaire.store(temporaire_cree);
    return fd;
}

// After the rename or the removal: a signal from now on has nothing to remove.
void libere_temporaire(bool signale)
{
    if (signale) etat_temporaire.store(place_libre);
}

// Writes everything or fails: a write that stops short is followed by one for
// the rest, so the system's own reason (disk full, file too large) comes back.
int ecrit_tout(int fd, std::string_view contenu)
{
    const char* p = contenu.data();
    std::size_t reste = contenu.size();
    while (reste > 0) {
        const ssize_t ecrit = ::write(fd, p, reste);
        if (ecrit < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (ecrit == 0) return ENOSPC;
        p += ecrit;
        reste -= static_cast<std::size_t>(ecrit);
    }
    return 0;
}

// The folder part of a path with its last '/', empty for a bare name.
std::string prefixe_dossier(const std::string& chemin)
{
    const auto barre = chemin.find_last_of('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

// The process's umask, read without changing it: setting it, even for a
// moment, would affect files that other threads create meanwhile.
mode_t masque_courant()
{
    mode_t masque = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f) != nullptr) {
            unsigned valeur = 0;
            if (std::sscanf(ligne, "Umask: %o", &valeur) == 1) {
                masque = static_cast<mode_t>(valeur & 0777);
                break;
            }
        }
        std::fclose(f);
    }
    return masque;
}

// The kernel's rule for links in shared folders (protected symlinks), which a
// write by rename would otherwise get round: in a folder that others may write
// (sticky, or writable by its group or by all), a link is followed only when
// it belongs to the user who writes or to the folder's owner. Anyone else may
// have planted it there to have this user overwrite a file of theirs.
bool lien_sur(const std::string& lien, const struct stat& etat_lien)
{
    const std::string prefixe = prefixe_dossier(lien);
    struct stat dossier {};
    if (::stat(prefixe.empty() ? "." : prefixe.c_str(), &dossier) != 0) return false;
    const bool partage = (dossier.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0;
    return !partage || etat_lien.st_uid == ::geteuid() || etat_lien.st_uid == dossier.st_uid;
}

// Follows a chain of symbolic links to the path that is really written: the
// links stay, the file they lead to is replaced. A link to nothing leads to the
// file to create. erreur is set when the chain cannot be followed, or to
// lien_refuse for a link that lien_sur refuses.
std::string chemin_reel(const std::string& nom, struct stat& etat, bool& existe, int& erreur)
{
    std::string chemin = nom;
    for (int sauts = 0; sauts <= 40; ++sauts) {
        if (::lstat(chemin.c_str(), &etat) != 0) {
            existe = false;
            if (errno != ENOENT) erreur = errno;
            return chemin;
        }
        if (!S_ISLNK(etat.st_mode)) {
            existe = true;
            return chemin;
        }
        if (!lien_sur(chemin, etat)) {
            erreur = lien_refuse;
            return chemin;
        }
        char cible[PATH_MAX];
        const ssize_t l = ::readlink(chemin.c_str(), cible, sizeof cible - 1);
        if (l <= 0) {
            erreur = l < 0 ? errno : ENOENT;
            return chemin;
        }
        const std::string suite(cible, static_cast<std::size_t>(l));
        chemin = suite.front() == '/' ? suite : prefixe_dossier(chemin) + suite;
    }
    erreur = ELOOP;
    return chemin;
}

// A pipe, a device or a folder is not replaced: it is opened and written as it
// stands (opening a folder for writing fails with the system's reason). The
// open does not wait: a pipe nobody reads fails at once with ENXIO instead of
// holding the program until a reader comes. Once open, the writes wait as
// usual for a slow reader.
Resultat_fichier ecrit_directement(const std::string& chemin, std::string_view contenu)
{
    int fd;
    do fd = ::open(chemin.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return echec(errno);
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux < 0 || ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) != 0) {
        const int e = errno;
        ::close(fd);
        return echec(e);
    }
    const int erreur = ecrit_tout(fd, contenu);
    if (::close(fd) != 0 && erreur == 0 && errno != EINTR) return echec(errno);
    if (erreur != 0) return echec(erreur);
    return {};
}

// A file the user may write in a folder where no file may be created (a shared
// folder with files made writable for the class): there is no room for a
// temporary file, so the file is written over in place, as QSaveFile does in
// that case. Its old content is lost if this write fails midway.
Resultat_fichier ecrit_sur_place(const std::string& chemin, std::string_view contenu)
{
    int fd;
    do fd = ::open(chemin.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return echec(errno);
    // Truncated after the write, not before, so that a full disk finds the
    // old blocks still there to be written over.
    int erreur = ecrit_tout(fd, contenu);
    if (erreur == 0 && ::ftruncate(fd, static_cast<off_t>(contenu.size())) != 0) erreur = errno;
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && erreur == 0 && errno != EINTR) erreur = errno;
    if (erreur != 0) return echec(erreur);
    return {};
}

}  // namespace

Resultat_fichier remplace_fichier(const std::string& nom, std::string_view contenu)
{
    struct stat etat {};
    bool existe = false;
    int erreur = 0;
    const std::string chemin = chemin_reel(nom, etat, existe, erreur);
    if (erreur != 0) return echec(erreur);
    if (existe && !S_ISREG(etat.st_mode)) return ecrit_directement(chemin, contenu);
    // The rename needs only the folder's permission; a file its owner made
    // read-only is refused as a plain open for writing would refuse it. The
    // check uses the effective ids, so root, whom the permission bits do not
    // stop, may still replace it, as root may write it.
    if (existe && ::faccessat(AT_FDCWD, chemin.c_str(), W_OK, AT_EACCESS) != 0) return echec(errno);

    // The temporary file lives beside the target, so that the final rename
    // stays on one file system and replaces the target in one step. The base is
    // shortened so that the temporary name stays within a folder entry's limit.
    const std::string prefixe = prefixe_dossier(chemin);
    std::string temporaire = prefixe + "." + chemin.substr(prefixe.size(), 200) + ".XXXXXX";
    bool signale = false;
    const int fd = cree_temporaire(temporaire, signale);
    if (fd < 0) {
        if (existe && (errno == EACCES || errno == EPERM)) return ecrit_sur_place(chemin, contenu);
        return echec(errno);
    }

    // The new file takes the owner and permissions of the one it replaces, or
    // those a plain creation would give (mkstemp alone leaves it readable by its
    // owner only). Both are a courtesy: a file system without them still takes
    // the file, and only root may give a file away.
    if (existe) {
        if (etat.st_uid != ::geteuid() || etat.st_gid != ::getegid()) (void)::fchown(fd, etat.st_uid, etat.st_gid);
        (void)::fchmod(fd, etat.st_mode & 07777);
    } else {
        (void)::fchmod(fd, 0666 & ~masque_courant());
    }

    erreur = ecrit_tout(fd, contenu);
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && erreur == 0 && errno != EINTR) erreur = errno;
    if (erreur == 0 && ::rename(temporaire.c_str(), chemin.c_str()) != 0) erreur = errno;
    if (erreur != 0) {
        ::unlink(temporaire.c_str());
        libere_temporaire(signale);
        return echec(erreur);
    }
    libere_temporaire(signale);

    // The rename itself reaches the disk with the folder; the new content is
    // already in place if this fails, so it is not a failure of the write.
    const int fd_dossier = ::open(prefixe.empty() ? "." : prefixe.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_dossier >= 0) {
        (void)::fsync(fd_dossier);
        ::close(fd_dossier);
    }
    return {};
}
