/*
 * Lays out the employee page as positioned texts and one rule, working down the sheet with a
 * running y that the helpers share. The heading comes first, then two columns of captions and
 * values: each caption ends at its column's anchor and its value starts 3 units after it. The
 * width function must be set, since calling an empty std::function throws.
 */
#include "payroll/EmployeePage.h"

#include <cmath>

namespace vostan {

EmployeePage employeePage(const EmployeePageInput& in)
{
    EmployeePage page;
    const double left = std::trunc(in.left + 36);
    double y = std::trunc(in.top + 36);
    // Flooring after each line keeps y whole: with top 0 and a line height of 14, the heading
    // lines stand at 50 and 64 and the rule at 67.
    const auto advance = [&](int lines) {
        for (int i = 0; i < lines; ++i)
            y = std::floor(y + in.lineHeight);
    };
    advance(1);
    page.texts.append({left, y, in.business});
    advance(1);
    page.texts.append({left, y, QStringLiteral("Employee Information Page")});
    page.ruleLeft = left;
    page.ruleY = y + 3;
    y = page.ruleY;

    const auto leftPair = [&](int item, double anchor) {
        const QString& caption = in.captions[item];
        page.texts.append({left + anchor - in.width(caption), y, caption});
        page.texts.append({left + anchor + 3, y, in.values[item]});
    };
    const auto rightPair = [&](const QString& caption, const QString& value) {
        page.texts.append({500 - in.rightWidth - in.width(caption), y, caption});
        page.texts.append({503 - in.rightWidth, y, value});
    };
    const auto right = [&](int item) { rightPair(in.captions[item], in.values[item]); };

    advance(2);
    leftPair(0, in.leftWidth);
    right(6);
    advance(1);
    leftPair(1, in.leftWidth);
    right(7);
    advance(1);
    leftPair(2, in.leftWidth);
    right(8);
    advance(1);
    leftPair(3, in.leftWidth);
    advance(2);
    leftPair(4, in.lowerWidth);
    right(9);
    advance(1);
    leftPair(5, in.lowerWidth);
    right(10);
    advance(1);
    rightPair(QStringLiteral("Status:"), in.status);
    return page;
}

} // namespace vostan
