#pragma once
// What a save or an export cut short (a crash, a kill, a power cut) leaves
// beside its target: the temporary file it was writing, named "<target's
// name>.XXXXXX", and for a ledger that file's journal.  Such a file may be
// a copy of all the books, in the clear when the save removed a password or
// the export was of a protected ledger; the open of the ledger, and the
// file chooser's look at a folder, remove it.
//
// A user may keep a file of that shape there too ("Books.ldg.backup"), so a
// save or an export notes its temporary file in the record of the program's
// own (core/SaveRecord.h) before it writes anything into it.  Only a file
// the record names is ever removed.
#include "core/SaveRecord.h"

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
// dot and six letters or digits (with "-journal" for a journal), that were
// last written at least minimumAge ago, that are locked by no process and
// that the record names (the very file: its device, inode and name).  A
// journal counts when it begins as a journal does or is empty, and goes
// with its file, or alone when its file is gone and the record still names
// that file.
QStringList removeSaveLeftovers(const QString& ledgerPath,
                                std::chrono::seconds minimumAge = kLeftoverAge);

// Removes the leftovers of cut-short saves and exports in the folder (a
// Save As to a new name leaves its files beside a name that does not exist
// yet) and returns their names, under the rules above.
QStringList removeFolderSaveLeftovers(const QString& folderPath,
                                      std::chrono::seconds minimumAge = kLeftoverAge);

// What the open says about removed leftovers.
QString leftoversRemovedText(const QStringList& names);

} // namespace vostan
