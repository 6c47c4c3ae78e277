#pragma once
// Files that take a protected ledger's books out of its encryption (text
// exports of the whole ledger, of journals, the payroll journal, reports and
// lists): the user agrees first, and the file is for its owner alone.
#include "core/TextFiles.h"

#include <QString>

class QWidget;

namespace vostan {

struct LedgerData;

// Whether books (none: no ledger is open) are protected by a password.
bool isProtectedLedger(const LedgerData* books);

// For a protected ledger, asks whether a text file holding `contents` ("the
// journal entries") may be written in the clear; true to go on, and always
// true for a plain ledger.
bool clearTextExportAgreed(QWidget* parent, const LedgerData* books, const QString& contents);

// Who may read an export of books: its owner alone when they are protected.
FileReaders exportReaders(const LedgerData* books);

} // namespace vostan
