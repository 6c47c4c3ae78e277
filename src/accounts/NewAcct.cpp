/*
 * Builds a fixed-size prompt for a title and hands the typed text to whichever class list the
 * builder's page panel shows when Add is pressed. The list does the numbering and answers whether
 * it had room; a refusal becomes a message over the builder. Cancel only closes.
 */
#include "accounts/NewAcct.h"

#include "accounts/NewFile.h"
#include "dialogs/FindMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace vostan {

NewAcct::NewAcct(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("NewAcct"));
    setWindowTitle(QStringLiteral("New Account"));
    setFixedSize(kWidth, kHeight);

    m_staticText1 = new QLabel(QStringLiteral("Enter an account title:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(20, 15, 137, 20);

    m_textField1 = new QLineEdit(this);
    m_textField1->setObjectName(QStringLiteral("TextField1"));
    m_textField1->setGeometry(20, 47, 250, 22);
    m_staticText1->setBuddy(m_textField1);
    m_textField1->setAccessibleName(m_staticText1->text());

    // The pair is centred: 70 + 69 + 12 + 69 + 70 makes the width of 290.
    m_cancelButton =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(70, 81, 69, 20));
    m_addButton =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Add"), QRect(151, 81, 69, 20));
    setDefaultButton(m_addButton);
    setCancelButton(m_cancelButton);
    connect(m_addButton, &QPushButton::clicked, this, &NewAcct::PushButton1_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &NewAcct::PushButton2_Action);

    setTabOrder(m_textField1, m_addButton);
    setTabOrder(m_addButton, m_cancelButton);
    m_textField1->setFocus();
}

QString NewAcct::fullGroupMessage()
{
    return QStringLiteral("This account group is full.");
}

QString NewAcct::fullGroupDetail()
{
    return QStringLiteral("Remove an account from it before adding another.");
}

void NewAcct::PushButton1_Action()
{
    const QString title = m_textField1->text();
    bool refused = false;
    NewFile* builder = nullptr;
    // An empty title skips instance(), whose first reach would show a builder. Spaces alone count
    // as a title, since nothing is trimmed. A null list means no refusal.
    if (!title.isEmpty()) {
        builder = &NewFile::instance();
        if (ListClass* list = builder->classList(builder->PagePanel1()->currentIndex()))
            refused = !list->addNewAccount(title);
    }
    close();
    // refused can be true only once builder is set, so the message has a window to stand over. It
    // waits until this dialog has been closed.
    if (refused) {
        FindMessage& message = FindMessage::instance();
        message.StaticText1()->setText(fullGroupMessage());
        message.StaticText2()->setText(fullGroupDetail());
        message.showModal(builder);
    }
}

void NewAcct::PushButton2_Action()
{
    close();
}

} // namespace vostan
