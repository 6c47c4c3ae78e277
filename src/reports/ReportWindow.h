#pragma once
// The transaction report window: the shared output of every report that
// lists journal lines one by one.  There is one; ReportWindow::instance()
// returns it, creating it hidden when none is open.  A report fills it
// (title, captions, headings, rows, balance) and shows it; the window then
// prints, exports, copies, and opens the posted entry behind a row.
//
// The window knows which report it holds from the title the filling report
// gives it ("Accounts Receivable", "Accounts Payable", "Inventory Volume
// Detail", ...).  Printing, copying and the double-click choose by that
// report, which an export that renames the window does not change.
#include "platform/OneInstance.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRows.h"

#include "app/Menu.h"

#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QWidget>

class QPushButton;

namespace vostan {
namespace platform {
class ControlLocks;
}

class ReportCanvas;
class ReportContent;
class ReportTable;
class UpDownArrows;

class ReportWindow : public QMainWindow, public MenuHandlerHost, public OneInstance<ReportWindow> {
    Q_OBJECT
public:
    ~ReportWindow() override;

    // Properties.
    QString Document; // the file last exported to
    QString TheReport;
    bool mailAsStatement = false;
    bool batchprint = false;
    bool firstone = false;

    // The report the window holds, from the title its report gave it.
    ReportKind reportKind() const { return m_kind; }

    // Controls.
    ReportTable* ReportList() const { return m_list; }
    ReportCanvas* Canvas1() const { return m_canvas; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* QueryDef() const { return m_queryDef; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* CashBalance() const { return m_cashBalance; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    QPushButton* ExportButton() const { return m_exportButton; }
    QPushButton* PrintButton() const { return m_printButton; }

    // Operations.
    void cashTotal();
    void PrintReport();
    void exportQuery(const QString& suggestedName);
    void jobTotal();
    static QString fixedFormat(const QString& cell);
    // Prints the receivables list; during a statement run the first job asks
    // for the printer and the later ones use it.  Tells how the job ended.
    PrintOutcome printReceivables();
    void printPayables();
    void printInventory();
    // The clipboard text Edit > Copy puts there.
    QString copyText() const;

    // A statement run of the receivables report: begin sets batchprint and
    // firstone, so that the run shows the print dialog once; end clears both,
    // so that a report printed later asks for its dialog again.
    void beginStatementRun();
    void endStatementRun();

    // Menu commands this window answers while it is the front window (its
    // handlers are registered under the items' names).
    void EnableMenuItems() override;
    bool _FilePrint_Action();
    bool _FileExport_Action();
    bool _EditCopy_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();

    // Event handlers.
    void PrintButton_Action() { printDispatch(); }
    void ExportButton_Action() { exportQuery(TheReport); }
    void UpDownArrows1_Up() { changeTextSize(2); }
    void UpDownArrows1_Down() { changeTextSize(-2); }
    void ReportList_DoubleClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<ReportWindow>;
    ReportWindow();
    void ReportList_Open();
    void placeControls();
    void registerMenuHandlers();

    ReportContent* m_content = nullptr;
    platform::ControlLocks* m_locks = nullptr;
    void printDispatch();
    void changeTextSize(int step);

    ReportKind m_kind = ReportKind::Query;
    bool m_renaming = false; // an export is giving the window the file's name
    QString m_runPrinter;    // the printer the run's dialog chose

    ReportTable* m_list = nullptr;
    ReportCanvas* m_canvas = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLabel* m_queryDef = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_cashBalance = nullptr;
    UpDownArrows* m_arrows = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};

} // namespace vostan
