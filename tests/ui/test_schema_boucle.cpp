// SPDX-License-Identifier: GPL-3.0-or-later
// Loop diagrams: sizes, every edit's place inside a drawn box, and the return
// path of the open and the closed loop.
#include <QApplication>
#include <QtTest>

#include "windows/polices.h"
#include "windows/schema_boucle.h"

namespace {

bool sombre(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// A dark column x covering rows y0..y1, or a dark row y covering columns x0..x1.
bool colonne_pleine(const QImage& image, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        if (!sombre(image, x, y)) return false;
    return true;
}

bool ligne_pleine(const QImage& image, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        if (!sombre(image, x, y)) return false;
    return true;
}

QImage image_de(TSchema_boucle& schema)
{
    return schema.grab().toImage().scaled(schema.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int pixels_de_couleur(const QImage& image, QRect zone, bool rouge)
{
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int fort = rouge ? c.red() : c.blue();
            n += fort > 150 && c.green() < 90 && (rouge ? c.blue() : c.red()) < 90;
        }
    return n;
}

const Champ tous_les_champs[] = {Champ::retard_txt, Champ::numsys, Champ::densys, Champ::numcor,
                                 Champ::dencor,     Champ::numret, Champ::denret};

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void places_des_champs();
    void champs_dans_leurs_boites_data();
    void champs_dans_leurs_boites();
    void chemin_de_retour();
};

void TestSchema::places_des_champs()
{
    const struct {
        Champ champ;
        QRect place;
    } attendu[] = {
        {Champ::numcor, {96, 8, 105, 21}},      {Champ::dencor, {96, 40, 105, 21}},
        {Champ::retard_txt, {240, 16, 49, 21}}, {Champ::numsys, {320, 8, 105, 21}},
        {Champ::densys, {320, 40, 105, 21}},    {Champ::numret, {208, 80, 105, 21}},
        {Champ::denret, {208, 112, 105, 21}},
    };
    for (const auto& a : attendu) QCOMPARE(TSchema_boucle::place_edit(a.champ), a.place);

    TSchema_boucle ouverte(false), fermee(true);
    QCOMPARE(ouverte.size(), QSize(489, 161));
    QCOMPARE(fermee.size(), QSize(490, 161));
    QCOMPARE(ouverte.objectName(), QStringLiteral("Schema"));
    QCOMPARE(fermee.objectName(), QStringLiteral("image_BF"));
}

void TestSchema::champs_dans_leurs_boites_data()
{
    QTest::addColumn<bool>("boucle_fermee");
    QTest::newRow("ouverte") << false;
    QTest::newRow("fermée") << true;
}

void TestSchema::champs_dans_leurs_boites()
{
    QFETCH(bool, boucle_fermee);
    TSchema_boucle schema(boucle_fermee);
    const QImage image = image_de(schema);
    QCOMPARE(image.pixel(0, image.height() - 1), qRgb(255, 255, 255));

    const int marge = 30;  // farthest a box side may lie from its edit
    for (const Champ c : tous_les_champs) {
        const QRect r = TSchema_boucle::place_edit(c);
        const QString nom = QString::number(static_cast<int>(c));
        // Nothing is drawn under an edit or touching it: the edit hides nothing.
        const QRect autour = r.adjusted(-2, -2, 2, 2);
        for (int y = autour.top(); y <= autour.bottom(); ++y)
            for (int x = autour.left(); x <= autour.right(); ++x)
                QVERIFY2(!sombre(image, x, y),
                         qPrintable(QStringLiteral("champ %1 couvre (%2, %3)").arg(nom).arg(x).arg(y)));

        // Closed in on four sides by lines as long as the edit: box sides, fraction bar.
        bool gauche = false, droite = false, haut = false, bas = false;
        for (int d = 3; d <= marge; ++d) {
            gauche = gauche || colonne_pleine(image, r.left() - d, r.top(), r.bottom());
            droite = droite || colonne_pleine(image, r.right() + d, r.top(), r.bottom());
            haut = haut || ligne_pleine(image, r.top() - d, r.left(), r.right());
            bas = bas || ligne_pleine(image, r.bottom() + d, r.left(), r.right());
        }
        QVERIFY2(gauche && droite && haut && bas, qPrintable(QStringLiteral("champ %1 hors de sa boîte").arg(nom)));
    }
}

void TestSchema::chemin_de_retour()
{
    TSchema_boucle ouverte(false), fermee(true);
    const QImage image_ouverte = image_de(ouverte);
    const QImage image_fermee = image_de(fermee);
    const int x_correcteur = TSchema_boucle::place_edit(Champ::numcor).left() - 10;
    const int y_aller = TSchema_boucle::place_edit(Champ::dencor).top() + 10;
    const int y_retour = TSchema_boucle::place_edit(Champ::numret).bottom();

    // Left of the corrector, only the closed loop climbs back to the summing point.
    auto remonte = [&](const QImage& image) {
        for (int x = 0; x < x_correcteur; ++x)
            if (colonne_pleine(image, x, y_aller, y_retour)) return true;
        return false;
    };
    QVERIFY(!remonte(image_ouverte));
    QVERIFY(remonte(image_fermee));

    // Input e in blue at the left of both; output s in red: bottom left when
    // open (after the sensor), top right when closed (after the system).
    const QRect haut_gauche(0, 0, x_correcteur, y_aller);
    const QRect bas_gauche(0, y_aller, x_correcteur, image_ouverte.height() - y_aller);
    const QRect haut_droite(TSchema_boucle::place_edit(Champ::numsys).right() + 5, 0, 50, y_aller);
    QVERIFY(pixels_de_couleur(image_ouverte, haut_gauche, false) > 5);
    QVERIFY(pixels_de_couleur(image_fermee, haut_gauche, false) > 5);
    QVERIFY(pixels_de_couleur(image_ouverte, bas_gauche, true) > 5);
    QCOMPARE(pixels_de_couleur(image_ouverte, haut_droite, true), 0);
    QVERIFY(pixels_de_couleur(image_fermee, haut_droite, true) > 5);
    QCOMPARE(pixels_de_couleur(image_fermee, bas_gauche, true), 0);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installe_polices();
    TestSchema test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_schema_boucle.moc"
