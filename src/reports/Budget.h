#pragma once
// The dynamic budget report window: the flexible budget report that
// LedgerWindow::budgetReport writes into it, shown on striped rows in the
// order written, printed and exported as TAB-separated text.  There is one;
// Budget::instance() returns it, creating it hidden when none is open.
#include "platform/OneInstance.h"
#include "reports/ReportFrame.h"

namespace vostan {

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

} // namespace vostan
