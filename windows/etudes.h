// SPDX-License-Identifier: GPL-3.0-or-later
// The study in the windows and its file: new, open, save, save as, the recent
// studies, the main window's title and the question before a change is lost.
#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

#include "files/etude_fichier.h"

class Programme;
class QWidget;

class TEtudes : public QObject {
    Q_OBJECT
public:
    // Built last in the program, over the windows it reads and fills.
    explicit TEtudes(Programme& programme);

    // Start-up: the study as the first computation left it is the unchanged one.
    void demarre();

    // The menu's actions; each asks first when the study would be lost.
    void nouvelle();
    void ouvre_choisie();  // through the file dialog
    bool enregistre();     // to its file, or as a new one; false if not saved
    bool enregistre_sous();

    // Opens the file without asking first; false, with a message and the
    // study unchanged, when it cannot be read.
    bool ouvre(const QString& chemin);
    // Writes the study to the file; false after the message of a failure.
    bool enregistre_dans(const QString& chemin);

    // When the study differs from its file: the question, and the save if
    // asked. False when the user cancels or the save fails.
    bool peut_quitter_l_etude();

    bool modifiee() const;
    QString chemin() const { return chemin_; }
    QString nom() const;  // the file's name, or "Nouvelle étude"

    const std::vector<std::string>& recentes() const { return recentes_; }
    void fixe_recentes(const std::vector<std::string>& recentes);

    // Tells the title whether the study has changed; called after every
    // event that may change it.
    void actualise();

private:
    Etude_fichier capture() const;
    void applique(const Etude_fichier& etude);
    void note_recente(const QString& chemin);
    void remplit_menu_recentes();
    QWidget* fenetre() const;

    Programme& programme;
    QString chemin_;
    Etude_fichier reference;  // what the file holds, or the study at start-up
    std::vector<std::string> recentes_;
};
