#pragma once
// The rules of the Cash Paid Out dialog that need no window: which accounts
// a paid-out line may use and the account titles its pop-up offers.
#include "books/ChartRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

// What the paid-out dialog makes of an account text.
enum class PaidOutAccount {
    Refused,  // a paid-out may not use it: the field is emptied
    Partial,  // the leading part of an allowed number, still being typed
    Accepted, // a whole number a paid-out may use
};

// A paid-out uses expense accounts (classes 5 to 9) but not the short-or-over
// account (field 4 of the invoice accounts), the sales-discounts and
// sales-refunds accounts (fields 3 and 5) and the sales-tax-payable account
// (field 6).  While no invoice accounts are set every account of classes 4
// to 9 is allowed.  A text on the way to one of the named accounts (2, 22 of
// 220) is Partial: it stays in the field but is no account to post to.
// Comparisons ignore case.
PaidOutAccount paidOutAccount(const QString& account, const QString& invoiceAccts);

// The message a refused account shows.
QString paidOutAccountRefusal();
QString paidOutAccountRefusalDetail();

// The account pop-up's titles for the typed text: the titles of the chart
// accounts whose numbers begin with it (ignoring case), in chart order, each
// title once and none empty; of class 4 only the sales-discounts and
// sales-refunds accounts, and only while the invoice accounts are set.
QStringList paidOutAccountOffers(const QList<ChartRow>& chart, const QString& typed,
                                 const QString& invoiceAccts);

} // namespace vostan
