#pragma once
// An amount cell of the books: the one form the debit and credit of a
// journal row have in memory and the one function that writes it (an open
// writes the pay rows' amounts with it too), the one reader of every stored
// amount (journal rows, pay rows, an account's budget); and the one rule for
// which rows move the bank.
#include "core/Journal.h"
#include "core/Numbers.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vostan {

// The text an amount cell of the books holds for value: empty when it rounds
// to zero (below half a cent, a negative zero included), else the value to
// the cent with a minus for a negative value and no grouping ("1234.50",
// "-30.00").  What an open, a posting, an edit in a list, an import and the
// year end store alike, so that the books read the same before and after a
// save.
QString amountCell(double value);
// The same as UTF-8 bytes made in room (valid while room lives), for the
// rows an open makes by the million.
QByteArrayView amountCellUtf8(double value, PlainCents& room);

// The figure an amount cell shows.  Reads the stored form, and any text a
// cell may still hold from elsewhere as the figure it shows: "(30.00)" is
// -30, "1,234.50" is 1234.5, an empty cell 0.
inline double cellAmount(QStringView cell)
{
    return readAmount(cell);
}
inline double cellAmount(QByteArrayView cell)
{
    return readAmount(cell);
}
inline double cellAmount(const QString& cell)
{
    return readAmount(QStringView(cell));
}
inline double cellAmount(const JournalRow& row, int column)
{
    return readAmount(row.utf8Cell(column));
}

// Whether a journal column holds an amount the books keep in the one form
// (the debit and the credit).
constexpr bool isAmountColumn(int column)
{
    return column == Col::Debit || column == Col::Credit;
}
// The text to store in column for a cell written as text: an amount column's
// text in the one form (read as the figure it shows), any other as it is.
QString storedCellText(int column, const QString& text);
// The row with its amount cells in the one form; the row itself when they
// are so already (no copy of its bytes is made then).
JournalRow storedRow(JournalRow row);

// Whether a row of the journal moves money in or out of the bank: a row of
// the bank journal, which names only the other side of its check or
// deposit, whose word is "Bank" (a check, a deposit, a paycheck, a paid
// bill) or "Cash" on the deposit ("Deposit") that a cash sheet writes there;
// words compared ignoring case.  A row of another journal is one side of an
// entry that balances on its own, and never moves the bank whatever word
// the user gave it.  The one rule of the statements, the account detail,
// the year end and the reconcilement's outstanding checks.
bool movesBank(JournalKind journal, QByteArrayView journalWord, QByteArrayView description);
bool movesBank(JournalKind journal, QStringView journalWord, QStringView description);
inline bool movesBank(JournalKind journal, const JournalRow& row)
{
    return movesBank(journal, row.utf8Cell(Col::Jnl), row.utf8Cell(Col::Description));
}

} // namespace vostan
