/*
 * Replaces the installed mailer until destruction, and records a message before deciding the
 * answer to it.
 */
#include "support/RecordingMailer.h"

namespace vostan::test {

RecordingMailer::RecordingMailer() : m_previous(&platform::Mailer::instance())
{
    platform::Mailer::install(this);
}

RecordingMailer::~RecordingMailer()
{
    platform::Mailer::install(m_previous);
}

bool RecordingMailer::send(const platform::MailServer& server, const platform::MailMessage& message,
                           QString* error)
{
    m_messages.push_back(Sent{server, message});
    // An empty failure text means success; *error is then left as it was.
    if (m_failure.isEmpty())
        return true;
    if (error)
        *error = m_failure;
    return false;
}

} // namespace vostan::test
