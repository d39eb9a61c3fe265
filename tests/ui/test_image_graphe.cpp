// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's picture saved through "Enregistrer l'image…": the French file
// dialog answered as a user would, PNG and SVG read back, a failed write.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include "support/calcul_essai.h"
#include "support/limite_taille.h"
#include "support_graphe.h"
#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/polices.h"
#include "windows/programme.h"
#include "windows/texte_qt.h"

namespace {

// Answers the modal windows that come up while it lives, each once: the file
// dialog gets a name typed and Enter, after its filter is chosen; a message
// box is recorded and answered "Oui" (replace) or OK. Anything else is
// closed, so no test can hang.
class Repondeur : public Repondeur_modal {
public:
    Repondeur(QString nom_, QString filtre_)
        : Repondeur_modal([this](QWidget* m) { repond(m); }), nom(std::move(nom_)), filtre(std::move(filtre_))
    {
    }

    QString nom;     // typed into the dialog; empty: the dialog is cancelled
    QString filtre;  // the file type chosen, "" for the one offered
    QStringList messages;
    QString bouton_enregistrer;  // the dialog's accept button, as shown
    int dialogues = 0;

private:
    void repond(QWidget* m)
    {
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            messages << boite->text();
            // Answered from the event loop, for a box the answer itself opens.
            QTimer::singleShot(0, boite, [boite] {
                if (QAbstractButton* oui = boite->button(QMessageBox::Yes))
                    oui->click();
                else
                    boite->accept();
            });
            return;
        }
        auto* dialogue = qobject_cast<QFileDialog*>(m);
        if (dialogue == nullptr || dialogues++ > 0) {
            m->close();
            return;
        }
        if (nom.isEmpty()) {
            dialogue->reject();
            return;
        }
        if (auto* b = dialogue->findChild<QDialogButtonBox*>())
            if (QPushButton* e = b->button(QDialogButtonBox::Save)) bouton_enregistrer = e->text();
        // The filter as a user picks it, from the list, which tells the dialog.
        if (!filtre.isEmpty()) {
            auto* types = dialogue->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types != nullptr);
            while (types->currentText() != filtre && types->currentIndex() + 1 < types->count())
                QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentText(), filtre);
        }
        auto* edition = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edition != nullptr);
        edition->selectAll();
        QTest::keyClicks(edition, nom);
        // Enter from the event loop: the boxes the dialog may open then (a
        // question whether to replace a file) find this timer free to answer.
        QTimer::singleShot(0, edition, [edition] { QTest::keyClick(edition, Qt::Key_Return); });
    }
};

QByteArray lit(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The SVG's texts, its title and the coordinate count of its longest stroked
// line in a colour, as a reader of the file finds them.
struct Lecture_svg {
    QStringList textes;
    QString titre;
    int points_couleur = 0;
};

Lecture_svg lit_svg(const QByteArray& octets, const QColor& couleur)
{
    Lecture_svg l;
    QXmlStreamReader x(octets);
    QString trait;  // the stroke of the enclosing <g>, where QSvgGenerator puts it
    QList<QString> traits;
    while (!x.atEnd()) {
        const auto jeton = x.readNext();
        if (jeton == QXmlStreamReader::EndElement && x.name() == QLatin1String("g") && !traits.isEmpty()) {
            traits.removeLast();
        }
        if (jeton != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("g")) {
            traits.append(a.hasAttribute(QLatin1String("stroke")) ? a.value(QLatin1String("stroke")).toString()
                                                                  : (traits.isEmpty() ? QString() : traits.last()));
        } else if (x.name() == QLatin1String("title")) {
            l.titre = x.readElementText();
        } else if (x.name() == QLatin1String("text")) {
            l.textes << x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (x.name() == QLatin1String("path") || x.name() == QLatin1String("polyline")) {
            const QString s = a.hasAttribute(QLatin1String("stroke")) ? a.value(QLatin1String("stroke")).toString()
                                                                      : (traits.isEmpty() ? QString() : traits.last());
            if (QColor(s) != couleur) continue;
            const QString donnees = x.name() == QLatin1String("path") ? a.value(QLatin1String("d")).toString()
                                                                      : a.value(QLatin1String("points")).toString();
            // Each point is a pair of numbers.
            static const QRegularExpression nombre(QStringLiteral("-?[0-9.]+(e-?[0-9]+)?"));
            int n = 0;
            for (auto i = nombre.globalMatch(donnees); i.hasNext(); i.next()) ++n;
            l.points_couleur = std::max(l.points_couleur, n / 2);
        }
    }
    if (x.hasError()) l.titre = QStringLiteral("XML invalide : ") + x.errorString();
    return l;
}

}  // namespace

class TestImageGraphe : public QObject, private Graphe_calcule {
    Q_OBJECT

    TGraphe*& g = graphe;
    QDir dossier;

    // The chart as the screen shows it.
    QImage ecran() const { return g->trace().grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // 0 when a file's picture, brought to the screen's size, shows what the
    // screen shows: few pixels far from it (lines and letters blend
    // differently at another scale, on one pixel in a hundred or so), and the
    // red curve's pixels red in both. Else the count of what differs.
    static int differents(const QImage& ecran, const QImage& image)
    {
        const QImage reduite = image.convertToFormat(QImage::Format_ARGB32)
                                   .scaled(ecran.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto rouge = [](QColor c, int seuil) { return c.red() > 200 && c.green() < seuil && c.blue() < seuil; };
        int loin = 0;
        int rouges = 0;
        int rouges_ailleurs = 0;
        for (int y = 0; y < ecran.height(); ++y)
            for (int x = 0; x < ecran.width(); ++x) {
                const QColor a = ecran.pixelColor(x, y);
                const QColor b = reduite.pixelColor(x, y);
                if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())}) > 96)
                    ++loin;
                if (!rouge(a, 40)) continue;
                ++rouges;
                if (!rouge(b, 140)) ++rouges_ailleurs;
            }
        const int total = ecran.width() * ecran.height();
        if (rouges < 300) return -1;
        return (loin > total / 50 ? loin : 0) + (rouges_ailleurs > rouges / 20 ? rouges_ailleurs : 0);
    }

    QWidget* bouton() const { return ::bouton(*g, "disquette"); }

    // A click on the tool bar's button, the dialog answered by r.
    void clique(Repondeur& r)
    {
        QTest::mouseClick(bouton(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(r.dialogues, 1);
    }

private slots:
    void init()
    {
        dossier = QDir(QDir::currentPath());
        for (const QString& f : dossier.entryList(
                 {QStringLiteral("*.png"), QStringLiteral("*.svg"), QStringLiteral("*.pdf"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
            dossier.remove(f);
        recommence();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        calcul(etude, env, *g, vue_indicielle);
    }

    void cleanup() { libere(); }

    // Announced by its caption, beside the two copies.
    void bouton_annonce()
    {
        QCOMPARE(g->barre().actions().indexOf(action(*g, "disquette")), 2);
        QVERIFY(bouton()->accessibleName().startsWith(QStringLiteral("Enregistrer l'image")));
        QVERIFY(action(*g, "disquette")->toolTip().startsWith(QStringLiteral("Enregistrer l'image")));
        QCOMPARE(qobject_cast<QToolButton*>(bouton())->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    void enregistre_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("png") << "courbe.png"
                             << ""
                             << "courbe.png";
        QTest::newRow("svg") << "courbe.svg"
                             << ""
                             << "courbe.svg";
        // The extension decides, whatever the filter shows.
        QTest::newRow("SVG sous le filtre PNG") << "courbe.SVG"
                                                << "Image PNG (*.png)"
                                                << "courbe.SVG";
        // No extension: the filter's.
        QTest::newRow("sans extension, filtre SVG") << "courbe"
                                                    << "Image SVG (*.svg)"
                                                    << "courbe.svg";
        QTest::newRow("pdf") << "courbe.pdf"
                             << ""
                             << "courbe.pdf";
        QTest::newRow("sans extension, filtre PDF") << "courbe"
                                                    << "Document PDF (*.pdf)"
                                                    << "courbe.pdf";
        QTest::newRow("extension inconnue") << "courbe.jpg"
                                            << ""
                                            << "courbe.jpg.png";
    }

    void enregistre()
    {
        QFETCH(QString, tape);
        QFETCH(QString, filtre);
        QFETCH(QString, fichier);
        Repondeur r(tape, filtre);
        clique(r);
        QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('\n')));
        QCOMPARE(r.bouton_enregistrer.remove(QLatin1Char('&')), QStringLiteral("Enregistrer"));
        QCOMPARE(dossier.entryList(QDir::Files | QDir::Hidden), QStringList{fichier});
        const QByteArray octets = lit(fichier);
        const QCustomPlot* vue = &g->trace();
        const QColor bleu = g->courbes().at(0)->pen().color();

        if (fichier.endsWith(QLatin1String("pdf"))) {
            // QCustomPlot's own PDF: a whole document with the chart's title.
            QVERIFY(octets.startsWith("%PDF-"));
            QVERIFY(octets.trimmed().endsWith("%%EOF"));
            QVERIFY(octets.size() > 2000);
            return;
        }
        if (!fichier.endsWith(QLatin1String("svg"), Qt::CaseInsensitive)) {
            QImage image;
            QVERIFY(image.loadFromData(octets, "PNG"));
            QCOMPARE(image.size(), vue->size() * vue->devicePixelRatioF() * 2);
            QCOMPARE(image.dotsPerMeterX(), qRound(2 * vue->logicalDpiX() / 0.0254));
            // What the screen shows, at twice its size.
            QCOMPARE(differents(ecran(), image), 0);
            return;
        }

        QSvgRenderer rendu(octets);
        QVERIFY(rendu.isValid());
        QCOMPARE(rendu.viewBox().size(), vue->size());
        // Drawn, what the screen shows, the curves in their places.
        QImage dessin(vue->size() * 2, QImage::Format_ARGB32);
        dessin.fill(Qt::white);
        {
            QPainter p(&dessin);
            rendu.render(&p);
        }
        QCOMPARE(differents(ecran(), dessin), 0);
        // The fonts by the names a reader of the file knows.
        QVERIFY(!octets.contains("MS Sans Serif"));
        QVERIFY(octets.contains("font-family=\"" + QFontInfo(police_ms_sans(11)).family().toUtf8() + '"'));
        const Lecture_svg l = lit_svg(octets, bleu);
        const QString titre = en_qstring(g->TitleText(titre_principal));
        QCOMPARE(l.titre, titre);
        for (int i : {0, 2, 3})
            QVERIFY2(l.textes.contains(en_qstring(g->TitleText(i))), qPrintable(l.textes.join('|')));
        // The step response's points, all in one stroked line of the curve's colour.
        QCOMPARE(l.points_couleur, int(g->courbes().at(0)->dataCount()));
    }

    // Cancelled: nothing written. A write that fails: the message with the
    // file's name, and the file that was there as it was.
    void annule_puis_echec()
    {
        {
            Repondeur r{QString(), QString()};
            clique(r);
            QVERIFY(r.messages.isEmpty());
            QVERIFY(dossier.entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        QFile ancien(QStringLiteral("graphe.png"));
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancienne image");
        ancien.close();
        Repondeur r(QStringLiteral("graphe.png"), QString());
        {
            const Limite_taille limite(4);
            clique(r);
        }
        // The question whether to replace it, then the error.
        QCOMPARE(r.messages.size(), 2);
        QVERIFY(r.messages[0].contains(QStringLiteral("graphe.png")));
        QVERIFY(r.messages[1].startsWith(QStringLiteral("Erreur d'entrée/sortie")));
        QVERIFY(r.messages[1].contains(dossier.absoluteFilePath(QStringLiteral("graphe.png"))));
        QCOMPARE(lit(QStringLiteral("graphe.png")), QByteArray("ancienne image"));
        QCOMPARE(dossier.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("graphe.png")});
    }
};

int main(int argc, char** argv)
{
    // The file dialog keeps its history in the user's settings: here, in the
    // test's own folder.
    qputenv("XDG_CONFIG_HOME", QDir::current().absoluteFilePath(QStringLiteral("reglages")).toLocal8Bit());
    QApplication application(argc, argv);
    prepare_application(application);
    TestImageGraphe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_image_graphe.moc"
