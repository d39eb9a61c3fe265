// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's Qt model over the parameter table: rows, cells, titles, and the table's notices turned into the model's
// signals.
#include "windows/modele_parametres.h"

#include "windows/texte_qt.h"

namespace {

// A character typed with no Windows-1252 form is held as the stand-in byte
// 0x81, an invisible control once converted: the grid shows it as the
// replacement character, so that the change is seen, not silent.
QString affiche(const std::string& octets)
{
    QString t = en_qstring(octets);
    t.replace(QChar(0x81), QChar(0xFFFD));
    return t;
}

}  // namespace

Modele_parametres::Modele_parametres(Table_parametres& t, QObject* parent) : QAbstractTableModel(parent), table(t)
{
    table.observe(this);
}

Modele_parametres::~Modele_parametres() { table.cesse_d_observer(this); }

int Modele_parametres::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table.nb_parametres();
}

int Modele_parametres::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Table_parametres::colonnes;
}

QVariant Modele_parametres::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    return affiche(table.cellule(rangee_table(index.row()), index.column()));
}

QVariant Modele_parametres::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= Table_parametres::colonnes) return {};
    return affiche(table.cellule(0, section));
}

Qt::ItemFlags Modele_parametres::flags(const QModelIndex& index) const
{
    // Selectable, never editable in place: all typing goes through the edit.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void Modele_parametres::rangees_a_inserer(int premiere, int derniere)
{
    beginInsertRows(QModelIndex(), rangee_modele(premiere), rangee_modele(derniere));
}

void Modele_parametres::rangees_inserees(int, int) { endInsertRows(); }

void Modele_parametres::rangees_a_supprimer(int premiere, int derniere)
{
    beginRemoveRows(QModelIndex(), rangee_modele(premiere), rangee_modele(derniere));
}

void Modele_parametres::rangees_supprimees(int, int) { endRemoveRows(); }

void Modele_parametres::cellule_changee(int rangee, int colonne)
{
    if (rangee == 0) {
        emit headerDataChanged(Qt::Horizontal, colonne, colonne);
        return;
    }
    const QModelIndex i = index(rangee_modele(rangee), colonne);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void Modele_parametres::table_a_reinitialiser() { beginResetModel(); }

void Modele_parametres::table_reinitialisee() { endResetModel(); }

void Modele_parametres::selection_changee(int rangee, int colonne)
{
    if (rangee < 1) return;
    emit selection_demandee(index(rangee_modele(rangee), colonne));
}
