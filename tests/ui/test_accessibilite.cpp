// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears in every window, walked through the accessibility tree: labels and
// buttons announced with what they show, controls that show no text named in words, the syntax
// error's message announced with its text.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <memory>

#include "support_programme.h"
#include "windows/programme.h"

namespace {

// The kinds of control the rules are about; a window's row says which it must show.
enum Genre { etiquette, image, bouton, bouton_image, champ, liste_deroulante, nb_genres };

constexpr int masque(std::initializer_list<Genre> genres)
{
    int m = 0;
    for (Genre g : genres) m |= 1 << g;
    return m;
}

const char* const noms_genres[nb_genres] = {
    "label", "picture", "button", "picture button", "edit, grid, scroll bar or slider", "combo box"};

// A caption as the eye sees it: a mnemonic's '&' is not drawn, "&&" draws one.
QString sans_mnemonique(const QString& texte)
{
    QString vu;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == QLatin1Char('&')) {
            if (i + 1 < texte.size() && texte[i + 1] == QLatin1Char('&')) vu += texte[++i];
            continue;
        }
        vu += texte[i];
    }
    return vu;
}

// A name that says what a control holds is words ("dénominateur du système"),
// not the design name nor one word left empty.
bool nom_en_mots(const QString& nom, const QObject* o)
{
    return nom.trimmed().contains(QLatin1Char(' ')) && nom != o->objectName();
}

// Walks one window's accessible tree and records every control that breaks a rule.
class Visite {
public:
    explicit Visite(QString f) : fenetre(std::move(f)) {}

    void parcourt(QAccessibleInterface* i)
    {
        if (i == nullptr || !i->isValid() || vues.contains(QAccessible::uniqueId(i))) return;
        vues.insert(QAccessible::uniqueId(i));
        const QObject* o = i->object();
        // Qt's own pieces (scroll area containers, the tool bar's extension
        // button) are Qt's business; those it keeps hidden are never met.
        const bool de_qt = o != nullptr && o->objectName().startsWith(QLatin1String("qt_"));
        if (de_qt && i->state().invisible) return;
        if (o != nullptr && !de_qt) verifie(*i, *o);
        for (int k = 0; k < i->childCount(); ++k) parcourt(i->child(k));
    }

    QStringList fautes;
    std::array<int, nb_genres> nombres{};

private:
    void faute(const QObject& o, const QString& quoi)
    {
        // Qt's inner pieces (a combo box's edit) have no name of their own: their owner's tells them.
        const QString qui = !o.objectName().isEmpty() || o.parent() == nullptr
                                ? o.objectName()
                                : o.parent()->objectName() + QStringLiteral(" >");
        fautes
            << QStringLiteral("%1/%2 %3: %4").arg(fenetre, qui, QString::fromLatin1(o.metaObject()->className()), quoi);
    }

    void verifie(QAccessibleInterface& i, const QObject& o)
    {
        const QString nom = i.text(QAccessible::Name);
        if (const auto* l = qobject_cast<const QLabel*>(&o)) {
            if (l->text().isEmpty()) {
                ++nombres[image];
                if (!nom_en_mots(nom, &o)) faute(o, QStringLiteral("a picture announced as \"%1\"").arg(nom));
                return;
            }
            ++nombres[etiquette];
            // A label draws its mnemonic only when it has a buddy.
            const QString vu = l->buddy() != nullptr ? sans_mnemonique(l->text()) : l->text();
            if (nom != vu) faute(o, QStringLiteral("shows \"%1\", announced as \"%2\"").arg(vu, nom));
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(&o)) {
            const auto* outil = qobject_cast<const QToolButton*>(b);
            const bool image_seule = b->text().isEmpty() || (outil != nullptr && !outil->icon().isNull() &&
                                                             outil->toolButtonStyle() == Qt::ToolButtonIconOnly);
            if (image_seule) {
                ++nombres[bouton_image];
                if (!nom_en_mots(nom, &o)) faute(o, QStringLiteral("a picture button announced as \"%1\"").arg(nom));
                if (b->toolTip().isEmpty()) faute(o, QStringLiteral("a picture button without a tooltip"));
                return;
            }
            ++nombres[bouton];
            const QString legende = sans_mnemonique(b->text());
            if (!nom.startsWith(legende))
                faute(o, QStringLiteral("shows \"%1\", announced as \"%2\"").arg(legende, nom));
        } else if (const auto* c = qobject_cast<const QComboBox*>(&o)) {
            ++nombres[liste_deroulante];
            // Under Linux a combo box's announced name is its current text; the
            // label it is given as a relation says what it holds.
            if (!nom_en_mots(c->accessibleName(), &o))
                faute(o, QStringLiteral("a combo box named \"%1\"").arg(c->accessibleName()));
            if (i.relations(QAccessible::Label).isEmpty()) faute(o, QStringLiteral("a combo box that no label names"));
        } else if (i.role() == QAccessible::EditableText || i.role() == QAccessible::Table ||
                   i.role() == QAccessible::ScrollBar || i.role() == QAccessible::Slider) {
            ++nombres[champ];
            if (!nom_en_mots(nom, &o)) faute(o, QStringLiteral("announced as \"%1\"").arg(nom));
        }
    }

    QString fenetre;
    QSet<QAccessible::Id> vues;
};

}  // namespace

// No accessibility bridge is needed: queryAccessibleInterface builds the
// widgets' interfaces from Qt's own factory on any platform, offscreen too.
class TestAccessibilite : public QObject, private Essai_programme {
    Q_OBJECT

    QWidget* fenetre(const QString& nom)
    {
        for (QWidget* w : prog->fenetres())
            if (w->objectName() == nom) return w;
        return nullptr;
    }

private slots:
    // The program as started: the preferences file and the export go to a folder of their own.
    void init()
    {
        QVERIFY(ouvre());
        demarre();
    }

    void cleanup()
    {
        ferme();
    }

    void chaque_fenetre_data()
    {
        QTest::addColumn<int>("genres");
        QTest::newRow("Korvane") << masque({champ});
        QTest::newRow("Form2") << masque({bouton_image});
        QTest::newRow("Form3") << masque({champ, bouton});
        QTest::newRow("AboutBox") << masque({etiquette, image, bouton});
        QTest::newRow("Form5") << masque({image, bouton});
        QTest::newRow("resultats_box") << masque({etiquette, image, bouton});
        QTest::newRow("graphe_box") << masque({etiquette, image, bouton});
        QTest::newRow("Compte_rendu") << masque({champ});
        QTest::newRow("prefs") << masque({etiquette, liste_deroulante, champ, bouton});
        QTest::newRow("Param_Form") << masque({champ, bouton, bouton_image});
        QTest::newRow("Form8") << masque({etiquette, champ, bouton});
        QTest::newRow("BtnBottomDlg") << masque({etiquette, champ, bouton});
    }

    // Every window shown, hidden controls (the dialog's "Définir un paramètre",
    // the closed loop diagram) included: the tree holds them too.
    void chaque_fenetre()
    {
        QFETCH(int, genres);
        const QString nom = QString::fromLatin1(QTest::currentDataTag());
        QWidget* w = fenetre(nom);
        QVERIFY2(w != nullptr, qPrintable(nom));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        Visite visite(nom);
        visite.parcourt(QAccessible::queryAccessibleInterface(w));
        QVERIFY2(visite.fautes.isEmpty(), qPrintable(visite.fautes.join(QLatin1Char('\n'))));
        // The walk met what the window shows: a tree cut short would check nothing.
        for (int g = 0; g < nb_genres; ++g)
            if (genres & (1 << g)) QVERIFY2(visite.nombres[g] > 0, noms_genres[g]);
        w->hide();
    }

    // A K typed in the main window: the dialog comes up and its message is
    // heard as it reads, the tree of the dialog as it then is keeps the rules;
    // the formula corrected to 1 lets the computation go on.
    void message_annonce_avec_son_texte()
    {
        TBtnBottomDlg& d = prog->BtnBottomDlg;
        QString entendu;
        QStringList fautes;
        int montre = 0;
        QTimer sondeur;
        connect(&sondeur, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() != &d || ++montre > 1) return;
            QAccessibleInterface* dialogue = QAccessible::queryAccessibleInterface(&d);
            for (int k = 0; k < dialogue->childCount(); ++k)
                if (dialogue->child(k)->object() == d.erreur) entendu = dialogue->child(k)->text(QAccessible::Name);
            Visite visite(d.objectName());
            visite.parcourt(dialogue);
            fautes = visite.fautes;
            d.Edit1->selectAll();
            tape(d.Edit1, QStringLiteral("1"));
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        sondeur.start(10);
        // Should the dialog stay up, closing the main window ends the computation held in it.
        QTimer::singleShot(20000, &prog->Korvane, &QWidget::close);

        QLineEdit* numcor = prog->Korvane.numcor;
        numcor->setFocus();
        numcor->selectAll();
        tape(numcor, QStringLiteral("K"));
        QTest::keyClick(numcor, Qt::Key_Return);

        QCOMPARE(montre, 1);
        QCOMPARE(entendu, QStringLiteral("Caractère incorrect : K"));
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
        QVERIFY(!d.isVisible());
        QCOMPARE(numcor->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
