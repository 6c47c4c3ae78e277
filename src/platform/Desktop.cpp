/*
 * Hands web addresses and local files to QDesktopServices, unless install has put another Desktop
 * in its place.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>

namespace vostan::platform {
namespace {

class RealDesktop final : public Desktop {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool openFile(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

Desktop* g_installed = nullptr;

} // namespace

Desktop& Desktop::instance()
{
    static RealDesktop real;
    return g_installed ? *g_installed : real;
}

void Desktop::install(Desktop* desktop)
{
    // Only the pointer is kept: the object must outlive its use here.
    g_installed = desktop;
}

} // namespace vostan::platform
