#include "payroll/PayReport.h"

#include "ledger/UpDownArrows.h"
#include "payroll/PayrollJournalReport.h"
#include "platform/ControlLocks.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportTable.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>

namespace vostan {
namespace {
QPointer<PayReport> g_window;

const QColor kEvenRow(242, 234, 211);
const int kShares[13] = {9, 22, 5, 8, 6, 6, 6, 6, 6, 6, 6, 8, 6};
const QColor kOddRow(255, 255, 255);
} // namespace

PayReport& PayReport::instance()
{
    if (!g_window)
        g_window = new PayReport;
    return *g_window;
}

PayReport* PayReport::current()
{
    return g_window.data();
}

PayReport::PayReport()
    : PayrollReportFrame(QStringLiteral("PayReport"), QStringLiteral("Payroll Report"), 13,
                         QSize(760, 400), QSize(720, 360), QColor(214, 221, 229))
{
    ReportTable* records = list();
    records->setObjectName(QStringLiteral("Records"));
    records->setHeading(QStringLiteral("Date\tName\tRef\tGross\tFederal\tFICA\tMedicare\tState\tBen"
                                       "efits\tAdvances\tEIC\tNet\tNonTax"));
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
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setAccessibleName(QStringLiteral("Text size"));
    m_arrows->setGeometry(727, 26, 13, 23);
    locks()->lock(m_arrows, platform::kLockRight | platform::kLockTop);
    connect(m_arrows, &UpDownArrows::Up, this, &PayReport::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &PayReport::UpDownArrows1_Down);

    Records_Open();
    records->viewport()->installEventFilter(this);
    fitColumns();
}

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
    QStringList widths;
    for (int column = 0; column < 13; ++column) {
        int needed = headings.horizontalAdvance(records->model().headings().value(column));
        for (const QStringList& line : lines)
            needed = std::max(needed, cells.horizontalAdvance(line.value(column)));
        widths << QString::number(std::max(kShares[column] * total / 100, needed + 14));
    }
    records->setColumnWidths(widths.join(u','));
}

void PayReport::Records_Open()
{
    openReportList(*list(), 12);
    for (int column = 3; column <= 11; ++column)
        list()->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void PayReport::changeTextSize(int step)
{
    ReportTable* records = list();
    const int size = std::max(6, (records->textSize() > 0 ? records->textSize() : 12) + step);
    records->setTextSize(size);
    records->setDefaultRowHeight(size + (size + 1) / 2);
    fitColumns();
}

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

void PayReport::printReport() {}

QString PayReport::fixedFormat(const QString& cell)
{
    return reportFixedFormat(cell, QString());
}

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
