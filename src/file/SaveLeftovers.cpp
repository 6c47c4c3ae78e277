#include "file/SaveLeftovers.h"

#include "core/FsPath.h"
#include "core/SaveRecord.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

namespace {

// The first bytes of a rollback journal.
const QByteArray kJournalHeader("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// What the cleanup looks at: a temporary file, the journal of one that the
// record names, or a journal whose file is gone already.
enum class Candidate { File, JournalOfNotedFile, LoneJournal };

// Whether the file at path is one that a save or an export of this program
// wrote and left when it was cut short: checked on the opened file itself,
// so that what is checked is what is removed.  A file the record does not
// name is never one, whatever its name, age, permissions or contents: it
// may be anyone's.
bool isLeftover(const QString& path, Candidate candidate, const std::optional<SaveRecord>& record,
                std::chrono::seconds minimumAge)
{
    const int fd = ::open(toFsBytes(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool leftover = false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        std::time(nullptr) - info.st_mtime >= minimumAge.count()) {
        // A save or an export at work holds a lock on its file; a cut-short
        // one holds none.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;
        const bool unlocked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
        bool own = false;
        if (candidate == Candidate::File) {
            own = saveRecordNotes(record, info, toFsBytes(path));
        } else {
            // A journal's first eight bytes stay zero until its header is
            // made durable, which a save killed at its first write never
            // reaches.
            QByteArray start(kJournalHeader.size(), '\0');
            const ssize_t got = ::read(fd, start.data(), start.size());
            start.truncate(got < 0 ? 0 : got);
            const bool journal = start.isEmpty() || start == kJournalHeader ||
                                 start == QByteArray(start.size(), '\0');
            const QString file = path.chopped(QStringLiteral("-journal").size());
            own = journal && (candidate == Candidate::JournalOfNotedFile ||
                              saveRecordNotesPath(record, toFsBytes(file)));
        }
        leftover = unlocked && own;
    }
    ::close(fd);
    return leftover;
}

// Whether tail is what a temporary file adds to the name of the file
// written: a dot and six letters or digits, then "-journal" for its journal.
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

// The name of the file written and whether it is a journal, for an entry
// named for a temporary file; the name is empty for any other entry.
struct TemporaryName {
    QString saved;
    bool journal = false;
};

using NameMatch = std::function<TemporaryName(const QString& entry)>;

// Removes, in folder, the leftovers among entries that match.
QStringList removeMatching(const QString& folder, const NameMatch& match,
                           std::chrono::seconds minimumAge)
{
    // Read once: the record is replaced whole, never changed in place.  A
    // record that cannot be read names nothing, and nothing goes.
    const std::optional<SaveRecord> record = readSaveRecord();
    if (!record || record->empty())
        return {};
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
        if (!isLeftover(pathOf(entry), Candidate::File, record, minimumAge))
            continue;
        // The journal goes with its file, and before it.
        const QString journal = entry + QStringLiteral("-journal");
        if (entries.contains(journal)) {
            if (!isLeftover(pathOf(journal), Candidate::JournalOfNotedFile, record, minimumAge))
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
        if (!fsExists(pathOf(file)) &&
            isLeftover(pathOf(entry), Candidate::LoneJournal, record, minimumAge))
            remove(entry);
    }
    // The entries of files now removed leave the record.
    if (!removed.isEmpty())
        pruneSaveRecord();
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
        const TemporaryName parts = splitTemporary(entry);
        return parts.saved == name ? parts : TemporaryName{};
    };
    return removeMatching(fsFolder(ledgerPath), match, minimumAge);
}

QStringList removeFolderSaveLeftovers(const QString& folderPath, std::chrono::seconds minimumAge)
{
    if (folderPath.isEmpty() || !fsIsFolder(folderPath))
        return {};
    // A temporary file of any name is looked at, as the record may name it
    // (a Save As to "Books.dat", an export to "Export.txt").
    return removeMatching(fsAbsolute(folderPath), splitTemporary, minimumAge);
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
