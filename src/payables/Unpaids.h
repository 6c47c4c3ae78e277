#pragma once
// The Unpaid Bills window: an entry row that composes one bill, the list of
// the bills still to pay with their total, and the drawer of the checks (or
// paychecks) waiting to be printed.  While it is open its list is the only
// current copy of the bills; closing it after a change writes them back to
// the main window.
#include "payables/UnpaidBills.h"

#include <QPointer>
#include <QTableWidget>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vostan {

class Canvas;

// The bill list: a row dragged out carries the bill's drag text.
class BillList : public QTableWidget {
    Q_OBJECT
public:
    explicit BillList(QWidget* parent);
    Bill bill(int row) const;
    void setBill(int row, const Bill& bill);

protected:
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;
};

class Unpaids : public QWidget {
    Q_OBJECT
public:
    // The open window; made and opened (list and drawer filled) when none is.
    static Unpaids& instance();
    static Unpaids* current();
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
    QLabel* StaticText11() const { return m_drawerCaption; }
    QTableWidget* PrintBin() const { return m_printBin; }

    // The window's changed mark: the list differs from the main window's
    // bills.
    bool ContentsChanged() const { return m_changed; }
    void setContentsChanged(bool changed) { m_changed = changed; }

    std::vector<Bill> bills() const;
    void totalBills();
    void sortByDate();
    bool validateEntry() const;
    void editEntry();
    // Takes a paid bill out of the list: the selected row when it is that
    // bill, else the first row that is.  False when no row is.
    bool removePaidBill(const QString& billData);

    void PushButton2_Action();
    void PushButton4_Action();
    void CheckBox1_Action();
    void ListBox1_Change();
    bool ListBox1_SortColumn(int column);
    void drawCheckDrawer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Unpaids();
    void Event_Open();
    void Event_CancelClose();
    void refreshToolbar();
    void appendBill(const Bill& bill);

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
    Canvas* m_drawer = nullptr;
    QLabel* m_drawerCaption = nullptr;
    QTableWidget* m_printBin = nullptr;
    QToolButton* m_template = nullptr;
    QToolButton* m_remove = nullptr;
    QToolButton* m_print = nullptr;
    bool m_changed = false;
};

} // namespace vostan
