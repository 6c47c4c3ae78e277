/*
 * Holds the rules for account numbers and titles, and the edits of the books that rest on them.
 * Look-ups and checks only read the rows they are given, while edits go through a
 * LedgerTransaction and take effect as one step at its commit. Apart from these stand the parking
 * of the chart as sorted text lines, with its reading back, and the numbering of the rows in an
 * account class.
 */
#include "books/ChartRows.h"

#include "books/ChartModel.h"

#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"

#include <algorithm>

namespace vostan {

int findAccount(const QList<ChartRow>& rows, QStringView number)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (sameText(rows[i].account, number))
            return static_cast<int>(i);
    }
    return -1;
}

// Compares text, not value, so 1000 comes before 90. Numbers that differ only in case are less in
// neither direction, and a stable sort leaves them as they stood.
bool chartTextLess(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void sortChartRows(QList<ChartRow>& rows, Qt::SortOrder order)
{
    std::stable_sort(rows.begin(), rows.end(), [order](const ChartRow& a, const ChartRow& b) {
        return order == Qt::AscendingOrder ? chartTextLess(a.account, b.account)
                                           : chartTextLess(b.account, a.account);
    });
}

// The first refusal found is the one returned, and duplicates are tested before blanks: a taken
// number with an empty title gives NumberExists, not NoTitle.
AddRefusal checkNewAccount(const QList<ChartRow>& rows, const QString& number, const QString& title)
{
    if (findAccount(rows, number) >= 0)
        return AddRefusal::NumberExists;
    const bool titleTaken = std::any_of(
        rows.begin(), rows.end(), [&](const ChartRow& row) { return sameText(row.title, title); });
    if (titleTaken)
        return AddRefusal::TitleExists;
    if (number.isEmpty())
        return AddRefusal::NoNumber;
    if (title.isEmpty())
        return AddRefusal::NoTitle;
    return AddRefusal::None;
}

QString refusalMessage(AddRefusal refusal)
{
    switch (refusal) {
    case AddRefusal::None:
        return {};
    case AddRefusal::NumberExists:
        return QStringLiteral("This account number already exists.");
    case AddRefusal::TitleExists:
        return QStringLiteral("This account title already exists.");
    case AddRefusal::NoNumber:
        return QStringLiteral("Enter a Number for this Account");
    case AddRefusal::NoTitle:
        return QStringLiteral("Enter a Title for this Entry");
    }
    return {};
}

// Number and title are replaced together, and only when the title differs from the stored one. The
// taxable mark is taken in either case, and the budget stays as stored.
ChartRow replacedAccount(const ChartRow& stored, const QString& number, const QString& title,
                         bool taxable)
{
    ChartRow row = stored;
    if (!sameText(row.title, title)) {
        row.account = number;
        row.title = title;
    }
    row.taxable = taxable;
    return row;
}

// Returns the chart's own title for the account. The title passed in counts only when the number
// is unknown and the account is added with it.
QString lineAccountTitle(LedgerData& data, const QString& account, const QString& title)
{
    ChartModel& chart = data.chart();
    int row = chart.find(account);
    const bool added = row < 0;
    if (added) {
        // The block ends the transaction before sortChart runs, so the sort is no part of it.
        LedgerTransaction books(data);
        row = books.appendAccount({account, title, false, QString()});
        books.commit();
    }
    // Copied before the sort, after which this row may hold another account.
    QString chartTitle = chart.row(row).title;
    if (added)
        sortChart(chart);
    return chartTitle;
}

bool addMissingAccount(LedgerData& data, const ChartRow& account)
{
    if (data.chart().find(account.account) >= 0)
        return false;
    LedgerTransaction books(data);
    books.appendAccount(account);
    books.commit();
    return true;
}

// Unlike addMissingAccount, this does not look for numbers already taken.
void addAccounts(LedgerData& data, const QList<ChartRow>& accounts)
{
    LedgerTransaction books(data);
    for (const ChartRow& account : accounts)
        books.appendAccount(account);
    books.commit();
}

void setBudgets(LedgerData& data, const std::vector<std::pair<int, QString>>& budgets)
{
    LedgerTransaction books(data);
    // Setting a budget moves no row, so the indexes stay right throughout the loop.
    for (const auto& [index, budget] : budgets)
        books.setBudget(index, budget);
    books.commit();
}

bool setAccountTaxable(LedgerData& data, const QString& number, bool taxable)
{
    ChartModel& chart = data.chart();
    const int row = chart.find(number);
    if (row < 0)
        return false;
    LedgerTransaction books(data);
    books.setTaxable(row, taxable);
    books.commit();
    return true;
}

int retitleJournals(LedgerData& data, const QString& number, const QString& title)
{
    LedgerTransaction books(data);
    const int written = retitleJournals(books, number, title);
    books.commit();
    return written;
}

// Works in the caller's transaction and leaves the commit to it, so retitling can form one step
// with other changes. The count includes matching rows that already had this title.
int retitleJournals(LedgerTransaction& books, const QString& number, const QString& title)
{
    int written = 0;
    for (JournalKind kind : kAccountJournals) {
        const JournalModel& journal = books.data().journal(kind);
        for (int row = 0; row < journal.rowCount(); ++row) {
            if (sameText(journal.cell(row, Col::Acct), number)) {
                books.setCell(kind, row, Col::Title, title);
                ++written;
            }
        }
    }
    return written;
}

bool accountInUse(const LedgerData& data, const QString& number)
{
    // The same journals that retitleJournals writes, so both agree on which rows belong to an
    // account.
    for (JournalKind kind : kAccountJournals) {
        const JournalModel& journal = data.journal(kind);
        for (const JournalRow& row : journal.rows()) {
            if (sameText(row.cell(Col::Acct), number))
                return true;
        }
    }
    return false;
}

QString accountInUseMessage()
{
    return QStringLiteral("There are already transactions posted to this account.");
}

QString accountInUseDetail()
{
    return QStringLiteral("Reallocate them before deleting the account.");
}

// An untaxed account leaves the third field empty but keeps its separator, so the budget remains
// field 4, where chartRowFromLine reads it. No text may contain kTab itself.
QString chartLine(const ChartRow& row)
{
    return row.account + kTab + row.title + kTab +
           (row.taxable ? QStringLiteral("Tx") : QString()) + kTab + row.budget;
}

ChartRow chartRowFromLine(QStringView line)
{
    ChartRow row;
    row.account = field(line, 1, kTab);
    row.title = field(line, 2, kTab);
    row.taxable = field(line, 3, kTab) == QLatin1String("Tx");
    row.budget = field(line, 4, kTab);
    return row;
}

// Relies on accountChart already holding one empty entry, which sorts to the front and is what
// unparkChart removes first. The size counts the accounts alone, without that entry.
void parkChart(const QList<ChartRow>& rows, QStringList& accountChart, int& accountArraySize)
{
    accountArraySize = static_cast<int>(rows.size());
    for (const ChartRow& row : rows)
        accountChart.append(chartLine(row));
    std::stable_sort(accountChart.begin(), accountChart.end(),
                     [](const QString& a, const QString& b) { return chartTextLess(a, b); });
}

QList<ChartRow> unparkChart(QStringList& accountChart, int count)
{
    QList<ChartRow> rows;
    if (!accountChart.isEmpty())
        accountChart.removeFirst();
    for (int i = 0; i < count; ++i) {
        // Fewer than count rows come back if the lines run out or an empty one is met.
        if (accountChart.isEmpty() || accountChart.first().isEmpty())
            break;
        rows.append(chartRowFromLine(accountChart.first()));
        accountChart.removeFirst();
    }
    // Puts back the empty entry for the next parkChart.
    accountChart.append(QString());
    return rows;
}

bool isSeparator(QStringView title)
{
    return title == QLatin1String("--");
}

// Numbers start at 1 past the class's hundred and stop before the next: class 4 runs from 401 to
// 499.
void renumberClass(QList<ClassRow>& rows, int classDigit)
{
    const int limit = (classDigit + 1) * 100;
    int n = classDigit * 100 + 1;
    for (ClassRow& row : rows) {
        if (n >= limit) {
            // No number is left for this row.  Keeping the number it showed
            // would let it stand beside an earlier account with that number.
            if (!isSeparator(row.title))
                row.number.clear();
            continue;
        }
        if (isSeparator(row.title)) {
            // A separator moves on to the next ten: after 402, n is 403 and becomes 410. At 410 it
            // stays, so a second separator adds no gap.
            if (n % 10 != 0)
                n = (n / 10 + 1) * 10;
            continue;
        }
        row.number = QString::number(n);
        ++n;
    }
}

bool classHasRoomFor(const QList<ClassRow>& rows, int classDigit, const QString& title)
{
    // A separator takes no number, so it fits even in a full class; the test below would read its
    // empty number as no room.
    if (isSeparator(title))
        return true;
    // The trial runs on a copy, leaving the caller's numbers alone.
    QList<ClassRow> trial = rows;
    trial.append({QString(), title});
    renumberClass(trial, classDigit);
    return !trial.last().number.isEmpty();
}

bool refuseClassRowMove(int page, int draggedRow, int targetRow)
{
    // Only page 0 has a fixed row: its row 0 can be neither dragged nor dropped on.
    if (page != 0)
        return false;
    return targetRow == 0 || draggedRow == 0;
}

} // namespace vostan
