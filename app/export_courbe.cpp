// The export file: axis settings, abscissas and ordinates, written by a safe replace.
#include "app/export_courbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/polynome.h"
#include "formula/textes.h"

namespace {

void ajoute_nombre(std::string& contenu, double x)
{
    char tampon[32];
    const std::size_t l = ecrit_scientifique(tampon, x, 15);
    contenu.append(tampon, l);
    contenu += "\r\n";
}

// Bounds and graduation step of one column; a flat column is widened by 0.5
// each way before the graduation.
void ajoute_reglages(std::string& contenu, const Courbe& c, int n)
{
    double mini = c[0];
    double maxi = c[0];
    for (int i = 1; i < n; ++i) {
        mini = std::min(mini, c[i]);
        maxi = std::max(maxi, c[i]);
    }
    const double pas = graduation_bornee(mini, maxi);
    ajoute_nombre(contenu, mini);
    ajoute_nombre(contenu, maxi);
    ajoute_nombre(contenu, pas);
}

std::string contenu_export(const TEtude& etude)
{
    const int n = std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    std::string contenu;
    contenu.reserve(static_cast<std::size_t>(2 * n + 9) * 25);
    contenu += "reglages\r\n";
    ajoute_reglages(contenu, etude.courbe_x, n);
    ajoute_reglages(contenu, etude.courbe_y, n);
    contenu += "x\r\n";
    for (int i = 0; i < n; ++i) ajoute_nombre(contenu, etude.courbe_x[i]);
    contenu += "y\r\n";
    for (int i = 0; i < n; ++i) ajoute_nombre(contenu, etude.courbe_y[i]);
    return contenu;
}

Resultat_export echec(int erreur) { return {false, std::strerror(erreur)}; }

// Writes everything or fails: a write that stops short is followed by one for
// the rest, so the system's own reason (disk full, file too large) comes back.
bool ecrit_tout(int fd, const std::string& contenu, int& erreur)
{
    const char* p = contenu.data();
    std::size_t reste = contenu.size();
    while (reste > 0) {
        const ssize_t ecrit = ::write(fd, p, reste);
        if (ecrit < 0) {
            if (errno == EINTR) continue;
            erreur = errno;
            return false;
        }
        if (ecrit == 0) {
            erreur = ENOSPC;
            return false;
        }
        p += ecrit;
        reste -= static_cast<std::size_t>(ecrit);
    }
    return true;
}

std::string dossier_de(const std::string& chemin)
{
    const auto barre = chemin.find_last_of('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

// The new file takes the permissions of the one it replaces, or those a plain
// creation would give (mkstemp alone would leave it readable by its owner only).
mode_t droits_pour(const std::string& nom_fichier)
{
    struct stat etat {};
    if (::stat(nom_fichier.c_str(), &etat) == 0) return etat.st_mode & 07777;
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

}  // namespace

Resultat_export exporte_courbe(const TEtude& etude, const std::string& nom_fichier)
{
    const std::string contenu = contenu_export(etude);
    const std::string dossier = dossier_de(nom_fichier);

    // The temporary file lives beside the target, so that the final rename
    // stays on one file system and replaces the target in one step.
    const auto barre = nom_fichier.find_last_of('/');
    // The base is shortened so that the temporary name stays within a folder entry's limit.
    const std::string base = (barre == std::string::npos ? nom_fichier : nom_fichier.substr(barre + 1)).substr(0, 200);
    std::string modele = (barre == std::string::npos ? std::string() : nom_fichier.substr(0, barre + 1)) + "." +
                         base + ".XXXXXX";

    const int fd = ::mkstemp(modele.data());
    if (fd < 0) return echec(errno);
    const std::string& temporaire = modele;

    // Permissions are a courtesy: a file system without them still takes the export.
    (void)::fchmod(fd, droits_pour(nom_fichier));
    int erreur = 0;
    bool reussi = ecrit_tout(fd, contenu, erreur);
    if (reussi && ::fsync(fd) != 0) {
        reussi = false;
        erreur = errno;
    }
    if (::close(fd) != 0 && reussi) {
        reussi = false;
        erreur = errno;
    }
    if (reussi && ::rename(temporaire.c_str(), nom_fichier.c_str()) != 0) {
        reussi = false;
        erreur = errno;
    }
    if (!reussi) {
        ::unlink(temporaire.c_str());
        return echec(erreur);
    }

    // The rename itself reaches the disk with the folder; the new content is
    // already in place if this fails, so it is not an export failure.
    const int fd_dossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd_dossier >= 0) {
        ::fsync(fd_dossier);
        ::close(fd_dossier);
    }
    return {};
}
