// SPDX-License-Identifier: GPL-3.0-or-later
// Report window TCompte_rendu: the memo etat, its resize rule, the Rapport port over it,
// and the report saved as text or printed.
#include "windows/compte_rendu.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <memory>

#include "files/remplace_fichier.h"
#include "windows/erreur_es.h"
#include "windows/impression.h"

#include "windows/place_fenetre.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

// Below this the memo would not even show its scroll bar and one line.
constexpr int largeur_min_memo = 40;
constexpr int hauteur_min_memo = 30;

}  // namespace

// A tool window: a window of its own even when given an owner.
TCompte_rendu::TCompte_rendu(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Compte_rendu"));
    setWindowTitle(QStringLiteral("Compte Rendu"));
    // The design place is the outer one; applique_place takes the frame off
    // once the platform tells it.
    applique_place(*this, Place_fenetre{635, 112, 233, 241}, Tenue::entiere);

    etat = new QPlainTextEdit(this);
    etat->setObjectName(QStringLiteral("etat"));
    etat->setAccessibleName(QStringLiteral("compte rendu du calcul"));
    etat->setGeometry(16, 16, 193, 177);
    etat->setFont(police_times(11));
    etat->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    etat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    etat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    etat->verticalScrollBar()->setAccessibleName(QStringLiteral("défilement du compte rendu"));

    // The memo keeps its design place, so the two items go in its context
    // menu, after the edit's own, and their keys work in the whole window.
    Enregistrer1 = new QAction(QStringLiteral("Enregistrer…"), this);
    Enregistrer1->setObjectName(QStringLiteral("Enregistrer1"));
    Enregistrer1->setShortcut(QKeySequence::Save);
    Enregistrer1->setShortcutContext(Qt::WindowShortcut);
    Imprimer1 = new QAction(QStringLiteral("Imprimer…"), this);
    Imprimer1->setObjectName(QStringLiteral("Imprimer1"));
    Imprimer1->setShortcut(QKeySequence::Print);
    Imprimer1->setShortcutContext(Qt::WindowShortcut);
    addAction(Enregistrer1);
    addAction(Imprimer1);
    connect(Enregistrer1, &QAction::triggered, this, &TCompte_rendu::Enregistrer1Click);
    connect(Imprimer1, &QAction::triggered, this, &TCompte_rendu::Imprimer1Click);
    etat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(etat, &QWidget::customContextMenuRequested, this, [this](const QPoint& ou) {
        std::unique_ptr<QMenu> menu(etat->createStandardContextMenu(ou));
        menu->setObjectName(QStringLiteral("menu_compte_rendu"));
        menu->addSeparator();
        menu->addAction(Enregistrer1);
        menu->addAction(Imprimer1);
        menu->exec(etat->viewport()->mapToGlobal(ou));
    });
}

void TCompte_rendu::Enregistrer1Click()
{
    QFileDialog dialogue(this, QStringLiteral("Enregistrer le compte rendu"),
                         QDir::current().filePath(QStringLiteral("compte_rendu.txt")),
                         QStringLiteral("Texte (*.txt)"));
    dialogue.setObjectName(QStringLiteral("dialogue_enregistrer_compte_rendu"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    enregistre_dans(dialogue.selectedFiles().constFirst());
}

bool TCompte_rendu::enregistre_dans(const QString& chemin)
{
    ecrit_attente();
    termine_ecriture();
    QString texte = etat->toPlainText();
    if (!texte.isEmpty() && !texte.endsWith(QLatin1Char('\n'))) texte += QLatin1Char('\n');
    const Resultat_fichier r = remplace_fichier(QFile::encodeName(chemin).toStdString(), texte.toStdString());
    if (!r.reussi) montre_erreur_es(this, QFileInfo(chemin).fileName(), r.raison);
    return r.reussi;
}

void TCompte_rendu::Imprimer1Click()
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Compte Rendu"));
    if (!choisit_imprimante(this, imprimante, QStringLiteral("Imprimer le compte rendu"))) return;
    const QLocale francais(QLocale::French, QLocale::France);
    imprime_sur(imprimante, QStringLiteral("Compte Rendu — %1")
                                .arg(francais.toString(QDateTime::currentDateTime(), QStringLiteral("d MMMM yyyy, HH:mm"))));
}

bool TCompte_rendu::imprime_sur(QPrinter& imprimante, const QString& entete)
{
    ecrit_attente();
    termine_ecriture();
    return imprime_texte(imprimante, etat->toPlainText(), entete, *etat);
}

// What the program writes into the memo is not undoable: Ctrl+Z could only
// take a report apart, and the history of every report would only grow. The
// user's own typing stays undoable.
// A hidden window's memo is not laid out, yet each line costs its block and
// its text; a slider drags through hundreds of reports nobody reads.
void TCompte_rendu::efface()
{
    if (!isVisible()) {
        attente.clear();
        effacer = true;
        return;
    }
    ecrit_attente();
    vide_memo();
}

void TCompte_rendu::ajoute_ligne(const std::string& ligne)
{
    if (!isVisible()) {
        attente.push_back(ligne);
        return;
    }
    ecrit_attente();
    ecrit_ligne(ligne);
}

void TCompte_rendu::ecrit_attente()
{
    if (effacer) vide_memo();
    effacer = false;
    for (const std::string& l : attente) ecrit_ligne(l);
    attente.clear();
}

QPlainTextEdit* TCompte_rendu::memo()
{
    ecrit_attente();
    return etat;
}

void TCompte_rendu::showEvent(QShowEvent* event)
{
    ecrit_attente();
    QWidget::showEvent(event);
}

void TCompte_rendu::vide_memo()
{
    termine_ecriture();
    QTextDocument* document = etat->document();
    document->setUndoRedoEnabled(false);
    etat->clear();
    document->setUndoRedoEnabled(true);
    nb_lignes = 0;
}

void TCompte_rendu::ecrit_ligne(const std::string& ligne)
{
    QTextDocument* document = etat->document();
    if (fin.isNull()) {
        // The lines written in one turn of the event loop go in as one edit
        // block: the memo lays them out once, when it is next painted, not
        // line by line (which costs some 40 us a line). The text itself is in
        // the memo at once.
        document->setUndoRedoEnabled(false);
        fin = QTextCursor(document);
        fin.movePosition(QTextCursor::End);
        fin.beginEditBlock();
        QMetaObject::invokeMethod(this, &TCompte_rendu::termine_ecriture, Qt::QueuedConnection);
    }
    // The first line after efface goes into the memo's one empty block, so
    // that a leading empty line is kept as a line of its own.
    if (nb_lignes > 0 || !document->isEmpty()) fin.insertBlock();
    fin.insertText(en_qstring(ligne));
    ++nb_lignes;
}

void TCompte_rendu::termine_ecriture()
{
    if (fin.isNull()) return;
    fin.endEditBlock();
    fin = QTextCursor();
    etat->document()->setUndoRedoEnabled(true);
    // The end of the report holds the results: margins, ranges, title.
    etat->verticalScrollBar()->setValue(etat->verticalScrollBar()->maximum());
}

void TCompte_rendu::FormResize()
{
    // The window's outer size (with its frame, where there is one).
    const QSize exterieur = frameGeometry().size();
    etat->setGeometry(16, 16, std::max(exterieur.width() - 40, largeur_min_memo),
                      std::max(exterieur.height() - 60, hauteur_min_memo));
}

void TCompte_rendu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
