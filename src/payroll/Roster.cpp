/*
 * Lays out the roster as data: pages of positioned text items and one rule each, with nothing
 * drawn here. The column table drives both the headings and the employee cells, so the two stay
 * aligned. Rows go down the current page until the next one would reach the bottom limit; then a
 * new page starts with its own header.
 */
#include "payroll/Roster.h"

#include "core/Text.h"

namespace vostan {

namespace {

struct RosterColumn {
    const char* heading;
    int offset;
    int cell; // in the employee list
};

// Offsets count from the left margin. The order is the one across the page, not that of the cells:
// SSN is cell 4 but stands after Hire Date, cell 7.
const RosterColumn kColumns[] = {
    {"Name", 0, 0},     {"Phone", 120, 3},   {"Hire Date", 210, 7}, {"SSN", 270, 4},
    {"Status", 350, 6}, {"Exempts", 410, 5}, {"Rate", 470, 8},
};

// The rule under the headings ends at a fixed place on the surface.
constexpr double kRuleEnd = 576;

int down(int y, double lineHeight)
{
    return static_cast<int>(y + lineHeight);
}

} // namespace

PrintDocument rosterPages(const QList<QStringList>& employees, const QString& entityData,
                          const PageMetrics& metrics)
{
    PrintDocument document;
    document.fontName = QStringLiteral("Times");
    document.fontSize = 12;

    const int left = metrics.pageLeft + 36;
    const int top = metrics.pageTop + 36;
    const double height = metrics.lineHeight;
    const int bottom = static_cast<int>(metrics.printableHeight - height);
    const QString business = field(entityData, 1, kTab);

    const auto text = [&](PrintPage& page, double x, int y, const QString& value) {
        PrintItem item;
        item.x = x;
        item.y = y;
        item.text = value;
        page.items.push_back(item);
    };
    // The header of a page; returns the height of its rule.
    const auto header = [&](PrintPage& page) {
        const int y1 = down(top, height);
        text(page, left, y1, business);
        const int y2 = down(y1, height);
        text(page, left, y2, QStringLiteral("Employees Report"));
        const int y3 = down(y2, height);
        for (const RosterColumn& column : kColumns)
            text(page, left + column.offset, y3, QString::fromLatin1(column.heading));
        const int rule = y3 + 3;
        PrintItem item;
        item.kind = PrintItem::Kind::Rule;
        item.x = left;
        item.x2 = kRuleEnd;
        item.y = rule;
        page.items.push_back(item);
        return rule;
    };

    // The first page is made before the loop, so an empty list still gives one page with headings.
    document.pages.emplace_back();
    int y = down(header(document.pages.back()), height);
    for (const QStringList& employee : employees) {
        y = down(y, height);
        if (y >= bottom) {
            document.pages.emplace_back();
            y = down(header(document.pages.back()), height);
        }
        for (const RosterColumn& column : kColumns)
            text(document.pages.back(), left + column.offset, y, employee.value(column.cell));
    }
    return document;
}

} // namespace vostan
