// SPDX-License-Identifier: GPL-3.0-or-later
// The export file for the plotting program: the axis settings, then the
// abscissas, then the ordinates of the last computation.
#pragma once

#include <string>

#include "engine/etude.h"
#include "files/remplace_fichier.h"

// Replaces the file only once the whole new content is safely on disk.
Resultat_fichier exporte_courbe(const TEtude& etude, const std::string& nom_fichier);
