#pragma once
// A desktop that opens nothing: it records the addresses and files it was
// asked to open and answers as set.  Installed while it lives.
#include "platform/Desktop.h"

#include <QList>
#include <QStringList>

namespace vostan::test {

class RecordingDesktop final : public platform::Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;

    // What the next calls answer (true unless set otherwise).
    void setResult(bool opened) { m_result = opened; }
    const QList<QUrl>& urls() const { return m_urls; }
    const QStringList& files() const { return m_files; }

private:
    QList<QUrl> m_urls;
    QStringList m_files;
    bool m_result = true;
    platform::Desktop* m_previous = nullptr;
};

} // namespace vostan::test
