#include "accounts/ChartHost.h"

namespace vostan {

namespace {
ChartHost* g_host = nullptr;
}

ChartHost* ChartHost::current()
{
    return g_host;
}

void ChartHost::install(ChartHost* host)
{
    g_host = host;
}

} // namespace vostan
