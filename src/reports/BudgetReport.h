#pragma once
// The dynamic (flexible) budget report as plain logic: the report month
// found in the bank journal, the walk that totals every income-statement
// account for the base period (every month before the report month) and the
// report month, the section subtotals of an income statement, and the
// flexible-budget pass that turns the base-period totals into an average
// month, scales them by the report month's net revenue and fills the two
// variances.  The budget window only shows what this returns.
#include "reports/ReportRows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vostan {

class JournalModel;
struct LedgerData;

// The seven columns of the report: account, title, budget, volume,
// adjusted, efficiency, actual.
inline constexpr int kBudgetColumns = 7;
inline const QString kBudgetHeadings =
    QStringLiteral("Account\tTitle\tBudget\tVolume (+/-)\tAdjusted\tEfficiency (+/-)\tActual");

// The months of the base period between the earliest and the latest
// qualifying bank row: whole years count twelve months each, so January
// 2020 to March 2022 is 26.
qint64 budgetMonthCount(const QDate& earliest, const QDate& latest);

// The report month: the month of the latest dated bank-journal row on an
// account of class 4 to 9, its first day, and the base period's months.
struct BudgetMonth {
    QDate start;
    qint64 monthCount = 0;
};
// nullopt when no bank row qualifies (nothing to report).
std::optional<BudgetMonth> budgetReportMonth(const JournalModel& bank);

// "Dynamic Budget Report:  April 2022".
QString budgetHeading(const QDate& monthStart);

// The walk over the sorted report rows of one account after another: each
// account's debits and credits of the base period and of the report month,
// one account line at each change of account and the section lines of an
// income statement between them.  Amounts are written undivided, in the
// working masks; flexibleBudget finishes them.
class DynamicBudgetWalk {
public:
    explicit DynamicBudgetWalk(const QDate& monthStart);

    // One selected row (class 4 to 9, a date that parses).
    void addRow(const QString& account, const QString& title, const QDate& date, double debit,
                double credit);
    // The last account's line, the closing line of the open section, a
    // blank line and "Net Income".
    void close();

    const ReportRows& lines() const { return m_lines; }
    ReportRows takeLines() { return std::move(m_lines); }

    QString sectionWord;
    QString currentAccount;
    QString currentTitle;
    double budgetDebits = 0;
    double budgetCredits = 0;
    double actualDebits = 0;
    double actualCredits = 0;
    double budgetSubtotal = 0;
    double actualSubtotal = 0;
    double budgetMargin = 0;
    double actualMargin = 0;
    double budgetNetRevenue = 0;
    double actualNetRevenue = 0;

private:
    QStringList& appendLine();
    void writeAccountLine();
    void sectionBreaks();
    void closeIncome(const QString& next);
    void closeSection(const QString& costCaption, const QString& marginCaption,
                      const QString& next);

    QDate m_monthStart;
    ReportRows m_lines;
};

// The flexible-budget pass over finished walk lines: on every line with a
// Budget amount, Adjusted (when empty) = base amount x actual / base net
// revenue, Budget = base amount / monthCount, Volume = Adjusted - Budget,
// Efficiency = Actual - Adjusted, and all five amounts as the currency
// symbol and the display mask.  A quotient without a divisor (no base-period
// month, or a base period without net revenue) shows 0.00, never a figure
// that is not a number.
void flexibleBudget(ReportRows& lines, double actualNetRevenue, double budgetNetRevenue,
                    qint64 monthCount, const QString& currency);

// The whole report of a ledger.  nullopt when the bank journal has no
// dated row on an account of class 4 to 9.  `step`, when given, is told
// how far the walk has got, for a progress bar.
struct DynamicBudget {
    QString heading;
    qint64 monthCount = 0;
    ReportRows lines; // seven cells each, the blank first line included
};
std::optional<DynamicBudget> dynamicBudget(const LedgerData& ledger, const QString& currency,
                                           const std::function<void(qint64)>& step = {});

// The sections of an income statement that the budget reports walk:
// "Income" (class 4), "COGS" (5), "Expenses" (6 and 7), "Other" (8 and 9).
// When an account of a class digit begins while a section is open, the
// section it closes, if any, and the section open after it.
enum class SectionClose { None, Income, CostOfGoods, Expenses };
struct SectionBreak {
    SectionClose close = SectionClose::None;
    QString next;
};
SectionBreak sectionBreak(QChar classDigit, const QString& sectionWord);

// Walks report rows (account report texts) in their order: for each whose
// date reads as a date, the account, title, date, debit and credit (plain
// numeric conversion).  step, when given, is told each row's index first.
using AccountRowVisitor = std::function<void(const QString& account, const QString& title,
                                             const QDate& date, double debit, double credit)>;
void walkAccountRows(const QStringList& texts, const AccountRowVisitor& visit,
                     const std::function<void(qint64)>& step = {});

// The report rows of the five posting journals that an account report over
// classes `fromClass` to 9 reads, in the report order of their account
// texts: only rows whose date cell is not empty and whose account begins
// with a digit of at least `fromClass` (the others are never selected).
QStringList accountReportRows(const LedgerData& ledger, int fromClass);

} // namespace vostan
