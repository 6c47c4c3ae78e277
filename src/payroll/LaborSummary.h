#pragma once
// The "Hours on Jobs" window: per employee, the hours on the item lines
// posted to one labor revenue account within a date range, as the "Job
// Hours..." command works them out after asking with the "Query" dialog.
#include "payroll/JobHours.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace vostan {

class LaborSummary : public QWidget, public OneInstance<LaborSummary> {
    Q_OBJECT
public:
    QTableWidget* ListBox1() const { return m_list; }
    QLabel* StaticText1() const { return m_heading; }

    // Asks for the query and shows its report.  A cancelled query leaves
    // the window as it was; each run replaces the rows of the one before.
    void volumeStats();
    // Shows the report of a query over the main window's invoices, folios
    // and purchases under the heading of the period's end.
    void showReport(const JobHoursQuery& query, const QDate& periodEnd);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class OneInstance<LaborSummary>;
    // The first reach shows the window.
    static void openInstance(LaborSummary& window) { window.show(); }

    LaborSummary();
    void ListBox1_Open();
    void addRow(const JobHoursLine& line);

    QTableWidget* m_list = nullptr;
    QLabel* m_heading = nullptr;
};

// The query the dialog's controls hold: the account, the range box and the
// two dates read as dates (one that does not read leaves its bound open).
JobHoursQuery laborQuery(const QString& account, bool rangeOn, const QString& from,
                         const QString& to);

} // namespace vostan
