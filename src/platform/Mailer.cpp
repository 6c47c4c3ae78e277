/*
 * Turns a message into MIME text and hands it to an SMTP server through libcurl. send() has
 * refusal() check server and message first, then sets up a curl handle for that one call; curl
 * draws the finished text from an Upload on send()'s stack. mimeText() builds that text, with
 * headers cleaned by oneLine() and headerValue() and the body encoded by quotedPrintable(). It can
 * also be called without send(), so it cleans or skips header fields that refusal() would have
 * turned down.
 */
#include "platform/Mailer.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace vostan::platform {
namespace {

// The limit counts the "=" of a soft line break but not the CRLF.
constexpr int kMaxLineLength = 76;

// NUL counts as a break too: addresses and the user name reach curl as C strings, which would end
// there.
bool hasLineBreak(const QString& text)
{
    return text.contains(QChar(u'\r')) || text.contains(QChar(u'\n')) ||
           text.contains(QChar(u'\0'));
}

QString oneLine(QString text)
{
    // CRLF goes first, so that it leaves one space and not two: "a\r\nb" becomes "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar(u'\r'), QChar(u' '));
    text.replace(QChar(u'\n'), QChar(u' '));
    text.remove(QChar(u'\0'));
    return text;
}

// DEL (127) counts as not ASCII, while control characters below 32 pass.
bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

// Header name: printable ASCII without the colon.
bool isHeaderName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() < 33 || c.unicode() > 126 || c == u':')
            return false;
    return true;
}

// An unstructured header value, as encoded words when it is not plain ASCII.
QString headerValue(const QString& raw)
{
    const QString text = oneLine(raw);
    if (isAscii(text))
        return text;
    QStringList words;
    QString chunk;
    // Each word is encoded from whole characters, so that it can be decoded without its
    // neighbours.
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << QStringLiteral("=?UTF-8?B?%1?=")
                         .arg(QString::fromLatin1(chunk.toUtf8().toBase64()));
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString piece(text.at(i));
        // A surrogate pair stays in one piece; split over two words, neither half would be valid
        // UTF-8.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            piece += text.at(++i);
        // 45 bytes make 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" a word is
        // 72 long, within the 75 that an encoded word may have.
        if ((chunk + piece).toUtf8().size() > 45)
            flush();
        chunk += piece;
    }
    flush();
    // The leading space marks the next line as part of the same header; readers drop the white
    // space between two encoded words, so the text joins up again.
    return words.join(QStringLiteral("\r\n "));
}

// Quoted-printable body with CRLF line ends; any line end of the text (CRLF,
// CR or LF) becomes one line break.
QString quotedPrintable(const QString& body)
{
    QString normal = body;
    // CRLF must be reduced before lone CRs are, or each CRLF would count as two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QChar(u'\r'), QChar(u'\n'));
    QStringList out;
    for (const QString& line : normal.split(QChar(u'\n'))) {
        const QByteArray bytes = line.toUtf8();
        QString encoded;
        // Characters written since the last line break of the output, hard or soft.
        qsizetype width = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes.at(i));
            const bool last = i + 1 == bytes.size();
            // A dot that starts a line of the text is written =2E, because a line with a lone dot
            // ends the message in SMTP. A space or tab that ends a line is encoded as well, since
            // mail systems may strip trailing blanks.
            const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && width == 0)) ||
                                 ((c == ' ' || c == '\t') && !last);
            const QString piece = literal
                                      ? QString(QChar(c))
                                      : QStringLiteral("=%1").arg(c, 2, 16, QChar(u'0')).toUpper();
            // One column is kept for the "=" of the soft break. At width 73 an escape such as =C3
            // would reach 76, so the break comes first; at width 74 a literal still fits. Pieces
            // are added whole, so no escape is torn apart.
            if (width + piece.size() > kMaxLineLength - 1) {
                encoded += QStringLiteral("=\r\n");
                width = 0;
            }
            encoded += piece;
            width += piece.size();
        }
        out << encoded;
    }
    return out.join(QStringLiteral("\r\n"));
}

QString messageIdDomain(const QString& from)
{
    const qsizetype at = from.lastIndexOf(QChar(u'@'));
    QString domain = at >= 0 ? from.mid(at + 1) : QString();
    domain.remove(QChar(u'>'));
    domain = domain.trimmed();
    for (const QChar c : domain)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-') || c.unicode() > 126)
            return QStringLiteral("localhost");
    return domain.isEmpty() ? QStringLiteral("localhost") : domain;
}

// Returns the address in angle brackets, without a display name. The last "<" counts, so that one
// inside the name does no harm.
QByteArray envelopeAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(u'<') && trimmed.endsWith(u'>'))
        return trimmed.toUtf8();
    const qsizetype open = trimmed.lastIndexOf(u'<');
    if (open >= 0 && trimmed.endsWith(u'>'))
        return trimmed.mid(open).toUtf8(); // "Name <address>"
    return ('<' + trimmed + '>').toUtf8();
}

// Checks what send() needs before any connection is made; an empty result
// means the message and server are fit to send.
QString refusal(const MailServer& server, const MailMessage& message)
{
    if (server.host.trimmed().isEmpty())
        return QStringLiteral("No mail server is set.");
    if (server.port < 1 || server.port > 65535)
        return QStringLiteral("The mail server's port %1 is not valid.").arg(server.port);
    if (message.from.trimmed().isEmpty())
        return QStringLiteral("The message has no sender.");
    if (message.to.isEmpty())
        return QStringLiteral("The message has no recipient.");
    // These fields share the line break check below, which the extra header values join. The body
    // is left out, as its line breaks are part of the text.
    QStringList fields{message.from, message.subject, message.replyTo, server.user};
    fields += message.to;
    for (const auto& [name, value] : message.headers) {
        if (!isHeaderName(name))
            return QStringLiteral("\"%1\" is not a valid header name.").arg(oneLine(name));
        fields << value;
    }
    for (const QString& field : fields)
        if (hasLineBreak(field))
            return QStringLiteral("A header field of the message contains a line break.");
    // A blank recipient would become "<>" in envelopeAddress().
    for (const QString& to : message.to)
        if (to.trimmed().isEmpty())
            return QStringLiteral("The message has an empty recipient.");
    return {};
}

// The bytes to send and how many of them curl has taken; offset stays between 0 and the size of
// data.
struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// Curl calls this repeatedly, and a return of 0 tells it that the upload is complete. With room
// for 400 bytes, a message of 1000 goes out as 400, 400, 200 and then 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const auto room = static_cast<qsizetype>(size * count);
    const qsizetype n = std::min(room, upload->data.size() - upload->offset);
    std::memcpy(buffer, upload->data.constData() + upload->offset, static_cast<size_t>(n));
    upload->offset += n;
    return static_cast<size_t>(n);
}

class CurlMailer final : public Mailer {
public:
    bool send(const MailServer& server, const MailMessage& message, QString* error) override
    {
        // Lets each failure set the message and return false in one statement; error may be null.
        const auto fail = [error](const QString& text) {
            if (error)
                *error = text;
            return false;
        };
        if (const QString why = refusal(server, message); !why.isEmpty())
            return fail(why);

        // The address is put together from parts, with strict parsing of the host, so that a
        // server name with characters no host may have is refused here and cannot change the rest
        // of the address.
        QUrl url;
        url.setScheme(QStringLiteral("smtp"));
        url.setHost(server.host.trimmed(), QUrl::StrictMode);
        url.setPort(server.port);
        if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty())
            return fail(QStringLiteral("The mail server name \"%1\" is not valid.")
                            .arg(oneLine(server.host)));

        // Curl's global set-up has to come before the first handle; call_once keeps threads from
        // running it side by side.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                       &curl_easy_cleanup);
        if (!curl)
            return fail(QStringLiteral("The mail connection could not be prepared."));
        // The append copies each address, so the temporary byte array may go at once.
        curl_slist* recipients = nullptr;
        for (const QString& to : message.to)
            recipients = curl_slist_append(recipients, envelopeAddress(to).constData());
        // Curl does not copy the list, which therefore has to outlive the transfer; this owner
        // frees it on every return below.
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(
            recipients, &curl_slist_free_all);

        const QByteArray urlText = url.toEncoded();
        const QByteArray from = envelopeAddress(message.from);
        const QByteArray user = server.user.toUtf8();
        const QByteArray password = server.password.toUtf8();
        // Curl reads this through a pointer while curl_easy_perform() runs, so it must stay in
        // place until then. Its size is taken after the UTF-8 encoding, in bytes.
        Upload upload{mimeText(message).toUtf8()};
        char errorText[CURL_ERROR_SIZE] = {};

        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(c, CURLOPT_URL, urlText.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
        // The password and the message never travel in the clear: a server
        // that does not offer STARTTLS is refused.
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        // The first option demands a certificate from a known authority, the second that it names
        // this host.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray caFile = QFile::encodeName(server.caFile);
        if (!caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        // Keeps curl from using signals for its timeouts, which does not go well with threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // Times are in seconds: 30 to connect, 300 for the whole transfer, and an early end when
        // less than 1 byte a second moves for 60 seconds.
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
        // Without a user name no login is set up, and a password given alone is ignored.
        if (!user.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        }
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &readUpload);
        curl_easy_setopt(c, CURLOPT_READDATA, &upload);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));

        // Blocks the calling thread until the mail is handed over or a limit above is reached.
        const CURLcode result = curl_easy_perform(c);
        // The error buffer has the more exact text, but curl may leave it empty.
        if (result != CURLE_OK)
            return fail(errorText[0] ? QString::fromUtf8(errorText)
                                     : QString::fromUtf8(curl_easy_strerror(result)));
        return true;
    }
};

// Not owned: whoever installs a mailer keeps it alive until another, or nullptr, takes its place.
Mailer* g_installed = nullptr;

} // namespace

QString mimeText(const MailMessage& message)
{
    QStringList to;
    for (const QString& address : message.to)
        to << oneLine(address).trimmed();
    QStringList lines{
        QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date),
        QStringLiteral("From: ") + oneLine(message.from).trimmed(),
        QStringLiteral("To: ") + to.join(QStringLiteral(", ")),
        QStringLiteral("Subject: ") + headerValue(message.subject),
        QStringLiteral("Message-ID: <%1@%2>")
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), messageIdDomain(message.from)),
        QStringLiteral("MIME-Version: 1.0"),
        QStringLiteral("Content-Type: text/plain; charset=UTF-8"),
        QStringLiteral("Content-Transfer-Encoding: quoted-printable"),
    };
    // Index 4 puts Reply-To right after Subject; the number has to follow any change to the first
    // four lines above.
    if (!message.replyTo.trimmed().isEmpty())
        lines.insert(4, QStringLiteral("Reply-To: ") + oneLine(message.replyTo).trimmed());
    for (const auto& [name, value] : message.headers) {
        // Direct callers have not passed refusal(), so a field with an unfit name is left out
        // here.
        if (isHeaderName(name))
            lines << name + QStringLiteral(": ") + headerValue(value);
    }
    // The empty line ends the headers.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") +
           quotedPrintable(message.body) + QStringLiteral("\r\n");
}

Mailer& Mailer::instance()
{
    static CurlMailer real;
    return g_installed ? *g_installed : real;
}

void Mailer::install(Mailer* mailer)
{
    g_installed = mailer;
}

} // namespace vostan::platform
