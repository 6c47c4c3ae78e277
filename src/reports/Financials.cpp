/*
 * Builds a report window around a five-column table and carries out its print, export, copy and
 * close commands. The constructor creates the controls, places them, registers the menu handlers
 * and prepares the table; the reports then fill in the captions and cells from outside. Printing,
 * exporting and copying all read the rows now in the table's model, so they give what the window
 * holds at that moment. Buttons and menu commands end in the same methods, and TheReport serves as
 * print input, suggested file name and key to the amount columns.
 */
#include "reports/Financials.h"
#include "core/FsPath.h"
#include "dialogs/DialogFonts.h"

#include "books/LedgerData.h"
#include "core/Text.h"
#include "ledger/ControlClasses.h"
#include "platform/ControlLocks.h"
#include "platform/WindowKeys.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportHost.h"
#include "reports/ReportPages.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace vostan {
namespace {
}

Financials::Financials() : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // Closing destroys the window, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Financials"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMenuBar(Menu::instance().createBar(this));
    m_content = new ReportContent(this);
    m_content->setObjectName(QStringLiteral("FinancialsContent"));
    m_content->setMinimumSize(600, 360);
    m_content->setMaximumSize(2000, 32000);
    m_content->resize(720, 400);
    setCentralWidget(m_content);
    QWidget* content = m_content;

    m_canvas = new ReportCanvas(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    // The logo path is looked up on each call instead of being stored, so it follows the ledger
    // the host currently has. Without a ledger the path is empty.
    m_canvas->logoFile = [] {
        const LedgerData* ledger = ReportHost::instance().ledgerData();
        return ledger ? ledger->LogoFile : QString();
    };
    m_entityField = new ValueLabel(QString(), content);
    m_entityField->setObjectName(QStringLiteral("EntityField"));
    m_entityField->setAccessibleName(QStringLiteral("Business name"));
    m_reportName = new ValueLabel(QString(), content);
    m_reportName->setObjectName(QStringLiteral("ReportName"));
    m_reportName->setAccessibleName(QStringLiteral("Report caption"));

    m_statement = new ReportTable(5, content);
    m_statement->setObjectName(QStringLiteral("Statement"));
    m_statement->setAccessibleName(QStringLiteral("Statement"));
    m_statement->setHeading(QStringLiteral("Account\tTitle\t \t \t "));
    // The widths follow the column order and add up to 100: 12 + 34 + 3 x 18.
    m_statement->setColumnWidths(QStringLiteral("12%,34%,18%,18%,18%"));
    m_statement->sortAllowed = [this](int column) { return Statement_SortColumn(column); };
    // Statement_CellTextPaint: a cell that begins with "(" is drawn red.
    m_statement->model().foreground = [](int, int, const QString& text) {
        // A default QColor is invalid rather than black, which tells "no colour of its own" apart
        // from a real colour.
        return isNegativeCell(text) ? QColor(255, 0, 0) : QColor();
    };

    QFont small = content->font();
    small = smallerFont(small);
    m_exportButton = new QPushButton(QStringLiteral("Export..."), content);
    m_exportButton->setObjectName(QStringLiteral("ExportButton"));
    m_exportButton->setFont(small);
    m_printButton = new QPushButton(QStringLiteral("Print..."), content);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_printButton->setFont(small);
    // Passing this as the context object ends the connection when the window is destroyed.
    connect(m_exportButton, &QPushButton::clicked, this, [this] { ExportButton_Action(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { PrintButton_Action(); });
    setTabOrder(m_statement, m_exportButton);
    setTabOrder(m_exportButton, m_printButton);

    // Every control must exist by now, because placeControls uses all their pointers.
    placeControls();
    // The menu bar takes its height from the window, so it is added to leave the content its 400.
    resize(720, 400 + menuBar()->sizeHint().height());
    registerMenuHandlers();
    Statement_Open();
}

Financials::~Financials() = default;

void Financials::Statement_Open()
{
    openReportList(*m_statement, 13);
    // Columns count from 0, so these are the three amount columns after account and title.
    for (int column = 2; column <= 4; ++column)
        m_statement->setColumnAlignmentOffset(column, -25);
}

bool Financials::Statement_SortColumn(int column) const
{
    return sortForReport && column == 1;
}

void Financials::placeControls()
{
    // Placed for a content of 720 x 400; the locks keep them there when the
    // window is resized.
    using namespace platform;
    const Locks topLeft = kLockLeft | kLockTop;
    const Locks bottomRight = kLockRight | kLockBottom;
    // The rectangles below only fit this size. The Print button ends at 640 + 60 = 700, 20 short
    // of the right edge, and at 378 + 18 = 396, 4 above the bottom; the table ends at 375, just
    // above the buttons.
    m_content->resize(720, 400);
    m_locks = new ControlLocks(m_content);
    const auto place = [this](QWidget* control, QRect rect, Locks locks) {
        control->setGeometry(rect);
        m_locks->lock(control, locks);
    };
    place(m_canvas, {13, 13, 46, 46}, topLeft);
    place(m_entityField, {95, 13, 350, 20}, topLeft);
    place(m_reportName, {95, 40, 430, 20}, topLeft);
    place(m_statement, {0, 70, 720, 305}, kLockAllEdges);
    place(m_exportButton, {568, 378, 60, 18}, bottomRight);
    place(m_printButton, {640, 378, 60, 18}, bottomRight);
}

void Financials::closeEvent(QCloseEvent* event)
{
    // _FileClose_Action also passes through here, since close() sends this event. The event is
    // accepted without conditions, so the window never refuses to close.
    enableSaveItemsAfterReport();
    event->accept();
}

// ---------------------------------------------------------------------------
// Printing

void Financials::printReport()
{
    StatementPrint input;
    input.entity = m_entityField->text();
    input.caption = m_reportName->text();
    input.theReport = TheReport;
    input.rows = m_statement->model().rows();
    // The page function refers to the local input, so it has to be called before this method
    // returns. The pages are computed from the metrics it is handed, not from the window's size.
    printReportJob(PrintStart::Dialog, QStringLiteral("Times"),
                   [&input](const PageMetrics& metrics) { return statementPages(input, metrics); });
}

// ---------------------------------------------------------------------------
// Copy and export

QString Financials::fixedFormat(const QString& cell)
{
    return statementFixedFormat(cell, ReportHost::instance().currencySynbol());
}

QString Financials::copyText() const
{
    // Which columns hold amounts depends on the report, so TheReport must match the rows in the
    // table.
    return statementCopyText(m_statement->model().rows(), statementAmountColumns(TheReport),
                             ReportHost::instance().currencySynbol());
}

void Financials::exportReport(const QString& suggestedName)
{
    const QString path = chooseExportFile(this, QString(), exportFileName(suggestedName));
    // The query dialog is closed before the path is tested, so it goes away even when no file was
    // chosen.
    ReportHost::instance().closeQueryDialog();
    // An empty path means no file was chosen; the title and Document then keep their earlier
    // values.
    if (path.isEmpty())
        return;
    setWindowTitle(readablePath(fsFileName(path)));
    Document = path;
    // The 5 must agree with the column count given to the ReportTable in the constructor.
    writeExportFile(this, path, exportLines(m_statement->model().rows(), 5));
}

// ---------------------------------------------------------------------------
// Menus

void Financials::registerMenuHandlers()
{
    // The names must match those of the menu items exactly, as they are the only link between an
    // item and its handler.
    addMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("FileExport"), [this] { return _FileExport_Action(); });
    addMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

void Financials::EnableMenuItems()
{
    enableReportMenuItems();
}

bool Financials::_FilePrint_Action()
{
    printReport();
    return true;
}

bool Financials::_FileExport_Action()
{
    exportReport(TheReport);
    return true;
}

bool Financials::_EditCopy_Action()
{
    QApplication::clipboard()->setText(copyText());
    return true;
}

bool Financials::_FilePageSetup_Action()
{
    ReportHost::instance().PgSetup();
    return true;
}

bool Financials::_FileClose_Action()
{
    // Qt defers the deletion requested by WA_DeleteOnClose to the event loop, so this method can
    // still return normally.
    close();
    return true;
}

} // namespace vostan
