/*
 * Gives the text fields their one-time font setup and lets a label shorten text that does not fit.
 * The font name comes from a single source function shared by both field classes, asked when a
 * field is first polished, so the source has to be set before then to have an effect. ValueLabel
 * bases both its tip and its painting on shownText(), so the two agree on whether the text is cut.
 */
#include "ledger/ControlClasses.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace vostan {

namespace {
std::function<QString()>& fontSource()
{
    // Created on first use, so it exists even when another file's static initialisation sets the
    // source.
    static std::function<QString()> source;
    return source;
}
} // namespace

ButtonClass::ButtonClass(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

FieldClass::FieldClass(QWidget* parent) : QLineEdit(parent) {}

void FieldClass::setFontSource(std::function<QString()> source)
{
    fontSource() = std::move(source);
}

QString FieldClass::controlFontName()
{
    // A missing source gives the same empty name as a source that has none, so applyControlFont()
    // needs just one test.
    return fontSource() ? fontSource()() : QString();
}

void FieldClass::applyControlFont(QWidget& field)
{
    const QString name = controlFontName();
    if (name.isEmpty())
        return;
    QFont font = field.font();
    font.setFamilies({name});
    field.setFont(font);
}

void FieldClass::Event_Open()
{
    applyControlFont(*this);
}

// A window polishes its controls once, when it is first shown: that is when
// the fields take the control font.
bool FieldClass::event(QEvent* event)
{
    // The flag goes up before the font is set, so a further polish event, even one raised by that
    // change, does not apply it again. The event still goes on to the base class.
    if (event->type() == QEvent::Polish && !m_opened) {
        m_opened = true;
        Event_Open();
    }
    return QLineEdit::event(event);
}

FieldAreaClass::FieldAreaClass(QWidget* parent) : QPlainTextEdit(parent) {}

void FieldAreaClass::Event_Open()
{
    FieldClass::applyControlFont(*this);
}

bool FieldAreaClass::event(QEvent* event)
{
    // Same one-time rule as in FieldClass, repeated because the two controls derive from different
    // Qt classes.
    if (event->type() == QEvent::Polish && !m_opened) {
        m_opened = true;
        Event_Open();
    }
    return QPlainTextEdit::event(event);
}

StaticClass::StaticClass(const QString& text, QWidget* parent) : QLabel(text, parent) {}

ValueLabel::ValueLabel(const QString& text, QWidget* parent) : StaticClass(text, parent) {}

bool ValueLabel::event(QEvent* event)
{
    // A cut text shows whole in the tip; a whole one needs none (a tip the
    // label was given keeps its own way).
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // Hiding in the other case takes down a tip that is still showing from before.
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return StaticClass::event(event);
}

QString ValueLabel::shownText() const
{
    // The margin counts on both sides: a contents width of 100 with a margin of 4 leaves 92
    // pixels.
    const int room = contentsRect().width() - 2 * margin();
    if (wordWrap() || text().contains(u'\n'))
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    // Only a cut text is painted here, so text() never has to be replaced by the short form. The
    // rectangle is inset by the same margin that shownText() allowed for.
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m), int(alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}

GroupClass::GroupClass(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

RadioClass::RadioClass(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

} // namespace vostan
