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

bool readyToSend(const QString& name, const QString& address, const QString& request)
{
    return !address.isEmpty() && !request.isEmpty() && !name.isEmpty();
}

} // namespace vostan
