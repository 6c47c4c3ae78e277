#pragma once
// Text files written for the user: every line is converted to the system's
// default text encoding before it is written.  Files the user names to be
// read are opened as regular files only, never waited on.
#include "core/SaveRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

namespace vostan {

// Who may read a file written for the user: whoever the user's file
// creation mask lets, or the owner alone (the books of a protected ledger).
enum class FileReaders { Anyone, OwnerOnly };

// Opens the file at path (its name of any bytes) for writing, created or
// emptied; for OwnerOnly the file is made its owner's alone before a byte
// is written, also when it existed with wider permissions.  False with the
// system's message in error when it cannot be.
bool openForWriting(QFile& file, const QString& path, FileReaders readers,
                    QString* error = nullptr);

// Writes all of bytes to out, going on after a write that took only part of
// them (a disk that fills takes what it has room for, and only the next
// write tells why it took no more); false once a write takes nothing.
bool writeWhole(QIODevice& out, QByteArrayView bytes);

// Why writing file, in folder, failed: a full disk is said as such, with
// the folder it was to hold the file in; else the file's own message.
QString writeFailure(const QFileDevice& file, const QString& folder);

// A file written whole or not at all, at a path of any bytes: what is
// written goes to a new file beside the target, which takes the target's
// name on commit().  A file that is replaced keeps its permissions (unless
// it is to be the owner's alone); a new one gets the user's usual ones.
// The new file is noted in the record of temporary files at work before a
// byte is written and locked while it is written, so that what an export
// cut short leaves (perhaps a protected ledger's books in the clear) is
// removed later, as a save's is.
class FsSaveFile {
public:
    explicit FsSaveFile(const QString& path) : m_path(path) {}
    ~FsSaveFile() { cancelWriting(); }
    FsSaveFile(const FsSaveFile&) = delete;
    FsSaveFile& operator=(const FsSaveFile&) = delete;

    bool open(FileReaders readers);
    // The file being written; valid between open() and commit().
    QFile& device() { return m_file; }
    // The size of bytes when they were all written, else -1.
    qint64 write(const QByteArray& bytes) { return writeWhole(m_file, bytes) ? bytes.size() : -1; }
    // Puts the file in place; false (and the target untouched) when it
    // could not be written whole.
    bool commit();
    void cancelWriting();
    QString errorString() const;

private:
    QString m_path;
    QString m_temporary;
    QString m_error;
    QFile m_file;
    SaveRecordMark m_mark;
};

// The text in the system's default encoding (UTF-8 on Linux).
QByteArray encodeSysDefault(const QString& text);

// Creates (or replaces) the file at path and writes each line through
// encodeSysDefault followed by a line feed, the last line included.  No
// lines give an empty file.  Returns false with the system's message in
// error when the file cannot be created or written; lines written before
// the failure stay in the file.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                    FileReaders readers = FileReaders::Anyone);

// Files to be read above this size are refused rather than read.
inline constexpr qint64 kLargestImport = 1024ll * 1024 * 1024;

// Opens the file at path for reading when it is a regular file of at most
// `largest` bytes; false with the reason in error otherwise.  A FIFO, a
// device or a folder is refused without being read or waited on.
bool openImportFile(QFile& file, const QString& path, QString& error,
                    qint64 largest = kLargestImport);

} // namespace vostan
