#pragma once
// The Unpaid Bills window: an entry row that composes one bill, the list of
// the bills still to pay with their total, and the check drawer with the
// checks (or paychecks) waiting to be printed.  Every change of the list
// reaches the main window's bills at once, so that a save while the window
// is open stores the bills as the user sees them, the one being edited
// included.
#include "payables/UnpaidBills.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QTableWidget>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vostan {

class CheckDrawer;
class LedgerTransaction;
struct LedgerData;

// The bill list: a row dragged out carries the bill's drag text; a row
// dragged within the list moves there.
class BillList : public QTableWidget {
    Q_OBJECT
public:
    explicit BillList(QWidget* parent);
    Bill bill(int row) const;
    void setBill(int row, const Bill& bill);
    // The drag data of a row: its bill's drag text, under this program's
    // own type.
    QMimeData* dragData(int row) const;
    // Moves a row to stand at `to` (a row index of the list before the move).
    void moveBill(int from, int to);

Q_SIGNALS:
    // A row was moved within the list by dragging.
    void rowsReordered();
    // The list lost the keyboard focus.
    void focusLost();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_dragRow = -1;
};

class Unpaids : public QWidget, public OneInstance<Unpaids> {
    Q_OBJECT
public:
    static void Show();

    QLineEdit* DateField() const { return m_date; }
    QComboBox* Description() const { return m_payee; }
    QCheckBox* CheckBox1() const { return m_mail; }
    QPlainTextEdit* AddressField() const { return m_address; }
    QComboBox* AccountField() const { return m_account; }
    QLineEdit* TitleField() const { return m_title; }
    QLineEdit* Amount() const { return m_amount; }
    QLineEdit* Memo() const { return m_memo; }
    QPushButton* PushButton2() const { return m_add; }
    QPushButton* PushButton1() const { return m_close; }
    QPushButton* PushButton3() const { return m_edit; }
    QPushButton* PushButton4() const { return m_delete; }
    BillList* ListBox1() const { return m_list; }
    QLabel* StaticText1() const { return m_total; }
    CheckDrawer* Canvas2() const { return m_drawer; }
    QLabel* StaticText11() const;
    QTableWidget* PrintBin() const;

    // The window's changed mark: the list was changed since it opened.
    bool ContentsChanged() const { return m_changed; }
    void setContentsChanged(bool changed) { m_changed = changed; }

    std::vector<Bill> bills() const;
    // Lists the bills of an unpaid-bills array (its first element is no
    // bill) after those listed, as the main window's bills now hold them
    // too: an import of another ledger adds them while the window is open.
    void showStoredBills(const QStringList& unpaidbills);
    void totalBills();
    void sortByDate();
    bool validateEntry() const;
    void editEntry();
    void setListBoxTextSizes(qint64 size);
    // Takes a paid bill out of the ledger's bills in `books`, the
    // transaction that posts its check: the selected row when it is that
    // bill, else the first row that is.  The row leaves the list when the
    // change is kept.  False when no row is.
    bool removePaidBill(LedgerTransaction& books, const QString& billData);

    void PushButton2_Action();
    void PushButton4_Action();
    void CheckBox1_Action();
    void ListBox1_Change();
    void ListBox1_LostFocus();
    bool ListBox1_SortColumn(int column);
    void Description_TextChanged(const QString& text);
    void Description_Change(const QString& text);
    void AccountField_TextChanged(const QString& text);
    void AccountField_Change(const QString& text);
    void drawCheckDrawer();

    // Completion state of the entry row.
    const QString& namechars() const { return m_namechars; }
    const QString& acctChars() const { return m_acctChars; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class OneInstance<Unpaids>;
    // The first reach shows the window, then runs its opening.
    static void openInstance(Unpaids& window)
    {
        window.show();
        window.Event_Open();
    }

    Unpaids();
    void Event_Open();
    void Event_CancelClose();
    // After every change of the list: the total, the colours, the counter on
    // the bills icon, the changed marks, and the main window's bills.
    void billsChanged();
    void writeBillsThrough();
    // The ledger's bills as this window holds them: the listed ones, with
    // the bill in the entry row from Edit where it stood.
    QStringList storedBills(const LedgerData& books, std::vector<Bill> listed) const;
    void recolourRows();
    void appendBill(const Bill& bill);
    // Puts a bill taken into the entry row by Edit back where it stood.
    void restoreEditedBill();
    void setComboItems(QComboBox* combo, const QStringList& items, bool& guard);

    QLineEdit* m_date = nullptr;
    QComboBox* m_payee = nullptr;
    QCheckBox* m_mail = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QComboBox* m_account = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_memo = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    BillList* m_list = nullptr;
    QLabel* m_total = nullptr;
    CheckDrawer* m_drawer = nullptr;
    bool m_changed = false;

    // The bill Edit took out of the list, and the row it stood in, until Add
    // puts the entry row back; kept in the main window's bills meanwhile.
    std::optional<Bill> m_edited;
    int m_editedRow = 0;

    QString m_namechars;
    QString m_acctChars;
    bool m_suppressSelChange = false;
    bool m_payeeTyped = false; // the payee's text change comes from typing
    bool m_fillingAccounts = false;
};

} // namespace vostan
