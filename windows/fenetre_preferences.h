// Preferences window Tprefs: the three editable combo boxes and "OK"; the date
// choice the chart reads at every computation.
#pragma once

#include <QDialog>

#include "engine/ports.h"
#include "files/preferences.h"

class QComboBox;
class QLabel;
class QPushButton;

class Tprefs : public QDialog, public Choix_date {
    Q_OBJECT
public:
    explicit Tprefs(QWidget* parent = nullptr);

    // Choix_date: the text of Dateok_menu, and now in the system's short date
    // and long time formats.
    std::string texte_dateok() const override;
    std::string date_heure() const override;

    // The three combo texts, to and from the file's value.
    void lit_textes(Preferences& prefs) const;
    void fixe_textes(const Preferences& prefs);

    // "OK": asks the program to save; the program closes the window once the
    // file is written, and leaves it open after a failed save.
    void OKClick();

    QLabel* Label1 = nullptr;
    QComboBox* Separation = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* nb_pts = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Dateok_menu = nullptr;
    QPushButton* OK = nullptr;

signals:
    void sauvegarde_demandee();
};
