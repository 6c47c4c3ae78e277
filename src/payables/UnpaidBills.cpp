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
    const QString text = billDragText(bill);
    return text.left(text.lastIndexOf(kTab));
}

QString billAmountText(QStringView typed)
{
    return formatMask(localeValue(typed), kAmountMask);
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
        return std::make_tuple(date.value_or(QDate()).toJulianDay(), bill.date, bill.payee,
                               bill.memo, bill.amount, bill.account);
    };
    std::stable_sort(bills.begin(), bills.end(),
                     [&](const Bill& a, const Bill& b) { return key(a) < key(b); });
}

std::optional<QColor> billCellFill(const QStringList& transactionColors, int row, int rowCount,
                                   QStringView account, bool dark)
{
    const QColor stripe = dark ? QColor(206, 229, 227) : QColor(242, 234, 211);
    const QString setting = transactionColors.value(0);
    if (sameText(setting, u"colorsOff"))
        return row % 2 == 0 ? stripe : QColor(255, 255, 255);
    if (!sameText(setting, u"colorsOn"))
        return std::nullopt;
    if (row >= rowCount)
        return stripe;
    if (account.isEmpty() || account.front() < u'1' || account.front() > u'9')
        return std::nullopt;
    return getColor(transactionColors.value(account.front().unicode() - u'0'));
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

PrintQueueItem checkItemOf(QStringView bankRowText)
{
    PrintQueueItem item;
    item.date = field(bankRowText, 1, kTab);
    item.reference = field(bankRowText, 3, kTab);
    item.description = field(bankRowText, 2, kTab);
    return item;
}

PrintQueueItem paycheckItemOf(QStringView payrollRowText)
{
    PrintQueueItem item;
    item.date = field(payrollRowText, 2, kTab);
    item.reference = field(payrollRowText, 4, kTab);
    item.description = field(payrollRowText, 3, kTab);
    return item;
}

} // namespace vostan
