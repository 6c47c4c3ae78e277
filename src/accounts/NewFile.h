#pragma once
// The chart-of-accounts builder ("Chart of Accounts Builder"): nine class
// lists on a page panel turned by the "Account group:" pop-up, "Add" and
// "Remove" for the list on show, "Starter Set" to fill all nine lists with a
// standard chart, "Review" to see the whole chart and make a new ledger file
// from it, "Cancel", and "?" for the quick-reference picture.  The chart
// lives only in the lists while the window is open.
#include "accounts/ListClass.h"
#include "accounts/StarterChart.h"
#include "dialogs/DialogBase.h"

#include <QPointer>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vostan {

class NewFile : public DialogBase, public OneInstance<NewFile> {
    Q_OBJECT
public:
    ~NewFile() override;

    static constexpr int kWidth = 312;
    static constexpr int kHeight = 352;

    // The account group names of the pop-up, page by page.
    static const QStringList& accountGroups();
    // The address of the builder's quick-reference picture.
    static QString quickReferenceAddress();

    // Set by the starter-set options window; read by the review's "Use".
    bool IsBusiness = false;

    QStackedWidget* PagePanel1() const { return m_pagePanel; }
    QComboBox* AcctGroups() const { return m_acctGroups; }
    QLabel* StaticText1() const { return m_groupLabel; }
    QPushButton* PushButton1() const { return m_cancelButton; }
    QPushButton* PushButton2() const { return m_reviewButton; }
    QPushButton* PushButton3() const { return m_starterButton; }
    QPushButton* PushButton4() const { return m_removeButton; }
    QPushButton* PushButton5() const { return m_addButton; }
    QPushButton* StaticText2() const { return m_helpButton; }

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

    // The nine lists as they stand, and replacing them all at once.
    ClassLists classLists() const;
    void setClassLists(const ClassLists& lists);

    // Clears the selection of the list on show and disables "Remove".
    void clearIndex();
    void AcctGroups_Change();
    // "Cancel": closes the builder; the chart goes with it.
    void PushButton1_Action();
    // "Review": the whole chart in the review window, modally.
    void PushButton2_Action();
    // "Starter Set": the options window, modally.
    void PushButton3_Action();
    // "Remove": removes the selected row of the list on show and renumbers it.
    void PushButton4_Action();
    // "Add": the new-account dialog, modally.
    void PushButton5_Action();
    // "?": the quick-reference picture in the browser.
    void StaticText2_MouseUp();

private:
    friend class OneInstance<NewFile>;
    // The first reach shows the window.
    static void openInstance(NewFile& window) { window.show(); }

    NewFile();

    QLabel* m_groupLabel = nullptr;
    QComboBox* m_acctGroups = nullptr;
    QStackedWidget* m_pagePanel = nullptr;
    std::array<ListClass*, kClassListCount> m_lists{};
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_starterButton = nullptr;
    QPushButton* m_reviewButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};

} // namespace vostan
