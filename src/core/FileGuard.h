#pragma once
// What the program keeps of a ledger file it has open: a lock that tells
// other copies of the program it is open here, and the file's stamp as it
// was last read or written, to tell a change made meanwhile by someone else.
#include <QByteArray>
#include <QString>

namespace vostan {

// Which log file ("-wal") lies beside a database and what it holds: its
// size, its time and its header (the salts and checksum that change
// whenever the log starts anew).
struct LogStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray header; // its first 32 bytes
    bool operator==(const LogStamp&) const = default;
};

// Which file a path names and what it holds by its size, its time and, for a
// plain database, the change counter of its header; and the log beside it
// while that log is the file's own, since what another program commits to a
// file in write-ahead-log mode stays in the log until it goes into the file.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray counter; // bytes 24 to 27 of a plain database's header
    LogStamp log;       // the file's own log; none when it has none

    // The stamp of the file at path now (exists false when there is none).
    static FileStamp of(const QString& path);
    // Whether both stamps name one file (the same device and inode).
    bool sameFile(const FileStamp& other) const;
    // Whether the file still holds what it held at this stamp.
    bool sameContents(const FileStamp& other) const;
};

// The log the engine keeps beside the database file at path.
QString logBeside(const QString& path); // path + "-wal"

// Whether the database file at path owns the log beside it: the
// file's plain header names write-ahead-log mode, and the log's header is
// whole (its magic number, format and checksum) and for pages of the file's
// page size.  The engine applies any log it finds beside a file, one left by
// another database included; such a log is never the file's own.
bool ownsLog(const QString& path);

// Whether a user may write the file at path: it carries a write permission
// and the system lets this process write it.  A file made read-only counts
// as such even for a user whom the system would let write it.
bool isWritableFile(const QString& path);

// A lock on a ledger file held for as long as the ledger is open.  It is the
// system's lock of an open file (flock), so that a copy of the program that
// ends in any way, a crash or a kill included, leaves the file unlocked.
// The lock does not touch the database's own locks of the file.
class FileLock {
public:
    enum class Result {
        Locked,        // this lock holds the file
        HeldElsewhere, // another copy of the program (another lock) holds it
        Failed,        // no lock could be taken (no such file, a file system without locks)
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks the file at path, giving up a lock held before.
    Result acquire(const QString& path);
    void release();
    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace vostan
