// SPDX-License-Identifier: GPL-3.0-or-later
// The input/output error message: a modal box captioned "korvane".
#pragma once

#include <QString>
#include <QWidget>

#include <string>

// "Erreur d'entrée/sortie", the file's name and the system's reason (UTF-8).
void montre_erreur_es(QWidget* parent, const QString& fichier, const std::string& raison);
