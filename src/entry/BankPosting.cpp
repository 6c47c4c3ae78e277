/*
 * Enters, replaces and deletes rows of the cash journal from a typed bank form, and answers
 * lookups of payees and accounts. Each posting first checks its input or finds the loaded row,
 * then gathers its changes to journal, chart and check list in one LedgerTransaction and commits
 * it; a refusal returns before that transaction exists. PayeeIndex follows a journal through its
 * model signals: inserts, removals and edits are patched in, while other changes mark it dirty for
 * a rebuild at the next query. Chart helpers edit a copy of the rows, which the posting then
 * writes through the transaction.
 */
#include "entry/BankPosting.h"

#include "entry/LineAmounts.h"

#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/JournalModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/FormOpening.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace vostan {

namespace {

// Gives the key under which spellings differing only in case share one payee entry, such as "Acme"
// and "ACME".
QString folded(const QString& text)
{
    return text.toCaseFolded();
}

QStringList addressLines(const QString& address)
{
    // The pair must come first in the pattern: otherwise CR LF would match as two breaks and put
    // an empty line between street and city.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    return address.split(kBreak);
}

// Shared by new and rewritten rows, so both store a form alike. The row's mark is not touched
// here.
void writeFormCells(JournalRow& row, const BankForm& form)
{
    // A date reads as every row shows one, whatever form it was typed in.
    row.setCell(Col::Date, typedDateText(form.date).value_or(form.date));
    row.setCell(Col::Ref, form.reference);
    row.setCell(Col::Description, form.description);
    row.setCell(Col::Acct, form.account);
    row.setCell(Col::Debit, form.checkAmount);
    row.setCell(Col::Credit, form.depositAmount);
    row.setCell(Col::Jnl, form.journalWord);
    row.setCell(Col::Title, form.title);
    // A date that does not parse leaves the seconds cell empty, which also clears the seconds of
    // an earlier date when a row is rewritten.
    const std::optional<QDate> date = parseDate(form.date);
    row.setCell(Col::Seconds, date ? secondsText(*date) : QString());
    row.setCell(Col::JobNumber, form.job);
    // Columns 11 and 12 take the first two address lines; a third or later line is not stored.
    row.setCell(11, addressLine(form.address, 1));
    row.setCell(12, addressLine(form.address, 2));
}

} // namespace

// Returns the message for the first gap found, in the fixed order below, or an empty string for a
// complete form. It does not test whether the texts can be read; bankFormUnreadable() does that.
QString bankFormProblem(const BankForm& form, const QList<ChartRow>& chart)
{
    if (form.date.isEmpty())
        return BankMessage::Date;
    if (form.reference.isEmpty())
        return BankMessage::Reference;
    if (form.description.isEmpty())
        return BankMessage::Description;
    if (form.account.isEmpty())
        return BankMessage::Account;
    // One amount is enough, and a form with both filled passes as well.
    if (form.checkAmount.isEmpty() && form.depositAmount.isEmpty())
        return BankMessage::Amount;
    if (form.journalWord.isEmpty())
        return BankMessage::JournalWord;
    if (form.title.isEmpty())
        return BankMessage::Title;
    // A title may belong to one account number only. If the chart has Rent under 500, a form with
    // Rent and 510 is refused, while Rent with 500 passes.
    for (const ChartRow& account : chart) {
        if (sameText(account.title, form.title) && !sameText(account.account, form.account))
            return BankMessage::TitleInUse;
    }
    return {};
}

// Finds the first field that holds text which cannot be read. Empty fields are passed over, since
// a missing entry is for bankFormProblem() to report.
std::optional<BankUnreadable> bankFormUnreadable(const BankForm& form, const QList<ChartRow>& chart)
{
    using Field = BankUnreadable::Field;
    if (!form.date.isEmpty() && !parseDate(form.date))
        return BankUnreadable{Field::Date, unreadableDateMessage(QStringLiteral("Date"), form.date),
                              unreadableDateAdvice()};
    const std::pair<Field, const QString*> amounts[]{{Field::Check, &form.checkAmount},
                                                     {Field::Deposit, &form.depositAmount}};
    // Check is tested before Deposit, so when neither can be read the message concerns the check
    // amount.
    for (const auto& [field, typed] : amounts) {
        if (!typed->isEmpty() && !readTypedAmount(*typed))
            return BankUnreadable{field,
                                  unreadableAmountMessage(field == Field::Check
                                                              ? QStringLiteral("Check")
                                                              : QStringLiteral("Deposit"),
                                                          *typed),
                                  unreadableAmountAdvice()};
    }
    const QString account = QStringLiteral("Account");
    if (!form.account.isEmpty() && !readsAsAccount(form.account))
        return BankUnreadable{Field::Account, unreadableAccountMessage(account, form.account),
                              unreadableAccountAdvice()};
    // A number the chart lacks joins it with the typed title; without one
    // the form could never be entered, and a disabled button would not say
    // why.
    const bool known = std::any_of(chart.begin(), chart.end(), [&form](const ChartRow& row) {
        return sameText(row.account, form.account);
    });
    if (!form.account.isEmpty() && form.title.isEmpty() && !known)
        return BankUnreadable{Field::Account, unknownAccountMessage(account, form.account),
                              unknownAccountAdvice()};
    return std::nullopt;
}

// Lines count from 1. For a street and a city on two lines, n = 2 gives the city and n = 3 an
// empty string, as does any n below 1.
QString addressLine(const QString& address, int n)
{
    if (address.isEmpty() || n < 1)
        return {};
    const QStringList lines = addressLines(address);
    return n <= lines.size() ? lines.at(n - 1) : QString();
}

// Joins with a carriage return, one of the breaks addressLine() splits at, so an address read from
// a row can be written back into the same two cells.
QString addressOf(const QString& street, const QString& city)
{
    return street + QChar(13) + city;
}

JournalRow newBankRow(const BankForm& form)
{
    // The list starts with one empty string per column, so cells the form does not fill exist and
    // read as empty.
    JournalRow row(QStringList(listColumnCount(JournalKind::Cash)));
    writeFormCells(row, form);
    row.setMark(false);
    return row;
}

void rewriteBankRow(JournalRow& row, const BankForm& form)
{
    writeFormCells(row, form);
}

// The reverse of writeFormCells(), except that the seconds are left out because they are worked
// out again from the date.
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
    // The street decides whether there is an address; without one the form's address stays empty
    // instead of starting with a bare line break.
    if (!row.cell(11).isEmpty())
        form.address = addressOf(row.cell(11), row.cell(12));
    return form;
}

// Finds the loaded row again by its contents, because its index may have shifted since it was
// loaded. Returns nothing when no row matches or none was loaded.
std::optional<int> findLoadedRow(const JournalModel& journal, const LoadedBankRow& loaded,
                                 LoadedRowMatch match)
{
    if (loaded.index < 0)
        return std::nullopt;
    const auto same = [&](const JournalRow& row) {
        // CellsOnly still finds a row whose mark was changed after loading; otherwise the mark
        // must agree too.
        return row.cells() == loaded.row.cells() &&
               (match == LoadedRowMatch::CellsOnly || row.mark() == loaded.row.mark());
    };
    // The remembered index is tried first so that, among identical rows, the one that was loaded
    // is preferred. Only if it no longer matches does the search take the first equal row from the
    // top.
    if (loaded.index < journal.rowCount() && same(journal.row(loaded.index)))
        return loaded.index;
    for (int index = 0; index < journal.rowCount(); ++index) {
        if (same(journal.row(index)))
            return index;
    }
    return std::nullopt;
}

// Finds the account or appends it with the typed title. An account already in the chart keeps its
// own title, unlike in chartRowForReplace().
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

// Finds or appends the account and also gives it the typed title, reporting separately whether the
// row is new and whether it was retitled.
ChartChange chartRowForReplace(QList<ChartRow>& chart, const QString& account, const QString& title)
{
    ChartChange change;
    change.row = findAccount(chart, account);
    if (change.row < 0) {
        // The row is appended blank and filled by the title comparison below: a typed title
        // differs from the blank one, so a new account comes back as both appended and retitled.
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

// Gives the title to every row of the account and returns how many rows matched, including those
// that already had it.
int retitleRows(BooksKey key, JournalModel& journal, const QString& account, const QString& title)
{
    int count = 0;
    for (int index = 0; index < journal.rowCount(); ++index) {
        if (sameText(journal.row(index).cell(Col::Acct), account)) {
            journal.setCell(key, index, Col::Title, title);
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
        // All three texts must agree exactly. The loop does not stop at a match, so repeated
        // entries for the same check all go, and running from the end keeps the positions still to
        // be visited valid.
        if (item.date == date && item.reference == reference && item.description == description) {
            checkList.removeAt(index);
            removed = true;
        }
    }
    return removed;
}

namespace {

// Writes only the cells whose title really differs, so rows that already carry it add no edit to
// the transaction.
void retitleBankRows(LedgerTransaction& books, const QString& account, const QString& title)
{
    const JournalModel& bank = books.data().journal(JournalKind::Cash);
    for (int index = 0; index < bank.rowCount(); ++index) {
        if (sameText(bank.row(index).cell(Col::Acct), account) &&
            bank.row(index).cell(Col::Title) != title)
            books.setCell(JournalKind::Cash, index, Col::Title, title);
    }
}

} // namespace

namespace {

// The refusal of a form that does not read or is not complete.
bool refuseForm(BankPosted& posted, const BankForm& form, LedgerData& data)
{
    // Readability is checked first, so a mistyped field is reported before a missing one. Only
    // this kind of refusal fills the detail with advice.
    if (const std::optional<BankUnreadable> unread =
            bankFormUnreadable(form, data.chart().rows())) {
        posted.refusal = unread->message;
        posted.detail = unread->advice;
        return true;
    }
    posted.refusal = bankFormProblem(form, data.chart().rows());
    return !posted.refusal.isEmpty();
}

} // namespace

// Appends the form as a new cash row and adds its account to the chart if it is missing there. A
// refused form returns with the refusal set and nothing written.
BankPosted enterBankEntry(LedgerData& data, const BankForm& form)
{
    BankPosted posted;
    if (refuseForm(posted, form, data))
        return posted;
    LedgerTransaction books(data);
    books.appendRow(JournalKind::Cash, newBankRow(form));
    // Taken straight after the append, while the new row is the journal's last.
    posted.row = data.journal(JournalKind::Cash).rowCount() - 1;
    QList<ChartRow> chart = data.chart().rows();
    // This works on a copy of the chart; the ledger receives a new account only through
    // appendAccount() below.
    const ChartChange change = chartRowForEntry(chart, form.account, form.title);
    if (change.appended)
        books.appendAccount(chart.at(change.row));
    books.commit();
    posted.changed = books.changed();
    // Worked out after the commit, so the entry just made counts towards the next number.
    posted.nextReference = nextCheckNumber(data.journal(JournalKind::Cash));
    return posted;
}

// Rewrites the loaded row from the form and brings the account's title in the chart and in the
// other cash rows into line with it.
BankPosted replaceBankEntry(LedgerData& data, const LoadedBankRow& loaded, const BankForm& form)
{
    BankPosted posted;
    if (refuseForm(posted, form, data))
        return posted;
    const JournalModel& bank = data.journal(JournalKind::Cash);
    // The mark is ignored here, so a row marked or unmarked since loading can still be replaced.
    const std::optional<int> index = findLoadedRow(bank, loaded, LoadedRowMatch::CellsOnly);
    if (!index) {
        // The loaded row was removed or changed elsewhere: no other row is
        // written in its place.
        posted.refusal = kBankEntryGone;
        return posted;
    }
    LedgerTransaction books(data);
    // The form is written into a copy first, which the loop then compares cell by cell with the
    // journal so that only differing cells become edits. The taxable sales column is left out and
    // keeps its stored value.
    JournalRow row = bank.row(*index);
    rewriteBankRow(row, form);
    for (int column = 0; column < listColumnCount(JournalKind::Cash); ++column) {
        if (column != Col::TaxableSales && bank.cell(*index, column) != row.cell(column))
            books.setCell(JournalKind::Cash, *index, column, row.cell(column));
    }
    posted.row = *index;
    QList<ChartRow> chart = data.chart().rows();
    // A new account is appended with its title already in place, so setAccount() is needed only
    // for an existing one.
    const ChartChange change = chartRowForReplace(chart, form.account, form.title);
    if (change.appended)
        books.appendAccount(chart.at(change.row));
    else if (change.retitled)
        books.setAccount(change.row, chart.at(change.row));
    // This also runs for a new account, since cash rows may already use a number the chart lacked.
    if (change.retitled)
        retitleBankRows(books, form.account, form.title);
    books.commit();
    posted.changed = books.changed();
    posted.nextReference = nextCheckNumber(bank);
    return posted;
}

// Removes the loaded row and any queued check made from it in one transaction. If the row can't be
// found again, nothing is removed and the refusal says so.
BankPosted deleteBankEntry(LedgerData& data, const LoadedBankRow& loaded)
{
    BankPosted posted;
    const JournalModel& bank = data.journal(JournalKind::Cash);
    const std::optional<int> index = findLoadedRow(bank, loaded);
    if (!index) {
        posted.refusal = kBankEntryGone;
        return posted;
    }
    LedgerTransaction books(data);
    // The removed row is kept because its date, reference and description identify the queued
    // check.
    const JournalRow removed = books.removeRow(JournalKind::Cash, *index);
    // A check waiting to be printed goes with its row.
    books.editRecord(&LedgerData::checkList,
                     [&removed](QStringList& checks) { removeQueuedCheck(checks, removed); });
    books.commit();
    posted.changed = books.changed();
    posted.nextReference = nextCheckNumber(bank);
    return posted;
}

// Rewrites a readable amount with two decimals, so a value of 12.5 becomes 12.50; empty text stays
// empty.
QString formattedAmount(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Text that is no amount stays as typed, for the completeness check to
    // refuse: the user sees what was typed, never a figure made of it.
    const std::optional<double> value = readTypedAmount(text);
    return value ? formatMask(*value, u"######0.00") : text;
}

// ---------------------------------------------------------------------------
// Payees

PayeeIndex::PayeeIndex(const JournalModel& journal) : m_journal(&journal)
{
    // For changes that can't be patched row by row, it is enough to set the flag: ensureBuilt()
    // then reads the whole journal at the next query.
    const auto dirty = [this] { m_dirty = true; };
    m_connections << QObject::connect(
        &journal, &QAbstractItemModel::rowsInserted,
        [this](const QModelIndex&, int first, int last) { rowsInserted(first, last); });
    m_connections << QObject::connect(
        &journal, &QAbstractItemModel::rowsRemoved,
        [this](const QModelIndex&, int first, int last) { rowsRemoved(first, last); });
    // Only the description and the street are indexed.
    m_connections << QObject::connect(
        &journal, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            const auto covers = [&](int column) {
                // A change may span several columns, so the test is for a range: columns 3 to 12
                // cover 11, for instance.
                return topLeft.column() <= column && column <= bottomRight.column();
            };
            if (covers(Col::Description) || covers(11))
                rowsChanged(topLeft.row(), bottomRight.row());
        });
    m_connections << QObject::connect(&journal, &QAbstractItemModel::rowsMoved, dirty);
    m_connections << QObject::connect(&journal, &QAbstractItemModel::modelReset, dirty);
    m_connections << QObject::connect(&journal, &QAbstractItemModel::layoutChanged, dirty);
}

PayeeIndex::~PayeeIndex()
{
    // The lambdas hold this object but were connected without a context object, so Qt would not
    // drop them by itself; a later journal signal would reach a destroyed index.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

// Returns the payee's entry id, creating the entry if needed. The id is a position in m_entries
// and holds until the next rebuild, because entries are not removed when their last row goes.
int PayeeIndex::entryOf(const QString& description)
{
    // Most rows repeat a spelling met before: no case folding for them.
    const auto known = m_bySpelling.constFind(description);
    if (known != m_bySpelling.constEnd())
        return *known;
    const qsizetype tab = description.indexOf(kTab);
    // Only the part before the first tab names the payee: "Acme", a tab and "rent" is filed under
    // "acme". The first spelling met is the one shown later.
    const QString payee = tab >= 0 ? description.left(tab) : description;
    const QString key = folded(payee);
    int id = m_byFolded.value(key, -1);
    if (id < 0) {
        id = static_cast<int>(m_entries.size());
        m_entries.push_back(Entry{key, payee});
        m_byFolded.insert(key, id);
        m_sortedDirty = true;
    }
    // The mark stays until a rebuild and sends lookups of this payee to scanFor().
    if (tab >= 0)
        m_entries[static_cast<size_t>(id)].hasTabbed = true;
    m_bySpelling.insert(description, id);
    return id;
}

// Counts row (already in m_rowEntries) for entry id.
void PayeeIndex::take(int row, int id)
{
    // A cached row only moves forward here. An unknown one stays unknown, since an earlier row
    // further down may be the true last; -1 differs from unknown and means that no such row
    // exists.
    Entry& entry = m_entries[static_cast<size_t>(id)];
    ++entry.count;
    if (entry.lastRow != kUnknown && row > entry.lastRow)
        entry.lastRow = row;
    if (entry.lastAddressRow != kUnknown && row > entry.lastAddressRow &&
        !m_journal->row(row).cell(11).isEmpty())
        entry.lastAddressRow = row;
}

// Rebuilds everything if the index is dirty. The queries call it first, and the signal handlers
// return early while the flag is set because this pass will read their rows anyway.
void PayeeIndex::ensureBuilt()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_entries.clear();
    m_byFolded.clear();
    m_bySpelling.clear();
    m_sortedDirty = true;
    const int rows = m_journal->rowCount();
    // Holds one entry id per journal row, in row order; the handlers must keep its length equal to
    // the journal's row count.
    m_rowEntries.assign(static_cast<size_t>(rows), -1);
    for (int row = 0; row < rows; ++row) {
        const int id = entryOf(m_journal->row(row).cell(Col::Description));
        m_rowEntries[static_cast<size_t>(row)] = id;
        Entry& entry = m_entries[static_cast<size_t>(id)];
        ++entry.count;
        // Rows are visited from the top, so the last assignment leaves the payee's lowest row in
        // the journal.
        entry.lastRow = row;
    }
    // Streets are read only for the payee whose address is asked for.
    for (Entry& entry : m_entries)
        entry.lastAddressRow = kUnknown;
}

// Makes room for the new rows and files them. Inserting two rows at 3 moves a cached last row from
// 5 to 7, while one at 2 stays.
void PayeeIndex::rowsInserted(int first, int last)
{
    if (m_dirty)
        return;
    const int count = last - first + 1;
    // Rows below the insertion move down.
    for (Entry& entry : m_entries) {
        // The unknown value must lie below every row number, because it is compared here without a
        // separate test. The shift has to precede take(), which compares new row numbers with
        // these.
        if (entry.lastRow >= first)
            entry.lastRow += count;
        if (entry.lastAddressRow >= first)
            entry.lastAddressRow += count;
    }
    m_rowEntries.insert(m_rowEntries.begin() + first, static_cast<size_t>(count), -1);
    for (int row = first; row <= last; ++row) {
        const int id = entryOf(m_journal->row(row).cell(Col::Description));
        m_rowEntries[static_cast<size_t>(row)] = id;
        take(row, id);
    }
}

void PayeeIndex::rowsRemoved(int first, int last)
{
    if (m_dirty)
        return;
    const int count = last - first + 1;
    // The journal no longer holds these rows when the signal arrives, so their payees are taken
    // from m_rowEntries, which must not be shortened until this loop is done.
    for (int row = first; row <= last; ++row) {
        Entry& entry = m_entries[static_cast<size_t>(m_rowEntries[static_cast<size_t>(row)])];
        --entry.count;
        // Losing its last row makes the payee's position unknown rather than -1, as an earlier row
        // may remain; it is searched for only when asked for.
        if (entry.lastRow == row)
            entry.lastRow = kUnknown;
        if (entry.lastAddressRow == row)
            entry.lastAddressRow = kUnknown;
    }
    m_rowEntries.erase(m_rowEntries.begin() + first, m_rowEntries.begin() + last + 1);
    for (Entry& entry : m_entries) {
        // Removing rows 2 and 3 moves a cached 6 to 4; rows above the gap keep their numbers.
        if (entry.lastRow > last)
            entry.lastRow -= count;
        if (entry.lastAddressRow > last)
            entry.lastAddressRow -= count;
    }
}

void PayeeIndex::rowsChanged(int first, int last)
{
    if (m_dirty)
        return;
    for (int row = first; row <= last; ++row) {
        // The journal already shows the new description, so the former payee is known only from
        // here.
        const int before = m_rowEntries[static_cast<size_t>(row)];
        // This reference must not be used after entryOf() below, which may grow m_entries and move
        // its elements.
        Entry& old = m_entries[static_cast<size_t>(before)];
        --old.count;
        if (old.lastRow == row)
            old.lastRow = kUnknown;
        // The street may have changed too: work the address row out again.
        old.lastAddressRow = kUnknown;
        const int after = entryOf(m_journal->row(row).cell(Col::Description));
        m_rowEntries[static_cast<size_t>(row)] = after;
        // The new payee's address row is forgotten too, because this row may have gained or lost
        // its street even if the payee stayed the same.
        m_entries[static_cast<size_t>(after)].lastAddressRow = kUnknown;
        take(row, after);
    }
}

// Searches upwards from the end only when the row is unknown and keeps the result. Setting -1
// first means a fruitless search is remembered as well.
int PayeeIndex::resolvedLastRow(int id)
{
    Entry& entry = m_entries[static_cast<size_t>(id)];
    if (entry.lastRow == kUnknown) {
        entry.lastRow = -1;
        for (int row = static_cast<int>(m_rowEntries.size()) - 1; row >= 0; --row) {
            if (m_rowEntries[static_cast<size_t>(row)] == id) {
                entry.lastRow = row;
                break;
            }
        }
    }
    return entry.lastRow;
}

// Works like resolvedLastRow() but accepts only rows with a street, so its answer may lie above
// the payee's last row.
int PayeeIndex::resolvedLastAddressRow(int id)
{
    Entry& entry = m_entries[static_cast<size_t>(id)];
    if (entry.lastAddressRow == kUnknown) {
        entry.lastAddressRow = -1;
        for (int row = static_cast<int>(m_rowEntries.size()) - 1; row >= 0; --row) {
            if (m_rowEntries[static_cast<size_t>(row)] == id &&
                !m_journal->row(row).cell(11).isEmpty()) {
                entry.lastAddressRow = row;
                break;
            }
        }
    }
    return entry.lastAddressRow;
}

// The slow way, for descriptions with a tab: the last row whose whole
// description equals payee.
int PayeeIndex::scanFor(const QString& payee, bool withStreet) const
{
    for (int row = m_journal->rowCount() - 1; row >= 0; --row) {
        const JournalRow& candidate = m_journal->row(row);
        if (sameText(candidate.cell(Col::Description), payee) &&
            (!withStreet || !candidate.cell(11).isEmpty()))
            return row;
    }
    return -1;
}

// Lists the payees in folded order, each in its first-met spelling. An empty prefix gives no
// payees instead of all of them.
QStringList PayeeIndex::payeesStartingWith(const QString& prefix)
{
    QStringList payees;
    if (prefix.isEmpty())
        return payees;
    ensureBuilt();
    // Sorting waits until a list is wanted, and is repeated only after a new payee or a rebuild;
    // changed counts don't affect the order.
    if (m_sortedDirty) {
        m_sorted.resize(m_entries.size());
        for (size_t id = 0; id < m_entries.size(); ++id)
            m_sorted[id] = static_cast<int>(id);
        std::sort(m_sorted.begin(), m_sorted.end(), [this](int a, int b) {
            return m_entries[static_cast<size_t>(a)].folded <
                   m_entries[static_cast<size_t>(b)].folded;
        });
        m_sortedDirty = false;
    }
    const QString key = folded(prefix);
    // All matches stand together in the sorted order. With abel, acme, acorn and baker, the prefix
    // "Ac" starts at acme and the loop ends at baker.
    auto it =
        std::lower_bound(m_sorted.begin(), m_sorted.end(), key, [this](int id, const QString& k) {
            return m_entries[static_cast<size_t>(id)].folded < k;
        });
    for (; it != m_sorted.end(); ++it) {
        const Entry& entry = m_entries[static_cast<size_t>(*it)];
        if (!entry.folded.startsWith(key))
            break;
        // Entries whose rows are all gone remain in the index, so the count has to be tested.
        if (entry.count > 0 && !entry.spelling.isEmpty())
            payees.append(entry.spelling);
    }
    return payees;
}

// Returns the last row whose description is this payee, or -1 when there is none.
int PayeeIndex::lastRowOf(const QString& payee)
{
    ensureBuilt();
    if (payee.contains(kTab))
        return scanFor(payee, false);
    const int id = m_byFolded.value(folded(payee), -1);
    if (id < 0 || m_entries[static_cast<size_t>(id)].count == 0)
        return -1;
    // The entry mixes plain descriptions with longer ones that share the part before the tab. Its
    // cached row could belong to either, so the whole description is compared instead.
    if (m_entries[static_cast<size_t>(id)].hasTabbed)
        return scanFor(payee, false);
    return resolvedLastRow(id);
}

// Takes the same route as lastRowOf(), but rows without a street don't count, so a payee in use
// may still give -1.
int PayeeIndex::lastAddressRowOf(const QString& payee)
{
    ensureBuilt();
    if (payee.contains(kTab))
        return scanFor(payee, true);
    const int id = m_byFolded.value(folded(payee), -1);
    if (id < 0 || m_entries[static_cast<size_t>(id)].count == 0)
        return -1;
    if (m_entries[static_cast<size_t>(id)].hasTabbed)
        return scanFor(payee, true);
    return resolvedLastAddressRow(id);
}

// Hands out one shared index per journal, created at the first request. The map owns it, and the
// reference is good only while the journal lives.
PayeeIndex& descriptionIndex(const JournalModel& journal)
{
    // Never destroyed, so that a journal going away late in the program's
    // exit still finds the map to leave.
    static auto* indexes = new std::unordered_map<const JournalModel*, std::unique_ptr<PayeeIndex>>;
    auto found = indexes->find(&journal);
    if (found == indexes->end()) {
        found = indexes->emplace(&journal, std::make_unique<PayeeIndex>(journal)).first;
        // The entry must go with its journal: a later one could be created at the same address and
        // would be given the old index. The lambda uses the pointer only as a key, as the journal
        // is already being destroyed.
        const JournalModel* key = &journal;
        QObject::connect(&journal, &QObject::destroyed, [key] { indexes->erase(key); });
    }
    return *found->second;
}

// ---------------------------------------------------------------------------
// Accounts

qint64 accountNumberValue(const QString& text)
{
    // The limit keeps the cast within range and whole numbers exact in a double; larger or
    // non-finite values count as 0. The fraction is dropped towards zero, so 120.9 gives 120.
    const double value = plainValue(text);
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e15)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}

// Offers the typed text first, then the titles of the accounts whose number starts with it, in
// chart order. Empty typed text matches every account.
AccountCompletion completeAccountNumber(const QList<ChartRow>& chart, const QString& typed)
{
    AccountCompletion completion;
    completion.entries.append(typed);
    QStringList titles;
    for (const ChartRow& account : chart) {
        if (!account.account.startsWith(typed, Qt::CaseInsensitive))
            continue;
        // A title shared by several matching accounts is offered once.
        bool known = false;
        for (const QString& title : titles)
            known = known || sameText(title, account.title);
        if (!known)
            titles.append(account.title);
        // Set anew for each match, so the last one decides. If 100 is followed by 1001, typing 100
        // ends without a title, while typing 1001 gives that account's title.
        completion.title = sameText(account.account, typed) ? account.title : QString();
    }
    for (const QString& title : titles) {
        if (!title.isEmpty())
            completion.entries.append(title);
    }
    return completion;
}

// Searches from the end, so if a title occurs more than once the later row is returned; -1 means
// no account has it.
int lastAccountTitled(const QList<ChartRow>& chart, const QString& text)
{
    for (qsizetype index = chart.size() - 1; index >= 0; --index) {
        if (sameText(chart.at(index).title, text))
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace vostan
