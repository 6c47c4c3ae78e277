#pragma once
// The monthly budget report as plain logic: the month and year chosen, the
// walk over the month's rows that writes one line per account of classes 4
// to 9 with its annual budget from the chart, the month's share of it, the
// actual amount and the difference, the section totals of an income
// statement, and the budget edit and write-back of the monthly budget
// window.
#include "books/LedgerData.h"
#include "reports/ReportRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vostan {

struct ChartRow;
struct LedgerData;

inline constexpr int kMonthlyBudgetColumns = 6;
inline const QString kMonthlyBudgetHeadings =
    QStringLiteral("Account\tTitle\tAnnual\tMonthly\tActual\t(+/-)");

// The report month and year: the month named (ignoring case; another text
// gives January, the dialog's first month) in the year chosen.
struct BudgetMonthChoice {
    int month = 1;
    int year = 0;
    QString monthName;
};
BudgetMonthChoice budgetMonthChoice(const QString& monthName, int year);

// The year the dialog offers and the report takes: the main window's report
// year once the user has chosen one (not 0), else the year of the ledger's
// latest dated row, so that last year's books report on last year, else
// today's year.
int budgetReportYear(int selectedYear, const LedgerData& ledger, const QDate& today);
// "Month's Budget:  March 2025".
QString monthlyBudgetHeading(const BudgetMonthChoice& choice);

// An amount of the window: the currency symbol followed by the amount in
// "###,###,###,##0.00;(###,###,###,##0.00)".
QString budgetAmount(double value, const QString& currency);

// Reads an amount the window shows or the user types: the currency symbol
// and blanks around it taken off, digit grouping read, a figure in
// parentheses negative, so "$ (1,234.50)" is -1234.5.  0 for a text that is
// no number.
double budgetAmountValue(const QString& text, const QString& currency);
// Reads a budget the user types: the window's currency symbol taken off,
// the rest read as every typed amount is (readTypedAmount); no value for a
// text that is no amount.
std::optional<double> typedBudgetAmount(const QString& text, const QString& currency);

// The walk: one line per account of classes 4 to 9 with rows dated in the
// month of the report year, the section lines between them and the closing
// lines.
class MonthlyBudgetWalk {
public:
    MonthlyBudgetWalk(const QList<ChartRow>& chart, QString currency);

    void addRow(const QString& account, const QString& title, double debit, double credit);
    void close();

    const ReportRows& lines() const { return m_lines; }
    ReportRows takeLines() { return std::move(m_lines); }

    QString sectionWord;
    QString currentAccount;
    QString currentTitle;
    double debits = 0;
    double credits = 0;
    double sectionTotal = 0;
    double runningTotal = 0;

private:
    QStringList& appendLine();
    void writeAccountLine();
    void sectionTests();
    void subtotal(const QString& caption, double value);
    void closeIncome(const QString& next);
    void closeSection(const QString& caption, const QString& marginCaption, const QString& next);

    QList<ChartRow> m_chart;
    QString m_currency;
    ReportRows m_lines;
};

// The whole report of a ledger for the month: its lines, and how many rows
// of the month they count (none: the report has nothing to show).
struct MonthlyBudgetReport {
    ReportRows lines;
    qint64 monthRows = 0;
};
MonthlyBudgetReport monthlyBudgetReport(const LedgerData& ledger, const QList<ChartRow>& chart,
                                        const BudgetMonthChoice& choice, const QString& currency,
                                        const std::function<void(qint64)>& step = {});

// The budget edit of an account line: line as it was before the edit, and
// the text typed into its Annual (2) or Monthly (3) column.  An empty text
// or one that reads as 0 empties the edited cell and changes nothing else
// (changed false); an edit outside an account line leaves the line as it
// was.  A text that is no amount leaves the line as it was, with the
// refusal to show.  Otherwise the annual and monthly budgets are written
// and the difference is the actual amount less the month's budget, as the
// report writes it.
struct BudgetEdit {
    QStringList line;
    bool changed = false;
    QString refusal;
};
BudgetEdit editBudget(const QStringList& line, int column, const QString& typed,
                      const QString& currency);

// The write-back: for every account line (column 0 not empty) the chart row
// of that account (first match, ignoring case) and the annual budget as
// plain number text, negatives kept.  Accounts the chart lacks are left out.
std::vector<std::pair<int, QString>>
budgetWriteBack(const ReportRows& lines, const QList<ChartRow>& chart, const QString& currency);

} // namespace vostan
