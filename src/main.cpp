#include "app/App.h"
#include "app/Pictures.h"
#include "app/VostanApplication.h"

#include <QIcon>

int main(int argc, char** argv)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    vostan::VostanApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vostan"));
    QApplication::setOrganizationName(QStringLiteral("Vostan"));
    QApplication::setApplicationVersion(vostan::App::versionText());
    QApplication::setWindowIcon(QIcon(vostan::Pictures::Vostan64()));
    vostan::App app;
    app.start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
