#include "platform/KeyboardFocus.h"

#include "platform/ReadableIndicators.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusFrame>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace vostan::platform {
namespace {

// The frame around the focused control.  Qt's focus frame follows the
// control wherever it moves, stands in the band just outside it, takes no
// clicks, and is no control of its own to assistive technology; the style
// paints nothing in it here, so the frame paints itself.
class FocusRing final : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

    void setColours(const FocusFrameColours& colours)
    {
        m_colours = colours;
        update();
    }

protected:
    // Two lines in the band outside the control, the outer and the inner.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int band = std::max(1, std::min(width(), height()) / 2);
        const int hm = std::min(style()->pixelMetric(QStyle::PM_FocusFrameHMargin), band);
        const int vm = std::min(style()->pixelMetric(QStyle::PM_FocusFrameVMargin), band);
        const int lines = std::max(1, std::min(hm, vm));
        for (int line = 0; line < lines; ++line) {
            const QColor& colour = line * 2 < lines ? m_colours.outer : m_colours.inner;
            painter.setPen(QPen(colour, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(line, line, width() - 1 - 2 * line, height() - 1 - 2 * line));
        }
        // A wider band than lines is filled by the inner colour.
        for (int x = lines; x < hm; ++x) {
            painter.fillRect(QRect(x, 0, 1, height()), m_colours.inner);
            painter.fillRect(QRect(width() - 1 - x, 0, 1, height()), m_colours.inner);
        }
        for (int y = lines; y < vm; ++y) {
            painter.fillRect(QRect(0, y, width(), 1), m_colours.inner);
            painter.fillRect(QRect(0, height() - 1 - y, width(), 1), m_colours.inner);
        }
    }

private:
    FocusFrameColours m_colours;
};

// The ring stands above every control of the window, so that neither a
// close neighbour nor a small box the control sits in hides any of it.
class FocusRingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The colours the ring's band shows behind it, as its window draws it (a
// window may paint its own background, a panel its own): each that fills
// a tenth of the band or more, the most common first.
QList<QColor> coloursBehind(QWidget* owner, const QRect& ring, const QRect& control)
{
    const QRect band = ring & owner->rect();
    const QImage shot = owner->grab(band).toImage();
    const QRect inside = control.translated(-band.topLeft());
    const double ratio = shot.width() / double(std::max(1, band.width()));
    QHash<QRgb, int> counts;
    int total = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!inside.contains(QPoint(int(x / ratio), int(y / ratio)))) {
                ++counts[shot.pixel(x, y)];
                ++total;
            }
        }
    }
    QList<std::pair<int, QRgb>> byCount;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    QList<QColor> colours;
    for (const auto& [count, colour] : std::as_const(byCount))
        if (colours.isEmpty() || count * 10 >= total)
            colours.append(QColor(colour));
    if (colours.isEmpty())
        colours.append(owner->palette().color(owner->backgroundRole()));
    return colours;
}

// The control whose focus a user sees: a combo box or spin box rather than
// the field inside it.
QWidget* framedControl(QWidget* focused)
{
    QWidget* control = focused;
    while (QWidget* owner = control->parentWidget()) {
        if (owner->isWindow())
            break;
        if (owner->focusProxy() == control || qobject_cast<QComboBox*>(owner) ||
            qobject_cast<QAbstractSpinBox*>(owner))
            control = owner;
        else
            break;
    }
    return control;
}

// Frames the control that takes the focus, wherever it goes.
class FocusRingKeeper final : public QObject {
public:
    explicit FocusRingKeeper(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

private:
    void follow(QWidget* focused)
    {
        QWidget* control = focused ? framedControl(focused) : nullptr;
        const bool framed = control && !control->isWindow() && control->parentWidget() &&
                            control->window()->windowType() != Qt::Popup &&
                            control->window()->windowType() != Qt::ToolTip;
        if (!framed) {
            if (m_ring)
                m_ring->setWidget(nullptr);
            return;
        }
        // The frame goes with the window it stood in; a new one for the next.
        if (!m_style) {
            QStyle* base = QStyleFactory::create(QApplication::style()->name());
            m_style = base ? new FocusRingStyle(base) : new FocusRingStyle;
            m_style->setParent(this);
        }
        if (!m_ring) {
            m_ring = new FocusRing(control->window());
            m_ring->setStyle(m_style);
        }
        m_ring->setWidget(control);
        QWidget* owner = m_ring->parentWidget();
        if (!owner || m_ring->isHidden())
            return;
        // Out of the way while the colour behind it is read.
        m_ring->hide();
        const QRect place(control->mapTo(owner, QPoint(0, 0)), control->size());
        m_ring->setColours(
            focusFrameColours(control->palette(), coloursBehind(owner, m_ring->geometry(), place)));
        m_ring->show();
        m_ring->raise();
    }

    QPointer<FocusRing> m_ring;
    QPointer<FocusRingStyle> m_style;
};

class KeyboardFocusFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view)
            return QObject::eventFilter(watched, event);
        // Before the list first shows, whoever made it.
        if (event->type() == QEvent::Polish)
            view->setTabKeyNavigation(false);
        // Ctrl+Tab leaves a list as plain Tab does.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (modifiers & Qt::ControlModifier)) {
                QKeyEvent plain(QEvent::KeyPress, key->key(), modifiers & ~Qt::ControlModifier);
                QCoreApplication::sendEvent(view, &plain);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installKeyboardFocus()
{
    static KeyboardFocusFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new KeyboardFocusFilter(qApp);
    qApp->installEventFilter(filter);
    new FocusRingKeeper(filter);
}

void chainTabOrder(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

namespace {

// The frame is to stand out 3 to 1; it is made to stand out a little more,
// so that the colour drawn on a screen of 8-bit channels, rounded, still
// does.
constexpr double kFrameContrast = 3.25;

double luminanceOf(const QColor& colour)
{
    // Black's contrast with a colour grows with the colour's luminance.
    return contrastRatio(colour, Qt::black);
}

// The colour lightened or darkened, by as little as will do, until it
// stands out of each colour behind it (3 to 1); the best it can do when
// nothing will.
QColor standingOut(const QColor& ink, const QList<QColor>& behind)
{
    constexpr double kWanted = kFrameContrast;
    const auto weakest = [&behind](const QColor& colour) {
        double weakest = 21.0;
        for (const QColor& under : behind)
            weakest = std::min(weakest, contrastRatio(colour, under));
        return weakest;
    };
    QColor best = ink;
    double bestContrast = weakest(ink);
    for (int step = 0; step <= 20 && bestContrast < kWanted; ++step) {
        for (const QColor& end : {QColor(Qt::white), QColor(Qt::black)}) {
            const float share = float(step) / 20.0f;
            const QColor moved =
                QColor::fromRgbF(ink.redF() + (end.redF() - ink.redF()) * share,
                                 ink.greenF() + (end.greenF() - ink.greenF()) * share,
                                 ink.blueF() + (end.blueF() - ink.blueF()) * share);
            const double contrast = weakest(moved);
            if (contrast > bestContrast) {
                best = moved;
                bestContrast = contrast;
            }
        }
    }
    return best;
}

} // namespace

FocusFrameColours focusFrameColours(const QPalette& palette, const QList<QColor>& behind)
{
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor one = standingOut(highlight, behind);
    bool enough = true;
    for (const QColor& under : behind)
        enough = enough && contrastRatio(one, under) >= kFrameContrast;
    if (enough)
        return {one, one};
    // Behind a light band and a dark pane at once, no one colour stands out
    // of both: the outer line is darkened against the light, the inner
    // lightened against the dark.
    QList<QColor> lighter;
    QList<QColor> darker;
    for (const QColor& under : behind)
        (luminanceOf(under) > luminanceOf(highlight) ? lighter : darker).append(under);
    return {standingOut(highlight, lighter), standingOut(highlight, darker)};
}

} // namespace vostan::platform
