#pragma once
// The bank entry's logic without its window: the bank-journal row of one
// check or deposit built from the form, the form's completeness check, the
// loaded row that Replace and Delete act on, the chart and title upkeep of a
// posting, and the index of payees that completion reads.
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace vostan {

class JournalModel;

// What the bank entry form holds when it is posted.
struct BankForm {
    QString date;
    QString reference;
    QString description; // the payee
    QString account;
    QString checkAmount;   // column 4
    QString depositAmount; // column 5
    QString journalWord = QStringLiteral("Bank");
    QString title;
    QString job;     // memo or job number
    QString address; // street and city lines, separated by a line break
};

// The messages of the completeness check, in the order it tests them.
namespace BankMessage {
inline const QString Date = QStringLiteral("Enter a Date for this Entry.");
inline const QString Reference = QStringLiteral("Enter a Reference for this Entry.");
inline const QString Description = QStringLiteral("Enter a Description for this Entry.");
inline const QString Account = QStringLiteral("Enter a Account Number for this Entry.");
inline const QString Amount = QStringLiteral("Enter a Check or Deposit Amount for this Entry.");
inline const QString JournalWord = QStringLiteral("Enter a Journal Type for this Entry.");
inline const QString Title = QStringLiteral("Enter an Account Title for this Entry.");
inline const QString TitleInUse =
    QStringLiteral("Another account already uses this Account Title.");
} // namespace BankMessage

// The completeness check: empty when the form may be posted, otherwise the
// message of the first unmet requirement.  "Empty" is the empty text (a field
// of blanks is filled).  The title must not be the title (ignoring case) of
// an account with another number.
QString bankFormProblem(const BankForm& form, const QList<ChartRow>& chart);

// A field of the form whose text does not read: the date (no day), the
// check or the deposit (no amount), the account (no account number, or one
// the chart lacks while no title is typed to add it).
struct BankUnreadable {
    enum class Field { Date, Check, Deposit, Account };
    Field field;
    QString message; // naming the field and what was typed
    QString advice;  // how to type it
};
// The first field whose text does not read, the date before the amounts,
// the account after them; none when each reads or is empty.  Such a form is
// never posted, whatever else it lacks: no row is written without its sort
// key, as another number than the one typed, or to an account that is no
// account of the chart.
std::optional<BankUnreadable> bankFormUnreadable(const BankForm& form,
                                                 const QList<ChartRow>& chart);

// Line n (from 1) of the mailing address; lines are separated by a carriage
// return, a line feed or both.  A missing line is empty.
QString addressLine(const QString& address, int n);
// The address text of a row: street, a carriage return, city.
QString addressOf(const QString& street, const QString& city);

// The new bank row of a form: columns 0 to 7, the date's seconds in column 8,
// the job in 10 and the address lines in 11 and 12; column 9 empty and the
// cleared mark off.  The form must have passed bankFormProblem.
JournalRow newBankRow(const BankForm& form);
// Writes the form over a posted row; column 9 and the cleared mark stay.
void rewriteBankRow(JournalRow& row, const BankForm& form);

// The form of a posted row (the address from columns 11 and 12, or empty).
BankForm formOfRow(const JournalRow& row);

// The row an entry window loaded for editing: its position then and its
// cells.  Replace and Delete act on this row only.
struct LoadedBankRow {
    int index = -1;
    JournalRow row;
};
// What must still hold of a loaded row for it to be the loaded one: its
// cells, and for a deletion its cleared mark too.  Replace keeps the row's
// mark, so a row reconciled since it was loaded is still the one to rewrite;
// it is not deleted, as a row cleared when it was loaded could not be.
enum class LoadedRowMatch { CellsAndMark, CellsOnly };
// Where the loaded row stands now: its own position when the row there is
// unchanged, otherwise the first row, from the top, that matches (the
// journal may have been sorted since).  nullopt when no row is the loaded
// one any more.
std::optional<int> findLoadedRow(const JournalModel& journal, const LoadedBankRow& loaded,
                                 LoadedRowMatch match = LoadedRowMatch::CellsAndMark);

// The chart upkeep of a new entry: the index of the account's chart row, or
// of a row appended with the account and the form's title when the chart
// lacks it (its taxable mark off, its budget empty).
struct ChartChange {
    int row = -1;
    bool appended = false;
    bool retitled = false;
};
ChartChange chartRowForEntry(QList<ChartRow>& chart, const QString& account, const QString& title);
// The chart upkeep of a replaced entry: like chartRowForEntry, and when the
// chart's title of the account differs (ignoring case) from the form's, the
// chart row takes the form's title.
ChartChange chartRowForReplace(QList<ChartRow>& chart, const QString& account,
                               const QString& title);
// Writes title into column 7 of every row of the journal whose account
// (column 3) equals account ignoring case.  Returns the number of rows.
int retitleRows(BooksKey key, JournalModel& journal, const QString& account, const QString& title);

// Removes from the check-printing queue (entries "date;reference;description",
// index 0 a placeholder that is no entry) every entry of that check.
// Returns whether any entry was removed.
bool removeQueuedCheck(QStringList& checkList, const JournalRow& row);

// --- Postings over the ledger ------------------------------------------------

// The message of a Replace or Delete whose loaded row has left the journal.
inline const QString kBankEntryGone =
    QStringLiteral("This entry is no longer in the bank journal.");

// What a bank posting did, for the window to show.
struct BankPosted {
    // Refused with this message (bankFormUnreadable's, bankFormProblem's, or
    // kBankEntryGone) and its second line; nothing was changed.
    QString refusal;
    QString detail;
    // The row entered or rewritten; -1 otherwise.
    int row = -1;
    // The reference the form offers for the next check: the highest
    // numeric reference of the bank journal plus one.
    QString nextReference;
    // Whether the books changed (the ledger is then marked changed).
    bool changed = false;
};

// Enter: the form's row at the end of the bank journal, and its account in
// the chart when the chart lacks it (the form's title, not taxable).
BankPosted enterBankEntry(LedgerData& data, const BankForm& form);
// Replace: the loaded row rewritten where it stands now, its cleared mark
// and column 9 kept, even when it was reconciled since it was loaded; the
// chart's title of the account becomes the form's, and so does the title of
// every bank row of the account.  Refused when the loaded row is gone.
BankPosted replaceBankEntry(LedgerData& data, const LoadedBankRow& loaded, const BankForm& form);
// Delete: the loaded row taken out, the loaded one only (a row cleared since
// it was loaded is no longer it), with the check waiting to be printed for
// it.  Refused when the loaded row is gone.
BankPosted deleteBankEntry(LedgerData& data, const LoadedBankRow& loaded);

// Numeric text as an amount field shows it after editing: its value as
// readTypedAmount reads it (so "1,234.50" stays 1234.50) with "######0.00"
// (a negative value keeps its minus sign); empty stays empty, and text that
// is no amount stays as typed, for posting to refuse.
QString formattedAmount(const QString& text);

// The payees of a bank journal for completion: every distinct description
// (up to its first tab, compared ignoring case, spelled as the first row that
// has it) with the last row that has it and the last such row with a street.
// Built once; rows appended, inserted, removed or rewritten afterwards update
// it in place, and only a reset or reordering of the journal (a load, a sort)
// makes the next question rebuild it.
class PayeeIndex {
public:
    // Starts following the journal (not owned; destroy the index first).
    explicit PayeeIndex(const JournalModel& journal);
    ~PayeeIndex();
    PayeeIndex(const PayeeIndex&) = delete;
    PayeeIndex& operator=(const PayeeIndex&) = delete;

    // The distinct payees beginning with prefix (ignoring case), in ascending
    // order ignoring case; empty for an empty prefix.
    QStringList payeesStartingWith(const QString& prefix);
    // The last row whose description equals payee (ignoring case); -1 when
    // none.
    int lastRowOf(const QString& payee);
    // The last row of the payee whose street (column 11) is not empty; -1
    // when none.
    int lastAddressRowOf(const QString& payee);

private:
    static constexpr int kUnknown = -2; // worked out again when asked
    struct Entry {
        QString folded;
        QString spelling;
        int count = 0;
        int lastRow = -1;
        int lastAddressRow = -1;
        bool hasTabbed = false; // some description of it goes on after a tab
    };
    void ensureBuilt();
    int entryOf(const QString& description);
    void take(int row, int id);
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    int resolvedLastRow(int id);
    int resolvedLastAddressRow(int id);
    int scanFor(const QString& payee, bool withStreet) const;

    const JournalModel* m_journal;
    bool m_dirty = true;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_byFolded;
    QHash<QString, int> m_bySpelling;
    std::vector<int> m_rowEntries; // the entry of every row
    std::vector<int> m_sorted;     // entries in folded order
    bool m_sortedDirty = true;
    QList<QMetaObject::Connection> m_connections;
};

// The description index of a journal (the bank journal's payees, the
// General journal's descriptions for the line dialog), built at its first
// look-up and kept, following the journal's changes, until the journal is
// destroyed: every keystroke asks it, and a large journal is not scanned
// again for each.
PayeeIndex& descriptionIndex(const JournalModel& journal);

// The account field's number completion over the chart: the typed text
// first, then the distinct titles (ignoring case) of the accounts whose
// numbers begin with it, in chart order; the title field's text afterwards
// is the title of the last such account when its number equals the text,
// empty when it does not, and unchanged (nullopt) when no number begins with
// it.
struct AccountCompletion {
    QStringList entries;
    std::optional<QString> title;
};
AccountCompletion completeAccountNumber(const QList<ChartRow>& chart, const QString& typed);
// The last chart row, from the bottom, whose title equals text ignoring
// case; -1 when none.
int lastAccountTitled(const QList<ChartRow>& chart, const QString& text);
// The account text as a whole number (its leading digits); 0 for text that
// does not begin with a number.
qint64 accountNumberValue(const QString& text);

} // namespace vostan
