/*
 * Lays out the payroll report as positioned text and rules on a list of pages. The rows are walked
 * once: those before the last become body lines, and the last is set apart as the totals. The
 * lambdas in payReportPages share one running y and add to the newest page, so a header must open
 * a page before anything is drawn.
 */
#include "payroll/PayReportPrinting.h"

#include "books/AmountCells.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>

namespace vostan {
namespace {

// Equals the right edge of the Net values in both tables; if that column moves, this has to move
// with it.
constexpr double kRuleEnd = 558;

// A column of a layout: its heading with its place, and where the value
// stands (left-aligned at an x, or right-aligned at a right edge).
struct Column {
    const char* heading;
    bool left;
    double headingPlace; // x for a left column (offset from X0), right edge otherwise
    double valuePlace;
    int cell; // -1: computed
};

const Column kDetail[] = {
    {"Date", true, 0, 0, 0},          {"Employee", true, 40, 40, 1},
    {"Ref", true, 130, 130, 2},       {"Gross", false, 238, 238, 3},
    {"Federal", false, 283, 283, 4},  {"FICA", false, 328, 328, -1},
    {"State", false, 373, 373, 7},    {"Benefits", false, 428, 418, 8},
    {"Advances", false, 473, 463, 9}, {"EIC", false, 508, 508, 10},
    {"Net", false, 548, 558, 11},
};

const Column kSummary[] = {
    {"Employee", true, 0, 0, 1},      {"Gross", false, 193, 193, 3},
    {"Federal", false, 238, 238, 4},  {"FICA", false, 283, 283, 5},
    {"Medicare", false, 328, 328, 6}, {"State", false, 373, 373, 7},
    {"Benefits", false, 428, 418, 8}, {"Advances", false, 473, 463, 9},
    {"EIC", false, 508, 508, 10},     {"Net", false, 548, 558, 11},
};

QString valueOf(const Column& column, const QStringList& row)
{
    // The detail layout folds cells 5 and 6 into one figure: 62.00 and 14.50 give 76.50.
    if (column.cell < 0)
        return formatMask(cellAmount(row.value(5)) + cellAmount(row.value(6)), u"######0.00");
    const QString cell = row.value(column.cell);
    // An empty EIC cell stays blank instead of printing a bare pair of brackets; 12.00 prints as
    // (12.00).
    if (column.cell == 10)
        return cell.isEmpty() ? QString() : QStringLiteral("(") + cell + QStringLiteral(")");
    return cell;
}

} // namespace

PrintDocument payReportPages(const PayReportPrint& input, const PageMetrics& metrics)
{
    PrintDocument document;
    document.fontName = QStringLiteral("Times");
    document.fontSize = 10;
    const bool summary = sameText(input.theReport, u"Summary");
    const auto columns = summary ? std::vector<Column>(std::begin(kSummary), std::end(kSummary))
                                 : std::vector<Column>(std::begin(kDetail), std::end(kDetail));
    const double x0 = metrics.pageLeft + 36;
    const double y0 = metrics.pageTop + 36;
    const double threshold = std::trunc(metrics.printableHeight - metrics.lineHeight);
    double y = y0;
    // The cut fraction is lost for the next step too: from 72 with a line height of 11.5, y
    // becomes 83, then 94.
    const auto advance = [&] { y = std::trunc(y + metrics.lineHeight); };
    const auto draw = [&](const QString& text, double x) {
        document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Text, x, y, 0, 0, 0, text, {}});
    };
    const auto rule = [&] {
        y += 3;
        document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Rule, x0, y, kRuleEnd, 0, 0, {}, {}});
    };
    const auto place = [&](const QString& text, bool left, double where) {
        // Only left columns are shifted by x0; a right edge is used as it stands, less the
        // measured width of the text.
        draw(text, left ? x0 + where : where - metrics.textWidth(text));
    };
    const auto header = [&] {
        document.pages.emplace_back();
        y = y0;
        advance();
        draw(input.entity, x0);
        advance();
        draw(input.caption, x0);
        rule();
        advance();
        advance();
        for (const Column& column : columns)
            place(QString::fromUtf8(column.heading), column.left, column.headingPlace);
        rule();
    };
    const auto line = [&](const QStringList& row) {
        for (const Column& column : columns)
            place(valueOf(column, row), column.left, column.valuePlace);
    };

    header();
    for (qsizetype r = 0; r + 1 < input.rows.size(); ++r) {
        advance();
        // Tested after the advance and before drawing, so the row that reaches the threshold opens
        // the new page. The header leaves y at its lower rule, hence the second advance.
        if (y >= threshold) {
            header();
            advance();
        }
        line(input.rows[r]);
    }
    // last() needs a non-empty list; without rows the result is a single page of headings.
    if (!input.rows.isEmpty()) {
        rule();
        advance();
        line(input.rows.last());
    }
    return document;
}

} // namespace vostan
