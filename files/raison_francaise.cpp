// SPDX-License-Identifier: GPL-3.0-or-later
// The French reasons of the system errors a user meets with a file.
#include "files/raison_francaise.h"

#include <cerrno>
#include <cstring>

std::string raison_francaise(int erreur)
{
    switch (erreur) {
    case EACCES: return "Permission refusée";
    case EPERM: return "Opération non permise";
    case EISDIR: return "C'est un dossier";
    case ENOTDIR: return "Un élément du chemin n'est pas un dossier";
    case ENOENT: return "Fichier ou dossier inexistant";
    case ENOSPC: return "Plus de place sur le disque";
    case EDQUOT: return "Quota de disque dépassé";
    case EFBIG: return "Fichier trop volumineux";
    case EROFS: return "Système de fichiers en lecture seule";
    case EIO: return "Erreur matérielle d'entrée/sortie";
    case ELOOP: return "Trop de liens symboliques";
    case ENAMETOOLONG: return "Nom de fichier trop long";
    case EMFILE: return "Trop de fichiers ouverts";
    case ENFILE: return "Trop de fichiers ouverts sur le système";
    // Also what a named pipe gives when nobody reads it.
    case ENXIO: return "Aucun lecteur ni périphérique à cette adresse";
    case ETXTBSY: return "Fichier occupé";
    default: return std::strerror(erreur);
    }
}
