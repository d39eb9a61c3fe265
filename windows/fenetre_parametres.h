// Parameter window TParam_Form: the grid over the parameter table, the entry edit and its
// buttons.
#pragma once

#include <QWidget>

#include <functional>

#include "parameters/parametres.h"

class Modele_parametres;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TParam_Form : public QWidget {
    Q_OBJECT
public:
    explicit TParam_Form(Table_parametres& parametres, QWidget* parent = nullptr);

    void montre_parametres();

    void addClick();
    void majClick();
    void SpeedButton1Click();
    void tableauClick();
    void OKclick();

    // Set by the program: recompute, and whether the syntax error dialog is up.
    std::function<void()> recalcule;
    std::function<bool()> dialogue_visible;

    QTableView* tableau = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* add = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* maj = nullptr;
    QPushButton* Button1 = nullptr;

private:
    struct Choix {
        int haut = 0;  // table rows; 0 when no parameter row is selected
        int bas = 0;
        int gauche = 0;
    };
    Choix choix() const;
    void choisit_cellule(int rangee, int colonne);

    Table_parametres& table;
    Modele_parametres* modele = nullptr;
};
