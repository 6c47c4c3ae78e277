/*
 * Builds the report window and turns what its controls hold into a balance, clipboard text, an
 * export file, printed pages or an opened ledger entry. A filling report puts captions and rows
 * into the labels and the list, and the later operations read them back from there. Setting the
 * window title also sets m_kind through changeEvent; printing, copying and the double-click depend
 * on it, so the title has to come before them. A statement run is held in batchprint, firstone and
 * m_runPrinter: beginStatementRun, then printReceivables for each statement, then endStatementRun,
 * with the window hidden throughout because showing it ends the run.
 */
#include "reports/ReportWindow.h"
#include "core/FsPath.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"

#include "books/LedgerData.h"
#include "platform/ControlLocks.h"
#include "reports/PostedEntryLookup.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportHost.h"
#include "reports/ReportPages.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include "ledger/UpDownArrows.h"
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace vostan {
namespace {

QString todayLong()
{
    // The default locale decides the wording and order of the date that receivables and payables
    // pages carry.
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
}
} // namespace

ReportWindow::ReportWindow() : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // Closing destroys the window together with its rows, so a pointer to it must not be kept
    // across a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMenuBar(Menu::instance().createBar(this));
    m_content = new ReportContent(this);
    m_content->setObjectName(QStringLiteral("ReportContent"));
    m_content->setMinimumSize(640, 360);
    m_content->setMaximumSize(32000, 32000);
    m_content->resize(720, 400);
    setCentralWidget(m_content);
    QWidget* content = m_content;

    m_list = new ReportTable(10, content);
    m_list->setObjectName(QStringLiteral("ReportList"));
    m_list->setAccessibleName(QStringLiteral("Report"));
    m_list->setHeading(
        QStringLiteral("Date\tDescription\tRef\tAcct\tDebit\tCredit\tJnl\tTitle\tJob Memo\tClr"));
    // The first nine widths add up to 100%. The tenth, 0%, hides the Clr column, while its cells
    // stay in the model and still travel with the rows.
    m_list->setColumnWidths(QStringLiteral("11%,24%,7%,7%,13%,13%,7%,10%,8%,0%"));
    // Stripes by row index, green total lines; in the dark appearance the
    // text stays black on the light stripes.
    m_list->model().background = [this](int row, int, const QString&) {
        // The text of column 1 is passed whichever cell is being painted, so a whole row takes one
        // colour.
        return reportRowColor(row, m_list->RowCount(), m_list->Cell(row, 1));
    };
    m_list->model().foreground = [this](int, int, const QString&) {
        return darkAppearance(*this) ? QColor(0, 0, 0) : QColor();
    };
    m_list->emptyRowColor = [this](int row) {
        return reportRowColor(row, m_list->RowCount(), QString());
    };
    // Heading clicks and sorts never reorder a report.
    m_list->sortAllowed = [](int) { return false; };
    connect(m_list, &ReportTable::DoubleClick, this, [this] { ReportList_DoubleClick(); });

    m_canvas = new ReportCanvas(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    // The ledger is asked each time the canvas wants the file, so a change of ledger or logo needs
    // no call here. With no ledger open the name is empty.
    m_canvas->logoFile = [] {
        const LedgerData* ledger = ReportHost::instance().ledgerData();
        return ledger ? ledger->LogoFile : QString();
    };
    m_staticText2 = new ValueLabel(QString(), content);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setAccessibleName(QStringLiteral("Business name"));
    m_queryDef = new ValueLabel(QString(), content);
    m_queryDef->setObjectName(QStringLiteral("QueryDef"));
    m_queryDef->setAccessibleName(QStringLiteral("Report criterion"));
    m_staticText1 = new QLabel(QStringLiteral("Balance:"), content);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cashBalance = new ValueLabel(QStringLiteral("0.00"), content);
    m_cashBalance->setObjectName(QStringLiteral("CashBalance"));
    m_cashBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cashBalance->setAccessibleName(QStringLiteral("Balance"));
    m_staticText1->setBuddy(m_cashBalance);

    m_arrows = new UpDownArrows(content);
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));
    connect(m_arrows, &UpDownArrows::Up, this, [this] { UpDownArrows1_Up(); });
    connect(m_arrows, &UpDownArrows::Down, this, [this] { UpDownArrows1_Down(); });

    QFont small = content->font();
    small = smallerFont(small);
    m_exportButton = new QPushButton(QStringLiteral("Export..."), content);
    m_exportButton->setObjectName(QStringLiteral("ExportButton"));
    m_exportButton->setFont(small);
    m_printButton = new QPushButton(QStringLiteral("Print..."), content);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_printButton->setFont(small);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { ExportButton_Action(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { PrintButton_Action(); });
    // The order the window reads in: the text size above the list, the list,
    // then its buttons below.
    setTabOrder(m_arrows->upButton(), m_arrows->downButton());
    // Each call puts its second widget right after its first, so the pairs form a chain and have
    // to stay in this order.
    setTabOrder(m_arrows->downButton(), m_list);
    setTabOrder(m_list, m_exportButton);
    setTabOrder(m_exportButton, m_printButton);

    // This already passes through changeEvent, so m_kind is derived from "Query" until a report
    // sets its own title.
    setWindowTitle(QStringLiteral("Query"));
    placeControls();
    // The menu bar's height is added so that the content keeps its 400: a bar asking for 24 makes
    // the window 424 high.
    resize(720, 400 + menuBar()->sizeHint().height());
    registerMenuHandlers();
    ReportList_Open();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::ReportList_Open()
{
    openReportList(*m_list, 11);
    // Columns count from 0, so 4 and 5 are Debit and Credit.
    m_list->setColumnAlignment(4, Qt::AlignRight);
    m_list->setColumnAlignment(5, Qt::AlignRight);
}

// Moves the text size by step, 2 or -2 from the arrows. The row height is worked out from the same
// new size, so the two change together: from 12, one Up asks for text of 14 and the row height
// that goes with 14.
void ReportWindow::changeTextSize(int step)
{
    const int size = m_list->textSize() + step;
    m_list->setTextSize(size);
    m_list->setDefaultRowHeight(arrowRowHeight(size));
    update();
}

void ReportWindow::placeControls()
{
    // Placed for a content of 720 x 400; the locks keep them there when the
    // window is resized.
    using namespace platform;
    const Locks topLeft = kLockLeft | kLockTop;
    const Locks topRight = kLockTop | kLockRight;
    const Locks bottomRight = kLockRight | kLockBottom;
    m_content->resize(720, 400);
    m_locks = new ControlLocks(m_content);
    // The control gets its place first and its locks second, so that it is locked where it is
    // meant to stand.
    const auto place = [this](QWidget* control, QRect rect, Locks locks) {
        control->setGeometry(rect);
        m_locks->lock(control, locks);
    };
    // The list ends at 70 + 305 = 375, which leaves a strip of 25 for the buttons at 378. With all
    // four edges locked it is the one control here that grows with the window.
    place(m_list, {0, 70, 720, 305}, kLockAllEdges);
    place(m_canvas, {13, 13, 46, 46}, topLeft);
    place(m_staticText2, {95, 13, 300, 20}, topLeft);
    place(m_queryDef, {95, 40, 300, 20}, topLeft);
    place(m_staticText1, {461, 27, 100, 20}, topRight);
    place(m_cashBalance, {565, 27, 116, 20}, topRight);
    place(m_arrows, {687, 26, 13, 23}, topRight);
    place(m_exportButton, {568, 378, 60, 18}, bottomRight);
    place(m_printButton, {640, 378, 60, 18}, bottomRight);
}

// setWindowTitle delivers this event before it returns, so m_kind is up to date by the caller's
// next statement. While m_renaming is set the kind is left alone; otherwise an exported file's
// name would be taken for a report's title.
void ReportWindow::changeEvent(QEvent* event)
{
    // The title a report gives the window names the report it holds.
    if (event->type() == QEvent::WindowTitleChange && !m_renaming)
        m_kind = reportKindFromTitle(windowTitle());
    QMainWindow::changeEvent(event);
}

// The event also comes when a minimised window is restored. Ending a run that was never begun only
// clears values that are already clear.
void ReportWindow::showEvent(QShowEvent* event)
{
    // A statement run prints with the window hidden; a report that shows
    // the window is no part of one.
    endStatementRun();
    QMainWindow::showEvent(event);
}

// The close is never refused. Accepting it leads to the window's deletion, so the menu items and
// the query dialog are dealt with first.
void ReportWindow::closeEvent(QCloseEvent* event)
{
    enableSaveItemsAfterReport();
    ReportHost::instance().closeQueryDialog();
    event->accept();
}

// ---------------------------------------------------------------------------
// Totals and copy

void ReportWindow::cashTotal()
{
    // The balance is worked out from the rows now in the list, so call this after filling them;
    // rows added later do not change it.
    m_cashBalance->setText(
        cashTotalText(m_list->model().rows(), ReportHost::instance().currencySynbol()));
}

void ReportWindow::jobTotal()
{
    // Writes to the same label as cashTotal, so whichever is called last decides the balance shown
    // and printed.
    m_cashBalance->setText(
        jobTotalText(m_list->model().rows(), ReportHost::instance().currencySynbol()));
}

QString ReportWindow::fixedFormat(const QString& cell)
{
    return reportFixedFormat(cell, ReportHost::instance().currencySynbol());
}

QString ReportWindow::copyText() const
{
    // The amount columns are chosen by m_kind, not by the present title, so a copy made after an
    // export still treats the same columns as amounts.
    return reportCopyText(m_list->model().rows(), reportAmountColumns(m_kind),
                          ReportHost::instance().currencySynbol());
}

// ---------------------------------------------------------------------------
// Export

void ReportWindow::exportQuery(const QString& suggestedName)
{
    const QString path = chooseExportFile(this, QStringLiteral("Save query report as..."),
                                          exportFileName(suggestedName) + QStringLiteral(".txt"));
    // An empty path means no file was chosen; the title and Document then stay as they were.
    if (path.isEmpty())
        return;
    // The flag needs to cover only this one call, since the title event arrives inside it.
    m_renaming = true;
    setWindowTitle(readablePath(fsFileName(path)));
    m_renaming = false;
    Document = path;
    writeExportFile(this, path, exportLines(m_list->model().rows(), 8));
}

// ---------------------------------------------------------------------------
// Printing

void ReportWindow::printDispatch()
{
    // There is no default case: a kind not listed here also leaves the switch and is printed by
    // PrintReport.
    switch (m_kind) {
    case ReportKind::Receivables:
        printReceivables();
        return;
    case ReportKind::Payables:
        printPayables();
        return;
    case ReportKind::InventoryVolume:
        printInventory();
        return;
    case ReportKind::Query:
    case ReportKind::AccountDetail:
    case ReportKind::JobDetail:
        break;
    }
    PrintReport();
}

void ReportWindow::PrintReport()
{
    TransactionPrint input;
    input.entity = m_staticText2->text();
    input.criterion = m_queryDef->text();
    input.balance = m_cashBalance->text();
    input.rows = m_list->model().rows();
    // The layout function holds input by reference, so it may be called only while this method is
    // running. The other print methods share this rule.
    printReportJob(
        PrintStart::Dialog, QStringLiteral("Helvetica Neue"),
        [&input](const PageMetrics& metrics) { return transactionPages(input, metrics); });
}

void ReportWindow::beginStatementRun()
{
    // Clearing the printer makes the run start without the one an earlier run chose.
    batchprint = true;
    firstone = true;
    m_runPrinter.clear();
}

void ReportWindow::endStatementRun()
{
    batchprint = false;
    firstone = false;
    m_runPrinter.clear();
}

// In a run of three statements the first call shows the dialog and fills m_runPrinter, and the
// second and third print to that printer without asking. Outside a run each call shows the dialog.
PrintOutcome ReportWindow::printReceivables()
{
    ReceivablesPrint input;
    input.entity = m_staticText2->text();
    input.customer = m_queryDef->text();
    input.theReport = TheReport;
    input.mailAsStatement = mailAsStatement;
    // With no ledger open, the business data, logo and address keep their defaults and the report
    // is still printed.
    if (const LedgerData* ledger = ReportHost::instance().ledgerData()) {
        input.entityData = ledger->entityData;
        input.logoFile = ledger->LogoFile;
        // The customer's address is looked up in the sales journal only for a statement to be
        // mailed, by the name shown in the criterion label.
        if (mailAsStatement) {
            const MailingAddress address =
                customerAddress(ledger->journal(JournalKind::Sales), input.customer);
            input.street = address.street;
            input.city = address.city;
        }
    }
    input.today = todayLong();
    input.rows = m_list->model().rows();
    const auto layout = [&input](const PageMetrics& metrics) {
        return receivablesPages(input, metrics);
    };

    if (!batchprint)
        return runPrintJob(PrintStart::Dialog, QStringLiteral("Times"), layout);
    if (firstone) {
        // The run's one print dialog; cancelling it, or a printer that cannot
        // be opened, ends the run.
        firstone = false;
        const PrintOutcome outcome =
            runPrintJob(PrintStart::Dialog, QStringLiteral("Times"), layout, &m_runPrinter);
        // With batchprint cleared, another call would count as a single report and show the dialog
        // again, so the caller has to stop its loop on this outcome.
        if (outcome != PrintOutcome::Printed)
            batchprint = false;
        return outcome;
    }
    return runPrintJob(PrintStart::WithoutDialog, QStringLiteral("Times"), layout, &m_runPrinter);
}

void ReportWindow::printPayables()
{
    PayablesPrint input;
    input.entity = m_staticText2->text();
    input.vendor = m_queryDef->text();
    input.today = todayLong();
    input.rows = m_list->model().rows();
    // The dialog is asked for even while batchprint is set; only receivables take part in a
    // statement run.
    printReportJob(PrintStart::Dialog, QStringLiteral("Times"),
                   [&input](const PageMetrics& metrics) { return payablesPages(input, metrics); });
}

void ReportWindow::printInventory()
{
    InventoryPrint input;
    input.entity = m_staticText2->text();
    input.criterion = m_queryDef->text();
    input.rows = m_list->model().rows();
    printReportJob(PrintStart::Dialog, QStringLiteral("Helvetica Neue"),
                   [&input](const PageMetrics& metrics) { return inventoryPages(input, metrics); });
}

// ---------------------------------------------------------------------------
// Opening the posted entry behind a row

void ReportWindow::ReportList_DoubleClick()
{
    // The selected row is used, not the mouse position, because Return and Enter raise the same
    // signal. It is -1 when nothing is selected.
    const int row = m_list->ListIndex();
    if (row < 0 || row >= m_list->RowCount())
        return;
    const std::optional<EntryRequest> request =
        entryRequest(m_list->model().rows()[row], m_kind, m_queryDef->text());
    if (!request)
        return;
    ReportHost& host = ReportHost::instance();
    const LedgerData* ledger = host.ledgerData();
    if (!ledger)
        return;
    // A row that names no posted line (a total, a heading, a blank line, a
    // line since changed in its journal) opens nothing.
    const std::optional<PostedLine> posted = findPostedEntry(*ledger, *request);
    if (!posted)
        return;
    // For a cash line the host's bank row is selected before the edit is requested; lines of other
    // journals go straight to the edit.
    if (posted->journal == JournalKind::Cash)
        host.selectBankRow(posted->row);
    // The row is the line's place in its journal as the lookup found it, not its row in this list;
    // the date and reference come from the request made from the list's row.
    host.editTransaction(request->journalWord, posted->row, request->date, request->reference,
                         posted->journal);
}

// ---------------------------------------------------------------------------
// Menus

void ReportWindow::registerMenuHandlers()
{
    // The names are the keys the commands are found by, so they must match the menu items' names.
    // The handlers return true even when the user cancels the dialog they open.
    addMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("FileExport"), [this] { return _FileExport_Action(); });
    addMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

void ReportWindow::EnableMenuItems()
{
    enableReportMenuItems();
}

bool ReportWindow::_FilePrint_Action()
{
    printDispatch();
    return true;
}

bool ReportWindow::_FileExport_Action()
{
    // The menu command suggests the query dialog's text as the file name, whereas the Export
    // button suggests TheReport.
    exportQuery(ReportHost::instance().queryDialogText());
    return true;
}

bool ReportWindow::_EditCopy_Action()
{
    QApplication::clipboard()->setText(copyText());
    return true;
}

bool ReportWindow::_FilePageSetup_Action()
{
    ReportHost::instance().PgSetup();
    return true;
}

bool ReportWindow::_FileClose_Action()
{
    // Deletion after a close is deferred to the event loop, so the window still exists when this
    // handler returns.
    close();
    return true;
}

} // namespace vostan
