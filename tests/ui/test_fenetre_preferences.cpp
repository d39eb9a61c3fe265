// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window (combo texts kept as typed, "OK" over a save that
// fails or not, modal, the date on the chart) and the windows' outer places
// kept on a screen and within its size.
#include <QDateTime>
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "support_ui.h"
#include "windows/fenetre_preferences.h"
#include "windows/place_fenetre.h"
#include "windows/plages_automatiques.h"
#include "windows/polices.h"

class TestFenetrePreferences : public QObject {
    Q_OBJECT

private slots:
    void fenetreEtListes();
    void textesVersEtDepuisLesPreferences();
    void choixDesReponsesTemporelles();
    void okNeFermeQueSiLaSauvegardeReussit();
    void caseDeFermetureSansSauver();
    void texteTapeGardeTelQuel_data();
    void texteTapeGardeTelQuel();
    void dateHeureSelonLaLangue_data();
    void dateHeureSelonLaLangue();
    void dateHeureDuSysteme();

    void placeRestaureeTelleQuelle();
    void placeHorsDeTousLesEcransRamenee_data();
    void placeHorsDeTousLesEcransRamenee();
    void tailleSousLeMinimumNonAppliquee_data();
    void tailleSousLeMinimumNonAppliquee();
    void tailleBorneeAvantLaConstruction();
    void fenetreDeTailleFixe();
};

void TestFenetrePreferences::fenetreEtListes()
{
    Tprefs prefs;
    QCOMPARE(prefs.windowTitle(), QStringLiteral("Préférences"));
    QVERIFY(prefs.isModal());
    struct Liste {
        QComboBox* liste;
        QStringList items;
        QString texte;
    };
    const Liste listes[] = {
        {prefs.Separation, {"Virgule", "Point"}, "Virgule"},
        {prefs.nb_pts, {"100", "250", "500", "1000"}, "500"},
        {prefs.Dateok_menu, {"Oui", "Non"}, "Oui"},
    };
    for (const auto& l : listes) {
        QVERIFY(l.liste->isEditable());
        QStringList items;
        for (int i = 0; i < l.liste->count(); ++i) items << l.liste->itemText(i);
        QCOMPARE(items, l.items);
        QCOMPARE(l.liste->currentText(), l.texte);
        QCOMPARE(l.liste->width(), 145);
        QVERIFY(!l.liste->accessibleName().isEmpty());
    }
    QCOMPARE(prefs.Label1->text(), QStringLiteral("&Séparation des décimales des abscisses"));
    QCOMPARE(prefs.Label1->buddy(), prefs.Separation);
    QCOMPARE(prefs.OK->geometry(), QRect(336, 184, 89, 33));
    // Every label ends before the combo boxes begin.
    for (QLabel* l : {prefs.Label1, prefs.Label2, prefs.Label3})
        QVERIFY2(l->geometry().right() < 296, qPrintable(QString::number(l->geometry().right())));

    // Alt+S, the label's accelerator, goes to its combo box.
    prefs.show();
    prefs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prefs));
    prefs.OK->setFocus();
    QTest::keyClick(&prefs, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(prefs.Separation->hasFocus());

    // A typed text and Enter: the text stays, no item is added, nothing saved.
    int sauvegardes = 0;
    connect(&prefs, &Tprefs::sauvegarde_demandee, &prefs, [&] {
        ++sauvegardes;
        prefs.accept();
    });
    prefs.nb_pts->lineEdit()->selectAll();
    QTest::keyClicks(prefs.nb_pts->lineEdit(), QStringLiteral("750"));
    QTest::keyClick(prefs.nb_pts->lineEdit(), Qt::Key_Return);
    QCOMPARE(prefs.nb_pts->currentText(), QStringLiteral("750"));
    QCOMPARE(prefs.nb_pts->count(), 4);
    QCOMPARE(sauvegardes, 0);
    QVERIFY(prefs.isVisible());
    prefs.hide();
}

void TestFenetrePreferences::textesVersEtDepuisLesPreferences()
{
    Tprefs prefs;
    Preferences p;
    p.Separation = "Point";
    p.nb_pts = "d\xE9j\xE0 1000";  // any text the file held, in Windows-1252
    p.Dateok_menu = "Non";
    prefs.fixe_textes(p);
    QCOMPARE(prefs.Separation->currentText(), QStringLiteral("Point"));
    QCOMPARE(prefs.Separation->currentIndex(), 1);
    QCOMPARE(prefs.nb_pts->currentText(), QStringLiteral("déjà 1000"));
    QCOMPARE(prefs.Dateok_menu->currentText(), QStringLiteral("Non"));
    QCOMPARE(prefs.texte_dateok(), std::string("Non"));

    // Typed in the window, read back as bytes; the places are not the window's to touch.
    prefs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prefs));
    prefs.Separation->lineEdit()->selectAll();
    QTest::keyClicks(prefs.Separation->lineEdit(), QStringLiteral("virgule"));
    prefs.Dateok_menu->lineEdit()->selectAll();
    tape(prefs.Dateok_menu->lineEdit(), QStringLiteral("Oui ω"));
    Preferences lu;
    lu.places[fenetre_Form2] = {1, 2, 3, 4};
    prefs.lit_textes(lu);
    QCOMPARE(lu.Separation, std::string("virgule"));
    QCOMPARE(lu.nb_pts, std::string("d\xE9j\xE0 1000"));
    QCOMPARE(lu.Dateok_menu, std::string("Oui \x81"));
    QCOMPARE(prefs.texte_dateok(), std::string("Oui \x81"));
    QVERIFY((lu.places[fenetre_Form2] == Place_fenetre{1, 2, 3, 4}));
}

void TestFenetrePreferences::choixDesReponsesTemporelles()
{
    Tprefs prefs;
    QCOMPARE(prefs.Label4->text(), QStringLiteral("Réponses temporelles"));
    QCOMPARE(prefs.Label4->buddy(), prefs.Reponses);
    QVERIFY(!prefs.Reponses->isEditable());
    QStringList items;
    for (int i = 0; i < prefs.Reponses->count(); ++i) items << prefs.Reponses->itemText(i);
    QCOMPARE(items, (QStringList{"Exactes", "Différences (Euler implicite)"}));
    QCOMPARE(prefs.Reponses->currentText(), QStringLiteral("Exactes"));
    QVERIFY(prefs.Label4->geometry().right() < prefs.Reponses->geometry().left());
    QVERIFY(!prefs.Reponses->geometry().intersects(prefs.OK->geometry()));
    QVERIFY(prefs.rect().contains(prefs.Reponses->geometry()));
    // Its longer item is shown whole.
    QVERIFY(prefs.Reponses->fontMetrics().horizontalAdvance(prefs.Reponses->itemText(1)) <
            prefs.Reponses->width() - 20);

    // Chosen with the keyboard, read as the method; and from the file's value back.
    prefs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prefs));
    prefs.Reponses->setFocus();
    QTest::keyClick(prefs.Reponses, Qt::Key_Down);
    QCOMPARE(prefs.Reponses->currentIndex(), 1);
    Preferences lu;
    prefs.lit_textes(lu);
    QCOMPARE(lu.Reponses, Methode_temporelle::differences);
    QCOMPARE(prefs.methode(), Methode_temporelle::differences);
    lu.Reponses = Methode_temporelle::exacte;
    prefs.fixe_textes(lu);
    QCOMPARE(prefs.Reponses->currentText(), QStringLiteral("Exactes"));
    lu.Reponses = Methode_temporelle::differences;
    prefs.fixe_textes(lu);
    QCOMPARE(prefs.Reponses->currentIndex(), 1);
}

void TestFenetrePreferences::okNeFermeQueSiLaSauvegardeReussit()
{
    Tprefs prefs;
    int sauvegardes = 0;
    bool reussit = false;
    // As the program answers: closed once the file is written.
    connect(&prefs, &Tprefs::sauvegarde_demandee, &prefs, [&] {
        ++sauvegardes;
        if (reussit) prefs.accept();
    });
    bool ouverte_apres_echec = false;
    bool garde = false;
    QTimer::singleShot(0, &prefs, [&] {
        QTest::mouseClick(prefs.OK, Qt::LeftButton);
        ouverte_apres_echec = prefs.isVisible();
        reussit = true;
        QTest::mouseClick(prefs.OK, Qt::LeftButton);
    });
    // Should the window stay open, the test still ends.
    QTimer::singleShot(10000, &prefs, [&] {
        garde = true;
        prefs.reject();
    });
    const int resultat = prefs.exec();
    QVERIFY(!garde);
    QVERIFY(ouverte_apres_echec);
    QCOMPARE(sauvegardes, 2);
    QCOMPARE(resultat, int(QDialog::Accepted));
    QVERIFY(!prefs.isVisible());
}

void TestFenetrePreferences::caseDeFermetureSansSauver()
{
    Tprefs prefs;
    int sauvegardes = 0;
    connect(&prefs, &Tprefs::sauvegarde_demandee, &prefs, [&] {
        ++sauvegardes;
        prefs.accept();
    });
    bool garde = false;
    QTimer::singleShot(0, &prefs, [&] {
        prefs.Dateok_menu->setEditText(QStringLiteral("Non"));
        prefs.close();  // what the close box sends
    });
    QTimer::singleShot(10000, &prefs, [&] {
        garde = true;
        prefs.reject();
    });
    prefs.exec();
    QVERIFY(!garde);
    QCOMPARE(sauvegardes, 0);
    QCOMPARE(prefs.Dateok_menu->currentText(), QStringLiteral("Non"));  // kept as edited
}

void TestFenetrePreferences::texteTapeGardeTelQuel_data()
{
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("texte");
    QTest::newRow("casse d'un item") << "Separation"
                                     << "virgule";
    QTest::newRow("debut d'un item") << "Separation"
                                     << "Vi";
    QTest::newRow("casse d'un autre item") << "Dateok_menu"
                                           << "non";
    QTest::newRow("debut d'un nombre") << "nb_pts"
                                       << "10";
}

// Typed, then left for the next field with Tab: what was typed stays, as the
// file will keep it.
void TestFenetrePreferences::texteTapeGardeTelQuel()
{
    QFETCH(QString, liste);
    QFETCH(QString, texte);
    Tprefs prefs;
    auto* combo = prefs.findChild<QComboBox*>(liste);
    QVERIFY(combo != nullptr);
    prefs.show();
    prefs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prefs));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(combo->lineEdit()->hasFocus());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), texte);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QTRY_VERIFY(!combo->lineEdit()->hasFocus());
    QCOMPARE(combo->currentText(), texte);
    Preferences lu;
    prefs.lit_textes(lu);
    const std::string octets = texte.toStdString();
    QCOMPARE(liste == "Separation" ? lu.Separation : liste == "nb_pts" ? lu.nb_pts : lu.Dateok_menu, octets);
}

void TestFenetrePreferences::dateHeureSelonLaLangue_data()
{
    // 14:03:22 on 25 December 2026 in the zone the test runs in (UTC, set in main).
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("francais") << "fr_FR"
                              << "25/12/2026 14:03:22 UTC";
    QTest::newRow("allemand") << "de_DE"
                              << "25.12.26 14:03:22 UTC";
    QTest::newRow("anglais") << "en_US"
                             << "12/25/26 2:03:22 PM UTC";
    // Texts with no Windows-1252 form: the numeric form.
    QTest::newRow("japonais") << "ja_JP"
                              << "2026-12-25 14:03:22";
    QTest::newRow("coreen") << "ko_KR"
                            << "2026-12-25 14:03:22";
    QTest::newRow("grec") << "el_GR"
                          << "2026-12-25 14:03:22";
    QTest::newRow("arabe") << "ar_EG"
                           << "2026-12-25 14:03:22";
}

void TestFenetrePreferences::dateHeureSelonLaLangue()
{
    QFETCH(QString, langue);
    QFETCH(QString, attendu);
    const QDateTime moment(QDate(2026, 12, 25), QTime(14, 3, 22));
    QCOMPARE(date_heure_affichee(moment, QLocale(langue)), attendu.toStdString());
}

// What the chart reads: now, in the default locale.
void TestFenetrePreferences::dateHeureDuSysteme()
{
    Tprefs prefs;
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The window's own clock: time() reads a coarser one, which can still be
    // in the second before just after the second has turned.
    const qint64 debut = QDateTime::currentSecsSinceEpoch();
    const std::string date = prefs.date_heure();
    const qint64 fin = QDateTime::currentSecsSinceEpoch();
    QLocale::setDefault(avant);
    std::tm lu{};
    char reste = 0;
    QCOMPARE(std::sscanf(date.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &lu.tm_year, &lu.tm_mon, &lu.tm_mday, &lu.tm_hour,
                         &lu.tm_min, &lu.tm_sec, &reste),
             6);
    QCOMPARE(date.size(), std::size_t(19));
    lu.tm_year -= 1900;
    lu.tm_mon -= 1;
    lu.tm_isdst = -1;
    const qint64 t = static_cast<qint64>(std::mktime(&lu));
    QVERIFY2(t >= debut && t <= fin, date.c_str());

    // In French the locale's own forms, every character in Windows-1252.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const std::string francaise = prefs.date_heure();
    QLocale::setDefault(avant);
    QVERIFY2(francaise.size() >= 19 && francaise[2] == '/' && francaise[5] == '/' && francaise[13] == ':',
             francaise.c_str());
    QVERIFY(francaise.find('\x81') == std::string::npos);
}

namespace {

// A plain resizable top-level window with a minimum of its own.
struct Fenetre_essai : QWidget {
    Fenetre_essai()
    {
        setMinimumSize(120, 80);
        resize(300, 200);
    }
};

QRect rect(const Place_fenetre& p) { return {p.gauche, p.haut, p.largeur, p.hauteur}; }

}  // namespace

void TestFenetrePreferences::placeRestaureeTelleQuelle()
{
    // Set before the window is first shown, when its frame is not known yet,
    // and again once shown: the outer place read back is the one given, so
    // that a window does not grow by its frame at every run.
    Fenetre_essai fenetre;
    const Place_fenetre avant_affichage{40, 60, 350, 250};
    applique_place(fenetre, avant_affichage);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(rect(place_exterieure(fenetre)), rect(avant_affichage));
    QVERIFY(fenetre.frameGeometry() != fenetre.geometry());  // the platform draws a frame

    const Place_fenetre ensuite{70, 30, 260, 190};
    applique_place(fenetre, ensuite);
    QTRY_COMPARE(rect(place_exterieure(fenetre)), rect(ensuite));
    fenetre.hide();
    QCOMPARE(rect(place_exterieure(fenetre)), rect(ensuite));  // read while hidden too
}

void TestFenetrePreferences::placeHorsDeTousLesEcransRamenee_data()
{
    QTest::addColumn<int>("gauche");
    QTest::addColumn<int>("haut");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<bool>("ramenee");
    const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("loin a droite") << 30000 << 100 << 300 << 200 << true;
    QTest::newRow("loin en bas") << 100 << 30000 << 300 << 200 << true;
    QTest::newRow("au-dessus et a gauche") << -5000 << -5000 << 300 << 200 << true;
    QTest::newRow("plus grande que l'ecran, dehors") << 20000 << 0 << 5000 << 4000 << true;
    // Only the title bar matters: its top 30 pixels, over a third of its width.
    QTest::newRow("barre de titre au-dessus") << -250 << -150 << 300 << 200 << true;
    QTest::newRow("haut a -213") << 35 << -213 << 519 << 223 << true;
    QTest::newRow("10 pixels a gauche") << -484 << 300 << 494 << 322 << true;
    QTest::newRow("un tiers a gauche") << -200 << 100 << 300 << 200 << false;
    QTest::newRow("moins d'un tiers a gauche") << -201 << 100 << 300 << 200 << true;
    QTest::newRow("un tiers a droite") << dispo.right() + 1 - 100 << 100 << 300 << 200 << false;
    QTest::newRow("barre entiere en bas") << 100 << dispo.bottom() + 1 - 30 << 300 << 200 << false;
    QTest::newRow("barre coupee en bas") << 100 << dispo.bottom() + 1 - 29 << 300 << 200 << true;
    QTest::newRow("haut au bord") << 100 << dispo.top() << 300 << 200 << false;
    QTest::newRow("haut un pixel dehors") << 100 << dispo.top() - 1 << 300 << 200 << true;
}

void TestFenetrePreferences::placeHorsDeTousLesEcransRamenee()
{
    QFETCH(int, gauche);
    QFETCH(int, haut);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(bool, ramenee);
    Fenetre_essai fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    applique_place(fenetre, {gauche, haut, largeur, hauteur});
    const QRect place = rect(place_exterieure(fenetre));
    const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
    // Never larger than the screen.
    const QSize taille(std::min(largeur, dispo.width()), std::min(hauteur, dispo.height()));
    QCOMPARE(place.size(), taille);
    if (ramenee) {
        // Inside the primary screen where it fits, else from its top left.
        QCOMPARE(place.x(), std::clamp(gauche, dispo.x(), dispo.right() + 1 - taille.width()));
        QCOMPARE(place.y(), std::clamp(haut, dispo.y(), dispo.bottom() + 1 - taille.height()));
        QVERIFY(dispo.contains(place));
    } else {
        QCOMPARE(place.topLeft(), QPoint(gauche, haut));
    }
}

void TestFenetrePreferences::tailleSousLeMinimumNonAppliquee_data()
{
    QTest::addColumn<bool>("disposition");  // a minimum from the layout, none of its own
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<bool>("largeur_appliquee");
    QTest::addColumn<bool>("hauteur_appliquee");
    QTest::newRow("au minimum") << false << 124 << 84 << true << true;
    QTest::newRow("largeur trop petite") << false << 60 << 300 << false << true;
    QTest::newRow("hauteur trop petite") << false << 400 << 20 << true << false;
    QTest::newRow("nulle et negative") << false << 0 << -12 << false << false;
    QTest::newRow("sous l'indication de la disposition") << true << 10 << 10 << false << false;
    QTest::newRow("au-dessus de l'indication") << true << 500 << 400 << true << true;
}

void TestFenetrePreferences::tailleSousLeMinimumNonAppliquee()
{
    QFETCH(bool, disposition);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(bool, largeur_appliquee);
    QFETCH(bool, hauteur_appliquee);
    QWidget sans_minimum;
    auto* colonne = new QVBoxLayout(&sans_minimum);
    for (int i = 0; i < 4; ++i) colonne->addWidget(new QPushButton(QStringLiteral("bouton assez large %1").arg(i)));
    Fenetre_essai avec_minimum;
    QWidget& fenetre = disposition ? sans_minimum : avec_minimum;
    if (disposition) {
        QCOMPARE(fenetre.minimumSize(), QSize(0, 0));
        QVERIFY(fenetre.minimumSizeHint().width() > 10);
        fenetre.resize(fenetre.minimumSizeHint() + QSize(100, 100));
    }
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QRect avant = rect(place_exterieure(fenetre));
    applique_place(fenetre, {50, 60, largeur, hauteur});
    const QRect apres = rect(place_exterieure(fenetre));
    QCOMPARE(apres.topLeft(), QPoint(50, 60));
    QCOMPARE(apres.width(), largeur_appliquee ? largeur : avant.width());
    QCOMPARE(apres.height(), hauteur_appliquee ? hauteur : avant.height());
}

// A damaged file's 32767 x 32767: the size is held within the screen before
// the window is ever built, so no backing store of gigabytes is made; a
// minimum larger than the screen still holds.
void TestFenetrePreferences::tailleBorneeAvantLaConstruction()
{
    const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
    Fenetre_essai fenetre;
    applique_place(fenetre, {0, 0, 32767, 32767});
    QVERIFY(!fenetre.testAttribute(Qt::WA_WState_Created));
    QVERIFY(fenetre.width() <= dispo.width() && fenetre.height() <= dispo.height());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(rect(place_exterieure(fenetre)), dispo);

    Fenetre_essai grande;
    grande.setMinimumSize(dispo.width() + 100, dispo.height() + 50);
    applique_place(grande, {0, 0, 32767, 32767});
    QCOMPARE(grande.size(), grande.minimumSize());
}

void TestFenetrePreferences::fenetreDeTailleFixe()
{
    // Form3 has a fixed frame: only its position comes from the file, before
    // and after it is shown.
    TForm3 form3;
    applique_place(form3, {10, 20, 600, 500});
    form3.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form3));
    QCOMPARE(form3.size(), QSize(224, 170));
    QTRY_COMPARE(form3.frameGeometry().topLeft(), QPoint(10, 20));
    applique_place(form3, {30, 40, 50, 50});
    QCOMPARE(form3.size(), QSize(224, 170));
    QCOMPARE(form3.frameGeometry().topLeft(), QPoint(30, 40));
}

int main(int argc, char** argv)
{
    // The date's time zone, which the locale's long time shows.
    qputenv("TZ", "UTC");
    QApplication application(argc, argv);
    installe_polices();
    TestFenetrePreferences essais;
    return QTest::qExec(&essais, argc, argv);
}

#include "test_fenetre_preferences.moc"
