// SPDX-License-Identifier: GPL-3.0-or-later
// How to copy the results Tresultats_box: the scissors of the chart's tool bar.
#pragma once

#include <QDialog>

class QPushButton;

class Tresultats_box : public QDialog {
    Q_OBJECT
public:
    explicit Tresultats_box(QWidget* parent = nullptr);

    void OKButtonClick();  // "Fermer": hides the window

    QPushButton* OKButton = nullptr;
};
