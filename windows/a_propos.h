// SPDX-License-Identifier: GPL-3.0-or-later
// About box TAboutBox: the program's panel, icon, name, version, author and date.
#pragma once

#include <QDialog>

class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();  // "Fermer": hides the window

    QPushButton* OKButton = nullptr;
};
