// SPDX-License-Identifier: GPL-3.0-or-later
// Font substitutions and the program's two fonts.
#include "windows/polices.h"

// Builds fonts under their design family names and leaves replacement to Qt, which turns to a
// registered substitute only when the named family is missing.
void installe_polices()
{
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

namespace {

QFont police(const QString& famille, int pixels, bool gras, bool italique)
{
    QFont f(famille);
    // Pixels, unlike points, do not scale with the screen's DPI; Qt ignores a size of zero or
    // less.
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

}  // namespace

QFont police_times(int pixels, bool gras, bool italique)
{
    return police(QStringLiteral("Times New Roman"), pixels, gras, italique);
}

QFont police_ms_sans(int pixels, bool gras) { return police(QStringLiteral("MS Sans Serif"), pixels, gras, false); }
