#include "file/SaveLeftovers.h"

#include "core/FsPath.h"

#include <algorithm>
#include <functional>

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
    const int fd = ::open(toFsBytes(path).constData(),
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

// Whether tail is what a save's temporary file adds to the name of the file
// saved: a dot and six letters or digits, then "-journal" for its journal.
// The names are compared as they are, never as patterns: a glob or an
// expression made of a name would take its wildcard characters for
// wildcards, and a name need not be UTF-8.
bool isTemporaryTail(QStringView tail, bool* journal)
{
    const QLatin1String journalTail("-journal");
    *journal = tail.endsWith(journalTail);
    if (*journal)
        tail.chop(journalTail.size());
    if (tail.size() != 7 || tail.front() != u'.')
        return false;
    return std::all_of(tail.begin() + 1, tail.end(),
                       [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber()); });
}

// The name of the file saved and whether it is a journal, for an entry
// named for a save's temporary file; the name is empty for any other entry.
struct TemporaryName {
    QString saved;
    bool journal = false;
};

using NameMatch = std::function<TemporaryName(const QString& entry)>;

// Removes, in folder, the save leftovers among entries that match.  With
// strict, a temporary file counts only while it is its owner's alone and is
// empty or has its journal beside it: what a save cut short before its end
// leaves, never a whole copy of a ledger that someone put there.
QStringList removeMatching(const QString& folder, const NameMatch& match,
                           std::chrono::seconds minimumAge, bool strict)
{
    QStringList removed;
    // Every entry, read as it is, whatever bytes its name holds.
    const QStringList entries = fsEntries(folder);
    const auto pathOf = [&](const QString& entry) { return folder + u'/' + entry; };
    const auto remove = [&](const QString& entry) {
        if (fsRemove(pathOf(entry)))
            removed.append(entry);
    };
    for (const QString& entry : entries) {
        const TemporaryName name = match(entry);
        if (name.saved.isEmpty() || name.journal)
            continue;
        const QString path = pathOf(entry);
        const QString journal = entry + QStringLiteral("-journal");
        const bool hasJournal = entries.contains(journal);
        if (!isLeftover(path, false, minimumAge, strict))
            continue;
        if (strict && !hasJournal && fsSize(path) > 0)
            continue;
        // The journal goes with its file, and before it.
        if (hasJournal) {
            if (!isLeftover(pathOf(journal), true, minimumAge))
                continue;
            remove(journal);
        }
        remove(entry);
    }
    // A journal whose file is gone already.
    for (const QString& entry : entries) {
        const TemporaryName name = match(entry);
        if (name.saved.isEmpty() || !name.journal || removed.contains(entry))
            continue;
        const QString file = entry.chopped(QStringLiteral("-journal").size());
        if (!fsExists(pathOf(file)) && isLeftover(pathOf(entry), true, minimumAge))
            remove(entry);
    }
    // The names as a person reads them, for the message that tells of them.
    for (QString& name : removed)
        name = readablePath(name);
    return removed;
}

// The entry's parts when it is named "<saved>.XXXXXX" (or "-journal").
TemporaryName splitTemporary(const QString& entry)
{
    const qsizetype dot = entry.size() - (entry.endsWith(QLatin1String("-journal")) ? 15 : 7);
    bool journal = false;
    if (dot <= 0 || !isTemporaryTail(QStringView(entry).mid(dot), &journal))
        return {};
    return {entry.left(dot), journal};
}

} // namespace

QStringList removeSaveLeftovers(const QString& ledgerPath, std::chrono::seconds minimumAge)
{
    const QString name = fsFileName(ledgerPath);
    if (name.isEmpty())
        return {};
    const NameMatch match = [&name](const QString& entry) {
        TemporaryName parts = splitTemporary(entry);
        return parts.saved == name ? parts : TemporaryName{};
    };
    return removeMatching(fsFolder(ledgerPath), match, minimumAge, false);
}

QStringList removeFolderSaveLeftovers(const QString& folderPath, std::chrono::seconds minimumAge)
{
    if (folderPath.isEmpty() || !fsIsFolder(folderPath))
        return {};
    const NameMatch match = [](const QString& entry) {
        TemporaryName parts = splitTemporary(entry);
        const QLatin1String extension(".ldg");
        return parts.saved.size() > extension.size() &&
                       parts.saved.endsWith(extension, Qt::CaseInsensitive)
                   ? parts
                   : TemporaryName{};
    };
    return removeMatching(fsAbsolute(folderPath), match, minimumAge, true);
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
