// SPDX-License-Identifier: GPL-3.0-or-later
// The loop diagrams of the main window, drawn in code so that the seven edits
// sit in their boxes: the open loop (Schema) and the closed loop (image_BF).
#pragma once

#include <QRect>
#include <QWidget>

#include "engine/ports.h"

class TSchema_boucle : public QWidget {
    Q_OBJECT
public:
    // 489 x 161 for the open loop, 490 x 161 for the closed loop.
    TSchema_boucle(bool boucle_fermee, QWidget* parent = nullptr);

    // Where the main window puts each edit, in its client coordinates (the
    // diagram sits at 0, 0), so that it falls inside its box.
    static QRect place_edit(Champ champ);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fermee;
};
