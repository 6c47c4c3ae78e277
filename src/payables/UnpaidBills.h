#pragma once
// The ledger's unpaid bills.  A bill is stored as one text of seven TAB
// fields (date, payee, amount, account, title, memo or job number, mailing
// address) and listed as seven cells in the order of the bill list (date,
// payee, memo, amount, account, title, mailing).
#include "core/Text.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace vostan {

struct Bill {
    QString date;
    QString payee;
    QString memo;
    QString amount; // as listed: "1,234.50"
    QString account;
    QString title;
    QString mailing; // lines separated by a carriage return
    bool operator==(const Bill&) const = default;
};

// The listed bill of a stored record; a record of six fields has no mailing
// address.
Bill billFromItem(QStringView unpaidItem);
// The stored record of a listed bill: seven fields.
QString unpaidItem(const Bill& bill);

// The listed bills of the main window's array: element 0 is the placeholder,
// empty elements are skipped.
std::vector<Bill> billsFromArray(const QStringList& unpaidbills);
// The array written back from the listed bills: the placeholder, then one
// record per bill.
QStringList arrayFromBills(const QString& placeholder, const std::vector<Bill>& bills);

// The drag text of a listed bill: date, payee, memo, amount without its
// thousands separators, account, title, mailing and "from unpaids".
QString billDragText(const Bill& bill);
// The drag text without its marker: the seven fields by which a dropped bill
// is found among the pending ones.
QString billDragData(const Bill& bill);

// An amount as typed, as the list shows it: "1,234.50", ".50"; text that
// is no amount (readTypedAmount) stays as typed, for Add to refuse.
QString billAmountText(QStringView typed);
// The amount of the entry row when a listed bill is edited: without ",".
QString editedAmountText(QStringView listed);

// "Total Items Pending:  " and the sum of the listed amounts.
QString billsTotalText(const std::vector<Bill>& bills);

// The bills in date order; bills of the same date by date text, payee, memo,
// amount and account.  Dates that do not read come first.
void sortBillsByDate(std::vector<Bill>& bills);

// The fill of a bill-list cell for the row-colour preference
// (`transactionColors`).  "colorsOff": even rows in the stripe colour, odd
// rows white, also below the last bill.  "colorsOn": a bill row in the colour
// of its account's class (the first character of the account), the area
// below the last bill in the stripe colour.  The stripe colour is tan, or
// blue-green in a dark appearance.  Nothing for an account that begins with
// no class digit or another setting.
std::optional<QColor> billCellFill(const QStringList& transactionColors, int row, int rowCount,
                                   QStringView account, bool dark);

// What a drop on the checks-to-print icon or the check drawer is: a bill
// from the Unpaid Bills list (its eighth field "from unpaids"), a bank-journal
// row or a payroll-journal row (told by the drag source's marker), or
// something else.
enum class CheckprintDrop { Bill, Check, Paycheck, Other };
CheckprintDrop checkprintDropOf(QStringView text, QStringView dropItem);
// The queue item of a dragged bank-journal row: its date, reference and
// description.
PrintQueueItem checkItemOf(QStringView bankRowText);
// The queue item of a dragged payroll-journal row ("fromPayJnl", date,
// employee, reference).
PrintQueueItem paycheckItemOf(QStringView payrollRowText);

} // namespace vostan
