/*
 * Builds the monthly budget report from ledger rows and works out edits to it, without touching a
 * window. monthlyBudgetReport feeds the rows of the chosen month to a MonthlyBudgetWalk, which
 * sums an account until the next one begins, then writes its line and closes a section where the
 * account's first digit calls for it. The rows of an account must therefore arrive together and in
 * section order, with close() called once at the end. Amounts are kept in the lines as formatted
 * text, so editBudget and budgetWriteBack read them back with the currency they were written with.
 */
#include "reports/MonthlyBudget.h"

#include "books/AmountCells.h"
#include "books/ChartRows.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "reports/BudgetReport.h"
#include "reports/StatementRows.h"

#include <QLocale>

namespace vostan {
namespace {

const QString kIncome = QStringLiteral("Income");
const QString kCogs = QStringLiteral("COGS");
const QString kExpenses = QStringLiteral("Expenses");
const QString kOther = QStringLiteral("Other");

// An empty text gives a null character, which matches none of the class digits.
QChar firstChar(const QString& text)
{
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

BudgetMonthChoice budgetMonthChoice(const QString& monthName, int year)
{
    BudgetMonthChoice choice;
    // January's name is set beforehand to go with the default month 1, so a name that matches
    // nothing still gives a consistent choice. The C locale keeps the names English whatever the
    // user's settings.
    choice.monthName = QLocale::c().standaloneMonthName(1, QLocale::LongFormat);
    choice.year = year;
    for (int month = 1; month <= 12; ++month) {
        const QString name = QLocale::c().standaloneMonthName(month, QLocale::LongFormat);
        if (sameText(monthName, name)) {
            choice.month = month;
            choice.monthName = name;
            break;
        }
    }
    return choice;
}

int budgetReportYear(int selectedYear, const LedgerData& ledger, const QDate& today)
{
    if (selectedYear != 0)
        return selectedYear;
    // Of the journals the report reads, the row of the greatest sort key
    // holds the latest date; only its date text is read.
    const JournalRow* latest = nullptr;
    // Rows with a sort key of 0 or less are passed over, and on equal keys the row met first
    // stays.
    for (JournalKind kind : kStatementJournals) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            if (row.seconds() > 0 && (!latest || row.seconds() > latest->seconds()))
                latest = &row;
        }
    }
    if (latest) {
        // If this one date text does not parse, no earlier row is tried and today's year is used.
        if (const std::optional<QDate> date = parseDate(latest->cell(Col::Date)))
            return date->year();
    }
    return today.year();
}

QString monthlyBudgetHeading(const BudgetMonthChoice& choice)
{
    return QStringLiteral("Month's Budget:  ") + choice.monthName + u' ' +
           QString::number(choice.year);
}

QString budgetAmount(double value, const QString& currency)
{
    return formatTotal(value, currency);
}

// Parentheses are tried before and after the symbol is removed. "($ 50.00)" loses them in the
// first pass and then the symbol, giving -50; "$ (50.00)" loses the symbol first and the
// parentheses in the second pass, also giving -50.
double budgetAmountValue(const QString& text, const QString& currency)
{
    QString rest = text.trimmed();
    bool negative = false;
    // "(50.00)", "$ (50.00)" and "($ 50.00)" are all negative.
    const auto stripParentheses = [&] {
        if (rest.startsWith(u'(') && rest.endsWith(u')')) {
            negative = !negative;
            rest = rest.mid(1, rest.size() - 2).trimmed();
        }
    };
    stripParentheses();
    const QString symbol = currency.trimmed();
    if (!symbol.isEmpty() && rest.startsWith(symbol))
        rest = rest.mid(symbol.size()).trimmed();
    stripParentheses();
    bool ok = false;
    const double value = localeValue(rest, &ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

std::optional<double> typedBudgetAmount(const QString& text, const QString& currency)
{
    QString rest = text.trimmed();
    // The window's own symbol, before or inside the sign or parentheses.
    const QString symbol = currency.trimmed();
    if (!symbol.isEmpty()) {
        // A symbol in second place counts only after a parenthesis or minus: "-$50" becomes "-50"
        // and "($50)" becomes "(50)". Anywhere else it stays in the text for readTypedAmount to
        // judge.
        const qsizetype at = rest.indexOf(symbol);
        if (at == 0 || (at == 1 && (rest.startsWith(u'(') || rest.startsWith(u'-'))))
            rest.remove(at, symbol.size());
    }
    return readTypedAmount(rest);
}

// --- The walk ---------------------------------------------------------------

MonthlyBudgetWalk::MonthlyBudgetWalk(const QList<ChartRow>& chart, QString currency)
    : sectionWord(kIncome), m_chart(chart), m_currency(std::move(currency))
{
    // The report opens with a blank line, ahead of the first account.
    appendLine();
}

// The reference returned points into m_lines and may dangle after the next append, so a line is
// filled in before another is added.
QStringList& MonthlyBudgetWalk::appendLine()
{
    m_lines.append(QStringList(kMonthlyBudgetColumns));
    return m_lines.last();
}

void MonthlyBudgetWalk::addRow(const QString& account, const QString& title, double debit,
                               double credit)
{
    if (!sameText(account, currentAccount)) {
        // The finished account is written while its name and sums are still in place, and before
        // sectionTests, so its amount counts in its own section and not in the one opened next.
        if (!currentAccount.isEmpty())
            writeAccountLine();
        currentAccount = account;
        currentTitle = title;
        debits = credits = 0;
        sectionTests();
    }
    debits += debit;
    credits += credit;
}

void MonthlyBudgetWalk::writeAccountLine()
{
    QStringList& line = appendLine();
    line[0] = currentAccount;
    line[1] = currentTitle;
    const int found = findAccount(m_chart, currentAccount);
    // An account missing from the chart still gets its line, with a budget of 0.
    const double annual = found >= 0 ? cellAmount(m_chart[found].budget) : 0;
    const double monthly = annual / 12.0;
    line[2] = budgetAmount(annual, m_currency);
    line[3] = budgetAmount(monthly, m_currency);
    const QChar digit = firstChar(currentAccount);
    // Classes 4, 8 and 9 count credits as positive, the others debits. In class 4, credits of 500
    // and debits of 20 give an actual of 480; with an annual budget of 4800 the month's share is
    // 400 and the difference 80.
    const bool creditSide = digit == u'4' || digit == u'8' || digit == u'9';
    const double actual = creditSide ? credits - debits : debits - credits;
    line[4] = budgetAmount(actual, m_currency);
    line[5] = budgetAmount(actual - monthly, m_currency);
    sectionTotal += actual;
}

// Runs when a new account has become current but none of its amounts are added yet, so
// sectionTotal holds exactly the section being closed.
void MonthlyBudgetWalk::sectionTests()
{
    const SectionBreak change = sectionBreak(firstChar(currentAccount), sectionWord);
    switch (change.close) {
    case SectionClose::None:
        return;
    case SectionClose::Income:
        closeIncome(change.next);
        return;
    case SectionClose::CostOfGoods:
        closeSection(QStringLiteral("Cost of Goods Sold"), QStringLiteral("Gross Margin"),
                     change.next);
        return;
    case SectionClose::Expenses:
        closeSection(QStringLiteral("Operating Expenses"), QStringLiteral("Operating Income"),
                     change.next);
        return;
    }
}

void MonthlyBudgetWalk::subtotal(const QString& caption, double value)
{
    QStringList& line = appendLine();
    line[1] = caption;
    line[4] = budgetAmount(value, m_currency);
}

void MonthlyBudgetWalk::closeIncome(const QString& next)
{
    subtotal(QStringLiteral("Net Revenue"), sectionTotal);
    appendLine();
    sectionWord = next;
    // Revenue starts the running total as a plus; closeSection takes costs off it.
    runningTotal += sectionTotal;
    sectionTotal = 0;
}

void MonthlyBudgetWalk::closeSection(const QString& caption, const QString& marginCaption,
                                     const QString& next)
{
    subtotal(caption, sectionTotal);
    appendLine();
    sectionWord = next;
    // The section comes off before the margin line is written, because that line shows the reduced
    // total. Revenue of 1000 and cost of goods of 400 give a Gross Margin of 600; operating
    // expenses of 250 then give an Operating Income of 350.
    runningTotal -= sectionTotal;
    subtotal(marginCaption, runningTotal);
    appendLine();
    sectionTotal = 0;
}

void MonthlyBudgetWalk::close()
{
    // No later account follows to trigger the last line, so it is written here, before the totals
    // that include it.
    if (!currentAccount.isEmpty())
        writeAccountLine();
    // The section still open decides the caption and the sign: income and other amounts are added,
    // anything else is subtracted. A walk that received no rows is still in income and ends with
    // Total Revenue and Net Income of zero.
    if (sectionWord == kIncome) {
        subtotal(QStringLiteral("Total Revenue"), sectionTotal);
        runningTotal += sectionTotal;
    } else if (sectionWord == kOther) {
        subtotal(QStringLiteral("Other Income & Expenses"), sectionTotal);
        runningTotal += sectionTotal;
    } else {
        subtotal(QStringLiteral("Total Expenses"), sectionTotal);
        runningTotal -= sectionTotal;
    }
    appendLine();
    subtotal(QStringLiteral("Net Income"), runningTotal);
}

MonthlyBudgetReport monthlyBudgetReport(const LedgerData& ledger, const QList<ChartRow>& chart,
                                        const BudgetMonthChoice& choice, const QString& currency,
                                        const std::function<void(qint64)>& step)
{
    // Capital accounts are no part of the month's income: only classes 4
    // to 9 are read, and only rows of the chosen month of the report year.
    MonthlyBudgetReport report;
    MonthlyBudgetWalk walk(chart, currency);
    walkAccountRows(
        accountReportRows(ledger, 4),
        [&](const QString& account, const QString& title, const QDate& date, double debit,
            double credit) {
            if (date.month() == choice.month && date.year() == choice.year) {
                walk.addRow(account, title, debit, credit);
                // The count tells a month without rows from one whose amounts cancel out, which
                // the lines alone would not show.
                ++report.monthRows;
            }
        },
        step);
    walk.close();
    // The lines are moved out of the walk, so this has to follow close().
    report.lines = walk.takeLines();
    return report;
}

// --- Editing and saving -------------------------------------------------------

BudgetEdit editBudget(const QStringList& line, int column, const QString& typed,
                      const QString& currency)
{
    BudgetEdit edit{line, false, {}};
    // A short line is padded so that columns 0 to 5 can be indexed below.
    if (edit.line.size() < kMonthlyBudgetColumns)
        edit.line.resize(kMonthlyBudgetColumns);
    if (column != 2 && column != 3)
        return edit;
    // The preset 0 covers a blank text and a line without an account: both skip the reading,
    // cannot be refused, and end in the branch that empties the cell. On total and blank lines the
    // budget cells were empty to begin with.
    std::optional<double> read = 0.0;
    if (!edit.line[0].isEmpty() && !typed.trimmed().isEmpty())
        read = typedBudgetAmount(typed, currency);
    if (!read) {
        // The cell keeps the budget it had: a text that is no amount never
        // becomes a budget of 0.
        edit.refusal = unreadableAmountMessage(column == 2 ? QStringLiteral("Annual Budget")
                                                           : QStringLiteral("Monthly Budget"),
                                               typed);
        return edit;
    }
    const double value = *read;
    if (value == 0) {
        edit.line[column].clear();
        return edit;
    }
    // A typed annual 1200 gives a monthly 100, and a typed monthly 50 gives an annual 600. With an
    // actual of 130 the differences are 30 and 80. The monthly figure used for the difference is
    // the unrounded one, not the text just written.
    const double monthly = column == 2 ? value / 12.0 : value;
    edit.line[2] = budgetAmount(column == 2 ? value : 12 * value, currency);
    edit.line[3] = budgetAmount(monthly, currency);
    const double actual = budgetAmountValue(edit.line[4], currency);
    edit.line[5] = budgetAmount(actual - monthly, currency);
    edit.changed = true;
    return edit;
}

std::vector<std::pair<int, QString>>
budgetWriteBack(const ReportRows& lines, const QList<ChartRow>& chart, const QString& currency)
{
    std::vector<std::pair<int, QString>> writes;
    for (const QStringList& line : lines) {
        const QString account = cellOf(line, 0);
        // Total and blank lines carry no account and have no chart row to write to.
        if (account.isEmpty())
            continue;
        const int found = findAccount(chart, account);
        if (found < 0)
            continue;
        // Only the annual column is read; an edit of the monthly one arrives here because
        // editBudget rewrote the annual amount from it. The index is a position in the chart
        // passed in and holds only while that order stands.
        writes.emplace_back(found, plainText(budgetAmountValue(cellOf(line, 2), currency)));
    }
    return writes;
}

} // namespace vostan
