#pragma once
// Opening a web address in the default browser or a file in its default
// application.
#include <QString>
#include <QUrl>

namespace vostan::platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFile(const QString& path) = 0;

    static Desktop& instance();
    static void install(Desktop* desktop); // nullptr restores the real one
};

} // namespace vostan::platform
