#pragma once
// Outgoing mail over SMTP with STARTTLS (libcurl), for the support request.
#include <QString>
#include <QStringList>

namespace vostan::platform {

struct MailServer {
    QString host;
    int port = 587;
    QString user;
    QString password;
};

struct MailMessage {
    QString from;
    QStringList to;
    QString subject;
    QString body; // plain text, UTF-8
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Sends the message; false with error set when it was not sent.
    virtual bool send(const MailServer& server, const MailMessage& message, QString* error) = 0;

    static Mailer& instance();
    static void install(Mailer* mailer); // nullptr restores the real one
};

// The MIME text of a message (headers and body), as handed to the server.
QString mimeText(const MailMessage& message);

} // namespace vostan::platform
