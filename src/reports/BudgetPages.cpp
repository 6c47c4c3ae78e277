/*
 * Lays report rows out on pages for three printouts. The two budget reports differ only in the
 * BudgetFrame they pass to budgetFramePages, and the month-to-month report has a routine of its
 * own. Both routines keep their position in the PageWriter's y: they draw a header, move down
 * before a row, and on reaching the bottom start a new page and repeat the header, so a row's text
 * is drawn after the page check.
 */
#include "reports/BudgetPages.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "reports/MonthToMonth.h"
#include "reports/PageWriter.h"

#include <cmath>

namespace vostan {
namespace {

// The page frame of the two budget printouts: where the text starts, where
// the rules end, the amounts' right edges and the headings' right edges.
struct BudgetFrame {
    // Added to the page's left edge, while the rule end and the column edges are passed on as they
    // stand.
    double leftOffset;
    double ruleEnd;
    std::vector<double> amountEdges;  // columns 2 ... of the list
    // At least as long as headings, whose index is used here too.
    std::vector<double> headingEdges; // the same columns' headings
    QStringList headings;             // after "Account"
    bool lineHeightAdvance;           // the monthly report moves by the line height
    bool compareIgnoringCase;
};

PrintDocument budgetFramePages(const BudgetFrame& frame, const BudgetPrint& input,
                               const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Times"));
    const double left = metrics.pageLeft + frame.leftOffset;
    const double top = metrics.pageTop + 36;
    const double bottom = page.bottom();
    double headingLine = 0;

    const auto header = [&] {
        page.y = std::floor(top + page.lineHeight());
        page.text(left, input.entity);
        page.down();
        page.text(left, input.caption);
        page.rule(left, frame.ruleEnd);
        page.down();
        headingLine = page.y;
        page.text(left, QStringLiteral("Account"));
        for (int i = 0; i < frame.headings.size(); ++i)
            page.rightText(frame.headingEdges[size_t(i)], frame.headings[i], false);
    };
    header();

    QString previous;
    for (const QStringList& row : input.rows) {
        const QString account = cellOf(row, 0);
        const bool differs =
            frame.compareIgnoringCase ? !sameText(account, previous) : account != previous;
        // A rule goes in where the account turns empty, before y moves on, so it belongs under the
        // previous row. Accounts "401", "", "" give one rule, not two.
        if (differs && account.isEmpty())
            page.rule(left, frame.ruleEnd);
        previous = account;
        page.y = std::floor(page.y + (frame.lineHeightAdvance ? page.lineHeight() : 10.0));
        if (page.y >= bottom) {
            page.newPage();
            header();
            // The header has just set headingLine anew; with 100 and a line height of 12.5 the row
            // lands at 125.
            page.y = std::floor(headingLine + 2 * page.lineHeight());
        }
        page.text(left, cellOf(row, 1));
        // Cell 0 steers the rules and is not printed, cell 1 is the title, so edge 0 belongs to
        // cell 2.
        for (size_t i = 0; i < frame.amountEdges.size(); ++i)
            page.rightText(frame.amountEdges[i], cellOf(row, int(i) + 2), true);
    }
    page.rule(left, frame.ruleEnd);
    page.rule(left, frame.ruleEnd);
    return page.take();
}

} // namespace

PrintDocument budgetPages(const BudgetPrint& input, const PageMetrics& metrics)
{
    const BudgetFrame frame{48,
                            540,
                            {220, 300, 380, 460, 540},
                            {215, 305, 375, 470, 535},
                            {QStringLiteral("Budget"), QStringLiteral("Volume (+/-)"),
                             QStringLiteral("Adjusted"), QStringLiteral("Efficiency (+/-)"),
                             QStringLiteral("Actual")},
                            false,
                            false};
    return budgetFramePages(frame, input, metrics);
}

// Four amounts instead of five, so cells 2 to 5 are printed.
PrintDocument monthlyBudgetPages(const BudgetPrint& input, const PageMetrics& metrics)
{
    const BudgetFrame frame{72,
                            480,
                            {220, 300, 380, 460},
                            {215, 295, 375, 455},
                            {QStringLiteral("Annual"), QStringLiteral("Month"),
                             QStringLiteral("Actual"), QStringLiteral("(+/-)")},
                            true,
                            true};
    return budgetFramePages(frame, input, metrics);
}

QString elidedText(const QString& text, double width, const PageMetrics& metrics)
{
    // Without a measuring function the text is returned whole.
    if (!metrics.textWidth || metrics.textWidth(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString cut = text;
    // Measured with the ellipsis on: at 10 units a character and a width of 50, eight characters
    // shrink to four and the ellipsis. When nothing fits, the ellipsis alone is returned.
    while (!cut.isEmpty() && metrics.textWidth(cut + ellipsis) > width)
        cut.chop(1);
    return cut + ellipsis;
}

PrintDocument monthToMonthPages(const MonthToMonthPrint& input, const PageMetrics& metrics)
{
    PageWriter page(metrics, QStringLiteral("Helvetica Neue"));
    const double left = metrics.pageLeft + 36;
    const double top = metrics.pageTop + 36;
    const double right = input.printableWidth;
    const double bottom = page.bottom();
    // Right edges 48 apart, counted back from the last column: with right at 720, column 13 ends
    // at 720, column 12 at 672 and column 1 at 144.
    const auto edge = [right](int column) { return right - 48.0 * (13 - column); };
    const QStringList headings = monthToMonthHeadings();
    const double yeWidth = page.width(QStringLiteral("YE"));
    double headingRule = 0;

    const auto header = [&] {
        page.y = std::floor(top + page.lineHeight());
        page.text(left, input.caption);
        page.down();
        page.text(left, input.kind);
        page.down();
        page.text(left, QStringLiteral("Account"));
        for (int column = 1; column <= 12; ++column)
            page.text(edge(column) - yeWidth, headings[column]);
        page.text(right - yeWidth, QStringLiteral("YE"));
        page.rule(left, right);
        headingRule = page.y;
    };
    header();

    const QColor even(242, 234, 211);
    const QColor odd(255, 255, 255);
    const QColor total(205, 245, 205);
    const QColor red(255, 0, 0);
    for (int i = 0; i < input.rows.size(); ++i) {
        const QStringList& row = input.rows[i];
        const QString label = cellOf(row, 0);
        const bool subtotal = isMonthSubtotal(label);
        if (subtotal)
            page.rule(left, right);
        page.down();
        if (page.y >= bottom) {
            page.newPage();
            header();
            page.y = std::floor(headingRule + page.lineHeight());
        }
        // Drawn before the texts, which it would otherwise cover. The stripe follows the row's
        // index in the report, so it carries on across pages.
        page.band(left, left + right, subtotal ? total : (i % 2 == 0 ? even : odd));
        page.text(left, elidedText(label, 96, metrics));
        for (int column = 1; column <= 13; ++column) {
            const QString cell = cellOf(row, column);
            page.rightText(edge(column), cell, false, plainValue(cell) < 0 ? red : QColor());
        }
        // The extra line comes after the row; the next row's check catches it if it passes the
        // bottom.
        if (isMonthSpacing(label))
            page.down();
    }
    return page.take();
}

} // namespace vostan
