/*
 * Builds a table of one year's journal amounts, a row per account and a column per month, with
 * section totals for the balance sheet and the income statement. gatherMonths reads the journals
 * into sums per account, per class and for cash; monthToMonthRows sorts the accounts and writes
 * their rows, closing each section where the next begins. Sums are held as debits less credits,
 * and signs are turned only when a cell is formatted. monthToMonthKind then picks rows by the part
 * each was tagged with.
 */
#include "reports/MonthToMonth.h"

#include "books/AmountCells.h"
#include "books/ChartRows.h"

#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "reports/ReportExport.h"
#include "reports/StatementRows.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace vostan {
namespace {

const QString kDivider = QStringLiteral("Income Statement Accounts");

QChar classOf(const QString& account)
{
    return account.isEmpty() ? QChar() : account.front();
}

// Accounts whose class digit is 4 or more, and those sorting after the
// digits, stand in the income statement.
MonthPart partOf(QChar classChar)
{
    return classChar >= u'4' ? MonthPart::IncomeStatement : MonthPart::BalanceSheet;
}

// Classes 6 and 7 form one section, and so do 8 and 9; every other class
// is a section of its own.
QChar sectionOf(QChar classChar)
{
    if (classChar == u'7')
        return u'6';
    if (classChar == u'9')
        return u'8';
    return classChar;
}

// The classes whose balances normally lie on the credit side. Sums are debits less credits, so 100
// credited to a class 4 account is held as -100 and shown as 100.00.
bool reversedClass(QChar classChar)
{
    return classChar == u'2' || classChar == u'3' || classChar == u'4' || classChar == u'8' ||
           classChar == u'9';
}

MonthSums added(std::initializer_list<const MonthSums*> parts)
{
    MonthSums sum{};
    for (const MonthSums* part : parts)
        for (int m = 1; m <= 12; ++m)
            sum[m] += (*part)[m];
    return sum;
}

// A total row: each month's value and their sum over the year, negated
// when reversed.
QStringList totalRow(const QString& caption, const MonthSums& values, bool reversed)
{
    QStringList cells(kMonthColumns);
    cells[0] = caption;
    double year = 0;
    for (int m = 1; m <= 12; ++m) {
        year += values[m];
        cells[m] = monthAmount(reversed ? -values[m] : values[m]);
    }
    cells[13] = monthAmount(reversed ? -year : year);
    return cells;
}

// Writes the rows that close the section of a class.  `walk` is true in
// the middle of the list, where a one-row section is followed by a blank
// row before the next class's first account.
void closeSection(QChar classChar, ClassSums& sums, std::vector<MonthRow>& out, bool walk)
{
    const MonthPart part = partOf(classChar);
    const auto row = [&out, part](QStringList cells) { out.push_back({std::move(cells), part}); };
    const auto blank = [&row] { row(QStringList(kMonthColumns)); };
    switch (classChar.unicode()) {
    case u'1':
        row(totalRow(QStringLiteral("Total Assets"), sums.assets, false));
        if (walk)
            blank();
        return;
    case u'2':
        row(totalRow(QStringLiteral("Total Liabilities"), sums.liabilities, true));
        if (walk)
            blank();
        return;
    case u'3': {
        // Classes 4 to 9 come later in the list, but their sums were complete before the walk
        // began, so the year's result can already be shown under capital.
        const MonthSums current =
            added({&sums.income, &sums.costOfSales, &sums.operating, &sums.other});
        row(totalRow(QStringLiteral("Current Income"), current, true));
        // The result is added into capital before both totals below. With capital -500, current
        // income -200 and liabilities -300, Total Capital reads 700.00 and Total Liab & Cap
        // 1,000.00. This changes sums, so closing class 3 twice would count the income twice.
        for (int m = 1; m <= 12; ++m)
            sums.capital[m] += current[m];
        row(totalRow(QStringLiteral("Total Capital"), sums.capital, true));
        blank();
        row(totalRow(QStringLiteral("Total Liab & Cap"), added({&sums.liabilities, &sums.capital}),
                     true));
        QStringList divider(kMonthColumns);
        divider[0] = kDivider;
        // The divider and the gap have parts of their own, so neither filtered half of the table
        // holds them; the choice All drops the divider and keeps the gap.
        out.push_back({divider, MonthPart::Divider});
        out.push_back({QStringList(kMonthColumns), MonthPart::DividerGap});
        return;
    }
    case u'4':
        row(totalRow(QStringLiteral("Total Income"), sums.income, true));
        if (walk)
            blank();
        return;
    case u'5':
        row(totalRow(QStringLiteral("Cost of Sales"), sums.costOfSales, false));
        blank();
        // Income of -1000 and costs of 400 add up to -600, shown turned as 600.00.
        row(totalRow(QStringLiteral("Gross Margin"), added({&sums.income, &sums.costOfSales}),
                     true));
        return;
    case u'6':
    case u'7':
        row(totalRow(QStringLiteral("Operating Expenses"), sums.operating, false));
        blank();
        row(totalRow(QStringLiteral("Operating Income"),
                     added({&sums.income, &sums.costOfSales, &sums.operating}), true));
        return;
    case u'8':
    case u'9':
        if (walk) {
            blank();
            blank();
            return;
        }
        row(totalRow(QStringLiteral("Other Income & Expenses"), sums.other, true));
        blank();
        row(totalRow(QStringLiteral("Net Income"),
                     added({&sums.income, &sums.costOfSales, &sums.operating, &sums.other}), true));
        return;
    default:
        blank();
        if (walk)
            blank();
        return;
    }
}

// The result points into sums, so it is good only while that object stays in place. Null means
// that the class has no sums, and callers must test for it.
MonthSums* classSums(ClassSums& sums, QChar classChar)
{
    switch (classChar.unicode()) {
    case u'1':
        return &sums.assets;
    case u'2':
        return &sums.liabilities;
    case u'3':
        return &sums.capital;
    case u'4':
        return &sums.income;
    case u'5':
        return &sums.costOfSales;
    case u'6':
    case u'7':
        return &sums.operating;
    case u'8':
    case u'9':
        return &sums.other;
    default:
        return nullptr;
    }
}

} // namespace

QStringList monthToMonthHeadings()
{
    return {"Account", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
            "Jul",     "Aug", "Sep", "Oct", "Nov", "Dec", "All"};
}

QString monthAmount(double value)
{
    // A reversed zero reads 0.00, never -0.00.
    return formatMask(value == 0 ? 0.0 : value, u"###,###,###,##0.00;-###,###,###,##0.00");
}

MonthGathering gatherMonths(const LedgerData& ledger, int year)
{
    MonthGathering gathering;
    // Every row is read where it lies: its date and its account are looked
    // up by the bytes the row holds, each distinct text read once.
    DateTexts dates;
    TextIds accountTexts;
    // What a distinct account text leads to. Texts that differ only in case, such as 4000a and
    // 4000A, have an entry each but the same index. An index is kept rather than a pointer because
    // gathering.months may move as it grows.
    struct AccountOf {
        size_t index;
        MonthSums* sums; // its class's sums, or none
    };
    std::vector<AccountOf> accountOfText;
    QHash<QString, size_t> index; // by the account folded to lower case
    // Rows in date order share their date text with the row before: its
    // year and month are worked out once for them all.
    QByteArrayView lastText;
    int lastYear = 0;
    int month = 0;
    for (JournalKind kind : kStatementJournals) {
        const bool bank = kind == JournalKind::Cash;
        const std::vector<JournalRow>& rows = ledger.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const JournalRow& row = rows[i];
            std::array<QByteArrayView, Col::Credit + 1> cells;
            row.utf8Cells(cells);
            const QByteArrayView dateText = cells[Col::Date];
            if (lastText.isNull() || dateText != lastText) {
                lastText = dateText;
                const std::optional<QDate> date = dates.day(dateText);
                lastYear = date ? date->year() : 0;
                month = date ? date->month() : 0;
            }
            // Month 0 stands for a text with no date. An empty text is passed over silently; one
            // that did not parse is recorded whatever year is asked for, since its own year is
            // unknown.
            if (month == 0) {
                if (!dateText.isEmpty())
                    gathering.unread.push_back({kind, static_cast<int>(i),
                                                QString::fromUtf8(dateText), row.cell(Col::Ref),
                                                QString()});
                continue;
            }
            if (lastYear != year)
                continue;
            bool isNew = false;
            const auto id = static_cast<size_t>(accountTexts.id(cells[Col::Acct], &isNew));
            if (isNew) {
                const QString account = QString::fromUtf8(cells[Col::Acct]);
                const QString key = account.toLower();
                auto found = index.constFind(key);
                if (found == index.cend()) {
                    found = index.insert(key, gathering.accounts.size());
                    gathering.accounts.push_back(account);
                    gathering.months.emplace_back();
                }
                accountOfText.push_back({*found, classSums(gathering.sums, classOf(account))});
            }
            const AccountOf& account = accountOfText[id];
            const double amount = cellAmount(cells[Col::Debit]) - cellAmount(cells[Col::Credit]);
            // A row of the cash journal names the other account, so the cash side is booked here
            // with the opposite sign. Debiting 50 to account 6100 takes 50 from cash and from
            // total assets; crediting 80 to 4000 adds 80 to both.
            if (bank) {
                gathering.sums.cash[month] -= amount;
                gathering.sums.assets[month] -= amount;
            }
            // The cell stays unset until a row falls in the month, so an unused month shows blank,
            // while one whose debits and credits cancel shows 0.00.
            std::optional<double>& cell = gathering.months[account.index][month];
            cell = cell.value_or(0) + amount;
            if (account.sums)
                (*account.sums)[month] += amount;
        }
    }
    return gathering;
}

std::vector<MonthRow> monthToMonthRows(const MonthGathering& gathering,
                                       const QList<ChartRow>& chart)
{
    // A copy, because closing class 3 adds the year's result into capital; the gathering can then
    // be laid out again with the same outcome.
    ClassSums sums = gathering.sums;
    std::vector<size_t> order(gathering.accounts.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes leaves accounts and months in step. The order is by text, not by number, so
    // 10000 comes before 2000 and the accounts of one leading digit stand together, as the section
    // totals need.
    std::stable_sort(order.begin(), order.end(), [&gathering](size_t a, size_t b) {
        return gathering.accounts[a].compare(gathering.accounts[b], Qt::CaseInsensitive) < 0;
    });

    std::vector<MonthRow> out;
    QStringList cash = totalRow(QStringLiteral("Cash Account"), sums.cash, false);
    out.push_back({cash, MonthPart::BalanceSheet});

    // Starting at class 1 makes Total Assets close the cash row even when no class 1 account
    // follows.
    QChar current = u'1';
    for (size_t index : order) {
        const QString& account = gathering.accounts[index];
        const QChar classChar = classOf(account);
        // Tested before the account's own row is written, so the totals come above it. Going from
        // 6100 to 7100 closes nothing; going from 4900 to 5000 writes Total Income first. Case is
        // ignored, as in the sort.
        if (sectionOf(classChar.toLower()) != sectionOf(current.toLower()))
            closeSection(current, sums, out, true);
        current = classChar;

        QStringList cells(kMonthColumns);
        cells[0] = account;
        const bool reversed = reversedClass(classChar);
        double year = 0;
        for (int m = 1; m <= 12; ++m) {
            if (const std::optional<double> value = gathering.months[index][m]) {
                year += *value;
                cells[m] = monthAmount(reversed ? -*value : *value);
            }
        }
        cells[13] = monthAmount(reversed ? -year : year);
        if (!account.isEmpty()) {
            const int found = findAccount(chart, account);
            if (found >= 0)
                cells[0] = chart[found].title;
        }
        out.push_back({cells, partOf(classChar)});
    }
    // The last section has no next account to close it. With no accounts at all, the table is the
    // cash row and Total Assets.
    closeSection(current, sums, out, false);
    return out;
}

ReportRows monthToMonthKind(const std::vector<MonthRow>& rows, const QString& kind)
{
    const bool balanceSheet = sameText(kind, u"BalanceSheet");
    const bool incomeStatement = sameText(kind, u"IncomeStatement");
    const bool all = sameText(kind, u"All");
    ReportRows out;
    for (const MonthRow& row : rows) {
        // An unknown kind matches none of the tests and keeps every row, the divider included.
        bool keep = true;
        if (balanceSheet)
            keep = row.part == MonthPart::BalanceSheet;
        else if (incomeStatement)
            keep = row.part == MonthPart::IncomeStatement;
        else if (all)
            keep = row.part != MonthPart::Divider;
        if (keep)
            out.append(row.cells);
    }
    return out;
}

QString monthKindLabel(const QString& kind)
{
    if (sameText(kind, u"BalanceSheet"))
        return QStringLiteral("Balance Sheet Accounts");
    if (sameText(kind, u"IncomeStatement"))
        return QStringLiteral("Income Statement Accounts");
    if (sameText(kind, u"All"))
        return QStringLiteral("All Accounts");
    return QString();
}

QString monthToMonthCaption(int year)
{
    return QStringLiteral("Month To Month Account Totals - ") + QString::number(year);
}

bool isMonthSubtotal(const QString& label)
{
    // These repeat captions that closeSection writes, and only the text links the two: a caption
    // changed there must be changed here as well.
    static const QStringList names = {
        "Total Assets",     "Total Liabilities",       "Total Capital", "Total Liab & Cap",
        "Total Income",     "Cost of Sales",           "Gross Margin",  "Operating Expenses",
        "Operating Income", "Other Income & Expenses", "Net Income"};
    return names.contains(label, Qt::CaseInsensitive);
}

// The captions that end the class 5 section and the joint section of classes 6 and 7, after which
// closeSection adds no blank row even in the middle of the list.
bool isMonthSpacing(const QString& label)
{
    return sameText(label, u"Gross Margin") || sameText(label, u"Operating Income");
}

QString monthFixedFormat(const QString& cell)
{
    return reportFixedFormat(cell, QString());
}

QString monthCopyText(const ReportRows& rows)
{
    QStringList lines{QStringList{"Account", "January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"}
                          .join(u'\t')};
    for (const QStringList& row : rows) {
        QStringList cells{cellOf(row, 0)};
        for (int column = 1; column <= 13; ++column)
            cells << monthFixedFormat(cellOf(row, column));
        lines << cells.join(u'\t');
    }
    // The heading ends with its CR like every line but the last.
    return lines.join(u'\r');
}

// The heading goes first as one tab-joined line, with the short month names and the year column.
QStringList monthExportLines(const ReportRows& rows)
{
    return QStringList{monthToMonthHeadings().join(u'\t')} + exportLines(rows, kMonthColumns);
}

} // namespace vostan
