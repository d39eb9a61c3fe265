// SPDX-License-Identifier: GPL-3.0-or-later
// A random user on the whole program for a fixed time: menus, typed texts,
// buttons, the grid, scroll bars, resizes and every modal dialog answered;
// nothing may hang, and every value the chart holds must be finite.
//
// KORVANE_DUREE: seconds of random use (3 when unset).
// KORVANE_GRAINE: the seed to replay; a fresh one is printed otherwise.
// KORVANE_JOURNAL: when set, every action is printed as it is done.
//
// Widgets are reached by their object names only, so that the test does not
// depend on how the program wires its windows together.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <qcustomplot.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "support_ui.h"
#include "windows/programme.h"

namespace {

// Plays random actions on a running Programme until the time is up or the first fault, and checks
// the chart and the report after each one. The test's main loop calls une_action, drains the
// events, then calls verifie_graphe. When an action blocks in a modal window, the ticks of
// minuterie keep running inside it and post repond, which answers the window so that the action
// can return. Each step goes through note, which feeds both the journal shown on failure and the
// Garde thread that ends a stuck process. The draws all come from hasard, so adding, removing or
// reordering one changes what a seed replays.
QtMessageHandler message_avant = nullptr;

// The offscreen platform says at every window shown that it cannot raise or
// size it: thousands of lines that would hide every other warning.
void filtre_messages(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtWarningMsg && texte.startsWith(QLatin1String("This plugin does not support"))) return;
    // Everything else goes on to the handler that was installed before, which cleanup puts back.
    if (message_avant != nullptr) message_avant(type, contexte, texte);
}

using horloge = std::chrono::steady_clock;

// An event that holds the program this long is a hang.
constexpr auto limite_evenement = std::chrono::seconds(5);
// A computation that keeps asking for a correction after this many answers,
// the last ones valid, never ends for the user either.
constexpr int max_dialogues_par_action = 60;

const QStringList formules_justes{
    "1",     "1+p",    "(1+p)2",     "1+2p+p2", "2p2-3p+1", "(p+1)(p+2)",   "0.0195(p+1)2",
    "1e-3p", "K(1+p)", "k(1+p)",     "-p(p+1)", "(p+1)9",   "p10",          "1+0.1p",
    "10",    "4",      "1.5e2p",     "A(p+1)",  "(1+p)3",   "100(1+0.01p)", "2(p+1)+3(p-1)",
    "0,5",   "p(p+1)", "(1+p)(1-p)", "-1",      "0p",       "2e-3p",        "1,5E2P",
};
const QStringList formules_fausses{
    "1+",  "1+pp",    "((1+p)",  "(1+p))", "(1+p", "1ep", "1+-p", "2p.5",    "1.2.3",   "AB",
    "ABC", "pA",      "2*(p+1)", "e",      ".",    "p-p", "T2",   "(p+1)23", "1 + p",   "2 ",
    "+-",  "(p+1).5", "2p3p",    "1e",     "e+1",  "-",   "2K",   "2T",      "(p+1)1p", "0",
};
const QStringList lettres{"K", "T", "a", "z", "A", "Z", "k", "p", "e"};
const QStringList retards{"0", "0.5", "2", "  2", "-1", "1e3", "T", "K", "1e-300", "1e300", "0,001", "-0"};
// Numbers at and past the edges of a double, whose largest value is about 1.8e308: 1e308 still
// fits, 9e99999 overflows, and 1e-400 lies below the smallest positive value.
const QStringList nombres_extremes{
    "1e308",
    "-1e308",
    "1e-308",
    "9e99999",
    "1e-400",
    "123456789012345678901234567890",
    "0.000000000000000000001p",
    "1e300p9+1",
    "1e-300+p",
    "1e200(1+p)9",
    "p9",
    "(1+1e-10p)9",
    "1E+0003",
    "-2.5E+0003",
    "1e38p20+1",
    "(1+1e5p)9",
    "1e-30p2+1e-30p+1e-30",
    "1e30p2+p+1",
};
const QStringList vides{"", " ", "   "};
// The emoji takes two UTF-16 units in a QString, so code that walks a text one QChar at a time
// meets half a character.
const QStringList hors_langage{"é",  "É", "µ",   "€", "漢字", "\t",    "√2", "1+p²", "😀",
                               "\\", "%", "1;2", "ß", "\"",   "1+p\n", "ÿ",  "Œ",    "\x7f"};
const QStringList textes_plages{"0",   "-1",    "1",   "12",  "3,5",   "1e308", "1e-308", "",   "abc", "99",
                                "-99", "0.001", "inf", "nan", "1e400", "-0",    "2.5",    " 4", "1E3", "0,0"};
const QStringList textes_separation{"Virgule", "Point", "virgule", "", "xyz", "POINT"};
const QStringList textes_nb_pts{"100", "500", "1000",  "2",   "1", "3",   "1001",
                                "0",   "-3",  "99999", "abc", "",  "1e3", "50"};
const QStringList textes_date{"Oui", "Non", "", "oui", "peut-être"};

// Looks through hidden windows too, so finding one does not mean that it is on screen: visible
// tells that. The search is done afresh at each call because redemarre destroys the windows, and a
// pointer kept from before would dangle.
QWidget* fenetre(const char* nom)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nom)) return w;
    return nullptr;
}

// Null when the window is missing, or when it has no descendant of that name and type. Callers
// test the result before using it.
template <class T>
T* dans(const char* fen, const char* nom)
{
    QWidget* f = fenetre(fen);
    return f == nullptr ? nullptr : f->findChild<T*>(QLatin1String(nom));
}

bool visible(const char* fen)
{
    const QWidget* f = fenetre(fen);
    return f != nullptr && f->isVisible();
}

// "3,5" and "3.5" alike; false for an empty or non-finite text.
bool nombre_fini(QString t)
{
    // "3,5" becomes "3.5" and reads as 3.5. A text with both marks, such as "1,234.5", becomes
    // "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// Ends the process when the program has not come back to the test (nor run
// a single tick of the answering timer) for limite_evenement.
class Garde {
public:
    explicit Garde(std::string c) : contexte(std::move(c)), fil([this] { veille(); }) {}
    // fini is set under the lock, which is released before the join: veille needs it to wake up
    // and leave its loop. Without the join, destroying a running std::thread would terminate the
    // process.
    ~Garde()
    {
        {
            std::lock_guard l(verrou);
            fini = true;
        }
        reveil.notify_all();
        fil.join();
    }
    // A sign of life from the test's thread. With no action it only restarts the delay and keeps
    // the last action named, so that a tick during a dialog does not wipe out what was being done.
    void signe(const QString& action = {})
    {
        const auto maintenant = horloge::now();
        std::lock_guard l(verrou);
        // Measured before dernier moves, so it is the silence that has just ended.
        ecart_max = std::max(ecart_max, maintenant - dernier);
        dernier = maintenant;
        if (!action.isEmpty()) derniere_action = action.toStdString();
    }
    horloge::duration plus_long_ecart() const
    {
        std::lock_guard l(verrou);
        return ecart_max;
    }

private:
    void veille()
    {
        std::unique_lock l(verrou);
        while (!fini) {
            // The wait releases the lock, which lets signe through, and an early wake-up is
            // harmless because both conditions are tested again. With a look every 200 ms, a hang
            // is reported roughly 5 to 5.2 seconds after the last sign.
            reveil.wait_for(l, std::chrono::milliseconds(200));
            if (!fini && horloge::now() - dernier > limite_evenement) {
                std::fprintf(stderr, "FAIL: plus de %lld s sans retour au test, pendant : %s (%s)\n",
                             static_cast<long long>(limite_evenement.count()), derniere_action.c_str(),
                             contexte.c_str());
                std::fflush(stderr);
                // The stuck thread cannot be unwound from here, so the process ends at once, after
                // a flush because abort need not do one.
                std::abort();
            }
        }
    }

    const std::string contexte;  // the seed
    // Guards dernier, ecart_max, derniere_action and fini, which the two threads share. It is
    // mutable so that plus_long_ecart can lock it and stay const.
    mutable std::mutex verrou;
    std::condition_variable reveil;
    horloge::time_point dernier = horloge::now();
    horloge::duration ecart_max{};
    std::string derniere_action = "démarrage";
    bool fini = false;
    // Declared last because members are built in order: veille uses the mutex, the condition and
    // fini as soon as the thread starts, so they must already exist.
    std::thread fil;
};

}  // namespace

// Answers to modal windows run while the action that opened them is still on the stack. Members
// such as erreur, nb_dialogues_action and journal can therefore change in the middle of
// une_action.
class TestUtilisateurAleatoire : public QObject {
    Q_OBJECT

    std::mt19937_64 hasard;
    // Null while redemarre builds the next run, which is one reason for the modal answers to find
    // windows by name and not through this pointer.
    std::unique_ptr<Programme> prog;
    std::unique_ptr<Garde> garde;
    std::deque<QString> journal;  // the last actions, for the failure message
    quint64 graine = 0;
    // An answer runs from the event loop and has no caller to return a fault to, so it leaves it
    // here for the main loop to read once the action has returned.
    QString erreur;  // set by a modal answer that found a fault

    // Statistics printed at the end.
    int nb_actions = 0;
    int nb_dialogues = 0;
    // Set back to zero before each action, unlike nb_dialogues, which counts over the whole run.
    // It decides when the answers become valid and when to give up.
    int nb_dialogues_action = 0;
    int nb_messages = 0;
    int nb_prefs = 0;
    int nb_autres_modales = 0;
    int nb_redemarrages = 0;
    QMap<QString, int> messages_vus;
    horloge::duration action_max{};
    QString action_la_plus_longue;

    QTimer minuterie;
    // True from the posting of an answer until repond starts. The timer ticks every 2 ms, and
    // without this flag several answers could queue up for one dialog.
    bool reponse_postee = false;

    // Draws in an order the language fixes (braces, not a call's arguments),
    // so that a seed replays with any compiler.
    int entier(int min, int max) { return std::uniform_int_distribution<int>(min, max)(hasard); }
    bool chance(double p) { return std::bernoulli_distribution(p)(hasard); }
    template <class L>
    const auto& un_de(const L& l)
    {
        // l must not be empty: the distribution needs min <= max, and an empty list would ask for
        // 0 to -1. The result refers into l, so l must outlive its use.
        return l[entier(0, int(std::size(l)) - 1)];
    }

    // Three draws in ten give a correct formula and two a faulty one; letters, delays, extreme
    // numbers, and blanks or foreign characters get one each. The last tenth is built on the spot.
    QString texte_au_hasard()
    {
        switch (entier(0, 9)) {
        case 0:
        case 1:
        case 2: return un_de(formules_justes);
        case 3:
        case 4: return un_de(formules_fausses);
        case 5: return un_de(lettres);
        case 6: return un_de(retards);
        case 7: return un_de(nombres_extremes);
        case 8: return chance(0.5) ? un_de(vides) : un_de(hors_langage);
        default:
            // Over-long texts, or two pieces run together.
            if (chance(0.3)) {
                // Drawn in its own statement, because the arguments of the constructor below may
                // be evaluated in any order and the draws must not be.
                const int longueur = entier(200, 400);
                return QString(longueur, QLatin1Char(chance(0.5) ? '1' : 'p'));
            }
            // Up to 70 copies of five characters, so 350 at most. Coming after the first test,
            // this branch takes 0.7 x 0.3 = 21% of the built texts.
            if (chance(0.3)) return QStringLiteral("(1+p)").repeated(entier(10, 70));
            // Kept in a variable for the same reason as longueur: the two sides of a + have no
            // fixed order of evaluation.
            const QString debut = un_de(formules_justes);
            return debut + un_de(chance(0.5) ? hors_langage : lettres);
        }
    }

    // To be called before the action is carried out, not after: if the action then hangs, Garde
    // names it and not the one before.
    void note(const QString& action)
    {
        static const bool imprime = !qEnvironmentVariableIsEmpty("KORVANE_JOURNAL");
        if (imprime) std::fprintf(stderr, "%d %s\n", nb_actions, qPrintable(action));
        journal.push_back(action);
        // The bound keeps the failure message readable however long the run is.
        if (journal.size() > 40) journal.pop_front();
        if (garde != nullptr) garde->signe(action);
    }

    QString rejoue() const
    {
        // The first arg fills both %1 marks. The journal must go in last: typed texts may contain
        // a percent sign, and a later arg could take part of one for a mark.
        return QStringLiteral("graine %1 (KORVANE_GRAINE=%1 pour rejouer), action %2 ; dernières actions :\n  %3")
            .arg(graine)
            .arg(nb_actions)
            .arg(QStringList(journal.begin(), journal.end()).join(QStringLiteral("\n  ")));
    }

    // Types t into an edit as a user would: over the whole text, at its end
    // or at its start.
    void tape_dans(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        switch (entier(0, 2)) {
        case 0: QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier); break;
        case 1: QTest::keyClick(e, Qt::Key_End); break;
        default: QTest::keyClick(e, Qt::Key_Home); break;
        }
        // With an empty t there is nothing to type over a selection, so Delete does the work: it
        // clears the field after Ctrl+A, removes one character at the start and does nothing at
        // the end.
        if (t.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        tape(e, t);
    }

    // --- modal windows -------------------------------------------------

    void tic()
    {
        // A tick shows that the event loop is turning, even in a nested modal window. A dialog
        // that keeps coming back is thus no hang for Garde, and max_dialogues_par_action has to
        // catch it.
        if (garde != nullptr) garde->signe();
        if (QApplication::activeModalWidget() == nullptr || reponse_postee) return;
        // Answered from the event loop, not from the timer's own handler: an
        // answer may open a nested modal that this timer must answer too.
        reponse_postee = true;
        QMetaObject::invokeMethod(this, &TestUtilisateurAleatoire::repond, Qt::QueuedConnection);
    }

    // Answers the topmost modal window: message boxes by their type, the syntax error and
    // preferences windows by their name. Anything else is dismissed, so that a modal window
    // unknown to this test does not block the run.
    void repond()
    {
        // Cleared before the answer, not after: if the answer opens another modal window, this
        // call does not return until that one is closed, and tic must be free to post an answer
        // for it.
        reponse_postee = false;
        QWidget* m = QApplication::activeModalWidget();
        // The window may have closed between the posting of the answer and its turn in the event
        // loop.
        if (m == nullptr) return;
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            ++nb_messages;
            // operator[] starts a new text at zero, so the table counts each distinct message.
            ++messages_vus[boite->text()];
            note(QStringLiteral("  message « %1 » accepté").arg(boite->text()));
            if (QAbstractButton* b = boite->button(QMessageBox::Ok))
                QTest::mouseClick(b, Qt::LeftButton);
            else
                boite->accept();
            return;
        }
        if (m->objectName() == QLatin1String("BtnBottomDlg")) return repond_erreur_syntaxe(m);
        if (m->objectName() == QLatin1String("prefs")) return repond_preferences(m);
        ++nb_autres_modales;
        note(QStringLiteral("  fenêtre modale %1 fermée").arg(m->objectName()));
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    }

    // A few random corrections, then a valid text.
    void repond_erreur_syntaxe(QWidget* dialogue)
    {
        ++nb_dialogues;
        // Counted before the test: dialogs 1 to 60 of an action get an answer, and the 61st
        // records the fault.
        if (++nb_dialogues_action > max_dialogues_par_action) {
            erreur = QStringLiteral("le dialogue d'erreur de syntaxe revient sans fin");
            note(QStringLiteral("  %1 : fenêtre principale fermée").arg(erreur));
            // Valid texts did not end it. Closing the main window ends the
            // program and unwinds the computation; should even that not end
            // it, the dialog is left up for the watchdog.
            if (nb_dialogues_action == max_dialogues_par_action + 1) {
                if (QWidget* k = fenetre("Korvane")) k->close();
            }
            return;
        }
        auto* edit = dialogue->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* ok = dialogue->findChild<QPushButton*>(QStringLiteral("OKBtn"));
        auto* parametre = dialogue->findChild<QPushButton*>(QStringLiteral("Parametre"));
        auto* texte_erreur = dialogue->findChild<QLabel*>(QStringLiteral("erreur"));
        // These two are needed for any answer. Parametre and the error label may be absent: the
        // first is tested where it is used, the second only leaves the journal's message empty.
        if (edit == nullptr || ok == nullptr) {
            erreur = QStringLiteral("le dialogue d'erreur de syntaxe sans Edit1 ou OKBtn");
            dialogue->close();
            return;
        }
        const QString message = texte_erreur != nullptr ? texte_erreur->text() : QString();
        // The first four dialogs of an action get the valid text one time in four, and from the
        // fifth on it is the only answer. Reaching the limit therefore takes 56 valid answers in a
        // row, numbers 5 to 60.
        if (nb_dialogues_action > 4 || chance(0.25)) {
            // Valid as a formula, a delay and a parameter's value alike.
            note(QStringLiteral("  erreur « %1 » : « 1 » et OK").arg(message));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            tape(edit, QStringLiteral("1"));
            QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        switch (entier(0, 5)) {
        case 0:
            note(QStringLiteral("  erreur « %1 » : Échap").arg(message));
            QTest::keyClick(dialogue, Qt::Key_Escape);
            return;
        case 1:
            // When the button is absent or hidden, the case falls through and a text is typed, so
            // that the dialog still gets an answer.
            if (parametre != nullptr && parametre->isVisible()) {
                note(QStringLiteral("  erreur « %1 » : Définir un paramètre").arg(message));
                QTest::mouseClick(parametre, Qt::LeftButton);
                return;
            }
            [[fallthrough]];
        default: {
            const QString t = texte_au_hasard();
            note(QStringLiteral("  erreur « %1 » : « %2 »").arg(message, t));
            tape_dans(edit, t);
            if (chance(0.5))
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::mouseClick(ok, Qt::LeftButton);
        }
        }
    }

    // Three times in ten the window is left with Escape. Otherwise each combo is changed with
    // probability 0.6, possibly none of them, and OK is pressed.
    void repond_preferences(QWidget* prefs)
    {
        ++nb_prefs;
        if (chance(0.3)) {
            note(QStringLiteral("  préférences : Échap"));
            QTest::keyClick(prefs, Qt::Key_Escape);
            return;
        }
        const std::pair<const char*, const QStringList*> combos[] = {
            {"Separation", &textes_separation}, {"nb_pts", &textes_nb_pts}, {"Dateok_menu", &textes_date}};
        QStringList choisis;
        for (const auto& [nom, textes] : combos) {
            auto* c = prefs->findChild<QComboBox*>(QLatin1String(nom));
            // The draw comes after the null test, so a missing combo consumes none.
            if (c == nullptr || !chance(0.6)) continue;
            const QString t = un_de(*textes);
            choisis << QStringLiteral("%1=%2").arg(QLatin1String(nom), t);
            // An uneditable combo gets a random entry instead of a text; the upper bound is held
            // at 0 when the list is empty, since entier needs min <= max.
            if (c->isEditable() && c->lineEdit() != nullptr) {
                // Mostly a whole new text, so that the next run reads it.
                if (chance(0.6)) c->lineEdit()->clear();
                tape_dans(c->lineEdit(), t);
            } else
                c->setCurrentIndex(entier(0, std::max(0, c->count() - 1)));
        }
        note(QStringLiteral("  préférences : %1, OK").arg(choisis.join(QLatin1Char(' '))));
        if (auto* ok = prefs->findChild<QPushButton*>(QStringLiteral("OK")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(prefs, Qt::Key_Escape);
    }

    // --- the user's actions --------------------------------------------

    void declenche(const char* fen, const char* nom)
    {
        note(QStringLiteral("%1 : menu %2").arg(QLatin1String(fen), QLatin1String(nom)));
        auto* a = dans<QAction>(fen, nom);
        // QVERIFY2 leaves this function only, not the test: the main loop learns of the failure
        // through QTest::currentTestFailed and stops there.
        QVERIFY2(a != nullptr, nom);
        // If the action runs a modal window, trigger returns only after that window has been
        // answered, by way of tic and repond.
        if (a->isEnabled()) a->trigger();
    }

    // Typing and validating are drawn separately. Enter is pressed on an untouched field in 0.15 x
    // 0.75, about 11% of the calls, and a typed text may also be left in the field without Enter,
    // for later actions to find.
    void champ_principal()
    {
        static const char* const noms[] = {"numcor", "dencor", "retard_txt", "numsys", "densys", "numret", "denret"};
        const char* nom = un_de(noms);
        auto* e = dans<QLineEdit>("Korvane", nom);
        QVERIFY2(e != nullptr, nom);
        if (chance(0.85)) {
            // For retard_txt, six texts in ten come from retards. The && stops early, so the other
            // fields do not make that draw.
            const QString t =
                QLatin1String(nom) == QLatin1String("retard_txt") && chance(0.6) ? un_de(retards) : texte_au_hasard();
            note(QStringLiteral("Korvane : « %1 » dans %2").arg(t, QLatin1String(nom)));
            tape_dans(e, t);
        }
        if (chance(0.75)) {
            note(QStringLiteral("Korvane : Entrée dans %1").arg(QLatin1String(nom)));
            // The key and the modifier are drawn apart, which also gives the mixed pairs, such as
            // Return with the keypad modifier.
            const Qt::Key touche = chance(0.8) ? Qt::Key_Return : Qt::Key_Enter;
            QTest::keyClick(e, touche, chance(0.8) ? Qt::NoModifier : Qt::KeypadModifier);
        } else if (chance(0.3)) {
            note(QStringLiteral("Korvane : Échap dans %1").arg(QLatin1String(nom)));
            QTest::keyClick(e, Qt::Key_Escape);
        }
    }

    void menu_principal()
    {
        static const char* const items[] = {"ExporterversPlotwick1", "Ouverte1",     "Ferme1",  "Graphe1", "Misejour1",
                                            "Formulation1",          "CompteRendu1", "Apropos1"};
        declenche("Korvane", un_de(items));
    }

    // When Form2 is hidden, asking for it is the whole action, and its own menu waits for a later
    // draw. The methods for Param_Form, Form3 and Form8 follow the same pattern.
    void menu_graphe()
    {
        if (!visible("Form2")) return declenche("Korvane", "Graphe1");
        static const char* const items[] = {"Rponsefrquentielle1",
                                            "Rponseindicielle1",
                                            "Rponseunerampe1",
                                            "PlandeBlack1",
                                            "PlandeNyquiest1",
                                            "PlandeBodephase1",
                                            "PlandeBodegain1",
                                            "PlandeBodegainetphase1",
                                            "Lieudespoles1",
                                            "Schma1",
                                            "Paramtres1",
                                            "Modifier1",
                                            "Modemanuel",
                                            "Modenormal1",
                                            "Prfrences1",
                                            "Copierlesrsultats1",
                                            "Copierlegraphe1",
                                            "ciseaux",
                                            "camera",
                                            "disquette",
                                            "superposer",
                                            "marges"};
        declenche("Form2", un_de(items));
    }

    // The pointer over the chart, where the readout follows it, off it too:
    // a few moves at a time, each one repainting the readout.
    void survole_graphe()
    {
        auto* surface = dans<QCustomPlot>("Form2", "trace");
        if (surface == nullptr || !surface->isVisible()) return;
        // Drawn before the note, so that the journal can say how many moves follow.
        const int fois = entier(1, 3);
        note(QStringLiteral("Form2 : souris sur le graphe, %1 fois").arg(fois));
        for (int i = 0; i < fois; ++i)
            QTest::mouseMove(surface, QPoint(entier(-20, surface->width() + 20), entier(-20, surface->height() + 20)));
    }

    // Of eight equal draws, two type in the edit, two click in the grid, one sends it a key, two
    // press a button and one works the slider.
    void fenetre_parametres()
    {
        if (!visible("Param_Form")) return declenche("Form2", "Paramtres1");
        auto* grille = dans<QTableView>("Param_Form", "tableau");
        auto* edit = dans<QLineEdit>("Param_Form", "Edit1");
        QVERIFY(grille != nullptr && edit != nullptr);
        switch (entier(0, 7)) {
        case 7: {
            // The tuning slider, from the keyboard or the wheel, as fast as
            // the events come.
            auto* curseur = dans<QSlider>("Param_Form", "reglage");
            QVERIFY(curseur != nullptr);
            // Leaving the switch here makes this an action that does nothing, which is allowed:
            // the chart is still checked after it.
            if (!curseur->isEnabled()) break;
            static const Qt::Key touches[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                              Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
            const int fois = entier(1, 20);
            if (chance(0.5)) {
                const Qt::Key k = un_de(touches);
                note(QStringLiteral("Param_Form : touche %1 sur le réglage, %2 fois").arg(int(k)).arg(fois));
                for (int i = 0; i < fois; ++i) QTest::keyClick(curseur, k);
            } else {
                // Wheel angles are in eighths of a degree, and 120, or 15 degrees, is one notch of
                // a usual mouse wheel.
                const int crans = chance(0.5) ? 120 : -120;
                note(QStringLiteral("Param_Form : molette %1 sur le réglage, %2 fois").arg(crans).arg(fois));
                for (int i = 0; i < fois; ++i) {
                    const QPointF centre = QRectF(curseur->rect()).center();
                    QWheelEvent roue(centre, curseur->mapToGlobal(centre), QPoint(), QPoint(0, crans), Qt::NoButton,
                                     Qt::NoModifier, Qt::NoScrollPhase, false);
                    // sendEvent delivers at once and does not take ownership, so the event can
                    // live on the stack.
                    QApplication::sendEvent(curseur, &roue);
                }
            }
            break;
        }
        case 0:
        case 1: {
            // Half letters, a quarter range texts and a quarter from the general mix, as the
            // second draw is made only when the first fails.
            const QString t = chance(0.5) ? un_de(lettres) : chance(0.5) ? un_de(textes_plages) : texte_au_hasard();
            note(QStringLiteral("Param_Form : « %1 » dans Edit1").arg(t));
            tape_dans(edit, t);
            if (chance(0.3)) QTest::keyClick(edit, Qt::Key_Return);
            break;
        }
        case 2:
        case 3: {
            QAbstractItemModel* m = grille->model();
            // With no rows or no columns, the bounds of the draws below would be 0 to -1.
            if (m == nullptr || m->rowCount() == 0 || m->columnCount() == 0) break;
            // Kept apart from the column, which is drawn inside the call below: the row is thus
            // always drawn first.
            const int rangee = entier(0, m->rowCount() - 1);
            const QModelIndex i = m->index(rangee, entier(0, m->columnCount() - 1));
            // visualRect gives a place in the viewport as it is scrolled now, so the cell has to
            // be brought into view before its rectangle is read.
            grille->scrollTo(i);
            const QRect r = grille->visualRect(i);
            // 60% plain clicks, then half of the rest each: 20% with Shift and 20% with Ctrl.
            const Qt::KeyboardModifiers mod = chance(0.6)   ? Qt::NoModifier
                                              : chance(0.5) ? Qt::ShiftModifier
                                                            : Qt::ControlModifier;
            note(QStringLiteral("Param_Form : clic (%1, %2) modificateurs %3")
                     .arg(i.row())
                     .arg(i.column())
                     .arg(int(mod)));
            // The rectangle is in the viewport's coordinates, so the click goes to the viewport
            // and not to the table around it.
            if (r.isValid()) QTest::mouseClick(grille->viewport(), Qt::LeftButton, mod, r.center());
            break;
        }
        case 4: {
            static const Qt::Key touches[] = {Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Left, Qt::Key_Right,
                                              Qt::Key_Delete, Qt::Key_Return,  Qt::Key_9,    Qt::Key_K,
                                              Qt::Key_Space,  Qt::Key_PageDown};
            const Qt::Key k = un_de(touches);
            note(QStringLiteral("Param_Form : touche %1 dans la grille").arg(int(k)));
            QTest::keyClick(grille, k, chance(0.8) ? Qt::NoModifier : Qt::ShiftModifier);
            break;
        }
        default: {
            static const char* const boutons[] = {"add", "SpeedButton1", "maj", "Button1"};
            const char* nom = un_de(boutons);
            note(QStringLiteral("Param_Form : bouton %1").arg(QLatin1String(nom)));
            auto* b = dans<QAbstractButton>("Param_Form", nom);
            QVERIFY2(b != nullptr, nom);
            // A user cannot press a hidden or disabled button, so the action ends there without a
            // fault.
            if (b->isVisible() && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
        }
        }
    }

    void plages_automatiques()
    {
        if (!visible("Form3")) return declenche("Form2", chance(0.5) ? "Modenormal1" : "Modifier1");
        if (chance(0.6)) {
            static const char* const barres[] = {"ScrollBar1", "ScrollBar2", "ScrollBar3"};
            const char* nom = un_de(barres);
            auto* b = dans<QScrollBar>("Form3", nom);
            QVERIFY2(b != nullptr, nom);
            // The window may have been shrunk by redimensionne, so a width or height of 0 is
            // expected here; max keeps the range valid.
            const QPoint p{entier(0, std::max(0, b->width() - 1)), entier(0, std::max(0, b->height() - 1))};
            // One drag and one key for two plain clicks.
            switch (entier(0, 3)) {
            case 0: {
                // The second point is drawn before the press, so that the note with both ends is
                // in the journal before the program reacts. The two may fall close together or
                // coincide.
                const QPoint q{entier(0, std::max(0, b->width() - 1)), entier(0, std::max(0, b->height() - 1))};
                note(QStringLiteral("Form3 : %1 glissé de (%2, %3) à (%4, %5)")
                         .arg(QLatin1String(nom))
                         .arg(p.x())
                         .arg(p.y())
                         .arg(q.x())
                         .arg(q.y()));
                QTest::mousePress(b, Qt::LeftButton, {}, p);
                QTest::mouseMove(b, q);
                QTest::mouseRelease(b, Qt::LeftButton, {}, q);
                break;
            }
            case 1: {
                static const Qt::Key touches[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                                  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
                const Qt::Key k = un_de(touches);
                note(QStringLiteral("Form3 : touche %1 sur %2").arg(int(k)).arg(QLatin1String(nom)));
                QTest::keyClick(b, k);
                break;
            }
            default:
                note(QStringLiteral("Form3 : clic (%1, %2) sur %3").arg(p.x()).arg(p.y()).arg(QLatin1String(nom)));
                QTest::mouseClick(b, Qt::LeftButton, {}, p);
            }
            return;
        }
        static const char* const boutons[] = {"Button2", "Button3", "Button1"};
        const char* nom = un_de(boutons);
        note(QStringLiteral("Form3 : bouton %1").arg(QLatin1String(nom)));
        auto* b = dans<QAbstractButton>("Form3", nom);
        QVERIFY2(b != nullptr, nom);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void plages_manuelles()
    {
        if (!visible("Form8")) return declenche("Form2", chance(0.5) ? "Modemanuel" : "Modifier1");
        // The buttons get the remaining 35%: about 26% for Maj and 9% for OK.
        if (chance(0.65)) {
            static const char* const edits[] = {"temps", "fmax", "fmin"};
            const char* nom = un_de(edits);
            auto* e = dans<QLineEdit>("Form8", nom);
            QVERIFY2(e != nullptr, nom);
            const QString t = chance(0.8) ? un_de(textes_plages) : texte_au_hasard();
            note(QStringLiteral("Form8 : « %1 » dans %2").arg(t, QLatin1String(nom)));
            tape_dans(e, t);
            // Half of the time the text stays without Return, so that Maj or OK may find it still
            // pending.
            if (chance(0.5)) QTest::keyClick(e, Qt::Key_Return);
            return;
        }
        const char* nom = chance(0.75) ? "Maj" : "OK";
        note(QStringLiteral("Form8 : bouton %1").arg(QLatin1String(nom)));
        auto* b = dans<QAbstractButton>("Form8", nom);
        QVERIFY2(b != nullptr, nom);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Null when nothing is shown. The list comes from the program and not from topLevelWidgets,
    // whose order Qt does not promise: the index drawn must mean the same window when a seed is
    // replayed.
    QWidget* fenetre_visible()
    {
        QList<QWidget*> l;
        for (QWidget* w : prog->fenetres())
            if (w->isVisible()) l << w;
        return l.isEmpty() ? nullptr : l[entier(0, int(l.size()) - 1)];
    }

    void redimensionne()
    {
        QWidget* w = fenetre_visible();
        if (w == nullptr) return;
        QSize s;
        // Three kinds of size: nearly nothing, down to 0 by 0; ordinary; and larger than many
        // screens, up to 5000 by 4000. What the window really takes remains subject to its own
        // minimum and maximum.
        switch (entier(0, 2)) {
        case 0: s = QSize{entier(0, 30), entier(0, 30)}; break;
        case 1: s = QSize{entier(100, 900), entier(80, 700)}; break;
        default: s = QSize{entier(1500, 5000), entier(1200, 4000)}; break;
        }
        note(QStringLiteral("%1 : taille %2 × %3").arg(w->objectName()).arg(s.width()).arg(s.height()));
        w->resize(s);
        if (chance(0.3)) {
            // Wide enough to put the window partly or wholly off the screen, on any side.
            const QPoint p{entier(-3000, 3000), entier(-3000, 3000)};
            note(QStringLiteral("%1 : place (%2, %3)").arg(w->objectName()).arg(p.x()).arg(p.y()));
            w->move(p);
        }
    }

    void ferme_une_fenetre()
    {
        QWidget* w = fenetre_visible();
        // Closing the main window ends the program.
        if (w == nullptr || w->objectName() == QLatin1String("Korvane")) return;
        note(QStringLiteral("%1 : fermée").arg(w->objectName()));
        if (chance(0.5))
            w->close();
        else
            QTest::keyClick(w, Qt::Key_Escape);
    }

    // A new run in the same folder: it reads the preferences the last one
    // wrote.
    void redemarre()
    {
        note(QStringLiteral("redémarrage"));
        ++nb_redemarrages;
        // Destroyed before the next one is built: a plain assignment would construct the new
        // program first, and for a while two sets of windows would share the same names, with
        // fenetre free to return the old one.
        prog.reset();
        prog = std::make_unique<Programme>();
        prog->demarre();
    }

    void une_action()
    {
        // The bounds are cumulative: 30% for the main fields, 10% for the main menu, 15% for the
        // chart's, 3% for the pointer, 12% for the parameters, 9% for each range window, 7% for
        // sizes and 4% for closing. The last 1% restarts one time in five, so about once in 500
        // actions, and otherwise does nothing.
        const int tirage = entier(0, 99);
        if (tirage < 30)
            champ_principal();
        else if (tirage < 40)
            menu_principal();
        else if (tirage < 55)
            menu_graphe();
        else if (tirage < 58)
            survole_graphe();
        else if (tirage < 70)
            fenetre_parametres();
        else if (tirage < 79)
            plages_automatiques();
        else if (tirage < 88)
            plages_manuelles();
        else if (tirage < 95)
            redimensionne();
        else if (tirage < 99)
            ferme_une_fenetre();
        else if (chance(0.2))
            redemarre();
    }

    // --- what must hold after every action -----------------------------

    // The chart's own copy of the values it was sent (the scissors text:
    // an empty field is a value that was not finite), its series and axes,
    // and the report's numbers.
    QString verifie_graphe()
    {
        auto* trace = dans<QCustomPlot>("Form2", "trace");
        auto* ciseaux = dans<QAction>("Form2", "ciseaux");
        if (trace == nullptr || ciseaux == nullptr)
            return QStringLiteral("graphe introuvable");
        // Emptied first, so that a copy which produced nothing cannot pass for the text of the
        // previous check.
        QApplication::clipboard()->clear();
        ciseaux->trigger();
        // The title line, then one line a point, each ended by a line feed.
        QStringList lignes = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        // The final line feed leaves an empty piece after the split: "title\na\t1\n" gives three
        // pieces, of which two are kept.
        if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
        // The word boundaries keep "nan" from being found inside a word such as "finance".
        static const QRegularExpression non_fini(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // Starts at 1 to skip the title, hence the i - 1 in the messages, which number the points
        // from 0.
        for (int i = 1; i < lignes.size(); ++i) {
            const QStringList champs = lignes[i].split(QLatin1Char('\t'));
            // The first field is a label and need not read as a number, so it is only searched for
            // the words of a non-finite value. The fields after it must be finite numbers.
            if (non_fini.match(champs[0]).hasMatch())
                return QStringLiteral("étiquette non finie au point %1 : %2").arg(i - 1).arg(lignes[i]);
            for (int c = 1; c < champs.size(); ++c)
                if (!nombre_fini(champs[c]))
                    return QStringLiteral("valeur non finie au point %1 : « %2 »").arg(i - 1).arg(lignes[i]);
        }
        // The title does not count. After an empty copy this is -1, which no curve's count can
        // equal, so any ordinary curve on the chart then reports the fault.
        const int nb_points = int(lignes.size()) - 1;
        for (int i = 0; i < trace->plottableCount(); ++i) {
            auto* c = qobject_cast<QCPCurve*>(trace->plottable(i));
            // The course's guides are curves of their own length, and so is
            // the pole view's locus; their points are checked finite all the same.
            if (c == nullptr) continue;
            const bool a_part = c->layer()->name() == QLatin1String("guides") ||
                                c->objectName().startsWith(QStringLiteral("vue_poles/"));
            if (!a_part && c->dataCount() != nb_points)
                return QStringLiteral("une courbe de %1 points pour %2 valeurs").arg(c->dataCount()).arg(nb_points);
            for (auto p = c->data()->constBegin(); p != c->data()->constEnd(); ++p)
                if (!std::isfinite(p->key) || !std::isfinite(p->value))
                    return QStringLiteral("point non fini (%1, %2) dans une courbe").arg(p->key).arg(p->value);
        }
        for (QCPAxis* a : {trace->xAxis, trace->yAxis}) {
            const QCPRange r = a->range();
            // Equal bounds are refused along with reversed ones: an axis of zero width has no
            // scale.
            if (!std::isfinite(r.lower) || !std::isfinite(r.upper) || !(r.lower < r.upper))
                return QStringLiteral("axe [%1, %2]").arg(r.lower).arg(r.upper);
        }
        // The cast gives null when the window does not exist, and the report is then not checked.
        if (auto* cr = qobject_cast<TCompte_rendu*>(fenetre("Compte_rendu"))) {
            QPlainTextEdit* etat = cr->memo();
            const QString r = etat->toPlainText();
            const auto m = non_fini.match(r);
            if (m.hasMatch()) {
                // Cuts out the line around the match for the message. On the first line
                // lastIndexOf gives -1, and the + 1 makes that the start of the text.
                const qsizetype debut = r.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
                return QStringLiteral("nombre non fini dans le compte rendu : %1")
                    .arg(r.mid(debut, r.indexOf(QLatin1Char('\n'), m.capturedStart()) - debut));
            }
        }
        return {};
    }

private slots:
    void utilisateur_aleatoire()
    {
        bool ok = false;
        const double duree = qEnvironmentVariable("KORVANE_DUREE").toDouble(&ok);
        // A value of 0 is accepted: the program is then started and checked, but no action is
        // played. A negative or unreadable one falls back to 3 seconds.
        const auto temps = std::chrono::duration<double>(ok && duree >= 0 ? duree : 3.0);
        graine = qEnvironmentVariable("KORVANE_GRAINE").toULongLong(&ok);
        // random_device gives 32 bits a call, so two calls fill the 64-bit seed. An unreadable
        // KORVANE_GRAINE ends up here too, while 0 is a seed like any other.
        if (!ok) graine = std::random_device{}() ^ (quint64(std::random_device{}()) << 32);
        hasard.seed(graine);
        // Said before anything can go wrong, so that a run ended by abort still leaves its seed in
        // the output.
        qInfo("graine : %llu (KORVANE_GRAINE=%llu pour rejouer), durée : %.0f s", graine, graine, temps.count());

        message_avant = qInstallMessageHandler(filtre_messages);

        // Each run starts from the defaults, so that a seed replays.
        QFile::remove(QStringLiteral("prefkor.txt"));
        QFile::remove(QStringLiteral("korvane.kvx"));

        // The guard and the timer are set up before the program: a hang while it starts is then
        // caught, and a modal window shown at that point gets its answer.
        garde = std::make_unique<Garde>(QStringLiteral("graine %1").arg(graine).toStdString());
        connect(&minuterie, &QTimer::timeout, this, &TestUtilisateurAleatoire::tic);
        minuterie.start(2);

        note(QStringLiteral("démarrage"));
        prog = std::make_unique<Programme>();
        prog->demarre();
        // Checked once before the loop, or a fault present from the start would be blamed on the
        // first action.
        QVERIFY2(verifie_graphe().isEmpty(), qPrintable(verifie_graphe()));

        QString faute;
        const auto debut = horloge::now();
        // The time is looked at between actions only, so the last one may run past the limit.
        while (faute.isEmpty() && horloge::now() - debut < temps) {
            ++nb_actions;
            nb_dialogues_action = 0;
            const auto t0 = horloge::now();
            une_action();
            if (QTest::currentTestFailed()) break;  // a widget was missing
            QCoreApplication::processEvents();
            // processEvents can leave deleteLater requests pending. Delivering them here keeps
            // dead objects from piling up or being found by the next action, and shows a use after
            // deletion close to its cause.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Includes the events drained after the action, since repaints and queued work are
            // part of what a user waits for.
            const auto d = horloge::now() - t0;
            if (d > action_max) {
                action_max = d;
                // The last entry of the journal, which is the answer to a dialog when the action
                // opened one.
                action_la_plus_longue = journal.empty() ? QString() : journal.back();
            }
            // The order matters: giving up on an endless dialog closes the main window, and
            // testing the window first would report its disappearance in place of the cause.
            if (!erreur.isEmpty())
                faute = erreur;
            else if (QApplication::activeModalWidget() != nullptr)
                faute = QStringLiteral("une fenêtre modale reste ouverte");
            else if (!prog->Korvane.isVisible())
                faute = QStringLiteral("la fenêtre principale a disparu");
            else
                faute = verifie_graphe();
        }
        // When a check failed inside an action, faute is still empty and the last QVERIFY2 has
        // nothing to show, so the seed and the journal are printed here.
        if (QTest::currentTestFailed()) qWarning("%s", qPrintable(rejoue()));

        // No more ticks from here, so the counters no longer change while they are printed.
        minuterie.stop();
        qInfo(
            "%d actions, %d réponses au dialogue d'erreur de syntaxe, %d aux préférences, %d messages, "
            "%d autres fenêtres modales, %d redémarrages",
            nb_actions, nb_dialogues, nb_prefs, nb_messages, nb_autres_modales, nb_redemarrages);
        qInfo("action la plus longue : %.3f s (%s) ; plus long écart sans retour au test : %.3f s",
              std::chrono::duration<double>(action_max).count(), qPrintable(action_la_plus_longue),
              std::chrono::duration<double>(garde->plus_long_ecart()).count());
        for (auto it = messages_vus.cbegin(); it != messages_vus.cend(); ++it)
            qInfo("message vu %d fois : %s", it.value(), qPrintable(it.key()));
        QVERIFY2(faute.isEmpty(), qPrintable(faute + QLatin1String(" ; ") + rejoue()));
    }

    // Qt Test runs this after the test function even when a check left it early, so the restoring
    // and the destruction are done here and not at its end.
    void cleanup()
    {
        if (message_avant != nullptr) qInstallMessageHandler(message_avant);
        message_avant = nullptr;
        minuterie.stop();
        // Destroyed while garde is still alive, so that a program which hangs while closing is
        // caught too. The timer is stopped before that, as its ticks use garde.
        prog.reset();
        garde.reset();
    }
};

int main(int argc, char** argv)
{
    // Qt Test's own watchdog (5 min by default) must outlast a long run.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) {
        // An unset or unreadable value gives 0, and max below turns a negative one into 0 as well.
        const double duree = qEnvironmentVariable("KORVANE_DUREE").toDouble();
        // In milliseconds, with 300 seconds added to the run: 300000 without KORVANE_DUREE, and
        // 3900000 for one hour. It has to be in the environment before qExec starts the test.
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64((std::max(duree, 0.0) + 300) * 1000)));
    }
    // Must exist before any widget, and before the test object, which holds a QTimer.
    QApplication application(argc, argv);
    prepare_application(application);
    TestUtilisateurAleatoire test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_utilisateur_aleatoire.moc"
