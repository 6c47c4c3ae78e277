#pragma once
// The chart of accounts as plain rows, and the rules every reader and writer
// of it follows: the look-up by number, the text order of the number column,
// the checks of a new account, retitling and the in-use search over the
// journals, the parked copy the main window keeps while the chart window is
// closed, and the numbered class lists of the chart-of-accounts builder.
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <utility>
#include <vector>

namespace vostan {

class LedgerTransaction;

// Chart rows are ChartRow (ledger/LedgerData.h): account number, title,
// taxable mark and budget text.

// The first row, from the top, whose number equals `number` ignoring letter
// case; -1 when no row has it.  There is no index: the rows are the truth.
int findAccount(const QList<ChartRow>& rows, QStringView number);

// The chart's text order: plain text, ignoring letter case, so 1010 stands
// between 101 and 102.
bool chartTextLess(QStringView a, QStringView b);
// Sorts the rows on the number column in that order; rows with equal numbers
// keep their order.
void sortChartRows(QList<ChartRow>& rows, Qt::SortOrder order = Qt::AscendingOrder);

// The journals the financial statements read: Cash, Sales, General,
// Purchases and Retail, in this order.  Folios and payroll are outside.
constexpr std::array<JournalKind, 5> kAccountJournals{JournalKind::Cash, JournalKind::Sales,
                                                      JournalKind::General, JournalKind::Purchases,
                                                      JournalKind::Retail};

// --- Adding and retitling --------------------------------------------------

enum class AddRefusal { None, NumberExists, TitleExists, NoNumber, NoTitle };

// The checks of a new account, in their order; the first that fails wins.
AddRefusal checkNewAccount(const QList<ChartRow>& rows, const QString& number,
                           const QString& title);
// The message shown for a refusal (empty for None).
QString refusalMessage(AddRefusal refusal);

// The row a replacement leaves: number and title are taken as typed only when
// the title differs (ignoring case) from the stored one; the taxable mark is
// the box's; the budget is kept.
ChartRow replacedAccount(const ChartRow& stored, const QString& number, const QString& title,
                         bool taxable);

// The account of an item line written by its dialog: the chart's title of
// the account, which joins the chart under the line's title (not taxable)
// when the chart lacks it, the chart then sorted on its numbers.
QString lineAccountTitle(LedgerData& data, const QString& account, const QString& title);

// Adds the account at the end of the chart unless the chart has its number
// (case ignored); true when it was added.
bool addMissingAccount(LedgerData& data, const ChartRow& account);
// Adds the accounts at the end of the chart, in one change of the books.
void addAccounts(LedgerData& data, const QList<ChartRow>& accounts);
// Sets the budgets of chart rows (row index, budget text), in one change.
void setBudgets(LedgerData& data, const std::vector<std::pair<int, QString>>& budgets);

// The Tx box of an item line: sets the taxable mark of the chart's first
// account of that number (case ignored).  False when the chart has none.
bool setAccountTaxable(LedgerData& data, const QString& number, bool taxable);

// Writes `title` into the title column of every row of the five account
// journals whose account equals `number` (ignoring case).  Returns the
// number of rows written.
int retitleJournals(LedgerData& data, const QString& number, const QString& title);
// The same, as part of a larger change.
int retitleJournals(LedgerTransaction& books, const QString& number, const QString& title);

// Whether a row of the five account journals uses the account (whole-text
// equality ignoring case, no trimming).
bool accountInUse(const LedgerData& data, const QString& number);

// The two lines shown when a delete is refused.
QString accountInUseMessage();
QString accountInUseDetail();

// --- The main window's parked copy -----------------------------------------

// One account as a line: number, title, "Tx" or empty, budget, joined by TAB.
QString chartLine(const ChartRow& row);
// The row of a line; fields split on TAB, a missing one reads as empty, and
// only "Tx" marks the account taxable.
ChartRow chartRowFromLine(QStringView line);

// Parks the rows: the count becomes the number of rows, their lines are
// appended to the array and the whole array is sorted in text order (the
// empty placeholder stays first).
void parkChart(const QList<ChartRow>& rows, QStringList& accountChart, int& accountArraySize);
// Takes the parked rows back: drops the placeholder, takes up to `count`
// lines from the front (ending early at the array's end or at an empty
// line, which stays), then appends a fresh placeholder.
QList<ChartRow> unparkChart(QStringList& accountChart, int count);

// --- The builder's class lists ---------------------------------------------

// One row of a builder class list: the number (written only by renumbering)
// and the title, "--" for a separator.
struct ClassRow {
    QString number;
    QString title;

    bool operator==(const ClassRow& other) const = default;
};

constexpr int kClassListCount = 9;

// A separator is a row whose whole title is "--".
bool isSeparator(QStringView title);

// Renumbers the rows of the class list of `classDigit` (1 to 9): accounts
// get c01, c02... in row order; after one or more separators numbering
// resumes at the next multiple of ten; numbering stops before (c + 1) * 100.
// Separators keep their number cell.  An account row that finds no number
// left has its number cell emptied, so that no two accounts of a list ever
// show one number.
void renumberClass(QList<ClassRow>& rows, int classDigit);

// Whether appending `title` to the list would leave it numbered: a separator
// always fits, an account only while the class has a number left for it.
bool classHasRoomFor(const QList<ClassRow>& rows, int classDigit, const QString& title);

// The reorder rule of the class lists: only the asset list (page 0) refuses
// moves, those that take its first row away or put a row above it.  True
// refuses.
bool refuseClassRowMove(int page, int draggedRow, int targetRow);

} // namespace vostan
