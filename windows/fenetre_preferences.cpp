// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences window Tprefs: three editable combo boxes whose texts are the
// preferences, the time responses' method, and "OK", which saves them and
// closes only once they are saved.
#include "windows/fenetre_preferences.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "windows/place_fenetre.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

std::string octets(const QComboBox* c) { return en_octets(c->currentText()).octets; }

// The item that matches is made current too, so that the open list shows it.
void fixe_texte(QComboBox* c, const std::string& texte)
{
    const QString t = en_qstring(texte);
    c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(t);
}

}  // namespace

Tprefs::Tprefs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prefs"));
    setWindowTitle(QStringLiteral("Préférences"));
    setModal(true);
    // 455 x 261 outside; the controls never leave this client area.
    setMinimumSize(447, 234);
    resize(447, 234);
    place_par_defaut(*this, {230, 97});
    setFont(police_ms_sans(14));

    const auto etiquette = [this](const char* nom, const QString& texte, int gauche, int haut) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(QString::fromLatin1(nom));
        l->move(gauche, haut);
        l->adjustSize();
        return l;
    };
    // Editable: the user picks an item or types any text; a typed text is
    // never added to the items.
    const auto liste = [this](const char* nom, const QString& accessible, QStringList items, const QString& texte,
                              int haut) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setAccessibleName(accessible);
        c->setEditable(true);
        c->lineEdit()->setAccessibleName(accessible);
        c->setInsertPolicy(QComboBox::NoInsert);
        // The completer would match a typed text to an item whatever its case
        // and rewrite it ("virgule" to "Virgule") when the field is left.
        c->setCompleter(nullptr);
        c->addItems(items);
        c->setGeometry(296, haut, 145, c->sizeHint().height());
        c->setCurrentIndex(static_cast<int>(items.indexOf(texte)));
        return c;
    };

    Label1 = etiquette("Label1", QStringLiteral("&Séparation des décimales des abscisses"), 16, 16);
    Separation = liste("Separation", QStringLiteral("séparation des décimales des abscisses"),
                       {QStringLiteral("Virgule"), QStringLiteral("Point")}, QStringLiteral("Virgule"), 8);
    Label1->setBuddy(Separation);
    Label2 = etiquette("Label2", QStringLiteral("Nombre de points calculés"), 112, 56);
    nb_pts = liste("nb_pts", QStringLiteral("nombre de points calculés"),
                   {QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1000")},
                   QStringLiteral("500"), 48);
    Label2->setBuddy(nb_pts);  // a combo box is named by its label's relation under Linux
    Label3 = etiquette("Label3", QStringLiteral("Afficher la date"), 192, 96);
    Dateok_menu = liste("Dateok_menu", QStringLiteral("afficher la date sur le graphe"),
                        {QStringLiteral("Oui"), QStringLiteral("Non")}, QStringLiteral("Oui"), 88);
    Label3->setBuddy(Dateok_menu);

    // Wider than the others, for its longer item; its label ends where the others end.
    Label4 = etiquette("Label4", QStringLiteral("Réponses temporelles"), 0, 136);
    Reponses = new QComboBox(this);
    Reponses->setObjectName(QStringLiteral("Reponses"));
    Reponses->setAccessibleName(QStringLiteral("méthode des réponses temporelles"));
    Reponses->addItems({en_qstring(reponses_exactes), en_qstring(reponses_differences)});
    Reponses->setGeometry(216, 128, 225, Reponses->sizeHint().height());
    Reponses->setCurrentIndex(0);
    Label4->move(208 - Label4->width(), 136);
    Label4->setBuddy(Reponses);

    // Not the default button: Enter in a combo box does not save.
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setAccessibleDescription(QStringLiteral("enregistrer les préférences et fermer"));
    OK->setGeometry(336, 184, 89, 33);
    OK->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, &Tprefs::OKClick);
}

std::string Tprefs::texte_dateok() const { return octets(Dateok_menu); }

std::string date_heure_affichee(const QDateTime& moment, const QLocale& locale)
{
    const Texte_saisi texte = en_octets(locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                        locale.toString(moment.time(), QLocale::LongFormat));
    // A character with no Windows-1252 form would reach the chart as a
    // stand-in byte; the numeric form reads the same in every language.
    if (!texte.originaux.empty()) return en_octets(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))).octets;
    return texte.octets;
}

// The default locale is the system's unless the program chose another.
std::string Tprefs::date_heure() const
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    const qint64 seconde = maintenant.toSecsSinceEpoch();
    const QLocale locale;
    if (seconde != seconde_datee || locale != locale_datee) {
        seconde_datee = seconde;
        locale_datee = locale;
        date_datee = date_heure_affichee(maintenant, locale);
    }
    return date_datee;
}

void Tprefs::lit_textes(Preferences& prefs) const
{
    prefs.Separation = octets(Separation);
    prefs.nb_pts = octets(nb_pts);
    prefs.Dateok_menu = octets(Dateok_menu);
    prefs.Reponses = methode();
}

Methode_temporelle Tprefs::methode() const
{
    return Reponses->currentIndex() == 1 ? Methode_temporelle::differences : Methode_temporelle::exacte;
}

void Tprefs::fixe_textes(const Preferences& prefs)
{
    fixe_texte(Separation, prefs.Separation);
    fixe_texte(nb_pts, prefs.nb_pts);
    fixe_texte(Dateok_menu, prefs.Dateok_menu);
    Reponses->setCurrentIndex(prefs.Reponses == Methode_temporelle::differences ? 1 : 0);
}

void Tprefs::OKClick() { emit sauvegarde_demandee(); }
