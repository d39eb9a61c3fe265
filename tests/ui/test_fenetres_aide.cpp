// SPDX-License-Identifier: GPL-3.0-or-later
// Report window and help boxes: report lines, resize rule, captions, fixed
// frames, "Fermer" and close box, and the pictures drawn in code.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>

#include "windows/a_propos.h"
#include "windows/aide_copie_graphe.h"
#include "windows/aide_copie_resultats.h"
#include "windows/aide_formulation.h"
#include "windows/compte_rendu.h"
#include "windows/polices.h"

namespace {

// One entry per text block, so a line wrapped on screen still counts once. A document has at least
// one block: after an erase this returns one empty string, the same as for a report of one empty
// line.
QStringList lignes(const QPlainTextEdit& memo)
{
    QStringList resultat;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) resultat << b.text();
    return resultat;
}

// Counts the pixels whose grey level is under 128. A null zone, the default, stands for the whole
// image; any other zone must lie inside it. bottom() and right() of a QRect are its last row and
// column, hence the <= in both loops.
int pixels_sombres(const QImage& image, QRect zone = {})
{
    if (zone.isNull()) zone = image.rect();
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Runs of rows holding ink, separated by blank rows: the picture's text lines.
int bandes_encrees(const QImage& image)
{
    int bandes = 0;
    bool dans_bande = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool encre = pixels_sombres(image, QRect(0, y, image.width(), 1)) > 0;
        // Counts a band on its first inked row only: rows blank, ink, ink, blank, ink add 0, 1, 0,
        // 0, 1 and give 2.
        bandes += encre && !dans_bande;
        dans_bande = encre;
    }
    return bandes;
}

// What one help box must look like; boites() checks one such row per run.
struct Boite {
    const char* nom;
    // A factory rather than a dialog: the table is a static object, built before main has its
    // QApplication, and no widget may be created earlier than that.
    std::function<QDialog*()> cree;
    QString legende;
    // Size without the window frame, compared with size(), not frameGeometry().
    QSize client;
    // Object name of the closing button, not its caption.
    const char* bouton;
    bool coche;  // a bitmap button of the OK kind
};

}  // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data first, to
// fill the rows of the slot it is named after. Each test builds its own windows, so none depends
// on what another left behind.
class TestFenetresAide : public QObject {
    Q_OBJECT

private slots:
    void rapport_garde_chaque_ligne();
    void efface_retire_le_texte_tape();
    void fenetre_cachee_ecrit_a_l_ouverture();
    void ligne_longue_repliee_reste_une_ligne();
    void memo_suit_la_fenetre_data();
    void memo_suit_la_fenetre();
    void boites_data();
    void boites();
    void image_formulation_quatre_lignes();
    void icone_et_textes_a_propos();
    void images_barre_outils();
};

void TestFenetresAide::rapport_garde_chaque_ligne()
{
    TCompte_rendu compte_rendu;
    compte_rendu.show();
    QPlainTextEdit* etat = compte_rendu.findChild<QPlainTextEdit*>(QStringLiteral("etat"));
    QVERIFY(etat);
    QCOMPARE(etat, compte_rendu.memo());

    // The computation starts with an empty line: it must stay a line of its own.
    compte_rendu.efface();
    compte_rendu.ajoute_ligne("");
    compte_rendu.ajoute_ligne("Syst\xe8me : 1/(1+p)");
    compte_rendu.ajoute_ligne("");
    // The bytes are Windows-1252, not Latin-1: \x80 must come out as the euro sign, where Latin-1
    // would give a control character.
    compte_rendu.ajoute_ligne("Prix \x80 et \xab guillemets \xbb");
    // The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE(lignes(*etat), (QStringList{QString(), QStringLiteral("Système : 1/(1+p)"), QString(),
                                         QStringLiteral("Prix € et « guillemets »")}));

    compte_rendu.efface();
    // Compared as plain text because lignes() cannot tell an empty report from one that holds a
    // single empty line.
    QCOMPARE(etat->toPlainText(), QString());
    compte_rendu.ajoute_ligne("seule");
    // The first line must take over the empty block left by the erase; appended after it, the list
    // would start with an empty string.
    QCOMPARE(lignes(*etat), QStringList{QStringLiteral("seule")});

    // A full computation's report, then the next one replaces it entirely.
    compte_rendu.efface();
    for (int i = 0; i < 40; ++i) compte_rendu.ajoute_ligne("ligne " + std::to_string(i));
    QCOMPARE(etat->blockCount(), 40);
    QCOMPARE(lignes(*etat).last(), QStringLiteral("ligne 39"));
    compte_rendu.efface();
    compte_rendu.ajoute_ligne("nouveau");
    QCOMPARE(lignes(*etat), QStringList{QStringLiteral("nouveau")});
    // Once the event loop has run, no undo can bring the previous report
    // back into the new one, nor take the new one apart.
    QTRY_VERIFY(etat->document()->isUndoRedoEnabled());
    QVERIFY(!etat->document()->isUndoAvailable());
    QCOMPARE(lignes(*etat), QStringList{QStringLiteral("nouveau")});
}

void TestFenetresAide::efface_retire_le_texte_tape()
{
    TCompte_rendu cr;
    cr.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cr));
    cr.efface();
    cr.ajoute_ligne("calcul");
    QVERIFY(!cr.memo()->isReadOnly());
    // Typing waits until undo is back on, otherwise the keys below would leave nothing to undo and
    // the check on the user's typing would fail.
    QTRY_VERIFY(cr.memo()->document()->isUndoRedoEnabled());
    QTest::mouseClick(cr.memo()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    // The click gives the memo the focus but may put the cursor anywhere in the text; Ctrl+End
    // makes the note land after "calcul".
    QTest::keyClick(cr.memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(cr.memo(), QStringLiteral(" note"));
    QCOMPARE(cr.memo()->toPlainText(), QStringLiteral("calcul note"));
    QVERIFY(cr.memo()->document()->isUndoAvailable());  // the user's own typing

    cr.efface();
    cr.ajoute_ligne("suivant");
    // The erase must take away the whole text, typed characters included, not just the lines the
    // program added.
    QCOMPARE(cr.memo()->toPlainText(), QStringLiteral("suivant"));
}

// Hidden, the window leaves its memo as it is until it is shown or its
// report is read; then the memo holds the last report alone.
void TestFenetresAide::fenetre_cachee_ecrit_a_l_ouverture()
{
    TCompte_rendu cr;
    // Found by name rather than through memo(), which counts as reading the report and would bring
    // the hidden memo up to date.
    QPlainTextEdit* etat = cr.findChild<QPlainTextEdit*>(QStringLiteral("etat"));
    QVERIFY(etat != nullptr && !cr.isVisible());
    for (const char* calcul : {"premier", "second"}) {
        cr.efface();
        cr.ajoute_ligne("");
        cr.ajoute_ligne(calcul);
    }
    QCOMPARE(etat->toPlainText(), QString());
    cr.show();
    QCOMPARE(lignes(*etat), (QStringList{QString(), QStringLiteral("second")}));
    cr.hide();
    cr.efface();
    cr.ajoute_ligne("lu");
    // Still hidden: asking for memo() is enough to get the latest report into it.
    QCOMPARE(cr.memo()->toPlainText(), QStringLiteral("lu"));
    cr.efface();
    cr.ajoute_ligne("enregistr\xe9");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("cr.txt"));
    // Saving is another way of reading the report while hidden, tried here without a call to
    // memo() since the last erase. The file must be UTF-8, with a line end after the last line.
    QVERIFY(cr.enregistre_dans(chemin));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("enregistré\n"));
}

void TestFenetresAide::ligne_longue_repliee_reste_une_ligne()
{
    TCompte_rendu cr;
    cr.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cr));
    QCOMPARE(cr.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(cr.memo()->font().pixelSize(), 11);
    cr.efface();
    // The length stays 255, since each replace swaps one character for a space. The spaces at 10,
    // 100 and 200 leave words of 10, 89, 99 and 54 characters, giving the memo places to wrap.
    cr.ajoute_ligne(std::string(255, 'x').replace(10, 1, " ").replace(100, 1, " ").replace(200, 1, " "));
    QCOMPARE(cr.memo()->blockCount(), 1);
    // blockCount() above counts report lines, lineCount() the rows one of them takes on screen.
    // The layout may come a little later, so it is polled.
    QTRY_VERIFY(cr.memo()->document()->firstBlock().layout()->lineCount() > 1);
}

void TestFenetresAide::memo_suit_la_fenetre_data()
{
    // Outer sizes, and the memo each gives (the last two at the memo's minimum).
    QTest::addColumn<QSize>("exterieur");
    QTest::addColumn<QSize>("memo");
    // The design size 233 x 241 holds a memo of 193 x 181, so 40 and 60 go to the margins and
    // frame: 333 - 40 = 293 and 341 - 60 = 281. For a width of 60 the same sum gives 20, and the
    // minimum of 40 wins.
    QTest::newRow("plus grande") << QSize(333, 341) << QSize(293, 281);
    QTest::newRow("étroite") << QSize(60, 241) << QSize(40, 181);
    QTest::newRow("minuscule") << QSize(20, 20) << QSize(40, 30);
}

void TestFenetresAide::memo_suit_la_fenetre()
{
    QFETCH(QSize, exterieur);
    QFETCH(QSize, memo);
    TCompte_rendu cr;
    cr.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cr));
    // The design size is the outer one, frame included.
    QTRY_COMPARE(cr.frameGeometry().size(), QSize(233, 241));
    QCOMPARE(cr.memo()->geometry(), QRect(16, 16, 193, 181));

    // resize() takes a size without the frame, while the rows give outer sizes, so the frame's
    // share is measured and taken off.
    const QSize cadre = cr.frameGeometry().size() - cr.size();
    cr.resize(exterieur - cadre);
    QTRY_COMPARE(cr.memo()->size(), memo);
    // The top left corner stays put; only the right and bottom edges follow the window.
    QCOMPARE(cr.memo()->pos(), QPoint(16, 16));
}

void TestFenetresAide::boites_data()
{
    // The column holds a position in boites_aide, so the rows here must keep the order of that
    // table.
    QTest::addColumn<int>("indice");
    QTest::newRow("Form5") << 0;
    QTest::newRow("resultats_box") << 1;
    QTest::newRow("graphe_box") << 2;
    QTest::newRow("AboutBox") << 3;
}

static const Boite boites_aide[] = {
    {"Form5", [] { return new TForm5; }, QStringLiteral("Formulation"), {199, 165}, "OK", false},
    {"resultats_box",
     [] { return new Tresultats_box; },
     QStringLiteral("Pour copier les résultats"),
     {438, 134},
     "OKButton",
     true},
    {"graphe_box", [] { return new Tgraphe_box; }, QStringLiteral("Copier le graphe"), {436, 113}, "OKButton", true},
    {"AboutBox", [] { return new TAboutBox; }, QStringLiteral("À propos"), {321, 224}, "OKButton", true},
};

void TestFenetresAide::boites()
{
    QFETCH(int, indice);
    const Boite& b = boites_aide[indice];
    // The test owns the dialog, so it is freed even when a failed check returns early.
    std::unique_ptr<QDialog> boite(b.cree());
    QCOMPARE(boite->objectName(), QString::fromLatin1(b.nom));
    QCOMPARE(boite->windowTitle(), b.legende);
    QVERIFY(!boite->isVisible());

    boite->show();
    QVERIFY(QTest::qWaitForWindowExposed(boite.get()));
    QCOMPARE(boite->size(), b.client);
    // Equal minimum and maximum sizes are what keeps the user from resizing the box.
    QCOMPARE(boite->minimumSize(), b.client);
    QCOMPARE(boite->maximumSize(), b.client);

    auto* fermer = boite->findChild<QPushButton*>(QString::fromLatin1(b.bouton));
    QVERIFY(fermer);
    QCOMPARE(fermer->text(), QStringLiteral("Fermer"));
    // Announced as "Fermer"; what it closes is told by its description.
    QVERIFY(!fermer->accessibleDescription().isEmpty());
    QCOMPARE(!fermer->icon().isNull(), b.coche);
    if (b.coche) {
        QCOMPARE(fermer->font().pixelSize(), 11);
        QVERIFY(fermer->font().bold());
        QCOMPARE(fermer->size(), QSize(77, 27));
    }

    QTest::mouseClick(fermer, Qt::LeftButton);
    QTRY_VERIFY(!boite->isVisible());

    // Shown again, then closed by its close box: hidden, not destroyed.
    boite->show();
    QVERIFY(QTest::qWaitForWindowExposed(boite.get()));
    // A QPointer turns null when its object is destroyed, so it shows whether closing deleted the
    // dialog; that would also leave the unique_ptr with a dangling pointer.
    QPointer<QDialog> garde(boite.get());
    QVERIFY(boite->close());
    QTRY_VERIFY(!boite->isVisible());
    QVERIFY(garde);
    // The same button object as before: the box was not rebuilt between the two showings.
    QCOMPARE(boite->findChild<QPushButton*>(QString::fromLatin1(b.bouton)), fermer);
}

void TestFenetresAide::image_formulation_quatre_lignes()
{
    TForm5 f;
    f.show();
    auto* Image1 = f.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(Image1);
    QCOMPARE(Image1->geometry(), QRect(8, 16, 177, 105));
    const QPixmap pixmap = Image1->pixmap();
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(180, 100));
    // On a high density screen the pixmap has more pixels than its logical size; scaled back to
    // 180 x 100, the coordinates and counts below hold at any ratio.
    const QImage image = pixmap.toImage().scaled(180, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Black on white, four formula lines, nothing in the columns the picture's place cuts off.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(pixels_sombres(image) > 400);
    // Formula lines need at least one blank row between them; two that touch would count as one
    // band.
    QCOMPARE(bandes_encrees(image), 4);
    // Columns 176 to 179: the picture is 180 wide and its label only 177.
    QCOMPARE(pixels_sombres(image, QRect(176, 0, 4, 100)), 0);
}

void TestFenetresAide::icone_et_textes_a_propos()
{
    TAboutBox a;
    auto* Nom = a.findChild<QLabel*>(QStringLiteral("Nom"));
    QVERIFY(Nom);
    QCOMPARE(Nom->text(), QStringLiteral("Korvane"));
    QCOMPARE(Nom->pos(), QPoint(87, 8));
    QVERIFY(Nom->font().bold() && Nom->font().italic());
    QCOMPARE(Nom->font().pixelSize(), 21);
    // KORVANE_VERSION has to be a string literal, since it is joined to "Version " at compile
    // time.
    QCOMPARE(a.findChild<QLabel*>(QStringLiteral("Version"))->text(), QStringLiteral("Version " KORVANE_VERSION));
    QCOMPARE(a.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Dernières modifications :"));
    QVERIFY(!a.findChild<QLabel*>(QStringLiteral("Date"))->text().isEmpty());
    QCOMPARE(a.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), QRect(8, 8, 305, 177));

    auto* icone = a.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    QVERIFY(icone);
    QCOMPARE(icone->geometry(), QRect(32, 16, 33, 33));
    const QImage image = icone->pixmap().toImage();
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Nearly opaque and clearly red; the limits on green and blue reject white and grey,
            // whose red is high too.
            rouges += c.alpha() > 200 && c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    QVERIFY2(rouges > 20, "the step response curve is drawn");
    QVERIFY(pixels_sombres(image) > 20);
}

void TestFenetresAide::images_barre_outils()
{
    // The help boxes show the chart tool bar's own buttons.
    const struct {
        std::function<QDialog*()> cree;
        const char* image;
        QPoint place;
    } cas[] = {
        {[] { return new Tresultats_box; }, "ciseaux_", {264, 24}},
        {[] { return new Tgraphe_box; }, "photo_", {248, 16}},
    };
    for (const auto& c : cas) {
        std::unique_ptr<QDialog> boite(c.cree());
        auto* image = boite->findChild<QLabel*>(QString::fromLatin1(c.image));
        QVERIFY2(image, c.image);
        QCOMPARE(image->geometry(), QRect(c.place, QSize(25, 25)));
        const QImage dessin = image->pixmap().toImage();
        QVERIFY(!dessin.isNull());
        // Not a plain button face: something is drawn on it.
        QSet<QRgb> couleurs;
        // The set keeps each colour once, so its size is the number of distinct colours: a face
        // with one light and one dark edge would give 3 and fail.
        for (int y = 0; y < dessin.height(); ++y)
            for (int x = 0; x < dessin.width(); ++x) couleurs.insert(dessin.pixel(x, y));
        QVERIFY2(couleurs.size() > 3, c.image);
        // The label names the tool bar the buttons are on, and ends before the picture.
        auto* Label1 = boite->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(Label1->text(), QStringLiteral("Cliquez dans la barre d'outils sur :"));
        // right() is the label's last column, so with the picture at x = 264 the label may reach
        // 263 at most.
        QVERIFY(Label1->geometry().right() < c.place.x());
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Done before the test creates its windows, and after QApplication, which Qt needs before
    // fonts can be used.
    installe_polices();
    TestFenetresAide test;
    // qExec returns 0 when no test fails, and that becomes the exit code of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "test_fenetres_aide.moc"
