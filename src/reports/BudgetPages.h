#pragma once
// The printed pages of the budget and month-to-month report windows,
// computed as data like the other report printouts (ReportPages.h).
#include "reports/ReportPages.h"

namespace vostan {

// The dynamic budget report: business name, caption, a rule and the column
// headings on every page; the title and the five amounts of every row, a
// rule under each run of account rows, two closing rules.
struct BudgetPrint {
    QString entity;  // EntityField
    QString caption; // ReportName
    ReportRows rows; // seven cells each
};
PrintDocument budgetPages(const BudgetPrint& input, const PageMetrics& metrics);

// The monthly budget report: the same frame with the four amount columns
// "Annual", "Month", "Actual" and "(+/-)".
PrintDocument monthlyBudgetPages(const BudgetPrint& input, const PageMetrics& metrics);

// The month-to-month report on a landscape page: the two captions and the
// month headings on every page, striped lines, green subtotal lines under a
// rule, red negative amounts.
struct MonthToMonthPrint {
    QString caption; // StaticText2
    QString kind;    // QueryDef
    ReportRows rows; // fourteen cells each
    double printableWidth = 0;
};
PrintDocument monthToMonthPages(const MonthToMonthPrint& input, const PageMetrics& metrics);

// The account column's text cut with an ellipsis to fit the width.
QString elidedText(const QString& text, double width, const PageMetrics& metrics);

} // namespace vostan
