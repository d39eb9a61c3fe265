// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax error dialog through its real modal loop: correction, parameter definition, value mode, closing, the
// program ending.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "formula/developpement.h"
#include "formula/verification.h"
#include "parameters/parametres.h"
#include "support_ui.h"
#include "windows/fenetre_erreur_syntaxe.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

// What the dialog showed when a gesture began.
struct Vue {
    QString message;
    QString invite;
    QString texte;
    bool parametre = false;
};

// Answers the dialog each time it is up and waiting, one gesture a tick,
// through real clicks and keys. A gesture too many, or a dialog still up
// after the guard, ends every event loop: montre_modal then throws and the
// test fails instead of hanging.
class Pilote {
public:
    using Geste = std::function<void(TBtnBottomDlg&)>;

    Pilote(TBtnBottomDlg& d, std::vector<Geste> g) : dialogue(d), gestes(std::move(g))
    {
        QObject::connect(&sondeur, &QTimer::timeout, [this] { sonde(); });
        sondeur.start(5);
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [this] {
            echec = "guard expired";
            QCoreApplication::exit(1);
        });
        garde.start(20000);
    }

    bool tout_joue() const { return suivant == gestes.size() && echec.isEmpty(); }

    std::vector<Vue> vues;
    QString echec;

private:
    void sonde()
    {
        if (occupe || !dialogue.isVisible() || QApplication::activeModalWidget() != &dialogue) return;
        if (suivant >= gestes.size()) {
            echec = "dialog up once more than scripted: " + dialogue.erreur->text();
            QCoreApplication::exit(1);
            return;
        }
        occupe = true;
        vues.push_back({dialogue.erreur->text(), dialogue.Label1->text(), dialogue.Edit1->text(),
                        dialogue.Parametre->isVisible()});
        gestes[suivant++](dialogue);
        occupe = false;
    }

    TBtnBottomDlg& dialogue;
    std::vector<Geste> gestes;
    std::size_t suivant = 0;
    bool occupe = false;
    QTimer sondeur;
    QTimer garde;
};

void tape(TBtnBottomDlg& d, const QString& texte)
{
    d.Edit1->setFocus();
    d.Edit1->selectAll();
    QTest::keyClick(d.Edit1, Qt::Key_Backspace);
    ::tape(d.Edit1, texte);
}

void clique_ok(TBtnBottomDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }
void clique_parametre(TBtnBottomDlg& d) { QTest::mouseClick(d.Parametre, Qt::LeftButton); }

const QString invite_correction = QStringLiteral("Corrigez votre formulation");
const QString invite_valeur = QStringLiteral("Donnez la valeur de votre paramètre");

}  // namespace

class TestFenetreErreurSyntaxe : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        table.init_parametres();
        dialogue = std::make_unique<TBtnBottomDlg>(table);
        fenetre_demandee = 0;
        connect(dialogue.get(), &TBtnBottomDlg::parametre_defini, this, [this] { ++fenetre_demandee; });
    }
    void cleanup() { dialogue.reset(); }

    void fenetre()
    {
        TBtnBottomDlg& d = *dialogue;
        QCOMPARE(d.windowTitle(), QStringLiteral("Erreur de syntaxe"));
        QVERIFY(d.isModal());
        QCOMPARE(d.size(), QSize(282, 158));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.font().pixelSize(), 11);
        QVERIFY(d.font().bold());
        QVERIFY(d.OKBtn->isDefault());
        QVERIFY(!d.OKBtn->font().bold());
        QVERIFY(!d.OKBtn->icon().isNull());
        QCOMPARE(d.Parametre->text(), QStringLiteral("Définir un paramètre"));
        QVERIFY(d.Parametre->isHidden());
        QCOMPARE(d.Label1->text(), invite_correction);
        QCOMPARE(d.Edit1->geometry(), QRect(8, 96, 153, 20));
        QCOMPARE(d.OKBtn->geometry(), QRect(208, 124, 65, 27));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("Edit1")), d.Edit1);
        QVERIFY(!d.Edit1->accessibleName().isEmpty());
    }

    // A faulty formula corrected: the message and the text shown, the
    // correction typed and accepted with Enter (OK is the default button),
    // the dialog centred with OK the active control.
    void formule_corrigee()
    {
        TBtnBottomDlg& d = *dialogue;
        QPoint centre;
        QWidget* focus = nullptr;
        Pilote pilote(d, {[&](TBtnBottomDlg& x) {
                          centre = x.frameGeometry().center();
                          focus = x.focusWidget();
                          tape(x, QStringLiteral("2(p+1)"));
                          QTest::keyClick(x.Edit1, Qt::Key_Return);
                      }});
        TPolynome p;
        const std::string accepte = developpe_formule("2*(p+1)", p, table, d);
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
        QCOMPARE(accepte, std::string("2(p+1)"));
        QCOMPARE(p, (TPolynome{2, 2}));
        QCOMPARE(pilote.vues.size(), std::size_t{1});
        QCOMPARE(pilote.vues[0].message, QStringLiteral("Caractère incorrect : *"));
        QCOMPARE(pilote.vues[0].texte, QStringLiteral("2*(p+1)"));
        QCOMPARE(pilote.vues[0].invite, invite_correction);
        QVERIFY(!pilote.vues[0].parametre);
        QVERIFY(!d.isVisible());
        QCOMPARE(focus, d.OKBtn);
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2((centre - ecran.center()).manhattanLength() <= 2, "not centred on the screen");
        QCOMPARE(fenetre_demandee, 0);
    }

    // A character with no Windows-1252 form is shown as typed, in the message
    // and in the edit; the text typed in the dialog keeps its own characters.
    void caractere_hors_code_page()
    {
        TBtnBottomDlg& d = *dialogue;
        d.fixe_originaux({"\u0436"});  // what the computation hands over with the field
        Pilote pilote(d, {[](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("1+\u03c9"));
                              clique_ok(x);
                          },
                          [](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("1+p"));
                              clique_ok(x);
                          }});
        std::string s = "2\x81";
        verifie_formule(s, table, d);
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
        QCOMPARE(s, std::string("1+p"));
        QCOMPARE(pilote.vues.size(), std::size_t{2});
        QCOMPARE(pilote.vues[0].message, QStringLiteral("Caractère incorrect : \u0436"));
        QCOMPARE(pilote.vues[0].texte, QStringLiteral("2\u0436"));
        QCOMPARE(pilote.vues[1].message, QStringLiteral("Caractère incorrect : \u03c9"));
        QCOMPARE(pilote.vues[1].texte, QStringLiteral("1+\u03c9"));
    }

    // An undefined K defined as 1: the button, the value prompt, the table,
    // the parameter window asked for, the formula back and accepted.
    void parametre_defini()
    {
        TBtnBottomDlg& d = *dialogue;
        Vue apres_parametre;
        Pilote pilote(
            d, {clique_parametre, [&](TBtnBottomDlg& x) {
                    apres_parametre = {x.erreur->text(), x.Label1->text(), x.Edit1->text(), x.Parametre->isVisible()};
                    clique_ok(x);
                }});
        TPolynome p;
        const std::string accepte = developpe_formule("k(1+p)", p, table, d);
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
        QCOMPARE(pilote.vues[0].message, QStringLiteral("Caractère incorrect : K"));
        QCOMPARE(pilote.vues[0].texte, QStringLiteral("K(1+p)"));
        QCOMPARE(pilote.vues[0].invite, invite_correction);
        QVERIFY(pilote.vues[0].parametre);
        QCOMPARE(apres_parametre.invite, invite_valeur);
        QCOMPARE(apres_parametre.texte, QStringLiteral("1"));
        QCOMPARE(apres_parametre.message, QStringLiteral("Caractère incorrect : K"));
        QVERIFY(!apres_parametre.parametre);
        QCOMPARE(table.nb_parametres(), int16_t{1});
        QCOMPARE(table.valeur_parametre("K"), std::string("1"));
        QCOMPARE(fenetre_demandee, 1);
        QCOMPARE(d.Label1->text(), invite_correction);
        QCOMPARE(d.Edit1->text(), QStringLiteral("K(1+p)"));
        QCOMPARE(accepte, std::string("K(1+p)"));
        QCOMPARE(p, (TPolynome{1, 1}));
    }

    // In value mode a text that is not a number is shown normalised and the
    // dialog stays; a minus sign is not stored.
    void valeur_refusee_puis_acceptee()
    {
        TBtnBottomDlg& d = *dialogue;
        Pilote pilote(d, {clique_parametre,
                          [](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("abc"));
                              clique_ok(x);
                          },
                          [](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("-2,5"));
                              QTest::keyClick(x.Edit1, Qt::Key_Return);
                          }});
        TPolynome p;
        developpe_formule("k", p, table, d);
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
        QCOMPARE(pilote.vues.size(), std::size_t{3});
        QCOMPARE(pilote.vues[2].texte, QStringLiteral("ABC"));
        QCOMPARE(pilote.vues[2].invite, invite_valeur);
        QCOMPARE(table.valeur_parametre("K"), std::string("2.5"));
        QCOMPARE(p, (TPolynome{2.5}));
        QCOMPARE(fenetre_demandee, 1);
    }

    // Leaving the value entry by the close box or Escape gives up the value:
    // the formula comes back, and the check shows it again.
    void fermeture_en_mode_valeur_data()
    {
        QTest::addColumn<bool>("echap");
        QTest::newRow("case de fermeture") << false;
        QTest::newRow("Echap") << true;
    }
    void fermeture_en_mode_valeur()
    {
        QFETCH(bool, echap);
        TBtnBottomDlg& d = *dialogue;
        Pilote pilote(d, {clique_parametre,
                          [echap](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("7"));
                              if (echap)
                                  QTest::keyClick(x.Edit1, Qt::Key_Escape);
                              else
                                  x.close();
                          },
                          [](TBtnBottomDlg& x) {
                              tape(x, QStringLiteral("3(1+p)"));
                              clique_ok(x);
                          }});
        std::string s = "K(1+p)";
        verifie_formule(s, table, d);
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
        QCOMPARE(pilote.vues.size(), std::size_t{3});
        QCOMPARE(pilote.vues[2].invite, invite_correction);
        QCOMPARE(pilote.vues[2].texte, QStringLiteral("K(1+p)"));
        QVERIFY(pilote.vues[2].parametre);
        QCOMPARE(table.nb_parametres(), int16_t{0});
        QCOMPARE(fenetre_demandee, 0);
        QCOMPARE(s, std::string("3(1+p)"));
    }

    // The program ending (termine) while a computation waits in the dialog:
    // the wait ends with Fin_programme, not with a text, and the dialog is
    // gone; asked again, it throws at once and is never shown.
    void fin_du_programme()
    {
        TBtnBottomDlg& d = *dialogue;
        Pilote pilote(d, {[](TBtnBottomDlg& x) { x.termine(); }});
        d.fixe_message("Caract\xE8re incorrect : *");
        d.fixe_texte("2*(p+1)");
        QVERIFY_THROWS_EXCEPTION(Fin_programme, d.montre_modal());
        QVERIFY(pilote.tout_joue());
        QCOMPARE(pilote.vues.size(), std::size_t{1});
        QVERIFY(!d.isVisible());
        std::string s = "2*(p+1)";
        QVERIFY_THROWS_EXCEPTION(Fin_programme, verifie_formule(s, table, d));
        QVERIFY2(pilote.tout_joue(), qPrintable(pilote.echec));
    }

    // Its loop ended from outside with the dialog still up: the computation
    // unwinds too, rather than the check showing the dialog again and again.
    // Last: once every event loop has been told to end, none runs again.
    void boucle_arretee_du_dehors()
    {
        TBtnBottomDlg& d = *dialogue;
        Pilote pilote(d, {[](TBtnBottomDlg&) { QCoreApplication::exit(0); }});
        std::string s = "2*(p+1)";
        QVERIFY_THROWS_EXCEPTION(Fin_programme, verifie_formule(s, table, d));
        QVERIFY(pilote.tout_joue());
        QVERIFY(!d.isVisible());
    }

private:
    Table_parametres table;
    std::unique_ptr<TBtnBottomDlg> dialogue;
    int fenetre_demandee = 0;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installe_polices();
    TestFenetreErreurSyntaxe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fenetre_erreur_syntaxe.moc"
