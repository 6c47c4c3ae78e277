/*
 * Builds a fixed-size window of icon and two labels, then puts one of two button sets on it. The
 * OK button of a plain message closes the window. The buttons of a question only record an answer
 * and hide it, so the caller can still read the answer once showModal returns, and closes the
 * window afterwards.
 */
#include "dialogs/MessageFrame.h"

#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"

#include <QLabel>
#include <QPushButton>

namespace vostan {
namespace {

// Both lines run from 107 to 429 (107 + 322), the right edge of the default button (351 + 78).
QLabel* textLine(QWidget* parent, const QString& name, const QString& text, int top, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(107, top, 322, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

MessageFrame::MessageFrame(const MessageLayout& layout, QWidget* parent) : DialogBase(parent)
{
    // A title for the window list and assistive tools, though the sheet
    // shows none of its own.
    setWindowTitle(QStringLiteral("Vostan"));
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(24, 17, 64, 64);
    m_canvas->setPixmap(Pictures::Vostan64());
    m_canvas->setScaledContents(true);
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas->setAccessibleName(QStringLiteral("Vostan"));

    m_headline = textLine(this, QStringLiteral("StaticText1"), layout.headline, layout.headlineTop,
                          layout.headlineHeight);
    m_detail = textLine(this, QStringLiteral("StaticText2"), layout.detail, layout.detailTop,
                        layout.detailHeight);

    Event_Open();
}

void MessageFrame::Event_Open()
{
    // The 10 is in layout pixels, as controlFont takes it. The font name is read here, so a name
    // changed later reaches an open window only if this runs again.
    m_detail->setFont(controlFont(10));
}

void ConfirmFrame::answer(const QString& buttonName)
{
    // Stored before hiding, because hiding ends the modal run and the caller reads the answer
    // next.
    m_buttonPressed = buttonName;
    hide();
}

OkMessage::OkMessage(const MessageLayout& layout, Qt::WindowModality modalKind, QWidget* parent)
    : MessageFrame(layout, parent)
{
    setModalKind(modalKind);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    // The one button is the way out: Escape presses it as Return does.
    setDefaultButton(m_okButton);
    setCancelButton(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &OkMessage::OKButton_Action);
}

void OkMessage::OKButton_Action()
{
    // Closing goes through DialogBase::closeEvent, which puts deletion off until a modal run is
    // over.
    close();
}

OkCancelQuestion::OkCancelQuestion(QWidget* parent)
    : ConfirmFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 57,
                    .detailHeight = 24,
                    .headline = {},
                    .detail = {}},
                   parent)
{
    setModalKind(Qt::WindowModal);
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), kCancelButtonPlace);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &OkCancelQuestion::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &OkCancelQuestion::CancelButton_Action);
}

void OkCancelQuestion::keepByDefault()
{
    // setDefaultButton sets the flag only on the button it is given, so OK gives up its own here.
    m_okButton->setDefault(false);
    setDefaultButton(m_cancelButton);
    m_cancelButton->setFocus();
}

void OkCancelQuestion::showEvent(QShowEvent* event)
{
    // Decided at each showing, since callers may hide Cancel on an instance that already exists.
    // isHidden asks about the button itself, whether or not its window is on screen.
    ConfirmFrame::showEvent(event);
    // Shown as a notice with its Cancel hidden, OK is the one way out and
    // Escape presses it, as it does in every message.
    setCancelButton(m_cancelButton->isHidden() ? m_okButton : m_cancelButton);
}

void OkCancelQuestion::OKButton_Action()
{
    answer(QStringLiteral("OK"));
}

void OkCancelQuestion::CancelButton_Action()
{
    answer(QStringLiteral("Cancel"));
}

} // namespace vostan
