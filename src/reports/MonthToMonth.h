#pragma once
// The month-to-month report as plain logic: every account with rows in the
// report year and its net amount in each month and the whole year, in
// account order under the cash row, the balance-sheet and income-statement
// sections closed by their total rows, the signs of each class, the titles
// from the chart, and the report kinds (balance sheet, income statement or
// all).  The month-to-month window only shows what this returns.
#include "reports/ReportRows.h"
#include "reports/UnreadDates.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

struct ChartRow;
struct LedgerData;

// "Account", "Jan" ... "Dec", "All".
inline constexpr int kMonthColumns = 14;
QStringList monthToMonthHeadings();

// The report mask of every amount: "###,###,###,##0.00;-###,###,###,##0.00".
QString monthAmount(double value);

// Which part of the report a row belongs to.
enum class MonthPart {
    BalanceSheet,    // the cash row, classes 1 to 3 and their totals
    IncomeStatement, // classes 4 to 9 (and accounts sorting after them)
    Divider,         // "Income Statement Accounts"
    DividerGap,      // the blank row under the divider
};

struct MonthRow {
    QStringList cells; // fourteen
    MonthPart part = MonthPart::BalanceSheet;
};

// The debit-positive monthly totals of one run (index m is month m).
using MonthSums = std::array<double, 13>;
struct ClassSums {
    MonthSums cash{};
    MonthSums assets{};
    MonthSums liabilities{};
    MonthSums capital{};
    MonthSums income{};
    MonthSums costOfSales{};
    MonthSums operating{};
    MonthSums other{};
};

// Gathering: one row per account (letter case ignored) with the plain
// debit-minus-credit sum of each month of the year, in the order the
// accounts were first met in the bank, invoices, general, purchases and
// cash receipts journals; and the class sums.
// The rows of those journals whose dates do not read are gathered on the
// same walk, as unreadDates finds them.
struct MonthGathering {
    std::vector<QString> accounts;
    std::vector<std::array<std::optional<double>, 13>> months;
    ClassSums sums;
    std::vector<UnreadDate> unread;
};
MonthGathering gatherMonths(const LedgerData& ledger, int year);

// The whole report, every part, rows in order; row 0 is the cash row
// ("Cash Account").
std::vector<MonthRow> monthToMonthRows(const MonthGathering& gathering,
                                       const QList<ChartRow>& chart);

// The rows of a report kind ("BalanceSheet", "IncomeStatement" or "All",
// compared ignoring case; any other text keeps every row).  The split goes
// by the class of each row's section, so a report without a capital account
// still splits.  The divider row is never shown.
ReportRows monthToMonthKind(const std::vector<MonthRow>& rows, const QString& kind);
// "Balance Sheet Accounts", "Income Statement Accounts", "All Accounts";
// empty for another kind.
QString monthKindLabel(const QString& kind);
// "Month To Month Account Totals - 2023".
QString monthToMonthCaption(int year);

// The total rows the window paints green and the printout rules: the
// row's label is one of the eleven total names (ignoring case).
bool isMonthSubtotal(const QString& label);
// "Gross Margin" and "Operating Income" are followed by an empty printed
// line.
bool isMonthSpacing(const QString& label);

// `fixedFormat` of the month-to-month copy: an amount as a plain number
// (no grouping, parentheses and a minus as the sign, a percentage as a
// fraction); a zero figure as it stands, an empty cell and "(0)" as one
// space; a text that is no number as it stands.
QString monthFixedFormat(const QString& cell);

// The clipboard text: the 13 headings "Account", "January" ... "December",
// then every row's column 0 as it stands and columns 1 to 13 through
// monthFixedFormat, fields joined by TAB, lines by CR, none after the last.
QString monthCopyText(const ReportRows& rows);
// The export lines: the heading line "Account", "Jan" ... "All", then every
// row's fourteen cells as they stand.
QStringList monthExportLines(const ReportRows& rows);

} // namespace vostan
