/*
 * Builds the support form and carries a request from its fields to the mail server. Each edit of
 * the three texts reruns the check that switches Send on or off; a click on Send checks the
 * address, composes the message and hands it to a worker thread while a nested event loop keeps
 * the window painted. m_sending is the shared state: while it is set, Send stays disabled, a
 * second send returns at once and closing is refused. It has to be cleared before Send is judged
 * again and before the form closes itself.
 */
#include "help/SupportMessage.h"

#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"
#include "help/SupportRequest.h"
#include "platform/DialogSeam.h"
#include "platform/Mailer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <thread>

namespace vostan {

namespace {

// The parent passed to the constructor owns the label and deletes it, so callers may drop the
// pointer.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

} // namespace

SupportMessage::SupportMessage(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("SupportMessage"));
    setWindowTitle(QStringLiteral("Support Request"));
    setModalKind(Qt::ApplicationModal);
    resize(kWidth, kHeight);
    // The children sit at fixed coordinates without a layout, so a smaller window would cut them
    // off: the fields end at x 370 in a width of 390, the buttons at y 398 (376 + 22) in a height
    // of 420.
    setMinimumSize(kWidth, kHeight);

    auto* pad = label(this, "Canvas1", QString(), QRect(20, 20, 46, 46));
    pad->setPixmap(
        Pictures::LedgerPad().scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_intro = label(this, "Label1",
                    QStringLiteral("This form delivers direct to our support inbox so your "
                                   "request is not lost in the bulk of incoming email.  When all "
                                   "three fields are complete, the Send button will enable for "
                                   "sending your message."),
                    QRect(82, 20, 288, 60));
    m_intro->setWordWrap(true);
    m_intro->setFont(smallSystemFont());
    auto* nameLabel = label(this, "Label4", QStringLiteral("Name:"), QRect(20, 90, 50, 20));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameFld"));
    m_name->setGeometry(70, 89, 300, 22);
    nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(QStringLiteral("Name:"));
    auto* addressLabel = label(this, "Label2", QStringLiteral("Email:"), QRect(20, 124, 50, 20));
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("fromAddressFld"));
    m_address->setGeometry(70, 123, 300, 22);
    m_address->setPlaceholderText(QStringLiteral("Email Address"));
    addressLabel->setBuddy(m_address);
    m_address->setAccessibleName(QStringLiteral("Email:"));
    auto* bodyLabel =
        label(this, "Label5", QStringLiteral("Request/Comment:"), QRect(20, 156, 150, 20));
    m_body = new QPlainTextEdit(this);
    m_body->setObjectName(QStringLiteral("bodyFld"));
    m_body->setGeometry(20, 184, 350, 176);
    // Tab leaves the text instead of inserting a tab character; otherwise Tab could not get from
    // here to the buttons in the order set below.
    m_body->setTabChangesFocus(true);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bodyLabel->setBuddy(m_body);
    m_body->setAccessibleName(QStringLiteral("Request/Comment:"));

    m_cancel =
        addButton(QStringLiteral("XLBtn"), QStringLiteral("Cancel"), QRect(109, 376, 80, 22));
    m_send = addButton(QStringLiteral("OKBtn"), QStringLiteral("Send"), QRect(201, 376, 80, 22));
    // The fields start empty and no textChanged has fired yet, so the state is set by hand here.
    m_send->setEnabled(false);
    // Return does not send: the window has no default button.
    setCancelButton(m_cancel);

    connect(m_name, &QLineEdit::textChanged, this, [this] { readyToSend(); });
    connect(m_address, &QLineEdit::textChanged, this, [this] { readyToSend(); });
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] { readyToSend(); });
    connect(m_send, &QPushButton::clicked, this, [this] { OKBtn_Action(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { XLBtn_Action(); });

    setTabOrder(m_name, m_address);
    setTabOrder(m_address, m_body);
    setTabOrder(m_body, m_cancel);
    setTabOrder(m_cancel, m_send);
    m_name->setFocus();
}

void SupportMessage::readyToSend()
{
    // The prefix is needed because the member of the same name hides the free function inside the
    // class. Testing m_sending keeps a text change during a send from enabling the button.
    m_send->setEnabled(!m_sending && vostan::readyToSend(m_name->text(), m_address->text(),
                                                         m_body->toPlainText()));
}

void SupportMessage::OKBtn_Action()
{
    if (m_sending)
        return;
    // Blanks around the address are forgiven here; supportMessage trims as well, so the reply
    // address is the text that passed this check.
    if (!isMailAddress(m_address->text().trimmed())) {
        platform::DialogSeam::instance().message(this, mailAddressRefusal(), QString());
        m_address->setFocus();
        return;
    }
    // Message and server are built from the fields before the thread starts, so the worker touches
    // no widget.
    const platform::MailMessage message =
        supportMessage(m_name->text(), m_address->text(), m_body->toPlainText());
    const platform::MailServer server = supportServer();

    // The mail goes out on a thread of its own while this window keeps
    // drawing; the form is locked until the server has answered.
    m_sending = true;
    for (QWidget* control : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_address),
                             static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_send),
                             static_cast<QWidget*>(m_cancel)})
        control->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool sent = false;
    QString error;
    QEventLoop wait;
    // The locals are captured by reference, which holds only because the join below comes before
    // they go out of scope. The quit is queued to the loop's own thread: if the send ends before
    // exec has started, the event waits and is delivered once the loop runs, where a direct call
    // would be lost.
    std::thread mail([&] {
        sent = platform::Mailer::instance().send(server, message, &error);
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Painting and timers go on, while keys and clicks are held back until the loop has ended.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // After the join, sent and error hold the worker's final values and can be read without a
    // lock.
    mail.join();
    QApplication::restoreOverrideCursor();
    m_sending = false;
    // Send is left out of this list: readyToSend decides it from the texts, which works only now
    // that m_sending is false.
    for (QWidget* control : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_address),
                             static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_cancel)})
        control->setEnabled(true);
    readyToSend();

    platform::DialogSeam& seam = platform::DialogSeam::instance();
    if (!sent) {
        // Nothing is lost: the request stays in the form to be sent again.
        seam.message(this, QStringLiteral("The support request could not be sent."), error);
        return;
    }
    seam.message(this, QStringLiteral("Messsage has been sent."), QString());
    // Clearing fires textChanged, so Send is disabled again by the time the form closes.
    m_address->clear();
    m_body->clear();
    m_name->clear();
    close();
}

void SupportMessage::XLBtn_Action()
{
    close();
}

void SupportMessage::closeEvent(QCloseEvent* event)
{
    // The form stays while its request is on the way.
    if (m_sending) {
        event->ignore();
        return;
    }
    DialogBase::closeEvent(event);
}

} // namespace vostan
