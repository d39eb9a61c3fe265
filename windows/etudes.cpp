// SPDX-License-Identifier: GPL-3.0-or-later
// The study's file in the windows: the file dialogs, the question before a
// change is lost, the title with its "*", and the study taken from and put
// back into the windows' controls.
#include "windows/etudes.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "windows/erreur_es.h"
#include "windows/programme.h"
#include "windows/reglages_fenetres.h"
#include "windows/schema_boucle.h"
#include "windows/texte_qt.h"

namespace {

// Moves a study between its file and the windows' controls, and works out whether it has unsaved
// changes. No flag records an edit: capture reads the controls into an Etude_fichier, and modifiee
// compares it with reference, the content last started from, loaded or saved. A new or opened
// study goes through applique, recalcule and a second capture, in that order, because the
// computation may rewrite texts. Saving ends in enregistre_dans, where chemin_ and reference move
// once the write has succeeded.
const QString filtre_etudes = QStringLiteral("Études Korvane (*.korvane)");

// The path in the platform's file-name encoding, as the file functions and recentes_ take it;
// remplit_menu_recentes turns it back with decodeName.
std::string octets_du_chemin(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

QLineEdit* edit_du_champ(TKorvane& k, Champ c)
{
    switch (c) {
    case Champ::retard_txt: return k.retard_txt;
    case Champ::numsys: return k.numsys;
    case Champ::densys: return k.densys;
    case Champ::numcor: return k.numcor;
    case Champ::dencor: return k.dencor;
    case Champ::numret: return k.numret;
    case Champ::denret: return k.denret;
    }
    // Reached only by a value with no case above.
    return k.numcor;
}

}  // namespace

TEtudes::TEtudes(Programme& programme_) : programme(programme_) {}

QWidget* TEtudes::fenetre() const { return &programme.Korvane; }

// Reads the controls afresh at each call and changes nothing. As inconnues is copied from
// reference, it cannot by itself make modifiee report a change.
Etude_fichier TEtudes::capture() const
{
    TReglages_fenetres reglages(programme.Form3, programme.Form8);
    Etude_fichier e = capture_etude(programme.etude, programme.Korvane, reglages, programme.parametres);
    // Kept from the file, so that they are written back.
    e.inconnues = reference.inconnues;
    return e;
}

// Fills the controls and the program's state, and no more: the path, the reference, the
// computation and the title are left to the caller.
void TEtudes::applique(const Etude_fichier& e)
{
    TKorvane& k = programme.Korvane;
    // The index in champs is the value of the Champ itself, so the order of the enumerators
    // decides which edit gets which text.
    for (std::size_t c = 0; c < nb_champs; ++c)
        edit_du_champ(k, static_cast<Champ>(c))->setText(en_qstring(e.champs[c].octets, e.champs[c].originaux));
    TEtude& etude = programme.etude;
    etude.boucle_fermee = e.boucle_fermee ? 1 : 0;
    // Schema and image_BF are set to opposite visibilities, so the picture follows the state of
    // the loop.
    k.Schema->setVisible(!e.boucle_fermee);
    k.image_BF->setVisible(e.boucle_fermee);
    etude.vue = e.vue;
    etude.nb_pts = e.nb_pts;
    etude.nb_affiches = e.nb_pts;
    etude.methode = e.methode;
    // Through the menu's own switch, so that a range window shown gives its
    // place to the other mode's.
    if (e.mode_reglage != etude.mode_reglage) {
        // Both calls end in passe_en_mode, which stores the mode, updates the two menu items and
        // emits mode_change. A mode other than reglage_manuel is taken as automatic.
        if (e.mode_reglage == reglage_manuel)
            programme.Form2.ModemanuelClick();
        else
            programme.Form2.Modenormal1Click();
    }
    QScrollBar* barres[] = {programme.Form3.ScrollBar1, programme.Form3.ScrollBar2, programme.Form3.ScrollBar3};
    // QScrollBar clamps to its range: a stored value beyond an end puts the bar at that end.
    for (std::size_t b = 0; b < 3; ++b) barres[b]->setValue(e.barres[b]);
    TReglages_fenetres reglages(programme.Form3, programme.Form8);
    for (std::size_t p = 0; p < 3; ++p) reglages.fixe_texte(static_cast<Plage>(p), e.plages[p]);
    remplit_table(programme.parametres, e);
}

// Until this has run, reference is a default study, and modifiee would compare the controls with
// that instead of the start-up state.
void TEtudes::demarre()
{
    reference = capture();
    actualise();
}

// Compares contents, not history: a character typed and then deleted leaves the study unchanged
// again.
bool TEtudes::modifiee() const { return !(capture() == reference); }

QString TEtudes::nom() const
{
    return chemin_.isEmpty() ? QStringLiteral("Nouvelle étude") : QFileInfo(chemin_).fileName();
}

void TEtudes::actualise()
{
    const bool changee = modifiee();
    // A changed file a.korvane gives "a.korvane* — Korvane"; a changed study without a file gives
    // "Nouvelle étude* — Korvane".
    const QString etoile = changee ? QStringLiteral("*") : QString();
    // A new study that nobody changed keeps the program's own caption.
    if (chemin_.isEmpty() && !changee)
        programme.Korvane.setWindowTitle(QStringLiteral("Korvane"));
    else
        programme.Korvane.setWindowTitle(QStringLiteral("%1%2 — Korvane").arg(nom(), etoile));
}

// True only allows the caller to replace the study or leave it; nothing is discarded here.
bool TEtudes::peut_quitter_l_etude()
{
    if (!modifiee()) return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Korvane"),
                         QStringLiteral("Enregistrer les modifications de « %1 » ?").arg(nom()), QMessageBox::NoButton,
                         fenetre());
    question.setObjectName(QStringLiteral("question_enregistrer"));
    QPushButton* oui = question.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    oui->setObjectName(QStringLiteral("Enregistrer"));
    QPushButton* non = question.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    non->setObjectName(QStringLiteral("Ne_pas_enregistrer"));
    QPushButton* annuler = question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    annuler->setObjectName(QStringLiteral("Annuler"));
    question.setDefaultButton(oui);
    // Escape and the close box count as Annuler, so dismissing the question reaches the last
    // return and the study stays.
    question.setEscapeButton(annuler);
    question.exec();
    if (question.clickedButton() == non) return true;
    // The result of the save is passed on: a cancelled file dialog or a failed write also keeps
    // the study in place.
    if (question.clickedButton() == oui) return enregistre();
    return false;
}

void TEtudes::nouvelle()
{
    if (!peut_quitter_l_etude()) return;
    // The start-up study; the view, the points and the method are the
    // preferences' and stay.
    Etude_fichier depart;
    depart.vue = programme.etude.vue;
    depart.nb_pts = programme.etude.nb_pts;
    depart.methode = programme.etude.methode;
    applique(depart);
    chemin_.clear();
    // Drops the inconnues of the previous file before the next capture, which copies them from
    // reference; otherwise they would be written into the new study's file.
    reference = Etude_fichier{};
    programme.recalcule();
    // Replaces the blank reference with what the controls hold after the computation, so the new
    // study starts without a "*".
    reference = capture();
    actualise();
}

void TEtudes::ouvre_choisie()
{
    if (!peut_quitter_l_etude()) return;
    // Starts in the folder of the current study, or in the working directory when it has no file
    // yet.
    QFileDialog dialogue(fenetre(), QStringLiteral("Ouvrir une étude"),
                         chemin_.isEmpty() ? QDir::currentPath() : QFileInfo(chemin_).absolutePath(), filtre_etudes);
    dialogue.setObjectName(QStringLiteral("dialogue_ouvrir"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    ouvre(dialogue.selectedFiles().constFirst());
}

bool TEtudes::ouvre(const QString& chemin)
{
    // Made absolute at once, so that the path kept and the recent entry do not depend on a later
    // change of working directory.
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    const Lecture_etude lecture = ouvre_etude(octets_du_chemin(absolu));
    if (!lecture.reussie) {
        QMessageBox boite(QMessageBox::Warning, QStringLiteral("Korvane"),
                          QString::fromStdString(message_etude_illisible(QFileInfo(chemin).fileName().toStdString(), lecture)),
                          QMessageBox::Ok, fenetre());
        boite.setObjectName(QStringLiteral("etude_illisible"));
        boite.setDetailedText(absolu);
        boite.exec();
        return false;
    }
    applique(lecture.etude);
    chemin_ = absolu;
    // Needed before the capture below, which takes the inconnues from reference: this hands it
    // those of the file just read.
    reference = lecture.etude;
    note_recente(absolu);
    programme.recalcule();
    // The computation writes back the texts it accepted; that is not a change
    // of the user's.
    reference = capture();
    actualise();
    // The study is already in place here: a warning informs the user but the opening still counts
    // as successful.
    if (!lecture.avertissement.empty()) {
        QMessageBox boite(QMessageBox::Information, QStringLiteral("Korvane"),
                          QStringLiteral("« %1 » : %2")
                              .arg(QFileInfo(absolu).fileName(), QString::fromStdString(lecture.avertissement)),
                          QMessageBox::Ok, fenetre());
        boite.setObjectName(QStringLiteral("etude_plus_recente"));
        boite.exec();
    }
    return true;
}

bool TEtudes::enregistre()
{
    if (chemin_.isEmpty()) return enregistre_sous();
    return enregistre_dans(chemin_);
}

bool TEtudes::enregistre_sous()
{
    QFileDialog dialogue(fenetre(), QStringLiteral("Enregistrer l'étude sous"),
                         chemin_.isEmpty() ? QDir::current().filePath(QStringLiteral("etude.korvane")) : chemin_,
                         filtre_etudes);
    dialogue.setObjectName(QStringLiteral("dialogue_enregistrer"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // Added when the name typed has no suffix: "essai" becomes "essai.korvane", while "essai.txt"
    // stays as typed.
    dialogue.setDefaultSuffix(QStringLiteral("korvane"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
    return enregistre_dans(dialogue.selectedFiles().constFirst());
}

bool TEtudes::enregistre_dans(const QString& chemin)
{
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    // One capture serves both the write and the new reference, so later comparisons are made with
    // exactly what was given to the file.
    const Etude_fichier e = capture();
    const Resultat_fichier r = enregistre_etude(octets_du_chemin(absolu), e);
    // On failure the path and the reference keep their values, so unsaved changes still count as
    // unsaved.
    if (!r.reussi) {
        montre_erreur_es(fenetre(), QFileInfo(absolu).fileName(), r.raison);
        return false;
    }
    chemin_ = absolu;
    reference = e;
    note_recente(absolu);
    actualise();
    return true;
}

void TEtudes::fixe_recentes(const std::vector<std::string>& recentes)
{
    recentes_ = recentes;
    remplit_menu_recentes();
}

void TEtudes::note_recente(const QString& chemin)
{
    note_etude_recente(recentes_, octets_du_chemin(chemin));
    remplit_menu_recentes();
}

void TEtudes::remplit_menu_recentes()
{
    QStringList chemins;
    // The menu is rebuilt whole from recentes_, in the same order, with the stored bytes decoded
    // back into displayable paths.
    for (const std::string& r : recentes_) chemins << QFile::decodeName(QByteArray::fromStdString(r));
    programme.Korvane.fixe_etudes_recentes(chemins);
}
