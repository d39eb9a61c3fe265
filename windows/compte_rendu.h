// SPDX-License-Identifier: GPL-3.0-or-later
// Report window TCompte_rendu: the memo etat that holds the report lines, saved or printed.
#pragma once

#include <QTextCursor>
#include <QWidget>

#include <string>
#include <vector>

#include "engine/ports.h"

class QAction;
class QPlainTextEdit;
class QPrinter;

class TCompte_rendu : public QWidget, public Rapport {
    Q_OBJECT
public:
    explicit TCompte_rendu(QWidget* parent = nullptr);

    // Rapport
    void efface() override;
    void ajoute_ligne(const std::string& ligne) override;

    void FormResize();
    void Enregistrer1Click();  // through the file dialog
    void Imprimer1Click();     // through the print dialog

    // The report as UTF-8 text, one line a line, through the safe replace;
    // false after the message of a failure.
    bool enregistre_dans(const QString& chemin);
    bool imprime_sur(QPrinter& imprimante, const QString& entete);

    // The memo, holding the last computation's report: while the window is
    // hidden the lines wait, and go in when it is shown or read here.
    QPlainTextEdit* memo();
    // In the memo's context menu, with their keys on the window.
    QAction* Enregistrer1 = nullptr;
    QAction* Imprimer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void termine_ecriture();
    void vide_memo();
    void ecrit_ligne(const std::string& ligne);
    void ecrit_attente();

    QPlainTextEdit* etat = nullptr;
    // The lines of a report made while the window was hidden, and whether
    // the memo is to be emptied before them.
    std::vector<std::string> attente;
    bool effacer = false;
    int nb_lignes = 0;  // lines written since the last efface
    QTextCursor fin;    // at the end of the memo while lines are being written, null otherwise
};
