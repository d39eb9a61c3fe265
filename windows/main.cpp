// Program entry: the application, the twelve windows, start-up, the study given, event loop.
#include <QApplication>
#include <QStringList>

#include <csignal>

#include "windows/programme.h"

int main(int argc, char** argv)
{
    // Under a limit on file sizes a write past it would end the program;
    // ignored, the write fails with EFBIG and the message says so.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    prepare_application(application);
    Programme programme;
    programme.demarre();
    // The one argument: a study to open, as a file manager passes it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) programme.ouvre_au_demarrage(arguments.at(1));
    return QApplication::exec();
}
