#pragma once
// The income statement as plain logic: the period a report covers, the
// selection and order of the journal rows it reads, the walk that writes one
// line per income, cost-of-goods, expense and other account with the section
// lines between them, the closing lines, the percentages of net revenue and
// the currency amounts.  The statement window only shows what this returns.
#include "reports/ReportRows.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

class JournalRow;
struct LedgerData;

// The period of one income statement.
struct IncomePeriod {
    // The dialog's choice: "All" or a month's abbreviation "Jan" to "Dec".
    QString timePeriod = QStringLiteral("All");
    // The "Cumulative (YTD)" box; it counts only for a month.
    bool yearToDate = false;
    // periodYear, periodMonth (1 to 12, 13 for "All"), periodMonthName (the
    // month's full name, empty for "All") and periodEnd (the last day of the
    // month; invalid for "All").
    int year = 0;
    int month = 13;
    QString monthName;
    QDate end;

    bool isAll() const { return month == 13; }
};

// The period of a dialog choice in a report year (the year settled as the
// statements settle it): the month number and name of the choice (compared
// ignoring case; a text that is neither a month nor "All" gives month 0,
// which selects nothing) and, for a month, its last day.
IncomePeriod incomePeriod(const QString& timePeriod, bool yearToDate, int year);

// Whether a row's date lies in the period.  No date (a text that did not
// parse) lies in no period.
bool inIncomePeriod(const std::optional<QDate>& date, const IncomePeriod& period);

// The caption of the statement window for the period.
QString incomeCaption(const IncomePeriod& period);

// The rows of the five account journals (bank, invoices, general, purchases,
// cash sales) that the statement reads: a date cell that is not empty, an
// account whose first character is a digit from 4 to 9, and a date in the
// period.  They come in the report order of their texts in the account
// layout (account, date seconds, reference, ... compared ignoring letter
// case, then by it), so the rows of one account stand together.
std::vector<const JournalRow*> incomeRows(const LedgerData& ledger, const IncomePeriod& period);

// The walk over the selected rows and the closing, as the statement writes
// them.  Every line has five cells: account, title or caption, the amount of
// a class 5 to 9 account, the amount of a class 4 account or of a caption,
// and the percentage of net revenue.
class IncomeWalk {
public:
    IncomeWalk();

    // One selected row: its account, title, debit and credit texts (amounts
    // read with the plain numeric conversion, empty as 0).
    void addRow(const QString& account, const QString& title, const QString& debit,
                const QString& credit);
    // The same with the amounts read; the title is asked for only when the
    // row opens an account.
    void addRow(const QString& account, const std::function<QString()>& title, double debit,
                double credit);
    // The last account's line, the closing total of the section the walk
    // ended in, a blank line and "Net Income".
    void close();

    // The lines with their working amounts ("-1,234.50"), the blank first
    // line included.
    const ReportRows& lines() const { return m_lines; }
    ReportRows takeLines() { return std::move(m_lines); }

    // The walk state.
    QString section;
    QString currentAccount;
    QString currentTitle;
    double accountDebits = 0;
    double accountCredits = 0;
    double sectionTotal = 0;
    double runningResult = 0;
    double netRevenue = 0;

private:
    void changeAccount(const QString& account, const QString& title);
    void writeAccountLine(const QString& closingMask);
    void changeSection(const QString& account);
    void captionLine(const QString& caption, double value, const QString& mask);
    QStringList& appendLine();

    ReportRows m_lines;
};

// The masks of the statement.
inline const QString kWorkingMask = QStringLiteral("###,###,###,##0.00;-###,###,###,##0.00");
inline const QString kPlainAmountMask = QStringLiteral("###,###,###,##0.00");
inline const QString kPercentMask = QStringLiteral("##0.00\\%;(##0.00\\%)");
inline const QString kFinalAmountMask = QStringLiteral("###,###,###,##0.00;(###,###,###,##0.00)");

// Writes beside every amount of columns 2 and 3 its percentage of net
// revenue in column 4 (column 3's when both hold one); nothing when the net
// revenue rounds to 0.00.
void addPercentages(ReportRows& lines, double netRevenue);
// Rewrites every amount of columns 2 and 3 as the currency symbol followed
// by the amount, negatives in parentheses.
void addCurrency(ReportRows& lines, const QString& currencySymbol);

// The whole statement of a ledger for a period: the blank first line, the
// walk, the closing, the percentages and the currency amounts.  `step`, when
// given, is told every so often how far the walk has got (the selected rows
// are counted after `offset`), for a progress bar.
ReportRows incomeStatementLines(const LedgerData& ledger, const IncomePeriod& period,
                                const QString& currencySymbol,
                                const std::function<void(qint64)>& step = {}, qint64 offset = 0);

} // namespace vostan
