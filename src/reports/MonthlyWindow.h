#pragma once
// The month-to-month report window: twelve monthly amounts and a year total
// per account and per total row, as moToMo writes them, on
// striped rows with green total rows and red negative amounts.  It prints
// on landscape pages, exports and copies the list, changes its text size,
// sorts by its first column, and opens the posted entry behind a row that
// names one.  There is one; MonthlyWindow::instance() returns it, creating
// it hidden when none is open.
#include "platform/OneInstance.h"
#include "reports/ReportFrame.h"

namespace vostan {

struct LedgerData;

class MonthlyWindow : public ReportFrame, public OneInstance<MonthlyWindow> {
    Q_OBJECT
public:
    // The report's name, the file name the export proposes.
    QString TheReport;

    ReportTable* Monthly() const { return list(); }
    QLabel* StaticText2() const { return entityLabel(); }
    QLabel* QueryDef() const { return captionLabel(); }
    UpDownArrows* UpDownArrows1() const { return arrows(); }
    QPushButton* BevelButton1() const { return printButton(); }
    QPushButton* BevelButton2() const { return exportButton(); }

    void printReport() override;
    void exportReport(const QString& suggestedName) override;
    QString exportName() const override { return TheReport; }
    void PrintReport() { printReport(); }
    // The clipboard text Edit > Copy puts there.
    QString copyText() const;

    void EnableMenuItems() override;
    // Opens the posted entry a selected row names; a total row, no
    // selection, or a row that names no posted entry opens nothing.
    void Monthly_DoubleClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<MonthlyWindow>;
    MonthlyWindow();
};

// The main window's month-to-month report of the kind asked for
// ("IncomeStatement", "BalanceSheet", "All") over the year the books
// remember (this year when none), shown in the month-to-month window.
void moToMo(LedgerData& books, const QString& kind);

} // namespace vostan
