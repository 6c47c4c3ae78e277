#pragma once
// The monthly budget window: the report of one month that
// monthlyBudget writes into it, with each account's annual
// and monthly budget editable in place.  An edit recomputes its line and
// marks the window changed; File > Save, or "Save" when the window closes,
// writes the budgets back into the chart of accounts.  It prints and
// exports what it shows.  There is one; Monthly::instance() returns it,
// creating it hidden when none is open.
#include "platform/OneInstance.h"
#include "reports/ReportFrame.h"

#include <QStringList>

namespace vostan {

struct LedgerData;

class Monthly : public ReportFrame, public OneInstance<Monthly> {
    Q_OBJECT
public:
    ~Monthly() override;

    // The report's name, the file name the export proposes.
    QString theReport;
    // A budget was edited since the window opened or was last saved.
    bool ContentsChanged = false;

    ReportTable* Report() const { return list(); }
    ReportCanvas* Canvas1() const { return canvas(); }
    QLabel* EntityField() const { return entityLabel(); }
    QLabel* ReportName() const { return captionLabel(); }
    QPushButton* BevelButton1() const { return printButton(); }
    QPushButton* BevelButton2() const { return exportButton(); }

    void printReport() override;
    void exportReport(const QString& suggestedName) override;
    QString exportName() const override { return theReport; }

    void EnableMenuItems() override;
    // The budget edit of the cell the user finished editing.
    void Report_CellAction(int row, int column);
    // File > Save: the budgets into the chart, the ledger marked changed.
    bool _FileSave_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<Monthly>;
    Monthly();
    void writeBudgets();
};

// Reports > Monthly Budget, the main window's command: refuses books with no
// transactions, asks for the month (the year the books remember), fills the
// monthly budget window with that month's lines and shows it.  reportRows is
// the main window's work list of report rows, left empty; the dialog and the
// messages are shown over mainWindow.
void monthlyBudget(LedgerData& ledger, QStringList& reportRows, QWidget* mainWindow);

} // namespace vostan
