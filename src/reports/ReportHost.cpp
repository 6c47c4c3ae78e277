#include "reports/ReportHost.h"

namespace vostan {
namespace {
ReportHost* g_installed = nullptr;
}

ReportHost& ReportHost::instance()
{
    static ReportHost fallback;
    return g_installed ? *g_installed : fallback;
}

void ReportHost::install(ReportHost* host)
{
    g_installed = host;
}

} // namespace vostan
