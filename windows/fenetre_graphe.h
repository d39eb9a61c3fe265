// SPDX-License-Identifier: GPL-3.0-or-later
// Graph window TForm2: the chart, the view menu, the range-mode switch and printing.
#pragma once

#include <QMainWindow>
#include <QString>

#include "engine/etude.h"

class QAction;
class QDateTime;
class QPrinter;
class QMenu;
class QMenuBar;
class TGraphe;

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm2(TEtude& etude, QWidget* parent = nullptr);

    void Rponsefrquentielle1Click();
    void Rponseindicielle1Click();
    void Rponseunerampe1Click();
    void PlandeBlack1Click();
    void PlandeNyquiest1Click();
    void PlandeBodephase1Click();
    void PlandeBodegain1Click();
    void PlandeBodegainetphase1Click();
    void Lieudespoles1Click();
    void Schma1Click();
    void Paramtres1Click();
    void Modifier1Click();
    void ModemanuelClick();
    void Modenormal1Click();
    void Prfrences1Click();
    void Copierlesrsultats1Click();
    void Copierlegraphe1Click();
    void FormResize();
    void Imprimer1Click();

    // The print dialog, then the chart as shown with the study's name and the date.
    void imprime(const QString& nom_etude);
    // The same on a printer already set up (a PDF file, say); false when it
    // could not be drawn.
    bool imprime_sur(QPrinter& imprimante, const QString& nom_etude, const QDateTime& quand);

    TGraphe* graphe = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Fichier1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QMenu* Etude1 = nullptr;
    QAction* Rponsefrquentielle1 = nullptr;     // vue 0
    QAction* Rponseindicielle1 = nullptr;       // vue 1
    QAction* Rponseunerampe1 = nullptr;         // vue 2
    QAction* PlandeBlack1 = nullptr;            // vue 3
    QAction* PlandeNyquiest1 = nullptr;         // vue 4
    QAction* PlandeBodephase1 = nullptr;        // vue 5, the gain despite its name
    QAction* PlandeBodegain1 = nullptr;         // vue 6, the phase despite its name
    QAction* PlandeBodegainetphase1 = nullptr;  // vue 7
    QAction* Lieudespoles1 = nullptr;           // vue 8
    QAction* Schma1 = nullptr;
    QMenu* Reglages1 = nullptr;
    QAction* Paramtres1 = nullptr;
    QAction* Modifier1 = nullptr;
    QAction* Modemanuel = nullptr;
    QAction* Modenormal1 = nullptr;
    QAction* Prfrences1 = nullptr;
    QMenu* Aide1 = nullptr;
    QAction* Copierlesrsultats1 = nullptr;
    QAction* Copierlegraphe1 = nullptr;

signals:
    void recalcul_demande();  // after a view was chosen
    void schema_demande();    // the main window
    void parametres_demandes();
    // "Temps / Fréquence": the range window of the current mode.
    void plages_demandees();
    // The range mode just changed: the range window of the old mode, if
    // shown, gives its place to the new one's.
    void mode_change();
    void preferences_demandees();
    void copie_resultats_demandee();  // its help box
    void copie_graphe_demandee();     // its help box
    // "Imprimer…": the program gives the study's name to imprime.
    void impression_demandee();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choisit_vue(TVue v);
    void passe_en_mode(int16_t mode);

    TEtude& etude;
};
