// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up figure: the program's own start-up, timed to the first paint of the
// chart, then the program quits. Run under /usr/bin/time -v for the whole
// process's wall time and peak memory.
#include <QApplication>
#include <qcustomplot.h>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "windows/graphe/graphe_qt.h"
#include "windows/programme.h"

namespace {

// Milliseconds since the kernel started this process (field 22 of
// /proc/self/stat), so that loading the libraries counts too.
double ms_depuis_le_lancement()
{
    std::ifstream stat("/proc/self/stat");
    std::string ligne;
    std::getline(stat, ligne);
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    unsigned long long debut = 0;
    for (int i = 3; i <= 22 && champs >> champ; ++i)
        if (i == 22) debut = std::stoull(champ);
    std::ifstream uptime("/proc/uptime");
    double depuis_amorcage = 0;
    uptime >> depuis_amorcage;
    return (depuis_amorcage - double(debut) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Quits once the watched widget has been painted.
class Premiere_peinture : public QObject {
public:
    bool peint = false;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        const bool r = QObject::eventFilter(objet, event);
        if (event->type() == QEvent::Paint && !peint) {
            peint = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return r;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer chrono;
    chrono.start();
    const double avant_main = ms_depuis_le_lancement();

    QApplication application(argc, argv);
    prepare_application(application);
    Programme programme;
    const qint64 fenetres = chrono.elapsed();

    Premiere_peinture peinture;
    programme.Form2.graphe->trace().installEventFilter(&peinture);
    programme.demarre();
    const qint64 calcule = chrono.elapsed();

    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    garde.start(10000);
    const int r = QApplication::exec();
    const qint64 peint = chrono.elapsed();

    std::printf("process start to main: %.1f ms (rounded to the clock tick)\n", avant_main);
    std::printf("main to twelve windows built: %lld ms\n", static_cast<long long>(fenetres));
    std::printf("main to first computation done, windows shown: %lld ms\n", static_cast<long long>(calcule));
    std::printf("main to chart painted: %lld ms\n", static_cast<long long>(peint));
    std::printf("process start to chart painted: %.1f ms\n", ms_depuis_le_lancement());
    return r == 0 && peinture.peint ? 0 : 1;
}
