// The preferences window (combo texts, "OK" over a save that fails or not,
// modal) and the windows' outer places kept on a screen.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <string>

#include "windows/plages_automatiques.h"
#include "windows/place_fenetre.h"
#include "windows/fenetre_preferences.h"
#include "support_ui.h"
#include "windows/polices.h"

class TestFenetrePreferences : public QObject {
    Q_OBJECT

private slots:
    void fenetreEtListes();
    void textesVersEtDepuisLesPreferences();
    void okNeFermeQueSiLaSauvegardeReussit();
    void caseDeFermetureSansSauver();
    void dateHeureDuSysteme();

    void placeRestaureeTelleQuelle();
    void placeHorsDeTousLesEcransRamenee_data();
    void placeHorsDeTousLesEcransRamenee();
    void tailleSousLeMinimumNonAppliquee_data();
    void tailleSousLeMinimumNonAppliquee();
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
    QCOMPARE(prefs.OK->geometry(), QRect(336, 144, 89, 33));
    // Every label ends before the combo boxes begin.
    for (QLabel* l : {prefs.Label1, prefs.Label2, prefs.Label3}) QVERIFY2(l->geometry().right() < 296, qPrintable(QString::number(l->geometry().right())));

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

void TestFenetrePreferences::dateHeureDuSysteme()
{
    Tprefs prefs;
    const auto attendu = [] {
        const QDateTime t = QDateTime::currentDateTime();
        const QLocale l = QLocale::system();
        return (l.toString(t.date(), QLocale::ShortFormat) + ' ' + l.toString(t.time(), QLocale::LongFormat))
            .toLatin1()
            .toStdString();
    };
    // The clock may turn a second between the two readings.
    const std::string avant = attendu();
    const std::string date = prefs.date_heure();
    const std::string apres = attendu();
    QVERIFY2(date == avant || date == apres, date.c_str());
    QVERIFY(date.find(' ') != std::string::npos);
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
    QTest::newRow("loin a droite") << 30000 << 100 << 300 << 200 << true;
    QTest::newRow("loin en bas") << 100 << 30000 << 300 << 200 << true;
    QTest::newRow("au-dessus et a gauche") << -5000 << -5000 << 300 << 200 << true;
    QTest::newRow("plus grande que l'ecran, dehors") << 20000 << 0 << 5000 << 4000 << true;
    QTest::newRow("a cheval sur le bord") << -250 << -150 << 300 << 200 << false;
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
    QCOMPARE(place.size(), QSize(largeur, hauteur));
    const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
    if (ramenee) {
        // Inside the primary screen where it fits, else from its top left.
        QCOMPARE(place.x(), largeur >= dispo.width() ? dispo.x() : std::clamp(gauche, dispo.x(), dispo.right() + 1 - largeur));
        QCOMPARE(place.y(), hauteur >= dispo.height() ? dispo.y() : std::clamp(haut, dispo.y(), dispo.bottom() + 1 - hauteur));
        QVERIFY(dispo.intersects(place));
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
    QApplication application(argc, argv);
    installe_polices();
    TestFenetrePreferences essais;
    return QTest::qExec(&essais, argc, argv);
}

#include "test_fenetre_preferences.moc"
