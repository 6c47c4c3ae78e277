#include "ledger/YearEnd.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "ledger/JournalSorts.h"
#include "ledger/LedgerData.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace vostan {

namespace {

constexpr auto kItemBalanceMask = u"###########0.00;-###########0.00";
constexpr auto kEntryMask = u"##############0.00";
constexpr auto kTotalMask = u"###,###,###,##0.00;(###,###,###,##0.00)";

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An amount cell as the figure it shows: grouped and parenthesised amounts
// read whole, anything else by its leading number, an empty cell as 0.
double amountOf(const QString& text)
{
    bool ok = false;
    const double value = localeValue(text, &ok);
    return ok ? value : plainValue(text);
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
    std::vector<JournalRow> sorted;
    sorted.reserve(rows.size());
    for (int index : order)
        sorted.push_back(std::move(rows[static_cast<size_t>(index)]));
    rows = std::move(sorted);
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
    double balance = 0;
    for (const JournalRow& row : bank) {
        if (!inClosedYear(row.cell(Col::Date), yearEnd) || !row.mark())
            continue;
        const QString check = row.cell(Col::Debit);
        if (check.isEmpty())
            balance += amountOf(row.cell(Col::Credit));
        else
            balance -= amountOf(check);
    }
    return balance;
}

std::vector<const JournalRow*> rowsByAccount(const LedgerData& data)
{
    std::vector<const JournalRow*> dated;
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
    struct Group {
        QString description;
        double debit = 0;
        double credit = 0;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> byDescription;
    for (const JournalRow* row : rows) {
        // The account is compared on the row's own bytes: most rows are on
        // other accounts, and no text is made for them.
        if (QAnyStringView::compare(QUtf8StringView(row->utf8Cell(Col::Acct)), account,
                                    Qt::CaseInsensitive) != 0 ||
            !inClosedYear(row->cell(Col::Date), yearEnd))
            continue;
        const QString description = row->cell(Col::Description);
        const QString key = description.toCaseFolded();
        auto found = byDescription.constFind(key);
        if (found == byDescription.cend()) {
            found = byDescription.insert(key, groups.size());
            groups.append(Group{description, 0, 0});
        }
        Group& group = groups[*found];
        // The totals are kept to the cent after every row, as their texts
        // would hold them.
        group.debit = roundCents(group.debit + amountOf(row->cell(Col::Debit)));
        group.credit = roundCents(group.credit + amountOf(row->cell(Col::Credit)));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return reportTextLess(a.description, b.description);
    });
    QList<OpenItem> items;
    for (const Group& group : groups) {
        const double balance =
            roundCents(payables ? group.credit - group.debit : group.debit - group.credit);
        const QString text = formatMask(balance, kItemBalanceMask);
        if (text != QStringLiteral("0.00"))
            items.append(OpenItem{group.description, text});
    }
    return items;
}

ClosingTrialBalance closingTrialBalance(const std::vector<const JournalRow*>& rows,
                                        const QDate& yearEnd)
{
    ClosingTrialBalance balance;
    double debitTotal = 0;
    double creditTotal = 0;
    for (const JournalRow* row : rows) {
        if (!inClosedYear(row->cell(Col::Date), yearEnd))
            continue;
        const QString account = row->cell(Col::Acct);
        // Rows on an empty account form a group of their own rather than
        // joining the next account's totals.
        if (balance.accounts.isEmpty() || !sameText(balance.accounts.last().account, account))
            balance.accounts.append(ClosingAccount{account, row->cell(Col::Title), 0, 0});
        ClosingAccount& current = balance.accounts.last();
        const double debit = amountOf(row->cell(Col::Debit));
        const double credit = amountOf(row->cell(Col::Credit));
        current.debit += debit;
        current.credit += credit;
        debitTotal += debit;
        creditTotal += credit;
        if (sameText(row->cell(Col::Jnl), QStringLiteral("Bank"))) {
            // A bank row names the other side of its check or deposit: the
            // cash account takes deposits as debits and checks as credits.
            balance.cashDebit += credit;
            balance.cashCredit += debit;
        }
    }
    balance.totalDebits = balance.cashDebit + debitTotal;
    balance.totalCredits = balance.cashCredit + creditTotal;
    return balance;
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
                 currency + formatMask(balance.totalDebits, kTotalMask),
                 currency + formatMask(balance.totalCredits, kTotalMask),
                 currency + formatMask(balance.totalDebits - balance.totalCredits, kTotalMask)});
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
                const double v = amountOf(item.balance);
                entry.push_back(entryRow(yearEnd, item.description, account.account,
                                         v > 0 ? item.balance : QString(),
                                         v > 0 ? QString() : formatMask(-v, kEntryMask),
                                         QStringLiteral("Accounts Receivable")));
                sum += v;
            }
        } else if (sameText(account.account, payablesAccount)) {
            for (const OpenItem& item : payables) {
                const double v = amountOf(item.balance);
                entry.push_back(entryRow(yearEnd, item.description, account.account,
                                         v > 0 ? QString() : formatMask(-v, kEntryMask),
                                         v > 0 ? item.balance : QString(),
                                         QStringLiteral("Accounts Payable")));
                sum -= v;
            }
        } else {
            const double b = account.balance();
            entry.push_back(entryRow(yearEnd, account.title, account.account,
                                     b < 0 ? QString() : formatMask(b, kEntryMask),
                                     b < 0 ? formatMask(-b, kEntryMask) : QString(),
                                     account.title));
            sum += b;
        }
    }
    // The sum is taken to the cent first, so that a sum that is zero but for
    // the last bits of its additions is posted as 0.00 credit.
    const double capital = roundCents(sum);
    entry.push_back(entryRow(yearEnd, QStringLiteral("Beginning Capital"), choice.closingAccount,
                             capital < 0 ? formatMask(-capital, kEntryMask) : QString(),
                             capital < 0 ? QString() : formatMask(capital, kEntryMask),
                             choice.closingTitle));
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

std::optional<YearEndBooks> closeYearBooks(const LedgerData& data, const YearEndChoice& choice)
{
    if (!closingAccountRow(data.Chart, choice.closingAccount))
        return std::nullopt;
    const QDate yearEnd = yearEndDate(choice.newYear);
    const std::vector<const JournalRow*> byAccount = rowsByAccount(data);
    const QString receivablesAccount = secondField(data.InvoiceAccts);
    const QString payablesAccount = secondField(data.PurchaseAccts);
    const double cleared = clearedBankBalance(data.journal(JournalKind::Cash).rows(), yearEnd);
    const QList<OpenItem> receivables = openItems(byAccount, receivablesAccount, yearEnd, false);
    const QList<OpenItem> payables = openItems(byAccount, payablesAccount, yearEnd, true);
    const ClosingTrialBalance balance = closingTrialBalance(byAccount, yearEnd);

    YearEndBooks books;

    // The new year: the cleared balance opens the bank journal, then every
    // row after the year-end date and every uncleared bank row, each in the
    // journal its word names, then the opening entry.
    YearBooks& next = books.newYear;
    {
        QStringList cells(listColumnCount(JournalKind::Cash));
        cells[Col::Date] = shownDate(yearEnd);
        cells[Col::Description] = QStringLiteral("Beginning Balance");
        cells[Col::Ref] = QStringLiteral("TB");
        cells[Col::Acct] = choice.closingAccount;
        cells[Col::Debit] = cleared < 0 ? formatMask(-cleared, kEntryMask) : QString();
        cells[Col::Credit] = cleared < 0 ? QString() : formatMask(cleared, kEntryMask);
        cells[Col::Jnl] = QStringLiteral("Bank");
        cells[Col::Title] = choice.closingTitle;
        next.journal(JournalKind::Cash).push_back(JournalRow(cells, true));
    }
    for (const JournalRow* row : byAccount) {
        const bool closed = inClosedYear(row->cell(Col::Date), yearEnd);
        // Every row returns to the journal it came from, whatever its word:
        // a cash receipt's deposit stays in the bank journal, and every
        // uncleared row of the bank journal is carried.
        const JournalKind to = journalHolding(data, row);
        const bool unclearedBank = to == JournalKind::Cash && !row->mark();
        if (closed && !unclearedBank)
            continue;
        JournalRow copy = copiedRow(*row);
        if (closed) {
            // An uncleared check or deposit of the closed year stays open
            // against the capital account that took its amount.
            copy.setCell(Col::Acct, choice.closingAccount);
            copy.setCell(Col::Title, choice.closingTitle);
        }
        next.journal(to).push_back(std::move(copy));
    }
    for (JournalRow& row :
         openingEntry(balance, receivablesAccount, payablesAccount, receivables, payables, choice))
        next.journal(JournalKind::General).push_back(std::move(row));
    // The general journal keeps the opening entry after its carried rows.
    for (JournalKind kind :
         {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases, JournalKind::Retail})
        sortByDate(next.journal(kind));

    // The prior year: every row up to the year-end date, each journal's in
    // its own list order.
    YearBooks& prior = books.priorYear;
    for (JournalKind kind : kClosedJournals) {
        for (const JournalRow& row : data.journal(kind).rows()) {
            if (inClosedYear(row.cell(Col::Date), yearEnd))
                prior.journal(kind).push_back(copiedRow(row));
        }
    }

    for (const QStringList& pay : data.PayJnl) {
        if (inClosedYear(pay.value(0), yearEnd))
            prior.payroll.append(pay);
        else
            next.payroll.append(pay);
    }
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
        data.journal(kind).resetRows(books.journal(kind));
    data.PayJnl = books.payroll;
}

void copyLedgerWithBooks(const LedgerData& data, const YearBooks& books, LedgerData& into)
{
    into.journal(JournalKind::Folios).resetRows(data.journal(JournalKind::Folios).rows());
    putBooks(into, books);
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

} // namespace vostan
