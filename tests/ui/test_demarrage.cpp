// The whole program in a folder of its own: start-up, the main window's edits
// and menu, the graph window's menu, the preferences file and the export, odd
// and damaged files, and the program itself started under a size limit.
#include <QAbstractButton>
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
#include <qcustomplot.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/enfant_sigxfsz.h"
#include "support/limite_taille.h"
#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/place_fenetre.h"
#include "windows/programme.h"
#include "windows/schema_boucle.h"
#include "windows/texte_qt.h"

extern "C" char** environ;

namespace {

// Answers every modal window that comes up while it lives: a message box is
// recorded and accepted, the other modals go in turn to `reponses`, and one
// still up after its answers is closed, so no test can hang.
class Repondeur : public QObject {
public:
    explicit Repondeur(std::function<void(QWidget*)> r = {}) : Repondeur(std::vector{std::move(r)}) {}
    explicit Repondeur(std::vector<std::function<void(QWidget*)>> r) : reponses(std::move(r))
    {
        connect(&minuterie, &QTimer::timeout, this, &Repondeur::tic);
        minuterie.start(10);
    }

    QStringList messages;
    // The question before a changed study is lost, answered with the button
    // of that name.
    QStringList questions;
    QString reponse_question = QStringLiteral("Ne_pas_enregistrer");
    int autres = 0;

private:
    void tic()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr) return;
        if (m->objectName() == QLatin1String("question_enregistrer")) {
            questions << static_cast<QMessageBox*>(m)->text();
            if (auto* b = m->findChild<QAbstractButton*>(reponse_question)) b->click();
            else m->close();
            return;
        }
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            messages << boite->text();
            boite->accept();
            return;
        }
        const std::size_t rang = static_cast<std::size_t>(autres++);
        if (rang < reponses.size() && reponses[rang]) {
            reponses[rang](m);
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    }

    std::vector<std::function<void(QWidget*)>> reponses;
    QTimer minuterie;
};

QStringList lignes_fichier(const QString& nom)
{
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texte = QString::fromLatin1(f.readAll());
    if (texte.endsWith(QLatin1String("\r\n"))) texte.chop(2);
    return texte.split(QStringLiteral("\r\n"));
}

void ecrit_fichier(const QString& nom, const QStringList& lignes)
{
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : lignes) f.write(l.toLatin1() + "\r\n");
}

QStringList places_texte(std::initializer_list<Place_fenetre> places)
{
    QStringList l;
    for (const Place_fenetre& p : places)
        l << QString::number(p.gauche) << QString::number(p.haut) << QString::number(p.largeur)
          << QString::number(p.hauteur);
    return l;
}

QRect rect_exterieur(const QWidget& w)
{
    const Place_fenetre p = place_exterieure(w);
    return {p.gauche, p.haut, p.largeur, p.hauteur};
}

const char* const marqueur = "-- marqueur du test --";

QString message_es(const char* fichier, const char* raison)
{
    return QStringLiteral("Erreur d'entrée/sortie\n%1 : %2")
        .arg(QString::fromLatin1(fichier), QString::fromUtf8(raison));
}

// Ends the test process if what it guards waits for ever (a pipe's open).
struct Garde_blocage {
    Garde_blocage() { ::alarm(30); }
    ~Garde_blocage() { ::alarm(0); }
};

// The event loop until the program ends it; a guard ends it with 1 after 20 s,
// so that no test can hang.
int boucle_gardee()
{
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    garde.start(20000);
    return QApplication::exec();
}

}  // namespace

class TestDemarrage : public QObject {
    Q_OBJECT

    std::unique_ptr<Dossier_essai> dossier;
    std::unique_ptr<Programme> prog;

    Programme& demarre()
    {
        prog = std::make_unique<Programme>();
        prog->demarre();
        return *prog;
    }

    QStringList rapport() const { return prog->Compte_rendu.etat->toPlainText().split(QLatin1Char('\n')); }

    // A line the next computation must clear.
    void marque() { prog->Compte_rendu.ajoute_ligne(marqueur); }

    // The report is a whole new one and ends with the chart's main title.
    bool a_recalcule() const
    {
        const QStringList r = rapport();
        return !r.contains(QLatin1String(marqueur)) && r.first().isEmpty() &&
               r.last() == en_qstring(prog->Form2.graphe->TitleText(titre_principal));
    }

private slots:
    void init()
    {
        dossier = std::make_unique<Dossier_essai>();
        QVERIFY(dossier->pret());
    }

    void cleanup()
    {
        prog.reset();
        dossier.reset();
    }

    void demarrage_dans_un_dossier_vide()
    {
        prog = std::make_unique<Programme>();
        const QStringList noms{"Korvane",    "Form2",        "Form3", "AboutBox",   "Form5", "resultats_box",
                               "graphe_box", "Compte_rendu", "prefs", "Param_Form", "Form8", "BtnBottomDlg"};
        const auto fenetres = prog->fenetres();
        for (std::size_t i = 0; i < fenetres.size(); ++i) {
            QCOMPARE(fenetres[i]->objectName(), noms[int(i)]);
            QVERIFY(fenetres[i]->isWindow());
            QVERIFY(!fenetres[i]->isVisible());
        }
        QVERIFY(!QFile::exists("prefkor.txt"));

        prog->demarre();

        const QStringList f = lignes_fichier("prefkor.txt");
        QCOMPARE(f.size(), 30);
        QCOMPARE(f.mid(0, 5), (QStringList{"ver.22", "Virgule", "500", "0", "Oui"}));
        QCOMPARE(f[29], QStringLiteral("Exactes"));
        // The design places of the graph window and of the main window.
        QCOMPARE(f.mid(9, 4), places_texte({{203, 312, 494, 322}}));
        QCOMPARE(f.mid(13, 4), places_texte({{195, 102, 519, 223}}));
        QVERIFY(prog->etude.virgule);
        QCOMPARE(prog->etude.nb_pts, 500);
        QCOMPARE(prog->etude.nb_affiches, 500);
        QCOMPARE(prog->etude.vue, vue_impulsion);
        QCOMPARE(prog->etude.mode_reglage, reglage_auto);
        QCOMPARE(prog->prefs.Separation->currentText(), QStringLiteral("Virgule"));

        // The first curve: the impulse response of the open loop 1/(1+p).
        const QStringList r = rapport();
        QVERIFY(r.first().isEmpty());
        QVERIFY(r.contains(QStringLiteral("-- dénominateur système : 1+p")));
        QVERIFY(r.contains(QStringLiteral("* Boucle Ouverte ")));
        QVERIFY(r.contains(QStringLiteral("* Nb de pt calculé : 500")));
        QCOMPARE(r.last(), QStringLiteral("Réponse impulsionnelle - Boucle Ouverte"));
        QCOMPARE(en_qstring(prog->Form2.graphe->TitleText(titre_principal)), r.last());
        // The input and the response.
        QCOMPARE(prog->Form2.graphe->courbes().size(), 2);

        QVERIFY(prog->Form2.isVisible());
        QVERIFY(prog->Korvane.isVisible());
        for (QWidget* w : prog->fenetres())
            if (w != &prog->Form2 && w != &prog->Korvane) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(!prog->Form2.Modenormal1->isEnabled());
        QVERIFY(prog->Form2.Modemanuel->isEnabled());
        QVERIFY(prog->Korvane.Schema->isVisible());
        QVERIFY(!prog->Korvane.image_BF->isVisible());
    }

    // The dialogs and tool windows belong to the window whose menu opens
    // them, so that the window manager keeps them above it; the main and
    // graph windows belong to none. Closing an owned window
    // hides it, and the program runs on.
    void proprietaires_des_fenetres()
    {
        Programme& p = demarre();
        struct {
            QWidget* fenetre;
            QWidget* proprietaire;
            Qt::WindowType type;
        } const cas[] = {
            {&p.Korvane, nullptr, Qt::Window},     {&p.Form2, nullptr, Qt::Window},
            {&p.Form3, &p.Form2, Qt::Tool},        {&p.AboutBox, &p.Korvane, Qt::Dialog},
            {&p.Form5, &p.Korvane, Qt::Dialog},    {&p.resultats_box, &p.Form2, Qt::Dialog},
            {&p.graphe_box, &p.Form2, Qt::Dialog}, {&p.Compte_rendu, &p.Korvane, Qt::Tool},
            {&p.prefs, &p.Form2, Qt::Dialog},      {&p.Param_Form, &p.Form2, Qt::Tool},
            {&p.Form8, &p.Form2, Qt::Tool},        {&p.BtnBottomDlg, &p.Korvane, Qt::Dialog},
        };
        QCOMPARE(std::size(cas), p.fenetres().size());
        for (const auto& c : cas) {
            const QString nom = c.fenetre->objectName();
            QVERIFY2(c.fenetre->parentWidget() == c.proprietaire, qPrintable(nom));
            QVERIFY2(c.fenetre->windowType() == c.type, qPrintable(nom));
            QVERIFY2(c.fenetre->isWindow(), qPrintable(nom));
            if (c.proprietaire == nullptr) continue;
            c.fenetre->show();
            QVERIFY2(c.fenetre->close(), qPrintable(nom));
            QVERIFY2(!c.fenetre->isVisible(), qPrintable(nom));
            QVERIFY(p.Korvane.isVisible());
        }
    }

    void champs_de_la_fenetre_principale()
    {
        demarre();
        struct Attendu {
            const char* nom;
            QRect place;
            const char* texte;
        };
        const Attendu attendus[] = {
            {"numcor", {96, 8, 105, 21}, "1"},      {"dencor", {96, 40, 105, 21}, "1"},
            {"retard_txt", {240, 16, 49, 21}, "0"}, {"numsys", {320, 8, 105, 21}, "1"},
            {"densys", {320, 40, 105, 21}, "1+p"},  {"numret", {208, 80, 105, 21}, "1"},
            {"denret", {208, 112, 105, 21}, "1"},
        };
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("Korvane"));
        QCOMPARE(prog->Form2.windowTitle(), QStringLiteral("Graphe"));
        for (const Attendu& a : attendus) {
            auto* e = prog->Korvane.findChild<QLineEdit*>(QLatin1String(a.nom));
            QVERIFY2(e != nullptr, a.nom);
            QCOMPARE(e->geometry(), a.place);
            QCOMPARE(e->text(), QString::fromLatin1(a.texte));
            QVERIFY(!e->accessibleName().isEmpty());
            QCOMPARE(QFontInfo(e->font()).family(), QStringLiteral("Liberation Serif"));
            QCOMPARE(QFontInfo(e->font()).pixelSize(), 11);
        }
    }

    void textes_de_qt_en_francais()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("korvane"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }

    void touches_des_champs_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("recalcul");
        for (const char* c : {"numcor", "dencor", "retard_txt", "numsys", "densys", "numret", "denret"}) {
            QTest::addRow("%s Entrée", c) << QString::fromLatin1(c) << int(Qt::Key_Return) << 0 << true;
            QTest::addRow("%s Entrée du pavé", c)
                << QString::fromLatin1(c) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
            QTest::addRow("%s lettre", c) << QString::fromLatin1(c) << int(Qt::Key_A) << 0 << false;
            QTest::addRow("%s flèche", c) << QString::fromLatin1(c) << int(Qt::Key_Left) << 0 << false;
        }
    }

    void touches_des_champs()
    {
        QFETCH(QString, champ);
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(bool, recalcul);
        demarre();
        auto* edit = prog->Korvane.findChild<QLineEdit*>(champ);
        QVERIFY(edit != nullptr);
        const QString avant = edit->text();
        marque();
        QTest::keyClick(edit, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(a_recalcule(), recalcul);
        // The key went on to the edit.
        if (touche == Qt::Key_A)
            QCOMPARE(edit->text(), avant + QLatin1Char('a'));
        else
            QCOMPARE(edit->text(), avant);
    }

    void saisie_puis_entree()
    {
        demarre();
        prog->Korvane.densys->clear();
        QTest::keyClicks(prog->Korvane.densys, QStringLiteral("1+2P"));
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        // The accepted text goes back into the edit and into the report.
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+2p"));
        QVERIFY(rapport().contains(QStringLiteral("-- dénominateur système : 1+2p")));
    }

    void boucle_fermee_deux_fois()
    {
        demarre();
        TKorvane& k = prog->Korvane;
        for (int fois = 0; fois < 2; ++fois) {
            marque();
            k.Ferme1->trigger();
            QVERIFY(a_recalcule());
            QCOMPARE(prog->etude.boucle_fermee, 1);
            QVERIFY(k.image_BF->isVisible());
            QVERIFY(!k.Schema->isVisible());
            QVERIFY(rapport().contains(QStringLiteral("* Boucle Fermée ")));
            QCOMPARE(rapport().last(), QStringLiteral("Réponse impulsionnelle - Boucle Fermée"));
        }
        marque();
        k.Ouverte1->trigger();
        QVERIFY(a_recalcule());
        QCOMPARE(prog->etude.boucle_fermee, 0);
        QVERIFY(k.Schema->isVisible());
        QVERIFY(!k.image_BF->isVisible());
        marque();
        k.Misejour1->trigger();
        QVERIFY(a_recalcule());
    }

    void menus_montrent_les_fenetres_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("montree");
        QTest::newRow("Formulation") << "Korvane"
                                     << "Formulation1"
                                     << "Form5";
        QTest::newRow("Compte Rendu") << "Korvane"
                                      << "CompteRendu1"
                                      << "Compte_rendu";
        QTest::newRow("A propos") << "Korvane"
                                  << "Apropos1"
                                  << "AboutBox";
        QTest::newRow("Paramètres") << "Form2"
                                    << "Paramtres1"
                                    << "Param_Form";
        QTest::newRow("Copier les résultats") << "Form2"
                                              << "Copierlesrsultats1"
                                              << "resultats_box";
        QTest::newRow("Copier le graphe") << "Form2"
                                          << "Copierlegraphe1"
                                          << "graphe_box";
    }

    void menus_montrent_les_fenetres()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, item);
        QFETCH(QString, montree);
        demarre();
        QWidget* source = nullptr;
        QWidget* cible = nullptr;
        for (QWidget* w : prog->fenetres()) {
            if (w->objectName() == fenetre) source = w;
            if (w->objectName() == montree) cible = w;
        }
        QVERIFY(source && cible);
        QVERIFY(!cible->isVisible());
        marque();
        source->findChild<QAction*>(item)->trigger();
        QVERIFY(cible->isVisible());
        QVERIFY(!a_recalcule());
    }

    // "Mise à jour" of the range windows and of the parameter window
    // recomputes with the graph window's chart.
    void mises_a_jour_des_fenetres_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("bouton");
        QTest::newRow("réglages automatiques") << "Form3"
                                               << "Button2";
        QTest::newRow("réglages manuels") << "Form8"
                                          << "Maj";
        QTest::newRow("paramètres") << "Param_Form"
                                    << "maj";
    }

    void mises_a_jour_des_fenetres()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, bouton);
        demarre();
        QWidget* f = nullptr;
        for (QWidget* w : prog->fenetres())
            if (w->objectName() == fenetre) f = w;
        QVERIFY(f != nullptr);
        f->show();
        auto* b = f->findChild<QPushButton*>(bouton);
        QVERIFY(b != nullptr);
        marque();
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(a_recalcule());
    }

    void graphe_et_schema()
    {
        demarre();
        prog->Form2.hide();
        prog->Korvane.hide();
        prog->Korvane.Graphe1->trigger();
        QVERIFY(prog->Form2.isVisible());
        prog->Form2.Schma1->trigger();
        QVERIFY(prog->Korvane.isVisible());
        // Already shown: only brought to the front.
        prog->Korvane.Graphe1->trigger();
        QVERIFY(prog->Form2.isVisible());
    }

    void items_des_vues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<int>("vue");
        QTest::addColumn<QString>("titre");
        QTest::newRow("0") << "Rponsefrquentielle1"
                           << "Réponse impulsionelle" << 0 << "Réponse impulsionnelle";
        QTest::newRow("1") << "Rponseindicielle1"
                           << "Réponse indicielle" << 1 << "Réponse indicielle";
        QTest::newRow("2") << "Rponseunerampe1"
                           << "Réponse à une rampe" << 2 << "Réponse à une rampe";
        QTest::newRow("3") << "PlandeBlack1"
                           << "Plan de Black" << 3 << "Plan de Black";
        QTest::newRow("4") << "PlandeNyquiest1"
                           << "Plan de Nyquiest" << 4 << "Plan de Nyquiest";
        QTest::newRow("5") << "PlandeBodephase1"
                           << "Plan de Bode (gain)" << 5 << "Plan de Bode : gain";
        QTest::newRow("6") << "PlandeBodegain1"
                           << "Plan de Bode (phase)" << 6 << "Plan de Bode : phase ";
        QTest::newRow("7") << "PlandeBodegainetphase1"
                           << "Plan de Bode (gain et phase)" << 7 << "Plan de Bode : phase (bleu) et gain (rouge)";
        QTest::newRow("8") << "Lieudespoles1"
                           << "Lieu des pôles" << 8 << "Lieu des pôles";
    }

    void items_des_vues()
    {
        QFETCH(QString, item);
        QFETCH(QString, legende);
        QFETCH(int, vue);
        QFETCH(QString, titre);
        demarre();
        QAction* a = prog->Form2.findChild<QAction*>(item);
        QVERIFY(a != nullptr);
        QCOMPARE(a->text(), legende);
        QCOMPARE(prog->Form2.Etude1->actions().indexOf(a), vue);
        for (int fois = 0; fois < 2; ++fois) {
            marque();
            a->trigger();
            QCOMPARE(prog->etude.vue, vue);
            QVERIFY(a_recalcule());
            QCOMPARE(rapport().last(), titre + QStringLiteral(" - Boucle Ouverte"));
        }
        // The time views draw the input with the response.
        QCOMPARE(prog->Form2.graphe->courbes().size(), vue <= vue_rampe || vue == vue_bode_gain_phase ? 2 : 1);
    }

    void bascule_des_modes()
    {
        demarre();
        TForm2& g = prog->Form2;
        TForm3& f3 = prog->Form3;
        TForm8& f8 = prog->Form8;
        marque();

        // "Temps / Fréquence" opens the window of the current mode.
        g.Modifier1->trigger();
        QVERIFY(f3.isVisible());
        QVERIFY(!f8.isVisible());
        f3.move(120, 140);
        const QPoint place = f3.pos();

        g.Modemanuel->trigger();
        QCOMPARE(prog->etude.mode_reglage, reglage_manuel);
        QVERIFY(!g.Modemanuel->isEnabled());
        QVERIFY(g.Modenormal1->isEnabled());
        QVERIFY(!f3.isVisible());
        QVERIFY(f8.isVisible());
        QCOMPARE(f8.pos(), place);

        f8.hide();
        g.Modifier1->trigger();
        QVERIFY(f8.isVisible());
        QVERIFY(!f3.isVisible());
        f8.move(60, 80);

        g.Modenormal1->trigger();
        QCOMPARE(prog->etude.mode_reglage, reglage_auto);
        QVERIFY(g.Modemanuel->isEnabled());
        QVERIFY(!g.Modenormal1->isEnabled());
        QVERIFY(!f8.isVisible());
        QVERIFY(f3.isVisible());
        QCOMPARE(f3.pos(), QPoint(60, 80));

        // With no range window open, a switch opens none.
        f3.hide();
        g.Modemanuel->trigger();
        QVERIFY(!f3.isVisible());
        QVERIFY(!f8.isVisible());
        // Neither switch recomputed.
        QVERIFY(!a_recalcule());
    }

    void taille_du_graphe()
    {
        demarre();
        TForm2& g = prog->Form2;
        g.resize(600, 400);
        QTRY_COMPARE(g.graphe->width(), g.width());
        const QPoint coin = g.graphe->mapTo(&g, QPoint(0, 0));
        QCOMPARE(coin, QPoint(0, g.menuBar()->geometry().bottom() + 1));
        QCOMPARE(coin.y() + g.graphe->height(), g.height());
        g.resize(1, 1);
        QTRY_VERIFY(g.graphe->width() >= 1);
        QVERIFY(g.graphe->height() >= 1);
    }

    void preferences_lues_data()
    {
        QTest::addColumn<QStringList>("fichier");
        QTest::addColumn<QStringList>("textes");  // Separation, nb_pts, Dateok_menu
        QTest::addColumn<bool>("virgule");
        QTest::addColumn<int>("nb_pts");
        QTest::addColumn<int>("vue");
        QTest::addColumn<bool>("recree");

        const QStringList places = places_texte({{230, 97, 455, 221},
                                                 {10, 20, 494, 322},
                                                 {30, 40, 519, 223},
                                                 {50, 60, 400, 300},
                                                 {70, 80, 300, 200},
                                                 {90, 100, 300, 200}});
        QTest::newRow("autre version") << (QStringList{"ver.21", "Point", "250", "3", "Non"} + places)
                                       << QStringList{"Virgule", "500", "Oui"} << true << 500 << 0 << true;
        QTest::newRow("fichier court") << QStringList{"ver.22", "Point", "250"} << QStringList{"Point", "250", ""}
                                       << false << 250 << 0 << false;
        QTest::newRow("lettres en ligne 3") << (QStringList{"ver.22", "Virgule", "abc", "1", "Non"} + places)
                                            << QStringList{"Virgule", "abc", "Non"} << true << 500 << 1 << false;
        QTest::newRow("virgule en minuscules") << (QStringList{"ver.22", "virgule", "100", "4", "Oui"} + places)
                                               << QStringList{"virgule", "100", "Oui"} << false << 100 << 4 << false;
    }

    void preferences_lues()
    {
        QFETCH(QStringList, fichier);
        QFETCH(QStringList, textes);
        QFETCH(bool, virgule);
        QFETCH(int, nb_pts);
        QFETCH(int, vue);
        QFETCH(bool, recree);
        ecrit_fichier("prefkor.txt", fichier);
        Repondeur repondeur;
        demarre();
        QVERIFY(repondeur.messages.isEmpty());
        QCOMPARE(prog->prefs.Separation->currentText(), textes[0]);
        QCOMPARE(prog->prefs.nb_pts->currentText(), textes[1]);
        QCOMPARE(prog->prefs.Dateok_menu->currentText(), textes[2]);
        QCOMPARE(prog->etude.virgule, virgule);
        QCOMPARE(int(prog->etude.nb_pts), nb_pts);
        QCOMPARE(int(prog->etude.nb_affiches), nb_pts);
        QCOMPARE(int(prog->etude.vue), vue);
        // The first computation used them.
        QVERIFY(rapport().contains(QStringLiteral("* Nb de pt calculé : %1").arg(nb_pts)));
        QCOMPARE(prog->Form2.graphe->courbes().first()->dataCount(), nb_pts);
        const QStringList apres = lignes_fichier("prefkor.txt");
        if (recree) {
            QCOMPARE(apres.mid(0, 5), (QStringList{"ver.22", "Virgule", "500", "0", "Oui"}));
            // The windows kept their design places.
            QCOMPARE(rect_exterieur(prog->Form2), QRect(203, 312, 494, 322));
        } else {
            QCOMPARE(apres, fichier);
        }
    }

    void places_restaurees()
    {
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        const QStringList places = places_texte({{230, 97, 455, 221},
                                                 {15, 25, 420, 300},
                                                 {35, 45, 530, 240},
                                                 {ecran.right() + 3000, ecran.bottom() + 3000, 400, 300},
                                                 {70, 80, 300, 200},
                                                 {90, 100, 310, 210}});
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + places);
        demarre();
        QCOMPARE(rect_exterieur(prog->Form2), QRect(15, 25, 420, 300));
        QCOMPARE(rect_exterieur(prog->Korvane), QRect(35, 45, 530, 240));
        QCOMPARE(place_exterieure(prog->Form3).gauche, 90);
        QCOMPARE(place_exterieure(prog->Form3).haut, 100);
        // Off every screen: brought back onto the primary one.
        QVERIFY(prog->Param_Form.frameGeometry().intersects(ecran));
    }

    // The parameter window, taller by its slider: that is the place a first
    // run saves; a height too low for the slider (an older file's) is not
    // taken; a place the user gave is saved and comes back.
    void place_des_parametres()
    {
        demarre();
        QCOMPARE(lignes_fichier("prefkor.txt").mid(17, 4), places_texte({{563, 97, 231, 211}}));
        prog.reset();

        const QStringList autres = places_texte({{230, 97, 455, 221}, {15, 25, 420, 300}, {35, 45, 530, 240}});
        const QStringList fin = places_texte({{70, 80, 300, 200}, {90, 100, 310, 210}});
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + autres +
                                         places_texte({{100, 120, 250, 150}}) + fin);
        demarre();
        QCOMPARE(rect_exterieur(prog->Param_Form), QRect(100, 120, 250, 211));
        QVERIFY(prog->Param_Form.rect().contains(prog->Param_Form.reglage->geometry()));

        prog->Param_Form.resize(260, 230);
        QVERIFY(prog->sauve(&prog->Korvane));
        QCOMPARE(lignes_fichier("prefkor.txt").mid(17, 4), places_texte({{100, 120, 260, 230}}));
        prog.reset();
        demarre();
        QCOMPARE(rect_exterieur(prog->Param_Form), QRect(100, 120, 260, 230));
    }

    void places_extremes_data()
    {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("ramenees");  // the windows whose place is moved
        QStringList enormes;
        for (int i = 0; i < nb_fenetres_prefs; ++i) enormes << places_texte({{0, 0, 32767, 32767}});
        QTest::newRow("tailles enormes") << enormes << QStringList{};
        QTest::newRow("barres de titre hors de l'ecran") << places_texte({{230, 97, 455, 221},
                                                                          {-484, 300, 494, 322},
                                                                          {35, -213, 519, 223},
                                                                          {50, 60, 400, 300},
                                                                          {70, 80, 300, 200},
                                                                          {90, 100, 300, 200}})
                                                         << QStringList{"Form2", "Korvane"};
    }

    // Every window within the screen and its title bar within reach, before
    // and after "Préférences" is opened.
    void places_extremes()
    {
        QFETCH(QStringList, places);
        QFETCH(QStringList, ramenees);
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + places);
        demarre();
        const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
        // No larger than the screen, and the top 30 pixels on it over a third of the width.
        const auto a_portee = [&](QWidget* w) {
            const QRect r = rect_exterieur(*w);
            const QRect barre = QRect(r.left(), r.top(), r.width(), 30).intersected(dispo);
            return r.width() <= dispo.width() && r.height() <= dispo.height() && barre.height() == 30 &&
                   3 * barre.width() >= r.width();
        };
        const auto f = prog->fenetres();
        const std::array<QWidget*, 6> places_du_fichier{&prog->prefs,      &prog->Form2, &prog->Korvane,
                                                        &prog->Param_Form, &prog->Form8, &prog->Form3};
        for (QWidget* w : places_du_fichier) QVERIFY2(a_portee(w), qPrintable(w->objectName()));
        for (const QString& nom : ramenees) {
            QWidget* w = *std::find_if(f.begin(), f.end(), [&](QWidget* x) { return x->objectName() == nom; });
            QVERIFY2(dispo.contains(rect_exterieur(*w)), qPrintable(nom));
        }
        QRect vue_ouverte;
        Repondeur repondeur([&](QWidget* m) {
            vue_ouverte = rect_exterieur(*m);
            qobject_cast<QDialog*>(m)->reject();
        });
        prog->Form2.Prfrences1->trigger();
        QCOMPARE(repondeur.autres, 1);
        QVERIFY(vue_ouverte.width() <= dispo.width() && vue_ouverte.height() <= dispo.height());
    }

    void preferences_ok_1000_non()
    {
        demarre();
        QVERIFY(!prog->Form2.graphe->TitleText(titre_date).empty());
        Repondeur repondeur([this](QWidget* m) {
            if (m != &prog->prefs) return;
            prog->prefs.nb_pts->setCurrentText(QStringLiteral("1000"));
            prog->prefs.Dateok_menu->setCurrentText(QStringLiteral("Non"));
            prog->prefs.Reponses->setCurrentIndex(1);
            QTest::mouseClick(prog->prefs.OK, Qt::LeftButton);
        });
        marque();
        prog->Form2.Prfrences1->trigger();
        QCOMPARE(repondeur.autres, 1);
        QVERIFY(repondeur.messages.isEmpty());
        QVERIFY(!prog->prefs.isVisible());
        const QStringList f = lignes_fichier("prefkor.txt");
        QCOMPARE(f.size(), 30);
        QCOMPARE(f[2], QStringLiteral("1000"));
        QCOMPARE(f[4], QStringLiteral("Non"));
        QCOMPARE(f[29], QStringLiteral("Différences (Euler implicite)"));
        // No recomputation; the number of points changes at the next run only,
        // the date and the method at the next computation.
        QVERIFY(!a_recalcule());
        QCOMPARE(prog->etude.methode, Methode_temporelle::differences);
        prog->Korvane.Misejour1->trigger();
        QVERIFY(rapport().contains(QStringLiteral("* Nb de pt calculé : 500")));
        QVERIFY(prog->Form2.graphe->TitleText(titre_date).empty());

        prog.reset();
        demarre();
        QCOMPARE(prog->etude.nb_pts, 1000);
        QCOMPARE(prog->etude.methode, Methode_temporelle::differences);
        QCOMPARE(prog->prefs.Reponses->currentIndex(), 1);
        QCOMPARE(prog->Form2.graphe->courbes().first()->dataCount(), 1000);
    }

    void lecture_impossible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("prefkor.txt est un dossier") << "dossier"
                                                    << "C'est un dossier";
        QTest::newRow("fichier impossible à écrire") << "limite"
                                                     << "Fichier trop volumineux";
        QTest::newRow("prefkor.txt est un tube nommé") << "tube"
                                                       << "Ce n'est pas un fichier ordinaire";
    }

    // The message once, its reason in French, then the program runs with the
    // defaults; a pipe nobody writes to does not hold the start.
    void lecture_impossible()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        if (cas == "dossier") QVERIFY(QDir().mkdir("prefkor.txt"));
        if (cas == "tube") QCOMPARE(::mkfifo("prefkor.txt", 0644), 0);
        Repondeur repondeur;
        {
            std::unique_ptr<Limite_taille> limite;
            if (cas == "limite") limite = std::make_unique<Limite_taille>(4);
            const Garde_blocage garde;
            demarre();
        }
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(repondeur.messages.first(), message_es("prefkor.txt", raison.toUtf8().constData()));
        QCOMPARE(prog->etude.nb_pts, 500);
        QCOMPARE(prog->etude.vue, vue_impulsion);
        QCOMPARE(rapport().last(), QStringLiteral("Réponse impulsionnelle - Boucle Ouverte"));
        QVERIFY(prog->Form2.isVisible());
    }

    // Someone else's file (here a script): one message, the defaults, the
    // file untouched until "Quitter", which keeps it aside and closes.
    void fichier_etranger_garde_jusqu_a_quitter()
    {
        const QStringList script{QStringLiteral("#!/bin/sh"), QStringLiteral("echo bonjour")};
        ecrit_fichier("prefkor.txt", script);
        Repondeur repondeur;
        demarre();
        QCOMPARE(repondeur.messages.size(), 1);
        QVERIFY2(repondeur.messages.first().startsWith(message_es("prefkor.txt", "ce n'est pas un fichier")),
                 qPrintable(repondeur.messages.first()));
        QVERIFY(repondeur.messages.first().contains(QStringLiteral("prefkor.txt.illisible")));
        QCOMPARE(prog->etude.nb_pts, 500);
        QCOMPARE(lignes_fichier("prefkor.txt"), script);

        QTimer::singleShot(0, prog->Korvane.Quittez_menu, &QAction::trigger);
        QCOMPARE(boucle_gardee(), 0);
        QVERIFY(!prog->Korvane.isVisible());
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(lignes_fichier("prefkor.txt.illisible"), script);
        QCOMPARE(lignes_fichier("prefkor.txt").first(), QStringLiteral("ver.22"));
    }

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
    // the parameter window, hidden, comes up to show it.
    void parametre_defini_dans_le_dialogue()
    {
        demarre();
        QVERIFY(!prog->Param_Form.isVisible());
        prog->Korvane.densys->setText(QStringLiteral("k(1+p)"));
        Repondeur repondeur([this](QWidget* m) {
            if (m != &prog->BtnBottomDlg) return;
            QTest::mouseClick(prog->BtnBottomDlg.Parametre, Qt::LeftButton);
            QTest::mouseClick(prog->BtnBottomDlg.OKBtn, Qt::LeftButton);
        });
        marque();
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        QCOMPARE(repondeur.autres, 1);
        QVERIFY(prog->Param_Form.isVisible());
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("1"));
        QVERIFY(a_recalcule());
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("K(1+p)"));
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

    // Every computation leaves the report window at the end of its report,
    // where the results are.
    void compte_rendu_a_la_fin()
    {
        demarre();
        prog->Korvane.CompteRendu1->trigger();
        QScrollBar* barre = prog->Compte_rendu.etat->verticalScrollBar();
        barre->setValue(0);
        QTest::keyClick(prog->Korvane.numcor, Qt::Key_Return);
        QTRY_VERIFY(barre->maximum() > 0);
        QTRY_COMPARE(barre->value(), barre->maximum());
    }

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
    TestDemarrage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_demarrage.moc"
