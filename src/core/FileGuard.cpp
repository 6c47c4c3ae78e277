#include "core/FileGuard.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vostan {

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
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
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(name.constData(), W_OK) == 0;
}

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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void FileLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace vostan
