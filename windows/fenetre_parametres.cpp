// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter window TParam_Form: the grid over the parameter table, the entry edit, "<-", the red cross, "Mise à jour",
// "Fermer" and the "Réglage" slider.
#include "windows/fenetre_parametres.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

#include "parameters/edition_parametres.h"
#include "windows/icones.h"
#include "windows/modele_parametres.h"
#include "windows/montre.h"
#include "windows/place_fenetre.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

const QColor gris(192, 192, 192);

// A slider that a notch of the wheel moves by one step, where Qt's own moves
// it by the desktop's scroll lines (three steps) or a page with a modifier.
class Curseur_cran : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        const QPoint angle = e->angleDelta();
        reste += angle.y() != 0 ? angle.y() : angle.x();
        // A fine wheel or a touchpad sends parts of a notch: they add up.
        const int crans = reste / QWheelEvent::DefaultDeltasPerStep;
        reste -= crans * QWheelEvent::DefaultDeltasPerStep;
        if (crans != 0) setValue(value() + crans);
        e->accept();
    }

private:
    int reste = 0;
};

}  // namespace

TParam_Form::TParam_Form(Table_parametres& parametres, QWidget* parent) : QWidget(parent, Qt::Tool), table(parametres)
{
    setObjectName(QStringLiteral("Param_Form"));
    setWindowTitle(QStringLiteral("Paramètres"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, gris);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(police_ms_sans(11));

    modele = new Modele_parametres(table, this);
    tableau = new QTableView(this);
    tableau->setObjectName(QStringLiteral("tableau"));
    tableau->setGeometry(8, 8, 209, 81);
    tableau->setModel(modele);
    tableau->setFont(police_times(11));
    tableau->setAccessibleName(QStringLiteral("tableau des paramètres"));
    tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau->setSelectionMode(QAbstractItemView::ContiguousSelection);
    tableau->setSelectionBehavior(QAbstractItemView::SelectItems);
    tableau->setWordWrap(false);
    QPalette blanc = tableau->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    tableau->setPalette(blanc);
    tableau->verticalHeader()->hide();  // no fixed column
    tableau->verticalHeader()->setMinimumSectionSize(14);
    tableau->verticalHeader()->setDefaultSectionSize(14);
    tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The title row: fixed, as high as the others, and not a way to select a column.
    QHeaderView* titres = tableau->horizontalHeader();
    titres->setFixedHeight(14);
    titres->setSectionsClickable(false);
    titres->setHighlightSections(false);
    titres->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titres->setMinimumSectionSize(10);
    titres->setSectionResizeMode(QHeaderView::Fixed);
    titres->setStretchLastSection(false);
    // A grey fixed row; the style's own margins would cut "Valeurs" in its 44 pixels.
    titres->setStyleSheet(
        QStringLiteral("QHeaderView::section { padding: 0px 1px; background-color: #c0c0c0;"
                       " border: none; border-right: 1px solid #808080;"
                       " border-bottom: 1px solid #808080; }"));
    const int largeurs[] = {34, 44, 102};
    for (int c = 0; c < 3; ++c) tableau->setColumnWidth(c, largeurs[c]);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 96, 137, 22);
    Edit1->setFont(police_times(13));
    Edit1->setMaxLength(255);
    Edit1->setAccessibleName(QStringLiteral("valeur ou commentaire à entrer"));

    add = new QPushButton(QStringLiteral("<-"), this);
    add->setObjectName(QStringLiteral("add"));
    add->setGeometry(152, 96, 25, 20);
    add->setAccessibleDescription(QStringLiteral("entrer le texte dans la rangée choisie"));

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(192, 96, 25, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(QIcon(image_croix_rouge(19)));
    SpeedButton1->setIconSize(QSize(19, 19));
    // A picture only: the caption it does not show is its name and its tooltip.
    SpeedButton1->setAccessibleName(QStringLiteral("Supprimer les paramètres choisis"));
    SpeedButton1->setToolTip(QStringLiteral("Supprimer les paramètres choisis"));

    maj = new QPushButton(QStringLiteral("Mise à jour"), this);
    maj->setObjectName(QStringLiteral("maj"));
    maj->setGeometry(8, 128, 80, 20);
    maj->setAccessibleDescription(QStringLiteral("entrer le texte et recalculer"));

    Button1 = new QPushButton(QStringLiteral("Fermer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(168, 128, 48, 20);
    Button1->setAccessibleDescription(QStringLiteral("fermer la fenêtre des paramètres"));

    // Under everything else, so that the other components keep their places;
    // the window is taller than its design height by this row.
    Label_reglage = new QLabel(QStringLiteral("Réglage"), this);
    Label_reglage->setObjectName(QStringLiteral("Label_reglage"));
    Label_reglage->setGeometry(8, 158, 44, 16);

    reglage = new Curseur_cran(Qt::Horizontal, this);
    reglage->setObjectName(QStringLiteral("reglage"));
    reglage->setGeometry(56, 156, 161, 20);
    reglage->setRange(0, Reglage_parametre::crans);
    reglage->setSingleStep(1);
    reglage->setPageStep(10);
    reglage->setEnabled(false);
    Label_reglage->setBuddy(reglage);
    reglage->setAccessibleName(QStringLiteral("Réglage du paramètre choisi"));
    reglage->setAccessibleDescription(
        QStringLiteral("de dix fois moins à dix fois plus que la valeur qu'avait la rangée choisie, et recalculer"));

    attente = new QTimer(this);
    attente->setSingleShot(true);
    attente->setInterval(0);
    fin_reglage = new QTimer(this);
    fin_reglage->setSingleShot(true);
    fin_reglage->setInterval(300);

    connect(add, &QPushButton::clicked, this, &TParam_Form::addClick);
    connect(maj, &QPushButton::clicked, this, &TParam_Form::majClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TParam_Form::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TParam_Form::OKclick);
    connect(tableau, &QTableView::clicked, this, &TParam_Form::tableauClick);
    // Enter (Return or the keypad's) in the edit; every other key is the edit's.
    connect(Edit1, &QLineEdit::returnPressed, this, &TParam_Form::majClick);
    connect(modele, &Modele_parametres::selection_demandee, this, [this](const QModelIndex& cellule) {
        choisit_cellule(Modele_parametres::rangee_table(cellule.row()), cellule.column());
    });
    connect(reglage, &QSlider::valueChanged, this, &TParam_Form::reglageChange);
    connect(reglage, &QSlider::sliderPressed, this, &TParam_Form::commence_reglage);
    connect(reglage, &QSlider::sliderReleased, this, &TParam_Form::finit_reglage);
    connect(fin_reglage, &QTimer::timeout, this, [this] {
        if (!reglage->isSliderDown()) finit_reglage();
    });
    connect(attente, &QTimer::timeout, this, &TParam_Form::calcul_en_attente);
    connect(tableau->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TParam_Form::suit_choix);
    connect(modele, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& debut, const QModelIndex& fin) {
        const int r = Modele_parametres::rangee_modele(rangee_reglee);
        if (r >= debut.row() && r <= fin.row() && debut.column() <= 1 && fin.column() >= 1)
            valeur_changee(rangee_reglee);
    });
    // A reset table (every row may have changed) clears the selection
    // without a selectionChanged.
    connect(modele, &QAbstractItemModel::modelReset, this, [this] { centre_reglage(choix().haut); });

    // The design height with the slider's row added; a smaller height, as an
    // older preferences file holds, would hide the slider and is not applied.
    setMinimumHeight(reglage->geometry().bottom() + 3);
    applique_place(*this, Place_fenetre{563, 97, 231, 211}, Tenue::entiere);
}

void TParam_Form::montre_parametres() { montre(*this); }

void TParam_Form::montre_si_cache()
{
    if (!isVisible()) montre_parametres();
}

void TParam_Form::fixe_dialogue_visible(bool visible) { dialogue_montre = visible; }

bool TParam_Form::dialogue_visible() const { return dialogue_montre; }

TParam_Form::Choix TParam_Form::choix() const
{
    const QItemSelection selection = tableau->selectionModel()->selection();
    Choix c;
    if (selection.isEmpty()) return c;
    int haut = INT_MAX, bas = -1, gauche = INT_MAX;
    for (const QItemSelectionRange& r : selection) {
        haut = std::min(haut, r.top());
        bas = std::max(bas, r.bottom());
        gauche = std::min(gauche, r.left());
    }
    c.haut = Modele_parametres::rangee_table(haut);
    c.bas = Modele_parametres::rangee_table(bas);
    c.gauche = gauche;
    return c;
}

void TParam_Form::choisit_cellule(int rangee, int colonne)
{
    const QModelIndex i = modele->index(Modele_parametres::rangee_modele(rangee), colonne);
    if (!i.isValid()) return;
    tableau->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    tableau->scrollTo(i);
}

void TParam_Form::addClick() { saisie_parametre(table, en_octets(Edit1->text()).octets, choix().haut); }

void TParam_Form::majClick()
{
    addClick();
    // While the syntax error dialog is up a computation is already waiting in it.
    if (dialogue_visible()) return;
    emit recalcul_demande();
}

void TParam_Form::SpeedButton1Click()
{
    // The computation held in the dialog reads the table: no row goes from under it.
    if (dialogue_visible()) return;
    const Choix c = choix();
    supprime_selection(table, c.haut, c.bas);
    // The selection stays where it was, on the rows that moved up, as a
    // grid's selection does when rows go.
    const int n = table.nb_parametres();
    if (c.haut >= 1 && n >= 1) choisit_cellule(std::min(c.haut, n), c.gauche);
}

void TParam_Form::tableauClick()
{
    const Choix c = choix();
    // A click on a row selects it again: the slider's scale starts afresh
    // around the value the row has now.
    centre_reglage(c.haut);
    if (c.haut < 1) return;
    Edit1->setText(en_qstring(copie_cellule(table, c.gauche, c.haut)));
    Edit1->setFocus();
}

void TParam_Form::OKclick() { hide(); }

void TParam_Form::suit_choix()
{
    const int r = choix().haut;
    if (r != rangee_reglee) centre_reglage(r);
}

void TParam_Form::centre_reglage(int rangee)
{
    rangee_reglee = rangee >= 1 && rangee <= table.nb_parametres() ? rangee : 0;
    echelle.reset();
    if (rangee_reglee != 0) echelle = reglage_de(table.cellule(rangee_reglee, 1));
    const QSignalBlocker silence(reglage);
    reglage->setValue(echelle ? echelle->cran_initial() : 0);
    reglage->setEnabled(echelle.has_value());
}

void TParam_Form::valeur_changee(int rangee)
{
    if (ecrit_reglage || rangee != rangee_reglee) return;
    // A value typed with "<-": the slider shows it on its scale, or starts a
    // new scale around it when it lies outside. A row the table has just
    // added is selected before its value is written: it gets its scale here.
    const std::optional<int> place = echelle ? echelle->cran_de(table.cellule(rangee, 1)) : std::nullopt;
    if (!place) {
        centre_reglage(rangee);
        return;
    }
    const QSignalBlocker silence(reglage);
    reglage->setValue(*place);
}

void TParam_Form::reglageChange(int cran)
{
    if (rangee_reglee < 1 || !echelle) return;
    const std::string texte = texte_reglage(echelle->valeur(cran));
    ecrit_reglage = true;
    saisie_parametre(table, texte, rangee_reglee);
    ecrit_reglage = false;
    // The edit shows the selected cell, as after a click: "Mise à jour" then
    // keeps the tuned value rather than the one copied before.
    if (choix().gauche == 1) Edit1->setText(en_qstring(table.cellule(rangee_reglee, 1)));
    if (dialogue_visible()) return;
    commence_reglage();
    if (!reglage->isSliderDown()) fin_reglage->start();
    if (!attente->isActive()) attente->start();
}

std::optional<Parametre_regle> TParam_Form::parametre_regle() const
{
    if (rangee_reglee < 1 || rangee_reglee > table.nb_parametres() || !echelle) return std::nullopt;
    // The scale's origin is its value at the position it started from.
    return Parametre_regle{table.cellule(rangee_reglee, 0), echelle->valeur(echelle->cran_initial())};
}

void TParam_Form::commence_reglage()
{
    if (en_reglage) return;
    en_reglage = true;
    emit reglage_en_cours(true);
}

void TParam_Form::finit_reglage()
{
    fin_reglage->stop();
    if (!en_reglage) return;
    en_reglage = false;
    emit reglage_en_cours(false);
}

void TParam_Form::calcul_en_attente()
{
    // The dialog may have come up since the move, held by another
    // computation: none starts inside it.
    if (dialogue_visible()) return;
    emit recalcul_demande();
}
