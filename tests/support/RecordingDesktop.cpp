/*
 * Takes the current desktop's place on construction and puts it back on destruction, so recorders
 * that overlap must be destroyed in reverse order.
 */
#include "support/RecordingDesktop.h"

namespace vostan::test {

RecordingDesktop::RecordingDesktop() : m_previous(&platform::Desktop::instance())
{
    platform::Desktop::install(this);
}

RecordingDesktop::~RecordingDesktop()
{
    platform::Desktop::install(m_previous);
}

bool RecordingDesktop::openUrl(const QUrl& url)
{
    m_urls << url;
    return m_result;
}

bool RecordingDesktop::openFile(const QString& path)
{
    m_files << path;
    return m_result;
}

} // namespace vostan::test
