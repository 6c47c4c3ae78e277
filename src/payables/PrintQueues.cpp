/*
 * Answers both questions by searching the application's existing top-level windows for a visible
 * one with a fixed object name; a hidden match does not end the search.
 */
#include "payables/PrintQueues.h"

#include <QApplication>
#include <QWidget>

namespace vostan {

namespace {

bool windowShowing(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return true;
    }
    return false;
}

} // namespace

bool checkPrintShowing()
{
    return windowShowing("CheckPrint");
}

bool paycheckPrintShowing()
{
    return windowShowing("PayrollPrint");
}

} // namespace vostan
