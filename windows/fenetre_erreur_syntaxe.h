// SPDX-License-Identifier: GPL-3.0-or-later
// Syntax error dialog TBtnBottomDlg: the message, the text to correct, and the definition of
// a missing parameter, shown modally by the formula check and the delay reader.
#pragma once

#include <QDialog>

#include "formula/etat_dialogue.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TBtnBottomDlg : public QDialog, public Dialogue_etat {
    Q_OBJECT
public:
    explicit TBtnBottomDlg(Table_parametres& parametres, QWidget* parent = nullptr);

    // Dialogue_syntaxe: runs the modal loop. Throws Fin_programme once the
    // program is ending (termine), so that the computation held here unwinds.
    void montre_modal() override;

    // The program is ending: the dialog closes if it is up, and is never
    // shown again.
    void termine();

    void OKBtnClick();
    void ParametreClick();

signals:
    // A parameter was just defined: the parameter window should show it.
    void parametre_defini();
    // Shown or hidden: while it is up, a computation waits in it.
    void visibilite_changee(bool visible);

public:
    QFrame* Bevel1 = nullptr;
    QLabel* erreur = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* Parametre = nullptr;

protected:
    // Escape and the close box.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void montre_etat();
    void lit_edition();

    bool fin_programme = false;  // set by termine, read by the modal loop
};
