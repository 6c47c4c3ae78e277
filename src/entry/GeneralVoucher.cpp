/*
 * Lays out a printed general entry as texts and rules with page numbers and coordinates, drawing
 * nothing itself. voucherLayout walks down the page with a Pen, which holds the current page and
 * baseline and records each item at that position, so the order of the calls is the layout. The
 * heading block moves with plain advances; table rows go through advanceRow, the one place where a
 * new page starts.
 */
#include "entry/GeneralVoucher.h"

#include <cmath>

namespace vostan {

namespace {

// Right edges and centres of the columns; they do not follow the paper's
// left edge, the left-hand items do.
constexpr double kRightEdge = 540;
constexpr double kAccountCentre = 360;
constexpr double kDebitCentre = 432;
constexpr double kCreditCentre = 504;
constexpr double kDebitRight = 465;
constexpr double kCreditRight = 537;

// Keeps a reference to the input, which must outlive the pen.
class Pen {
public:
    explicit Pen(const VoucherInput& input)
        : m_input(input), m_left(input.pageLeft + 182), m_y(input.pageTop + 36),
          m_bottom(std::trunc(input.printableHeight - input.lineHeight))
    {
    }

    double left() const { return m_left; }
    double y() const { return m_y; }
    int page() const { return m_page; }

    void advance(int times = 1)
    {
        // Truncating after each step, not once at the end, keeps baselines whole: from 36 with a
        // line height of 14.6, three steps give 50, 64 and 78, not 79.
        for (int i = 0; i < times; ++i)
            m_y = std::trunc(m_y + m_input.lineHeight);
    }
    void down(double points) { m_y += points; }

    // Advances one line for a table row; a row whose baseline would reach
    // the foot of the page starts the next page under the headings.
    void advanceRow()
    {
        advance();
        if (m_y < m_bottom)
            return;
        ++m_page;
        m_y = m_input.pageTop + 36;
        headings();
        // headings() stops 3 points below its lower rule, so the row still needs its own line. The
        // foot is not tested again, so a very short page cannot cause endless page breaks.
        advance();
    }

    void text(double x, const QString& text, int size = 12)
    {
        m_layout.texts.append({m_page, x, m_y, size, text});
    }
    void rightAligned(double right, const QString& text)
    {
        if (!text.isEmpty())
            this->text(right - width(text), text);
    }
    void centred(double centre, const QString& text)
    {
        if (!text.isEmpty())
            this->text(centre - width(text) / 2, text);
    }
    void rule() { m_layout.rules.append({m_page, m_left - 5, kRightEdge, m_y}); }

    // The rule, the column headings and the rule below them.
    void headings()
    {
        rule();
        down(3);
        advance();
        text(m_left + 5, QStringLiteral("Description"));
        centred(kAccountCentre, QStringLiteral("Account"));
        centred(kDebitCentre, QStringLiteral("Debit"));
        centred(kCreditCentre, QStringLiteral("Credit"));
        down(3);
        rule();
        down(3);
    }

    VoucherLayout finish()
    {
        m_layout.pages = m_page + 1;
        return m_layout;
    }
    VoucherLayout& layout() { return m_layout; }

private:
    double width(const QString& text) const
    {
        // Measures at size 12, so aligned text must be drawn at that size. Without a width
        // function the text starts at the given edge or centre.
        return m_input.width ? m_input.width(text, 12) : 0.0;
    }

    const VoucherInput& m_input;
    VoucherLayout m_layout;
    double m_left;
    double m_y;
    double m_bottom;
    int m_page = 0;
};

} // namespace

VoucherLayout voucherLayout(const VoucherInput& input)
{
    Pen pen(input);
    pen.layout().logoX = input.pageLeft + 36;
    pen.layout().logoY = input.pageTop + 36;

    for (int k = 0; k < 5; ++k) {
        // Blank header lines advance too, which keeps the journal word at the same height.
        pen.advance();
        const QString line = input.header.value(k);
        if (!line.isEmpty())
            pen.text(pen.left(), line);
    }
    pen.advance(4);
    if (!input.journalWord.isEmpty())
        pen.text(pen.left(), input.journalWord, 24);
    pen.advance(3);
    pen.rightAligned(kRightEdge, QStringLiteral("Date:  ") + input.date);
    pen.advance();
    pen.rightAligned(kRightEdge, QStringLiteral("Reference:  ") + input.reference);
    pen.advance(3);
    pen.headings();

    for (const GeneralLine& line : input.lines) {
        pen.advanceRow();
        if (!line.description.isEmpty())
            pen.text(pen.left() + 5, line.description);
        pen.centred(kAccountCentre, line.account);
        pen.rightAligned(kDebitRight, line.debit);
        pen.rightAligned(kCreditRight, line.credit);
    }
    // The closing rule takes a row of its own: with the default page, 30 lines fill page one and
    // the rule lands on page two.
    pen.advanceRow();
    pen.rule();
    return pen.finish();
}

} // namespace vostan
