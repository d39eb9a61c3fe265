// SPDX-License-Identifier: GPL-3.0-or-later
// Texts across the window boundary: QString on the widgets' side, Windows-1252
// bytes in the core, converted only here and only through the core's table.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "formula/code_page.h"

QString en_qstring(std::string_view octets);
// Each stand-in byte 0x81 shown as the typed character it stands for.
QString en_qstring(std::string_view octets, const std::vector<std::string>& originaux);
// A character with no Windows-1252 form becomes the stand-in byte, which every
// check refuses: it is never dropped or changed silently.
Texte_saisi en_octets(const QString& texte);
