#include "core/FileGuard.h"

#include "core/FsPath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vostan {

namespace {

// The stamp of an open file's identity, size and time.
template <typename Stamp> bool stampOpenFile(int fd, Stamp& stamp, struct stat& info)
{
    if (::fstat(fd, &info) != 0)
        return false;
    stamp.exists = true;
    stamp.device = static_cast<quint64>(info.st_dev);
    stamp.inode = static_cast<quint64>(info.st_ino);
    stamp.size = static_cast<qint64>(info.st_size);
    stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 +
                       static_cast<qint64>(info.st_mtim.tv_nsec);
    return true;
}

quint32 bigEndian32(const unsigned char* bytes)
{
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) |
           quint32(bytes[3]);
}

// The first bytes of the file at path (fewer when it is shorter).
QByteArray firstBytes(const QString& path, int count)
{
    QByteArray bytes(count, '\0');
    const int fd = ::open(toFsBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    const ssize_t read = ::pread(fd, bytes.data(), static_cast<size_t>(count), 0);
    ::close(fd);
    bytes.resize(read > 0 ? static_cast<qsizetype>(read) : 0);
    return bytes;
}

// The engine's log format: a 32-byte header of big-endian words (magic,
// format, page size, checkpoint count, two salts, two checksum words).  The
// checksum runs over the first 24 bytes in pairs of words, read big-endian
// when the magic number's low bit is set and little-endian otherwise.
constexpr quint32 kLogMagic = 0x377f0682;
constexpr quint32 kLogFormat = 3007000;

bool logHeaderFits(const QByteArray& header, quint32 pageSize)
{
    if (header.size() < 32)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    const quint32 magic = bigEndian32(bytes);
    if ((magic & 0xFFFFFFFEu) != kLogMagic || bigEndian32(bytes + 4) != kLogFormat ||
        bigEndian32(bytes + 8) != pageSize)
        return false;
    const bool bigEndianSum = (magic & 1u) != 0;
    quint32 first = 0;
    quint32 second = 0;
    for (int i = 0; i < 24; i += 8) {
        quint32 x0 = bigEndian32(bytes + i);
        quint32 x1 = bigEndian32(bytes + i + 4);
        if (!bigEndianSum) {
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        first += x0 + second;
        second += x1 + first;
    }
    return first == bigEndian32(bytes + 24) && second == bigEndian32(bytes + 28);
}

} // namespace

QString logBeside(const QString& path)
{
    return path + QStringLiteral("-wal");
}

bool ownsLog(const QString& path)
{
    const QByteArray file = firstBytes(path, 100);
    if (file.size() < 100 || !file.startsWith(QByteArray("SQLite format 3\0", 16)) ||
        (file.at(18) != 2 && file.at(19) != 2))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    // A page size of 1 stands for 65536.
    quint32 pageSize = (quint32(bytes[16]) << 8) | quint32(bytes[17]);
    if (pageSize == 1)
        pageSize = 65536;
    return logHeaderFits(firstBytes(logBeside(path), 32), pageSize);
}

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    const int fd = ::open(toFsBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return stamp;
    struct stat info {};
    if (stampOpenFile(fd, stamp, info)) {
        char header[28];
        if (S_ISREG(info.st_mode) && ::pread(fd, header, sizeof header, 0) == sizeof header &&
            QByteArray::fromRawData(header, 16) == QByteArray("SQLite format 3\0", 16))
            stamp.counter = QByteArray(header + 24, 4);
    }
    ::close(fd);
    if (stamp.exists && ownsLog(path)) {
        const int log =
            ::open(toFsBytes(logBeside(path)).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (log >= 0) {
            struct stat info {};
            if (stampOpenFile(log, stamp.log, info)) {
                stamp.log.header = QByteArray(32, '\0');
                if (::pread(log, stamp.log.header.data(), 32, 0) != 32)
                    stamp.log.header.clear();
            }
            ::close(log);
        }
    }
    return stamp;
}

bool FileStamp::sameFile(const FileStamp& other) const
{
    return exists && other.exists && device == other.device && inode == other.inode;
}

bool FileStamp::sameContents(const FileStamp& other) const
{
    return sameFile(other) && size == other.size && modifiedNs == other.modifiedNs &&
           counter == other.counter && log == other.log;
}

bool isWritableFile(const QString& path)
{
    const QByteArray name = toFsBytes(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(name.constData(), W_OK) == 0;
}

namespace {

// The ledger files this process holds locked.  A second lock of a file the
// process holds already (a revert, or the same ledger opened again, read
// before the ledger that holds it closes) shares that lock: it is the same
// copy of the program, not another.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int fd;
    // A child the process forked inherits this list, but not as its holder.
    pid_t holder;
};

std::mutex& heldMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<HeldLock>& heldLocks()
{
    static std::vector<HeldLock> held;
    return held;
}

} // namespace

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileLock::Result FileLock::acquire(const QString& path)
{
    release();
    // A lock of its own open file, never of the database's: closing this
    // descriptor leaves the database's locks of the file as they are.
    const int fd = ::open(toFsBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::Failed;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Result::Failed;
    }
    const std::lock_guard<std::mutex> guard(heldMutex());
    std::vector<HeldLock>& held = heldLocks();
    const pid_t self = ::getpid();
    const auto same = std::find_if(held.begin(), held.end(), [&](const HeldLock& lock) {
        return lock.holder == self && lock.device == status.st_dev && lock.inode == status.st_ino;
    });
    if (same != held.end()) {
        // A duplicate of the holder's descriptor shares its lock, which lasts
        // until the last of them is closed.
        const int shared = ::fcntl(same->fd, F_DUPFD_CLOEXEC, 0);
        ::close(fd);
        if (shared < 0)
            return Result::Failed;
        held.push_back({status.st_dev, status.st_ino, shared, self});
        m_fd = shared;
        return Result::Locked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    held.push_back({status.st_dev, status.st_ino, fd, self});
    m_fd = fd;
    return Result::Locked;
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    {
        const std::lock_guard<std::mutex> guard(heldMutex());
        std::vector<HeldLock>& held = heldLocks();
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [this](const HeldLock& lock) { return lock.fd == m_fd; }),
                   held.end());
    }
    ::close(m_fd);
    m_fd = -1;
}

} // namespace vostan
