// Program entry: the application, the twelve windows, start-up, event loop.
#include <QApplication>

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
    return QApplication::exec();
}
