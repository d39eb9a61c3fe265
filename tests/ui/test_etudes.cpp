// SPDX-License-Identifier: GPL-3.0-or-later
// Studies in the windows: the file menu's items and keys, a study saved and
// opened in a new program, the title's star, the question before a change is
// lost, and a damaged file that changes nothing.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "support_programme.h"
#include "windows/programme.h"
#include "windows/schema_boucle.h"

namespace {

// Answers each modal window that comes up while it lives once, in turn, with
// the next of its answers; what is still up after them is closed, and counted,
// so that no test can hang.
class Reponses_modales : public Repondeur_modal {
public:
    explicit Reponses_modales(std::vector<std::function<void(QWidget*)>> r)
        : Repondeur_modal([this](QWidget* m) { repond(m); }), reponses(std::move(r))
    {
    }

    QStringList textes;  // the message boxes' texts, in order
    int de_trop = 0;

private:
    void repond(QWidget* m)
    {
        if (auto* b = qobject_cast<QMessageBox*>(m)) textes << b->text();
        const std::size_t rang = suivante++;
        if (rang < reponses.size()) {
            // From a turn of its own: an answer may open the next modal.
            QTimer::singleShot(0, m, [m, r = reponses[rang]] { r(m); });
            return;
        }
        ++de_trop;
        m->close();
    }

    std::vector<std::function<void(QWidget*)>> reponses;
    std::size_t suivante = 0;
};

auto clique(const char* bouton)
{
    return [nom = QString::fromLatin1(bouton)](QWidget* m) {
        auto* b = m->findChild<QAbstractButton*>(nom);
        QVERIFY2(b != nullptr, qPrintable(nom));
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

auto choisit_fichier(const QString& chemin)
{
    return [chemin](QWidget* m) {
        // Typed into the dialog's name field, as a user would, and Enter.
        auto* d = qobject_cast<QFileDialog*>(m);
        QVERIFY(d != nullptr);
        auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nom != nullptr);
        nom->setText(chemin);
        QTest::keyClick(nom, Qt::Key_Return);
    };
}

auto accepte = [](QWidget* m) { static_cast<QDialog*>(m)->accept(); };

// Fired from a timer, so that the modals it opens meet the answers; ends
// when the action has returned.
void declenche(QAction* action)
{
    bool fini = false;
    QTimer::singleShot(0, action, [action, &fini] {
        action->trigger();
        fini = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(fini, 15000);
}

}  // namespace

class TestEtudes : public QObject, private Essai_programme {
    Q_OBJECT

    Programme& demarre()
    {
        prog = std::make_unique<Programme>();
        prog->demarre();
        return *prog;
    }

    QString texte_rapport() const { return prog->Compte_rendu.memo()->toPlainText(); }

private slots:
    void init()
    {
        QVERIFY(ouvre());
    }

    void cleanup()
    {
        ferme();
    }

    void menu_fichier()
    {
        demarre();
        const QList<QAction*> items = prog->Korvane.Fichier_menu->actions();
        QStringList legendes;
        for (QAction* a : items)
            if (!a->isSeparator()) legendes << a->text();
        QCOMPARE(legendes, (QStringList{"Nouvelle étude", "Ouvrir une étude…", "Enregistrer l'étude",
                                        "Enregistrer l'étude sous…", "Études récentes", "Export KVX", "Quitter"}));
        QCOMPARE(prog->Korvane.Nouvelleetude1->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(prog->Korvane.Ouvrirunetude1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(prog->Korvane.Enregistrerletude1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(prog->Korvane.Enregistrerletudesous1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QVERIFY(!prog->Korvane.Etudesrecentes1->isEnabled());
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("Korvane"));

        // Ctrl+S on a study with no file asks where to save it.
        QVERIFY(QTest::qWaitForWindowActive(&prog->Korvane));
        const QString chemin = QDir::current().filePath("clavier.korvane");
        {
            Reponses_modales r({choisit_fichier(chemin)});
            QTest::keyClick(&prog->Korvane, Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY(QFile::exists(chemin));
            QCOMPARE(r.de_trop, 0);
        }
        QTRY_COMPARE(prog->Korvane.windowTitle(), QStringLiteral("clavier.korvane — Korvane"));
        QVERIFY(prog->Korvane.Etudesrecentes1->isEnabled());
        QCOMPARE(prog->Korvane.Etudesrecentes1->actions().size(), 1);
        QCOMPARE(prog->Korvane.Etudesrecentes1->actions().first()->text(), QStringLiteral("&1 clavier.korvane"));
    }

    // Made in the windows, saved, and opened in a new program: the same
    // fields, loop, view, ranges, table and report.
    void aller_retour()
    {
        demarre();
        prog->parametres.ajoute_parametre("K", "2.5");
        prog->parametres.fixe_cellule(1, 2, "gain \xE9lev\xE9");
        prog->Korvane.numsys->clear();
        tape(prog->Korvane.numsys, QStringLiteral("K"));
        prog->Korvane.densys->setText(QStringLiteral("(1+p)2"));
        prog->Korvane.Ferme1->trigger();
        prog->Form3.ScrollBar2->setValue(70);
        prog->Form2.PlandeBodegainetphase1->trigger();
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("Nouvelle étude* — Korvane"));
        const QString rapport_avant = texte_rapport();
        QVERIFY(rapport_avant.contains(QStringLiteral("Bode")));

        const QString chemin = QDir::current().filePath("exercice.korvane");
        {
            Reponses_modales r({choisit_fichier(chemin)});
            declenche(prog->Korvane.Enregistrerletudesous1);
            QCOMPARE(r.de_trop, 0);
        }
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("exercice.korvane — Korvane"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(f.readAll());
        QVERIFY(texte.startsWith(QStringLiteral("korvane-etude 1\n")));
        QVERIFY(texte.contains(QStringLiteral("\nparamètre = K | 2.5 | gain élevé\n")));

        // A change shows the star; typing the text back takes it away.
        tape(prog->Korvane.numcor, QStringLiteral("0"));
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("exercice.korvane* — Korvane"));
        prog->Korvane.numcor->backspace();
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("exercice.korvane — Korvane"));
        {
            // "Quitter" saves the preferences, the recent study with them, and
            // ends the event loop, unchanged study asking nothing.
            Reponses_modales r({});
            QTimer garde;
            connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            garde.start(20000);
            QTimer::singleShot(0, prog->Korvane.Quittez_menu, &QAction::trigger);
            QCOMPARE(QApplication::exec(), 0);
            QCOMPARE(r.de_trop, 0);
        }
        prog.reset();

        demarre();
        QCOMPARE(prog->Korvane.Etudesrecentes1->actions().size(), 1);
        QCOMPARE(prog->etude.vue, vue_bode_gain_phase);  // from the preferences
        prog->Form2.Rponsefrquentielle1->trigger();
        {
            Reponses_modales r({clique("Ne_pas_enregistrer"), choisit_fichier(chemin)});
            declenche(prog->Korvane.Ouvrirunetude1);
            QCOMPARE(r.textes, QStringList{"Enregistrer les modifications de « Nouvelle étude » ?"});
            QCOMPARE(r.de_trop, 0);
        }
        QCOMPARE(prog->Korvane.numsys->text(), QStringLiteral("K"));
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("(1+p)2"));
        QCOMPARE(prog->etude.boucle_fermee, 1);
        QVERIFY(prog->Korvane.image_BF->isVisibleTo(&prog->Korvane));
        QVERIFY(!prog->Korvane.Schema->isVisibleTo(&prog->Korvane));
        QCOMPARE(prog->etude.vue, vue_bode_gain_phase);
        QCOMPARE(prog->Form3.ScrollBar2->value(), 70);
        QCOMPARE(prog->parametres.nb_parametres(), 1);
        QCOMPARE(prog->parametres.cellule(1, 2), std::string("gain \xE9lev\xE9"));
        QCOMPARE(texte_rapport(), rapport_avant);
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("exercice.korvane — Korvane"));
    }

    void question_avant_de_perdre_l_etude()
    {
        demarre();
        // Unchanged and with no file: nothing is asked.
        {
            Reponses_modales r({});
            declenche(prog->Korvane.Nouvelleetude1);
            QCOMPARE(r.de_trop, 0);
        }
        const QString chemin = QDir::current().filePath("exercice.korvane");
        QVERIFY(prog->etudes.enregistre_dans(chemin));
        prog->Korvane.densys->setText(QStringLiteral("1+2p"));

        // Annuler: the study stays as it is.
        {
            Reponses_modales r({clique("Annuler")});
            declenche(prog->Korvane.Nouvelleetude1);
            QCOMPARE(r.textes, QStringList{"Enregistrer les modifications de « exercice.korvane » ?"});
        }
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+2p"));
        QVERIFY(prog->etudes.modifiee());

        // Closing the main window: Annuler keeps it open.
        {
            Reponses_modales r({clique("Annuler")});
            bool fini = false;
            QTimer::singleShot(0, &prog->Korvane, [&] {
                prog->Korvane.close();
                fini = true;
            });
            QTRY_VERIFY(fini);
            QCOMPARE(r.textes.size(), 1);
        }
        QVERIFY(prog->Korvane.isVisible());

        // Enregistrer: written to its file, then the new study.
        {
            Reponses_modales r({clique("Enregistrer")});
            declenche(prog->Korvane.Nouvelleetude1);
            QCOMPARE(r.de_trop, 0);
        }
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+p"));
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("Korvane"));
        const Lecture_etude l = ouvre_etude(QFile::encodeName(chemin).toStdString());
        QVERIFY(l.reussie);
        QCOMPARE(l.etude.champs[static_cast<std::size_t>(Champ::densys)].octets, std::string("1+2p"));
    }

    // Any bytes: a message that names the file and the line, and the study
    // as it was.
    void fichier_abime()
    {
        demarre();
        prog->Korvane.densys->setText(QStringLiteral("1+3p"));
        QFile f("abime.korvane");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("korvane-etude 1\nnumsys = 5\nvue = 12\n");
        f.close();
        const QString titre = prog->Korvane.windowTitle();
        {
            Reponses_modales r({accepte});
            bool resultat = true;
            QTimer::singleShot(0, &prog->Korvane, [&] { resultat = prog->etudes.ouvre("abime.korvane"); });
            QTRY_COMPARE(r.textes.size(), 1);
            QTRY_VERIFY(!resultat);
            QCOMPARE(r.textes.first(),
                     QStringLiteral("L'étude « abime.korvane » ne peut pas être ouverte : ligne 3, « 12 » n'est pas "
                                    "une valeur de « vue » (un entier de 0 à 8)."));
        }
        QCOMPARE(prog->Korvane.numsys->text(), QStringLiteral("1"));
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+3p"));
        QCOMPARE(prog->Korvane.windowTitle(), titre);
        QVERIFY(prog->Korvane.Etudesrecentes1->actions().isEmpty());
    }
};

QTEST_MAIN(TestEtudes)
#include "test_etudes.moc"
