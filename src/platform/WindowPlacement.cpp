#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vostan::platform {
namespace {

// The height of a title bar: the part of a window that must stay on a
// screen for the user to take hold of it.
constexpr int kTitleBand = 24;
// Property set on a window once it has been placed, so that showing it
// again (an instance that was only hidden) keeps it where the user left it.
constexpr const char* kPlacedProperty = "vostanPlaced";
// Where the placement put a window it centred, until the window is first
// drawn on the screen: a window that takes its final size only while it is
// shown (a message box sizes itself to its text then) is centred again at
// that size, unless the program has moved it meanwhile.
constexpr const char* kCentredAtProperty = "vostanCentredAt";
// Where the placement last put a window it centred, for as long as it
// stands there: a window grown later is centred again only while the user
// has not moved it.
constexpr const char* kPlacedAtProperty = "vostanPlacedAt";

QPointer<QWidget> g_mainWindow;
// The last place of a main window that has gone (its inside's top left):
// the one that replaces it (another ledger opened) stands there.
std::optional<QPoint> g_lastMainPlace;
// The largest frame the window manager has given one of our windows, side
// by side.  A window is placed before the window manager has framed it, when
// its own frame is not known yet; the frames of the others are the best
// guess of it.  The largest, not the last: a window that cannot be resized
// has no grip at its bottom, and a resizable window fitted to the screen by
// such a frame stood past the screen's bottom by the grip.
QMargins g_largestFrame;

QMargins largerSides(const QMargins& a, const QMargins& b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()),
            std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())};
}

// The frame the window manager gave a window, asked afresh: the one Qt keeps
// for the widget can be the none it had before the window manager framed it.
QMargins frameGiven(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// The frame window has or, while it has none yet, will have.
QMargins frameOf(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QMargins own = frameGiven(window); !own.isNull()) {
        g_largestFrame = largerSides(g_largestFrame, own);
        return own;
    }
    if (const QMargins main = frameGiven(g_mainWindow); g_mainWindow != window && !main.isNull())
        g_largestFrame = largerSides(g_largestFrame, main);
    return g_largestFrame;
}

// Gives window its inside (its geometry, the frame outside it).  A move
// means the frame's place once Qt knows the frame and the inside's before
// it does; taking the one for the other put every new window above and left
// of its place by its frame, and a re-created main window higher on every
// ledger opened, until its title bar was off the screen.  The inside's
// geometry means the same at any time.
void setInside(QWidget* window, const QRect& inside)
{
    if (inside != window->geometry())
        window->setGeometry(inside);
}

int clampStart(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// The window a window opens over: its own parent window, else the main
// window, else the window the user works in; none before any is shown.
QWidget* anchorFor(QWidget* window)
{
    const auto usable = [window](QWidget* candidate) {
        return candidate && candidate != window && candidate->isVisible() &&
               !candidate->isMinimized();
    };
    if (QWidget* parent = window->parentWidget(); parent && usable(parent->window()))
        return parent->window();
    if (usable(g_mainWindow))
        return g_mainWindow;
    if (QWidget* active = QApplication::activeWindow(); usable(active))
        return active;
    return nullptr;
}

bool isPlacedKind(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType kind = widget->windowType();
    return kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Sheet;
}

bool inView(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

// Centres window over the window it opens over (the screen's middle for a
// main window) and remembers the place until the window is first drawn.
// A window is fitted to its screen on its first showing only: a size the
// program gives it later (a ledger's stored window size) is its own.
void centre(QWidget* window, bool fit)
{
    QWidget* anchor = window == g_mainWindow ? nullptr : anchorFor(window);
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QRect over = anchor ? anchor->geometry().marginsAdded(frameOf(anchor)) : area;
    QRect inside = placeInside(window->size(), window->minimumSize(),
                               frameAtScale(frame, window->devicePixelRatioF()), over, area);
    if (!fit) {
        const QPoint place = placeOver(window->size().grownBy(frame), over, area);
        inside = QRect(place + QPoint(frame.left(), frame.top()), window->size());
    }
    setInside(window, inside);
    window->setProperty(kCentredAtProperty, window->pos());
    window->setProperty(kPlacedAtProperty, window->geometry().topLeft());
}

class PlacementFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // The show event reaches a window before it is mapped on the
            // screen, so moving it here is never seen as a jump.
            if (!event->spontaneous() && isPlacedKind(widget) &&
                !widget->property(kPlacedProperty).toBool()) {
                widget->setProperty(kPlacedProperty, true);
                placeWindow(widget);
            }
            break;
        case QEvent::Resize:
            // Resized while it is shown but before it is drawn: centred
            // again at its new size, unless the program placed it since.
            // Only a size the program gives counts.  The window system
            // reports the size the native window was made with (100 by 30
            // under X) before the one it was given, as a window is mapped:
            // centred again at that size, with a frame not known yet, a
            // dialog of the toolkit's (the page setup) was shrunk to its
            // smallest and stood with its title bar above the screen.
            if (event->spontaneous())
                break;
            if (const QVariant at = widget->property(kCentredAtProperty); at.isValid()) {
                if (widget->testAttribute(Qt::WA_Mapped) || widget->pos() != at.toPoint())
                    widget->setProperty(kCentredAtProperty, QVariant());
                else if (widget->isVisible())
                    centre(widget, false);
            }
            break;
        case QEvent::Hide:
            if (widget == g_mainWindow && widget->isWindow()) {
                g_lastMainPlace = widget->geometry().topLeft();
                frameOf(widget);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QMargins frameAtScale(const QMargins& frame, qreal devicePixelRatio)
{
    // Qt gives the frame, the window's place and its size each rounded to
    // whole logical pixels; at a scale that is not whole each can stand for
    // up to half a logical pixel more of the screen, and the three together
    // at the bottom (and the right) for a pixel and a half.  Reckoned two
    // pixels larger at every edge (the same at each, so that the centring is
    // kept), a window fitted to the screen never stands past its edge.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (frame.isNull() || qFuzzyCompare(ratio, std::round(ratio)))
        return frame;
    return frame + QMargins(2, 2, 2, 2);
}

QPoint placeOver(QSize frame, const QRect& over, const QRect& area)
{
    const QPoint topLeft(over.left() + (over.width() - frame.width()) / 2,
                         over.top() + (over.height() - frame.height()) / 2);
    return {clampStart(topLeft.x(), frame.width(), area.left(), area.width()),
            clampStart(topLeft.y(), frame.height(), area.top(), area.height())};
}

QPoint pullOntoScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    const QRect titleBand(frame.left(), frame.top(), frame.width(), kTitleBand);
    const int wanted = std::min(frame.width(), 100);
    for (const QRect& area : screens) {
        const QRect seen = area.intersected(titleBand);
        if (!seen.isEmpty() && seen.width() >= wanted && seen.top() == titleBand.top())
            return frame.topLeft();
    }
    const auto distance = [&frame](const QRect& area) {
        const QPoint gap = area.center() - frame.center();
        return gap.manhattanLength();
    };
    const QRect nearest =
        *std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return distance(a) < distance(b);
        });
    return {clampStart(frame.left(), frame.width(), nearest.left(), nearest.width()),
            clampStart(frame.top(), frame.height(), nearest.top(), nearest.height())};
}

QRect placeInside(QSize inside, QSize smallest, const QMargins& frame, const QRect& over,
                  const QRect& area)
{
    const QSize size =
        inside.boundedTo(area.size().shrunkBy(frame)).expandedTo(smallest).expandedTo({1, 1});
    const QPoint place = placeOver(size.grownBy(frame), over, area);
    return {place + QPoint(frame.left(), frame.top()), size};
}

QRect insideOnScreen(const QRect& inside, QSize smallest, const QMargins& frame,
                     const QList<QRect>& screens)
{
    QPoint place = pullOntoScreen(inside.marginsAdded(frame), screens);
    QSize size = inside.size();
    for (const QRect& area : screens) {
        if (area.contains(place)) {
            size = size.boundedTo(area.size().shrunkBy(frame)).expandedTo(smallest);
            const QSize outside = size.grownBy(frame);
            place = {clampStart(place.x(), outside.width(), area.left(), area.width()),
                     clampStart(place.y(), outside.height(), area.top(), area.height())};
            break;
        }
    }
    return {place + QPoint(frame.left(), frame.top()), size};
}

void setMainWindow(QWidget* window)
{
    // Without a main window there is no place to follow: the next one
    // opens in the middle of its screen.
    if (!window)
        g_lastMainPlace.reset();
    g_mainWindow = window;
}

QWidget* mainWindow()
{
    return g_mainWindow;
}

QWidget* ownerInView(QWidget* wanted)
{
    if (!wanted)
        return nullptr;
    if (inView(wanted->window()))
        return wanted;
    for (QWidget* up = wanted->window()->parentWidget(); up; up = up->window()->parentWidget()) {
        if (inView(up->window()))
            return up->window();
    }
    if (inView(g_mainWindow))
        return g_mainWindow;
    if (QWidget* active = QApplication::activeWindow(); inView(active))
        return active;
    return wanted;
}

QWidget* ownerInFront(QWidget* wanted)
{
    QWidget* active = QApplication::activeWindow();
    if (wanted && g_mainWindow && wanted->window() == g_mainWindow && active &&
        active != g_mainWindow && inView(active) && isPlacedKind(active))
        return active;
    return ownerInView(wanted);
}

void placeWindow(QWidget* window)
{
    const QMargins frame = frameOf(window);
    if (!window->testAttribute(Qt::WA_Moved)) {
        // A main window takes the place of the one it replaces; the first
        // stands in the middle of its screen, where the desktop would put
        // a second program's window at an edge.
        if (window == g_mainWindow && g_lastMainPlace) {
            const QRect stood(*g_lastMainPlace, window->size());
            setInside(window, insideOnScreen(stood, window->minimumSize(), frame, screenAreas()));
            return;
        }
        centre(window, true);
        return;
    }
    const QRect inside = window->geometry();
    const QRect onScreen = insideOnScreen(inside, window->minimumSize(), frame, screenAreas());
    if (onScreen != inside)
        setInside(window, onScreen);
}

QMargins expectedFrame(const QWidget* window)
{
    return window ? frameOf(window) : QMargins();
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QRect inside = window->geometry();
    const QRect onScreen =
        insideOnScreen(inside, window->minimumSize(), frameOf(window), screenAreas());
    if (onScreen != inside)
        setInside(window, onScreen);
}

void placeGrownWindow(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    // Grown while it is being shown, before it is placed (its list is shown
    // before the window is): the placing that follows takes the new size.
    // Moved here, it counted as placed by the program and stayed at the
    // screen's corner.
    if (!window->property(kPlacedProperty).toBool())
        return;
    const QVariant placedAt = window->property(kPlacedAtProperty);
    if (window != g_mainWindow && placedAt.isValid() &&
        placedAt.toPoint() == window->geometry().topLeft()) {
        centre(window, true);
        return;
    }
    keepOnScreen(window);
}

void installWindowPlacement()
{
    static PlacementFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vostan::platform
