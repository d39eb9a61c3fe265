// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends, and its syntax error dialog within a computation:
// "Quitter", closing the main window, a parameter defined in the dialog.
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

#include "support/limite_taille.h"
#include "support_programme.h"

class TestFinProgramme : public QObject, private Essai_programme {
    Q_OBJECT

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    void quitter_echoue_puis_reussit()
    {
        demarre();
        const QStringList avant = lignes_fichier("prefkor.txt");
        prog->Form2.PlandeBlack1->trigger();
        {
            Repondeur repondeur;
            const Limite_taille limite(4);
            prog->Korvane.Quittez_menu->trigger();
            QCOMPARE(repondeur.messages.size(), 1);
            QVERIFY(repondeur.messages.first().contains(QStringLiteral("prefkor.txt")));
        }
        QCOMPARE(lignes_fichier("prefkor.txt"), avant);
        QVERIFY(prog->Korvane.isVisible());

        // Now it saves, closes the main window and ends the event loop; the
        // view changed the study, which is not kept.
        const Repondeur repondeur;
        QTimer::singleShot(0, prog->Korvane.Quittez_menu, &QAction::trigger);
        QCOMPARE(boucle_gardee(), 0);
        QCOMPARE(repondeur.questions.size(), 1);
        QVERIFY(!prog->Korvane.isVisible());
        QCOMPARE(lignes_fichier("prefkor.txt")[3], QStringLiteral("3"));
    }

    void fermer_la_fenetre_principale()
    {
        demarre();
        const QStringList avant = lignes_fichier("prefkor.txt");
        prog->Form2.PlandeNyquiest1->trigger();
        prog->Compte_rendu.show();
        {
            const Repondeur sans_garder;
            QTimer::singleShot(0, &prog->Korvane, &QWidget::close);
            // Ends the loop with other windows still shown, and saves nothing.
            QCOMPARE(boucle_gardee(), 0);
        }
        QVERIFY(prog->Form2.isVisible());
        QCOMPARE(lignes_fichier("prefkor.txt"), avant);
        // The program is ending: a computation that meets a faulty field
        // unwinds at once, without the dialog coming up.
        const Compte_evenements dialogue(prog->BtnBottomDlg, QEvent::Show);
        // Were it shown, the correction that ends it.
        Repondeur repondeur([this](QWidget*) {
            prog->BtnBottomDlg.Edit1->setText(QStringLiteral("1+p"));
            QTest::mouseClick(prog->BtnBottomDlg.OKBtn, Qt::LeftButton);
        });
        prog->Korvane.densys->setText(QStringLiteral("1+"));
        prog->Korvane.Misejour1->trigger();
        QCOMPARE(dialogue.fois, 0);
    }

    // The syntax error dialog holds a computation; closing the main window
    // still ends the program, and the computation unwinds.
    void fermer_pendant_le_dialogue()
    {
        demarre();
        prog->Korvane.densys->setText(QStringLiteral("1+"));
        // The close from a turn of its own: the question about the changed
        // study comes up inside it and is answered.
        Repondeur repondeur([this](QWidget* m) {
            if (m == &prog->BtnBottomDlg) QTimer::singleShot(0, &prog->Korvane, &QWidget::close);
        });
        QTimer::singleShot(0, this, [this] { QTest::keyClick(prog->Korvane.densys, Qt::Key_Return); });
        QCOMPARE(boucle_gardee(), 0);
        QCOMPARE(repondeur.autres, 1);
        QCOMPARE(repondeur.questions.size(), 1);
        QVERIFY(!prog->Korvane.isVisible());
        QVERIFY(!prog->BtnBottomDlg.isVisible());
    }

    // Enter in a field whose letter is undefined: the dialog defines it, and
    // the parameter window, hidden, comes up to show it. Its "Mise à jour"
    // starts no computation inside the one the dialog holds, and does once
    // the dialog is closed.
    void parametre_defini_dans_le_dialogue()
    {
        demarre();
        QVERIFY(!prog->Param_Form.isVisible());
        prog->Korvane.densys->setText(QStringLiteral("k(1+p)"));
        QSignalSpy recalculs(&prog->Param_Form, &TParam_Form::recalcul_demande);
        qsizetype pendant = -1;
        Repondeur repondeur([&](QWidget* m) {
            if (m != &prog->BtnBottomDlg) return;
            QTest::mouseClick(prog->BtnBottomDlg.Parametre, Qt::LeftButton);
            QTest::mouseClick(prog->Param_Form.maj, Qt::LeftButton);
            pendant = recalculs.count();
            QTest::mouseClick(prog->BtnBottomDlg.OKBtn, Qt::LeftButton);
        });
        marque();
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        QCOMPARE(repondeur.autres, 1);
        QCOMPARE(pendant, qsizetype(0));
        QVERIFY(prog->Param_Form.isVisible());
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("1"));
        QVERIFY(a_recalcule());
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("K(1+p)"));
        QTest::mouseClick(prog->Param_Form.maj, Qt::LeftButton);
        QCOMPARE(recalculs.count(), 1);
    }

    // Characters with no Windows-1252 form, typed in a field, reach the
    // dialog with the field; a value asked for and given up by Escape brings
    // the formula back with them.
    void caracteres_du_champ_apres_echap()
    {
        demarre();
        prog->Korvane.densys->setText(QStringLiteral("k+\u0436"));
        QStringList vus;
        TBtnBottomDlg& d = prog->BtnBottomDlg;
        Repondeur repondeur({[&](QWidget*) {
                                 vus << d.erreur->text() << d.Edit1->text();
                                 QTest::mouseClick(d.Parametre, Qt::LeftButton);
                                 QTest::keyClicks(d.Edit1, QStringLiteral("7"));
                                 QTest::keyClick(d.Edit1, Qt::Key_Escape);
                             },
                             [&](QWidget*) {
                                 vus << d.erreur->text() << d.Edit1->text();
                                 d.Edit1->setText(QStringLiteral("1+p"));
                                 QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                             }});
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        QCOMPARE(repondeur.autres, 2);
        const QString texte = QStringLiteral("K+\u0436");
        QCOMPARE(vus, (QStringList{QStringLiteral("Caractère incorrect : K"), texte,
                                   QStringLiteral("Caractère incorrect : \u0436"), texte}));
        QCOMPARE(prog->parametres.nb_parametres(), int16_t{0});
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+p"));
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestFinProgramme test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fin_programme.moc"
