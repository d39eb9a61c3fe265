// SPDX-License-Identifier: GPL-3.0-or-later
// The input/output error message box.
#include "windows/erreur_es.h"

#include <QMessageBox>

// Blocks in a modal box until the user closes it; the two-argument arg fills both places in one
// pass, so a "%1" in the file's name stays literal.
void montre_erreur_es(QWidget* parent, const QString& fichier, const std::string& raison)
{
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("korvane"),
                      QStringLiteral("Erreur d'entrée/sortie\n%1 : %2").arg(fichier, QString::fromStdString(raison)),
                      QMessageBox::Ok, parent);
    boite.setObjectName(QStringLiteral("erreur_es"));
    boite.exec();
}
