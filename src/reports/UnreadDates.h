#pragma once
// The journal rows a dated report cannot place: their date text is not
// empty but names no day (a row from an older file, kept as it was).  A
// report that leaves such rows out says which, so that no posted amount
// drops out of the books unnoticed.
#include "core/Journal.h"
#include "core/PayrollRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace vostan {

struct LedgerData;

struct UnreadDate {
    JournalKind journal = JournalKind::Cash;
    int row = 0; // the row's index in its journal
    QString date;
    QString reference;
    // The rows' own list when it is no journal ("Payroll"); the journal's
    // name otherwise.
    QString list;
};

// The rows of the journals, in that order and in journal order, whose date
// text is not empty and does not read as a date (parseDate).
std::vector<UnreadDate> unreadDates(const LedgerData& ledger,
                                    std::span<const JournalKind> journals);

// Those of them whose account is the given one (case ignored): the rows a
// report of one account cannot place.
std::vector<UnreadDate> unreadDatesOfAccount(const LedgerData& ledger,
                                             std::span<const JournalKind> journals,
                                             const QString& account);

// The same of the payroll journal's rows (pay date first, reference third),
// named "Payroll".
std::vector<UnreadDate> unreadPayDates(const PayrollRows& rows);

// The two lines a report shows of the rows it left out: how many and why,
// then each entry (rows next to each other with one journal, reference and
// date text) by those ("Sales 1043 "12/18/2026" (3 rows)"), the first few
// of a long list and how many more.  Empty texts when there are none.
struct UnreadDatesNotice {
    QString headline;
    QString detail;
};
UnreadDatesNotice unreadDatesNotice(const std::vector<UnreadDate>& rows);

} // namespace vostan
