#pragma once
// The one window of a class that the program reaches by the class's name
// (`Invoice::instance()`, `Chart::current()`): the first reach makes it, a
// window that has closed or has been destroyed is forgotten, so that the
// next reach starts again from the layout, and a window that is only hidden
// stays the one and keeps its values.
//
// A window class derives from OneInstance<Itself>.  Where it does more than
// make the window on the first reach (shows it, runs its Open event), it
// declares a static openInstance(Itself&) that does it, and befriends
// OneInstance<Itself> when that is private.  A window that closes without
// being deleted (a dialog that stays until its modal run returns, an item
// line that is done before its dialog goes) ends its time as the one with
// releaseInstance(this).
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace vostan::platform {

// Enlists a window as its class's one instance in place of the one before
// it; forget is called with the window when releaseInstance() ends that.
// Used by OneInstance.
void enlistInstance(QWidget* window, void (*forget)(const QWidget*));

// Ends a window's time as its class's one instance: the next reach makes a
// new one, while this one lives on until it is deleted.  Returns whether it
// was one.
bool releaseInstance(const QWidget* window);

// The windows that are their class's one instance now, the newest first.
QList<QWidget*> openInstances();

} // namespace vostan::platform

namespace vostan {

template <class W> class OneInstance {
public:
    // The window, made on the first reach (the arguments go to its
    // constructor then and are not used on later reaches).
    template <class... Args> static W& instance(Args&&... args)
    {
        if (!s_current) {
            W& window = adopt(new W(std::forward<Args>(args)...));
            W::openInstance(window);
        }
        return *s_current;
    }
    // The window, or nullptr; never makes one.
    static W* current() { return s_current.data(); }
    static bool isOpen() { return !s_current.isNull(); }

protected:
    // Makes a window made elsewhere the one (for a class whose windows are
    // made in more than one way).
    static W& adopt(W* window)
    {
        s_current = window;
        platform::enlistInstance(window, [](const QWidget* gone) {
            if (s_current == gone)
                s_current = nullptr;
        });
        return *window;
    }
    // What the first reach does beyond making the window: nothing, unless
    // the window class declares its own.
    static void openInstance(W&) {}

private:
    static inline QPointer<W> s_current;
};

} // namespace vostan
