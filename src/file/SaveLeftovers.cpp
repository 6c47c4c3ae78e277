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
bool isLeftover(const QString& path, bool journal, std::chrono::seconds minimumAge,
                bool ownerOnlyFile = false)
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
        // A journal's first eight bytes stay zero until its header is made
        // durable, which a save killed at its first write never reaches.
        const QByteArray magic = start.left(kJournalHeader.size());
        if (journal)
            looksRight = start.isEmpty() || magic == kJournalHeader ||
                         magic == QByteArray(magic.size(), '\0');
        else
            // A protected ledger's file has no plain header; its size is a
            // whole number of pages.
            looksRight = start.isEmpty() || start == kDatabaseHeader || (info.st_size % 512 == 0);
        // The save's temporary file is its owner's alone until it is renamed.
        const bool permissionsRight = !ownerOnlyFile || (info.st_mode & 07777) == 0600;
        leftover = unlocked && looksRight && permissionsRight;
    }
    ::close(fd);
    return leftover;
}

} // namespace

namespace {

// Removes, in folder, the save leftovers among entries whose names match
// pattern (group 1 the name of the file saved, group 2 "-journal").  With
// strict, a temporary file counts only while it is its owner's alone and is
// empty or has its journal beside it: what a save cut short before its end
// leaves, never a whole copy of a ledger that someone put there.
QStringList removeMatching(const QDir& folder, const QRegularExpression& pattern,
                           std::chrono::seconds minimumAge, bool strict)
{
    QStringList removed;
    // Every entry, read as it is: a glob made of a name would take the
    // name's own wildcard characters for wildcards.
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const auto remove = [&](const QString& entry) {
        if (QFile::remove(folder.filePath(entry)))
            removed.append(entry);
    };
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch() || match.capturedLength(2) > 0)
            continue;
        const QString path = folder.filePath(entry);
        const QString journal = entry + QStringLiteral("-journal");
        const bool hasJournal = entries.contains(journal);
        if (!isLeftover(path, false, minimumAge, strict))
            continue;
        if (strict && !hasJournal && QFileInfo(path).size() > 0)
            continue;
        // The journal goes with its file, and before it.
        if (hasJournal) {
            if (!isLeftover(folder.filePath(journal), true, minimumAge))
                continue;
            remove(journal);
        }
        remove(entry);
    }
    // A journal whose file is gone already.
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch() || match.capturedLength(2) == 0 || removed.contains(entry))
            continue;
        const QString file = entry.chopped(QStringLiteral("-journal").size());
        if (!QFileInfo::exists(folder.filePath(file)) &&
            isLeftover(folder.filePath(entry), true, minimumAge))
            remove(entry);
    }
    return removed;
}

const QString kTemporaryTail = QStringLiteral("\\.[A-Za-z0-9]{6}(-journal)?\\z");

} // namespace

QStringList removeSaveLeftovers(const QString& ledgerPath, std::chrono::seconds minimumAge)
{
    const QFileInfo ledger(ledgerPath);
    const QString name = ledger.fileName();
    if (name.isEmpty())
        return {};
    const QRegularExpression pattern(QStringLiteral("\\A(") + QRegularExpression::escape(name) +
                                     QStringLiteral(")") + kTemporaryTail);
    return removeMatching(ledger.absoluteDir(), pattern, minimumAge, false);
}

QStringList removeFolderSaveLeftovers(const QString& folderPath, std::chrono::seconds minimumAge)
{
    const QDir folder(folderPath);
    if (folderPath.isEmpty() || !folder.exists())
        return {};
    const QRegularExpression pattern(QStringLiteral("\\A(.+\\.ldg)") + kTemporaryTail,
                                     QRegularExpression::CaseInsensitiveOption);
    return removeMatching(folder, pattern, minimumAge, true);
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
