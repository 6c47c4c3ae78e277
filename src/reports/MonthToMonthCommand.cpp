// The main window's month-to-month report: the rows of the report year
// gathered, ordered and totalled by the plain report, cut to the kind asked
// for and shown in the month-to-month window.
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "reports/MonthToMonth.h"
#include "reports/MonthlyWindow.h"
#include "reports/ReportTable.h"
#include "reports/StatementFront.h"
#include "reports/StatementRows.h"
#include "reports/UnreadDates.h"

#include <QDate>
#include <QLabel>

namespace vostan {

void moToMo(LedgerData& books, const QString& kind)
{
    const int year = books.selectedYear != 0 ? books.selectedYear : QDate::currentDate().year();
    MonthlyWindow& window = MonthlyWindow::instance();
    window.Monthly()->DeleteAllRows();
    const MonthGathering gathering = gatherMonths(books, year);
    const std::vector<MonthRow> rows = monthToMonthRows(gathering, books.chart().rows());

    window.setWindowTitle(QStringLiteral("Monthly"));
    window.TheReport = QStringLiteral("Monthly");
    window.StaticText2()->setText(monthToMonthCaption(year));
    const QString label = monthKindLabel(kind);
    if (!label.isEmpty())
        window.QueryDef()->setText(label);
    window.Monthly()->AddRows(monthToMonthKind(rows, kind));
    window.showInFront();
    // The rows whose dates do not read were found on the report's own walk.
    tellUnreadDates(window, gathering.unread);
}

} // namespace vostan
