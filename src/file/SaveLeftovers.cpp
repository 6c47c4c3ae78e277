#include "file/SaveLeftovers.h"

#include "core/FsPath.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

namespace {

// The first bytes of a database file and of a rollback journal.
const QByteArray kDatabaseHeader("SQLite format 3\0", 16);
const QByteArray kJournalHeader("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// The record: one entry for each temporary file of a save at work, its
// device, its inode and its absolute path, "<device> <inode> <path>" ended
// by a NUL byte (a path holds any byte but that one).  The record is only
// ever replaced whole by a rename, so that a reader sees all of an old or a
// new record, never part of one; writers take turns by a lock on a file
// beside it, so that two copies of the program saving at once keep each
// other's entries.
struct RecordEntry {
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray path;
};

using Record = std::vector<RecordEntry>;

// No record of a few saves at work comes anywhere near this.
constexpr qint64 kLargestRecord = 4 * 1024 * 1024;

QByteArray recordBytes()
{
    return toFsBytes(saveRecordPath());
}

QByteArray lastName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The entries of the record; none when there is no record, nothing when it
// cannot be read (then no file counts as noted).
std::optional<Record> readRecord()
{
    const std::optional<QByteArray> bytes =
        fsRegularFileBytes(saveRecordPath(), kLargestRecord, FsFileOwner::CurrentUser);
    if (!bytes)
        return errno == ENOENT ? std::optional<Record>(Record()) : std::nullopt;
    const QByteArray& text = *bytes;
    Record record;
    qsizetype start = 0;
    // Only entries ended by their NUL count.
    for (qsizetype end = text.indexOf('\0'); end >= 0; end = text.indexOf('\0', start)) {
        const QByteArray entry = text.mid(start, end - start);
        start = end + 1;
        const qsizetype first = entry.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : entry.indexOf(' ', first + 1);
        if (second < 0 || entry.size() <= second + 1 || entry.at(second + 1) != '/')
            continue;
        bool deviceRead = false;
        bool inodeRead = false;
        RecordEntry item;
        item.device = entry.left(first).toULongLong(&deviceRead);
        item.inode = entry.mid(first + 1, second - first - 1).toULongLong(&inodeRead);
        item.path = entry.mid(second + 1);
        if (deviceRead && inodeRead)
            record.push_back(item);
    }
    return record;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Replaces the record with entries, durably.
bool writeRecord(const Record& entries)
{
    QByteArray text;
    for (const RecordEntry& entry : entries)
        text += QByteArray::number(entry.device) + ' ' + QByteArray::number(entry.inode) + ' ' +
                entry.path + '\0';
    const QByteArray path = recordBytes();
    const QByteArray next = path + ".new";
    const int fd = ::open(next.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(next.constData(), path.constData()) != 0) {
        ::unlink(next.constData());
        return false;
    }
    const int folder = ::open(toFsBytes(fsFolder(saveRecordPath())).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// The writers' turn at the record, held for as long as the object lives.
// flock is held by an open file, so that two threads of one process take
// turns as two processes do, and a process that ends in any way lets go.
class RecordTurn {
public:
    RecordTurn()
    {
        QDir().mkpath(fsFolder(saveRecordPath()));
        m_fd = ::open((recordBytes() + ".lock").constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        int rc = 0;
        do {
            rc = ::flock(m_fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RecordTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RecordTurn(const RecordTurn&) = delete;
    RecordTurn& operator=(const RecordTurn&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Whether the file an entry names is still there: an entry of a file that
// was renamed or removed (or whose name now holds another file) is dropped.
bool stillThere(const RecordEntry& entry)
{
    struct stat info {};
    if (::lstat(entry.path.constData(), &info) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    return info.st_dev == entry.device && info.st_ino == entry.inode;
}

// Rewrites the record under the writers' turn: entries whose files are gone
// and those change marks as dropped are left out, then add is added.
bool updateRecord(const std::function<bool(const RecordEntry&)>& drop,
                  const std::optional<RecordEntry>& add)
{
    RecordTurn turn;
    if (!turn.held())
        return false;
    // A record that cannot be read holds nothing to keep.
    Record entries = readRecord().value_or(Record());
    const auto before = entries.size();
    std::erase_if(entries, [&](const RecordEntry& entry) {
        return (drop && drop(entry)) || !stillThere(entry);
    });
    if (!add && entries.size() == before)
        return true;
    if (add)
        entries.push_back(*add);
    return writeRecord(entries);
}

// Whether the record names the file of this device, inode and name.
bool isRecorded(const std::optional<Record>& record, const struct stat& info, const QString& name)
{
    if (!record)
        return false;
    const QByteArray bytes = toFsBytes(name);
    return std::any_of(record->begin(), record->end(), [&](const RecordEntry& entry) {
        return entry.device == quint64(info.st_dev) && entry.inode == quint64(info.st_ino) &&
               lastName(entry.path) == bytes;
    });
}

// What the cleanup knows of a temporary file beside it.
struct Candidate {
    bool journal = false;    // the file is a journal
    bool hasJournal = false; // a temporary file's journal is beside it
    bool ledgerName = false; // of a ledger's name (or of the ledger opened)
    const std::optional<Record>* record = nullptr;
};

// Whether the file at path is one a cut-short save left: checked on the
// opened file itself, so that what is checked is what is removed.
bool isLeftover(const QString& path, const Candidate& candidate, std::chrono::seconds minimumAge)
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
        if (candidate.journal) {
            // A journal's first eight bytes stay zero until its header is
            // made durable, which a save killed at its first write never
            // reaches.
            const QByteArray magic = start.left(kJournalHeader.size());
            looksRight = candidate.ledgerName && (start.isEmpty() || magic == kJournalHeader ||
                                                  magic == QByteArray(magic.size(), '\0'));
        } else {
            // A protected ledger's file has no plain header; its size is a
            // whole number of pages.
            const bool database =
                start.isEmpty() || start == kDatabaseHeader || (info.st_size % 512 == 0);
            if (isRecorded(*candidate.record, info, fsFileName(path)))
                looksRight = database;
            else
                // A file the record does not name may be anyone's: it goes
                // only as a save leaves it before its end, still its owner's
                // alone and empty or with its journal beside it, never as a
                // whole copy of a ledger that someone put there.
                looksRight = candidate.ledgerName && database && (info.st_mode & 07777) == 0600 &&
                             (info.st_size == 0 || candidate.hasJournal);
        }
        leftover = unlocked && looksRight;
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
// ledgerName tells whether the entry is one the rule for files the record
// does not name may remove.
struct TemporaryName {
    QString saved;
    bool journal = false;
    bool ledgerName = false;
};

using NameMatch = std::function<TemporaryName(const QString& entry)>;

// Removes, in folder, the save leftovers among entries that match.
QStringList removeMatching(const QString& folder, const NameMatch& match,
                           std::chrono::seconds minimumAge)
{
    QStringList removed;
    // Read once: the record is replaced whole, never changed in place.
    const std::optional<Record> record = readRecord();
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
        const QString journal = entry + QStringLiteral("-journal");
        Candidate candidate;
        candidate.hasJournal = entries.contains(journal);
        candidate.ledgerName = name.ledgerName;
        candidate.record = &record;
        if (!isLeftover(pathOf(entry), candidate, minimumAge))
            continue;
        // The journal goes with its file, and before it.
        if (candidate.hasJournal) {
            Candidate ofFile;
            ofFile.journal = true;
            ofFile.ledgerName = true;
            ofFile.record = &record;
            if (!isLeftover(pathOf(journal), ofFile, minimumAge))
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
        Candidate alone;
        alone.journal = true;
        alone.ledgerName = name.ledgerName;
        alone.record = &record;
        if (!fsExists(pathOf(file)) && isLeftover(pathOf(entry), alone, minimumAge))
            remove(entry);
    }
    // The entries of files now removed leave the record.
    if (!removed.isEmpty() && record && !record->empty())
        updateRecord(nullptr, std::nullopt);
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
        parts.ledgerName = true;
        return parts.saved == name ? parts : TemporaryName{};
    };
    return removeMatching(fsFolder(ledgerPath), match, minimumAge);
}

QStringList removeFolderSaveLeftovers(const QString& folderPath, std::chrono::seconds minimumAge)
{
    if (folderPath.isEmpty() || !fsIsFolder(folderPath))
        return {};
    // A temporary file of any name is looked at, as the record may name it
    // (a Save As to "Books.dat"); one it does not name only when it is of a
    // ledger's name.
    const NameMatch match = [](const QString& entry) {
        TemporaryName parts = splitTemporary(entry);
        const QLatin1String extension(".ldg");
        parts.ledgerName = parts.saved.size() > extension.size() &&
                           parts.saved.endsWith(extension, Qt::CaseInsensitive);
        return parts;
    };
    return removeMatching(fsAbsolute(folderPath), match, minimumAge);
}

QString saveRecordPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vostan/Saves at work");
}

SaveRecordMark::~SaveRecordMark()
{
    forget();
}

bool SaveRecordMark::record(const QString& path)
{
    forget();
    RecordEntry entry;
    entry.path = toFsBytes(fsAbsolute(path));
    struct stat info {};
    if (::lstat(entry.path.constData(), &info) != 0)
        return false;
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    if (!updateRecord(nullptr, entry))
        return false;
    m_path = entry.path;
    m_device = entry.device;
    m_inode = entry.inode;
    return true;
}

void SaveRecordMark::forget()
{
    if (m_path.isEmpty())
        return;
    updateRecord(
        [this](const RecordEntry& entry) {
            return entry.path == m_path && entry.device == m_device && entry.inode == m_inode;
        },
        std::nullopt);
    m_path.clear();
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
