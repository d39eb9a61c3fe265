// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences window Tprefs: the three editable combo boxes, the choice of the
// time responses' method, and "OK"; the date choice the chart reads at every
// computation.
#pragma once

#include <QDialog>
#include <QLocale>

#include "engine/ports.h"
#include "files/preferences.h"

class QComboBox;
class QDateTime;
class QLocale;
class QLabel;
class QPushButton;

// The date on the chart: the locale's short date and long time, or
// yyyy-MM-dd HH:mm:ss where these have a character with no Windows-1252 form.
std::string date_heure_affichee(const QDateTime& moment, const QLocale& locale);

class Tprefs : public QDialog, public Choix_date {
    Q_OBJECT
public:
    explicit Tprefs(QWidget* parent = nullptr);

    // Choix_date: the text of Dateok_menu, and now as date_heure_affichee
    // gives it in the default locale.
    std::string texte_dateok() const override;
    std::string date_heure() const override;

    // The combo texts and the method, to and from the file's value.
    void lit_textes(Preferences& prefs) const;
    void fixe_textes(const Preferences& prefs);
    Methode_temporelle methode() const;

    // "OK": asks the program to save; the program closes the window once the
    // file is written, and leaves it open after a failed save.
    void OKClick();

    QLabel* Label1 = nullptr;
    QComboBox* Separation = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* nb_pts = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Dateok_menu = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Reponses = nullptr;  // a choice between its two items, not editable
    QPushButton* OK = nullptr;

signals:
    void sauvegarde_demandee();

private:
    // The last date written: a slider step computes many times a second,
    // and the text changes only with the second or the language.
    mutable qint64 seconde_datee = -1;
    mutable QLocale locale_datee;
    mutable std::string date_datee;
};
