#pragma once
// The taxable marks of a reopened entry's lines.  An item row does not keep
// its line's mark: what a posting keeps of the marks is the taxable amount
// written on its tax row and the tax itself.  A reopened invoice, folio,
// purchase or cash sheet marks its lines so that its own totals give those
// figures back, so that it shows what was posted and an unchanged Replace
// writes the same rows, whatever the chart's marks say since.
#include "entry/InvoiceTotals.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

// The sums of marked amounts, in cents, that may give the figures back:
// from `least` to `most`.
struct SumWindow {
    qint64 least = 0;
    qint64 most = 0;
};

// The search under the marks: the lines' amounts in cents and the marks to
// keep as far as they do (the chart's).  nearSum(cents) tells a sum of the
// marked amounts, within the window, that may give the figures back;
// givesBack(marks) says whether the marks do.  Marks differing from the
// preferred ones in a few lines when such marks do; otherwise any marks of
// a sum that does, whatever the number of lines, as long as the sums to
// try stay within bounds; nullopt when none give the figures back.
std::optional<std::vector<bool>>
marksGivingBack(const std::vector<qint64>& cents, const std::vector<bool>& preferred,
                SumWindow window, const std::function<bool(qint64)>& nearSum,
                const std::function<bool(const std::vector<bool>&)>& givesBack);

// What an invoice, folio or purchase posting kept: whether it wrote a tax
// row, and that row's taxable amount (empty when it carries none) and tax;
// and whether its lines bear tax at all (a purchase only while VAT is on).
struct PostedTax {
    bool hasTaxRow = false;
    QString taxable;
    QString tax;
    bool taxed = true;
};

// The marks of the items of a reopened document whose totals computeTotals
// works out from `input` (the items' marks as the chart gives them): the
// marks whose totals give back the posted taxable amount and tax.  An entry
// that bears tax and was posted without a tax row taxed none of its lines:
// none is marked.  One that bears none says nothing of its marks (and none
// changes its rows): the chart's stand, as they do when no marks give the
// figures back (rows changed by hand).
QVector<bool> postedTaxableMarks(const TotalsInput& input, const PostedTax& posted);

// The marks of a reopened cash sheet's receipts (their amounts as the sheet
// shows them, the chart's marks): those whose amounts add up to the taxable
// sales the sheet posted.  A sheet that posted none (it had no receipt of
// the sales tax payable account) keeps the chart's.
QVector<bool> postedSheetTaxableMarks(const QVector<double>& amounts,
                                      const QVector<bool>& chartMarks,
                                      const QString& postedTaxable);

} // namespace vostan
