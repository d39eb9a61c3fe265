// One safe way to write a whole file: a temporary file beside it, every write
// checked, synced, renamed over the old one; the old file is untouched on any
// failure. A file the user may not write is refused, as a plain open would.
#pragma once

#include <string>
#include <string_view>

struct Resultat_fichier {
    bool reussi = true;
    std::string raison;  // the reason on failure, in French (UTF-8)
};

// A symbolic link is followed: the file it leads to is replaced and the link
// stays. A path that exists and is not a plain file (a pipe, a device) is
// written as it stands, without a temporary file or a rename; a pipe that
// nobody reads fails at once (ENXIO).
Resultat_fichier remplace_fichier(const std::string& nom, std::string_view contenu);
