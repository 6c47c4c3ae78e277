#include "core/SaveRecord.h"

#include "core/FsPath.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

namespace {

// The record: one entry for each temporary file of a save or an export at
// work, its
// device, its inode and its absolute path, "<device> <inode> <path>" ended
// by a NUL byte (a path holds any byte but that one).  The record is only
// ever replaced whole by a rename, so that a reader sees all of an old or a
// new record, never part of one; writers take turns by a lock on a file
// beside it, so that two copies of the program saving at once keep each
// other's entries.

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
std::optional<SaveRecord> readRecordFile()
{
    const std::optional<QByteArray> bytes =
        fsRegularFileBytes(saveRecordPath(), kLargestRecord, FsFileOwner::CurrentUser);
    if (!bytes)
        return errno == ENOENT ? std::optional<SaveRecord>(SaveRecord()) : std::nullopt;
    const QByteArray& text = *bytes;
    SaveRecord record;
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
        SaveRecordEntry item;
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
bool writeRecord(const SaveRecord& entries)
{
    QByteArray text;
    for (const SaveRecordEntry& entry : entries)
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

bool isPlanned(const SaveRecordEntry& entry)
{
    return entry.device == 0 && entry.inode == 0;
}

// Whether the file an entry names is still there: an entry of a file that
// was renamed or removed (or whose name now holds another file) is dropped,
// and so is a planned one whose name holds a file not empty (not the one
// planned, which is empty until its own entry takes the place of the plan).
bool stillThere(const SaveRecordEntry& entry)
{
    struct stat info {};
    if (::lstat(entry.path.constData(), &info) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    if (isPlanned(entry))
        return S_ISREG(info.st_mode) && info.st_size == 0;
    return info.st_dev == entry.device && info.st_ino == entry.inode;
}

// Rewrites the record under the writers' turn: entries whose files are gone
// and those change marks as dropped are left out, then add is added.
bool updateRecord(const std::function<bool(const SaveRecordEntry&)>& drop,
                  const std::optional<SaveRecordEntry>& add)
{
    RecordTurn turn;
    if (!turn.held())
        return false;
    // A record that cannot be read holds nothing to keep.
    SaveRecord entries = readRecordFile().value_or(SaveRecord());
    const auto before = entries.size();
    std::erase_if(entries, [&](const SaveRecordEntry& entry) {
        return (drop && drop(entry)) || !stillThere(entry);
    });
    if (!add && entries.size() == before)
        return true;
    if (add)
        entries.push_back(*add);
    return writeRecord(entries);
}

} // namespace

std::optional<SaveRecord> readSaveRecord()
{
    return readRecordFile();
}

bool saveRecordNotes(const std::optional<SaveRecord>& record, const struct stat& info,
                     const QByteArray& path)
{
    if (!record)
        return false;
    const QByteArray name = lastName(path);
    return std::any_of(record->begin(), record->end(), [&](const SaveRecordEntry& entry) {
        if (isPlanned(entry))
            return entry.path == path && info.st_size == 0;
        return entry.device == quint64(info.st_dev) && entry.inode == quint64(info.st_ino) &&
               lastName(entry.path) == name;
    });
}

bool saveRecordNotesPath(const std::optional<SaveRecord>& record, const QByteArray& path)
{
    if (!record)
        return false;
    return std::any_of(record->begin(), record->end(),
                       [&](const SaveRecordEntry& entry) { return entry.path == path; });
}

void pruneSaveRecord()
{
    updateRecord(nullptr, std::nullopt);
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

bool SaveRecordMark::plan(const QString& path)
{
    forget();
    SaveRecordEntry entry;
    entry.path = toFsBytes(fsAbsolute(path));
    if (!updateRecord(nullptr, entry))
        return false;
    m_path = entry.path;
    return true;
}

bool SaveRecordMark::record(const QString& path)
{
    SaveRecordEntry entry;
    entry.path = toFsBytes(fsAbsolute(path));
    struct stat info {};
    if (::lstat(entry.path.constData(), &info) != 0) {
        forget();
        return false;
    }
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    // The note of the plan, if any, goes in the same change of the record.
    const SaveRecordEntry earlier{m_device, m_inode, m_path};
    const bool replaced = updateRecord(
        [&earlier](const SaveRecordEntry& noted) {
            return !earlier.path.isEmpty() && noted.path == earlier.path &&
                   noted.device == earlier.device && noted.inode == earlier.inode;
        },
        entry);
    if (!replaced) {
        forget();
        return false;
    }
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
        [this](const SaveRecordEntry& entry) {
            return entry.path == m_path && entry.device == m_device && entry.inode == m_inode;
        },
        std::nullopt);
    m_path.clear();
    m_device = 0;
    m_inode = 0;
}

} // namespace vostan
