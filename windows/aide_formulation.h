// SPDX-License-Identifier: GPL-3.0-or-later
// Formulation help TForm5: four formula examples and how they are typed.
#pragma once

#include <QDialog>

class QPushButton;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    void OKClick();  // "Fermer": hides the window

    QPushButton* OK = nullptr;
};
