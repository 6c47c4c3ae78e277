#pragma once
// The look-ups behind the query dialog: whether a match text is found in the
// chosen field, the values offered while the user types, the journal words
// of the "Journal" choice and the rule that enables the Query button.
#include "books/LedgerData.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// The field chosen under "Look in field:".
enum class QueryChoice { None, Description, Account, Journal, JobMemo, AccountDetail };

// What the dialog's look-ups read of the open ledger: its journals, the
// payroll journal, the chart of accounts and the journal the main window
// shows (`currentJournal`).
struct QueryLedger {
    const LedgerData* data = nullptr;
    QString currentJournal;
};

// A cell up to its first "-" (the whole cell when it holds none).
QString beforeHyphen(const QString& cell);
// The cell's first characters equal prefix, ignoring case; a cell shorter
// than prefix never qualifies and an empty prefix lets every cell qualify.
bool beginsWithText(const QString& cell, const QString& prefix);

// The match-text check of a non-empty text: the value the query will match
// (empty when the text is not found) and, for "Account" titles and
// "Journal", the text the combo box is given.
struct MatchCheck {
    QString queryText;
    std::optional<QString> comboText;
};
MatchCheck checkMatchText(const QueryLedger& ledger, QueryChoice choice, const QString& text);

// The Query button after a look-up: a found text, and while the date range
// is ticked both date fields holding some text.
bool matchVerdict(const QString& queryText, bool rangeOn, const QString& from, const QString& to);

// The Query button after the "Date Range" box changes: with "Account
// Detail" chosen, or a match-text field with some match text, the button is
// enabled, unless the box is ticked and a date field is empty.  Only
// emptiness counts here; the report reads the dates.
bool rangeVerdict(QueryChoice choice, const QString& matchText, bool rangeOn, const QString& from,
                  const QString& to);

// The words the "Journal" choice adds to the combo box's list: "Bank",
// "Sales", the distinct journal words of the general journal beginning with
// nameChars, then "Purchases", "Cash", "Folios"; empty words left out.
QStringList journalWordList(const LedgerData& data, const QString& nameChars);

// The rows offered while typing: for a chosen match-text field, the values
// of that field beginning with nameChars (distinct ignoring case, the first
// spelling met kept, empty ones left out), sorted ignoring case except the
// journal words, which keep their order; nullopt when no list is built
// (no field or "Account Detail"), so the list keeps its rows.
std::optional<QStringList> completionRows(const QueryLedger& ledger, QueryChoice choice,
                                          const QString& nameChars);

// The text with its first character in upper case.
QString capitaliseFirst(const QString& text);

} // namespace vostan
