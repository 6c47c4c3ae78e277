#pragma once
// The query report and the account detail report, as plain walks over the
// journals' `ReportRow` texts: which rows a query lists, with the debit and
// credit totals of the listed rows, and the account detail report's
// sections, cash account section and grand totals.  The command that fills
// the transaction report window from them is extractReport (QueryDialog.h).
#include "core/Journal.h"
#include "ledger/JournalSorts.h"
#include "reports/ReportRows.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

class DateTexts;
struct LedgerData;

// The query dialog's date range: in force only when its box is ticked and
// both texts are dates.  A ticked box whose texts are not both dates makes
// the range invalid: the report refuses it rather than run over all dates.
struct QueryRange {
    bool active = false;
    bool invalid = false;
    QDate start;
    QDate end;
};

// The message a report shows for an invalid date range.
QString invalidRangeMessage();
QueryRange queryRange(bool ticked, const QString& from, const QString& to);
// The range of a query dialog read from its controls by name: the check box
// "RangeButton" and the fields "FromDate" and "ToDate"; none when a control
// is missing.
QueryRange dialogControlsRange(const QObject& dialog);

// The matching queries, by field code (ignoring case); nullopt for "Date",
// "Range" and any other code.
enum class QueryMatch { Description, Account, Journal, JobMemo };
std::optional<QueryMatch> queryMatchOf(const QString& field);

// "Jan" to "Dec" give 1 to 12, "All" 13, anything else 0 (ignoring case).
int detailMonthOf(const QString& text);

// The journals the query and the account detail report read: the five
// journals of the books, as the trial balance reads them.  The folios are
// left out: an open folio's items are not yet sales.
constexpr std::array<JournalKind, 5> kQueryJournals{JournalKind::Cash, JournalKind::Sales,
                                                    JournalKind::General, JournalKind::Purchases,
                                                    JournalKind::Retail};

// The rows of those journals, blank rows included: the item count the
// progress window shows.
qint64 queryItemCount(const LedgerData& ledger);

// The currency symbol followed by the report's amount mask.
QString reportAmount(double value, const QString& currency);

// One listed row of a query: the cells of the ten columns and, for a bank
// row, the check mark of its Jnl cell.
struct QueryLine {
    QStringList cells;
    std::optional<bool> cleared;
};

struct QueryListing {
    QList<QueryLine> lines;
    double debitTotal = 0;
    double creditTotal = 0;
};

// What a matching query selects by.
struct QuerySelection {
    QueryMatch match = QueryMatch::Description;
    QString text;
    QueryRange range;
};

// Whether a query lists a journal row: its key matches the text (the
// description and job cut at their first "-") and its date lies in the
// range when one is in force.  A query over many rows passes one reader of
// their dates, so that each distinct date text is read once.
bool queryLists(const JournalRow& row, const QuerySelection& selection, DateTexts* dates = nullptr);

// The rows of the journals that a query lists, in date order.  `step` is
// told the rows read while gathering, then that count plus each listed
// row's index; `selecting` is told when the gathering is done.
QueryListing queryListing(const LedgerData& ledger, const QuerySelection& selection,
                          const std::function<void(qint64)>& step = {},
                          const std::function<void()>& selecting = {});

// What the account detail report reads besides its rows.
struct DetailInputs {
    QString text; // "Jan" to "Dec" or "All"
    QueryRange range;
    int selectedYear = 0;
    QString lastBankDate; // date text of the bank journal's last row
    QDate today;
    QString currency;
};

struct AccountDetail {
    bool listed = false; // false: no usable year, nothing to report
    // The period: a month, the range, or for "All" the first and last
    // dates of the rows ("All Dates:  1/3/23 to 12/30/24").
    QString caption;
    // The date of the cash account's rows: the period's last day, for
    // "All" the last date listed.
    QDate periodEnd;
    ReportRows rows;
    double debitTotal = 0;
    double creditTotal = 0;
};

// The account detail report over the six journals.  The cash account
// section sums the rows that move the bank (movesBank), which are rows of
// the bank journal alone: a row of another journal whose word is "Bank" or
// whose description is "Deposit" is no cash movement.  `step` and `selecting` as for queryListing.
AccountDetail accountDetail(const LedgerData& ledger, const DetailInputs& in,
                            const std::function<void(qint64)>& step = {},
                            const std::function<void()>& selecting = {});

} // namespace vostan
