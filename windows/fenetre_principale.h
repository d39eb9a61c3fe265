// SPDX-License-Identifier: GPL-3.0-or-later
// Main window TKorvane: the loop diagram, the seven fields of the loop, the main menu
// and the one computation.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "engine/calcul.h"
#include "engine/etude.h"
#include "engine/ports.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class TSchema_boucle;
class Graphe;

class TKorvane : public QMainWindow, public Champs {
    Q_OBJECT
public:
    explicit TKorvane(TEtude& etude, QWidget* parent = nullptr);

    // Champs
    Texte_saisi texte(Champ c) const override;
    void fixe_texte(Champ c, const std::string& texte) override;

    // The computation, from the seven fields into the chart and the report.
    // environnement: what it reads and writes besides the study, this
    // window's fields among them.
    void calcul(Environnement_calcul& environnement, Graphe& chart, TVue vue);

    // Enter in any of the seven edits.
    void numcorKeyDown();
    void Ouverte1Click();
    void Ferme1Click();
    void Graphe1Click();
    void Misejour1Click();
    void Formulation1Click();
    void CompteRendu1Click();
    void Apropos1Click();
    void Quittez_menuClick();
    void ExporterversPlotwick1Click();
    void Nouvelleetude1Click();
    void Ouvrirunetude1Click();
    void Enregistrerletude1Click();
    void Enregistrerletudesous1Click();
    // The "Études récentes" menu: one item a path, the latest first.
    void fixe_etudes_recentes(const QStringList& chemins);

    TSchema_boucle* Schema = nullptr;
    TSchema_boucle* image_BF = nullptr;
    QLineEdit* numcor = nullptr;
    QLineEdit* dencor = nullptr;
    QLineEdit* retard_txt = nullptr;
    QLineEdit* numsys = nullptr;
    QLineEdit* densys = nullptr;
    QLineEdit* numret = nullptr;
    QLineEdit* denret = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Fichier_menu = nullptr;
    QAction* Nouvelleetude1 = nullptr;
    QAction* Ouvrirunetude1 = nullptr;
    QAction* Enregistrerletude1 = nullptr;
    QAction* Enregistrerletudesous1 = nullptr;
    QMenu* Etudesrecentes1 = nullptr;
    QAction* ExporterversPlotwick1 = nullptr;
    QAction* Quittez_menu = nullptr;
    QMenu* Boucle1 = nullptr;
    QAction* Ouverte1 = nullptr;
    QAction* Ferme1 = nullptr;
    QAction* Graphe1 = nullptr;
    QAction* Misejour1 = nullptr;
    QMenu* Aide1 = nullptr;
    QAction* Formulation1 = nullptr;
    QAction* CompteRendu1 = nullptr;
    QAction* Apropos1 = nullptr;

signals:
    // Every action that changes the study asks for a computation with the
    // graph window's chart, which the program owns.
    void recalcul_demande();
    void graphe_demande();
    void formulation_demandee();
    void compte_rendu_demande();
    void a_propos_demande();
    // "Quitter": the program saves the preferences, then closes this window.
    void quitter_demande();
    void nouvelle_etude_demandee();
    void ouverture_demandee();
    void enregistrement_demande();
    void enregistrement_sous_demande();
    void etude_recente_choisie(const QString& chemin);
    // The window is about to close: a receiver sets *refusee to keep it open.
    void fermeture_demandee(bool* refusee);
    // The window was closed: the program ends.
    void fermee();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* edit(Champ c) const;

    TEtude& etude;
};
