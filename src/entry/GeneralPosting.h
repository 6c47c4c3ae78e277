#pragma once
// The record logic of a general journal entry: the rows an entry becomes,
// its balance, the checks in front of posting, and the entry keys that
// posting, replacing and deleting find posted rows by.  The General Entry
// window reads its controls into a GeneralForm, calls these functions and
// writes the result back; nothing here knows a widget.
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// One line of the entry list, in the list's column order.
struct GeneralLine {
    QString description;
    QString account;
    QString debit;
    QString credit;
    QString title;
    bool operator==(const GeneralLine&) const = default;
};

// The entry as the window shows it.
struct GeneralForm {
    QString date;
    QString reference;
    QString journalWord;
    QString job;
    QList<GeneralLine> lines;
};

// What identifies a posted general entry: date text, reference and journal
// word, compared whole and ignoring case.
struct EntryKey {
    QString date;
    QString reference;
    QString journalWord;
    bool matches(const JournalRow& row) const;
    bool sameAs(const EntryKey& other) const;
};

inline EntryKey keyOf(const GeneralForm& form)
{
    return {form.date, form.reference, form.journalWord};
}

// --- Balance and checks ----------------------------------------------------

// Debits less credits over the lines in list order, each cell read with the
// plain numeric conversion (blank or not a number counts 0).
double entrySum(const QList<GeneralLine>& lines);
// The balance label's text: "#####0.00;(#####0.00)".
QString balanceText(const QList<GeneralLine>& lines);
// "0.00" or "(0.00)".
bool isBalancedText(const QString& balance);

// Whether Post and Print may be pressed: date, reference and journal word
// hold text and the balance reads zero.  A date that is no date is refused
// when Post is pressed, with a message saying so, rather than leaving the
// button off without a word.
struct EntryButtons {
    bool post = false;
    bool print = false;
};
EntryButtons entryButtons(const GeneralForm& form, const QString& balance);

// Messages of the refusals.
QString badDateMessage();
QString entryGoneMessage();

// --- Rows ---------------------------------------------------------------------

// Posts to the Sales journal for the word "Sales" (ignoring case, no
// trimming), to the General journal for any other word.
JournalKind targetJournal(const QString& journalWord);

// The journal row one line becomes.  The job goes only to rows of accounts
// of classes 4 to 9.  The sort key comes from the date; the date must parse.
JournalRow postedRow(const GeneralForm& form, const GeneralLine& line, JournalKind target);

// The lines of the posted entry with that key, in journal order, and the
// job cell of its last row.
struct LoadedEntry {
    QList<GeneralLine> lines;
    QString job;
};
LoadedEntry loadEntry(const JournalModel& general, const EntryKey& key);

// Row indexes of the entry with that key, top to bottom.
QList<int> entryRows(const JournalModel& journal, const EntryKey& key);

// --- Posting --------------------------------------------------------------------

// One press of Post or Replace.
struct PostRequest {
    GeneralForm form;
    // Replace: the key the window's entry was loaded with.  Without it the
    // press posts a new entry.
    std::optional<EntryKey> loaded;
};

// What a press would do, before any question is asked.
struct PostPlan {
    // Refused with this message; nothing is changed.
    QString refusal;
    // Another posted entry carries the key being posted: ask before it is
    // replaced.  A new entry asks whenever its key is in use; a replacement
    // asks when its key was changed to one in use.
    bool askDuplicate = false;
};
PostPlan planPosting(const JournalModel& general, const JournalModel& sales,
                     const PostRequest& request);

struct PostResult {
    JournalKind target = JournalKind::General;
    // Where the next row would have been written: one past the last new row.
    int writeIndex = 0;
    // Whether the new rows took the place of rows removed.
    bool replaced = false;
};

// Writes the entry.  replaceDuplicate: the answer to the duplicate question
// (true = "OK"); the rows of the other entry with the posted key then go.
// A replacement removes the loaded entry's rows from the General journal.
// New rows go where the last removed row of the target journal stood, or
// at the end of it when nothing was removed there.
PostResult postEntry(BooksKey key, JournalModel& general, JournalModel& sales,
                     const PostRequest& request, bool replaceDuplicate);

// --- Postings over the ledger ------------------------------------------------

// What a general entry's posting did, for the window to show.
struct GeneralPosted {
    // Refused with this message (a date that does not read, the loaded
    // entry gone); nothing was changed.
    QString refusal;
    PostResult result;
    // Whether the books changed (the ledger is then marked changed).
    bool changed = false;
};

// Post or Replace over the ledger: checked as planPosting checks, the rows
// written as postEntry writes them (the date as every row shows one,
// shownDate, whatever form it was typed in), and each line's description
// remembered with its account; all of it or, when refused, none.
GeneralPosted postGeneralEntry(LedgerData& data, const PostRequest& request, bool replaceDuplicate);
// Delete: the rows of the General journal with the loaded key; refused
// (entryGoneMessage) when none is left.
GeneralPosted deleteGeneralEntry(LedgerData& data, const EntryKey& key);

// Remembers each line's description with its account: the first element
// whose text before the tab equals the description is rewritten; a new one
// is appended and the list sorted.  Element 0, when it is empty, is the
// list's placeholder and stays first.
void rememberDescriptions(QStringList& descriptionArray, const QList<GeneralLine>& lines);

// Removes the rows of the General journal with that key; returns how many.
int deleteEntry(BooksKey books, JournalModel& general, const EntryKey& key);

// --- Header helpers ---------------------------------------------------------------

// The journal words in use in the General journal beyond the fixed items of
// the pop-up, each once (case ignored), in ascending order.
QStringList journalWordsInUse(const JournalModel& general, const QStringList& fixedItems);

// The reference proposed for a journal word: the last row (in list order) of
// the journal that word is looked up in carrying the word; its reference's
// leading number plus one, cut to a whole number; "1" when below 1.
QString nextGeneralReference(const QString& journalWord, const JournalModel& general,
                             const JournalModel& sales, const JournalModel& purchases);

} // namespace vostan
