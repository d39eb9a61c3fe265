// SPDX-License-Identifier: GPL-3.0-or-later
// Manual-range window TForm8: the simulation time and the two frequency exponents as
// typed, and the ranges of every computation written back.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    void MajClick();  // "Mise à jour"
    void OKClick();   // "Fermer"

    QLabel* Label1 = nullptr;
    QLineEdit* temps = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* fmax = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* fmin = nullptr;
    QPushButton* Maj = nullptr;
    QPushButton* OK = nullptr;

signals:
    void recalcul_demande();  // "Mise à jour"
};
