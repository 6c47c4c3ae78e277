#include "app/WindowMenu.h"

#include "app/Menu.h"
#include "app/WindowList.h"
#include "core/Caption.h"

#include <QAction>
#include <QWidget>

namespace vostan::WindowMenu {

void update(Menu& menu)
{
    const QList<QWidget*> windows = WindowList::instance().windows();
    const int n = static_cast<int>(windows.size());
    // Element 0's rebuild: one element for each index of the window list.
    // The array never shrinks; surplus elements are hidden below.
    while (n - 1 > 0 && menu.item(QStringLiteral("AWindow"), n - 1) == nullptr)
        menu.addWindowItem();

    const auto isListed = [&windows, n](int i) {
        QWidget* window = i < n ? windows.at(i) : nullptr;
        return window && window->isVisible() && WindowList::isDocumentWindow(window);
    };
    // Element 0's line stands only above a window listed below it (the
    // layout's own line before the list stays hidden): a line at the menu's
    // end is heard by a screen reader as an item of no name.
    bool anyListed = false;
    for (int i = 1; i < n; ++i)
        anyListed = anyListed || isListed(i);

    for (int i = 0;; ++i) {
        QAction* element = menu.item(QStringLiteral("AWindow"), i);
        if (!element)
            break;
        QWidget* window = i < n ? windows.at(i) : nullptr;
        const bool listed = isListed(i) && (i > 0 || anyListed);
        element->setVisible(listed);
        if (listed) {
            // Element 0 is the line above the windows; a title's own "&"
            // shows as it is, never as an access key.
            element->setSeparator(i == 0);
            element->setText(i == 0 ? QString() : asCaption(window->windowTitle()));
        }
        element->setEnabled(true);
    }
}

void choose(int index)
{
    QWidget* window = WindowList::instance().at(index);
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    WindowList::instance().toFront(window);
}

} // namespace vostan::WindowMenu
