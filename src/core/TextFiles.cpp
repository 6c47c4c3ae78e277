#include "core/TextFiles.h"

#include "core/FsPath.h"

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

QByteArray encodeSysDefault(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool openForWriting(QFileDevice& file, FileReaders readers, QString* error)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        (readers == FileReaders::OwnerOnly &&
         !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error,
                    FileReaders readers)
{
    QFile file(path);
    if (!openForWriting(file, readers, error))
        return false;
    for (const QString& line : lines) {
        QByteArray bytes = encodeSysDefault(line);
        bytes.append('\n');
        if (file.write(bytes) != bytes.size()) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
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
