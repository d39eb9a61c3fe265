// SPDX-License-Identifier: GPL-3.0-or-later
// Manual-range window TForm8: the three typed ranges, each frequency as a power of ten.
#include "windows/plages_manuelles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "windows/place_fenetre.h"
#include "windows/polices.h"

// A tool window: given the graph window as owner, it stays above it.
TForm8::TForm8(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Réglages"));
    setFixedSize(223, 169);
    place_par_defaut(*this, {535, 252});

    const auto etiquette = [this](const char* nom, const QString& texte, int gauche, int haut, int pixels) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(QString::fromLatin1(nom));
        l->setFont(police_times(pixels));
        l->move(gauche, haut);
        l->adjustSize();
        return l;
    };
    const auto edition = [this](const char* nom, const QString& accessible, QRect place) {
        auto* e = new QLineEdit(QString::fromLatin1(nom), this);
        e->setObjectName(QString::fromLatin1(nom));
        e->setAccessibleName(accessible);
        e->setFont(police_times(13));
        e->setGeometry(place);
        return e;
    };
    const auto bouton = [this](const char* nom, const QString& texte, const QString& accessible, QRect place) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAccessibleDescription(accessible);
        b->setFont(police_times(11));
        b->setGeometry(place);
        b->setAutoDefault(false);
        return b;
    };

    // The labels "10" are larger and the exponent edits sit above and to the
    // right of them, so that each line reads as ten to the typed power.
    Label1 = etiquette("Label1", QStringLiteral("Temps de simulation"), 8, 24, 13);
    temps = edition("temps", QStringLiteral("temps de simulation en secondes"), {128, 16, 73, 24});
    Label4 = etiquette("Label4", QStringLiteral("S"), 208, 24, 13);
    Label4->setAccessibleDescription(QStringLiteral("secondes"));
    Label2 = etiquette("Label2", QStringLiteral("Fréquence maximale"), 8, 68, 13);
    Label5 = etiquette("Label5", QStringLiteral("10"), 128, 64, 19);
    fmax = edition("fmax", QStringLiteral("exposant de dix de la fréquence maximale en hertz"), {152, 48, 49, 25});
    Label3 = etiquette("Label3", QStringLiteral("Fréquence minimale"), 8, 106, 13);
    Label6 = etiquette("Label6", QStringLiteral("10"), 128, 104, 19);
    fmin = edition("fmin", QStringLiteral("exposant de dix de la fréquence minimale en hertz"), {152, 88, 49, 24});
    Maj = bouton("Maj", QStringLiteral("Mise à jour"), QStringLiteral("recalculer la courbe"), {8, 136, 81, 25});
    OK = bouton("OK", QStringLiteral("Fermer"), QStringLiteral("fermer les réglages manuels"), {160, 136, 57, 25});

    connect(Maj, &QPushButton::clicked, this, &TForm8::MajClick);
    connect(OK, &QPushButton::clicked, this, &TForm8::OKClick);
}

void TForm8::MajClick() { emit recalcul_demande(); }

void TForm8::OKClick() { hide(); }
