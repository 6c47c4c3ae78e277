#include "dialogs/MessageFrame.h"

#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"

#include <QLabel>

namespace vostan {
namespace {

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
    setWindowTitle(QString());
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
    m_detail->setFont(controlFont(10));
}

void MessageFrame::showEvent(QShowEvent* event)
{
    // The window has no title: assistive technology announces the headline.
    setAccessibleName(m_headline->text());
    DialogBase::showEvent(event);
}

void ConfirmFrame::answer(const QString& buttonName)
{
    m_buttonPressed = buttonName;
    hide();
}

} // namespace vostan
