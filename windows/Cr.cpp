// Report window: the memo etat, its resize rule, and the Rapport port over it.
#include "windows/Cr.h"

#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

// Below this the memo would not even show its scroll bar and one line.
constexpr int largeur_min_memo = 40;
constexpr int hauteur_min_memo = 30;

}  // namespace

TCompte_rendu::TCompte_rendu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Compte_rendu"));
    setWindowTitle(QStringLiteral("Compte Rendu"));
    move(635, 112);
    resize(233, 241);

    etat = new QPlainTextEdit(this);
    etat->setObjectName(QStringLiteral("etat"));
    etat->setAccessibleName(QStringLiteral("compte rendu du calcul"));
    etat->setGeometry(16, 16, 193, 177);
    etat->setFont(police_times(11));
    etat->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    etat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    etat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    etat->verticalScrollBar()->setAccessibleName(QStringLiteral("défilement du compte rendu"));
}

void TCompte_rendu::efface()
{
    etat->clear();
    // The report is rewritten at every computation: an undo history of old
    // reports would only grow.
    etat->document()->clearUndoRedoStacks();
    nb_lignes = 0;
}

void TCompte_rendu::ajoute_ligne(const std::string& ligne)
{
    QTextCursor curseur(etat->document());
    curseur.movePosition(QTextCursor::End);
    // The first line after efface goes into the memo's one empty block, so
    // that a leading empty line is kept as a line of its own.
    if (nb_lignes > 0 || !etat->document()->isEmpty())
        curseur.insertBlock();
    curseur.insertText(en_qstring(ligne));
    ++nb_lignes;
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
