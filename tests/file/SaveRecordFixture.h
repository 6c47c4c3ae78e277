#pragma once
// The record of the temporary files of saves at work, as the file tests set
// it up and read it.
#include "core/FsPath.h"
#include "file/SaveLeftovers.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vostan::test {

// Notes the file at path in the record as a save killed while writing it
// leaves it noted: by a process that ends with the note still held.
inline bool noteAsKilledSave(const QString& path)
{
    const pid_t child = ::fork();
    if (child == -1)
        return false;
    if (child == 0) {
        // The mark's own removal of its note never runs.
        auto* mark = new SaveRecordMark;
        ::_exit(mark->record(path) ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs work in a process of its own, which work ends by a kill part way (as
// a crash ends a save or an export); true when it ended so.
inline bool killedPartWay(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == -1)
        return false;
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// What the record holds now, as bytes (empty when there is none).
inline QByteArray saveRecordText()
{
    QFile file(saveRecordPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the record notes the file at path.
inline bool recordNotes(const QString& path)
{
    return saveRecordText().contains(' ' + toFsBytes(fsAbsolute(path)) + '\0');
}

// A home folder of the test's own, for the tests that break the record or
// fill it: the program's data folder, the record's, is below it.
class PrivateHome {
public:
    PrivateHome() : m_home(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(m_dir.path())); }
    ~PrivateHome() { qputenv("HOME", m_home); }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
};

} // namespace vostan::test
