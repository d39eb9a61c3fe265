// SPDX-License-Identifier: GPL-3.0-or-later
// The white client area of the main window and of the chart window.
#include "windows/client_blanc.h"

#include <QMainWindow>
#include <QPalette>
#include <QWidget>

QWidget* client_blanc(QMainWindow& fenetre)
{
    auto* client = new QWidget(&fenetre);
    client->setObjectName(QStringLiteral("client"));
    QPalette blanc = client->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    client->setPalette(blanc);
    client->setAutoFillBackground(true);
    fenetre.setCentralWidget(client);
    return client;
}
