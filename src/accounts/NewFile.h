#pragma once
// The chart-of-accounts builder ("Chart of Accounts Builder") in the form its
// class lists and the new-account dialog use: the "Account group:" pop-up
// that turns a page panel of nine class lists, and the "Remove" and "Add"
// buttons.  Starter sets, the review of the chart and the creation of a
// ledger from the lists belong to the builder itself and are not here.
#include "accounts/ListClass.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vostan {

class NewFile : public QWidget {
    Q_OBJECT
public:
    // The builder; created and shown when none is open.
    static NewFile& instance();
    // The builder, or nullptr; never creates one.
    static NewFile* current();

    ~NewFile() override;

    static constexpr int kWidth = 312;
    static constexpr int kHeight = 352;

    // The account group names of the pop-up, page by page.
    static const QStringList& accountGroups();

    QStackedWidget* PagePanel1() const { return m_pagePanel; }
    QComboBox* AcctGroups() const { return m_acctGroups; }
    QPushButton* PushButton4() const { return m_removeButton; }
    QPushButton* PushButton5() const { return m_addButton; }

    // The nine class lists, pages 0 to 8.
    ListClass* Assets() const { return m_lists[0]; }
    ListClass* Liabilities() const { return m_lists[1]; }
    ListClass* Capital() const { return m_lists[2]; }
    ListClass* Income() const { return m_lists[3]; }
    ListClass* Costs() const { return m_lists[4]; }
    ListClass* Expenses() const { return m_lists[5]; }
    ListClass* Payroll() const { return m_lists[6]; }
    ListClass* OtherIncome() const { return m_lists[7]; }
    ListClass* OtherExpense() const { return m_lists[8]; }
    // The list of a page; nullptr outside 0 to 8.
    ListClass* classList(int page) const;

    // Clears the selection of the list on show and disables "Remove".
    void clearIndex();
    void AcctGroups_Change();
    // "Remove": removes the selected row of the list on show and renumbers it.
    void PushButton4_Action();
    // "Add": the new-account dialog, modally.
    void PushButton5_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    NewFile();

    QLabel* m_groupLabel = nullptr;
    QComboBox* m_acctGroups = nullptr;
    QStackedWidget* m_pagePanel = nullptr;
    std::array<ListClass*, kClassListCount> m_lists{};
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_addButton = nullptr;
};

} // namespace vostan
