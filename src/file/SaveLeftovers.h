#pragma once
// What a save cut short (a crash, a kill, a power cut) leaves beside a
// ledger: the temporary file it was writing the whole ledger into, named
// "<ledger's name>.XXXXXX", and that file's journal.  Such a file may be a
// copy of all the books, in the clear when the save removed a password; the
// open of the ledger removes it.
#include <QString>
#include <QStringList>

#include <chrono>

namespace vostan {

// A save in progress keeps its temporary file locked, and writes it at
// least this often; a file left alone longer and not locked is a leftover.
constexpr std::chrono::seconds kLeftoverAge{5};

// Removes the leftovers of earlier saves of the ledger at ledgerPath and
// returns their names.  Only files of the save's own naming are touched:
// regular files of the current user whose names are the ledger's name, a
// dot and six letters or digits (with "-journal" for a journal), that begin
// as a database or a journal does (or are empty), were last written at
// least minimumAge ago and are locked by no process.
QStringList removeSaveLeftovers(const QString& ledgerPath,
                                std::chrono::seconds minimumAge = kLeftoverAge);

// Removes the leftovers of cut-short saves to any ledger in the folder (a
// Save As to a new name leaves its files beside a name that does not exist
// yet) and returns their names.  Only the temporary files of ledger names
// ("<name>.ldg.XXXXXX") are looked at, under the rules above, and only those
// a save left before its end: a temporary file that is still its owner's
// alone (0600) and is empty or has its journal beside it, and the journals
// of such files.
QStringList removeFolderSaveLeftovers(const QString& folderPath,
                                      std::chrono::seconds minimumAge = kLeftoverAge);

// What the open says about removed leftovers.
QString leftoversRemovedText(const QStringList& names);

} // namespace vostan
