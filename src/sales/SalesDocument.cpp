/*
 * Lays out a sales document as text and rules on a PageSurface, working down the page by passing a
 * baseline from step to step. PageWriter draws the header, then the rows, breaking to a new page
 * when the space runs low, then the table's end and the closing block; its page number and page
 * total carry over between those steps. The closing block is data: invoiceClosing and folioClosing
 * choose its lines beforehand, and PageWriter only follows each line's `after`. Line spacing comes
 * from the surface's current font, so it has to be back at 12 points whenever a baseline is worked
 * out.
 */
#include "sales/SalesDocument.h"

#include "core/Numbers.h"
#include "entry/InvoiceTotals.h"

#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

constexpr QStringView kTotalMask = u"#########0.00";

// The right-hand positions are fixed on the printable area.
constexpr int kRight = 540;
constexpr int kCaptionRight = 468;
constexpr int kAmountRight = 537;
constexpr int kTaxableRight = 324;
// The business's lines stand this far right of the printable area's left
// margin; the title's type size.
constexpr int kLetterhead = 146;
constexpr int kTitleSize = 24;
constexpr int kLogoGap = 8;

} // namespace

QRectF fitLogo(const QSizeF& natural, const QRectF& place)
{
    // A size with no width or no height cannot be scaled in proportion, so it gives an empty
    // rectangle at the corner.
    if (natural.isEmpty() || place.isEmpty())
        return {place.topLeft(), QSizeF(0, 0)};
    if (natural.width() <= place.width() && natural.height() <= place.height())
        return {place.topLeft(), natural};
    // The tighter side decides the scale: a 276 by 100 logo in a 138 by 200 place becomes 138 by
    // 50.
    return {place.topLeft(), natural.scaled(place.size(), Qt::KeepAspectRatio)};
}

namespace {

class PageWriter : private PagePen {
public:
    // The margins are 36 points, half an inch, from the paper's edge and not from the printable
    // area's: with pageLeft at -18 the text starts at 18. The document and the geometry are kept
    // by reference and must outlive the writer.
    PageWriter(PageSurface& surface, const SalesDocument& document, const PageGeometry& page)
        : PagePen(surface), m_doc(document), m_page(page), m_left(page.pageLeft + 36),
          m_top(page.pageTop + 36)
    {
    }

    void write()
    {
        // The font must be set before the height is read, since m_height serves for the whole
        // document.
        m_surface.setFontSize(12);
        m_height = m_surface.lineHeight();
        int y = header();
        for (const DocumentLine& line : m_doc.lines) {
            // Seven lines are kept free for the rule, the page total and the continuation note: at
            // a height of 14 on 720 points, a baseline of 622 or more breaks the page. The test
            // comes before the `printed` check so that rows left out count in it too.
            if (y >= m_page.printableHeight - 7 * m_height)
                y = breakPage(y);
            if (!line.printed)
                continue;
            y = next(y);
            row(line, y);
        }
        y = endTable(y);
        closing(next(y));
    }

private:
    int linesBelow(int y, int count) const
    {
        // Stepping line by line truncates each time, so the result can lie above a single
        // multiplication: three lines of 13.8 from 36 give 49, 62 and 75, not 77.
        for (int i = 0; i < count; ++i)
            y = next(y);
        return y;
    }
    // The page header; returns the baseline the rows start below.
    int header()
    {
        int y = m_top;
        for (int i = 0; i < 5; ++i) {
            y = next(y);
            left(m_left + kLetterhead, y, m_doc.business.value(i));
        }
        // Worked out while the font is still 12 points; after the switch to 24 the four lines
        // would be taller and move everything below.
        const int title = linesBelow(y, 4);
        // The logo has the corner left of the letterhead and above the
        // title; a larger one printed over the business's name and address.
        m_surface.drawLogo(QRect(m_left, m_top, kLetterhead - kLogoGap,
                                 std::max(1, title - kTitleSize - kLogoGap - m_top)));
        m_surface.setFontSize(24);
        left(m_left + 36, title, m_doc.title);
        // Back to 12 points before the next linesBelow call, which measures the current font.
        m_surface.setFontSize(12);
        if (m_pageNumber > 1)
            right(kRight, title, QStringLiteral("Page:  ") + formatMask(m_pageNumber, u"####0"));
        const int customer = linesBelow(title, 4);
        left(m_left + 36, customer, m_doc.customer);
        right(kRight, customer, QStringLiteral("Date:  ") + m_doc.date);
        const int address = next(customer);
        const QStringList lines =
            m_doc.address.isEmpty() ? QStringList() : m_doc.address.split(u'\r');
        for (int i = 0; i < lines.size(); ++i)
            left(m_left + 36, address + i * m_height, lines.at(i));
        right(kRight, address, m_doc.numberCaption + m_doc.number);
        // Counted from the first address line, whatever the number of address lines, so the table
        // starts at the same height on each page.
        const int top = linesBelow(address, 4);
        rule(m_left + 31, kRight, top);
        const int headings = next(top + 3);
        const int base = m_doc.dateColumn ? m_left + 84 : m_left + 36;
        if (m_doc.dateColumn)
            left(m_left + 36, headings, QStringLiteral("Date"));
        left(base + 5, headings, QStringLiteral("Description"));
        centred(360, headings, QStringLiteral("Qty"));
        if (m_doc.prices) {
            centred(432, headings, QStringLiteral("Price"));
            centred(m_pageNumber > 1 ? 504 : m_doc.firstTotalHeading, headings,
                    QStringLiteral("Total"));
        }
        rule(m_left + 31, kRight, headings + 3);
        return headings + 6;
    }

    void row(const DocumentLine& line, int y)
    {
        const int base = m_doc.dateColumn ? m_left + 84 : m_left + 36;
        if (m_doc.dateColumn)
            left(m_left + 36, y, line.date);
        left(base + 5, y, line.description);
        right(393, y, line.quantity);
        if (!m_doc.prices)
            return;
        right(457, y, line.price);
        right(kAmountRight, y, line.amount);
        // Summed from the amount's text as shown. A document without prices has returned by now,
        // so its page total stays 0.
        m_pageTotal += readAmount(line.amount);
    }

    void pageTotal(int y)
    {
        right(kAmountRight, y,
              QStringLiteral("Total this page:  ") + formatMask(m_pageTotal, kTotalMask));
    }

    int breakPage(int y)
    {
        // Half a line below the last baseline: from 622 with a height of 14 the rule is at 629,
        // the page total at 646 and the continuation note at 674.
        const int below = static_cast<int>(std::trunc(y + m_height / 2));
        rule(m_left + 31, kRight, below);
        const int totalLine = next(below + 3);
        if (m_doc.prices)
            pageTotal(totalLine);
        centred(270, std::trunc(totalLine + 2 * m_height),
                QStringLiteral("Continued next page..."));
        m_surface.newPage();
        // Raised before header() runs, because the header shows the page number and picks the
        // "Total" heading's place by it. The page total was drawn above and starts again at 0.
        ++m_pageNumber;
        m_pageTotal = 0;
        return header();
    }

    int endTable(int y)
    {
        rule(m_left + 31, kRight, y + 3);
        // A document on a single page gets no page total; its closing block follows directly.
        if (m_pageNumber > 1 && m_doc.prices) {
            const int totalLine = next(y + 6);
            pageTotal(totalLine);
            return totalLine + 3;
        }
        return y + 6;
    }

    void closing(int c)
    {
        if (!m_doc.prices)
            return;
        for (const ClosingLine& line : m_doc.closing) {
            if (!line.caption.isEmpty())
                right(kCaptionRight, c, line.caption);
            if (!line.amount.isEmpty())
                right(kAmountRight, c, line.amount);
            if (!line.taxable.isEmpty())
                right(kTaxableRight, c, line.taxable);
            // The baseline moves only after the line's texts are drawn. Stay lets the next entry
            // draw on the same baseline, and DoubleRule ends the block even if more entries
            // follow.
            switch (line.after) {
            case ClosingLine::Advance:
                c = static_cast<int>(std::trunc(c + m_height + 3));
                break;
            case ClosingLine::Rule:
                rule(kCaptionRight, kRight, c + 3);
                c = static_cast<int>(std::trunc(c + m_height + 6));
                break;
            case ClosingLine::Stay:
                break;
            case ClosingLine::DoubleRule:
                rule(kCaptionRight, kRight, c + 3);
                rule(kCaptionRight, kRight, c + 6);
                return;
            }
        }
    }

    const SalesDocument& m_doc;
    const PageGeometry& m_page;
    const int m_left;
    const int m_top;
    double m_height = 0;
    int m_pageNumber = 1;
    double m_pageTotal = 0;
};

} // namespace

int PagePen::next(double y) const
{
    // Measures the surface at each call, so the step follows the font set at that moment.
    return static_cast<int>(std::trunc(y + m_surface.lineHeight()));
}

void PagePen::left(double x, double y, const QString& text)
{
    m_surface.drawText(x, y, text);
}

void PagePen::right(double x, double y, const QString& text)
{
    m_surface.drawText(x - m_surface.textWidth(text), y, text);
}

void PagePen::centred(double x, double y, const QString& text)
{
    m_surface.drawText(x - m_surface.textWidth(text) / 2, y, text);
}

void PagePen::rule(int from, int to, int y)
{
    m_surface.drawLine(from, y, to, y);
}

QList<ClosingLine> invoiceClosing(const ShownTotals& totals)
{
    const double discount = readAmount(totals.salesDiscount);
    const double tax = readAmount(totals.salesTax);
    const QString taxable = QStringLiteral("Taxable Amount:  ") + totals.taxableSale;
    QList<ClosingLine> lines;
    lines.append({QStringLiteral("Total Invoice:  "), totals.totalSale,
                  discount == 0 && tax > 0 ? taxable : QString(), ClosingLine::Advance});
    if (discount > 0) {
        lines.append(
            {QStringLiteral("Discount @ ") + totals.discountPercent + QStringLiteral("%:  "),
             totals.salesDiscount, QString(), ClosingLine::Rule});
        lines.append({QStringLiteral("Net Invoice:  "), totals.netSale,
                      tax > 0 ? taxable : QString(), ClosingLine::Advance});
    }
    if (tax > 0) {
        lines.append(
            {totals.taxName + QStringLiteral(" @ ") + totals.taxRate + QStringLiteral("%:  "),
             totals.salesTax, QString(), ClosingLine::Rule});
        lines.append({QStringLiteral("Amount Due:  "),
                      formatMask(readAmount(totals.netSale) + tax, kTotalMask), QString(),
                      ClosingLine::Advance});
    }
    // Without a payment an empty line takes its place, which keeps a gap above the balance.
    if (readAmount(totals.paid) > 0)
        lines.append({QStringLiteral("Amount Paid:  "), totals.paid, QString(), ClosingLine::Rule});
    else
        lines.append({QString(), QString(), QString(), ClosingLine::Advance});
    lines.append(
        {QStringLiteral("Balance Due:  "), totals.balance, QString(), ClosingLine::DoubleRule});
    return lines;
}

QList<ClosingLine> folioClosing(const ShownTotals& totals, const QString& firstCaption,
                                const QString& netCaption, const QString& lastCaption,
                                const QString& currencySymbol)
{
    const double discount = readAmount(totals.salesDiscount);
    const double tax = readAmount(totals.salesTax);
    const QString taxable =
        QStringLiteral("Taxable Amount:  ") + currencySymbol + totals.taxableSale;
    QList<ClosingLine> lines;
    // With neither discount nor tax the total is already the final figure, so it takes the last
    // caption at once.
    lines.append({discount > 0 || tax > 0 ? firstCaption : lastCaption, totals.totalSale,
                  discount == 0 && tax > 0 ? taxable : QString(), ClosingLine::Advance});
    if (discount > 0) {
        lines.append(
            {QStringLiteral("Discount @ ") + totals.discountPercent + QStringLiteral("%:  "),
             totals.salesDiscount, QString(), ClosingLine::Rule});
        lines.append(
            {netCaption, totals.netSale, tax > 0 ? taxable : QString(), ClosingLine::Advance});
    }
    if (tax > 0) {
        lines.append({QStringLiteral("Sales Tax @ ") + totals.taxRate + QStringLiteral("%:  "),
                      totals.salesTax, QString(), ClosingLine::Rule});
        // Stay keeps the baseline here, so the empty DoubleRule entry appended below draws its two
        // rules under this amount.
        lines.append({lastCaption, formatMask(readAmount(totals.netSale) + tax, kTotalMask),
                      QString(), ClosingLine::Stay});
    }
    lines.append({QString(), QString(), QString(), ClosingLine::DoubleRule});
    return lines;
}

void drawSalesDocument(PageSurface& surface, const SalesDocument& document,
                       const PageGeometry& page)
{
    PageWriter(surface, document, page).write();
}

} // namespace vostan
