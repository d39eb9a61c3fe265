// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the application, the twelve windows, start-up, the study given, event loop.
#include <QApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

#include "windows/affichage.h"
#include "windows/programme.h"

int main(int argc, char** argv)
{
    // Under a limit on file sizes a write past it would end the program;
    // ignored, the write fails with EFBIG and the message says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before anything is built or written: without a display, a French
    // message and status 1.
    if (const std::string manque = affichage_manquant(); !manque.empty()) {
        std::fputs(manque.c_str(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    prepare_application(application);
    Programme programme;
    programme.demarre();
    // The one argument: a study to open, as a file manager passes it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) programme.ouvre_au_demarrage(arguments.at(1));
    return QApplication::exec();
}
