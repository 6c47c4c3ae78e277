#include "app/App.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vostan"));
    QApplication::setOrganizationName(QStringLiteral("Vostan"));
    QApplication::setApplicationVersion(QStringLiteral("4.7 (US)"));
    vostan::App app(QApplication::arguments().mid(1));
    app.start();
    return QApplication::exec();
}
