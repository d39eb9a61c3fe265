// SPDX-License-Identifier: GPL-3.0-or-later
// The two range windows: their buttons clicked, the close box, the powers of
// ten, and the range port over their controls.
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <string>
#include <vector>

#include "support_ui.h"
#include "windows/plages_automatiques.h"
#include "windows/plages_manuelles.h"
#include "windows/polices.h"
#include "windows/reglages_fenetres.h"

// Each test builds its own windows on the stack, so no bar position or typed text passes from one
// test to the next. Input goes through QTest mouse and key events or direct setters, and the
// effects are read back from the public child widgets. Whether a recalculation was asked for is
// judged by counting the recalcul_demande signals that reach a connected lambda. Tests that send
// keys or clicks show the window first and wait for it, while the range port is checked in both
// directions over a live pair of windows.
class TestReglages : public QObject {
    Q_OBJECT

private slots:
    void barresAuMilieu();
    void defautRemetLesBarresDansLOrdreSansRecalculer();
    void barresAuClavierSeul();
    void miseAJourRecalcule();
    void fermerEtCaseDeFermetureCachent();
    void dixALaPuissance();
    void portDesPlages();
};

void TestReglages::barresAuMilieu()
{
    TForm3 form3;
    QCOMPARE(form3.windowTitle(), QStringLiteral("Réglages"));
    QCOMPARE(form3.size(), QSize(224, 170));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form3.minimumSize(), form3.maximumSize());
    for (QScrollBar* b : {form3.ScrollBar1, form3.ScrollBar2, form3.ScrollBar3}) {
        QCOMPARE(b->orientation(), Qt::Horizontal);
        QCOMPARE(b->minimum(), 0);
        QCOMPARE(b->maximum(), 100);
        QCOMPARE(b->value(), 50);
        // A scroll bar shows no text of its own, so a screen reader has only this name to
        // announce.
        QVERIFY(!b->accessibleName().isEmpty());
    }
    QCOMPARE(form3.GroupBox2->title(), QStringLiteral("Fréquence maximale"));
    // pixelSize() gives -1 for a font set in points, so this also holds the font to a size in
    // pixels.
    QCOMPARE(form3.GroupBox2->font().pixelSize(), 13);
    QCOMPARE(form3.Button3->text(), QStringLiteral("Défaut"));
    QCOMPARE(form3.Button3->font().pixelSize(), 11);
    QCOMPARE(form3.ScrollBar3->parentWidget(), form3.GroupBox3);
}

// A keyboard alone: Tab reaches each bar and the arrows move it, the keys
// going where the keyboard sends them (the window's focus); a click gives a
// bar the focus too.
void TestReglages::barresAuClavierSeul()
{
    TForm3 form3;
    form3.show();
    form3.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form3));
    // The native window exists only once the form has been shown, so it is fetched after the wait.
    // Keys sent to it go to whichever widget has the focus, so a wrong Tab order would move the
    // wrong bar.
    QWindow* fenetre = form3.windowHandle();
    const auto touche = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(fenetre, k, m); };

    // A known starting point: from Button1 the Tab chain must run through the three bars in order,
    // then to Button2.
    form3.Button1->setFocus();
    touche(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form3.ScrollBar1);
    touche(Qt::Key_Right);
    touche(Qt::Key_Right);
    // Two arrows of one unit each from the middle: 50 + 2 = 52.
    QCOMPARE(form3.ScrollBar1->value(), 52);
    touche(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form3.ScrollBar2);
    touche(Qt::Key_Left);
    QCOMPARE(form3.ScrollBar2->value(), 49);
    touche(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form3.ScrollBar3);
    touche(Qt::Key_End);
    QCOMPARE(form3.ScrollBar3->value(), 100);
    touche(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form3.Button2);
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), form3.ScrollBar3);
    // Moving on with Tab and back with Shift+Tab must leave the values already set as they were.
    QCOMPARE(form3.ScrollBar1->value(), 52);
    QCOMPARE(form3.ScrollBar2->value(), 49);

    // The focus is put on a button first, so the bar can have it afterwards only through the
    // click.
    form3.Button1->setFocus();
    QTest::mouseClick(form3.ScrollBar2, Qt::LeftButton, Qt::NoModifier, form3.ScrollBar2->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), form3.ScrollBar2);
}

void TestReglages::defautRemetLesBarresDansLOrdreSansRecalculer()
{
    TForm3 form3;
    int calculs = 0;
    connect(&form3, &TForm3::recalcul_demande, this, [&] { ++calculs; });
    form3.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form3));

    // The bars moved as a user would, with the keyboard; each arrow moves the
    // thumb the way it points.
    QTest::keyClick(form3.ScrollBar1, Qt::Key_Home);
    QTest::keyClick(form3.ScrollBar2, Qt::Key_End);
    QTest::keyClick(form3.ScrollBar2, Qt::Key_Left);
    QTest::keyClick(form3.ScrollBar3, Qt::Key_Right);
    QTest::keyClick(form3.ScrollBar3, Qt::Key_Right);
    // Home gives 0; End then one Left gives 100 - 1 = 99; two Rights give 50 + 2 = 52. No bar is
    // left at 50, which the order check below relies on.
    QCOMPARE(form3.ScrollBar1->value(), 0);
    QCOMPARE(form3.ScrollBar2->value(), 99);
    QCOMPARE(form3.ScrollBar3->value(), 52);

    // Connected only now, so the moves above are not recorded. valueChanged is emitted only on a
    // real change: a bar already at 50 would be missing from the list when the button resets it.
    std::vector<int> ordre;
    connect(form3.ScrollBar1, &QScrollBar::valueChanged, this, [&] { ordre.push_back(1); });
    connect(form3.ScrollBar2, &QScrollBar::valueChanged, this, [&] { ordre.push_back(2); });
    connect(form3.ScrollBar3, &QScrollBar::valueChanged, this, [&] { ordre.push_back(3); });
    QTest::mouseClick(form3.Button3, Qt::LeftButton);
    QCOMPARE(ordre, (std::vector<int>{3, 2, 1}));
    for (QScrollBar* b : {form3.ScrollBar1, form3.ScrollBar2, form3.ScrollBar3}) QCOMPARE(b->value(), 50);
    // Counted since the window was built, so neither the key moves nor the reset asked for a
    // recalculation.
    QCOMPARE(calculs, 0);
    QVERIFY(form3.isVisible());
}

void TestReglages::miseAJourRecalcule()
{
    TForm3 form3;
    TForm8 form8;
    // One counter for each window, so a request sent by the wrong one shows up.
    int calculs3 = 0;
    int calculs8 = 0;
    connect(&form3, &TForm3::recalcul_demande, this, [&] { ++calculs3; });
    connect(&form8, &TForm8::recalcul_demande, this, [&] { ++calculs8; });
    form3.show();
    form8.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form8));

    QTest::mouseClick(form3.Button2, Qt::LeftButton);
    QCOMPARE(calculs3, 1);
    QTest::mouseClick(form8.Maj, Qt::LeftButton);
    QTest::mouseClick(form8.Maj, Qt::LeftButton);
    QCOMPARE(calculs8, 2);
    QCOMPARE(calculs3, 1);

    // Typing and Enter in an edit does nothing at once, and no button is the
    // default that Enter would press.
    form8.temps->setFocus();
    QTest::keyClicks(form8.temps, QStringLiteral("12"));
    QTest::keyClick(form8.temps, Qt::Key_Return);
    QCOMPARE(calculs8, 2);
    // Had Enter pressed the closing button, the window would now be hidden.
    QVERIFY(form8.isVisible());
}

void TestReglages::fermerEtCaseDeFermetureCachent()
{
    TForm3 form3;
    TForm8 form8;
    int calculs = 0;
    connect(&form3, &TForm3::recalcul_demande, this, [&] { ++calculs; });
    connect(&form8, &TForm8::recalcul_demande, this, [&] { ++calculs; });
    // The first pass closes with the buttons, the second with close(). The second also starts from
    // windows that have already been hidden and shown again.
    for (int essai = 0; essai < 2; ++essai) {
        form3.show();
        form8.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        QVERIFY(QTest::qWaitForWindowExposed(&form8));
        // Values unlike the initial ones, so a window that reset itself on closing or on showing
        // would be caught.
        form3.ScrollBar2->setValue(7);
        form8.fmax->setText(QStringLiteral("3,5"));
        if (essai == 0) {
            QTest::mouseClick(form3.Button1, Qt::LeftButton);
            QTest::mouseClick(form8.OK, Qt::LeftButton);
        } else {
            QVERIFY(form3.close());  // what the close box sends
            QVERIFY(form8.close());
        }
        QVERIFY(!form3.isVisible());
        QVERIFY(!form8.isVisible());
        // Hidden, not destroyed: shown again with what they held.
        form3.show();
        form8.show();
        QCOMPARE(form3.ScrollBar2->value(), 7);
        QCOMPARE(form8.fmax->text(), QStringLiteral("3,5"));
    }
    // Covers both passes: setting a bar or an edit from code, closing and showing again all leave
    // the count at zero.
    QCOMPARE(calculs, 0);
}

void TestReglages::dixALaPuissance()
{
    TForm8 form8;
    form8.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form8));
    QCOMPARE(form8.windowTitle(), QStringLiteral("Réglages"));
    QCOMPARE(form8.size(), QSize(223, 169));
    QCOMPARE(form8.temps->text(), QStringLiteral("temps"));
    QCOMPARE(form8.OK->text(), QStringLiteral("Fermer"));
    QCOMPARE(form8.Label1->font().pixelSize(), 13);
    QCOMPARE(form8.Maj->font().pixelSize(), 11);
    // Each "10" is larger than the other labels, its exponent edit starts just
    // right of it and its text sits above the base line of the "10".
    const std::pair<QLabel*, QLineEdit*> puissances[] = {{form8.Label5, form8.fmax}, {form8.Label6, form8.fmin}};
    for (const auto& [dix, exposant] : puissances) {
        QCOMPARE(dix->text(), QStringLiteral("10"));
        QCOMPARE(dix->font().pixelSize(), 19);
        // The end of the drawn text, not of the label, which may be wider. If the text ended at x
        // = 42, the edit would have to start between 42 and 50.
        const int fin_du_dix = dix->x() + dix->fontMetrics().horizontalAdvance(dix->text());
        QVERIFY2(fin_du_dix <= exposant->x() && exposant->x() - fin_du_dix <= 8,
                 qPrintable(QStringLiteral("%1 then %2").arg(fin_du_dix).arg(exposant->x())));
        const int ligne_de_base = dix->y() + dix->fontMetrics().ascent();
        QVERIFY(exposant->y() < dix->y());
        // The edit's centre must be more than a third of the ascent above the base line: with an
        // ascent of 18, more than 6 pixels.
        QVERIFY(exposant->geometry().center().y() < ligne_de_base - dix->fontMetrics().ascent() / 3);
        QVERIFY(!exposant->accessibleName().isEmpty());
    }
}

void TestReglages::portDesPlages()
{
    TForm3 form3;
    TForm8 form8;
    // Declared after both windows, so it is destroyed before them.
    TReglages_fenetres port(form3, form8);
    form3.ScrollBar1->setValue(0);
    form3.ScrollBar2->setValue(100);
    form3.ScrollBar3->setValue(33);
    // Three different values, so a port that mixed up the bars would fail here.
    QCOMPARE(port.position(1), 0);
    QCOMPARE(port.position(2), 100);
    QCOMPARE(port.position(3), 33);

    // What the user typed reaches the core in Windows-1252; a character that
    // code page lacks becomes the stand-in byte that every check refuses.
    form8.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form8));
    // The edit starts with a text of its own, which the typed characters would otherwise join.
    form8.temps->clear();
    tape(form8.temps, QStringLiteral("2,5é"));
    form8.fmin->clear();
    tape(form8.fmin, QStringLiteral("-1ω"));
    QCOMPARE(port.texte(Plage::temps), std::string("2,5\xE9"));
    // Never typed into, this edit still holds its initial text.
    QCOMPARE(port.texte(Plage::fmax), std::string("fmax"));
    // 0x81 has no character assigned in Windows-1252, so it cannot be confused with one that was
    // really typed.
    QCOMPARE(port.texte(Plage::fmin), std::string("-1\x81"));

    port.fixe_texte(Plage::temps, "0,05");
    // The other direction: the byte 0xB2 is read as Windows-1252 and must show as a superscript
    // two.
    port.fixe_texte(Plage::fmax, "3\xB2");
    port.fixe_texte(Plage::fmin, "-2");
    QCOMPARE(form8.temps->text(), QStringLiteral("0,05"));
    QCOMPARE(form8.fmax->text(), QStringLiteral("3²"));
    QCOMPARE(form8.fmin->text(), QStringLiteral("-2"));
}

// Written out instead of using QTEST_MAIN so that installe_polices() runs once the application
// exists and before any window is built.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    installe_polices();
    TestReglages essais;
    return QTest::qExec(&essais, argc, argv);
}

#include "test_reglages_fenetres.moc"
