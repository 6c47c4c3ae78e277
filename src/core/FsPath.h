#pragma once
// File names as the system stores them: bytes, most often UTF-8, but a name
// made elsewhere may hold any byte (a Latin-1 "é" is the one byte 0xE9).  Qt
// decodes names as UTF-8 and puts U+FFFD for what does not decode, so that
// such a file could neither be opened nor listed.  Here a path keeps every
// byte: a byte that is not part of UTF-8 is held in the QString as the lone
// surrogate U+DC80 + byte, and every call on the file is made with the
// path's bytes exactly.  A path of UTF-8 names is the same text either way.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

namespace vostan {

// The path for a file name's bytes, and the bytes for a path.
QString fromFsBytes(QByteArrayView bytes);
QByteArray toFsBytes(const QString& path);

// A path or name as a person reads it: each byte that is not UTF-8 is shown
// as the Latin-1 letter it most likely stands for.
QString readablePath(const QString& path);

// The last name of a path, and the path made absolute against the process's
// working folder as the system has it (lexically, without following links).
QString fsFileName(const QString& path);
QString fsFolder(const QString& path);
QString fsAbsolute(const QString& path);
// The path with its links resolved; empty when there is no such file.
QString fsCanonical(const QString& path);

bool fsExists(const QString& path);
bool fsIsFile(const QString& path);
bool fsIsFolder(const QString& path);
// The file's size, or -1 when it cannot be told.
qint64 fsSize(const QString& path);
QFile::Permissions fsPermissions(const QString& path);
bool fsSetPermissions(const QString& path, QFile::Permissions permissions);
bool fsRemove(const QString& path);
bool fsRename(const QString& from, const QString& to);
// A new file at to with the bytes of from (none replaced); its owner's alone.
bool fsCopy(const QString& from, const QString& to);
// Opens file on the file at path (read or write as mode says).
bool fsOpen(QFile& file, const QString& path, QIODevice::OpenMode mode);

// Who a file read by fsRegularFileBytes may be: any regular file the path
// leads to, or only one of the current user's own that the path names
// itself (not reached through a symbolic link).
enum class FsFileOwner { Anyone, CurrentUser };
// The bytes of the regular file at path when it holds at most `largest`
// of them; nothing for anything else.  The file is opened without waiting
// (a FIFO or a device would otherwise block) and checked on the opened
// descriptor, so that it cannot be swapped between the check and the
// reading.  With nothing, errno is ENOENT only when there is no such file.
std::optional<QByteArray> fsRegularFileBytes(const QString& path, qint64 largest,
                                             FsFileOwner owner = FsFileOwner::Anyone);

// The path of a local file's URL (a file dropped, or handed over by the
// desktop) with the bytes its percent-encoding names; QUrl::toLocalFile()
// would read them as UTF-8 and lose those that are not.  Empty for a URL
// that names no local file.
QString fsPathOfUrl(const QUrl& url);

// The names in a folder, every one of them ("." and ".." left out).
QStringList fsEntries(const QString& folder);

// A name that a file chooser gives back as it read it: Qt shows a name that
// is not UTF-8 with U+FFFD, and a person types its letter ("é").  A path
// that does not exist as it stands is matched, name by name, against the
// folder's true entries; a name that exactly one entry reads as is taken as
// that entry.  What does not match stays as given (a new file to save).
QString resolveChosenPath(const QString& chosen);

class SaveRecordMark;

// A new file beside a target, named "<prefix>XXXXXX", its owner's alone,
// removed on destruction unless told otherwise.
class FsTemporaryFile {
public:
    explicit FsTemporaryFile(const QString& prefix) : m_prefix(prefix) {}
    ~FsTemporaryFile();
    FsTemporaryFile(const FsTemporaryFile&) = delete;
    FsTemporaryFile& operator=(const FsTemporaryFile&) = delete;

    // Makes the file (closed again at once); false and errorString() when not.
    bool open();
    // The same, the file noted by mark in the record of temporary files at
    // work: planned there before it is made, so that no moment of its
    // making leaves it beside the target without a note.
    bool open(SaveRecordMark& mark);
    QString fileName() const { return m_name; }
    QString errorString() const { return m_error; }
    void setAutoRemove(bool remove) { m_autoRemove = remove; }

private:
    QString m_prefix;
    QString m_name;
    QString m_error;
    bool m_autoRemove = true;
};

} // namespace vostan
