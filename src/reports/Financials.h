#pragma once
// The statement window: the five-column output of the statements and
// summaries.  There is at most one; Financials::instance() returns it,
// creating it hidden when none is open.  The reports write every cell as
// finished text; the window shows, prints, exports and copies them.
#include "app/Menu.h"
#include "platform/OneInstance.h"

#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace vostan {

struct LedgerData;
namespace platform {
class ControlLocks;
}

class ReportCanvas;
class ReportContent;
class ReportTable;

class Financials : public QMainWindow, public MenuHandlerHost, public OneInstance<Financials> {
    Q_OBJECT
public:
    ~Financials() override;

    // Properties.
    QString TheReport;
    QString Document; // the file last exported to
    bool sortForReport = false;

    // Controls.
    ReportCanvas* Canvas1() const { return m_canvas; }
    QLabel* EntityField() const { return m_entityField; }
    QLabel* ReportName() const { return m_reportName; }
    ReportTable* Statement() const { return m_statement; }
    QPushButton* ExportButton() const { return m_exportButton; }
    QPushButton* PrintButton() const { return m_printButton; }

    // Print, export and copy.
    void printReport();
    void exportReport(const QString& suggestedName);
    static QString fixedFormat(const QString& cell);
    // The clipboard text Edit > Copy puts there.
    QString copyText() const;

    // Menu commands this window answers while it is the front window (its
    // handlers are registered under the items' names).
    void EnableMenuItems() override;
    bool _FilePrint_Action();
    bool _FileExport_Action();
    bool _EditCopy_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();

    void PrintButton_Action() { printReport(); }
    void ExportButton_Action() { exportReport(TheReport); }
    // Whether the list may sort by this column now: only column 1, and only
    // while a report holds sortForReport.
    bool Statement_SortColumn(int column) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<Financials>;
    Financials();
    void Statement_Open();
    void placeControls();
    void registerMenuHandlers();

    ReportContent* m_content = nullptr;
    platform::ControlLocks* m_locks = nullptr;

    ReportCanvas* m_canvas = nullptr;
    QLabel* m_entityField = nullptr;
    QLabel* m_reportName = nullptr;
    ReportTable* m_statement = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};

// Reports > Sales Tax, the main window's command: refuses books with no
// transactions, asks for the period (the year the books remember) and fills
// the statement window with the sales tax report; the dialog and messages
// are shown over mainWindow.
void salesTax(LedgerData& ledger, QWidget* mainWindow);
// Reports > Income Statement, the main window's command: as salesTax, for
// the income statement.  reportRows is the main window's work list of
// report rows, left empty.
void incomeStatement(LedgerData& data, QStringList& reportRows, QWidget* mainWindow);
// Reports > Accounts Receivable and Accounts Payable, the main window's
// commands: refuse books without the accounts of their forms, ask for the
// options and show the summary (and the statements) or one name's listing.
// reportRows is the main window's work list of report rows, left empty.
void accountsReceivable(LedgerData& books, QStringList& reportRows, QWidget* mainWindow);
void accountsPayable(LedgerData& books, QStringList& reportRows, QWidget* mainWindow);
// Reports > Trial Balance and Balance Sheet, the main window's commands:
// refuse books with no transactions, ask for the period (the year the books
// remember) and fill the statement window.  reportRows is the main window's
// work list of report rows, left empty.
void trialBalance(LedgerData& books, QStringList& reportRows, QWidget* mainWindow);
void balanceSheet(LedgerData& books, QStringList& reportRows, QWidget* mainWindow);
// Reports > Bank Reconcilement, the main window's command: the uncleared
// bank rows and the balances in the statement window; books with an empty
// bank journal are refused.
void bankReconcilement(const LedgerData& books, QWidget* mainWindow);

} // namespace vostan
