#pragma once
// A disk of a few kilobytes, for what a full disk does to a write: a tmpfs
// mounted on a folder of the test's own for as long as the object lives.
// Mounting needs the right to (root, or a namespace of the test's own);
// without it the disk is not there, and the test that needs it is skipped.
#include "core/FsPath.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace vostan::test {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes)
    {
        m_path = QDir(m_dir.path()).filePath(QStringLiteral("Small disk"));
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        m_mounted = QDir().mkpath(m_path) && ::mount("tmpfs", toFsBytes(m_path).constData(),
                                                     "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(toFsBytes(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // The folder on the disk.
    QString path() const { return m_path; }
    QString path(const QString& name) const { return QDir(m_path).filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};

} // namespace vostan::test
