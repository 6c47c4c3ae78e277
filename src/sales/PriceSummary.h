#pragma once
// The "Price Summary" window: for a period, the quantities of each item
// (or each account) sold and purchased, from the item lines of the Sales,
// Retail, Folios and Purchases journals.  OK closes it; "Export..." writes
// its rows to a text file.
#include "platform/OneInstance.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace vostan {

class PriceSummary : public QWidget, public OneInstance<PriceSummary> {
    Q_OBJECT
public:
    QTableWidget* ListBox1() const { return m_listBox1; }
    QPushButton* PushButton1() const { return m_okButton; }
    QPushButton* ExportButton() const { return m_exportButton; }

    // The tallies and the report lines of the last run; each starts with one
    // empty entry.
    QStringList productList{QString()};
    QStringList productSummary{QString()};

    // Runs the report: period is "All" or a month abbreviation; cumulative
    // counts every row up to the end of that month of this year; byAccount
    // totals per account instead of per item.  Shows the window.
    void volumeStats(const QString& period, bool cumulative, bool byAccount);

    // The list's font, text size and row height.
    void ListBox1_Open();
    void PushButton1_Action();
    void ExportButton_Action();

private:
    friend class OneInstance<PriceSummary>;
    PriceSummary();

    QTableWidget* m_listBox1;
    QPushButton* m_okButton;
    QPushButton* m_exportButton;
};

} // namespace vostan
