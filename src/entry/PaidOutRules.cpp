/*
 * Sorts a typed account number into refused, partial or accepted, and lists account titles to
 * suggest for it, using only the texts passed in and keeping no state between calls. Both jobs
 * read the named accounts as fields of one TAB-separated text and compare through the same two
 * helpers, in which an unset account matches nothing.
 */
#include "entry/PaidOutRules.h"

#include "core/Text.h"

namespace vostan {

namespace {

// The class digit of an account text: its first character's value, 0 for
// any character that is no digit.
int classDigit(const QString& account)
{
    if (account.isEmpty() || !account.at(0).isDigit())
        return 0;
    return account.at(0).digitValue();
}

// Whether typed is a leading part of whole, ignoring case; an empty whole
// has no leading part.
bool leadingPartOf(const QString& typed, const QString& whole)
{
    // A whole number counts as a leading part of itself, so a caller that tells the two apart
    // tests sameSetting first. Empty typed text would match any set account; both callers return
    // before that.
    return !whole.isEmpty() && whole.size() >= typed.size() &&
           sameText(QStringView(whole).left(typed.size()), typed);
}

bool sameSetting(const QString& typed, const QString& setting)
{
    return !setting.isEmpty() && sameText(typed, setting);
}

} // namespace

PaidOutAccount paidOutAccount(const QString& account, const QString& invoiceAccts)
{
    if (account.isEmpty())
        return PaidOutAccount::Partial;
    const int digit = classDigit(account);
    if (invoiceAccts.isEmpty())
        return digit >= 4 ? PaidOutAccount::Accepted : PaidOutAccount::Refused;

    const QString discounts = field(invoiceAccts, 3, kTab);
    const QString shortOver = field(invoiceAccts, 4, kTab);
    const QString refunds = field(invoiceAccts, 5, kTab);
    const QString taxPayable = field(invoiceAccts, 6, kTab);
    // Tested ahead of the class, which would refuse it: with 220 set here, 220 is Accepted and 22
    // Partial, while 221 falls through to the digit test and is Refused.
    if (sameSetting(account, taxPayable))
        return PaidOutAccount::Accepted;
    if (leadingPartOf(account, taxPayable))
        return PaidOutAccount::Partial;
    if (digit < 4 || sameSetting(account, shortOver))
        return PaidOutAccount::Refused;
    // Class 4 passes by name only: with 410 and 420 set, 4 and 41 are Partial, 410 is Accepted and
    // 415 Refused.
    if (account.at(0) == u'4') {
        if (sameSetting(account, discounts) || sameSetting(account, refunds))
            return PaidOutAccount::Accepted;
        if (leadingPartOf(account, discounts) || leadingPartOf(account, refunds))
            return PaidOutAccount::Partial;
        return PaidOutAccount::Refused;
    }
    // Classes 5 to 9 need no finished number: a lone 5 is Accepted at once.
    return PaidOutAccount::Accepted;
}

QString paidOutAccountRefusal()
{
    return QStringLiteral("You're entering an account that is not used for this part of the form.");
}

QString paidOutAccountRefusalDetail()
{
    return QStringLiteral("Enter expense, discount or refund accounts for purchase items.");
}

QStringList paidOutAccountOffers(const QList<ChartRow>& chart, const QString& typed,
                                 const QString& invoiceAccts)
{
    QStringList offers;
    if (typed.isEmpty())
        return offers;
    const QString discounts = field(invoiceAccts, 3, kTab);
    const QString refunds = field(invoiceAccts, 5, kTab);
    for (const ChartRow& row : chart) {
        if (!leadingPartOf(typed, row.account) || row.title.isEmpty())
            continue;
        if (row.account.startsWith(u'4')) {
            if (invoiceAccts.isEmpty() ||
                !(sameSetting(row.account, discounts) || sameSetting(row.account, refunds)))
                continue;
        }
        bool taken = false;
        for (const QString& offered : offers)
            taken = taken || sameText(offered, row.title);
        if (!taken)
            offers.append(row.title);
    }
    return offers;
}

} // namespace vostan
