#pragma once
// The "Price Summary" window: quantities sold and purchased per product or
// per account for a report period, with an export to "Price Summary.txt".
// It opens visible and stays up without blocking the report that filled it.
#include "dialogs/DialogBase.h"

#include <QStringList>

class QPushButton;

namespace vostan {

class ReportTable;

class PriceSummary : public DialogBase, public ImplicitInstance<PriceSummary> {
    Q_OBJECT
public:
    PriceSummary();

    // The tallies behind the list; index 0 is an empty placeholder.
    QStringList productList{QString()};
    QStringList productSummary{QString()};

    ReportTable* ListBox1() const { return m_list; }
    QPushButton* PushButton1() const { return m_ok; }
    QPushButton* PushButton2() const { return m_export; }

    // Fills the window for a period ("All" or "Jan" ... "Dec") by product or
    // by account as the Price List window chooses, and brings it to the front.
    void volumeStats(const QString& period);
    // The chart's title of an account, empty when the chart lacks it.
    QString acctLookup(const QString& account);
    static int whatMonth(const QString& period);

    void PushButton1_Action();
    void PushButton2_Action();

private:
    void ListBox1_Open();

    ReportTable* m_list;
    QPushButton* m_ok;
    QPushButton* m_export;
};

} // namespace vostan
