#pragma once
// A narrow window listing print-queue items dropped on it, with Template,
// remove and Print buttons under the list: the "Checks to Print" and
// "Paychecks to Print" windows.  Each row keeps the queue item it stands
// for.
#include "core/Text.h"

#include <QWidget>

class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace vostan {

struct LedgerData;
class LedgerTransaction;

class PrintQueueWindow : public QWidget {
    Q_OBJECT
public:
    QTableWidget* PrintBin() const { return m_printBin; }
    QLabel* StaticText1() const { return m_caption; }
    QPushButton* Print() const { return m_print; }
    QPushButton* BevelButton1() const { return m_template; }
    QPushButton* BevelButton2() const { return m_remove; }

    virtual void PrintBin_DropObject(const QString& text) = 0;
    virtual void Print_Action() = 0;
    virtual void BevelButton1_Action() = 0;
    // Takes the selected row and the item queued with it away; nothing
    // when no row is selected.
    void BevelButton2_Action();

protected:
    // `countsRows`: after a row is taken the counter shows the rows left
    // in this list, else the items left in the queue.
    PrintQueueWindow(const QString& name, const QString& title, const QString& caption,
                     const QString& listName, bool countsRows);
    void paintEvent(QPaintEvent* event) override;
    // A window widened for its menus' titles: the list takes the width, the
    // caption and the buttons stay centred.
    void resizeEvent(QResizeEvent* event) override;

    // The queue this window's items go to (the ledger's checkList or
    // paycheckList).
    virtual QStringList LedgerData::*queue() const = 0;
    int selectedRow() const;
    // The item the row stands for.
    PrintQueueItem queuedItem(int row) const;
    // Appends the item to the queue in `books` and, once the change is
    // kept, a row for it to the list; the counter shows the queued items.
    void queueItem(LedgerTransaction& books, const PrintQueueItem& item);
    // Takes the row and the item queued with it away; the counter follows
    // (the dot hides when no row is left) and the ledger is marked changed.
    void takeRow(int row);

private:
    QLabel* m_caption;
    QTableWidget* m_printBin;
    QPushButton* m_template;
    QPushButton* m_remove;
    QPushButton* m_print;
    QMenuBar* m_bar = nullptr;
    bool m_countsRows;
};

} // namespace vostan
