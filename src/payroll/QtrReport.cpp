/*
 * Keeps a finished quarterly payroll report in a list and hands its rows to printing, copying and
 * export. showReport has to run first: it replaces the rows and stores the number of employee
 * lines with them. copyText and confirmSharing depend on that count to tell employee lines from
 * summary lines, so the rows and the count must change together.
 */
#include "payroll/QtrReport.h"

#include "dialogs/PayMessage.h"
#include "payroll/QuarterlyReport.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QLabel>
#include <QPointer>

namespace vostan {
namespace {
}

QtrReport::QtrReport()
    : PayrollReportFrame(QStringLiteral("QtrReport"), QStringLiteral("Payroll Quarterly"), 5,
                         QSize(640, 400), QSize(600, 360), QColor(178, 196, 194))
{
    ReportTable* statement = list();
    statement->setObjectName(QStringLiteral("Statement"));
    // The fifth heading is a single space over a column of width 0%, so four columns are visible.
    statement->setHeading(QStringLiteral("Name\tSSN\tHours\tWages\t "));
    statement->setColumnWidths(QStringLiteral("46%,18%,18%,18%,0%"));
    openReportList(*statement, 11);
    statement->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    statement->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

void QtrReport::showReport(const QuarterlyReport& report)
{
    ReportName()->setText(report.ReportName);
    TheReport = report.TheReport;
    setWindowTitle(QStringLiteral("Payroll Quarterly"));
    list()->DeleteAllRows();
    list()->AddRows(report.lines);
    m_employeeLines = report.employeeLines;
}

void QtrReport::printReport()
{
    QuarterlyPrint input;
    input.entity = EntityField()->text();
    input.caption = ReportName()->text();
    input.lines = rows();
    // The page builder holds input by reference, so it may be called only while this function is
    // still running.
    printReportJob(
        PrintStart::Dialog, QStringLiteral("Times"),
        [&input](const PageMetrics& metrics) { return quarterlyPages(input, metrics); }, nullptr,
        12);
}

QString QtrReport::fixedFormat(const QString& cell)
{
    return reportFixedFormat(cell, QString());
}

QString QtrReport::copyText() const
{
    return quarterlyCopyText(rows(), m_employeeLines);
}

QStringList QtrReport::exportFileLines() const
{
    return exportLines(rows(), 4);
}

bool QtrReport::confirmSharing()
{
    const QList<QStringList> lines = rows();
    bool numbers = false;
    // Row 0 is the report's blank first line, so employee lines start at 1. Summary lines are left
    // out because their cell 1 holds wages. If no employee line has a number, sharing goes ahead
    // without the question.
    for (int row = 1; row <= m_employeeLines && row < lines.size(); ++row)
        numbers = numbers || !lines[row].value(1).isEmpty();
    if (!numbers)
        return true;
    PayMessage& question = PayMessage::instance();
    question.StaticText1()->setText(
        QStringLiteral("This report shows the employees' social security numbers in full."));
    question.StaticText2()->setText(
        QStringLiteral("Anyone who can read the file or the clipboard can read them.  Continue?"));
    question.showModal(this);
    const bool ok = question.ButtonPressed() == QLatin1String("OK");
    question.close();
    return ok;
}

} // namespace vostan
