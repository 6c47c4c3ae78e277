#include "file/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

namespace {

// The first bytes of a database file and of a rollback journal.
const QByteArray kDatabaseHeader("SQLite format 3\0", 16);
const QByteArray kJournalHeader("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// Whether the file at path is one a cut-short save left: checked on the
// opened file itself, so that what is checked is what is removed.
bool isLeftover(const QString& path, bool journal, std::chrono::seconds minimumAge)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool leftover = false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        std::time(nullptr) - info.st_mtime >= minimumAge.count()) {
        // A save at work holds a lock on its file; a cut-short one holds none.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;
        const bool unlocked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
        QByteArray start(16, '\0');
        const ssize_t got = ::read(fd, start.data(), start.size());
        start.truncate(got < 0 ? 0 : got);
        bool looksRight = false;
        if (journal)
            looksRight = start.isEmpty() || start.startsWith(kJournalHeader) ||
                         start == QByteArray(start.size(), '\0');
        else
            // A protected ledger's file has no plain header; its size is a
            // whole number of pages.
            looksRight = start.isEmpty() || start == kDatabaseHeader || (info.st_size % 512 == 0);
        leftover = unlocked && looksRight;
    }
    ::close(fd);
    return leftover;
}

} // namespace

QStringList removeSaveLeftovers(const QString& ledgerPath, std::chrono::seconds minimumAge)
{
    const QFileInfo ledger(ledgerPath);
    const QString name = ledger.fileName();
    if (name.isEmpty())
        return {};
    const QRegularExpression pattern(QStringLiteral("\\A") + QRegularExpression::escape(name) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}(-journal)?\\z"));
    const QDir folder = ledger.absoluteDir();
    QStringList removed;
    const QStringList entries = folder.entryList(
        {name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const auto remove = [&](const QString& entry) {
        if (QFile::remove(folder.filePath(entry)))
            removed.append(entry);
    };
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch() || match.capturedLength(1) > 0)
            continue;
        if (!isLeftover(folder.filePath(entry), false, minimumAge))
            continue;
        // The journal goes with its file, and before it.
        const QString journal = entry + QStringLiteral("-journal");
        if (entries.contains(journal)) {
            if (!isLeftover(folder.filePath(journal), true, minimumAge))
                continue;
            remove(journal);
        }
        remove(entry);
    }
    // A journal whose file is gone already.
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch() || match.capturedLength(1) == 0 || removed.contains(entry))
            continue;
        const QString file = entry.chopped(QStringLiteral("-journal").size());
        if (!QFileInfo::exists(folder.filePath(file)) &&
            isLeftover(folder.filePath(entry), true, minimumAge))
            remove(entry);
    }
    return removed;
}

QString leftoversRemovedText(const QStringList& names)
{
    return (names.size() == 1 ? QStringLiteral("A file left beside the ledger by an earlier save "
                                               "that did not finish was removed: %1")
                              : QStringLiteral("Files left beside the ledger by an earlier save "
                                               "that did not finish were removed: %1"))
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace vostan
