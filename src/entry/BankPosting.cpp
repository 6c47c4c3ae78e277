#include "entry/BankPosting.h"

#include "accounts/ChartRows.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalModel.h"

#include <QRegularExpression>
#include <cmath>

namespace vostan {

namespace {

QString folded(const QString& text)
{
    return text.toCaseFolded();
}

QStringList addressLines(const QString& address)
{
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    return address.split(kBreak);
}

void writeFormCells(JournalRow& row, const BankForm& form)
{
    row.setCell(Col::Date, form.date);
    row.setCell(Col::Ref, form.reference);
    row.setCell(Col::Description, form.description);
    row.setCell(Col::Acct, form.account);
    row.setCell(Col::Debit, form.checkAmount);
    row.setCell(Col::Credit, form.depositAmount);
    row.setCell(Col::Jnl, form.journalWord);
    row.setCell(Col::Title, form.title);
    const std::optional<QDate> date = parseDate(form.date);
    row.setCell(Col::Seconds, date ? secondsText(*date) : QString());
    row.setCell(Col::JobNumber, form.job);
    row.setCell(11, addressLine(form.address, 1));
    row.setCell(12, addressLine(form.address, 2));
}

} // namespace

QString bankFormProblem(const BankForm& form, const QList<ChartRow>& chart)
{
    if (form.date.isEmpty())
        return BankMessage::Date;
    if (!parseDate(form.date))
        return BankMessage::UnreadableDate;
    if (form.reference.isEmpty())
        return BankMessage::Reference;
    if (form.description.isEmpty())
        return BankMessage::Description;
    if (form.account.isEmpty())
        return BankMessage::Account;
    if (form.checkAmount.isEmpty() && form.depositAmount.isEmpty())
        return BankMessage::Amount;
    if (form.journalWord.isEmpty())
        return BankMessage::JournalWord;
    if (form.title.isEmpty())
        return BankMessage::Title;
    for (const ChartRow& account : chart) {
        if (sameText(account.title, form.title) && !sameText(account.account, form.account))
            return BankMessage::TitleInUse;
    }
    return {};
}

QString addressLine(const QString& address, int n)
{
    if (address.isEmpty() || n < 1)
        return {};
    const QStringList lines = addressLines(address);
    return n <= lines.size() ? lines.at(n - 1) : QString();
}

QString addressOf(const QString& street, const QString& city)
{
    return street + QChar(13) + city;
}

JournalRow newBankRow(const BankForm& form)
{
    JournalRow row(QStringList(listColumnCount(JournalKind::Cash)));
    writeFormCells(row, form);
    row.setMark(false);
    return row;
}

void rewriteBankRow(JournalRow& row, const BankForm& form)
{
    writeFormCells(row, form);
}

BankForm formOfRow(const JournalRow& row)
{
    BankForm form;
    form.date = row.cell(Col::Date);
    form.reference = row.cell(Col::Ref);
    form.description = row.cell(Col::Description);
    form.account = row.cell(Col::Acct);
    form.checkAmount = row.cell(Col::Debit);
    form.depositAmount = row.cell(Col::Credit);
    form.journalWord = row.cell(Col::Jnl);
    form.title = row.cell(Col::Title);
    form.job = row.cell(Col::JobNumber);
    if (!row.cell(11).isEmpty())
        form.address = addressOf(row.cell(11), row.cell(12));
    return form;
}

std::optional<int> findLoadedRow(const JournalModel& journal, const LoadedBankRow& loaded)
{
    if (loaded.index < 0)
        return std::nullopt;
    const auto same = [&](const JournalRow& row) {
        return row.cells() == loaded.row.cells() && row.mark() == loaded.row.mark();
    };
    if (loaded.index < journal.rowCount() && same(journal.row(loaded.index)))
        return loaded.index;
    for (int index = 0; index < journal.rowCount(); ++index) {
        if (same(journal.row(index)))
            return index;
    }
    return std::nullopt;
}

ChartChange chartRowForEntry(QList<ChartRow>& chart, const QString& account, const QString& title)
{
    ChartChange change;
    change.row = findAccount(chart, account);
    if (change.row < 0) {
        chart.append(ChartRow{account, title, false, QString()});
        change.row = static_cast<int>(chart.size()) - 1;
        change.appended = true;
    }
    return change;
}

ChartChange chartRowForReplace(QList<ChartRow>& chart, const QString& account, const QString& title)
{
    ChartChange change;
    change.row = findAccount(chart, account);
    if (change.row < 0) {
        chart.append(ChartRow{});
        change.row = static_cast<int>(chart.size()) - 1;
        change.appended = true;
    }
    ChartRow& row = chart[change.row];
    if (!sameText(row.title, title)) {
        row.account = account;
        row.title = title;
        change.retitled = true;
    }
    return change;
}

int retitleRows(JournalModel& journal, const QString& account, const QString& title)
{
    int count = 0;
    for (int index = 0; index < journal.rowCount(); ++index) {
        if (sameText(journal.row(index).cell(Col::Acct), account)) {
            journal.setCell(index, Col::Title, title);
            ++count;
        }
    }
    return count;
}

bool removeQueuedCheck(QStringList& checkList, const JournalRow& row)
{
    const QString date = row.cell(Col::Date);
    const QString reference = row.cell(Col::Ref);
    const QString description = row.cell(Col::Description);
    bool removed = false;
    // Index 0 is the list's placeholder, never a queued check.
    for (qsizetype index = checkList.size() - 1; index >= 1; --index) {
        const PrintQueueItem item = PrintQueueItem::parse(checkList.at(index));
        if (item.date == date && item.reference == reference && item.description == description) {
            checkList.removeAt(index);
            removed = true;
        }
    }
    return removed;
}

QString formattedAmount(const QString& text)
{
    if (text.isEmpty())
        return text;
    return formatMask(plainValue(text), u"######0.00");
}

// ---------------------------------------------------------------------------
// Payees

PayeeIndex::PayeeIndex(const JournalModel& journal) : m_journal(&journal)
{
    const auto dirty = [this] { m_dirty = true; };
    m_connections << QObject::connect(&journal, &QAbstractItemModel::rowsInserted,
                                      [this](const QModelIndex&, int first, int last) {
                                          // Rows appended at the end keep every
                                          // other row where it was.
                                          if (!m_dirty && last == m_journal->rowCount() - 1)
                                              add(first, last);
                                          else
                                              m_dirty = true;
                                      });
    m_connections << QObject::connect(&journal, &QAbstractItemModel::rowsRemoved, dirty);
    m_connections << QObject::connect(&journal, &QAbstractItemModel::rowsMoved, dirty);
    m_connections << QObject::connect(&journal, &QAbstractItemModel::modelReset, dirty);
    m_connections << QObject::connect(&journal, &QAbstractItemModel::layoutChanged, dirty);
    // Only the description and the street are indexed.
    m_connections << QObject::connect(
        &journal, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            const auto covers = [&](int column) {
                return topLeft.column() <= column && column <= bottomRight.column();
            };
            if (covers(Col::Description) || covers(11))
                m_dirty = true;
        });
}

PayeeIndex::~PayeeIndex()
{
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

void PayeeIndex::add(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        const JournalRow& row = m_journal->row(index);
        QString description = row.cell(Col::Description);
        const qsizetype tab = description.indexOf(kTab);
        if (tab >= 0)
            description.truncate(tab);
        Entry& entry = m_entries[folded(description)];
        if (entry.lastRow < 0)
            entry.spelling = description;
        entry.lastRow = index;
        if (!row.cell(11).isEmpty())
            entry.lastAddressRow = index;
    }
}

void PayeeIndex::ensureBuilt()
{
    if (!m_dirty)
        return;
    m_entries.clear();
    m_dirty = false;
    add(0, m_journal->rowCount() - 1);
}

QStringList PayeeIndex::payeesStartingWith(const QString& prefix)
{
    QStringList payees;
    if (prefix.isEmpty())
        return payees;
    ensureBuilt();
    const QString key = folded(prefix);
    for (auto it = m_entries.lower_bound(key); it != m_entries.end() && it->first.startsWith(key);
         ++it) {
        if (!it->second.spelling.isEmpty())
            payees.append(it->second.spelling);
    }
    return payees;
}

int PayeeIndex::lastRowOf(const QString& payee)
{
    ensureBuilt();
    const auto it = m_entries.find(folded(payee));
    if (it == m_entries.end())
        return -1;
    // A description with a tab is indexed by its part before the tab; the
    // look-up wants the whole description.
    const JournalRow& row = m_journal->row(it->second.lastRow);
    if (sameText(row.cell(Col::Description), payee))
        return it->second.lastRow;
    for (int index = m_journal->rowCount() - 1; index >= 0; --index) {
        if (sameText(m_journal->row(index).cell(Col::Description), payee))
            return index;
    }
    return -1;
}

int PayeeIndex::lastAddressRowOf(const QString& payee)
{
    const int last = lastRowOf(payee);
    if (last < 0)
        return -1;
    const int addressRow = m_entries.find(folded(payee))->second.lastAddressRow;
    if (addressRow >= 0 && sameText(m_journal->row(addressRow).cell(Col::Description), payee))
        return addressRow;
    for (int index = m_journal->rowCount() - 1; index >= 0; --index) {
        const JournalRow& row = m_journal->row(index);
        if (sameText(row.cell(Col::Description), payee) && !row.cell(11).isEmpty())
            return index;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Accounts

qint64 accountNumberValue(const QString& text)
{
    const double value = plainValue(text);
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e15)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}

AccountCompletion completeAccountNumber(const QList<ChartRow>& chart, const QString& typed)
{
    AccountCompletion completion;
    completion.entries.append(typed);
    QStringList titles;
    for (const ChartRow& account : chart) {
        if (!account.account.startsWith(typed, Qt::CaseInsensitive))
            continue;
        bool known = false;
        for (const QString& title : titles)
            known = known || sameText(title, account.title);
        if (!known)
            titles.append(account.title);
        completion.title = sameText(account.account, typed) ? account.title : QString();
    }
    for (const QString& title : titles) {
        if (!title.isEmpty())
            completion.entries.append(title);
    }
    return completion;
}

int lastAccountTitled(const QList<ChartRow>& chart, const QString& text)
{
    for (qsizetype index = chart.size() - 1; index >= 0; --index) {
        if (sameText(chart.at(index).title, text))
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace vostan
