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

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    const int fd = ::open(toFsBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return stamp;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        stamp.exists = true;
        stamp.device = static_cast<quint64>(info.st_dev);
        stamp.inode = static_cast<quint64>(info.st_ino);
        stamp.size = static_cast<qint64>(info.st_size);
        stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 +
                           static_cast<qint64>(info.st_mtim.tv_nsec);
        char header[28];
        if (S_ISREG(info.st_mode) && ::pread(fd, header, sizeof header, 0) == sizeof header &&
            QByteArray::fromRawData(header, 16) == QByteArray("SQLite format 3\0", 16))
            stamp.counter = QByteArray(header + 24, 4);
    }
    ::close(fd);
    return stamp;
}

bool FileStamp::sameFile(const FileStamp& other) const
{
    return exists && other.exists && device == other.device && inode == other.inode;
}

bool FileStamp::sameContents(const FileStamp& other) const
{
    return sameFile(other) && size == other.size && modifiedNs == other.modifiedNs &&
           counter == other.counter;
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
