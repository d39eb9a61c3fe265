// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's Qt model: a view of the parameter table through its change notices.
#pragma once

#include <QAbstractTableModel>

#include "parameters/parametres.h"

// Model rows are the parameter rows 1 to n of the table (model row = table
// row - 1); the table's title row is the horizontal header. Every read goes
// to the table, which holds the only copy of the parameters.
class Modele_parametres : public QAbstractTableModel, private Observateur_table {
    Q_OBJECT
public:
    explicit Modele_parametres(Table_parametres& table, QObject* parent = nullptr);
    ~Modele_parametres() override;

    static int rangee_table(int rangee_modele) { return rangee_modele + 1; }
    static int rangee_modele(int rangee_table) { return rangee_table - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The table asks for this single cell to be selected (a row just added).
    void selection_demandee(const QModelIndex& cellule);

private:
    void rangees_a_inserer(int premiere, int derniere) override;
    void rangees_inserees(int premiere, int derniere) override;
    void rangees_a_supprimer(int premiere, int derniere) override;
    void rangees_supprimees(int premiere, int derniere) override;
    void cellule_changee(int rangee, int colonne) override;
    void table_a_reinitialiser() override;
    void table_reinitialisee() override;
    void selection_changee(int rangee, int colonne) override;

    Table_parametres& table;
};
