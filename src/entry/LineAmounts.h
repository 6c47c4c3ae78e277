#pragma once
// The rules of the General Entry Item dialog that need no window: the
// amount form of a debit or credit, the quantity written into an item
// description, when a line is complete, and the look-ups of accounts,
// titles and descriptions over the chart and the General journal.
#include "books/LedgerData.h"
#include "entry/BankPosting.h"
#include "entry/GeneralPosting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// --- Amounts -------------------------------------------------------------------

// A typed amount in the form lines keep: "#####0.00"; empty stays empty.
// The text is read by readTypedAmount; text that is no amount stays as it
// was typed, for lineAmountProblem to refuse.
QString lineAmountText(const QString& typed);

// Empty when the line's debit and credit read as amounts (or are empty);
// otherwise the message that refuses the first that does not.
QString lineAmountProblem(const QString& debit, const QString& credit);

// The Add button's rule: description, account and title hold text and one
// of the amounts does.
bool lineComplete(const QString& description, const QString& account, const QString& title,
                  const QString& debit, const QString& credit);

// The item description a quantity makes of a credit line: description, "-",
// the quantity with as many decimals as it has (up to two), "-", the unit
// price (credit / quantity, "####0.00").  A quantity that is not above zero
// is refused: no value, and refusal (when given) says why.
std::optional<QString> quantityDescription(const QString& description, const QString& credit,
                                           const QString& quantity, QString* refusal = nullptr);

// --- Account and title -------------------------------------------------------------

// Whether the account field's text is a number being typed (its whole
// leading number is not 0) rather than a title.
bool readsAsAccountNumber(const QString& text);

// Typing a number fills the account field's list as the bank entry's
// account field does (completeAccountNumber), and a title typed or chosen
// there finds its account as there too (lastAccountTitled).

// The first chart row whose title begins with the text (case ignored); -1
// for none or for an empty text.
int titleCompletion(const QList<ChartRow>& chart, const QString& typed);

// --- Description ------------------------------------------------------------------

// The text with its first character in upper case.
QString capitalized(const QString& text);

// The distinct General journal descriptions that begin with the text (the
// first spelling met of those differing in case), sorted; none empty, and
// none for an empty text.  Both look-ups go through an index of the
// journal's descriptions that follows its changes, so a row posted or
// removed elsewhere counts at the next keystroke.
QStringList descriptionChoices(const JournalModel& general, const QString& typed);

// The account and title of the bottom-most General journal row whose
// description is the text (case ignored).
struct PostedAccount {
    QString account;
    QString title;
};
std::optional<PostedAccount> postedAccount(const JournalModel& general, const QString& description);

} // namespace vostan
