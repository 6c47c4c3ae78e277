/*
 * Shows the month-to-month rows in a report frame and lets the user copy, export, print or open
 * them. The constructor passes a fixed layout to the base frame, then gives the list its colour
 * and sort rules. The list's model is the one source of data: copying, exporting, printing and
 * double-clicking each read its rows when they run, and nothing is cached here. A double-click
 * turns the row into an entry request, looks it up in the books, closes this window and hands the
 * entry to the report host for editing.
 */
#include "reports/MonthlyWindow.h"

#include "app/PageSetup.h"
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "platform/Printing.h"
#include "reports/BudgetPages.h"
#include "reports/MonthToMonth.h"
#include "reports/PostedEntryLookup.h"
#include "reports/ReportChrome.h"
#include "reports/ReportHost.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <cmath>

namespace vostan {
namespace {

ReportFrameLayout monthlyWindowLayout()
{
    ReportFrameLayout layout;
    layout.objectName = QStringLiteral("MonthlyWindow");
    layout.size = {800, 400};
    layout.minimum = {800, 360};
    layout.columns = kMonthColumns;
    layout.headings = monthToMonthHeadings().join(u'\t');
    // The first column is wide enough for the longest total caption
    // ("Operating Expenses"); the other thirteen share the rest.
    QStringList widths{QStringLiteral("17%")};
    // Column 0 has its 17% already, so the loop starts at 1. Each further column gets 83 / 13,
    // written as "6.385%"; thirteen of them and the first come to 100.005%, a rounding excess of a
    // few thousandths.
    for (int column = 1; column < kMonthColumns; ++column)
        widths << QString::number(83.0 / 13, 'f', 3) + u'%';
    layout.widths = widths.join(u',');
    layout.entity = {95, 13, 300, 20};
    layout.entityName = QStringLiteral("StaticText2");
    layout.entityAccessible = QStringLiteral("Report caption");
    layout.caption = {95, 40, 300, 20};
    layout.captionName = QStringLiteral("QueryDef");
    layout.captionAccessible = QStringLiteral("Accounts shown");
    layout.list = {0, 70, 800, 305};
    layout.arrows = QRect(767, 26, 13, 23);
    layout.exportButton = {648, 378, 60, 18};
    layout.exportName = QStringLiteral("BevelButton2");
    layout.printButton = {720, 378, 60, 18};
    layout.printName = QStringLiteral("BevelButton1");
    return layout;
}

} // namespace

MonthlyWindow::MonthlyWindow() : ReportFrame(monthlyWindowLayout())
{
    ReportTable* list = Monthly();
    list->setObjectName(QStringLiteral("Monthly"));
    list->setAccessibleName(QStringLiteral("Month to month"));
    for (int column = 1; column < kMonthColumns; ++column)
        list->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // The total test comes first and reads column 0 whichever cell is being coloured, so a total
    // row is green across its whole width and wins over the stripes. Other rows alternate by row
    // index: row 0 is beige, row 1 white.
    list->model().background = [list](int row, int, const QString&) {
        if (isMonthSubtotal(list->Cell(row, 0)))
            return QColor(205, 245, 205);
        return row % 2 == 0 ? QColor(242, 231, 211) : QColor(255, 255, 255);
    };
    list->emptyRowColor = [](int) { return QColor(255, 255, 255); };
    // Works from the cell's text, not from a stored number: a text that plainValue reads as below
    // zero turns red, and zero stays black.
    list->model().foreground = [](int, int, const QString& text) {
        return plainValue(text) < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    };
    // A heading click sorts by the account column only.
    list->sortAllowed = [](int column) { return column == 0; };
    list->setHeadingSort(true);
    connect(list, &ReportTable::DoubleClick, this, [this] { Monthly_DoubleClick(); });

    registerFileCommands();
    addMenuHandler(QStringLiteral("EditCopy"), [this] {
        QApplication::clipboard()->setText(copyText());
        return true;
    });
}

void MonthlyWindow::EnableMenuItems()
{
    // The base class sets its own items first; Copy is then added on top.
    ReportFrame::EnableMenuItems();
    enableMenuItem(QStringLiteral("EditCopy"));
}

QString MonthlyWindow::copyText() const
{
    return monthCopyText(Monthly()->model().rows());
}

void MonthlyWindow::exportReport(const QString& suggestedName)
{
    const QString path = chooseExportPath(suggestedName);
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    writeExport(path, monthExportLines(Monthly()->model().rows()));
}

void MonthlyWindow::printReport()
{
    // Every printout starts from a landscape setup of its own, which the
    // user may adjust for this printout only.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(localePaper()));
    printer.setPageOrientation(QPageLayout::Landscape);
    platform::Printing& printing = platform::Printing::instance();
    // Page setup runs before the paint rectangle is read below, so margins or paper changed there
    // count in the page origin.
    printing.pageSetup(printer, this);
    PageMetrics metrics;
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    // The origin offset is the margin in whole points with its sign turned: a left margin of 18.7
    // points is floored to 18 and stored as -18.
    metrics.pageLeft = -static_cast<int>(std::floor(area.left()));
    metrics.pageTop = -static_cast<int>(std::floor(area.top()));
    if (!printing.begin(printer, this))
        return;
    // At 72 dots per inch one painter unit is one point, the unit of the page rectangles used
    // here. It has to be set before the painter begins, and before the font is measured against
    // the printer.
    printer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QFont font = printFont(QStringLiteral("Helvetica Neue"), 8);
    painter.setFont(font);
    // Measured for the printer rather than the screen, so line heights and text widths agree with
    // what the painter draws.
    const QFontMetricsF fontMetrics(font, &printer);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    metrics.printableHeight = static_cast<int>(std::floor(printable.height()));
    metrics.lineHeight = fontMetrics.height();
    // The function holds a reference to the local fontMetrics, so metrics must not be used after
    // this method returns. Laying out and rendering both finish before that.
    metrics.textWidth = [&fontMetrics](const QString& text) {
        return fontMetrics.horizontalAdvance(text);
    };
    MonthToMonthPrint input;
    input.caption = StaticText2()->text();
    input.kind = QueryDef()->text();
    input.rows = Monthly()->model().rows();
    input.printableWidth = std::floor(printable.width());
    renderDocument(painter, printer, monthToMonthPages(input, metrics));
    painter.end();
}

void MonthlyWindow::Monthly_DoubleClick()
{
    const int row = Monthly()->ListIndex();
    // Covers both no selection, a negative index, and an index past the last row, since the row is
    // fetched by position just below.
    if (row < 0 || row >= Monthly()->RowCount())
        return;
    const QStringList cells = Monthly()->model().rows()[row];
    const QString label = cells.value(0);
    if (isMonthSubtotal(label))
        return;
    // The cells are read by fixed position: 0 date, 1 description, 2 reference, 4 and 5 the two
    // amounts, 6 the journal word. A change in the column order of the rows has to be followed
    // here.
    EntryRequest request;
    request.date = label;
    request.description = cells.value(1);
    request.reference = cells.value(2);
    request.journalWord = cells.value(6);
    // Bank entries are told apart by amount as well. With cell 4 empty and cell 5 holding
    // "120.00", the amount is "120.00"; when cell 4 has text, cell 5 is not looked at.
    if (request.journalWord.compare(u"Bank", Qt::CaseInsensitive) == 0)
        request.amount = !cells.value(4).isEmpty() ? cells.value(4) : cells.value(5);
    ReportHost& host = ReportHost::instance();
    const LedgerData* ledger = host.ledgerData();
    if (!ledger)
        return;
    const std::optional<PostedLine> found = findPostedEntry(*ledger, request);
    if (!found)
        return;
    // Tests the journal the entry was found in, not the row's word: a "Bank" row found in the
    // general journal selects no bank row.
    if (found->journal == JournalKind::Cash)
        host.selectBankRow(found->row);
    // The window closes before the editor opens. What follows uses just local copies and the host,
    // so it doesn't depend on the window's contents.
    close();
    host.editTransaction(request.journalWord, found->row, request.date, request.reference,
                         found->journal);
}

void MonthlyWindow::closeEvent(QCloseEvent* event)
{
    // Closing the report also closes the query dialog, including when a double-click closes the
    // window.
    ReportHost::instance().closeQueryDialog();
    ReportFrame::closeEvent(event);
}

} // namespace vostan
