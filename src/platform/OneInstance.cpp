#include "OneInstance.h"

#include <algorithm>

namespace vostan::platform {

namespace {

struct Enlisted {
    QPointer<QWidget> window;
    void (*forget)(const QWidget*);
};

// In the order they were made; a window deleted since drops out.
QList<Enlisted>& enlisted()
{
    static QList<Enlisted> list;
    list.removeIf([](const Enlisted& entry) { return entry.window.isNull(); });
    return list;
}

} // namespace

void enlistInstance(QWidget* window, void (*forget)(const QWidget*))
{
    QList<Enlisted>& list = enlisted();
    // One class, one window: the one before this was released already.
    list.removeIf([forget](const Enlisted& entry) { return entry.forget == forget; });
    list.append({window, forget});
}

bool releaseInstance(const QWidget* window)
{
    QList<Enlisted>& list = enlisted();
    const auto found = std::find_if(list.begin(), list.end(), [window](const Enlisted& entry) {
        return entry.window == window;
    });
    if (found == list.end())
        return false;
    const auto forget = found->forget;
    list.erase(found);
    forget(window);
    return true;
}

QList<QWidget*> openInstances()
{
    QList<QWidget*> windows;
    const QList<Enlisted>& list = enlisted();
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
        windows.append(entry->window.data());
    return windows;
}

} // namespace vostan::platform
