#include "ledger/YearEnd.h"

#include "books/AmountCells.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Parallel.h"
#include "ledger/JournalSorts.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vostan {

namespace {

constexpr auto kItemBalanceMask = u"###########0.00;-###########0.00";

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Field 2 of a settings record: the receivables or payables account.
QString secondField(const QString& record)
{
    return record.section(QLatin1Char('\t'), 1, 1);
}

int accountClass(const QString& account)
{
    if (account.isEmpty() || !account.at(0).isDigit())
        return -1;
    return account.at(0).digitValue();
}

// An opening row of the new year: dated on the year-end date, reference
// "TB", seconds of the year-end date.
JournalRow entryRow(const QDate& yearEnd, const QString& description, const QString& account,
                    const QString& debit, const QString& credit, const QString& title)
{
    QStringList cells(listColumnCount(JournalKind::General));
    cells[Col::Date] = shownDate(yearEnd);
    cells[Col::Description] = description;
    cells[Col::Ref] = QStringLiteral("TB");
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = QStringLiteral("Trial Balance");
    cells[Col::Title] = title;
    cells[Col::Seconds] = secondsText(yearEnd);
    return JournalRow(cells);
}

void sortByDate(std::vector<JournalRow>& rows)
{
    const std::vector<int> order = sortedOrder(rows, JournalSort::Date);
    rows = JournalRow::takeInOrder(rows, order);
}

size_t slot(JournalKind kind)
{
    const auto it = std::find(kClosedJournals.begin(), kClosedJournals.end(), kind);
    return static_cast<size_t>(it - kClosedJournals.begin());
}

} // namespace

QDate yearEndDate(const QDate& newYear)
{
    return newYear.addDays(-1);
}

namespace {

// A ledger's rows share a few thousand date texts: each is read once per
// close rather than once per row and pass.
std::optional<QDate> readDate(const QString& text)
{
    thread_local QHash<QString, std::optional<QDate>> read;
    if (const auto found = read.constFind(text); found != read.cend())
        return *found;
    if (read.size() > 100'000)
        read.clear();
    const std::optional<QDate> date = parseDate(text);
    read.insert(text, date);
    return date;
}

} // namespace

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether two cells are the same text ignoring letter case, as sameText
// compares their texts; plain ASCII is compared on the bytes.
bool sameCellText(QByteArrayView a, QByteArrayView b)
{
    if (!isAscii(a) || !isAscii(b))
        return sameText(QString::fromUtf8(a), QString::fromUtf8(b));
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// The cells of a row the close reads, in one pass over its bytes; the
// seconds read as empty where the row keeps them as a number.
using RowCells = std::array<QByteArrayView, Col::Seconds + 1>;

// The cells the close reads of every row, read from the bytes the rows keep:
// each distinct date text is read once, and an amount written as the
// program writes amounts ("1234.50", "-12") is read without making a text of
// it.  The rows must stay as they are while it is used.
class CloseCells {
public:
    explicit CloseCells(const QDate& yearEnd) : m_yearEnd(yearEnd) {}

    bool closed(const JournalRow& row) { return dateOf(row.utf8Cell(Col::Date)).closed; }
    bool closed(QByteArrayView dateText) { return dateOf(dateText).closed; }

    // The row as it goes back into its journal: its seconds worked out
    // again from its date text and, when given, its account and title
    // replaced.  A row whose seconds already are those of its date is
    // shared as it stands.  cell holds the row's cells up to its seconds.
    JournalRow copied(const JournalRow& row, const RowCells& cell,
                      const QByteArray* account = nullptr, const QByteArray* title = nullptr)
    {
        const DateRead& date = dateOf(cell[Col::Date]);
        if (!account && !title && hasSeconds(row, cell[Col::Seconds], date))
            return row;
        constexpr int kMostCells = 32;
        const int count = std::max(row.cellCount(), Col::Title + 2);
        if (count > kMostCells) {
            JournalRow copy = row;
            copy.setCell(Col::Seconds, date.seconds);
            if (account)
                copy.setCell(Col::Acct, QString::fromUtf8(*account));
            if (title)
                copy.setCell(Col::Title, QString::fromUtf8(*title));
            return copy;
        }
        std::array<QByteArrayView, kMostCells> cells;
        row.utf8Cells(std::span(cells.data(), static_cast<size_t>(count)));
        cells[Col::Seconds] = date.secondsUtf8;
        if (account)
            cells[Col::Acct] = *account;
        if (title)
            cells[Col::Title] = *title;
        return JournalRow::fromUtf8(cells.data(), count, row.mark());
    }

    // An amount cell as the figure it shows.
    double amount(QByteArrayView cell) const { return cellAmount(cell); }

private:
    struct DateRead {
        bool closed = false;
        QString seconds; // empty when the text does not read as a date
        QByteArray secondsUtf8;
        bool digits = false; // the seconds text is plain digits, of this value
        qint64 value = 0;
    };

    // Whether column 8 of the row reads as the date's seconds text; secondsCell
    // is its utf8Cell.
    static bool hasSeconds(const JournalRow& row, QByteArrayView secondsCell, const DateRead& date)
    {
        if (row.secondsDigits() > 0)
            return date.digits && row.secondsDigits() == date.secondsUtf8.size() &&
                   row.seconds() == date.value;
        return secondsCell == QByteArrayView(date.secondsUtf8);
    }

    const DateRead& dateOf(QByteArrayView text)
    {
        // Rows next to each other mostly share their date.
        if (m_last >= 0 && text == QByteArrayView(m_lastText))
            return m_read[static_cast<size_t>(m_last)];
        auto found = m_index.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (found == m_index.cend()) {
            const std::optional<QDate> date = parseDate(QString::fromUtf8(text));
            DateRead read;
            read.closed = date && *date <= m_yearEnd;
            if (date) {
                read.seconds = secondsText(*date);
                read.secondsUtf8 = read.seconds.toUtf8();
                read.digits = !read.secondsUtf8.isEmpty() &&
                              std::all_of(read.secondsUtf8.cbegin(), read.secondsUtf8.cend(),
                                          [](char c) { return c >= '0' && c <= '9'; });
                if (read.digits)
                    read.value = read.secondsUtf8.toLongLong(&read.digits);
            }
            m_read.push_back(std::move(read));
            found = m_index.insert(text.toByteArray(), static_cast<int>(m_read.size() - 1));
        }
        m_last = *found;
        m_lastText = found.key();
        return m_read[static_cast<size_t>(m_last)];
    }

    QDate m_yearEnd;
    QHash<QByteArray, int> m_index;
    std::vector<DateRead> m_read;
    int m_last = -1;
    QByteArray m_lastText;
};

double clearedBankBalance(const std::vector<JournalRow>& bank, CloseCells& cells)
{
    double balance = 0;
    for (const JournalRow& row : bank) {
        if (!row.mark() || !cells.closed(row))
            continue;
        const QByteArrayView check = row.utf8Cell(Col::Debit);
        if (check.isEmpty())
            balance += cells.amount(row.utf8Cell(Col::Credit));
        else
            balance -= cells.amount(check);
    }
    return balance;
}

// Open items of one account: the closed-year rows on it, grouped by
// description ignoring case.
class OpenItemGroups {
public:
    OpenItemGroups(const QString& account, bool payables)
        : m_account(account.toUtf8()), m_payables(payables)
    {
    }

    bool takes(QByteArrayView account) const { return sameCellText(account, m_account); }

    void add(const RowCells& cell, const CloseCells& cells)
    {
        const QString description = QString::fromUtf8(cell[Col::Description]);
        const QString key = description.toCaseFolded();
        auto found = m_byDescription.constFind(key);
        if (found == m_byDescription.cend()) {
            found = m_byDescription.insert(key, m_groups.size());
            m_groups.append(Group{description, 0, 0});
        }
        Group& group = m_groups[*found];
        // The totals are kept to the cent after every row, as their texts
        // would hold them.
        group.debit = roundCents(group.debit + cells.amount(cell[Col::Debit]));
        group.credit = roundCents(group.credit + cells.amount(cell[Col::Credit]));
    }

    QList<OpenItem> items()
    {
        std::stable_sort(m_groups.begin(), m_groups.end(), [](const Group& a, const Group& b) {
            return reportTextLess(a.description, b.description);
        });
        QList<OpenItem> items;
        for (const Group& group : m_groups) {
            const double balance =
                roundCents(m_payables ? group.credit - group.debit : group.debit - group.credit);
            const QString text = formatMask(balance, kItemBalanceMask);
            if (text != QStringLiteral("0.00"))
                items.append(OpenItem{group.description, text});
        }
        return items;
    }

private:
    struct Group {
        QString description;
        double debit = 0;
        double credit = 0;
    };
    QByteArray m_account;
    bool m_payables;
    QList<Group> m_groups;
    QHash<QString, qsizetype> m_byDescription;
};

// The closing trial balance, one closed-year row after the other in account
// order.
class TrialBalanceSums {
public:
    void add(JournalKind journal, const RowCells& cell, const CloseCells& cells)
    {
        add(cell, cells.amount(cell[Col::Debit]), cells.amount(cell[Col::Credit]),
            isBankRow(journal, cell));
    }

    // A bank row names the other side of its check or deposit.
    static bool isBankRow(JournalKind journal, const RowCells& cell)
    {
        return movesBank(journal, cell[Col::Jnl], cell[Col::Description]);
    }

    // The same with the row's amounts read already.
    void add(const RowCells& cell, double debit, double credit, bool bank)
    {
        // Rows on an empty account form a group of their own rather than
        // joining the next account's totals.
        if (m_balance.accounts.isEmpty() || !sameCellText(m_account, cell[Col::Acct])) {
            m_account = cell[Col::Acct];
            m_balance.accounts.append(ClosingAccount{QString::fromUtf8(cell[Col::Acct]),
                                                     QString::fromUtf8(cell[Col::Title]), 0, 0});
        }
        ClosingAccount& current = m_balance.accounts.last();
        current.debit += debit;
        current.credit += credit;
        m_debits += debit;
        m_credits += credit;
        if (bank) {
            // A bank row names the other side of its check or deposit: the
            // cash account takes deposits as debits and checks as credits.
            m_balance.cashDebit += credit;
            m_balance.cashCredit += debit;
        }
    }

    ClosingTrialBalance result()
    {
        m_balance.totalDebits = m_balance.cashDebit + m_debits;
        m_balance.totalCredits = m_balance.cashCredit + m_credits;
        return m_balance;
    }

    // The accounts with their sums, taken away.
    QList<ClosingAccount> takeAccounts() { return std::move(m_balance.accounts); }

private:
    ClosingTrialBalance m_balance;
    QByteArrayView m_account; // the current account's first row's bytes
    double m_debits = 0;
    double m_credits = 0;
};

} // namespace

bool inClosedYear(const QString& dateText, const QDate& yearEnd)
{
    const std::optional<QDate> date = readDate(dateText);
    return date && *date <= yearEnd;
}

bool carriedBelow(const QString& account, const QString& closingAccount)
{
    const int accountKind = accountClass(account);
    const int closingKind = accountClass(closingAccount);
    if (accountKind >= 0 && closingKind >= 0 && accountKind != closingKind)
        return accountKind < closingKind;
    return plainValue(closingAccount) > plainValue(account);
}

double clearedBankBalance(const std::vector<JournalRow>& bank, const QDate& yearEnd)
{
    CloseCells cells(yearEnd);
    return clearedBankBalance(bank, cells);
}

std::vector<const JournalRow*> rowsByAccount(const LedgerData& data)
{
    size_t count = 0;
    for (JournalKind kind : kClosedJournals)
        count += data.journal(kind).rows().size();
    std::vector<const JournalRow*> dated;
    dated.reserve(count);
    std::vector<const JournalRow*> undated;
    for (JournalKind kind : kClosedJournals) {
        for (const JournalRow& row : data.journal(kind).rows())
            (row.utf8Cell(Col::Date).isEmpty() ? undated : dated).push_back(&row);
    }
    sortRowsByText(dated, JournalSort::Account);
    dated.insert(dated.end(), undated.begin(), undated.end());
    return dated;
}

JournalKind journalHolding(const LedgerData& data, const JournalRow* row)
{
    const std::less<const JournalRow*> before;
    for (JournalKind kind : kClosedJournals) {
        const std::vector<JournalRow>& rows = data.journal(kind).rows();
        if (!rows.empty() && !before(row, rows.data()) && before(row, rows.data() + rows.size()))
            return kind;
    }
    return JournalKind::General;
}

QList<OpenItem> openItems(const std::vector<const JournalRow*>& rows, const QString& account,
                          const QDate& yearEnd, bool payables)
{
    CloseCells cells(yearEnd);
    OpenItemGroups groups(account, payables);
    for (const JournalRow* row : rows) {
        RowCells cell;
        row->utf8Cells(cell);
        if (groups.takes(cell[Col::Acct]) && cells.closed(cell[Col::Date]))
            groups.add(cell, cells);
    }
    return groups.items();
}

ClosingTrialBalance closingTrialBalance(const LedgerData& data,
                                        const std::vector<const JournalRow*>& rows,
                                        const QDate& yearEnd)
{
    CloseCells cells(yearEnd);
    TrialBalanceSums sums;
    for (const JournalRow* row : rows) {
        RowCells cell;
        row->utf8Cells(cell);
        if (cells.closed(cell[Col::Date]))
            sums.add(journalHolding(data, row), cell, cells);
    }
    return sums.result();
}

QList<QStringList> closingTrialBalanceRows(const ClosingTrialBalance& balance,
                                           const QString& currency)
{
    QList<QStringList> rows;
    rows.append({QStringLiteral("101"), QStringLiteral("Cash Account"),
                 plainText(balance.cashDebit), plainText(balance.cashCredit),
                 plainText(balance.cashDebit - balance.cashCredit)});
    for (const ClosingAccount& account : balance.accounts)
        rows.append({account.account, account.title, plainText(account.debit),
                     plainText(account.credit), plainText(account.balance())});
    rows.append({QString(), QStringLiteral("Total Debits & Credits"),
                 formatTotal(balance.totalDebits, currency),
                 formatTotal(balance.totalCredits, currency),
                 formatTotal(balance.totalDebits - balance.totalCredits, currency)});
    return rows;
}

std::vector<JournalRow> openingEntry(const ClosingTrialBalance& balance,
                                     const QString& receivablesAccount,
                                     const QString& payablesAccount,
                                     const QList<OpenItem>& receivables,
                                     const QList<OpenItem>& payables, const YearEndChoice& choice)
{
    const QDate yearEnd = yearEndDate(choice.newYear);
    std::vector<JournalRow> entry;
    double sum = 0;
    for (const ClosingAccount& account : balance.accounts) {
        if (!carriedBelow(account.account, choice.closingAccount))
            continue;
        if (sameText(account.account, receivablesAccount)) {
            for (const OpenItem& item : receivables) {
                const double v = readAmount(item.balance);
                entry.push_back(entryRow(
                    yearEnd, item.description, account.account, v > 0 ? amountCell(v) : QString(),
                    v > 0 ? QString() : amountCell(-v), QStringLiteral("Accounts Receivable")));
                sum += v;
            }
        } else if (sameText(account.account, payablesAccount)) {
            for (const OpenItem& item : payables) {
                const double v = readAmount(item.balance);
                entry.push_back(entryRow(
                    yearEnd, item.description, account.account, v > 0 ? QString() : amountCell(-v),
                    v > 0 ? amountCell(v) : QString(), QStringLiteral("Accounts Payable")));
                sum -= v;
            }
        } else {
            const double b = account.balance();
            entry.push_back(entryRow(yearEnd, account.title, account.account,
                                     b < 0 ? QString() : amountCell(b),
                                     b < 0 ? amountCell(-b) : QString(), account.title));
            sum += b;
        }
    }
    // The sum is taken to the cent first, so that a sum that is zero but for
    // the last bits of its additions is posted as 0.00 credit.
    const double capital = roundCents(sum);
    entry.push_back(entryRow(yearEnd, QStringLiteral("Beginning Capital"), choice.closingAccount,
                             capital < 0 ? amountCell(-capital) : QString(),
                             capital < 0 ? QString() : amountCell(capital), choice.closingTitle));
    return entry;
}

JournalRow copiedRow(const JournalRow& row)
{
    JournalRow copy = row;
    const std::optional<QDate> date = readDate(row.cell(Col::Date));
    copy.setCell(Col::Seconds, date ? secondsText(*date) : QString());
    return copy;
}

std::vector<JournalRow>& YearBooks::journal(JournalKind kind)
{
    return journals[slot(kind)];
}

const std::vector<JournalRow>& YearBooks::journal(JournalKind kind) const
{
    return journals[slot(kind)];
}

std::optional<YearEndBooks> closeYearBooks(const LedgerData& data, const YearEndChoice& choice,
                                           const std::function<void(qint64)>& progress)
{
    if (!closingAccountRow(data.Chart, choice.closingAccount))
        return std::nullopt;
    const QDate yearEnd = yearEndDate(choice.newYear);
    CloseCells cells(yearEnd);
    const auto told = [&progress](qint64 done) {
        if (progress)
            progress(done);
    };
    told(0);
    const std::vector<const JournalRow*> byAccount = rowsByAccount(data);
    const auto rows = static_cast<qint64>(byAccount.size());
    told(rows);
    const QString receivablesAccount = secondField(data.InvoiceAccts);
    const QString payablesAccount = secondField(data.PurchaseAccts);
    const double cleared = clearedBankBalance(data.journal(JournalKind::Cash).rows(), cells);

    YearEndBooks books;
    YearBooks& next = books.newYear;
    YearBooks& prior = books.priorYear;

    // The new year: the cleared balance opens the bank journal, then every
    // row after the year-end date and every uncleared bank row, each in the
    // journal its word names, then the opening entry.
    {
        QStringList cells(listColumnCount(JournalKind::Cash));
        cells[Col::Date] = shownDate(yearEnd);
        cells[Col::Description] = QStringLiteral("Beginning Balance");
        cells[Col::Ref] = QStringLiteral("TB");
        cells[Col::Acct] = choice.closingAccount;
        cells[Col::Debit] = cleared < 0 ? amountCell(-cleared) : QString();
        cells[Col::Credit] = cleared < 0 ? QString() : amountCell(cleared);
        cells[Col::Jnl] = QStringLiteral("Bank");
        cells[Col::Title] = choice.closingTitle;
        next.journal(JournalKind::Cash).push_back(JournalRow(cells, true));
    }

    // One walk in account order makes the closing trial balance, the open
    // items and the new year's rows: a million rows lie all over memory in
    // this order, and each is read once.  Whether each row closed is noted
    // by its place in its journal, for the prior year's walk in list order.
    // A large ledger's walk goes in parts on several threads, each part
    // beginning where an account begins (letter case ignored), so that each
    // account's sums, open items and carried rows are made by one thread in
    // the order of its rows; the totals over every account are then added
    // row after row in that same order, so that each figure is the one a
    // single walk makes.
    std::array<std::vector<char>, kClosedJournals.size()> closedRows;
    for (JournalKind kind : kClosedJournals)
        closedRows[slot(kind)].resize(data.journal(kind).rows().size());
    const QByteArray closingAccount = choice.closingAccount.toUtf8();
    const QByteArray closingTitle = choice.closingTitle.toUtf8();
    struct Walked {
        double debit = 0;
        double credit = 0;
        bool closed = false;
        bool bank = false;
    };
    std::vector<Walked> walkedRows(byAccount.size());
    struct Part {
        Part(const QDate& yearEnd, const QString& receivablesAccount,
             const QString& payablesAccount)
            : cells(yearEnd), receivables(receivablesAccount, false),
              payables(payablesAccount, true)
        {
        }
        size_t from = 0;
        size_t to = 0;
        CloseCells cells;
        TrialBalanceSums sums;
        OpenItemGroups receivables;
        OpenItemGroups payables;
        std::array<std::vector<JournalRow>, kClosedJournals.size()> next;
    };
    std::vector<Part> parts;
    {
        const size_t count = byAccount.size();
        const size_t workers = workerCount(count);
        const auto accountAt = [&byAccount](size_t i) { return byAccount[i]->utf8Cell(Col::Acct); };
        // The dated rows come first, in account order; the undated ones
        // after them belong to no account's sums.
        size_t dated = count;
        {
            size_t low = 0;
            while (low < dated) {
                const size_t mid = low + (dated - low) / 2;
                if (byAccount[mid]->utf8Cell(Col::Date).isEmpty())
                    dated = mid;
                else
                    low = mid + 1;
            }
        }
        // A part ends where the account of the row before its end ends: the
        // rows of one account follow each other, so it is found by halving.
        const auto accountEnd = [&](size_t at) {
            if (at == 0 || at >= dated)
                return at;
            const QByteArrayView account = accountAt(at - 1);
            size_t low = at;
            size_t high = dated;
            while (low < high) {
                const size_t mid = low + (high - low) / 2;
                if (sameCellText(accountAt(mid), account))
                    low = mid + 1;
                else
                    high = mid;
            }
            return low;
        };
        size_t from = 0;
        for (size_t w = 1; w <= workers && from < count; ++w) {
            const size_t to =
                w == workers ? count : accountEnd(std::max(from, count * w / workers));
            if (to == from)
                continue;
            parts.emplace_back(yearEnd, receivablesAccount, payablesAccount);
            parts.back().from = from;
            parts.back().to = to;
            from = to;
        }
    }
    // Told how many rows the part has walked, every 4096 rows.
    const auto walkPart = [&](Part& part, const std::function<void(size_t)>& passed) {
        std::optional<QByteArrayView> lastAccount;
        bool receivable = false;
        bool payable = false;
        for (size_t i = part.from; i < part.to; ++i) {
            if (((i - part.from) & 0xFFF) == 0)
                passed(i - part.from);
            // The rows ahead are fetched while this one is read: first where
            // each row stands, then its cells.
            if (i + 16 < part.to)
                __builtin_prefetch(byAccount[i + 16]);
            if (i + 8 < part.to)
                byAccount[i + 8]->prefetch();
            const JournalRow* row = byAccount[i];
            RowCells cell;
            row->utf8Cells(cell);
            const bool closed = part.cells.closed(cell[Col::Date]);
            // Every row returns to the journal it came from, whatever its
            // word: a cash receipt's deposit stays in the bank journal, and
            // every uncleared row of the bank journal is carried.
            const JournalKind to = journalHolding(data, row);
            if (closed) {
                Walked& w = walkedRows[i];
                w = {part.cells.amount(cell[Col::Debit]), part.cells.amount(cell[Col::Credit]),
                     true, TrialBalanceSums::isBankRow(to, cell)};
                part.sums.add(cell, w.debit, w.credit, w.bank);
                // Rows of one account follow each other: the account is
                // compared with the receivables and payables accounts when
                // it changes.
                if (!lastAccount || cell[Col::Acct] != *lastAccount) {
                    lastAccount = cell[Col::Acct];
                    receivable = part.receivables.takes(cell[Col::Acct]);
                    payable = part.payables.takes(cell[Col::Acct]);
                }
                if (receivable)
                    part.receivables.add(cell, part.cells);
                if (payable)
                    part.payables.add(cell, part.cells);
            }
            closedRows[slot(to)][static_cast<size_t>(row - data.journal(to).rows().data())] =
                closed;
            std::vector<JournalRow>& carried = part.next[slot(to)];
            const bool unclearedBank = to == JournalKind::Cash && !row->mark();
            if (!closed)
                carried.push_back(part.cells.copied(*row, cell));
            else if (unclearedBank)
                // An uncleared check or deposit of the closed year stays open
                // against the capital account that took its amount.
                carried.push_back(part.cells.copied(*row, cell, &closingAccount, &closingTitle));
        }
    };
    if (parts.size() < 2) {
        for (Part& part : parts)
            walkPart(part, [&](size_t done) { told(rows + static_cast<qint64>(done) / 2); });
    } else {
        std::atomic<qint64> walked{0};
        std::atomic<size_t> finished{0};
        std::vector<std::thread> threads;
        for (Part& part : parts)
            threads.emplace_back([&, own = &part] {
                walkPart(*own, [&walked](size_t done) {
                    if (done > 0)
                        walked.fetch_add(0x1000, std::memory_order_relaxed);
                });
                ++finished;
            });
        // The bar moves with the rows walked while the threads work.
        while (finished.load() < parts.size()) {
            told(rows + walked.load(std::memory_order_relaxed) / 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (std::thread& t : threads)
            t.join();
    }
    ClosingTrialBalance balance;
    double debits = 0;
    double credits = 0;
    for (const Walked& w : walkedRows) {
        if (!w.closed)
            continue;
        debits += w.debit;
        credits += w.credit;
        if (w.bank) {
            balance.cashDebit += w.credit;
            balance.cashCredit += w.debit;
        }
    }
    balance.totalDebits = balance.cashDebit + debits;
    balance.totalCredits = balance.cashCredit + credits;
    QList<OpenItem> receivableItems;
    QList<OpenItem> payableItems;
    for (Part& part : parts) {
        balance.accounts.append(part.sums.takeAccounts());
        // Each account lies in one part: one part at most holds these.
        receivableItems.append(part.receivables.items());
        payableItems.append(part.payables.items());
        for (size_t k = 0; k < kClosedJournals.size(); ++k) {
            std::vector<JournalRow>& into = next.journals[k];
            into.insert(into.end(), std::make_move_iterator(part.next[k].begin()),
                        std::make_move_iterator(part.next[k].end()));
        }
    }
    for (JournalRow& row : openingEntry(balance, receivablesAccount, payablesAccount,
                                        receivableItems, payableItems, choice))
        next.journal(JournalKind::General).push_back(std::move(row));
    // The general journal keeps the opening entry after its carried rows.
    for (JournalKind kind :
         {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases, JournalKind::Retail})
        sortByDate(next.journal(kind));

    // The prior year: every row up to the year-end date, each journal's in
    // its own list order.
    qint64 walked = 0;
    for (JournalKind kind : kClosedJournals) {
        const std::vector<JournalRow>& list = data.journal(kind).rows();
        const std::vector<char>& closed = closedRows[slot(kind)];
        std::vector<JournalRow>& into = prior.journal(kind);
        for (size_t i = 0; i < list.size(); ++i, ++walked) {
            if ((walked & 0xFFF) == 0)
                told(rows + (rows + walked) / 2);
            if (!closed[i])
                continue;
            RowCells cell;
            list[i].utf8Cells(cell);
            into.push_back(cells.copied(list[i], cell));
        }
    }

    for (const QStringList& pay : data.PayJnl) {
        if (inClosedYear(pay.value(0), yearEnd))
            prior.payroll.append(pay);
        else
            next.payroll.append(pay);
    }
    told(2 * rows);
    return books;
}

QStringList capitalAccountTitles(const ChartStore& chart, const QString& invoiceAccts)
{
    const QString discounts = invoiceAccts.section(QLatin1Char('\t'), 2, 2);
    QStringList titles;
    for (const ChartRow& row : chart.AccountChart) {
        if (!row.account.startsWith(QLatin1Char('3')) || row.title.isEmpty() ||
            titles.contains(row.title, Qt::CaseInsensitive))
            continue;
        if (!invoiceAccts.isEmpty() && row.account == discounts)
            continue;
        titles.append(row.title);
    }
    return titles;
}

const ChartRow* chartRowWithTitle(const ChartStore& chart, const QString& title)
{
    for (const ChartRow& row : chart.AccountChart)
        if (sameText(row.title, title))
            return &row;
    return nullptr;
}

const ChartRow* closingAccountRow(const ChartStore& chart, const QString& account)
{
    const QString number = account.trimmed();
    if (number.isEmpty())
        return nullptr;
    for (const ChartRow& row : chart.AccountChart)
        if (sameText(row.account, number))
            return &row;
    return nullptr;
}

void putBooks(LedgerData& data, const YearBooks& books)
{
    for (JournalKind kind : kClosedJournals)
        data.journal(kind).resetRows(BooksKey(), books.journal(kind));
    data.PayJnl.rows(BooksKey()) = books.payroll;
}

void putBooks(LedgerData& data, YearBooks&& books)
{
    for (JournalKind kind : kClosedJournals)
        data.journal(kind).resetRows(BooksKey(), std::move(books.journal(kind)));
    data.PayJnl.rows(BooksKey()) = std::move(books.payroll);
}

namespace {

// Everything of data but the books.
void copyAllButBooks(BooksKey key, const LedgerData& data, LedgerData& into)
{
    into.journal(JournalKind::Folios).resetRows(key, data.journal(JournalKind::Folios).rows());
    into.Chart = data.Chart;
    into.Personnel = data.Personnel;
    into.accountChart = data.accountChart;
    into.accountArraySize = data.accountArraySize;
    into.entityData = data.entityData;
    into.LogoFile = data.LogoFile;
    into.InvoiceAccts = data.InvoiceAccts;
    into.windowSettings = data.windowSettings;
    into.descriptionArray = data.descriptionArray;
    into.PurchaseAccts = data.PurchaseAccts;
    into.JobList = data.JobList;
    into.PayAccruals = data.PayAccruals;
    into.PayExpAccts = data.PayExpAccts;
    into.unpaidbills = data.unpaidbills;
    into.selectedYear = data.selectedYear;
    into.queryArray = data.queryArray;
    into.checkLayout = data.checkLayout;
    into.checkList = data.checkList;
    into.paycheckList = data.paycheckList;
    into.paycheckLayout = data.paycheckLayout;
    into.keystring = data.keystring;
    into.password = data.password;
    into.SalesTaxRates = data.SalesTaxRates;
    into.currentJournal = data.currentJournal;
}

} // namespace

void copyLedgerWithBooks(const LedgerData& data, const YearBooks& books, LedgerData& into)
{
    copyAllButBooks(BooksKey(), data, into);
    putBooks(into, books);
}

void copyLedgerWithBooks(const LedgerData& data, YearBooks&& books, LedgerData& into)
{
    copyAllButBooks(BooksKey(), data, into);
    putBooks(into, std::move(books));
}

} // namespace vostan
