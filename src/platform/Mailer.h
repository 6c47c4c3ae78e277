#pragma once
// Outgoing mail over SMTP with STARTTLS (libcurl), for the support request.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vostan::platform {

struct MailServer {
    QString host;
    int port = 587;
    QString user;
    QString password;
    // A certificate file to trust besides the system's authorities; empty in
    // the program, set only by the tests that talk to a server of their own.
    QString caFile;
};

struct MailMessage {
    QString from;
    QStringList to;
    QString subject;
    // Where answers go; empty for none.
    QString replyTo;
    QString body; // plain text, UTF-8
    // Further header fields, appended after the standard ones in this order
    // (name, value), such as the support request's "X-Mailer".
    QList<QPair<QString, QString>> headers;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Sends the message; false with error set when it was not sent.
    virtual bool send(const MailServer& server, const MailMessage& message, QString* error) = 0;

    static Mailer& instance();
    static void install(Mailer* mailer); // nullptr restores the real one
};

// The MIME text of a message (headers and body, CRLF line ends), as handed
// to the server.  Line breaks inside header fields are replaced by spaces, so
// that no field can add a header of its own; send() refuses such a message.
QString mimeText(const MailMessage& message);

} // namespace vostan::platform
