// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter window driven by clicks and keys: entry, deletion, copy, recomputation, the grid following the table,
// and the tuning slider.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <string>

#include "parameters/parametres.h"
#include "support_ui.h"
#include "windows/fenetre_erreur_syntaxe.h"
#include "windows/fenetre_parametres.h"
#include "windows/polices.h"

class TestFenetreParametres : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        table.init_parametres();
        for (const char* nom : {"A", "B", "C", "D"}) table.ajoute_parametre(nom, std::to_string(nom[0] - 'A' + 1));
        dialogue = std::make_unique<TBtnBottomDlg>(table);
        fenetre = std::make_unique<TParam_Form>(table);
        connect(dialogue.get(), &TBtnBottomDlg::visibilite_changee, fenetre.get(), &TParam_Form::fixe_dialogue_visible);
        recalculs = 0;
        connect(fenetre.get(), &TParam_Form::recalcul_demande, this, [this] { ++recalculs; });
        fenetre->montre_parametres();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void cleanup()
    {
        fenetre.reset();
        dialogue.reset();
    }

    void fenetre_et_grille()
    {
        TParam_Form& f = *fenetre;
        QCOMPARE(f.windowTitle(), QStringLiteral("Paramètres"));
        QCOMPARE(f.frameGeometry().size(), QSize(231, 211));
        QCOMPARE(f.tableau->geometry(), QRect(8, 8, 209, 81));
        QCOMPARE(f.Edit1->geometry(), QRect(8, 96, 137, 22));
        QCOMPARE(f.Edit1->font().pixelSize(), 13);
        QCOMPARE(f.SpeedButton1->geometry(), QRect(192, 96, 25, 25));
        QVERIFY(f.SpeedButton1->autoRaise());
        QCOMPARE(f.maj->text(), QStringLiteral("Mise à jour"));
        QCOMPARE(f.Button1->text(), QStringLiteral("Fermer"));
        QCOMPARE(f.add->text(), QStringLiteral("<-"));
        QCOMPARE(f.tableau->font().pixelSize(), 11);
        QCOMPARE(f.maj->geometry(), QRect(8, 128, 80, 20));
        QCOMPARE(f.Button1->geometry(), QRect(168, 128, 48, 20));
        // The slider's row below the design components, its caption beside it.
        QCOMPARE(f.Label_reglage->text(), QStringLiteral("Réglage"));
        QVERIFY(f.reglage->geometry().top() > f.maj->geometry().bottom());
        QVERIFY(f.reglage->geometry().left() > f.Label_reglage->geometry().right());
        QVERIFY(f.rect().contains(f.reglage->geometry()));
        QVERIFY(f.reglage->accessibleName().startsWith(QStringLiteral("Réglage")));
        // Those that show no caption; the others are announced with theirs.
        for (QWidget* w : std::initializer_list<QWidget*>{f.tableau, f.Edit1, f.SpeedButton1})
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));

        const QAbstractItemModel* m = f.tableau->model();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valeurs"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Commentaires"));
        QCOMPARE(m->data(m->index(3, 0)).toString(), QStringLiteral("D"));
        QCOMPARE(f.tableau->columnWidth(0), 34);
        QCOMPARE(f.tableau->columnWidth(1), 44);
        QCOMPARE(f.tableau->columnWidth(2), 102);
        QCOMPARE(f.tableau->rowHeight(0), 14);
        QCOMPARE(f.tableau->horizontalHeader()->height(), 14);

        // Not editable in place: a double click opens no editor, the cell keeps its text.
        clique(1, 1);
        QTest::mouseDClick(f.tableau->viewport(), Qt::LeftButton, {}, centre(1, 1));
        QTest::keyClicks(f.tableau, "9");
        QVERIFY(f.tableau->findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(table.cellule(1, 1), std::string("1"));

        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(table.nb_parametres(), int16_t{4});
    }

    // The text goes to the value when it is a number (without its minus), else
    // to the comment as typed; "<-" never recomputes.
    void saisie_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("commentaire");
        QTest::newRow("virgule") << "0,5"
                                 << "0.5"
                                 << "";
        QTest::newRow("moins") << "-3"
                               << "3"
                               << "";
        QTest::newRow("exposant") << "1E3"
                                  << "1e3"
                                  << "";
        QTest::newRow("mots") << "gain du correcteur"
                              << "2"
                              << "gain du correcteur";
        QTest::newRow("accents") << "réglé à 2,5"
                                 << "2"
                                 << "réglé à 2,5";
    }
    void saisie()
    {
        QFETCH(QString, texte);
        QFETCH(QString, valeur);
        QFETCH(QString, commentaire);
        TParam_Form& f = *fenetre;
        clique(2, 0);
        tape(texte);
        QTest::mouseClick(f.add, Qt::LeftButton);
        QCOMPARE(affiche(2, 1), valeur);
        QCOMPARE(affiche(2, 2), commentaire);
        QCOMPARE(affiche(2, 0), QStringLiteral("B"));
        QCOMPARE(f.Edit1->text(), texte);  // the edit keeps its text
        for (int r : {1, 3, 4}) QCOMPARE(affiche(r, 1), QString::number(r));
        QCOMPARE(recalculs, 0);
    }

    void texte_vide_efface_le_commentaire()
    {
        TParam_Form& f = *fenetre;
        table.fixe_cellule(3, 2, "note");
        clique(3, 2);
        QCOMPARE(f.Edit1->text(), QStringLiteral("note"));
        f.Edit1->selectAll();
        QTest::keyClick(f.Edit1, Qt::Key_Delete);
        QTest::mouseClick(f.add, Qt::LeftButton);
        QCOMPARE(affiche(3, 2), QString());
        QCOMPARE(affiche(3, 1), QStringLiteral("3"));
    }

    void sans_choix_rien_n_est_ecrit()
    {
        TParam_Form& f = *fenetre;
        f.tableau->clearSelection();
        tape(QStringLiteral("5"));
        QTest::mouseClick(f.add, Qt::LeftButton);
        QTest::mouseClick(f.maj, Qt::LeftButton);
        for (int r = 1; r <= 4; ++r) QCOMPARE(affiche(r, 1), QString::number(r));
        QCOMPARE(table.cellule(0, 1), std::string("Valeurs"));
        QCOMPARE(recalculs, 1);  // "Mise à jour" still recomputes
    }

    void suppression()
    {
        TParam_Form& f = *fenetre;
        // Rows 2 to 3 chosen with a click and a shift-click, as a user does.
        clique(2, 0);
        QTest::mouseClick(f.tableau->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(3, 0));
        dialogue->show();  // nothing goes from under a computation held in the dialog
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(table.nb_parametres(), int16_t{4});
        dialogue->hide();
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.tableau->model()->rowCount(), 2);
        QCOMPARE(affiche(1, 0), QStringLiteral("A"));
        QCOMPARE(affiche(2, 0), QStringLiteral("D"));
        QCOMPARE(affiche(2, 1), QStringLiteral("4"));
        QCOMPARE(table.cherche_parametre("B"), int16_t{0});
        QCOMPARE(recalculs, 0);

        // The selection stays on row 2, now D; once D has gone it falls to
        // the last row, and the last parameter can go too.
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(table.nb_parametres(), int16_t{1});
        QCOMPARE(table.cellule(1, 0), std::string("A"));
        QCOMPARE(f.tableau->selectionModel()->selectedIndexes().size(), 1);
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(table.nb_parametres(), int16_t{0});
        QCOMPARE(f.tableau->model()->rowCount(), 0);
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);  // nothing left to delete
        QCOMPARE(table.cellule(0, 0), std::string("Nom"));
    }

    void clic_copie_la_cellule()
    {
        TParam_Form& f = *fenetre;
        table.fixe_cellule(3, 1, "0.25");
        f.maj->setFocus();
        clique(3, 1);
        QCOMPARE(f.Edit1->text(), QStringLiteral("0.25"));
        QTRY_VERIFY(f.Edit1->hasFocus());
        clique(4, 0);
        QCOMPARE(f.Edit1->text(), QStringLiteral("D"));
    }

    // "Mise à jour" and Enter recompute, except while the dialog is up; the
    // table changes either way. Other keys are the edit's.
    void mise_a_jour_et_entree()
    {
        TParam_Form& f = *fenetre;
        clique(1, 1);
        tape(QStringLiteral("7"));
        QCOMPARE(recalculs, 0);
        dialogue->show();
        QTest::mouseClick(f.maj, Qt::LeftButton);
        QCOMPARE(affiche(1, 1), QStringLiteral("7"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(recalculs, 0);

        dialogue->hide();
        tape(QStringLiteral("8"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(affiche(1, 1), QStringLiteral("8"));
        QCOMPARE(recalculs, 1);
        tape(QStringLiteral("9"));
        QTest::keyClick(f.Edit1, Qt::Key_Enter);  // the keypad's
        QCOMPARE(recalculs, 2);
        QTest::mouseClick(f.maj, Qt::LeftButton);
        QCOMPARE(recalculs, 3);
        QCOMPARE(affiche(1, 1), QStringLiteral("9"));
    }

    // A row the table adds by itself (the syntax error dialog defining a
    // parameter) appears at once, with its value cell chosen.
    void la_grille_suit_la_table()
    {
        TParam_Form& f = *fenetre;
        clique(2, 2);
        table.ajoute_parametre("K", "2.5");
        QCOMPARE(f.tableau->model()->rowCount(), 5);
        QCOMPARE(affiche(5, 0), QStringLiteral("K"));
        QCOMPARE(affiche(5, 1), QStringLiteral("2.5"));
        const QModelIndexList choisies = f.tableau->selectionModel()->selectedIndexes();
        QCOMPARE(choisies.size(), 1);
        QCOMPARE(choisies[0], f.tableau->model()->index(4, 1));
        // The row is chosen before its value is written: the slider tunes it all the same.
        QVERIFY(f.reglage->isEnabled());
        QCOMPARE(f.reglage->value(), 100);
        f.reglage->setFocus();
        QTest::keyClick(f.reglage, Qt::Key_Right);
        QCOMPARE(affiche(5, 1), QStringLiteral("2.56"));
        // ... so that a value typed next goes to it.
        tape(QStringLiteral("4"));
        QTest::mouseClick(f.add, Qt::LeftButton);
        QCOMPARE(table.valeur_parametre("K"), std::string("4"));

        table.init_parametres();
        QCOMPARE(f.tableau->model()->rowCount(), 0);
        QCOMPARE(f.tableau->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valeurs"));
    }

    // One step for an arrow key or a notch of the wheel, ten for a page, a
    // decade at either end; each stores three digits and asks one computation.
    void reglage_data()
    {
        QTest::addColumn<QString>("valeur");  // of row 2
        QTest::addColumn<int>("touche");      // 0: the wheel
        QTest::addColumn<int>("crans");       // wheel notches, up when positive
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("texte");
        QTest::newRow("droite") << "2" << int(Qt::Key_Right) << 0 << 101 << "2.05";
        QTest::newRow("gauche") << "2" << int(Qt::Key_Left) << 0 << 99 << "1.95";
        QTest::newRow("haut") << "2" << int(Qt::Key_Up) << 0 << 101 << "2.05";
        QTest::newRow("page haut") << "2" << int(Qt::Key_PageUp) << 0 << 110 << "2.52";
        QTest::newRow("page bas") << "2" << int(Qt::Key_PageDown) << 0 << 90 << "1.59";
        QTest::newRow("fin") << "2" << int(Qt::Key_End) << 0 << 200 << "20";
        QTest::newRow("debut") << "2" << int(Qt::Key_Home) << 0 << 0 << "0.2";
        QTest::newRow("molette") << "2" << 0 << 1 << 101 << "2.05";
        QTest::newRow("molette bas") << "2" << 0 << -1 << 99 << "1.95";
        QTest::newRow("petite valeur") << "3.5e-4" << int(Qt::Key_PageUp) << 0 << 110 << "0.000441";
        QTest::newRow("zero") << "0" << int(Qt::Key_Right) << 0 << 1 << "0.005";
        QTest::newRow("zero page") << "0" << int(Qt::Key_PageUp) << 0 << 10 << "0.05";
        QTest::newRow("zero molette") << "0" << 0 << 1 << 1 << "0.005";
    }
    void reglage()
    {
        QFETCH(QString, valeur);
        QFETCH(int, touche);
        QFETCH(int, crans);
        QFETCH(int, position);
        QFETCH(QString, texte);
        TParam_Form& f = *fenetre;
        table.fixe_cellule(2, 1, valeur.toStdString());
        QVERIFY(!f.reglage->isEnabled());  // nothing selected yet
        clique(2, 1);
        QVERIFY(f.reglage->isEnabled());
        QCOMPARE(f.reglage->value(), valeur == "0" ? 0 : 100);
        f.reglage->setFocus();
        if (touche != 0)
            QTest::keyClick(f.reglage, Qt::Key(touche));
        else
            molette(crans);
        QCOMPARE(f.reglage->value(), position);
        QCOMPARE(affiche(2, 1), texte);
        QCOMPARE(f.Edit1->text(), texte);  // the value cell is the one selected
        QCOMPARE(affiche(2, 0), QStringLiteral("B"));
        for (int r : {1, 3, 4}) QCOMPARE(affiche(r, 1), QString::number(r));
        QTRY_COMPARE(recalculs, 1);
        QVERIFY(f.reglage->hasFocus());
    }

    // Moves within one turn of the event loop: the table holds the last one at
    // once, and one computation follows, not one a move.
    void les_mouvements_se_regroupent()
    {
        TParam_Form& f = *fenetre;
        clique(3, 2);  // the comment cell: the slider still tunes the value
        f.reglage->setFocus();
        for (int k = 0; k < 6; ++k) QTest::keyClick(f.reglage, Qt::Key_Right);
        molette(2);
        QTest::keyClick(f.reglage, Qt::Key_PageUp);
        QCOMPARE(f.reglage->value(), 118);
        QCOMPARE(affiche(3, 1), QStringLiteral("4.54"));  // 3 x 10^0.18
        QCOMPARE(f.Edit1->text(), QString());             // it shows the comment cell
        QCOMPARE(recalculs, 0);
        QTRY_COMPARE(recalculs, 1);
        QApplication::processEvents();
        QCOMPARE(recalculs, 1);
        QTest::keyClick(f.reglage, Qt::Key_Left);
        QTRY_COMPARE(recalculs, 2);
    }

    // The slider's scale is the one of the row selected, taken when it is
    // selected; a row without a number, or none, cannot be tuned.
    void le_reglage_suit_le_choix()
    {
        TParam_Form& f = *fenetre;
        table.fixe_cellule(4, 1, "");
        clique(1, 1);
        QVERIFY(f.reglage->isEnabled());
        f.reglage->setFocus();
        QTest::keyClick(f.reglage, Qt::Key_End);
        QCOMPARE(affiche(1, 1), QStringLiteral("10"));
        clique(4, 0);
        QVERIFY(!f.reglage->isEnabled());
        QTest::keyClick(f.reglage, Qt::Key_Home);
        molette(-3);
        QCOMPARE(affiche(4, 1), QString());
        QCOMPARE(affiche(1, 1), QStringLiteral("10"));
        // Back on row 1: a new scale around 10.
        clique(1, 0);
        QCOMPARE(f.reglage->value(), 100);
        f.reglage->setFocus();
        QTest::keyClick(f.reglage, Qt::Key_End);
        QCOMPARE(affiche(1, 1), QStringLiteral("100"));

        // A value typed with "<-" while the row stays selected: on the scale,
        // the slider shows it; off the scale, a new one starts around it.
        tape(QStringLiteral("31,6"));
        QTest::mouseClick(f.add, Qt::LeftButton);
        QCOMPARE(f.reglage->value(), 150);
        tape(QStringLiteral("5000"));
        QTest::mouseClick(f.add, Qt::LeftButton);
        QCOMPARE(f.reglage->value(), 100);
        f.reglage->setFocus();
        QTest::keyClick(f.reglage, Qt::Key_Home);
        QCOMPARE(affiche(1, 1), QStringLiteral("500"));

        // The row deleted: the next one moves up, and is tuned with its own value.
        clique(1, 0);
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(affiche(1, 0), QStringLiteral("B"));
        QVERIFY(f.reglage->isEnabled());
        QCOMPARE(f.reglage->value(), 100);
        f.reglage->setFocus();
        QTest::keyClick(f.reglage, Qt::Key_Home);
        QCOMPARE(affiche(1, 1), QStringLiteral("0.2"));

        f.tableau->clearSelection();
        QVERIFY(!f.reglage->isEnabled());
        clique(1, 1);
        QVERIFY(f.reglage->isEnabled());
        table.init_parametres();  // the rows go with the selection
        QVERIFY(!f.reglage->isEnabled());
    }

    // While the syntax error dialog is up, the value is stored but no
    // computation starts, even one asked just before it came up.
    void pas_de_calcul_sous_le_dialogue()
    {
        TParam_Form& f = *fenetre;
        clique(2, 1);
        f.reglage->setFocus();
        dialogue->show();
        QTest::keyClick(f.reglage, Qt::Key_Right);
        QCOMPARE(affiche(2, 1), QStringLiteral("2.05"));
        dialogue->hide();
        QApplication::processEvents();  // a move under the dialog is not kept for later
        QCOMPARE(recalculs, 0);
        QTest::keyClick(f.reglage, Qt::Key_Right);
        dialogue->show();
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(recalculs, 0);
        QCOMPARE(affiche(2, 1), QStringLiteral("2.09"));
        dialogue->hide();
        QTest::keyClick(f.reglage, Qt::Key_Right);
        QTRY_COMPARE(recalculs, 1);
    }

private:
    // Wheel notches over the slider, up when positive.
    void molette(int crans)
    {
        QSlider* s = fenetre->reglage;
        const QPoint ici = s->rect().center();
        QWheelEvent e(ici, s->mapToGlobal(ici), QPoint(), QPoint(0, crans * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &e);
    }
    QPoint centre(int rangee, int colonne)
    {
        const QModelIndex i = fenetre->tableau->model()->index(rangee - 1, colonne);
        fenetre->tableau->scrollTo(i);
        return fenetre->tableau->visualRect(i).center();
    }
    void clique(int rangee, int colonne)
    {
        QTest::mouseClick(fenetre->tableau->viewport(), Qt::LeftButton, {}, centre(rangee, colonne));
    }
    void tape(const QString& texte)
    {
        fenetre->Edit1->setFocus();
        fenetre->Edit1->selectAll();
        QTest::keyClick(fenetre->Edit1, Qt::Key_Delete);
        ::tape(fenetre->Edit1, texte);
    }
    // What the grid shows in a table row and column.
    QString affiche(int rangee, int colonne) const
    {
        const QAbstractItemModel* m = fenetre->tableau->model();
        return m->data(m->index(rangee - 1, colonne)).toString();
    }

    Table_parametres table;
    std::unique_ptr<TParam_Form> fenetre;
    int recalculs = 0;
    std::unique_ptr<TBtnBottomDlg> dialogue;  // up where a test shows it
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installe_polices();
    TestFenetreParametres t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fenetre_parametres.moc"
