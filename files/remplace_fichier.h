// One safe way to write a whole file: a temporary file beside it, every write
// checked, synced, renamed over the old one; the old file is untouched on any
// failure.
#pragma once

#include <string>
#include <string_view>

struct Resultat_fichier {
    bool reussi = true;
    std::string raison;  // the system's reason on failure
};

// A symbolic link is followed: the file it leads to is replaced and the link
// stays. A path that exists and is not a plain file (a pipe, a device) is
// written as it stands, without a temporary file or a rename.
Resultat_fichier remplace_fichier(const std::string& nom, std::string_view contenu);
