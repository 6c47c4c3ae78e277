#pragma once
// The check drawer: a panel listing one of the ledger's print queues (the
// checks to print, or the paychecks while the payroll journal is shown),
// with Template, remove and Print buttons.  Printing a check prints it from
// the bank-journal row that carries its reference, through the Check
// Template window, and takes it out of the queue.
#include "core/Text.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vostan {

class LedgerData;

// Prints the queued check shown in drawer row `row` (queue position
// row + 1).  With no row selected (row below 0), or no bank row carrying
// its reference, shows "Please select a check in the drawer to print." and
// changes nothing.  A cancelled print dialog leaves the check queued.  After
// a print the check leaves the queue, the counter on the checks-to-print
// icon shows the checks left (the dot hides at none) and the ledger is
// marked changed.  True when the check was printed and dequeued.
bool printQueuedCheck(LedgerData& books, int row, QWidget* parent);

// Prints the check of a queued item from its bank row (checkRowOf) through
// the Check Template window; shows the message above when there is none.
// True when it was printed.
bool printCheckOf(const LedgerData& books, const PrintQueueItem& item, QWidget* parent);
// After checks left the queue: the main window's counter shows how many are
// left (the dot hides at none).
void showChecksLeft(qsizetype left);

// The drawer's buttons, for any list that shows one print queue (drawer
// row r shows queue position r + 1).  `paychecks`: the list shows the
// paycheck queue.
// Remove: takes the selected row's item out of its queue; the counter and
// dot follow and the ledger is marked changed.  Nothing when no row is
// selected.
void removeDrawerSelection(QTableWidget& list, bool paychecks);
// Print: prints the selected row's check, or its paycheck while the
// payroll journal is shown, and drops the row once printed.
void printDrawerSelection(QTableWidget& list, QWidget* parent);
// Template: shows the Check Template window, or the paycheck layout window
// while the payroll journal is shown.
void showLayoutWindow();

// The check of a text dropped on a list of checks to print.  A bill
// dragged from the Unpaid Bills list is paid first: posted as a check of
// the bank journal under the next check number and taken off the unpaid
// bills.  The check, or a dropped bank-journal row, gives the item (its
// date, reference and description).  Nothing when the bill is no longer
// pending or the text is empty.
std::optional<PrintQueueItem> checkOfDrop(const LedgerData& books, const QString& text);
// Adds a row for a queued item at the end of a drawer list.
void appendDrawerRow(QTableWidget& list, const PrintQueueItem& item);
// Lets `list` take drags between this program's windows, handing their
// text to `dropped`; the drop item is left for the handler.
void acceptDrawerDrops(QTableWidget& list, std::function<void(const QString&)> dropped);

class CheckDrawer : public QWidget {
    Q_OBJECT
public:
    explicit CheckDrawer(QWidget* parent = nullptr);

    QLabel* StaticText11() const { return m_caption; }
    QTableWidget* PrintBin() const { return m_printBin; }
    QPushButton* BevelButton4() const { return m_template; }
    QPushButton* BevelButton5() const { return m_remove; }
    QPushButton* Print() const { return m_print; }

    // Whether the drawer lists the paycheck queue (chosen when it is filled).
    bool showsPaychecks() const { return m_paychecks; }

    // Fills the drawer from the queue the main window's shown journal
    // chooses, and rewrites that queue from the rows.
    void drawCheckDrawer();

    void BevelButton4_Action();
    void BevelButton5_Action();
    void Print_Action();
    // A drop on the drawer list: while it lists checks, the dropped text
    // goes to the main window's addToCheckprint (a bill is paid and queued,
    // a bank-journal row queued).
    void PrintBin_DropObject(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption;
    QTableWidget* m_printBin;
    QPushButton* m_template;
    QPushButton* m_remove;
    QPushButton* m_print;
    bool m_paychecks = false;
};

} // namespace vostan
