/*
 * Puts up a password prompt whose result stays in the object: the text in the line edit, the
 * button in m_buttonPressed. Both handlers only note their button and hide the window, so the
 * caller can read the two afterwards. No password is compared here.
 */
#include "accounts/PassWAsk.h"

#include "app/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

PassWAsk::PassWAsk(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("PassWAsk"));
    setWindowTitle(QStringLiteral("Enter Password"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setGeometry(20, 14, 46, 46);
    m_canvas1->setPixmap(Pictures::securitylock());
    m_canvas1->setScaledContents(true);
    m_canvas1->setFocusPolicy(Qt::NoFocus);

    m_staticText1 = new QLabel(QStringLiteral("Enter the password to access filename:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(78, 14, 202, 36);
    m_staticText1->setWordWrap(true);

    m_textField1 = new QLineEdit(this);
    m_textField1->setObjectName(QStringLiteral("TextField1"));
    m_textField1->setGeometry(90, 54, 120, 22);
    m_textField1->setEchoMode(QLineEdit::Password);
    // Set by hand so that assistive tools announce a short name instead of the long prompt in the
    // buddy label.
    m_textField1->setAccessibleName(QStringLiteral("Password"));
    m_staticText1->setBuddy(m_textField1);

    // The pair is centred: 64 + 80 + 12 + 80 + 64 makes the width of 300.
    m_okButton = addButton(QStringLiteral("PushButton1"), QStringLiteral("OK"), {156, 96, 80, 20});
    m_cancelButton =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Cancel"), {64, 96, 80, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &PassWAsk::PushButton1_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PassWAsk::PushButton2_Action);

    setTabOrder(m_textField1, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    m_textField1->setFocus();
}

void PassWAsk::PushButton1_Action()
{
    m_buttonPressed = QStringLiteral("OK");
    // Hiding leaves the object and the typed text in place to be read.
    hide();
}

void PassWAsk::PushButton2_Action()
{
    // The typed text is not cleared, so ButtonPressed() has to be looked at before the text is
    // used.
    m_buttonPressed = QStringLiteral("Cancel");
    hide();
}

} // namespace vostan
