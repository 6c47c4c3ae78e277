#pragma once
// The receivables and payables reports over the posted journal rows: the
// rows a report reads, the customer and vendor names, the listing of one
// customer or vendor, the summaries, and the monthly customer statement.
// A customer (vendor) is the whole description text of the rows on the
// reserved receivables (payables) account; names and accounts are compared
// whole, ignoring letter case.  Every function only reads its input.
#include "ledger/JournalSorts.h"
#include "reports/ReportRows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace vostan {

struct LedgerData;
struct UnreadDate;

enum class AccrualKind { Receivables, Payables };

// The options of one report run, read from its options dialog.
struct AccrualOptions {
    // The summary choice: every customer (vendor).  Kept apart from the
    // name, so that a customer or vendor named "All" still gets a listing.
    bool summary = false;
    QString name; // a customer or vendor, "All" for the summary, or empty for no report
    bool asBilling = false;
    bool printStatements = false;
    qint64 reportMonth = 0;
    qint64 reportYear = 0;
    QDateTime workDate = QDateTime::currentDateTime();
};

// Field 2 of the invoice-accounts (receivables) or purchase-accounts
// (payables) record.
QString reservedAccount(const LedgerData& data, AccrualKind kind);

// The dated rows on the reserved account of the bank, Sales, General and
// Retail journals (receivables) or of the bank, General, Purchases and
// Retail journals (payables), in the date order of their `ReportRow` texts:
// the only rows the listing, the summaries and the statements read.
ReportOrder gatherAccrualRows(const LedgerData& data, AccrualKind kind);

// The rows on the reserved account of those journals whose dates do not
// read: a statement of account places its rows by month and cannot count
// them.
std::vector<UnreadDate> unreadAccrualDates(const LedgerData& data, AccrualKind kind);

// The distinct names on the reserved account, in the spelling first met in
// the Sales (Purchases), General and bank journals; customers ordered by
// their last word, then the whole name; vendors by the whole name.  Empty
// descriptions are left out.
QStringList accrualNames(const LedgerData& data, AccrualKind kind);

// The listing of one customer or vendor: its rows with the running
// balance, then the totals row; balance is the final balance text with the
// currency symbol.
struct AccrualListing {
    ReportRows rows;
    QString balance;
};
AccrualListing accrualListing(const ReportOrder& reportRows, AccrualKind kind,
                              const QString& account, const QString& name, const QString& currency);

// The summary: one row per customer (vendor) in name order, then the totals
// row, five columns.
ReportRows accrualSummary(const ReportOrder& reportRows, AccrualKind kind, const QString& account,
                          const QString& currency);

// The summary's caption: "Account Receivable Summary:  " (or Payable) and
// the date of the latest row of the report's four journals, on any account;
// the date alone is left out when there is no row or its date does not read.
QString accrualSummaryCaption(const LedgerData& data, AccrualKind kind);

// The statement of one customer for a month: the balance brought forward to
// the first of the month, the month's rows with the running balance, and
// the totals row; `balance` is what the customer owes at the month's end,
// which decides whether the statement is sent.
struct CustomerStatement {
    ReportRows rows;
    double balance = 0;
    // A statement goes to a customer who owes something at the month's end.
    bool owed() const;
};
CustomerStatement customerStatement(const ReportOrder& reportRows, const QString& account,
                                    const QString& name, int month, int year,
                                    const QString& currency);

} // namespace vostan
