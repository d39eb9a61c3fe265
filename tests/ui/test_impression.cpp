// SPDX-License-Identifier: GPL-3.0-or-later
// Printing and the report's file: the chart and the report printed to PDF
// files, the print dialog's PDF choice, and the report saved and read back.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "support_programme.h"
#include "windows/programme.h"

namespace {

QByteArray contenu(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pages of a PDF file as Qt writes it: one "/Type /Page" object each.
int pages_pdf(const QByteArray& pdf)
{
    int n = 0;
    for (qsizetype i = 0; (i = pdf.indexOf("/Type /Page", i)) >= 0; ++i)
        if (pdf.mid(i + 11, 1) != "s") ++n;
    return n;
}

void pdf(QPrinter& p, const QString& nom)
{
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(nom);
}

// Answers the next modal window once from a timer, and closes it after a
// guard's time if it is still up, so that a test cannot hang.
class Reponse_unique : public QObject {
public:
    explicit Reponse_unique(std::function<void(QWidget*)> r) : reponse(std::move(r))
    {
        connect(&minuterie, &QTimer::timeout, this, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m == nullptr) return;
            if (!repondu) {
                repondu = true;
                vue = m;
                QTimer::singleShot(0, m, [this, m] { reponse(m); });
            } else if (++tours > 500) {
                m->close();
            }
        });
        minuterie.start(10);
    }
    bool repondu = false;
    QPointer<QWidget> vue;

private:
    std::function<void(QWidget*)> reponse;
    QTimer minuterie;
    int tours = 0;
};

}  // namespace

class TestImpression : public QObject, private Essai_programme {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(ouvre());
        demarre();
    }

    void cleanup()
    {
        ferme();
    }

    void menus()
    {
        QCOMPARE(prog->Form2.MainMenu1->actions().first()->text(), QStringLiteral("Fichier"));
        QCOMPARE(prog->Form2.Imprimer1->text(), QStringLiteral("Imprimer…"));
        QCOMPARE(prog->Form2.Imprimer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(prog->Compte_rendu.Enregistrer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(prog->Compte_rendu.Imprimer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QVERIFY(prog->Compte_rendu.actions().contains(prog->Compte_rendu.Enregistrer1));
        QVERIFY(prog->Compte_rendu.actions().contains(prog->Compte_rendu.Imprimer1));
    }

    // One page, and what the chart shows changes what is printed.
    void graphe_en_pdf()
    {
        const QDateTime quand(QDate(2026, 12, 26), QTime(9, 30));
        QPrinter p(QPrinter::HighResolution);
        pdf(p, "impulsion.pdf");
        QVERIFY(prog->Form2.imprime_sur(p, QStringLiteral("exercice.korvane"), quand));
        const QByteArray impulsion = contenu("impulsion.pdf");
        QVERIFY(impulsion.startsWith("%PDF-"));
        QCOMPARE(pages_pdf(impulsion), 1);

        prog->Form2.PlandeBodegainetphase1->trigger();
        QPrinter q(QPrinter::HighResolution);
        pdf(q, "bode.pdf");
        QVERIFY(prog->Form2.imprime_sur(q, QStringLiteral("exercice.korvane"), quand));
        const QByteArray bode = contenu("bode.pdf");
        QCOMPARE(pages_pdf(bode), 1);
        QVERIFY(bode != impulsion);

        QPrinter r(QPrinter::HighResolution);
        pdf(r, "absent/graphe.pdf");
        QVERIFY(!prog->Form2.imprime_sur(r, QStringLiteral("exercice.korvane"), quand));
    }

    // Ctrl+P in the graph window: the print dialog, its PDF file chosen.
    void dialogue_vers_un_pdf()
    {
        QWidget& f = prog->Form2;
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const QString nom = QDir::current().filePath("dialogue.pdf");
        bool pdf_offert = false;
        Reponse_unique r([&](QWidget* m) {
            auto* d = qobject_cast<QPrintDialog*>(m);
            QVERIFY(d != nullptr);
            // The last printer of the list is the PDF file.
            for (QComboBox* c : d->findChildren<QComboBox*>()) {
                for (int i = 0; i < c->count(); ++i) {
                    if (!c->itemText(i).contains(QStringLiteral("PDF"))) continue;
                    pdf_offert = true;
                    c->setCurrentIndex(i);
                }
            }
            d->printer()->setOutputFileName(nom);
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->objectName() == QLatin1String("filename")) e->setText(nom);
            d->accept();
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(r.repondu);
        QTRY_VERIFY(r.vue.isNull());
        QVERIFY(pdf_offert);
        QTRY_VERIFY(QFile::exists(nom));
        QCOMPARE(pages_pdf(contenu(nom)), 1);
    }

    void compte_rendu_enregistre_et_relu()
    {
        TCompte_rendu& c = prog->Compte_rendu;
        const QString attendu = c.memo()->toPlainText() + QLatin1Char('\n');
        QVERIFY(attendu.contains(QStringLiteral("Réponse impulsionnelle")));
        QVERIFY(c.enregistre_dans("compte_rendu.txt"));
        QCOMPARE(QString::fromUtf8(contenu("compte_rendu.txt")), attendu);

        // An empty report is an empty file; a line written by hand is kept.
        c.memo()->setPlainText(QStringLiteral("œuvre € à retenir"));
        QVERIFY(c.enregistre_dans("compte_rendu.txt"));
        QCOMPARE(contenu("compte_rendu.txt"), QByteArray("\xC5\x93uvre \xE2\x82\xAC \xC3\xA0 retenir\n"));
        c.efface();
        QVERIFY(c.enregistre_dans("vide.txt"));
        QCOMPARE(contenu("vide.txt"), QByteArray());

        QStringList messages;
        Reponse_unique r([&](QWidget* m) {
            if (auto* b = qobject_cast<QMessageBox*>(m)) messages << b->text();
            static_cast<QDialog*>(m)->accept();
        });
        bool resultat = true;
        QTimer::singleShot(0, &c, [&] { resultat = c.enregistre_dans("absent/compte_rendu.txt"); });
        QTRY_VERIFY(!resultat);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QStringLiteral("compte_rendu.txt")));
    }

    void compte_rendu_en_pdf()
    {
        for (int i = 0; i < 200; ++i) prog->Compte_rendu.ajoute_ligne("ligne du compte rendu");
        QPrinter p(QPrinter::HighResolution);
        pdf(p, "compte_rendu.pdf");
        QVERIFY(prog->Compte_rendu.imprime_sur(p, QStringLiteral("Compte Rendu")));
        const QByteArray d = contenu("compte_rendu.pdf");
        QVERIFY(d.startsWith("%PDF-"));
        QVERIFY(pages_pdf(d) > 1);  // 200 more lines than a page holds
    }
};

QTEST_MAIN(TestImpression)
#include "test_impression.moc"
