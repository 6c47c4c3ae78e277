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
    // Lives for the program: windows open without a ledger read it.  Only
    // the books' key writes a chart, and none reaches this one: it stays
    // empty.
    static ChartModel* const none = new ChartModel;
    return *none;
}

LedgerData* ChartHost::books()
{
    return g_host ? &g_host->ledgerData() : nullptr;
}

void ChartHost::install(ChartHost* host)
{
    g_host = host;
}

} // namespace vostan
