#pragma once
// Which posted entry a row of the transaction report stands for: the row's
// journal word, date, reference and description (and for the bank journal
// its amount) looked up in the journal of that word.
#include "core/Journal.h"
#include "reports/ReportRows.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

struct LedgerData;

// What a double-clicked row asks for.
struct EntryRequest {
    QString journalWord;
    QString date;
    QString reference;
    QString description;
    QString amount; // bank rows only: the Debit cell, else the Credit cell
};

// Reads a row of the transaction report.  A customer or vendor detail puts
// the journal word in cell 1 and stands for one name (its criterion label);
// every other report puts the posted line's own cells in 0 to 6.  nullopt
// for the "Totals:" line of a detail.
std::optional<EntryRequest> entryRequest(const QStringList& row, ReportKind kind,
                                         const QString& criterion);

// The journal a word's entries live in: "Bank" the bank journal, "Sales",
// "Purchases", "Cash" the cash receipts journal, "Folios", and the general
// journal for any other word.
JournalKind journalForWord(const QString& journalWord);

// The first row of that journal, from the top in its current order, that
// the request names: same date, description and reference (ignoring case);
// in the bank journal also the amount in its Checks or Deposits cell; in the
// general journal also the journal word.  nullopt when none does.
std::optional<int> findPostedLine(const LedgerData& ledger, const EntryRequest& request);

// The posted line a request names and the journal it stands in: the
// journal of its word first, then, for a word of the forms' own, the
// general journal, where a general entry may carry any word the user gave.
struct PostedLine {
    JournalKind journal = JournalKind::General;
    int row = 0;
};
std::optional<PostedLine> findPostedEntry(const LedgerData& ledger, const EntryRequest& request);

} // namespace vostan
