#pragma once
// The employee roster: one printed line per employee (name, phone, hire
// date, SSN, filing status, exemptions, pay rate) under the business name
// and the title "Employees Report", with the headings and a rule repeated
// on every page.
#include "reports/ReportPages.h"

#include <QList>
#include <QStringList>

namespace vostan {

// The pages of the roster for the employee list (17 texts a row, in the
// column order of the Employees table) and the business record.  Times 12.
PrintDocument rosterPages(const QList<QStringList>& employees, const QString& entityData,
                          const PageMetrics& metrics);

} // namespace vostan
