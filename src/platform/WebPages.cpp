/*
 * Fetches an https page into memory with libcurl. fetch() blocks while curl hands the received
 * pieces to collect(), which gathers them in a local buffer of limited size. The caller's body is
 * written only once the transfer has succeeded and the final address is still on the host asked
 * for, so a failure leaves it unchanged.
 */
#include "platform/WebPages.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vostan::platform {
namespace {

// Curl takes a return other than the size offered as an error and stops. The test comes before the
// append, so the buffer never exceeds the limit, and a page of exactly that size is accepted.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<QByteArray*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    if (body->size() + n > kMaxWebPageBytes)
        return 0; // ends the transfer: the page is too large
    body->append(data, static_cast<qsizetype>(n));
    return size * count;
}

class CurlWebPages final : public WebPages {
public:
    bool fetch(const QUrl& url, QByteArray* body, QString* error) override
    {
        const auto fail = [error](const QString& text) {
            if (error)
                *error = text;
            return false;
        };
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return fail(QStringLiteral("Only https pages are fetched."));
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                       &curl_easy_cleanup);
        if (!curl)
            return fail(QStringLiteral("The connection could not be prepared."));
        const QByteArray address = url.toEncoded();
        QByteArray received;
        char errorText[CURL_ERROR_SIZE] = {};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(c, CURLOPT_URL, address.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are held to https as well, and a fourth one fails the transfer.
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
        // Without this, the error page of a 404 would count as a fetched page.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);
        const CURLcode result = curl_easy_perform(c);
        if (result != CURLE_OK)
            return fail(errorText[0] ? QString::fromUtf8(errorText)
                                     : QString::fromUtf8(curl_easy_strerror(result)));
        // A redirect may not lead off the site that was asked.
        char* effective = nullptr;
        // The text belongs to the curl handle and must be read before that is freed.
        curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
        // Hosts must match exactly, so even a move from a bare domain to its "www" name is
        // refused.
        if (effective && QUrl(QString::fromUtf8(effective)).host() != url.host())
            return fail(QStringLiteral("The page moved to another site."));
        // With a null body the caller learns only whether the page could be fetched.
        if (body)
            *body = std::move(received);
        return true;
    }
};

// Not owned; an installed object must outlive its use here.
WebPages* g_installed = nullptr;

} // namespace

WebPages& WebPages::instance()
{
    static CurlWebPages real;
    return g_installed ? *g_installed : real;
}

void WebPages::install(WebPages* pages)
{
    g_installed = pages;
}

} // namespace vostan::platform
