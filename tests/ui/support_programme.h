// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in a folder of its own, for the window tests that start
// it: its fixture, the answering of its dialogs, its files read and written.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/place_fenetre.h"
#include "windows/programme.h"
#include "windows/texte_qt.h"

// Answers every modal window that comes up while it lives, each once: a
// message box is recorded and accepted, the other modals go in turn to
// `reponses`, and one left without an answer is closed, so no test can hang.
class Repondeur : public Repondeur_modal {
public:
    explicit Repondeur(std::function<void(QWidget*)> r = {}) : Repondeur(std::vector{std::move(r)}) {}
    explicit Repondeur(std::vector<std::function<void(QWidget*)>> r)
        : Repondeur_modal([this](QWidget* m) { repond(m); }), reponses(std::move(r))
    {
    }

    QStringList messages;
    // The question before a changed study is lost, answered with the button
    // of that name.
    QStringList questions;
    QString reponse_question = QStringLiteral("Ne_pas_enregistrer");
    int autres = 0;

private:
    void repond(QWidget* m)
    {
        if (m->objectName() == QLatin1String("question_enregistrer")) {
            questions << static_cast<QMessageBox*>(m)->text();
            if (auto* b = m->findChild<QAbstractButton*>(reponse_question))
                b->click();
            else
                m->close();
            return;
        }
        if (auto* boite = qobject_cast<QMessageBox*>(m)) {
            messages << boite->text();
            boite->accept();
            return;
        }
        const std::size_t rang = static_cast<std::size_t>(autres++);
        if (rang < reponses.size() && reponses[rang]) {
            reponses[rang](m);
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    }

    std::vector<std::function<void(QWidget*)>> reponses;
};

inline QStringList lignes_fichier(const QString& nom)
{
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texte = QString::fromLatin1(f.readAll());
    if (texte.endsWith(QLatin1String("\r\n"))) texte.chop(2);
    return texte.split(QStringLiteral("\r\n"));
}

inline void ecrit_fichier(const QString& nom, const QStringList& lignes)
{
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : lignes) f.write(l.toLatin1() + "\r\n");
}

inline QStringList places_texte(std::initializer_list<Place_fenetre> places)
{
    QStringList l;
    for (const Place_fenetre& p : places)
        l << QString::number(p.gauche) << QString::number(p.haut) << QString::number(p.largeur)
          << QString::number(p.hauteur);
    return l;
}

inline QRect rect_exterieur(const QWidget& w)
{
    const Place_fenetre p = place_exterieure(w);
    return {p.gauche, p.haut, p.largeur, p.hauteur};
}

inline const char* const marqueur = "-- marqueur du test --";

inline QString message_es(const char* fichier, const char* raison)
{
    return QStringLiteral("Erreur d'entrée/sortie\n%1 : %2")
        .arg(QString::fromLatin1(fichier), QString::fromUtf8(raison));
}

// Ends the test process if what it guards waits for ever (a pipe's open).
struct Garde_blocage {
    Garde_blocage() { ::alarm(30); }
    ~Garde_blocage() { ::alarm(0); }
};

// The event loop until the program ends it; a guard ends it with 1 after 20 s,
// so that no test can hang.
inline int boucle_gardee()
{
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    garde.start(20000);
    return QApplication::exec();
}

// The program and the folder it runs in, made anew for each test function:
// a test class calls ouvre from its init and ferme from its cleanup.
class Essai_programme {
protected:
    std::unique_ptr<Dossier_essai> dossier;
    std::unique_ptr<Programme> prog;

    bool ouvre()
    {
        dossier = std::make_unique<Dossier_essai>();
        return dossier->pret();
    }

    void ferme()
    {
        prog.reset();
        dossier.reset();
    }

    Programme& demarre()
    {
        prog = std::make_unique<Programme>();
        prog->demarre();
        return *prog;
    }

    QStringList rapport() const { return prog->Compte_rendu.memo()->toPlainText().split(QLatin1Char('\n')); }

    // A line the next computation must clear.
    void marque() { prog->Compte_rendu.ajoute_ligne(marqueur); }

    // The report is a whole new one and ends with the chart's main title.
    bool a_recalcule() const
    {
        const QStringList r = rapport();
        return !r.contains(QLatin1String(marqueur)) && r.first().isEmpty() &&
               r.last() == en_qstring(prog->Form2.graphe->TitleText(titre_principal));
    }
};
