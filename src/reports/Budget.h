#pragma once
// The dynamic budget report window: the flexible budget report that
// budgetReport writes into it, shown on striped rows in the
// order written, printed and exported as TAB-separated text.  There is one;
// Budget::instance() returns it, creating it hidden when none is open.
#include "platform/OneInstance.h"
#include "reports/ReportFrame.h"

#include <QStringList>

namespace vostan {

struct LedgerData;

class Budget : public ReportFrame, public OneInstance<Budget> {
    Q_OBJECT
public:
    // The report's name, the file name the export proposes.
    QString theReport;

    ReportTable* Statement() const { return list(); }
    QLabel* ReportName() const { return captionLabel(); }
    QLabel* EntityField() const { return entityLabel(); }
    ReportCanvas* Canvas1() const { return canvas(); }
    QPushButton* PrintButton() const { return printButton(); }
    QPushButton* ExportButton() const { return exportButton(); }

    void printReport() override;
    void exportReport(const QString& suggestedName) override;
    QString exportName() const override { return theReport; }

private:
    friend class OneInstance<Budget>;
    Budget();
};

// Reports > Dynamic Budget, the main window's command: refuses books with no
// transactions (and a bank journal without an income-statement row), fills
// the budget window with the report's lines and shows it.  reportRows is the
// main window's work list of report rows, left empty; messages are shown
// over mainWindow.
void budgetReport(const LedgerData& ledger, QStringList& reportRows, QWidget* mainWindow);

} // namespace vostan
