// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic-range window TForm3: three scroll bars that stretch the simulation time
// and shift the highest and lowest frequencies.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QScrollBar;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    void Button2Click();  // "Mise à jour"
    void Button3Click();  // "Défaut"
    void Button1Click();  // "Fermer"

    QGroupBox* GroupBox1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button1 = nullptr;

signals:
    void recalcul_demande();  // "Mise à jour"
};
