// The loop diagrams of the main window, drawn in code so that the seven edits
// sit in their boxes: the open loop (Schema) and the closed loop (image_BF).
#pragma once

#include <QWidget>

class TSchema_boucle : public QWidget {
    Q_OBJECT
public:
    // 489 x 161 for the open loop, 490 x 161 for the closed loop.
    TSchema_boucle(bool boucle_fermee, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fermee;
};
