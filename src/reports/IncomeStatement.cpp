#include "reports/IncomeStatement.h"

#include "books/AmountCells.h"
#include "books/ChartRows.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace vostan {

namespace {

const QString kIncome = QStringLiteral("Income");
const QString kCogs = QStringLiteral("COGS");
const QString kExpenses = QStringLiteral("Expenses");
const QString kOther = QStringLiteral("Other");

// The first character of an account as a class digit, 0 for anything else.
int classDigit(QStringView account)
{
    return static_cast<int>(accountClass(account));
}

const QString& sectionOfClass(int digit)
{
    if (digit == 5)
        return kCogs;
    if (digit == 6 || digit == 7)
        return kExpenses;
    if (digit == 8 || digit == 9)
        return kOther;
    return kIncome;
}

int sectionOrder(const QString& section)
{
    if (section == kCogs)
        return 1;
    if (section == kExpenses)
        return 2;
    if (section == kOther)
        return 3;
    return 0;
}

// Picks the income rows dated in the period.  Whether a date text lies in
// the period is found once per distinct text, looked up by the bytes the
// rows hold; the lines of one entry mostly share their date.
class IncomeRowPicker {
public:
    explicit IncomeRowPicker(const IncomePeriod& period) : m_period(period) {}

    // Reads the row's cells and says whether it is an income row of the
    // period.
    bool picks(const JournalRow& row, std::array<QByteArrayView, Col::Credit + 1>& cells)
    {
        row.utf8Cells(cells);
        const QByteArrayView date = cells[Col::Date];
        if (date.isEmpty())
            return false;
        const QByteArrayView account = cells[Col::Acct];
        // Classes 1 to 3 and accounts without a class are not income.
        if (account.isEmpty() || account.front() < '4' || account.front() > '9')
            return false;
        if (m_lastDate.isNull() || date != m_lastDate) {
            bool isNew = false;
            const int id = m_dateTexts.id(date, &isNew);
            if (isNew)
                m_dateInPeriod.push_back(
                    inIncomePeriod(parseDate(QString::fromUtf8(date)), m_period) ? 1 : 0);
            m_lastDate = date;
            m_lastInPeriod = m_dateInPeriod[static_cast<size_t>(id)] != 0;
        }
        return m_lastInPeriod;
    }

private:
    const IncomePeriod& m_period;
    TextIds m_dateTexts;
    std::vector<char> m_dateInPeriod;
    QByteArrayView m_lastDate;
    bool m_lastInPeriod = false;
};

} // namespace

IncomePeriod incomePeriod(const QString& timePeriod, bool yearToDate, int year)
{
    IncomePeriod period;
    period.timePeriod = timePeriod;
    period.yearToDate = yearToDate;
    period.year = year;
    period.month = 0;
    // The month's full name is the trial balance's caption word as well.
    if (const std::optional<StatementPeriod> month =
            statementPeriod(StatementKind::TrialBalance, timePeriod, year)) {
        period.month = month->month;
        period.monthName = month->monthText;
        period.end = month->lastDay.value_or(QDate());
    }
    return period;
}

bool inIncomePeriod(const std::optional<QDate>& date, const IncomePeriod& period)
{
    if (!date || date->year() != period.year)
        return false;
    if (period.isAll())
        return true;
    if (period.yearToDate)
        return period.end.isValid() && *date <= period.end;
    return date->month() == period.month;
}

QString incomeCaption(const IncomePeriod& period)
{
    if (period.isAll())
        return QStringLiteral("Income Statement: Year to Date Totals ") +
               QString::number(period.year);
    if (period.yearToDate)
        return QStringLiteral("Income Statement for the year to date: ") +
               abbreviatedDate(period.end);
    return QStringLiteral("Income Statement:  ") + period.monthName + u' ' +
           QString::number(period.year);
}

std::vector<const JournalRow*> incomeRows(const LedgerData& ledger, const IncomePeriod& period)
{
    IncomeRowPicker picker(period);
    std::vector<const JournalRow*> picked;
    for (JournalKind kind : kAccountJournals) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            std::array<QByteArrayView, Col::Credit + 1> cells;
            if (picker.picks(row, cells))
                picked.push_back(&row);
        }
    }
    // The report order of the rows' texts in the account layout: the rows of
    // one account together, by date and reference, and rows that tie on
    // those by their later fields.
    std::vector<const JournalRow*> ordered;
    ordered.reserve(picked.size());
    for (int index : reportTextOrder(picked, JournalSort::Account))
        ordered.push_back(picked[static_cast<size_t>(index)]);
    return ordered;
}

// --- The walk ---------------------------------------------------------------

IncomeWalk::IncomeWalk() : section(kIncome)
{
    // The statement begins with a blank line.
    appendLine();
}

QStringList& IncomeWalk::appendLine()
{
    m_lines.append(QStringList(5));
    return m_lines.last();
}

void IncomeWalk::addRow(const QString& account, const QString& title, const QString& debit,
                        const QString& credit)
{
    addRow(
        account, [&] { return title; }, cellAmount(debit), cellAmount(credit));
}

void IncomeWalk::addRow(const QString& account, const std::function<QString()>& title, double debit,
                        double credit)
{
    // The selection hands over one shared text per account, so the same
    // data means the same account without comparing letters.
    const bool same = (account.constData() == currentAccount.constData() &&
                       account.size() == currentAccount.size()) ||
                      sameText(account, currentAccount);
    if (!same)
        changeAccount(account, title());
    accountDebits += debit;
    accountCredits += credit;
}

void IncomeWalk::changeAccount(const QString& account, const QString& title)
{
    if (!currentAccount.isEmpty()) {
        QStringList& line = appendLine();
        line[0] = currentAccount;
        line[1] = currentTitle;
        const int digit = classDigit(currentAccount);
        double amount = accountDebits - accountCredits;
        int column = 2;
        if (digit == 4) {
            amount = accountCredits - accountDebits;
            column = 3;
        } else if (digit == 8 || digit == 9) {
            amount = accountCredits - accountDebits;
        }
        line[column] = formatMask(amount, kWorkingMask);
        sectionTotal += amount;
    }
    currentAccount = account;
    currentTitle = title;
    accountDebits = 0;
    accountCredits = 0;
    changeSection(account);
}

void IncomeWalk::captionLine(const QString& caption, double value, const QString& mask)
{
    QStringList& line = appendLine();
    line[1] = caption;
    line[3] = formatMask(value, mask);
    appendLine();
}

void IncomeWalk::changeSection(const QString& account)
{
    const QString& next = sectionOfClass(classDigit(account));
    const int from = sectionOrder(section);
    if (sectionOrder(next) <= from)
        return;
    if (from == 0) {
        captionLine(QStringLiteral("Net Revenue"), sectionTotal, kPlainAmountMask);
        section = next;
        runningResult += sectionTotal;
        netRevenue = runningResult;
    } else if (from == 1) {
        captionLine(QStringLiteral("Cost of Goods Sold"), sectionTotal, kPlainAmountMask);
        section = next;
        runningResult -= sectionTotal;
        captionLine(QStringLiteral("Gross Margin"), runningResult, kWorkingMask);
    } else {
        captionLine(QStringLiteral("Operating Expenses"), sectionTotal, kPlainAmountMask);
        section = kOther;
        runningResult -= sectionTotal;
        captionLine(QStringLiteral("Operating Income"), runningResult, kWorkingMask);
    }
    sectionTotal = 0;
}

void IncomeWalk::close()
{
    // The account still open; written even when the walk selected no row.
    QStringList& last = appendLine();
    last[0] = currentAccount;
    last[1] = currentTitle;
    if (section == kIncome || section == kOther) {
        const double amount = accountCredits - accountDebits;
        last[section == kIncome ? 3 : 2] = formatMask(amount, kWorkingMask);
        sectionTotal += amount;
    } else {
        const double amount = accountDebits - accountCredits;
        last[2] = formatMask(amount, kPlainAmountMask);
        sectionTotal += amount;
    }

    QStringList& total = appendLine();
    if (section == kIncome || section == kOther) {
        total[1] = section == kIncome ? QStringLiteral("Total Revenue")
                                      : QStringLiteral("Other Income & Expenses");
        total[3] = formatMask(sectionTotal, kWorkingMask);
        runningResult += sectionTotal;
    } else {
        total[1] = QStringLiteral("Total Expenses");
        total[3] = formatMask(sectionTotal, kPlainAmountMask);
        runningResult -= sectionTotal;
    }

    appendLine();
    QStringList& net = appendLine();
    net[1] = QStringLiteral("Net Income");
    net[3] = formatMask(runningResult, kWorkingMask);
}

// --- Percentages and amounts ---------------------------------------------------

void addPercentages(ReportRows& lines, double netRevenue)
{
    // Income that nets to nothing in cents is no base, even when the sum
    // of its binary fractions is a hair away from zero.
    if (roundCents(netRevenue) == 0)
        return;
    for (QStringList& line : lines) {
        for (int column : {2, 3}) {
            const QString& cell = line[column];
            if (!cell.isEmpty())
                line[4] = formatMask((localeValue(cell) / netRevenue) * 100, kPercentMask);
        }
    }
}

void addCurrency(ReportRows& lines, const QString& currencySymbol)
{
    for (QStringList& line : lines) {
        for (int column : {2, 3}) {
            QString& cell = line[column];
            if (!cell.isEmpty())
                cell = formatTotal(localeValue(cell), currencySymbol);
        }
    }
}

namespace {

// An account's rows in the period, summed, and the row that titles it.
struct AccountTotal {
    double debits = 0;
    double credits = 0;
    const JournalRow* first = nullptr; // the first in the report order
    int spelling = -1;                 // the first row's account text
    quint64 firstSeconds = 0;
    QString firstText; // the first row's report text, made only for a tie
};

// The date seconds as the report order compares them: an empty seconds
// cell before every date, the rest by their number.
quint64 secondsOrder(const JournalRow& row)
{
    if (row.seconds() == 0 && row.secondsDigits() == 0 && row.utf8Cell(Col::Seconds).isEmpty())
        return 0;
    return static_cast<quint64>(row.seconds()) ^ (quint64(1) << 63);
}

} // namespace

ReportRows incomeStatementLines(const LedgerData& ledger, const IncomePeriod& period,
                                const QString& currencySymbol,
                                const std::function<void(qint64)>& step, qint64 offset)
{
    // The statement writes one line per account, with the account and
    // title of the account's first row in the report order of the rows'
    // texts (account, date seconds, reference, ... ignoring letter case,
    // then by it) and the sums of its rows: each account's rows are summed
    // as they are read, and only the first row is looked for, so that the
    // rows are never put in order.
    IncomeRowPicker picker(period);
    TextIds accountTexts;
    QStringList spellings;
    std::vector<int> groupOfSpelling;
    AccountGroups groups;
    std::vector<AccountTotal> totals;
    QByteArrayView lastAccount;
    int lastSpelling = -1;
    qint64 read = 0;

    for (JournalKind kind : kAccountJournals) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            if (step && (read & 0xFFF) == 0)
                step(offset + read);
            ++read;
            std::array<QByteArrayView, Col::Credit + 1> cells;
            if (!picker.picks(row, cells))
                continue;
            const QByteArrayView account = cells[Col::Acct];
            if (lastAccount.isNull() || account != lastAccount) {
                bool isNew = false;
                lastSpelling = accountTexts.id(account, &isNew);
                if (isNew) {
                    spellings.append(QString::fromUtf8(account));
                    groupOfSpelling.push_back(groups.group(spellings.last()));
                    if (static_cast<size_t>(groupOfSpelling.back()) >= totals.size())
                        totals.emplace_back();
                }
                lastAccount = account;
            }
            AccountTotal& total =
                totals[static_cast<size_t>(groupOfSpelling[static_cast<size_t>(lastSpelling)])];
            total.debits += cellAmount(cells[Col::Debit]);
            total.credits += cellAmount(cells[Col::Credit]);
            // The account field ties within an account, the seconds come
            // next; rows of the same seconds are told apart by their whole
            // texts, the earlier read first where those are equal too.
            const quint64 seconds = secondsOrder(row);
            bool first = total.first == nullptr || seconds < total.firstSeconds;
            if (!first && seconds == total.firstSeconds) {
                if (total.firstText.isNull())
                    total.firstText = reportRow(*total.first, JournalSort::Account);
                QString text = reportRow(row, JournalSort::Account);
                first = reportTextLess(text, total.firstText);
                if (first)
                    total.firstText = std::move(text);
            } else if (first) {
                total.firstText = QString();
            }
            if (first) {
                total.first = &row;
                total.spelling = lastSpelling;
                total.firstSeconds = seconds;
            }
        }
    }

    const std::vector<int> rank = groups.ranks();
    std::vector<size_t> byRank(rank.size());
    for (size_t g = 0; g < rank.size(); ++g)
        byRank[static_cast<size_t>(rank[g])] = g;
    IncomeWalk walk;
    for (size_t g : byRank) {
        const AccountTotal& total = totals[g];
        walk.addRow(
            spellings[total.spelling], [&] { return total.first->cell(Col::Title); }, total.debits,
            total.credits);
    }
    walk.close();
    ReportRows lines = walk.takeLines();
    addPercentages(lines, walk.netRevenue);
    addCurrency(lines, currencySymbol);
    return lines;
}

} // namespace vostan
