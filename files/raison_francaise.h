// SPDX-License-Identifier: GPL-3.0-or-later
// The reason of a failed read or write, in French, for the windows and the batch program alike.
#pragma once

#include <string>

// The French text (UTF-8) of a system error a user meets with a file; the
// system's own text for any other.
std::string raison_francaise(int erreur);

// The reason given for a preferences file that is neither a plain file nor a
// folder (a pipe, a device, a socket): it is never read.
inline constexpr const char* raison_pas_un_fichier = "Ce n'est pas un fichier ordinaire";

// The reason given for a symbolic link that another user put in a folder
// others may write: it is not followed, and nothing is written.
inline constexpr const char* raison_lien_etranger =
    "Lien symbolique refusé : il appartient à un autre utilisateur, dans un dossier où d'autres peuvent écrire";
