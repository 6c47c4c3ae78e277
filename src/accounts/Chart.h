#pragma once
// The chart-of-accounts window ("Chart of Accounts").  Its list is the chart
// of the open ledger that every window reads, so the window exists, hidden,
// for the whole life of an open ledger: the first reference creates it
// without showing it, and closing it parks the chart in the main window's
// copy, from which the next reference refills it.
//
// Above the list an entry area adds, retitles and deletes accounts.  The
// window's mode is the caption of AddButton: "Add" for a new account,
// "Replace" once an existing account is loaded by typing its number or by
// double-clicking its row.
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTableView;

namespace vostan {
namespace platform {
class ControlLocks;
}

class ChartHost;
struct LedgerData;

class Chart : public QWidget, public MenuHandlerHost, public OneInstance<Chart> {
    Q_OBJECT
public:
    ~Chart() override;

    static constexpr int kWidth = 340;
    static constexpr int kHeight = 328;
    static constexpr int kBandHeight = 85;

    // The chart itself: the open ledger's (LedgerData::chart).
    ChartModel& accounts() { return *m_accounts; }
    const ChartModel& accounts() const { return *m_accounts; }

    // Controls, by their names.
    QTableView* AccountChart() const { return m_accountChart; }
    QLineEdit* AcctNumber() const { return m_acctNumber; }
    QLineEdit* AcctTitle() const { return m_acctTitle; }
    QCheckBox* Taxable() const { return m_taxable; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QPushButton* AddButton() const { return m_addButton; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }

    // The parked copy in the main window (accountChart, accountArraySize).
    // loadChartArray parks the list without changing it; loadChartFromArray
    // appends the parked accounts to the (empty) list and leaves the copy
    // holding only its placeholder.  An item form that changed a taxable mark while the
    // window is visible rebuilds the list with the two and a clear between.
    void loadChartArray();
    void loadChartFromArray();

    // The list's text size as the main window's chart command applies it:
    // rows are the size and half of it tall (11 gives 16).
    void setListTextSize(int size);

    // The band colour across the top of the window.
    static QColor bandColor(bool darkMode);
    bool isDarkMode() const;

    // Puts a menu bar across the top of the window (owned by the window
    // from then on); the content keeps its size below it.  The window is
    // made with the application's bar.
    void setMenuBar(QWidget* bar);
    QWidget* menuBar() const { return m_menuBar; }

    // --- Events, public so that other windows and tests raise them as the
    // platform does ------------------------------------------------------
    void AccountChart_DoubleClick();
    // Fills the drag item of a row and leaves the account in the drop item;
    // a drag is never refused.
    bool AccountChart_DragRow(QMimeData& dragItem, int row);
    void AcctNumber_TextChange();
    void AcctTitle_TextChange();
    void CancelButton_Action();
    void DeleteButton_Action();
    // `optionHeld`: the Alt key (the Option key) was down; the press then does nothing.
    void AddButton_Action(bool optionHeld = false);
    // The window's close request; always lets the window close.
    bool Event_CancelClose(bool appQuitting);

    // --- Menu commands while the window is in front -----------------------
    // Enables FileClose, FileSaveAs and LedgerInfo always, FileSave only
    // while the ledger has unsaved changes.
    void EnableMenuItems() override;
    // The four items the window answers, and the dispatch by item name; a
    // handler's result is false (the command goes no further).
    static const QStringList& menuItems();
    bool hasMenuHandler(const QString& item) const override;
    bool runMenuHandler(const QString& item) override;
    bool FileClose_Action();
    bool FileSave_Action();
    bool FileSaveAs_Action();
    bool LedgerInfo_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<Chart>;
    // The first reach runs the opening; the window stays hidden.
    static void openInstance(Chart& window) { window.Event_Open(); }

    Chart();
    void createControls();
    void AccountChart_Open();
    void Event_Open();
    void fitColumns();
    int menuBarHeight() const;
    // Empties the entry and returns the window to its "Add" state.
    void resetEntry();
    void markChanged();
    void showMessage(const QString& first, const QString& second);
    int selectedRow() const;
    void selectRow(int row);
    void startDrag();

    // The books whose chart the list shows (the open ledger's, or books of
    // the window's own), which every change of it goes through.
    LedgerData* m_books = nullptr;
    std::unique_ptr<LedgerData> m_ownBooks;
    ChartModel* m_accounts = nullptr;
    ChartModel* m_ownAccounts = nullptr;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    Qt::KeyboardModifiers m_addButtonModifiers;

    QWidget* m_menuBar = nullptr;
    QWidget* m_content = nullptr;
    platform::ControlLocks* m_windowLocks = nullptr;
    platform::ControlLocks* m_contentLocks = nullptr;
    QTableView* m_accountChart = nullptr;
    QLineEdit* m_acctNumber = nullptr;
    QLineEdit* m_acctTitle = nullptr;
    QCheckBox* m_taxable = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;

    friend class ChartList;
    friend class ChartContent;
};

// The title of the books' first chart account of that number (letter case
// ignored), else fallback.  The application's chart-open flag is brought up
// to date first, as the main window's look-up always did.
QString getAccountTitle(LedgerData& books, const QString& account, const QString& fallback);

} // namespace vostan
