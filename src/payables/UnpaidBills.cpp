#include "payables/UnpaidBills.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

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
        return std::make_tuple(date.value_or(QDate()).toJulianDay(), bill.date, bill.payee,
                               bill.memo, bill.amount, bill.account);
    };
    std::stable_sort(bills.begin(), bills.end(),
                     [&](const Bill& a, const Bill& b) { return key(a) < key(b); });
}

} // namespace vostan
