// SPDX-License-Identifier: GPL-3.0-or-later
// The export file from the menu, to a pipe and under a size limit, and the
// program itself started under a size limit.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/enfant_sigxfsz.h"
#include "support/limite_taille.h"
#include "support_programme.h"

extern "C" char** environ;

class TestExportProgramme : public QObject, private Essai_programme {
    Q_OBJECT

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    void export_depuis_le_menu()
    {
        demarre();
        Repondeur repondeur;
        prog->Korvane.ExporterversPlotwick1->trigger();
        QVERIFY(repondeur.messages.isEmpty());
        const QStringList f = lignes_fichier("korvane.kvx");
        QCOMPARE(f.size(), 1009);
        QCOMPARE(f[0], QStringLiteral("reglages"));
        QCOMPARE(f[7], QStringLiteral("x"));
        QCOMPARE(f[508], QStringLiteral("y"));

        // A folder in the file's way: the message, and the program goes on.
        QVERIFY(QFile::remove("korvane.kvx"));
        QVERIFY(QDir().mkdir("korvane.kvx"));
        prog->Korvane.ExporterversPlotwick1->trigger();
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(repondeur.messages.first(), message_es("korvane.kvx", "C'est un dossier"));
        QVERIFY(prog->Korvane.isVisible());
    }

    // A named pipe: nobody reading it gives the message at once, instead of
    // a program that waits for a reader; with a reader it is written.
    void export_vers_un_tube()
    {
        demarre();
        QCOMPARE(::mkfifo("korvane.kvx", 0644), 0);
        Repondeur repondeur;
        {
            const Garde_blocage garde;
            prog->Korvane.ExporterversPlotwick1->trigger();
        }
        QCOMPARE(repondeur.messages,
                 QStringList{message_es("korvane.kvx", "Aucun lecteur ni périphérique à cette adresse")});

        // A reader is there first, as a `cat korvane.kvx` started beforehand;
        // the pipe holds the whole file, which is read once written.
        const int present = ::open("korvane.kvx", O_RDONLY | O_NONBLOCK);
        QVERIFY(present >= 0);
        QVERIFY(::fcntl(present, F_SETPIPE_SZ, 1 << 20) >= (1 << 20));
        {
            const Garde_blocage garde;
            prog->Korvane.ExporterversPlotwick1->trigger();
        }
        QByteArray lu;
        char tampon[4096];
        for (ssize_t n; (n = ::read(present, tampon, sizeof tampon)) > 0;) lu.append(tampon, n);
        ::close(present);
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(lu.count("\r\n"), 1009);
        QVERIFY(lu.startsWith("reglages\r\n"));
    }

    // Under a size limit the export does not fit: the message with its French
    // reason, and the old file stays.
    void export_sous_une_limite_de_taille()
    {
        demarre();
        ecrit_fichier("korvane.kvx", {"ancien"});
        Repondeur repondeur;
        {
            const Limite_taille limite(1000);
            prog->Korvane.ExporterversPlotwick1->trigger();
        }
        QCOMPARE(repondeur.messages, QStringList{message_es("korvane.kvx", "Fichier trop volumineux")});
        QCOMPARE(lignes_fichier("korvane.kvx"), QStringList{"ancien"});
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"korvane.kvx", "prefkor.txt"}));
    }

    // The program itself, started as from a shell under `prlimit --fsize=100`
    // with the signal's default action: the default preferences do not fit.
    // Ended by the limit's signal, it would leave its temporary file behind;
    // instead the write fails, the temporary goes (the test sees it go), and
    // the program lives on to show the message, until this test ends it.
    void programme_sous_une_limite_de_taille()
    {
        const int veille = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(veille >= 0);
        QVERIFY(::inotify_add_watch(veille, ".", IN_DELETE) >= 0);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributs;
        sigxfsz_par_defaut(attributs);
        std::string prlimit = "prlimit";
        std::string limite = "--fsize=100";
        std::string fin_options = "--";
        std::string programme = KORVANE;
        char* argv[] = {prlimit.data(), limite.data(), fin_options.data(), programme.data(), nullptr};
        pid_t pid = 0;
        const int e = ::posix_spawnp(&pid, "prlimit", &actions, &attributs, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributs);
        QCOMPARE(e, 0);

        int statut = 0;
        bool termine = false;
        bool temporaire_efface = false;
        const auto attend = [&] {
            alignas(inotify_event) char tampon[4096];
            for (ssize_t n; (n = ::read(veille, tampon, sizeof tampon)) > 0;) {
                for (char* p = tampon; p < tampon + n;) {
                    const auto* ev = reinterpret_cast<const inotify_event*>(p);
                    if (ev->len > 0 && QByteArray(ev->name).startsWith(".prefkor.txt.")) temporaire_efface = true;
                    p += sizeof(inotify_event) + ev->len;
                }
            }
            if (!termine && ::waitpid(pid, &statut, WNOHANG) == pid) termine = true;
            return termine || temporaire_efface;
        };
        QTRY_VERIFY_WITH_TIMEOUT(attend(), 30000);
        ::close(veille);
        if (!termine) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, &statut, 0);
        }
        QVERIFY2(!termine, qPrintable(QStringLiteral("ended by itself, %1 %2")
                                          .arg(WIFSIGNALED(statut) ? "signal" : "status")
                                          .arg(WIFSIGNALED(statut) ? WTERMSIG(statut) : WEXITSTATUS(statut))));
        QVERIFY(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestExportProgramme test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_export_programme.moc"
