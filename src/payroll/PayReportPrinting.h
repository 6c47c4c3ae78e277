#pragma once
// The printout of the payroll report window: the business name and the
// report's title on every page, then the column headings and one line per
// row, in the detail layout (date, employee, reference, FICA and Medicare
// added) or the summary layout (employee, FICA and Medicare apart), the
// totals row last under a rule.
#include "reports/ReportPages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

struct PayReportPrint {
    QString entity;    // EntityField
    QString caption;   // ReportName
    QString theReport; // "Summary" chooses the summary layout
    QList<QStringList> rows;
};

PrintDocument payReportPages(const PayReportPrint& input, const PageMetrics& metrics);

} // namespace vostan
