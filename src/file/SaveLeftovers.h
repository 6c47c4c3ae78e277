#pragma once
// What a save cut short (a crash, a kill, a power cut) leaves beside a
// ledger: the temporary file it was writing the whole ledger into, named
// "<ledger's name>.XXXXXX", and that file's journal.  Such a file may be a
// copy of all the books, in the clear when the save removed a password; the
// open of the ledger removes it.
//
// A user may keep a file of that shape there too ("Books.ldg.backup"), so a
// save notes its temporary file in a record of the program's own before it
// writes anything into it, and takes the note away once the file is renamed
// or removed.  A file the record names is the program's own; any other file
// is removed only when it can be nothing but a save cut short before its end.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace vostan {

// A save in progress keeps its temporary file locked, and writes it at
// least this often; a file left alone longer and not locked is a leftover.
constexpr std::chrono::seconds kLeftoverAge{5};

// The file that records the temporary files of saves at work, in the
// program's own data folder.
QString saveRecordPath();

// The note in the record of one save's temporary file, kept for as long as
// the object lives: it is taken away when the object goes, after the file
// it names has been renamed or removed.
class SaveRecordMark {
public:
    SaveRecordMark() = default;
    ~SaveRecordMark();
    SaveRecordMark(const SaveRecordMark&) = delete;
    SaveRecordMark& operator=(const SaveRecordMark&) = delete;

    // Notes the file at path (made, still empty) and makes the note durable;
    // false when the record cannot be written, and the save goes on all the
    // same: its leftover is then only removed where the rule for unnoted
    // files holds.
    bool record(const QString& path);
    // Takes the note away.
    void forget();

private:
    QByteArray m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

// Removes the leftovers of earlier saves of the ledger at ledgerPath and
// returns their names.  Only files of the save's own naming are touched:
// regular files of the current user whose names are the ledger's name, a
// dot and six letters or digits (with "-journal" for a journal), that were
// last written at least minimumAge ago and are locked by no process.  Of
// those, a temporary file counts when the record names it and it begins as
// a database does (or is empty, or is a protected ledger's whole pages);
// one the record does not name counts only when it is what a save leaves
// before its end: its owner's alone (0600), and empty or with its journal
// beside it.  A journal counts when it begins as a journal does or is empty,
// and goes with its file, or alone when its file is gone.
QStringList removeSaveLeftovers(const QString& ledgerPath,
                                std::chrono::seconds minimumAge = kLeftoverAge);

// Removes the leftovers of cut-short saves in the folder (a Save As to a new
// name leaves its files beside a name that does not exist yet) and returns
// their names, under the rules above: the temporary files the record names,
// and, of those it does not name, only those of ledger names
// ("<name>.ldg.XXXXXX") and their journals.
QStringList removeFolderSaveLeftovers(const QString& folderPath,
                                      std::chrono::seconds minimumAge = kLeftoverAge);

// What the open says about removed leftovers.
QString leftoversRemovedText(const QStringList& names);

} // namespace vostan
