// SPDX-License-Identifier: GPL-3.0-or-later
// How to copy the graph Tgraphe_box: the camera of the chart's tool bar.
#pragma once

#include <QDialog>

class QPushButton;

class Tgraphe_box : public QDialog {
    Q_OBJECT
public:
    explicit Tgraphe_box(QWidget* parent = nullptr);

    void OKButtonClick();  // "Fermer": hides the window

    QPushButton* OKButton = nullptr;
};
