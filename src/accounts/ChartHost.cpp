#include "accounts/ChartHost.h"

#include "accounts/ChartModel.h"

namespace vostan {

namespace {
ChartHost* g_host = nullptr;
}

ChartHost::~ChartHost()
{
    if (g_host == this)
        g_host = nullptr;
    for (const QPointer<ChartModel>& model : m_models) {
        if (model)
            model->detach();
    }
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
