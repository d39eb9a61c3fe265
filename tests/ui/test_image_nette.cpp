// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the windows draw is made sharp the one way: at the design size, with twice the pixels.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include "windows/boites_aide.h"
#include "windows/icones.h"
#include "windows/image_nette.h"
#include "windows/programme.h"

class TestImageNette : public QObject {
    Q_OBJECT

private slots:
    void image_vierge()
    {
        const QPixmap image = image_nette(QSize(180, 100), Qt::white);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), QSize(360, 200));
        QCOMPARE(image.deviceIndependentSize(), QSizeF(180, 100));
        QCOMPARE(image.toImage().pixelColor(359, 199), QColor(Qt::white));
    }

    // The pictures drawn in code, and those the windows show in labels.
    void images_des_fenetres()
    {
        struct {
            const char* nom;
            QPixmap image;
            QSize taille;
        } const cas[] = {
            {"ciseaux", image_ciseaux(22), {22, 22}},
            {"camera", image_camera(25), {25, 25}},
            {"croix rouge", image_croix_rouge(19), {19, 19}},
            {"coche", image_coche(16), {16, 16}},
        };
        for (const auto& c : cas) {
            QVERIFY2(c.image.devicePixelRatio() >= 2.0, c.nom);
            QVERIFY2(c.image.deviceIndependentSize() == QSizeF(c.taille), c.nom);
        }
        // Painted in design units: the cross reaches the same places at
        // every density, its middle red, its corner grey.
        const QImage croix = image_croix_rouge(19).toImage();
        const QColor milieu = croix.pixelColor(croix.width() / 2, croix.height() / 2);
        QVERIFY(milieu.red() > 150 && milieu.green() < 60);
        QCOMPARE(croix.pixelColor(1, 1), QColor(192, 192, 192));

        Programme programme;
        int images = 0;
        for (QWidget* fenetre : programme.fenetres()) {
            for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
                const QPixmap p = l->pixmap();
                if (p.isNull()) continue;
                ++images;
                QVERIFY2(p.devicePixelRatio() >= 2.0, qPrintable(fenetre->objectName() + '/' + l->objectName()));
            }
        }
        QVERIFY(images >= 4);  // the about box's icon, the formulation, the two tool bar buttons
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestImageNette test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_image_nette.moc"
