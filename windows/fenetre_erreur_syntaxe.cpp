// Syntax error dialog TBtnBottomDlg: its widgets over the core's dialog state, and the modal loop the check waits in.
#include "windows/fenetre_erreur_syntaxe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "formula/textes.h"
#include "windows/boites_aide.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

// QCoreApplication::exit ends every event loop, the dialog's too, and makes
// any later loop return at once; a loop that returns -1 at once tells it.
bool boucles_arretees()
{
    QEventLoop sonde;
    QTimer::singleShot(0, &sonde, [&sonde] { sonde.exit(0); });
    return sonde.exec() == -1;
}

}  // namespace

TBtnBottomDlg::TBtnBottomDlg(Table_parametres& parametres, QWidget* parent)
    : QDialog(parent), Dialogue_etat(parametres)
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

    Parametre = new QPushButton(QStringLiteral("Definir un Parametre"), this);
    Parametre->setObjectName(QStringLiteral("Parametre"));
    Parametre->setGeometry(8, 124, 113, 27);
    Parametre->setFont(police_times(11));
    Parametre->setAutoDefault(false);
    Parametre->setAccessibleDescription(QStringLiteral("donner une valeur à la lettre inconnue"));
    Parametre->hide();

    connect(OKBtn, &QPushButton::clicked, this, &TBtnBottomDlg::OKBtnClick);
    connect(Parametre, &QPushButton::clicked, this, &TBtnBottomDlg::ParametreClick);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { fin_demandee = true; });
}

void TBtnBottomDlg::fixe_originaux(std::vector<std::string> originaux) { originaux_texte = std::move(originaux); }

const std::vector<std::string>& TBtnBottomDlg::originaux() const { return originaux_texte; }

void TBtnBottomDlg::montre_etat()
{
    QString message = en_qstring(etat.message, originaux_texte);
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    erreur->setText(message);
    Label1->setText(en_qstring(etat.legende));
    // The value prompt is longer than the design width: the label grows to the right.
    Label1->resize(std::clamp(Label1->sizeHint().width(), 146, width() - 16), Label1->height());
    Edit1->setText(en_qstring(etat.edition, originaux_texte));
    Parametre->setVisible(etat.parametre_visible);
}

void TBtnBottomDlg::lit_edition()
{
    Texte_saisi t = en_octets(Edit1->text());
    // Only the characters the text holds now stand behind its stand-in bytes.
    etat.edition = std::move(t.octets);
    coupe_texte(etat.edition);
    originaux_texte = std::move(t.originaux);
}

void TBtnBottomDlg::montre_modal()
{
    if (fin_demandee || QCoreApplication::closingDown()) throw Fin_programme();
    montre_etat();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect cadre = frameGeometry();
        move(ecran->availableGeometry().center() - QPoint(cadre.width() / 2, cadre.height() / 2) +
             (pos() - cadre.topLeft()));
    }
    OKBtn->setFocus();
    ferme = false;
    exec();
    // Closed by its buttons or its close box, the dialog hands back its text;
    // returned from a loop the application ended, it must not be shown again.
    if (!ferme || fin_demandee || QCoreApplication::closingDown() || boucles_arretees()) {
        hide();
        throw Fin_programme();
    }
}

void TBtnBottomDlg::OKBtnClick()
{
    const bool valeur = etat.mode_valeur();
    lit_edition();
    const bool fermer = etat.OKBtnClick();
    // Back to the formula, its own characters with it; still on the value,
    // those just read stay.
    if (valeur && !etat.mode_valeur()) originaux_texte = originaux_sauves;
    if (etat.montrer_parametres) {
        etat.montrer_parametres = false;
        if (montre_parametres_si_cache) montre_parametres_si_cache();
    }
    montre_etat();
    if (!fermer) {
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    ferme = true;
    accept();
}

void TBtnBottomDlg::ParametreClick()
{
    if (etat.mode_valeur()) return;
    lit_edition();
    originaux_sauves = originaux_texte;
    etat.ParametreClick();
    originaux_texte.clear();
    montre_etat();
    update();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TBtnBottomDlg::reject()
{
    // The close box, Escape: in value mode the value is given up and the
    // check gets back the formula it showed.
    if (etat.mode_valeur()) {
        etat.ferme_autrement();
        originaux_texte = originaux_sauves;
    } else {
        lit_edition();
    }
    montre_etat();
    ferme = true;
    QDialog::reject();
}
