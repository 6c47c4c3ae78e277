#pragma once
// A mailer that sends nothing: it records each message handed to it and
// answers as set (sent, or failed with an error).  Installed while it lives.
#include "platform/Mailer.h"

#include <vector>

namespace vostan::test {

class RecordingMailer final : public platform::Mailer {
public:
    struct Sent {
        platform::MailServer server;
        platform::MailMessage message;
    };

    RecordingMailer();
    ~RecordingMailer() override;
    RecordingMailer(const RecordingMailer&) = delete;
    RecordingMailer& operator=(const RecordingMailer&) = delete;

    bool send(const platform::MailServer& server, const platform::MailMessage& message,
              QString* error) override;

    // Every later send fails with error; failWith({}) makes them succeed again.
    void failWith(const QString& error) { m_failure = error; }
    // Every message handed over, failed ones included.
    const std::vector<Sent>& messages() const { return m_messages; }

private:
    std::vector<Sent> m_messages;
    QString m_failure;
    platform::Mailer* m_previous = nullptr;
};

} // namespace vostan::test
