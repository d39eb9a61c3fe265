// Report window TCompte_rendu: the memo etat that holds the report lines.
#pragma once

#include <QTextCursor>
#include <QWidget>

#include "engine/ports.h"

class QPlainTextEdit;

class TCompte_rendu : public QWidget, public Rapport {
    Q_OBJECT
public:
    explicit TCompte_rendu(QWidget* parent = nullptr);

    // Rapport
    void efface() override;
    void ajoute_ligne(const std::string& ligne) override;

    void FormResize();

    QPlainTextEdit* etat = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void termine_ecriture();

    int nb_lignes = 0;  // lines written since the last efface
    QTextCursor fin;    // at the end of the memo while lines are being written, null otherwise
};
