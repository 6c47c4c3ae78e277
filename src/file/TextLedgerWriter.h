#pragma once
// Writing the whole open ledger in the older tab-delimited text format: the
// journal lines of five journals, then the sections from "ENTITY" to
// "UNPAIDS", in the order the reader (TextLedgerReader) takes them back.
// Every text goes through the format's cell or record form, so that a TAB or
// a line end inside a text reads back as it was.
#include "books/LedgerData.h"

#include <QString>
#include <functional>

namespace vostan {

// The items the progress window counts: the rows of the bank, invoices,
// general, purchases and cash sales journals and of the payroll journal.
qint64 textLedgerItemTotal(const LedgerData& data);

// The lines of the file, in order, each handed to line as it is built.
// step is called with the running count at every progress step: one per
// journal row (one for an empty journal), one before every line from the
// "ENTITY" marker to the "JOBLIST" marker.  windowSettings is the main
// window's settings record at the moment of writing.
void textLedgerLines(const LedgerData& data, const QString& windowSettings,
                     const std::function<void(const QString& line)>& line,
                     const std::function<void(qint64 count)>& step = {});

// What the books hold that the older format has no place for, each named as
// the export tells the user before it writes ("the folio journal (3 rows)",
// "2 named sales tax rates", "1 queued check", "1 queued paycheck"); empty
// when the file loses nothing of that kind.  A single rate that the invoice
// accounts give back when the file is converted is no loss.
QStringList textLedgerLeftOut(const LedgerData& data);

// Writes the file at path: every line in the system's default encoding,
// ended by a line feed.  The file is written whole under a temporary name
// and put in place only when complete: a failure leaves path as it was and
// returns false with the reason in error.  The file of a protected ledger
// can be read by its owner only.
bool writeTextLedgerFile(const QString& path, const LedgerData& data, const QString& windowSettings,
                         QString* error, const std::function<void(qint64 count)>& step = {});

} // namespace vostan
