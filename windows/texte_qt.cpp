// SPDX-License-Identifier: GPL-3.0-or-later
// QString <-> Windows-1252 through the core's conversion.
#include "windows/texte_qt.h"

// Passes through UTF-8 in both directions: QString converts to and from it, and the core's
// functions handle the step to or from Windows-1252.
QString en_qstring(std::string_view octets) { return QString::fromStdString(cp1252_vers_utf8(octets)); }

QString en_qstring(std::string_view octets, const std::vector<std::string>& originaux)
{
    return QString::fromStdString(vers_utf8(octets, originaux));
}

Texte_saisi en_octets(const QString& texte) { return depuis_utf8(texte.toStdString()); }
