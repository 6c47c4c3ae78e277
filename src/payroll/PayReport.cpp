/*
 * Shows a finished payroll report in a list of 13 columns and lets the user resize its text,
 * print, copy or export it, or go from a line to its paycheck. showReport fills the window, and
 * printing, copying and exporting all work from the rows it then holds. Column widths depend on
 * the texts, the font and the list's width, so fitColumns runs again after a change to any of
 * these. The window title also steers behaviour, since the menu commands on offer are chosen by
 * it.
 */
#include "payroll/PayReport.h"

#include "books/LedgerData.h"
#include "core/Text.h"
#include "ledger/OpenLedger.h"
#include "ledger/UpDownArrows.h"
#include "payroll/PayReportPrinting.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollJournalReport.h"
#include "platform/ControlLocks.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <algorithm>
#include <array>

namespace vostan {
namespace {

const QColor kEvenRow(242, 234, 211);
// Column widths in percent of the list, in heading order; they add up to 100.
const int kShares[13] = {9, 22, 5, 8, 6, 6, 6, 6, 6, 6, 6, 8, 6};
const QColor kOddRow(255, 255, 255);
} // namespace

PayReport::PayReport()
    : PayrollReportFrame(QStringLiteral("PayReport"), QStringLiteral("Payroll Report"), 13,
                         QSize(760, 400), QSize(720, 360), QColor(214, 221, 229))
{
    ReportTable* records = list();
    records->setObjectName(QStringLiteral("Records"));
    records->setHeading(QStringLiteral("Date\tName\tRef\tGross\tFederal\tFICA\tMedicare\tState\tBen"
                                       "efits\tAdvances\tEIC\tNet\tNonTax"));
    // With both bars always shown, the viewport keeps its width when rows or column widths change,
    // so fitColumns measures against a steady figure.
    records->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    records->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Beige and white rows with black text in either appearance, the empty
    // area below the last row included.
    records->model().background = [](int row, int, const QString&) {
        return row % 2 == 0 ? kEvenRow : kOddRow;
    };
    records->model().foreground = [](int, int, const QString&) { return QColor(0, 0, 0); };
    records->emptyRowColor = [](int row) { return row % 2 == 0 ? kEvenRow : kOddRow; };

    m_arrows = new UpDownArrows(content());
    m_arrows->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setAccessibleName(QStringLiteral("Text size"));
    m_arrows->setGeometry(727, 26, 13, 23);
    locks()->lock(m_arrows, platform::kLockRight | platform::kLockTop);
    connect(m_arrows, &UpDownArrows::Up, this, &PayReport::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &PayReport::UpDownArrows1_Down);

    // The list is set up before the first fitColumns, which measures its font and headings.
    Records_Open();
    registerCommands();
    connect(records, &ReportTable::DoubleClick, this, &PayReport::Records_DoubleClick);
    records->viewport()->installEventFilter(this);
    fitColumns();
}

// Refits the columns whenever the list's visible area changes size. The event still goes on to the
// base class, so the list handles its own resize as usual.
bool PayReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list()->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return PayrollReportFrame::eventFilter(watched, event);
}

void PayReport::fitColumns()
{
    ReportTable* records = list();
    const QFontMetrics cells(records->font());
    const QFontMetrics headings(records->horizontalHeader()->font());
    const int total = records->viewport()->width();
    const QList<QStringList>& lines = records->model().rows();
    std::array<int, 13> needs{};
    for (int column = 0; column < 13; ++column) {
        // A column needs the width of its heading or its widest cell, whichever is larger, plus 14
        // pixels. Missing cells in a short row count as empty.
        int needed = headings.horizontalAdvance(records->model().headings().value(column));
        for (const QStringList& line : lines)
            needed = std::max(needed, cells.horizontalAdvance(line.value(column)));
        needs[static_cast<size_t>(column)] = needed + 14;
    }
    // A column whose share is narrower than its texts takes their width; the
    // others share what is left, so the columns fill the list and no more.
    // Were each column the larger of its share of the whole list and its
    // need, the columns would always overrun the list, and the window, grown
    // to show them, would give the shares more room again without end.
    std::array<bool, 13> atNeed{};
    int rest = total;
    // Each pass tests the open columns against the same remainder and fixes those that fall short
    // at their need. With 700 pixels, Date's share is 63; if it needs 80 it is fixed, leaving 620
    // pixels for 91 shares, and Name is then tested at 22 * 620 / 91 = 149. A fixed column takes
    // more than its share, so the room per share only shrinks and none has to be reopened. Every
    // further pass has fixed at least one column, so the loop ends.
    for (bool settled = false; !settled;) {
        settled = true;
        rest = total;
        int shares = 0;
        for (size_t column = 0; column < 13; ++column) {
            if (atNeed[column])
                rest -= needs[column];
            else
                shares += kShares[column];
        }
        for (size_t column = 0; column < 13 && shares > 0; ++column) {
            if (!atNeed[column] && kShares[column] * std::max(0, rest) / shares < needs[column]) {
                atNeed[column] = true;
                settled = false;
            }
        }
        // Every column is fixed at its need, so nothing is left to share and the division below
        // would be by zero.
        if (shares == 0)
            break;
        if (settled) {
            // What is left is shared out below.
            rest = std::max(0, rest) * 100 / shares;
        }
    }
    QStringList widths;
    for (size_t column = 0; column < 13; ++column)
        widths << QString::number(
            atNeed[column] ? needs[column] : std::max(needs[column], kShares[column] * rest / 100));
    records->setColumnWidths(widths.join(u','));
}

void PayReport::Records_Open()
{
    // Columns count from 0, so 3 to 11 run from Gross to Net. The text size is read back from the
    // list so that the arrows step from the size really in use.
    openReportList(*list(), 12);
    m_textSize = list()->textSize();
    for (int column = 3; column <= 11; ++column)
        list()->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void PayReport::changeTextSize(int step)
{
    // No bound either way; the list shows at least a one-point font.
    m_textSize += step;
    list()->setTextSize(std::max(1, m_textSize));
    fitColumns();
    update();
}

// A name or title the report leaves unset keeps the window's present one, while TheReport and the
// rows are always replaced. The fit comes last because it measures the new rows.
void PayReport::showReport(const PayrollReport& report)
{
    if (report.ReportName)
        ReportName()->setText(*report.ReportName);
    TheReport = report.TheReport;
    if (report.title)
        setWindowTitle(*report.title);
    list()->DeleteAllRows();
    list()->AddRows(report.lines);
    fitColumns();
}

void PayReport::printReport()
{
    PayReportPrint input;
    input.entity = EntityField()->text();
    input.caption = ReportName()->text();
    input.theReport = TheReport;
    input.rows = rows();
    // The page builder refers to input rather than copying it, so input has to live for as long as
    // the builder may be called.
    printReportJob(PrintStart::Dialog, QStringLiteral("Times"),
                   [&input](const PageMetrics& metrics) { return payReportPages(input, metrics); });
}

void PayReport::registerCommands()
{
    // The commands that start another payroll report close this window
    // first, so that a new report fills a new window.
    const auto closingThen = [this](const QString& item) {
        addMenuHandler(item, [this, item] {
            close();
            runMainCommand(item);
            return false;
        });
    };
    closingThen(QStringLiteral("PayrollEmployees"));
    closingThen(QStringLiteral("PayrollJournal"));
    closingThen(QStringLiteral("PayrollQuarterly"));
    // Posting a month starts no new report, so this window stays open.
    addMenuHandler(QStringLiteral("PayrollPostMonth"), [] {
        runMainCommand(QStringLiteral("PayrollPostMonth"));
        return false;
    });
    addMenuHandler(QStringLiteral("FileSave"), [] {
        saveOpenLedger(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] {
        saveOpenLedger(true);
        return true;
    });
}

// A title other than the two tested here leaves only Close enabled by this method. Whoever sets a
// title through showReport therefore also decides the commands.
void PayReport::EnableMenuItems()
{
    enableMenuItem(QStringLiteral("FileClose"));
    if (sameText(windowTitle(), u"Payroll Report")) {
        for (const char* item : {"FileExport", "FilePageSetup", "FilePrint", "EditCopy"})
            enableMenuItem(QString::fromUtf8(item));
    }
    if (sameText(windowTitle(), u"Payroll Journal")) {
        // Books may not be open, so the pointer is tested before it is asked about changes; Save
        // is offered only when there are some.
        if (const LedgerData* books = openBooks(); books && books->contentsChanged())
            enableMenuItem(QStringLiteral("FileSave"));
        for (const char* item : {"FileSaveAs", "FileExport", "ReportPayroll", "PayrollEmployees",
                                 "PayrollJournal", "PayrollQuarterly", "PayrollPostMonth"})
            enableMenuItem(QString::fromUtf8(item));
    }
}

// Finds the paycheck by the line's reference, not its position, and takes the first journal row
// that matches. The search is finished before the window closes, so a line without a match leaves
// the report open, and after the close only local values are used.
void PayReport::Records_DoubleClick()
{
    const int selected = list()->ListIndex();
    if (selected < 0)
        return;
    const QString reference = list()->Cell(selected, 2);
    const PayrollRows journal = payrollJournalRows(openBooksOrNone());
    int row = -1;
    for (int r = 0; r < journal.size() && row < 0; ++r) {
        if (sameText(journal[r].value(2), reference))
            row = r;
    }
    // Summary and totals lines have no reference: they lead to no paycheck.
    if (reference.isEmpty() || row < 0)
        return;
    close();
    if (MainWindowHost* host = MainWindowHost::current())
        host->editPayrollRow(row);
}

QString PayReport::fixedFormat(const QString& cell)
{
    return reportFixedFormat(cell, QString());
}

// Builds tab-separated cells with a carriage return between lines and none after the last. The
// date is copied unchanged, and an empty name or reference becomes one space. Each line gets 13
// cells even if its row is shorter.
QString PayReport::copyText() const
{
    // Only the amount columns are turned into plain numbers: a reference such
    // as 0012 is copied as it stands.
    QStringList lines;
    for (const QStringList& row : rows()) {
        QStringList cells{row.value(0)};
        for (int column = 1; column <= 12; ++column) {
            const QString cell = row.value(column);
            if (column >= 3)
                cells << fixedFormat(cell);
            else
                cells << (cell.isEmpty() ? QStringLiteral(" ") : cell);
        }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\r');
}

QStringList PayReport::exportFileLines() const
{
    return exportLines(rows(), 12);
}

} // namespace vostan
