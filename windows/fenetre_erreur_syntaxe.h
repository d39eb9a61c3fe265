// Syntax error dialog TBtnBottomDlg: the message, the text to correct, and the definition of
// a missing parameter, shown modally by the formula check and the delay reader.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "formula/etat_dialogue.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TBtnBottomDlg : public QDialog, public Dialogue_etat {
    Q_OBJECT
public:
    explicit TBtnBottomDlg(Table_parametres& parametres, QWidget* parent = nullptr);

    // Dialogue_syntaxe: runs the modal loop. Throws Fin_programme when the
    // application is ending, so that the computation held here unwinds.
    void montre_modal() override;

    void OKBtnClick();
    void ParametreClick();

    // Shows the parameter window when it is hidden; set by the program.
    std::function<void()> montre_parametres_si_cache;
    // The characters the stand-in bytes of the next text shown stand for.
    void fixe_originaux(std::vector<std::string> originaux);
    // Those of the text handed back when the dialog closed, so that the field
    // shows what the user typed.
    const std::vector<std::string>& originaux() const;

    QFrame* Bevel1 = nullptr;
    QLabel* erreur = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* Parametre = nullptr;

protected:
    // Escape and the close box.
    void reject() override;

private:
    void montre_etat();
    void lit_edition();

    std::vector<std::string> originaux_texte;   // of the text in Edit1
    std::vector<std::string> originaux_sauves;  // of the formula, while a value is asked for
    bool ferme = false;         // closed by OK, Escape or the close box
    bool fin_demandee = false;  // the application is about to quit
};
