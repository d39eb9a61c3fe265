// Program entry: the application, the twelve windows, start-up, event loop.
#include <QApplication>

#include "windows/programme.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    Programme programme;
    programme.demarre();
    return QApplication::exec();
}
