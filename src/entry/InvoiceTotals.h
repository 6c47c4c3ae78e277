#pragma once
// The totals block of an invoice (and of a folio), recomputed from the
// items' amounts and taxable marks and the texts of the discount percent,
// the tax rate and the amount paid.  The totals live only as texts: every
// value is written in the totals mask and read back with readAmount, so a
// negative value shown in parentheses keeps its sign the next time round.
#include "core/Numbers.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vostan {

struct TotalsItem {
    QString credit; // the item's Credit cell
    bool taxable = false;
};

struct TotalsInput {
    QVector<TotalsItem> items;
    QString discountPercent; // empty: no discount
    QString taxRate;         // empty: no tax line
    QString paid;
    // A folio: no discount and no tax over a total of exactly 0.00, and the
    // amount paid is always 0.00.
    bool folio = false;
};

struct TotalsTexts {
    QString itemCount;
    QString totalSale;
    QString salesDiscount;
    QString netSale;
    QString taxableSale;
    QString salesTax;
    QString balance;
};

// A figure beyond what the books hold (a rate of "1e308", a discount or a
// tax that passes the largest amount) is left empty: totalsProblem names it.
TotalsTexts computeTotals(const TotalsInput& input);

// The captions of the fields the totals are worked out of.
struct TotalsCaptions {
    QString discount; // the discount percent
    QString taxRate;
};
// The message refusing totals the books cannot hold: a tax rate that is no
// number or beyond the largest amount, or a total, discount, tax or balance
// worked out beyond it; empty when every figure is held.  The discount
// percent and the amount paid are read as typed amounts elsewhere
// (typedAmountsProblem).
QString totalsProblem(const TotalsInput& input, const TotalsCaptions& captions);

// Whether a folio item counts under the document kind at that position of
// the kind pop-up: invoiced items never count (their invoice carries them);
// position 0 counts every other item, positions 1 to 7 the items not done,
// 8 and above the done ones.
bool folioItemCounted(int kind, bool invoiced, bool done);

// What a document kind of the folio's pop-up sets: the printed title, the
// Print button's caption and tip and the captions of the total, net and
// balance lines.  A separator or an unknown row sets nothing.
struct FolioKindTexts {
    QString docName;
    QString button;
    QString tip;
    QString total;
    QString net;
    QString balance;
};
bool folioKindTexts(const QString& row, FolioKindTexts& texts);

// The typed discount percent rewritten ("#####0.0#"), read as a typed
// amount is; text that does not read stays as typed, for Post to refuse.
QString discountPercentText(const QString& typed);
// A typed amount (discount or paid) rewritten ("#####0.00"); text that is
// no amount (readTypedAmount) stays as typed, for Post to refuse.
QString typedAmountText(const QString& typed);
// The percent derived from a discount amount already rewritten in its mask
// and the shown total ("#0.0#"); an empty text when the total is zero, so
// no discount is derived from an amount that has nothing to be a share of.
QString percentFromAmount(const QString& amount, const QString& totalSale);

} // namespace vostan
