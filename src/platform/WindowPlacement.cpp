#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vostan::platform {
namespace {

// The height of a title bar: the part of a window that must stay on a
// screen for the user to take hold of it.
constexpr int kTitleBand = 24;
// Property set on a window once it has been placed, so that showing it
// again (an instance that was only hidden) keeps it where the user left it.
constexpr const char* kPlacedProperty = "vostanPlaced";

QPointer<QWidget> g_mainWindow;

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

class PlacementFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event reaches a window before it is mapped on the
        // screen, so moving it here is never seen as a jump.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isPlacedKind(widget) && !widget->property(kPlacedProperty).toBool()) {
                widget->setProperty(kPlacedProperty, true);
                placeWindow(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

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

void setMainWindow(QWidget* window)
{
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
    const auto shown = [](const QWidget* window) {
        return window && window->isVisible() && !window->isMinimized();
    };
    if (shown(wanted->window()))
        return wanted;
    for (QWidget* up = wanted->window()->parentWidget(); up; up = up->window()->parentWidget()) {
        if (shown(up->window()))
            return up->window();
    }
    if (shown(g_mainWindow))
        return g_mainWindow;
    if (QWidget* active = QApplication::activeWindow(); shown(active))
        return active;
    return wanted;
}

void placeWindow(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    if (window != g_mainWindow && !window->testAttribute(Qt::WA_Moved)) {
        QWidget* anchor = anchorFor(window);
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        window->move(placeOver(frame.size(), anchor ? anchor->frameGeometry() : area, area));
        return;
    }
    const QPoint onScreen = pullOntoScreen(frame, screenAreas());
    if (onScreen != frame.topLeft())
        window->move(onScreen);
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
