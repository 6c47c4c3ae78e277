#include "accounts/ChartHost.h"

#include "books/ChartModel.h"
#include "books/LedgerData.h"

namespace vostan {

namespace {
ChartHost* g_host = nullptr;
}

ChartHost::~ChartHost()
{
    if (g_host == this)
        g_host = nullptr;
}

ChartHost* ChartHost::current()
{
    return g_host;
}

ChartModel& ChartHost::chart()
{
    if (g_host)
        return g_host->ledgerData().chart();
    // Lives for the program: windows open without a ledger read it.
    static ChartModel* const none = new ChartModel;
    none->clear();
    return *none;
}

void ChartHost::install(ChartHost* host)
{
    g_host = host;
}

} // namespace vostan
