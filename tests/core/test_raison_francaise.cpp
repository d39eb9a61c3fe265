// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons of failed file operations: French for those a user meets, the
// system's own text for any other.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/raison_francaise.h"

TEST(RaisonFrancaise, RaisonsQuUnUtilisateurRencontre)
{
    struct Cas {
        int erreur;
        const char* texte;
    };
    const Cas cas[] = {
        {EACCES, "Permission refusée"},
        {EPERM, "Opération non permise"},
        {EISDIR, "C'est un dossier"},
        {ENOTDIR, "Un élément du chemin n'est pas un dossier"},
        {ENOENT, "Fichier ou dossier inexistant"},
        {ENOSPC, "Plus de place sur le disque"},
        {EDQUOT, "Quota de disque dépassé"},
        {EFBIG, "Fichier trop volumineux"},
        {EROFS, "Système de fichiers en lecture seule"},
        {EIO, "Erreur matérielle d'entrée/sortie"},
        {ELOOP, "Trop de liens symboliques"},
        {ENAMETOOLONG, "Nom de fichier trop long"},
        {EMFILE, "Trop de fichiers ouverts"},
        {ENXIO, "Aucun lecteur ni périphérique à cette adresse"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::strerror(c.erreur));
        EXPECT_EQ(raison_francaise(c.erreur), c.texte);
    }
}

TEST(RaisonFrancaise, AutreErreurLeTexteDuSysteme)
{
    for (int erreur : {EXDEV, ECONNRESET, 9999}) {
        // One at a time: the text of an unknown error lives only until the next call.
        const std::string texte = raison_francaise(erreur);
        EXPECT_EQ(texte, std::string(std::strerror(erreur)));
    }
}
