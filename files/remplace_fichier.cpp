// The safe replace of a whole file, and the direct write of what is not a plain file.
#include "files/remplace_fichier.h"

#include "files/raison_francaise.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

Resultat_fichier echec(int erreur) { return {false, raison_francaise(erreur)}; }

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

// Follows a chain of symbolic links to the path that is really written: the
// links stay, the file they lead to is replaced. A link to nothing leads to the
// file to create. erreur is set when the chain cannot be followed.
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
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0) return echec(errno);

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
        return echec(erreur);
    }

    // The rename itself reaches the disk with the folder; the new content is
    // already in place if this fails, so it is not a failure of the write.
    const int fd_dossier = ::open(prefixe.empty() ? "." : prefixe.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_dossier >= 0) {
        (void)::fsync(fd_dossier);
        ::close(fd_dossier);
    }
    return {};
}
