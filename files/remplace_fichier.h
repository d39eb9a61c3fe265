// SPDX-License-Identifier: GPL-3.0-or-later
// One safe way to write a whole file: a temporary file beside it, every write
// checked, synced, renamed over the old one; the old file is untouched on any
// failure. A file the user may not write is refused, as a plain open would.
// SIGTERM, SIGINT or SIGHUP during the write (while at their default action)
// remove the temporary file before they end the program.
#pragma once

#include <string>
#include <string_view>

struct Resultat_fichier {
    bool reussi = true;
    std::string raison;  // the reason on failure, in French (UTF-8)
};

// A symbolic link is followed: the file it leads to is replaced and the link
// stays; in a folder that others may write, only a link of this user or of
// the folder's owner is followed, any other is refused. A path that exists
// and is not a plain file (a pipe, a device) is written as it stands, without
// a temporary file or a rename; a pipe that nobody reads fails at once
// (ENXIO). An existing file in a folder where no file may be created is
// written over in place.
Resultat_fichier remplace_fichier(const std::string& nom, std::string_view contenu);
