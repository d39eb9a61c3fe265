// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' dialog answerer: each modal window answered once each
// time it is shown, however long its answer takes to close it.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "support_ui.h"

class TestRepondeurModal : public QObject {
    Q_OBJECT

    // A window left without an answer is closed after 5 s, so no test can hang.
    QTimer garde;

private slots:
    void initTestCase()
    {
        garde.setSingleShot(true);
        connect(&garde, &QTimer::timeout, this, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    }

    void init() { garde.start(5000); }

    // An answer that closes the dialog 100 ms later, as a key sent from the
    // event loop does on a loaded machine: ten polls find it still up.
    void reponse_lente_une_fois()
    {
        QDialog dialogue;
        int reponses = 0;
        Repondeur_modal r([&](QWidget* m) {
            ++reponses;
            QTimer::singleShot(100, m, [m] { static_cast<QDialog*>(m)->accept(); });
        });
        QCOMPARE(dialogue.exec(), int(QDialog::Accepted));
        QCOMPARE(reponses, 1);
    }

    // The same dialog shown again is a new one to answer; a box its answer
    // opens is answered too, and the dialog under it is not answered again.
    void de_nouveau_montre_et_boite_par_dessus()
    {
        QDialog dialogue;
        QStringList vus;
        Repondeur_modal r([&](QWidget* m) {
            if (auto* boite = qobject_cast<QMessageBox*>(m)) {
                vus << QStringLiteral("boite");
                QTimer::singleShot(30, boite, [boite] { boite->accept(); });
                return;
            }
            vus << QStringLiteral("dialogue");
            QTimer::singleShot(0, m, [m] {
                QMessageBox::information(m, QStringLiteral("Korvane"), QStringLiteral("question"));
                QTimer::singleShot(50, m, [m] { static_cast<QDialog*>(m)->accept(); });
            });
        });
        for (int fois = 0; fois < 2; ++fois) QCOMPARE(dialogue.exec(), int(QDialog::Accepted));
        QCOMPARE(vus, (QStringList{"dialogue", "boite", "dialogue", "boite"}));
    }
};

QTEST_MAIN(TestRepondeurModal)
#include "test_repondeur_modal.moc"
