// SPDX-License-Identifier: GPL-3.0-or-later
// Syntax error dialog TBtnBottomDlg: its widgets over the core's dialog state, and the modal loop the check waits in.
#include "windows/fenetre_erreur_syntaxe.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "windows/boites_aide.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

TBtnBottomDlg::TBtnBottomDlg(Table_parametres& parametres, QWidget* parent) : QDialog(parent), Dialogue_etat(parametres)
{
    setObjectName(QStringLiteral("BtnBottomDlg"));
    setWindowTitle(QStringLiteral("Erreur de syntaxe"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(282, 158);
    setFont(police_ms_sans(11, true));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 265, 57);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    erreur = new QLabel(QStringLiteral("erreur"), this);
    erreur->setObjectName(QStringLiteral("erreur"));
    erreur->setGeometry(16, 16, 241, 41);
    erreur->setWordWrap(true);
    erreur->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    erreur->setTextFormat(Qt::PlainText);
    // Announced with its text, the message itself; only what it is goes here.
    erreur->setAccessibleDescription(QStringLiteral("message d'erreur"));

    Label1 = new QLabel(en_qstring(Etat_dialogue::invite_correction), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 72, 146, 13);
    Label1->setTextFormat(Qt::PlainText);

    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 96, 153, 20);
    Edit1->setMaxLength(255);
    Edit1->setAccessibleName(QStringLiteral("texte à corriger"));
    Label1->setBuddy(Edit1);

    OKBtn = new QPushButton(QIcon(image_coche(16)), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(208, 124, 65, 27);
    OKBtn->setFont(police_times(11));
    OKBtn->setDefault(true);
    OKBtn->setAccessibleDescription(QStringLiteral("valider le texte"));

    Parametre = new QPushButton(QStringLiteral("Définir un paramètre"), this);
    Parametre->setObjectName(QStringLiteral("Parametre"));
    Parametre->setGeometry(8, 124, 113, 27);
    Parametre->setFont(police_times(11));
    Parametre->setAutoDefault(false);
    Parametre->setAccessibleDescription(QStringLiteral("donner une valeur à la lettre inconnue"));
    Parametre->hide();

    connect(OKBtn, &QPushButton::clicked, this, &TBtnBottomDlg::OKBtnClick);
    connect(Parametre, &QPushButton::clicked, this, &TBtnBottomDlg::ParametreClick);
}

void TBtnBottomDlg::montre_etat()
{
    QString message = en_qstring(etat.message, etat.originaux);
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    erreur->setText(message);
    Label1->setText(en_qstring(etat.legende));
    // The value prompt is longer than the design width: the label grows to the right.
    Label1->resize(std::clamp(Label1->sizeHint().width(), 146, width() - 16), Label1->height());
    Edit1->setText(en_qstring(etat.edition, etat.originaux));
    Parametre->setVisible(etat.parametre_visible);
}

void TBtnBottomDlg::lit_edition() { etat.fixe_edition(en_octets(Edit1->text())); }

void TBtnBottomDlg::termine()
{
    fin_programme = true;
    // Ends the modal loop itself, rather than counting on the application's
    // exit to end nested loops too.
    if (isVisible()) done(QDialog::Rejected);
}

void TBtnBottomDlg::montre_modal()
{
    if (fin_programme) throw Fin_programme();
    montre_etat();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect cadre = frameGeometry();
        move(ecran->availableGeometry().center() - QPoint(cadre.width() / 2, cadre.height() / 2) +
             (pos() - cadre.topLeft()));
    }
    OKBtn->setFocus();
    exec();
    // Closed by its buttons or its close box, the dialog hands back its text.
    // Closed by termine, the computation it held must not go on; nor when its
    // loop was ended from outside with the dialog still up, since the check
    // would only show it again.
    if (fin_programme || isVisible()) {
        hide();
        throw Fin_programme();
    }
}

void TBtnBottomDlg::OKBtnClick()
{
    lit_edition();
    const bool fermer = etat.OKBtnClick();
    if (etat.montrer_parametres) {
        etat.montrer_parametres = false;
        emit parametre_defini();
    }
    montre_etat();
    if (!fermer) {
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    accept();
}

void TBtnBottomDlg::ParametreClick()
{
    if (etat.mode_valeur()) return;
    lit_edition();
    etat.ParametreClick();
    montre_etat();
    update();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TBtnBottomDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    emit visibilite_changee(true);
}

void TBtnBottomDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit visibilite_changee(false);
}

void TBtnBottomDlg::reject()
{
    // The close box, Escape: in value mode the value is given up and the
    // check gets back the formula it showed.
    if (etat.mode_valeur())
        etat.ferme_autrement();
    else
        lit_edition();
    montre_etat();
    QDialog::reject();
}
