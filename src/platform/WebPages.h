#pragma once
// Fetching a web page over https (libcurl), for the help window.  Only
// https is spoken, the server's certificate is checked, and a page is
// refused past a size limit.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vostan::platform {

class WebPages {
public:
    virtual ~WebPages() = default;
    // Fetches the page at url into body; false with error set when it could
    // not be fetched.  May be called from any thread.
    virtual bool fetch(const QUrl& url, QByteArray* body, QString* error) = 0;

    static WebPages& instance();
    static void install(WebPages* pages); // nullptr restores the real one
};

// The largest page fetched.
constexpr qint64 kMaxWebPageBytes = 4 * 1024 * 1024;

} // namespace vostan::platform
