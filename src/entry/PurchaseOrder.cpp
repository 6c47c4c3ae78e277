/*
 * Draws a purchase order on a page surface and returns how many pages it took. One pen object
 * keeps a vertical position that moves down the page; the header, the item rows and the totals
 * block draw at that position and advance it. When a row comes too near the bottom, the page is
 * closed with its own total and the header is drawn again on the next. Amounts arrive as text and
 * are mostly printed unchanged, being parsed to add up page totals and to decide which total lines
 * appear.
 */
#include "entry/PurchaseOrder.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>

namespace vostan {

namespace {

// These right-hand positions count from the surface's origin, while the left-hand ones are offsets
// from pageLeft. Moving the left margin therefore shifts the quantity and description but not the
// amounts.
constexpr double kRightEdge = 540;
constexpr double kAmountRight = 537;
constexpr double kLabelRight = 468;
constexpr char16_t kTotalMask[] = u"#########0.00";

class OrderPen {
public:
    OrderPen(PageSurface& surface, const PageGeometry& page, const PurchaseDocument& purchase,
             const QString& entityData, const QImage& logo)
        : m_surface(surface), m_page(page), m_purchase(purchase), m_entity(entityData),
          m_logo(logo), m_left(page.pageLeft)
    {
        m_surface.setFont(QStringLiteral("Times"));
        m_surface.setTextSize(12);
        // Measured after font and size are set, and kept for the whole order; the larger heading
        // does not change the line step.
        m_line = m_surface.lineHeight();
    }

    int print()
    {
        header();
        for (int row = 0; row < m_purchase.lines.size(); ++row) {
            // Seven lines are held back for closing the page. With a printable height of 720 and
            // lines of 12, a row is moved to a new page once the position has reached 636.
            if (m_y >= m_page.printableHeight - 7 * m_line)
                closePage();
            advance();
            const PurchaseLine& line = m_purchase.lines.at(row);
            rightAligned(m_left + 99, line.qty);
            text(m_left + 113, line.description);
            rightAligned(465, line.price);
            rightAligned(kAmountRight, line.debit);
            // A returned item counts against the page, as in the totals.
            m_pageTotal += purchaseAmount(line.debit);
        }
        down(3);
        rule(m_left + 67);
        down(3);
        // On a one-page order this would just repeat the sum of all items, so it is left out.
        // Otherwise it covers the rows since the last page break.
        if (m_pageNumber > 1) {
            advance();
            rightAligned(kAmountRight, QStringLiteral("Total this page:  ") +
                                           formatMask(m_pageTotal, kTotalMask));
            down(3);
        }
        advance();
        totals();
        return m_pageNumber;
    }

private:
    // A negative step stands for one line. The result is cut to a whole number so fractions do not
    // build up: from 100 with lines of 13.8 it goes to 113, then 126.
    void advance(double by = -1) { m_y = std::trunc(m_y + (by < 0 ? m_line : by)); }
    void down(int points) { m_y += points; }
    void text(double x, const QString& text)
    {
        if (!text.isEmpty())
            m_surface.drawText(x, m_y, text);
    }
    void rightAligned(double right, const QString& text)
    {
        // The parameter hides the method of the same name, hence this->. A text 30 wide set
        // against 537 starts at 507.
        this->text(right - m_surface.textWidth(text), text);
    }
    void centred(double centre, const QString& text)
    {
        this->text(centre - m_surface.textWidth(text) / 2, text);
    }
    void rule(double from) { m_surface.drawLine(from, m_y, kRightEdge, m_y); }

    void header()
    {
        m_y = m_page.pageTop + 36;
        if (!m_logo.isNull())
            m_surface.drawPicture(m_left + 36, m_page.pageTop + 36, m_logo);
        // The position advances even for an empty field, so the parts below stand at the same
        // height whatever the company data holds.
        for (int n = 1; n <= 5; ++n) {
            advance();
            text(m_left + 182, field(m_entity, n, kTab));
        }
        for (int i = 0; i < 4; ++i)
            advance();
        m_surface.setTextSize(24);
        text(m_left + 72, QStringLiteral("Purchase Order"));
        // Set back before the page number is drawn, since right alignment measures the text at the
        // current size.
        m_surface.setTextSize(12);
        if (m_pageNumber > 1)
            rightAligned(kRightEdge, QStringLiteral("Page:  ") + formatMask(m_pageNumber, u"###0"));
        for (int i = 0; i < 3; ++i)
            advance();
        text(m_left + 72, m_purchase.supplier);
        rightAligned(kRightEdge, QStringLiteral("Date:  ") + m_purchase.date);
        advance();
        text(m_left + 72, m_purchase.address);
        rightAligned(kRightEdge, QStringLiteral("PO Number:  ") + m_purchase.reference);
        for (int i = 0; i < 3; ++i)
            advance();
        rule(m_left + 67);
        down(3);
        advance();
        centred(m_left + 90, QStringLiteral("Qty"));
        text(m_left + 113, QStringLiteral("Description"));
        centred(432, QStringLiteral("Price"));
        centred(504, QStringLiteral("Total"));
        down(3);
        rule(m_left + 67);
        down(3);
    }

    void closePage()
    {
        advance(m_line / 2);
        rule(m_left + 67);
        down(3);
        advance();
        rightAligned(kAmountRight,
                     QStringLiteral("Total this page:  ") + formatMask(m_pageTotal, kTotalMask));
        advance(2 * m_line);
        centred(270, QStringLiteral("Continued next page..."));
        m_surface.newPage();
        // The count goes up before header() prints it, and the page total is cleared only after it
        // has been printed above.
        ++m_pageNumber;
        m_pageTotal = 0;
        header();
    }

    // A label and its value on the current line.
    void totalLine(const QString& label, const QString& value)
    {
        rightAligned(kLabelRight, label);
        rightAligned(kAmountRight, value);
    }
    void shortRule() { m_surface.drawLine(kLabelRight, m_y, kRightEdge, m_y); }
    void taxableLine()
    {
        // Leaves the position alone, because it shares its line with the total drawn next to it.
        rightAligned(324, QStringLiteral("Taxable Amount:  "));
        rightAligned(396, m_purchase.taxableSale);
    }

    void totals()
    {
        const double discount = purchaseAmount(m_purchase.salesDiscount);
        const double tax = purchaseAmount(m_purchase.salesTax);
        const double paid = purchaseAmount(m_purchase.paid);
        // The taxable amount stands beside the figure before tax: the total when there is no
        // discount, otherwise the net purchase further down.
        if (discount == 0 && tax > 0)
            taxableLine();
        totalLine(QStringLiteral("Total Purchase:  "), m_purchase.totalSale);
        advance(m_line + 3);
        if (discount > 0) {
            totalLine(QStringLiteral("Discount @ ") + m_purchase.discountPercent +
                          QStringLiteral("%:  "),
                      m_purchase.salesDiscount);
            down(3);
            shortRule();
            advance(m_line + 3);
            if (tax > 0)
                taxableLine();
            totalLine(QStringLiteral("Net Purchase:  "), m_purchase.netSale);
            advance(m_line + 3);
        }
        if (tax > 0) {
            totalLine(QStringLiteral("Purchases Tax @ ") + m_purchase.taxRate +
                          QStringLiteral("%:  "),
                      m_purchase.salesTax);
            down(3);
            shortRule();
            advance(m_line + 3);
            // The document has no field for this sum, so it is worked out here: net 90.00 and tax
            // 6.30 give 96.30. It needs netSale filled even when no discount line is printed.
            totalLine(QStringLiteral("Amount Due:  "),
                      formatMask(purchaseAmount(m_purchase.netSale) + tax, kTotalMask));
            advance(m_line + 3);
        }
        if (paid > 0) {
            totalLine(QStringLiteral("Amount Paid:  "), m_purchase.paid);
            down(3);
            shortRule();
        }
        advance(m_line + 3);
        totalLine(QStringLiteral("Balance Due:  "), m_purchase.balance);
        // Two lines, 3 and 6 points down, close the balance with a double rule.
        m_surface.drawLine(kLabelRight, m_y + 3, kRightEdge, m_y + 3);
        m_surface.drawLine(kLabelRight, m_y + 6, kRightEdge, m_y + 6);
    }

    // The pen holds references to its arguments, so it must not outlive them; drawPurchaseOrder()
    // uses it as a temporary within one call.
    PageSurface& m_surface;
    const PageGeometry& m_page;
    const PurchaseDocument& m_purchase;
    const QString& m_entity;
    const QImage& m_logo;
    const double m_left;
    double m_line = 0;
    double m_y = 0;
    int m_pageNumber = 1;
    double m_pageTotal = 0;
};

} // namespace

int drawPurchaseOrder(PageSurface& surface, const PageGeometry& page,
                      const PurchaseDocument& purchase, const QString& entityData,
                      const QImage& logo)
{
    return OrderPen(surface, page, purchase, entityData, logo).print();
}

} // namespace vostan
