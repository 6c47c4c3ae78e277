#include "core/TextFiles.h"

#include "core/FsPath.h"

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vostan {

QByteArray encodeSysDefault(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The permissions a new file of the user gets (0666 less the umask).
mode_t userFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString diskFullText(const QString& folder)
{
    return QStringLiteral("The disk is full: it has no room left for the file in %1.")
        .arg(readablePath(folder));
}

} // namespace

bool writeWhole(QIODevice& out, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = out.write(bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

QString writeFailure(const QFileDevice& file, const QString& folder)
{
    // A write the disk had no room for: the file says so by its kind of
    // error, or (a write cut short takes no message) the disk by its count
    // of free blocks, looked at while the unfinished file still fills it.
    struct statvfs disk {};
    const bool full = file.error() == QFileDevice::ResourceError ||
                      (::statvfs(toFsBytes(folder).constData(), &disk) == 0 && disk.f_bavail == 0);
    return full ? diskFullText(folder) : file.errorString();
}

bool openForWriting(QFile& file, const QString& path, FileReaders readers, QString* error)
{
    if (!fsOpen(file, path, QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = systemMessage(errno);
        return false;
    }
    // On the open descriptor: also a file that was there with wider
    // permissions is its owner's alone before a byte is written.
    if (readers == FileReaders::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        const int failure = errno;
        file.close();
        if (error)
            *error = systemMessage(failure);
        return false;
    }
    return true;
}

bool FsSaveFile::open(FileReaders readers)
{
    cancelWriting();
    m_error.clear();
    // A link is written through, as it would be when the file is written in
    // place.
    const QString canonical = fsCanonical(m_path);
    const QString target = canonical.isEmpty() ? fsAbsolute(m_path) : canonical;
    // Noted before it is made; the note goes after the file (renamed or
    // removed).
    FsTemporaryFile temporary(target + u'.');
    if (!temporary.open(m_mark)) {
        m_error = temporary.errorString();
        return false;
    }
    const auto fail = [&](int error) {
        m_error = systemMessage(error);
        if (m_file.isOpen())
            m_file.close();
        fsRemove(temporary.fileName());
        temporary.setAutoRemove(false);
        m_mark.forget();
        return false;
    };
    if (!fsOpen(m_file, temporary.fileName(), QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(errno);
    // A file being written is locked, as a save's is, so that no look for
    // leftovers takes it for one while it grows.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(m_file.handle(), F_SETLK, &lock);
    // The new file is its owner's alone from its making; an export anyone may
    // read gets what the file it replaces had, or what a new file of the
    // user gets.
    if (readers == FileReaders::Anyone) {
        struct stat info {};
        const mode_t mode = ::stat(toFsBytes(target).constData(), &info) == 0
                                ? (info.st_mode & 07777)
                                : userFileMode();
        if (::fchmod(m_file.handle(), mode) != 0)
            return fail(errno);
    }
    temporary.setAutoRemove(false);
    m_temporary = temporary.fileName();
    m_path = target;
    return true;
}

bool FsSaveFile::commit()
{
    if (m_temporary.isEmpty() || !m_file.isOpen())
        return false;
    if (m_file.error() != QFileDevice::NoError || !m_file.flush()) {
        m_error = writeFailure(m_file, fsFolder(m_path));
        cancelWriting();
        return false;
    }
    if (::fsync(m_file.handle()) != 0) {
        const int error = errno;
        m_error = error == ENOSPC ? diskFullText(fsFolder(m_path)) : systemMessage(error);
        cancelWriting();
        return false;
    }
    m_file.close();
    if (!fsRename(m_temporary, m_path)) {
        m_error = systemMessage(errno);
        cancelWriting();
        return false;
    }
    m_temporary.clear();
    m_mark.forget();
    return true;
}

void FsSaveFile::cancelWriting()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        fsRemove(m_temporary);
    m_temporary.clear();
    m_mark.forget();
}

QString FsSaveFile::errorString() const
{
    if (!m_error.isEmpty())
        return m_error;
    // A writer's failed write: told while the unfinished file is still there.
    return m_temporary.isEmpty() ? m_file.errorString() : writeFailure(m_file, fsFolder(m_path));
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error,
                    FileReaders readers)
{
    QFile file;
    if (!openForWriting(file, path, readers, error))
        return false;
    for (const QString& line : lines) {
        QByteArray bytes = encodeSysDefault(line);
        bytes.append('\n');
        if (!writeWhole(file, bytes)) {
            if (error)
                *error = writeFailure(file, fsFolder(path));
            return false;
        }
    }
    if (!file.flush()) {
        if (error)
            *error = writeFailure(file, fsFolder(path));
        return false;
    }
    file.close();
    return true;
}

bool openImportFile(QFile& file, const QString& path, QString& error, qint64 largest)
{
    // Opened without waiting, so that a FIFO cannot hold the program, and
    // then looked at: only a regular file is read.
    const QByteArray native = toFsBytes(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = QStringLiteral("It is not a file of data: only a regular file can be imported.");
        return false;
    }
    if (info.st_size > largest) {
        ::close(fd);
        error = QStringLiteral("The file is too large.");
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vostan
