#pragma once
// Payroll posting as plain logic: the checks of a pay entry, its payroll
// journal row and paycheck row, the next reference, and Post Month: the
// month and its end, the month's totals, the employer's taxable wages and
// the lines of the month's payroll general entry.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/PayrollRows.h"
#include "entry/GeneralPosting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

constexpr int kPayrollCells = 26;

// The refusal of a pay entry (the second line under "This entry is not
// complete."), or empty.  A reference another row of the payroll journal
// carries (ignoring case) is a duplicate; a missing employee, reference or
// pay period end replaces that message; a pay date, then a pay period end,
// that is not a date is refused last, before anything is written.  `except` is the loaded entry's
// own row when replacing (-1 for a new entry); a replaced entry that keeps
// its reference is no duplicate of itself.
QString payEntryProblem(const PayrollRows& payJnl, const QStringList& row, int except);
// What Replace refuses: a reference changed to one another entry carries,
// or a pay date or pay period end that is not a date.  It checks nothing else, as a loaded
// entry is taken as it was posted.
QString payReplaceProblem(const PayrollRows& payJnl, const QStringList& row, int loaded);

// A pay entry row with its pay date and pay period end (cells 0 and 12) as
// every row shows a date (shownDate), whatever form they were typed in, so
// that a paycheck posted now shows and prints as one read from the file;
// a cell that names no day is left as it is.
QStringList payRowAsShown(QStringList row);

// The paycheck row of the bank journal for a pay entry row: date, employee,
// reference, net-pay account, net pay under "Checks", "Bank", the account's
// title and the date's seconds key.
QStringList paycheckCells(const QStringList& payRow, const QString& netAcct,
                          const QString& netTitle);

// The reference proposed after an entry: the number the text begins with,
// plus one ("1041" 1042, "0099" 100, "A7" 1).
QString nextReference(const QString& reference);

// The rows of a loaded pay entry, found by what it was loaded with: the last
// payroll row with its reference, employee and date, and the last bank row
// with its reference and employee.  -1 when gone.
struct LoadedPayKey {
    QString date;
    QString reference;
    QString employee;
    bool isSet() const { return !reference.isEmpty() || !employee.isEmpty(); }
};
int findLoadedPayRow(const PayrollRows& payJnl, const LoadedPayKey& key);
int findLoadedPaycheck(const std::vector<JournalRow>& bank, const LoadedPayKey& key);

// --- Postings over the ledger ------------------------------------------------

// What a pay entry's posting did, for the window to show.
struct PayPosted {
    // Refused with these two lines; nothing was changed.
    QString refusal;
    QString detail;
    // The payroll journal row entered, rewritten or removed; -1 otherwise.
    int payRow = -1;
    // Whether the paycheck's bank row was written or removed.
    bool bankChanged = false;
    // Whether the books changed (the ledger is then marked changed).
    bool changed = false;
};

// Enter: the pay entry row (26 cells) at the end of the payroll journal and
// its paycheck (paycheckCells) at the end of the bank journal, its dates as
// payRowAsShown writes them; refused as payEntryProblem says.
PayPosted enterPayEntry(LedgerData& data, const QStringList& row, const QString& netAcct,
                        const QString& netTitle);
// Replace: the loaded entry's payroll row rewritten with the form's, and
// its paycheck's date, employee, reference, account, amount, word and title
// when the paycheck is still there.  Refused when the entry is gone and as
// payReplaceProblem says.
PayPosted replacePayEntry(LedgerData& data, const LoadedPayKey& loaded, const QStringList& row,
                          const QString& netAcct, const QString& netTitle);
// Whether Delete may go ahead: the loaded entry is there and its paycheck is
// not cleared; otherwise the refusal.
PayPosted payDeleteRefusal(const LedgerData& data, const LoadedPayKey& loaded);
// Delete: the loaded entry's payroll row and its paycheck; refused as
// payDeleteRefusal says.
PayPosted deletePayEntry(LedgerData& data, const LoadedPayKey& loaded);

// An employee renamed: the new name in the employee's paychecks (the bank
// rows of the old name whose reference is one of the employee's pay
// entries; a payee of the same name keeps it) and in the employee's payroll
// journal rows.  Returns the payroll rows renamed.
QList<int> renameEmployeeRows(LedgerData& data, const QString& oldName, const QString& newName);

// --- Post Month ------------------------------------------------------------

// 1 to 12 for "Jan" to "Dec" (ignoring case); 0 for another text.
int monthNumber(const QString& abbreviation);
// The last day of the month in the year.
QDate monthEnd(int month, int year);
// The posting year: the report year when set, else the year of the
// selected payroll row's date, else the current year.
int postingYear(int selectedYear, const QString& selectedRowDate, const QDate& today);

struct MonthTotals {
    double Gross = 0, Federal = 0, FICA = 0, State = 0, Benefits = 0, Advances = 0, EIC = 0,
           Net = 0, ExemptPay = 0;
};
MonthTotals monthTotals(const PayrollRows& payJnl, int month, int year);

// The month's wages of every employee within the wage bases, summed, in
// ten-thousandths as the posting keeps them.  Social security follows the
// pay entry's family code ("18" is exempt), Medicare too but without a wage
// base; FUTA and SUTA exempt every family member.
struct EmployerWages {
    double FICA = 0;
    double Medicare = 0;
    double FUTA = 0;
    double SUTA = 0;
};
EmployerWages employerWages(const PayrollRows& payJnl, const QString& payPrefs, int month,
                            int year);

// The lines of the month's payroll general entry, with the chart's titles.
// A line whose amount is negative stands on the other side, so that the
// entry balances; the conditional lines are written when not zero.
QList<GeneralLine> monthEntryLines(const MonthTotals& totals, const EmployerWages& wages,
                                   const QString& payPrefs, const QString& payExpAccts,
                                   const QString& payAccruals, const QList<ChartRow>& chart);
// Whether the lines' debits and credits agree to the cent.
bool linesBalance(const QList<GeneralLine>& lines);

// Post Month over the ledger: the general entry of the month's payroll
// (its lines from the payroll journal, the payroll settings and the chart,
// dated the month's last day, numbered with the month, under the word
// "Payroll"), for the General Entry window to show; refused (NoPayroll)
// when the payroll journal is empty.
struct MonthEntry {
    QString refusal;
    GeneralForm form;
};
MonthEntry payrollMonthEntry(LedgerData& data, int month, int year);

namespace PayPostMessage {
inline const QString Incomplete = QStringLiteral("This entry is not complete.");
inline const QString Duplicate =
    QStringLiteral("This transaction is already in the payroll journal.");
inline const QString NoEmployee = QStringLiteral("Select an employee for this transaction.");
inline const QString NoReference = QStringLiteral("Enter a reference number for this transaction.");
inline const QString NoPayEnd =
    QStringLiteral("Enter pay period ending date for this transaction.");
// A date is typed as the desktop writes one, which need not be month first:
// the example is today's date in that form.
inline QString badDate()
{
    return QStringLiteral("Enter the pay date as a date, such as %1.")
        .arg(shortDate(QDate::currentDate()));
}
inline QString badPayEnd()
{
    return QStringLiteral("Enter the pay period ending date as a date, such as %1.")
        .arg(shortDate(QDate::currentDate()));
}
inline const QString EntryGone =
    QStringLiteral("This pay entry is no longer in the payroll journal.");
inline const QString NoPayroll = QStringLiteral("No payroll has been added to this file.");
inline const QString GeneralOpen = QStringLiteral("The General Entry window holds another entry.");
inline const QString GeneralOpenDetail =
    QStringLiteral("Post or close that entry, then choose Post Month again.");
} // namespace PayPostMessage

} // namespace vostan
