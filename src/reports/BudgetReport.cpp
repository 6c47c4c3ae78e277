/*
 * Builds the rows of an income-statement budget in two passes. The bank journal fixes the report
 * month, and the dated rows of the five journals are gathered and sorted by account.
 * DynamicBudgetWalk then adds up one account at a time, with earlier dates as the base period and
 * the rest as actual, and writes section totals when the class digit moves on. The second pass,
 * flexibleBudget, reads the written cells back as numbers, so it must run after close() and needs
 * the net revenue the walk recorded.
 */
#include "reports/BudgetReport.h"

#include "books/AmountCells.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalSorts.h"
#include "reports/StatementRows.h"

#include <QLocale>
#include <cmath>

namespace vostan {
namespace {

// The walk writes its figures without a currency symbol because flexibleBudget reads these texts
// back as numbers. All later arithmetic therefore works on amounts rounded to two decimals.
const QString kPlainMask = QStringLiteral("###,###,###,##0.00");
const QString kSignedMask = QStringLiteral("###,###,###,##0.00;-###,###,###,##0.00");

const QString kIncome = QStringLiteral("Income");
const QString kCogs = QStringLiteral("COGS");
const QString kExpenses = QStringLiteral("Expenses");
const QString kOther = QStringLiteral("Other");

// The numeric value of an account's first character; 0 for anything that
// is not a digit.
int classDigit(QStringView account)
{
    // The empty test has to come first, since front() needs at least one character. "4010" gives
    // 4, while "A12" and an empty account give 0 and so fall below every class a report selects.
    if (account.isEmpty() || !account.front().isDigit())
        return 0;
    return account.front().digitValue();
}

QChar firstChar(const QString& text)
{
    // The null character equals none of the digits the callers compare with, so an empty account
    // opens no section.
    return text.isEmpty() ? QChar() : text.front();
}

// A quotient whose divisor is zero has no figure: it shows as 0.00.
double quotient(double numerator, double divisor)
{
    if (divisor == 0)
        return 0;
    const double value = numerator / divisor;
    // A very small divisor can still overflow to infinity, and a NaN operand passes the zero test;
    // both end up as 0 here.
    return std::isfinite(value) ? value : 0;
}

} // namespace

qint64 budgetMonthCount(const QDate& earliest, const QDate& latest)
{
    // Only year and month count, not the day: 31 January to 1 February is 1. Two dates in the same
    // month give 0, which quotient later turns into a Budget of 0.00.
    return qint64(latest.year() - earliest.year()) * 12 + (latest.month() - earliest.month());
}

std::optional<BudgetMonth> budgetReportMonth(const JournalModel& bank)
{
    std::optional<QDate> earliest;
    std::optional<QDate> latest;
    DateTexts dates;
    for (const JournalRow& row : bank.rows()) {
        // This drops balance sheet classes and also accounts without a leading digit, which
        // classDigit reports as 0.
        if (classDigit(row.cell(Col::Acct)) <= 3)
            continue;
        const std::optional<QDate> date = dates.day(row.utf8Cell(Col::Date));
        if (!date)
            continue;
        if (!earliest || *date < *earliest)
            earliest = date;
        if (!latest || *date >= *latest)
            latest = date;
    }
    // The first qualifying row sets both dates, so testing latest is enough before earliest is
    // dereferenced as well.
    if (!latest)
        return std::nullopt;
    BudgetMonth month;
    month.start = QDate(latest->year(), latest->month(), 1);
    month.monthCount = budgetMonthCount(*earliest, *latest);
    return month;
}

QString budgetHeading(const QDate& monthStart)
{
    // The C locale keeps the month name in English whatever language the user's system has.
    return QStringLiteral("Dynamic Budget Report:  ") +
           QLocale::c().standaloneMonthName(monthStart.month(), QLocale::LongFormat) + u' ' +
           QString::number(monthStart.year());
}

// --- The walk ---------------------------------------------------------------

DynamicBudgetWalk::DynamicBudgetWalk(const QDate& monthStart)
    : sectionWord(kIncome), m_monthStart(monthStart)
{
    // The report begins with a blank line.
    appendLine();
}

QStringList& DynamicBudgetWalk::appendLine()
{
    // Every line starts as seven empty cells, and an empty Budget cell later marks a line to skip.
    // The returned reference lasts only until the next append, which may move the list's storage,
    // so callers fill a line before adding another.
    m_lines.append(QStringList(kBudgetColumns));
    return m_lines.last();
}

void DynamicBudgetWalk::addRow(const QString& account, const QString& title, const QDate& date,
                               double debit, double credit)
{
    // An empty currentAccount means that no row has come yet. The rows must arrive grouped by
    // account, because a returning account would get a second line.
    if (currentAccount.isEmpty()) {
        currentAccount = account;
        currentTitle = title;
        // The first account can already close a section: if it is of class 5, the Income section
        // closes with a "Net Revenue" line of zeros.
        sectionBreaks();
    } else if (!sameText(account, currentAccount)) {
        // The finished account is written before anything is replaced, so that its amounts enter
        // the subtotal of its own section. Only then may sectionBreaks, which looks at the new
        // account, close that section.
        writeAccountLine();
        currentAccount = account;
        currentTitle = title;
        budgetDebits = budgetCredits = actualDebits = actualCredits = 0;
        sectionBreaks();
    }
    // With a report month of March 2022, a row of 28 February goes to the base period and one of 1
    // March to the actual amounts.
    if (date < m_monthStart) {
        budgetDebits += debit;
        budgetCredits += credit;
    } else {
        actualDebits += debit;
        actualCredits += credit;
    }
}

void DynamicBudgetWalk::writeAccountLine()
{
    QStringList& line = appendLine();
    line[0] = currentAccount;
    line[1] = currentTitle;
    const QChar digit = firstChar(currentAccount);
    // Classes 4, 8 and 9 count credits as positive, the others debits. Credits of 500 and debits
    // of 20 show as 480.00 on a class 4 account and as -480.00 on a class 6 account.
    if (digit == u'4' || digit == u'8' || digit == u'9') {
        const double budget = budgetCredits - budgetDebits;
        const double actual = actualCredits - actualDebits;
        line[2] = formatMask(budget, kSignedMask);
        budgetSubtotal = (budgetSubtotal + budgetCredits) - budgetDebits;
        // Income is not scaled by revenue: its Adjusted amount is its actual amount.
        // flexibleBudget fills only empty Adjusted cells, so this one stays and the Efficiency
        // variance comes out as zero.
        if (digit == u'4')
            line[4] = formatMask(actual, kSignedMask);
        line[6] = formatMask(actual, kSignedMask);
        actualSubtotal = (actualSubtotal + actualCredits) - actualDebits;
    } else {
        line[2] = formatMask(budgetDebits - budgetCredits, kSignedMask);
        budgetSubtotal = (budgetSubtotal + budgetDebits) - budgetCredits;
        line[6] = formatMask(actualDebits - actualCredits, kSignedMask);
        actualSubtotal = (actualSubtotal + actualDebits) - actualCredits;
    }
}

// A section without accounts is passed over. If class 6 follows class 4, Income closes and
// Expenses opens directly, with no "Cost of Goods Sold" or "Gross Margin" lines. Class 4 accounts
// close nothing, since the walk starts in Income.
SectionBreak sectionBreak(QChar classDigit, const QString& sectionWord)
{
    QString next;
    if (classDigit == u'5')
        next = kCogs;
    else if (classDigit == u'6' || classDigit == u'7')
        next = kExpenses;
    else if (classDigit == u'8' || classDigit == u'9')
        next = kOther;
    else
        return {};
    // Sections only move forward: an account of the open section, or of
    // one already passed, closes nothing.
    if (sectionWord == kIncome)
        return {SectionClose::Income, next};
    if (sectionWord == kCogs && next != kCogs)
        return {SectionClose::CostOfGoods, next};
    // Classes 6 and 7 share one section, so moving from 6 to 7 closes nothing.
    if (sectionWord == kExpenses && next == kOther)
        return {SectionClose::Expenses, next};
    return {};
}

void walkAccountRows(const QStringList& texts, const AccountRowVisitor& visit,
                     const std::function<void(qint64)>& step)
{
    qint64 index = 0;
    DateTexts dates;
    for (const QString& text : texts) {
        // The step comes before the date test, so rows with unreadable dates still move the
        // progress on.
        if (step)
            step(index);
        ++index;
        const std::optional<QDate> date = dates.day(field(text, 4, kTab));
        if (!date)
            continue;
        visit(field(text, 1, kTab), field(text, 9, kTab), *date, cellAmount(field(text, 6, kTab)),
              cellAmount(field(text, 7, kTab)));
    }
}

void DynamicBudgetWalk::sectionBreaks()
{
    // currentAccount must already be the new account, while the subtotals still belong to the open
    // section.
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

void DynamicBudgetWalk::closeIncome(const QString& next)
{
    QStringList& line = appendLine();
    line[1] = QStringLiteral("Net Revenue");
    line[2] = formatMask(budgetSubtotal, kPlainMask);
    line[4] = formatMask(actualSubtotal, kPlainMask);
    line[6] = formatMask(actualSubtotal, kPlainMask);
    appendLine();
    sectionWord = next;
    actualMargin += actualSubtotal;
    budgetMargin += budgetSubtotal;
    // Net revenue is kept apart because closeSection goes on reducing the margins. flexibleBudget
    // needs the two figures as they stand here for its ratio.
    actualNetRevenue = actualMargin;
    budgetNetRevenue = budgetMargin;
    actualSubtotal = budgetSubtotal = 0;
}

void DynamicBudgetWalk::closeSection(const QString& costCaption, const QString& marginCaption,
                                     const QString& next)
{
    QStringList& cost = appendLine();
    cost[1] = costCaption;
    cost[2] = formatMask(budgetSubtotal, kPlainMask);
    cost[6] = formatMask(actualSubtotal, kPlainMask);
    appendLine();
    sectionWord = next;
    // The margin is a running result. After net revenue of 1000, goods costing 400 leave a Gross
    // Margin of 600, and expenses of 250 then leave an Operating Income of 350.
    actualMargin -= actualSubtotal;
    budgetMargin -= budgetSubtotal;
    QStringList& margin = appendLine();
    margin[1] = marginCaption;
    margin[2] = formatMask(budgetMargin, kSignedMask);
    margin[6] = formatMask(actualMargin, kSignedMask);
    appendLine();
    actualSubtotal = budgetSubtotal = 0;
}

void DynamicBudgetWalk::close()
{
    // Account lines are otherwise written when the next account arrives, so the last one is still
    // pending here.
    if (!currentAccount.isEmpty()) {
        QStringList& line = appendLine();
        line[0] = currentAccount;
        line[1] = currentTitle;
        const QChar digit = firstChar(currentAccount);
        if (digit == u'8' || digit == u'9')
            sectionWord = kOther;
        // The sign follows the open section here, not the digit as in writeAccountLine. For rows
        // in account order both give the same result.
        if (sectionWord == kIncome || sectionWord == kOther) {
            const double actual = actualCredits - actualDebits;
            line[2] = formatMask(budgetCredits - budgetDebits, kSignedMask);
            // An income account written here gets its report month as its
            // Adjusted amount, as every other income account line does.
            if (sectionWord == kIncome)
                line[4] = formatMask(actual, kSignedMask);
            line[6] = formatMask(actual, kSignedMask);
            budgetSubtotal = (budgetSubtotal + budgetCredits) - budgetDebits;
            actualSubtotal = (actualSubtotal + actualCredits) - actualDebits;
        } else {
            line[2] = formatMask(budgetDebits - budgetCredits, kPlainMask);
            line[6] = formatMask(actualDebits - actualCredits, kPlainMask);
            budgetSubtotal = (budgetSubtotal + budgetDebits) - budgetCredits;
            actualSubtotal = (actualSubtotal + actualDebits) - actualCredits;
        }
    }

    // The section still open has not reached the margins yet. Income and Other are added, costs
    // are subtracted, and only then is the margin the Net Income: 350 with 50 of other income
    // gives 400.
    QStringList& closing = appendLine();
    if (sectionWord == kIncome) {
        closing[1] = QStringLiteral("Total Revenue");
        closing[2] = formatMask(budgetSubtotal, kSignedMask);
        closing[4] = formatMask(actualSubtotal, kPlainMask);
        closing[6] = formatMask(actualSubtotal, kSignedMask);
        budgetMargin += budgetSubtotal;
        actualMargin += actualSubtotal;
    } else if (sectionWord == kOther) {
        closing[1] = QStringLiteral("Other Income & Expenses");
        closing[2] = formatMask(budgetSubtotal, kSignedMask);
        closing[6] = formatMask(actualSubtotal, kSignedMask);
        budgetMargin += budgetSubtotal;
        actualMargin += actualSubtotal;
    } else {
        closing[1] = QStringLiteral("Total Expenses");
        closing[2] = formatMask(budgetSubtotal, kPlainMask);
        closing[6] = formatMask(actualSubtotal, kPlainMask);
        budgetMargin -= budgetSubtotal;
        actualMargin -= actualSubtotal;
    }
    appendLine();
    QStringList& net = appendLine();
    net[1] = QStringLiteral("Net Income");
    net[2] = formatMask(budgetMargin, kSignedMask);
    net[6] = formatMask(actualMargin, kSignedMask);
}

// --- The flexible budget ------------------------------------------------------

void flexibleBudget(ReportRows& lines, double actualNetRevenue, double budgetNetRevenue,
                    qint64 monthCount, const QString& currency)
{
    // The ratio compares one month with the whole base period, so it applies to undivided base
    // totals. Take 12 months, base revenue 24000, actual revenue 2500, and an expense of 6000 in
    // the base and 700 now: Adjusted is 625.00, Budget 500.00, Volume 125.00 and Efficiency 75.00.
    const double ratio = quotient(actualNetRevenue, budgetNetRevenue);
    const auto value = [](const QString& text) { return localeValue(text); };
    const auto display = [&currency](double amount) { return formatTotal(amount, currency); };
    for (QStringList& line : lines) {
        if (line.size() < kBudgetColumns)
            line.resize(kBudgetColumns);
        if (line[2].isEmpty())
            continue;
        // This must precede the division by monthCount below, or the amount would be scaled down
        // twice.
        if (line[4].isEmpty())
            line[4] = formatMask(value(line[2]) * ratio, kSignedMask);
        line[2] = formatMask(quotient(value(line[2]), double(monthCount)), kSignedMask);
        // The variances are the differences of the two-decimal texts shown.
        line[3] = display(value(line[4]) - value(line[2]));
        line[5] = display(value(line[6]) - value(line[4]));
        // The currency form is written last, after both variances have read the plain figures.
        line[2] = display(value(line[2]));
        line[4] = display(value(line[4]));
        line[6] = display(value(line[6]));
    }
}

// --- The whole report -----------------------------------------------------------

QStringList accountReportRows(const LedgerData& ledger, int fromClass)
{
    QStringList texts;
    for (JournalKind kind : kStatementJournals) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            // Only empty dates are dropped here; a date that is present but unreadable is left for
            // walkAccountRows to skip.
            if (row.cell(Col::Date).isEmpty() || classDigit(row.cell(Col::Acct)) < fromClass)
                continue;
            texts.append(reportRow(row, JournalSort::Account));
        }
    }
    // Rows were collected journal by journal, so sorting is what brings one account's rows
    // together for the walk.
    sortReportTexts(texts);
    return texts;
}

std::optional<DynamicBudget> dynamicBudget(const LedgerData& ledger, const QString& currency,
                                           const std::function<void(qint64)>& step)
{
    // The Cash journal alone decides the month, although the amounts come from all five journals.
    const std::optional<BudgetMonth> month = budgetReportMonth(ledger.journal(JournalKind::Cash));
    if (!month)
        return std::nullopt;

    DynamicBudget report;
    report.heading = budgetHeading(month->start);
    report.monthCount = month->monthCount;

    DynamicBudgetWalk walk(month->start);
    walkAccountRows(
        accountReportRows(ledger, 4),
        [&walk](const QString& account, const QString& title, const QDate& date, double debit,
                double credit) { walk.addRow(account, title, date, debit, credit); },
        step);
    // close() has to come before takeLines, which moves the rows out of the walk. The net revenue
    // fields are untouched by that move and can still be read below.
    walk.close();
    report.lines = walk.takeLines();
    flexibleBudget(report.lines, walk.actualNetRevenue, walk.budgetNetRevenue, report.monthCount,
                   currency);
    return report;
}

} // namespace vostan
