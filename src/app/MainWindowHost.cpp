/*
 * Keeps one unowned pointer to the installed main window, through which the two free functions
 * pass their requests.
 */
#include "app/MainWindowHost.h"

namespace vostan {

namespace {
MainWindowHost* g_host = nullptr;
}

MainWindowHost::~MainWindowHost()
{
    // A host destroyed after another was installed must leave its successor in place.
    if (g_host == this)
        g_host = nullptr;
}

MainWindowHost* MainWindowHost::current()
{
    return g_host;
}

void MainWindowHost::install(MainWindowHost* host)
{
    g_host = host;
}

void saveOpenLedger(bool saveAs)
{
    if (MainWindowHost* host = MainWindowHost::current())
        host->SaveFile(host->title(), saveAs);
}

bool runMainCommand(const QString& item)
{
    MainWindowHost* host = MainWindowHost::current();
    return host && host->runMainCommand(item);
}

} // namespace vostan
