#pragma once
// Printing queued paychecks: the run shared by the check drawer and the
// "Paychecks to Print" window, and that window itself (created hidden,
// with its own list of the paychecks dropped on it).
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vostan {

class LedgerWindow;
struct PrintQueueItem;

// Prints the paycheck of a queued item: the pay entry with the item's date,
// reference and employee, its year-to-date figures and both pay-advice
// stubs, at the places of the ledger's check and paycheck layouts.  When no
// pay entry matches (it was deleted or changed after it was queued), says
// so and prints nothing.  True when the paycheck was printed; false too
// when the print dialog was cancelled.
bool printPaycheckOf(LedgerWindow& ledger, const PrintQueueItem& item, QWidget* parent);

// Prints the queued paycheck of drawer row `row` (queue position row + 1)
// and, once printed, takes it off the queue: the counter shows the
// paychecks left (the dot hides at none) and the ledger is marked changed.
// With no row selected (row below 0), shows "Please select a check in the
// drawer to print.".  A paycheck whose print was cancelled stays queued.
bool printQueuedPaycheck(LedgerWindow& ledger, int row, QWidget* parent);

class PayrollPrint : public QWidget {
    Q_OBJECT
public:
    // The one window, made hidden when none exists.
    static PayrollPrint& instance();
    static PayrollPrint* current();

    QTableWidget* PrintBin() const { return m_printBin; }
    QLabel* StaticText1() const { return m_caption; }
    QPushButton* Print() const { return m_print; }
    QPushButton* BevelButton1() const { return m_template; }
    QPushButton* BevelButton2() const { return m_remove; }

    // A payroll journal row dropped on the list ("fromPayJnl", date, name
    // and reference, TAB-separated) is queued while the payroll journal
    // is shown.
    void PrintBin_DropObject(const QString& text);
    void Print_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();

signals:
    // The paycheck layout window belongs to the payroll windows.
    void paycheckTemplateRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PayrollPrint();
    int selectedRow() const;
    void takeSelected(int row);

    QLabel* m_caption;
    QTableWidget* m_printBin;
    QPushButton* m_template;
    QPushButton* m_remove;
    QPushButton* m_print;
    static inline QPointer<PayrollPrint> s_current;
};

} // namespace vostan
