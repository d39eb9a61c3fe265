// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the window tests.
#pragma once

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Types a text key by key, characters outside Latin-1 included, which
// QTest::keyClicks cannot send.
inline void tape(QWidget* cible, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cible, &appui);
        QApplication::sendEvent(cible, &relache);
    }
}

// Counts the events of one type a widget receives: its paints, its shows.
class Compte_evenements : public QObject {
public:
    Compte_evenements(QWidget& cible, QEvent::Type type_) : type(type_) { cible.installEventFilter(this); }
    int fois = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type) ++fois;
        return false;
    }

private:
    QEvent::Type type;
};

// A folder of its own for one test, made the current one while it lives, so
// that the prefkor.txt and korvane.kvx a program writes go there; the test's
// own folder is current again afterwards.
class Dossier_essai {
public:
    Dossier_essai() : retour(QDir::currentPath())
    {
        pret_ = temporaire.isValid() && QDir::setCurrent(temporaire.path());
    }
    ~Dossier_essai() { QDir::setCurrent(retour); }
    Dossier_essai(const Dossier_essai&) = delete;
    Dossier_essai& operator=(const Dossier_essai&) = delete;

    bool pret() const { return pret_; }

private:
    QString retour;
    QTemporaryDir temporaire;
    bool pret_ = false;
};

// Hands each modal window that comes up to `reponse`, once each time it is
// shown. Polled every 10 ms: an answer takes effect later (a key sent from the
// event loop, a dialog that closes after its checks), and on a loaded machine
// the next poll can find the answered window still up; it is not answered
// again until it has been hidden.
class Repondeur_modal : public QObject {
public:
    explicit Repondeur_modal(std::function<void(QWidget*)> reponse_) : reponse(std::move(reponse_))
    {
        connect(&minuterie, &QTimer::timeout, this, &Repondeur_modal::tic);
        minuterie.start(10);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Hide && repondues.remove(objet)) objet->removeEventFilter(this);
        return false;
    }

private:
    void tic()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr || repondues.contains(m)) return;
        repondues.insert(m);
        m->installEventFilter(this);
        connect(m, &QObject::destroyed, this, [this](QObject* o) { repondues.remove(o); });
        reponse(m);
    }

    std::function<void(QWidget*)> reponse;
    QSet<QObject*> repondues;
    QTimer minuterie;
};
