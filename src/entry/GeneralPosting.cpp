/*
 * Turns a typed general entry into journal rows and back, and decides whether it may be posted. An
 * entry is the set of rows sharing a date, reference and journal word, so loading, replacing and
 * deleting match rows by EntryKey. planPosting only reads, and says whether to refuse or to ask
 * about a duplicate; writeEntry removes old rows and inserts new ones through callbacks, either
 * directly on the journals or inside a LedgerTransaction. Loaded entries are sought in the General
 * journal, while the journal word decides where new rows go.
 */
#include "entry/GeneralPosting.h"

#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalLine.h"

#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

constexpr char16_t kBalanceMask[] = u"#####0.00;(#####0.00)";

// One pass over a journal removing every row that one of the keys names,
// each through remove(index).  Returns the index where the last removed row
// stood once the rows before it were gone (the place of the rows that
// followed it), or -1 when nothing was removed.
template <typename Remove>
int removeEntries(const JournalModel& journal, const QList<EntryKey>& keys, Remove remove)
{
    int writeIndex = -1;
    int row = 0;
    // After a removal the next row has moved up to the same index, so row stays put; remove must
    // act on this very journal or the loop would not end. With rows A, B, A and key A, index 0 and
    // then 1 are removed, and 1 is returned, the place after B.
    while (row < journal.rowCount()) {
        const JournalRow& current = journal.row(row);
        const bool named = std::any_of(keys.begin(), keys.end(),
                                       [&](const EntryKey& key) { return key.matches(current); });
        if (named) {
            remove(row);
            writeIndex = row;
        } else {
            ++row;
        }
    }
    return writeIndex;
}

const JournalModel& journalOf(JournalKind kind, const JournalModel& general,
                              const JournalModel& sales)
{
    return kind == JournalKind::Sales ? sales : general;
}

} // namespace

// The date is compared as text, so a key must write it as the rows do; postGeneralEntry converts
// the typed date before any key is built.
bool EntryKey::matches(const JournalRow& row) const
{
    return sameText(row.cell(Col::Date), date) && sameText(row.cell(Col::Ref), reference) &&
           sameText(row.cell(Col::Jnl), journalWord);
}

bool EntryKey::sameAs(const EntryKey& other) const
{
    return sameText(date, other.date) && sameText(reference, other.reference) &&
           sameText(journalWord, other.journalWord);
}

// --- Balance and checks ------------------------------------------------------

double entrySum(const QList<GeneralLine>& lines)
{
    double sum = 0;
    for (const GeneralLine& line : lines)
        sum = plainValue(line.debit) + sum - plainValue(line.credit);
    return sum;
}

QString balanceText(const QList<GeneralLine>& lines)
{
    return formatMask(entrySum(lines), kBalanceMask);
}

// Both forms of zero count because the sum is a double: credits of 0.10 and 0.20 against a debit
// of 0.30 can leave a remainder just below zero, which the mask puts in parentheses.
bool isBalancedText(const QString& balance)
{
    return balance == u"0.00" || balance == u"(0.00)";
}

EntryButtons entryButtons(const GeneralForm& form, const QString& balance)
{
    EntryButtons buttons;
    // Header fields are only tested for being filled; a date that does not parse is refused later
    // by planPosting.
    buttons.print = !form.date.isEmpty() && !form.reference.isEmpty() &&
                    !form.journalWord.isEmpty() && isBalancedText(balance);
    buttons.post = buttons.print;
    return buttons;
}

QString badDateMessage()
{
    return QStringLiteral("The date of this entry is not a date.");
}

QString entryGoneMessage()
{
    return QStringLiteral("The original entry is no longer in the journal.");
}

// --- Rows -----------------------------------------------------------------------

JournalKind targetJournal(const QString& journalWord)
{
    // Any word other than Sales goes to the General journal, Purchases included.
    return sameText(journalWord, u"Sales") ? JournalKind::Sales : JournalKind::General;
}

JournalRow postedRow(const GeneralForm& form, const GeneralLine& line, JournalKind target)
{
    // Cells start empty at the target journal's width, so what is not set below stays blank:
    // Seconds when the date does not parse, JobNumber when the account's class is 3 or lower.
    QStringList cells(listColumnCount(target));
    cells[Col::Date] = typedDateText(form.date).value_or(form.date);
    cells[Col::Description] = line.description;
    cells[Col::Ref] = form.reference;
    cells[Col::Acct] = line.account;
    cells[Col::Debit] = line.debit;
    cells[Col::Credit] = line.credit;
    cells[Col::Jnl] = form.journalWord;
    cells[Col::Title] = line.title;
    if (const std::optional<QDate> day = parseDate(form.date))
        cells[Col::Seconds] = secondsText(*day);
    if (static_cast<int>(accountClass(line.account)) > 3)
        cells[Col::JobNumber] = form.job;
    return JournalRow(cells);
}

LoadedEntry loadEntry(const JournalModel& general, const EntryKey& key)
{
    LoadedEntry entry;
    for (const JournalRow& row : general.rows()) {
        if (!key.matches(row))
            continue;
        entry.lines.append({row.cell(Col::Description), row.cell(Col::Acct), row.cell(Col::Debit),
                            row.cell(Col::Credit), row.cell(Col::Title)});
        entry.job = row.cell(Col::JobNumber);
    }
    return entry;
}

QList<int> entryRows(const JournalModel& journal, const EntryKey& key)
{
    QList<int> rows;
    for (int row = 0; row < journal.rowCount(); ++row) {
        if (key.matches(journal.row(row)))
            rows.append(row);
    }
    return rows;
}

// --- Posting ----------------------------------------------------------------------

PostPlan planPosting(const JournalModel& general, const JournalModel& sales,
                     const PostRequest& request)
{
    PostPlan plan;
    if (!parseDate(request.form.date)) {
        plan.refusal = badDateMessage();
        return plan;
    }
    const EntryKey key = keyOf(request.form);
    const JournalModel& target = journalOf(targetJournal(key.journalWord), general, sales);
    if (request.loaded) {
        if (entryRows(general, *request.loaded).isEmpty()) {
            plan.refusal = entryGoneMessage();
            return plan;
        }
        // An unchanged key names the loaded entry itself.
        if (key.sameAs(*request.loaded) && &target == &general)
            return plan;
    }
    // Reached with a new entry, a changed key or a Sales target, so rows found here are not the
    // loaded entry's own. Changing reference 12 to 13 asks only if 13 is already in the target
    // journal.
    plan.askDuplicate = !entryRows(target, key).isEmpty();
    return plan;
}

namespace {

// The rows of an entry written as postEntry says, each removal through
// remove(kind, index) and each new row through insert(kind, index, row).
template <typename Remove, typename Insert>
PostResult writeEntry(const JournalModel& general, const JournalModel& sales,
                      const PostRequest& request, bool replaceDuplicate, Remove remove,
                      Insert insert)
{
    PostResult result;
    result.target = targetJournal(request.form.journalWord);
    const JournalModel& target = journalOf(result.target, general, sales);
    const EntryKey key = keyOf(request.form);
    const auto removeFrom = [&](JournalKind kind) {
        return [&remove, kind](int index) { remove(kind, index); };
    };

    // The loaded entry's rows are in the General journal; the other entry
    // that carries the posted key is in the target journal.  When both are
    // the General journal one pass removes them, so the new rows go where
    // the last of them stood.
    int writeIndex = -1;
    if (request.loaded) {
        QList<EntryKey> keys{*request.loaded};
        if (replaceDuplicate && &target == &general)
            keys.append(key);
        const int removedAt = removeEntries(general, keys, removeFrom(JournalKind::General));
        // An index into the General journal means nothing in Sales, so it is kept only when both
        // are the same journal.
        if (&target == &general)
            writeIndex = removedAt;
    }
    // Covers the duplicate where the pass above did not: for a new entry, or a loaded one now
    // going to Sales.
    if (replaceDuplicate && (!request.loaded || &target != &general))
        writeIndex = removeEntries(target, {key}, removeFrom(result.target));

    // Must be read before writeIndex falls back to the end of the journal, after which it is never
    // negative.
    result.replaced = writeIndex >= 0;
    if (writeIndex < 0)
        writeIndex = target.rowCount();
    // Counting up keeps the lines together in their typed order: from index 4, three lines take 4,
    // 5 and 6, and the result reports 7, one past the last.
    for (const GeneralLine& line : request.form.lines)
        insert(result.target, writeIndex++, postedRow(request.form, line, result.target));
    result.writeIndex = writeIndex;
    return result;
}

} // namespace

// Writes straight to the journals and checks nothing itself: planPosting and the duplicate
// question come before it, and the form's date enters the key as it stands.
PostResult postEntry(BooksKey key, JournalModel& general, JournalModel& sales,
                     const PostRequest& request, bool replaceDuplicate)
{
    const auto journal = [&](JournalKind kind) -> JournalModel& {
        return kind == JournalKind::Sales ? sales : general;
    };
    return writeEntry(
        general, sales, request, replaceDuplicate,
        [&](JournalKind kind, int index) { journal(kind).removeRowAt(key, index); },
        [&](JournalKind kind, int index, JournalRow row) {
            journal(kind).insertRow(key, index, std::move(row));
        });
}

GeneralPosted postGeneralEntry(LedgerData& data, const PostRequest& typed, bool replaceDuplicate)
{
    GeneralPosted posted;
    // The entry's key is its rows' own: the date as every row shows one.
    PostRequest request = typed;
    request.form.date = typedDateText(typed.form.date).value_or(typed.form.date);
    const JournalModel& general = data.journal(JournalKind::General);
    const JournalModel& sales = data.journal(JournalKind::Sales);
    // Only the refusal is heeded here; the duplicate question is the caller's, answered by
    // replaceDuplicate. When that is false, another entry's rows with the same key stay and the
    // new rows are added beside them.
    posted.refusal = planPosting(general, sales, request).refusal;
    if (!posted.refusal.isEmpty())
        return posted;
    // Opened after the refusal check, so a refused entry changes nothing. Rows and remembered
    // descriptions are committed together.
    LedgerTransaction books(data);
    posted.result = writeEntry(
        general, sales, request, replaceDuplicate,
        [&](JournalKind kind, int index) { books.removeRow(kind, index); },
        [&](JournalKind kind, int index, JournalRow row) {
            books.insertRow(kind, index, std::move(row));
        });
    books.editRecord(&LedgerData::descriptionArray, [&request](QStringList& descriptions) {
        rememberDescriptions(descriptions, request.form.lines);
    });
    books.commit();
    posted.changed = books.changed();
    return posted;
}

GeneralPosted deleteGeneralEntry(LedgerData& data, const EntryKey& key)
{
    GeneralPosted posted;
    const JournalModel& general = data.journal(JournalKind::General);
    if (entryRows(general, key).isEmpty()) {
        posted.refusal = entryGoneMessage();
        return posted;
    }
    LedgerTransaction books(data);
    // The pass reads general while the transaction changes it, so each removal has to show there
    // at once.
    removeEntries(general, {key}, [&](int index) { books.removeRow(JournalKind::General, index); });
    books.commit();
    posted.changed = books.changed();
    return posted;
}

void rememberDescriptions(QStringList& descriptionArray, const QList<GeneralLine>& lines)
{
    for (const GeneralLine& line : lines)
        rememberDescription(descriptionArray, line.description + kTab + line.account);
    // The whole list is sorted after every entry, pairs remembered from
    // imported bank lines included; a new ledger's empty element stays first.
    const bool placeholder = !descriptionArray.isEmpty() && descriptionArray.first().isEmpty();
    // Case is ignored, and texts equal but for case keep their order. An empty element, rent and
    // Bank become the empty element, Bank and rent, as sorting starts at index 1.
    std::stable_sort(descriptionArray.begin() + (placeholder ? 1 : 0), descriptionArray.end(),
                     [](const QString& a, const QString& b) {
                         return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                     });
}

int deleteEntry(BooksKey books, JournalModel& general, const EntryKey& key)
{
    const int before = general.rowCount();
    removeEntries(general, {key}, [&](int index) { general.removeRowAt(books, index); });
    return before - general.rowCount();
}

// --- Header helpers -------------------------------------------------------------------

QStringList journalWordsInUse(const JournalModel& general, const QStringList& fixedItems)
{
    QStringList words;
    const auto known = [](const QStringList& list, const QString& word) {
        return std::any_of(list.begin(), list.end(),
                           [&](const QString& item) { return sameText(item, word); });
    };
    for (const JournalRow& row : general.rows()) {
        const QString word = row.cell(Col::Jnl);
        // The first spelling met in the journal is the one kept; blank words and those in
        // fixedItems are left out.
        if (!word.isEmpty() && !known(words, word) && !known(fixedItems, word))
            words.append(word);
    }
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return words;
}

QString nextGeneralReference(const QString& journalWord, const JournalModel& general,
                             const JournalModel& sales, const JournalModel& purchases)
{
    const JournalModel* journal = &general;
    if (sameText(journalWord, u"Sales"))
        journal = &sales;
    else if (sameText(journalWord, u"Purchases"))
        journal = &purchases;
    // Walks back from the end, so the last row with this word counts, not the highest number; a
    // journal without such a row starts at 1.
    for (int row = journal->rowCount() - 1; row >= 0; --row) {
        if (sameText(journal->cell(row, Col::Jnl), journalWord))
            return referenceAfter(referenceNumber(journal->cell(row, Col::Ref)));
    }
    return QStringLiteral("1");
}

} // namespace vostan
