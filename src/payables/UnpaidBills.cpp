/*
 * Carries unpaid bills between their TAB-separated stored records, the Bill structure and the text
 * of a drag, and works out what the list shows: amounts, total, order and cell colours. The stored
 * record keeps the memo sixth while the drag text has it third, so each crossing goes through a
 * function here rather than reusing the text. It also tells what a dropped text is and cuts a
 * print queue item out of a journal row. Nothing here keeps state.
 */
#include "payables/UnpaidBills.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/ClassColours.h"

#include <algorithm>
#include <tuple>

namespace vostan {

namespace {
constexpr QStringView kAmountMask = u"###,###,###.00";
}

Bill billFromItem(QStringView item)
{
    Bill bill;
    bill.date = field(item, 1, kTab);
    bill.payee = field(item, 2, kTab);
    bill.amount = field(item, 3, kTab);
    bill.account = field(item, 4, kTab);
    bill.title = field(item, 5, kTab);
    bill.memo = field(item, 6, kTab);
    // A record of six fields gains an empty seventh when unpaidItem writes it back.
    if (fieldCount(item, kTab) > 6)
        bill.mailing = field(item, 7, kTab);
    return bill;
}

QString unpaidItem(const Bill& bill)
{
    return QStringList{bill.date,  bill.payee, bill.amount, bill.account,
                       bill.title, bill.memo,  bill.mailing}
        .join(kTab);
}

std::vector<Bill> billsFromArray(const QStringList& unpaidbills)
{
    std::vector<Bill> bills;
    // Starts at 1 because element 0 is no bill. Empty elements drop out, so a bill's place in the
    // result can be lower than its index less one.
    for (qsizetype i = 1; i < unpaidbills.size(); ++i) {
        if (!unpaidbills.at(i).isEmpty())
            bills.push_back(billFromItem(unpaidbills.at(i)));
    }
    return bills;
}

QStringList arrayFromBills(const QString& placeholder, const std::vector<Bill>& bills)
{
    QStringList array{placeholder};
    for (const Bill& bill : bills)
        array.append(unpaidItem(bill));
    return array;
}

QString billDragText(const Bill& bill)
{
    QString amount = bill.amount;
    amount.remove(u',');
    return QStringList{bill.date,    bill.payee, bill.memo,    amount,
                       bill.account, bill.title, bill.mailing, QStringLiteral("from unpaids")}
        .join(kTab);
}

QString billDragData(const Bill& bill)
{
    // The marker holds no TAB, so the last TAB is the one before it; an empty mailing still keeps
    // its own.
    const QString text = billDragText(bill);
    return text.left(text.lastIndexOf(kTab));
}

QString billAmountText(QStringView typed)
{
    // Text that is no amount stays as typed, for Add to refuse.
    const std::optional<double> value = readTypedAmount(typed);
    return value ? formatMask(*value, kAmountMask) : typed.toString();
}

QString editedAmountText(QStringView listed)
{
    QString amount = listed.toString();
    amount.remove(u',');
    return amount;
}

QString billsTotalText(const std::vector<Bill>& bills)
{
    double sum = 0;
    for (const Bill& bill : bills)
        sum += localeValue(bill.amount);
    return QStringLiteral("Total Items Pending:  ") + formatMask(sum, kAmountMask);
}

void sortBillsByDate(std::vector<Bill>& bills)
{
    const auto key = [](const Bill& bill) {
        const std::optional<QDate> date = parseDate(bill.date);
        // A date that does not read becomes the null QDate, whose Julian day is the lowest value,
        // so it sorts ahead of real dates.
        return std::make_tuple(date.value_or(QDate()).toJulianDay(), bill.date, bill.payee,
                               bill.memo, bill.amount, bill.account);
    };
    std::stable_sort(bills.begin(), bills.end(),
                     [&](const Bill& a, const Bill& b) { return key(a) < key(b); });
}

std::optional<QColor> billCellFill(const QStringList& transactionColors, int row, int rowCount,
                                   QStringView account, bool dark)
{
    // As the journals, but the stripe turns blue-green in a dark appearance
    // and fills the area below the last bill.
    const QColor stripe = dark ? QColor(206, 229, 227) : QColor(242, 234, 211);
    // An empty list gives an empty setting here, which leaves the choice to journalCellFill.
    const QString setting = transactionColors.value(0);
    // Parity decides below the last bill too: with 3 bills that area counts as row 3 and is white,
    // with 4 it has the stripe colour.
    if (sameText(setting, u"colorsOff"))
        return row % 2 == 0 ? stripe : QColor(255, 255, 255);
    if (sameText(setting, u"colorsOn") && row >= rowCount)
        return stripe;
    return journalCellFill(transactionColors, row, rowCount, account);
}

CheckprintDrop checkprintDropOf(QStringView text, QStringView dropItem)
{
    if (!text.isEmpty() && sameText(field(text, 8, kTab), u"from unpaids"))
        return CheckprintDrop::Bill;
    if (sameText(dropItem, u"fromCashJournal"))
        return CheckprintDrop::Check;
    if (sameText(dropItem, u"fromPayrollJournal"))
        return CheckprintDrop::Paycheck;
    return CheckprintDrop::Other;
}

namespace {

PrintQueueItem queueItemOf(QStringView text, int date, int reference, int description)
{
    return PrintQueueItem{field(text, date, kTab), field(text, reference, kTab),
                          field(text, description, kTab)};
}

} // namespace

PrintQueueItem checkItemOf(QStringView bankRowText)
{
    return queueItemOf(bankRowText, 1, 3, 2);
}

PrintQueueItem paycheckItemOf(QStringView payrollRowText)
{
    return queueItemOf(payrollRowText, 2, 4, 3);
}

} // namespace vostan
