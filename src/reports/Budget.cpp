/*
 * Sets up the dynamic budget's window and hands its contents to the printer or a file. The
 * constructor gives the shared report frame its layout and the table its colours and alignment,
 * while the rows come from outside. Printing and exporting both read the rows from the table's
 * model when they run, so they follow whatever the window holds then, with no second copy kept
 * here.
 */
#include "reports/Budget.h"

#include "reports/BudgetPages.h"
#include "reports/BudgetReport.h"
#include "reports/ReportExport.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QPointer>

namespace vostan {
namespace {

ReportFrameLayout budgetLayout()
{
    ReportFrameLayout layout;
    layout.objectName = QStringLiteral("Budget");
    layout.title = QStringLiteral("Dynamic Budget");
    layout.size = {720, 400};
    layout.minimum = {600, 360};
    layout.columns = kBudgetColumns;
    layout.headings = QStringLiteral("Account\tTitle\t \t \t \t \t ");
    // The account column gets no width, yet its cell stays in the row: budgetPages reads it to
    // place a rule, and the title takes the first visible column.
    layout.widths = QStringLiteral("0%,25%,15%,15%,15%,15%,15%");
    layout.entity = {95, 14, 350, 18};
    layout.entityName = QStringLiteral("EntityField");
    layout.entityAccessible = QStringLiteral("Business name");
    layout.caption = {95, 38, 430, 18};
    layout.captionName = QStringLiteral("ReportName");
    layout.captionAccessible = QStringLiteral("Report caption");
    layout.list = {0, 70, 720, 305};
    layout.exportButton = {568, 378, 60, 18};
    layout.exportName = QStringLiteral("ExportButton");
    layout.printButton = {640, 378, 60, 18};
    layout.printName = QStringLiteral("PrintButton");
    return layout;
}

QColor stripe(int row)
{
    return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
}

} // namespace

Budget::Budget() : ReportFrame(budgetLayout())
{
    ReportTable* list = Statement();
    list->setObjectName(QStringLiteral("Statement"));
    list->setAccessibleName(QStringLiteral("Dynamic budget"));
    // Columns 2 to 6 are the five amounts, after account and title.
    for (int column = 2; column <= 6; ++column)
        list->setColumnAlignmentOffset(column, -25);
    // Stripes by row index, below the last row too; a cell that begins
    // with "(" is drawn red.  Heading clicks never reorder the report.
    list->model().background = [](int row, int, const QString&) { return stripe(row); };
    list->emptyRowColor = [](int row) { return stripe(row); };
    list->model().foreground = [](int, int, const QString& text) {
        return text.startsWith(u'(') ? QColor(255, 0, 0) : QColor(0, 0, 0);
    };
    list->sortAllowed = [](int) { return false; };
    registerFileCommands();
}

void Budget::printReport()
{
    BudgetPrint input;
    input.entity = EntityField()->text();
    input.caption = ReportName()->text();
    input.rows = Statement()->model().rows();
    // The lambda refers to the local input, so the pages must be made before this method returns.
    printReportJob(PrintStart::Dialog, QStringLiteral("Times"),
                   [&input](const PageMetrics& metrics) { return budgetPages(input, metrics); });
}

void Budget::exportReport(const QString& suggestedName)
{
    // An empty path ends the export with nothing written.
    const QString path = chooseExportPath(suggestedName);
    if (path.isEmpty())
        return;
    writeExport(path, exportLines(Statement()->model().rows(), kBudgetColumns));
}

} // namespace vostan
