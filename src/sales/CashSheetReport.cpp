/*
 * Draws a cash sheet in one pass down the page: each baseline is worked out from the one above it,
 * so the number of receipts and paid-outs decides where the rest falls. The heading and the
 * receipts' column titles use plain next() steps and stay on the first page. From the first
 * receipt on, the baseline of each text line comes from rowBaseline(), which may open a new page,
 * so the blocks have to be drawn in reading order.
 */
#include "sales/CashSheetReport.h"

#include <cmath>
#include <functional>

namespace vostan {

namespace {

// These right-hand positions are fixed on the surface, while the left-hand columns move with the
// page's left edge through m_left. Amounts end 3 units inside their rule: 527 against 530, and 455
// against 458 for the paid-outs.
constexpr int kRight = 540;
constexpr int kReceiptsRule = 530;
constexpr int kPaidOutsRule = 458;
constexpr int kAmountRight = 527;

class ReportWriter : private PagePen {
public:
    ReportWriter(PageSurface& surface, const PageGeometry& page)
        : PagePen(surface), m_page(page), m_left(page.pageLeft + 36), m_top(page.pageTop + 36)
    {
        m_surface.setFontSize(12);
        m_height = m_surface.lineHeight();
    }

    void write(const CashSheetReport& r)
    {
        const int y1 = next(m_top);
        left(m_left, y1, r.business);
        right(kRight, y1, QStringLiteral("Date:  ") + r.date);
        const int y2 = next(y1);
        left(m_left, y2, QStringLiteral("Cash Sales & Collections Report"));
        right(kRight, y2, QStringLiteral("Reference:  ") + r.reference);
        const int y3 = next(y2);
        rule(m_left, kRight, y3);
        const int y4 = next(next(y3));
        left(m_left + 10, y4, QStringLiteral("Beginning Cash:"));
        right(kAmountRight, y4, r.beginningCash);

        const int y5 = next(next(next(y4)));
        left(m_left + 10, y5, QStringLiteral("Cash Sales & Received on Account"));
        // The rule lies 3 units under the baseline and the next step starts from 6, so the
        // following text clears it.
        rule(m_left + 5, kReceiptsRule, y5 + 3);
        const int y6 = next(y5 + 6);
        left(m_left + 10, y6, QStringLiteral("Description"));
        centred(m_left + 236, y6, QStringLiteral("Account"));
        left(m_left + 272, y6, QStringLiteral("Title"));
        centred(494, y6, QStringLiteral("Amount"));
        rule(m_left + 5, kReceiptsRule, y6 + 3);
        int y = y6 + 3;
        for (const CashSheetReport::Receipt& row : r.receipts) {
            y = rowBaseline(y);
            left(m_left + 10, y, row.description);
            centred(m_left + 236, y, row.account);
            left(m_left + 272, y, row.title);
            right(kAmountRight, y, row.amount);
        }
        // With no receipts y is still y6 + 3, so this rule falls 3 units under the one below the
        // column titles.
        rule(m_left + 5, kReceiptsRule, y + 3);
        const int y7 = rowBaseline(y + 6);
        left(m_left + 272, y7, QStringLiteral("Total Receipts:"));
        right(kAmountRight, y7, r.totalReceipts);
        rule(443, kReceiptsRule, y7 + 3);
        const int y8 = rowBaseline(y7 + 6);
        left(m_left + 10, y8, QStringLiteral("Available Cash:"));
        right(kAmountRight, y8, r.availableCash);

        // The two inner steps leave blank lines and are not checked against the page end; if the
        // heading no longer fits, it takes the first line of a new page.
        const int y9 = rowBaseline(next(next(y8)));
        left(m_left + 10, y9, QStringLiteral("Petty Cash Disbursements"));
        rule(m_left + 5, kPaidOutsRule, y9 + 3);
        const int y10 = rowBaseline(y9 + 6);
        left(m_left + 10, y10, QStringLiteral("Description"));
        centred(m_left + 236, y10, QStringLiteral("Account"));
        centred(422, y10, QStringLiteral("Amount"));
        rule(m_left + 5, kPaidOutsRule, y10 + 3);
        y = y10 + 3;
        for (const CashSheetReport::PaidOut& row : r.paidOuts) {
            y = rowBaseline(y);
            left(m_left + 10, y, row.description);
            centred(m_left + 236, y, row.account);
            right(455, y, row.amount);
        }
        rule(m_left + 5, kPaidOutsRule, y + 3);
        const int y11 = rowBaseline(y + 6);
        left(m_left + 272, y11, QStringLiteral("Total Petty Cash Purchases"));
        right(kAmountRight, y11, r.totalPaidOuts);
        const int y12 = rowBaseline(next(y11));
        left(m_left + 272, y12, QStringLiteral("Deposit:"));
        right(kAmountRight, y12, r.deposit);
        const int y13 = rowBaseline(next(y12));
        left(m_left + 272, y13, QStringLiteral("Ending Cash:"));
        right(kAmountRight, y13, r.endingCash);
        rule(443, kReceiptsRule, y13 + 3);
        const int y14 = rowBaseline(y13 + 6);
        left(m_left + 272, y14, QStringLiteral("Short (Over):"));
        right(kAmountRight, y14, r.shortOver);
        rule(443, kReceiptsRule, y14 + 3);
        rule(443, kReceiptsRule, y14 + 6);
    }

private:
    // The next line below y, on a further page when it would run off this
    // one.
    int rowBaseline(double y)
    {
        const int below = next(y);
        // A full line height must remain below the baseline. With a printable height of 700 and
        // lines of 15, a baseline at 685 still fits, while 686 moves to the next page.
        if (below + m_height <= m_page.printableHeight)
            return below;
        m_surface.newPage();
        return next(m_top);
    }
    const PageGeometry& m_page;
    const int m_left;
    const int m_top;
    double m_height = 0;
};

} // namespace

void drawCashSheetReport(PageSurface& surface, const CashSheetReport& report,
                         const PageGeometry& page)
{
    ReportWriter(surface, page).write(report);
}

} // namespace vostan
