#pragma once
// The record of the temporary files that saves and exports at work write
// beside their targets ("<target's name>.XXXXXX"), in a file of the
// program's own data folder.  A file that a save or an export cut short (a
// crash, a kill, a power cut) leaves behind may hold all the books, in the
// clear; a user may keep a file of that very shape there too
// ("Books.ldg.backup").  Only a file the record names is the program's own,
// and only such a file is ever removed by the cleanup of leftovers.
//
// Each temporary file is noted before anything is written into it, and its
// note goes once the file is renamed or removed.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct stat;

namespace vostan {

// The file that records the temporary files at work.
QString saveRecordPath();

// One note: the file's device, its inode and its absolute path.  A note of
// device and inode 0 is made before its file is: it names a file still to
// be made, which nothing has been written into.
struct SaveRecordEntry {
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray path;
};
using SaveRecord = std::vector<SaveRecordEntry>;

// The notes of the record; none when there is no record, nothing when it
// cannot be read (then no file counts as noted).
std::optional<SaveRecord> readSaveRecord();

// Whether the record notes the file at path (its bytes) of this device,
// inode and size: by its device, its inode and its last name, or, while it
// is still empty, by the note made before it was.
bool saveRecordNotes(const std::optional<SaveRecord>& record, const struct stat& info,
                     const QByteArray& path);

// Whether the record notes a file at path (its bytes), whatever its inode:
// for the journal of a noted file that is gone already.
bool saveRecordNotesPath(const std::optional<SaveRecord>& record, const QByteArray& path);

// Drops the notes of files that are gone (renamed, removed, or their names
// holding other files now).
void pruneSaveRecord();

// The note in the record of one temporary file, kept for as long as the
// object lives: it is taken away when the object goes, after the file it
// names has been renamed or removed.
class SaveRecordMark {
public:
    SaveRecordMark() = default;
    ~SaveRecordMark();
    SaveRecordMark(const SaveRecordMark&) = delete;
    SaveRecordMark& operator=(const SaveRecordMark&) = delete;

    // Notes the file at path, not made yet, and makes the note durable; false
    // when the record cannot be written.
    bool plan(const QString& path);
    // Notes the file at path (made, still empty) in place of the note that
    // planned it, and makes the note durable; false when the record cannot
    // be written, and the writing goes on all the same: its leftover is
    // then never removed.
    bool record(const QString& path);
    // Takes the note away.
    void forget();

private:
    QByteArray m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

} // namespace vostan
