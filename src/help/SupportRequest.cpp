/*
 * Turns the three form texts into a mail message, names the server it goes to, and judges whether
 * the texts and the address are fit to send. Sender, mailbox and server come from one shared
 * settings object, filled with built-in values on first use and replaceable at run time. The
 * message and the server each read it when asked for, so a change between the two calls would mix
 * old and new values.
 */
#include "help/SupportRequest.h"

#include <optional>

namespace vostan {

namespace {

SupportSettings builtInSettings()
{
    SupportSettings settings;
    settings.host = QStringLiteral("mail.vostan.example");
    settings.mailbox = QStringLiteral("support@vostan.example");
    settings.sender = QStringLiteral("support-request@vostan.example");
    return settings;
}

std::optional<SupportSettings> g_settings;

} // namespace

// The reference points into g_settings: a later set changes what it shows and a reset ends its
// life, so read it at once instead of keeping it.
const SupportSettings& supportSettings()
{
    if (!g_settings)
        g_settings = builtInSettings();
    return *g_settings;
}

void setSupportSettings(const SupportSettings& settings)
{
    g_settings = settings;
}

void resetSupportSettings()
{
    // Leaves the holder empty; the next supportSettings call fills in the built-in values again.
    g_settings.reset();
}

platform::MailMessage supportMessage(const QString& name, const QString& address,
                                     const QString& request)
{
    const SupportSettings& settings = supportSettings();
    platform::MailMessage message;
    // The user's address is no sender of ours: the mail goes out from the
    // program's own address and is answered to the user's.
    message.from = settings.sender;
    QString replyTo = address;
    // Line breaks inside the text go too, which trimming alone would not reach.
    replyTo.remove(QChar(u'\r'));
    replyTo.remove(QChar(u'\n'));
    message.replyTo = replyTo.trimmed();
    message.to = {settings.mailbox};
    message.subject = QStringLiteral("Vostan Support Request");
    message.body = request + QStringLiteral("\r\r") + name;
    message.headers = {{QStringLiteral("X-Mailer"), QStringLiteral("Vostan Accounting Email")}};
    return message;
}

platform::MailServer supportServer()
{
    const SupportSettings& settings = supportSettings();
    platform::MailServer server;
    server.host = settings.host;
    server.port = settings.port;
    server.caFile = settings.caFile;
    return server;
}

bool isMailAddress(const QString& address)
{
    constexpr qsizetype kLongestAddress = 254;
    constexpr qsizetype kLongestLocalPart = 64;
    if (address.isEmpty() || address.size() > kLongestAddress)
        return false;
    const qsizetype at = address.indexOf(u'@');
    // The index equals the length of the local part, so the first test refuses both a missing "@"
    // (-1) and an empty local part (0). "a@" fails because 1 equals 2 - 1, and "a@b@c" fails on
    // the second search.
    if (at <= 0 || at > kLongestLocalPart || at == address.size() - 1 ||
        address.indexOf(u'@', at + 1) >= 0)
        return false;
    for (QChar c : address) {
        // Printable characters only, none that separates or quotes addresses.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c.isSpace() ||
            QStringView(u",;<>()[]\\\"").contains(c))
            return false;
    }
    const QStringView domain = QStringView(address).sliced(at + 1);
    // The domain holds at least one character here. "b.c" passes, and so does "b" without a dot;
    // ".b", "b." and "b..c" are refused.
    return !domain.startsWith(u'.') && !domain.endsWith(u'.') && !domain.contains(u"..");
}

QString mailAddressRefusal()
{
    return QStringLiteral("Please enter one email address (at most 254 characters) for the reply.");
}

bool readyToSend(const QString& name, const QString& address, const QString& request)
{
    return !address.isEmpty() && !request.isEmpty() && !name.isEmpty();
}

} // namespace vostan
