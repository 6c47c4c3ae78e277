/*
 * Takes a password twice and, when the entries agree, passes it to setSecurity() for the ledger
 * that is open at that moment. Only the ledger in memory is touched here; the file follows at its
 * next save. The keychain choice travels along as a second string, which is empty when nothing is
 * to be kept. A mismatch is the one outcome of OK that leaves the window open.
 */
#include "accounts/PassWSet.h"
#include "dialogs/DialogFonts.h"

#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "file/LedgerProtection.h"
#include "ledger/OpenLedger.h"
#include "platform/DialogSeam.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

namespace {

// The parent owns the field and deletes it. The echo mode hides what is typed, which is why the
// window asks for the password twice.
QLineEdit* passwordField(QWidget* parent, const char* name, const QRect& place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    return result;
}

} // namespace

PassWSet::PassWSet(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("PassWSet"));
    setWindowTitle(QStringLiteral("Set Password"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    // The label has no text of its own: it carries the picture, which setScaledContents()
    // stretches to the 42 by 46 box.
    m_canvas1 = label(this, "Canvas1", {}, {20, 14, 42, 46});
    m_canvas1->setPixmap(Pictures::securitylock());
    m_canvas1->setScaledContents(true);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_staticText1 =
        label(this, "StaticText1", QStringLiteral("Enter a new password to secure filename."),
              {78, 14, 202, 36});
    m_staticText1->setWordWrap(true);
    m_newPass = passwordField(this, "NewPass", {148, 156, 120, 22});
    m_cancelButton =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Cancel"), {64, 260, 80, 20});
    m_okButton = addButton(QStringLiteral("PushButton1"), QStringLiteral("OK"), {156, 260, 80, 20});
    m_staticText2 =
        label(this, "StaticText2",
              QStringLiteral("If you forget this password you wil not be able to access the data "
                             "stored in this file.\n\nForgotten passwords cannot be retrieved."),
              {78, 54, 202, 90});
    m_staticText2->setWordWrap(true);
    // Works on a copy of the label's font, so the change reaches the label only through setFont().
    // The warning is the longest text here and has to fit a box that ends at 54 + 90 = 144, above
    // the first entry at 156.
    QFont small = m_staticText2->font();
    small = smallerFont(small);
    m_staticText2->setFont(small);
    m_staticText3 = label(this, "StaticText3", QStringLiteral("New Password:"), {36, 157, 100, 20});
    m_staticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_staticText3->setBuddy(m_newPass);
    m_verifyPass = passwordField(this, "VerifyPass", {148, 189, 120, 22});
    m_staticText4 =
        label(this, "StaticText4", QStringLiteral("Verify password:"), {32, 190, 104, 20});
    m_staticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_staticText4->setBuddy(m_verifyPass);
    m_newPass->setAccessibleName(m_staticText3->text());
    m_verifyPass->setAccessibleName(m_staticText4->text());
    m_rememberMe = new QCheckBox(QStringLiteral("Remember password in my keychain"), this);
    m_rememberMe->setObjectName(QStringLiteral("rememberMe"));
    m_rememberMe->setGeometry(20, 222, 260, 20);

    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &PassWSet::PushButton1_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PassWSet::PushButton2_Action);

    setTabOrder(m_newPass, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_verifyPass);
    setTabOrder(m_verifyPass, m_rememberMe);
    m_newPass->setFocus();
}

void PassWSet::PushButton1_Action()
{
    // Passwords compare exactly: two entries that differ in letter case are
    // two different passwords.
    if (m_newPass->text() != m_verifyPass->text()) {
        // Only the second entry is emptied; the first stays, so a slip in the verification means
        // retyping one field. "Ledger" against "ledger" ends here.
        m_verifyPass->clear();
        platform::DialogSeam::instance().message(this, QStringLiteral("Passwords did not match."),
                                                 QString());
        return;
    }
    // Either field would do, since the two are equal by now. Two empty entries are equal as well
    // and pass through as an empty password, which removes the protection.
    const QString password = m_verifyPass->text();
    // With both entries empty this is empty too, whether or not the box is checked.
    const QString keystring = m_rememberMe->isChecked() ? password : QString();
    // The file's encryption and password record change together with the
    // next save, which the changed mark the ledger raises asks for.
    if (LedgerData* books = openBooks())
        setSecurity(*books, password, keystring);
    close();
}

void PassWSet::PushButton2_Action()
{
    close();
}

// Ledger > Security...
void LedgerSecurity_Action()
{
    // The window is not told which ledger it serves; it asks openBooks() when OK is pressed.
    PassWSet::instance().showModal();
}

} // namespace vostan
