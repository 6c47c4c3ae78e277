#pragma once
// The Cash Sales & Collections window: the daily cash sheet of cash sales
// and collections (the receipts list) and petty-cash paid-outs (the paid-out
// list), the cash on hand before the sheet's date, the deposit, the counted
// ending cash with its short or over, and the commands that post the sheet
// into the Retail journal (its deposit into the bank journal), replace or
// delete a posted one and print it.  One window at a time, reached by its
// class name and created hidden; its openers fill it and show it.
//
// Receipt lines are written by the Inventory Entry dialog through the
// ItemLineForm interface, paid-out lines by the Cash Paid Out dialog.  A
// posted sheet loaded for editing keeps its key (postDate, postRef with
// editFlag): Replace and Delete act on that key, never on header fields
// edited since.
#include "app/Menu.h"
#include "entry/ItemLineForm.h"
#include "entry/ReceiptsPosting.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QTableWidget;
class QToolButton;

namespace vostan {
namespace platform {
class ControlLocks;
}

class UpDownArrows;

class Receipts : public QWidget,
                 public MenuHandlerHost,
                 public ItemLineForm,
                 public OneInstance<Receipts> {
    Q_OBJECT
public:
    // The open window; when none is open one is created, hidden, and its
    // opening runs.
    static Receipts& instance();
    // The same for a sheet of that date: a window not yet open begins with
    // the cash on hand before the date (an empty date: all of it).
    static Receipts& instance(const QString& sheetDate);

    static constexpr int kWidth = 700;
    static constexpr int kHeight = 460;

    // Receipts list columns.
    enum EntryColumn { Description, Acct, Amount, Title, Tx, EntryColumns };
    // Paid-out list columns.
    enum PaidOutColumn { PaidOutDescription, PaidOutAccount, PaidOutAmount, PaidOutColumns };

    // --- Controls, by their names ------------------------------------------------
    QLabel* StaticText4() const { return m_staticText4; }
    QLabel* StaticText5() const { return m_staticText5; }
    QTableWidget* Entry() const { return m_entry; }
    QLineEdit* DateField() const { return m_dateField; }
    QLineEdit* Reference() const { return m_reference; }
    QLabel* PrevCash() const { return m_prevCash; }
    QLabel* TotalReceipts() const { return m_totalReceipts; }
    QLabel* Available() const { return m_available; }
    QLineEdit* Deposit() const { return m_deposit; }
    QLabel* Purchases() const { return m_purchases; }
    QTableWidget* PettyCash() const { return m_pettyCash; }
    QLineEdit* EndCash() const { return m_endCash; }
    QLabel* ShortOver() const { return m_shortOver; }
    QToolButton* CalBtn() const { return m_calBtn; }
    UpDownArrows* UpDownArrows1() const { return m_upDownArrows1; }
    QToolButton* BevelButton1() const { return m_bevelButton1; }
    QToolButton* BevelButton2() const { return m_bevelButton2; }
    QToolButton* BevelButton3() const { return m_bevelButton3; }
    QToolButton* BevelButton4() const { return m_bevelButton4; }
    QToolButton* BevelButton5() const { return m_bevelButton5; }
    QToolButton* BevelButton6() const { return m_bevelButton6; }
    QToolButton* AcctsButton() const { return m_acctsButton; }
    QLabel* TaxableSales() const { return m_taxableSales; }
    QToolButton* PostButton() const { return m_postButton; }
    QToolButton* PrintButton() const { return m_printButton; }
    QToolButton* DeleteButton() const { return m_deleteButton; }

    // --- Window properties ------------------------------------------------------
    QString postDate;
    QString postRef;
    bool editFlag = false;
    // The posted sheet's short (positive) or over (negative).
    double prevShort = 0;
    double prevReceipts = 0;
    double prevPurchases = 0;
    // The cash on hand before the sheet's date.
    double pettyCashBalance = 0;
    // The counted ending cash, while endCashCounted says one was typed.
    double endcashcount = -1;
    bool endCashCounted = false;

    // The window's own changed mark: lines changed and not posted.
    bool ContentsChanged() const { return m_contentsChanged; }
    void setContentsChanged(bool changed) { m_contentsChanged = changed; }
    void bringToFront();

    // Loads the cash sheet posted with that date text and number for
    // replacing or deleting: the window opened from a posted row.  A cash
    // sheet already open is only brought to the front.
    static void editPosted(const QString& date, const QString& reference);

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // --- The sheet ---------------------------------------------------------------
    // sheetDate: the sheet's own date, before which the cash on hand is
    // reckoned; empty for a new sheet.
    void Event_Open(const QString& sheetDate = QString());
    QList<ReceiptLine> receiptLines() const;
    QList<PaidOutLine> paidOutLines() const;
    // Writes one paid-out line: row below 0 appends one.
    void writePaidOutLine(int row, const PaidOutLine& line);
    void totalForm();
    void checkForBlanks();
    void isTaxable();
    static QColor getColor(const QString& colorText);
    void enterDropItem();
    void editMessage();
    // The cash on hand before the date (all dates for an empty text) into
    // pettyCashBalance.
    void pettyCashCalc(const QString& dateText);

    // --- Handlers -----------------------------------------------------------------
    void Entry_Change();
    void Entry_CellAction(int row, int column);
    void PettyCash_Change();
    void DateField_TextChange();
    void Reference_TextChange();
    void Deposit_TextChange();
    void Deposit_LostFocus();
    void EndCash_SelChange();
    void EndCash_LostFocus();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void BevelButton5_Action();
    void BevelButton6_Action();
    void Entry_DoubleClick();
    void PettyCash_DoubleClick();
    void CalBtn_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void AcctsButton_Action();
    void PostButton_Action();
    void PrintButton_Action();
    void DeleteButton_Action();
    void deleteEntry();
    void printForm();
    // A drop on the window: only drags of this program count; the
    // price-list product waiting in the drop item opens the Inventory Entry
    // once the drop is over.  Returns whether the drop was taken.
    bool Event_DropObject(const QMimeData* item);

    // The receipts list's text size.
    int textSize() const { return m_textSize; }

    void EnableMenuItems() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Receipts();
    void createControls();
    void placeControls();
    void registerMenuHandlers();
    void listOpen(QTableWidget* list, int checkColumn);
    void setTextSize(QTableWidget* list, int size);
    void refreshPreviousCash();
    void removeSelected(QTableWidget* list, const QString& question, const QString& explanation);
    // Post or Replace: the rows written, or nothing when refused.
    bool postSheet(const QString& caption);
    // Asks an OK/Cancel question and returns the button pressed; with
    // keepByDefault, Return presses Cancel (a question that throws work away).
    QString askAnswer(const QString& question, const QString& explanation,
                      bool keepByDefault = false);
    // Takes the keyboard focus away from the sheet's fields.
    void leaveFields();
    void tell(const QString& text, const QString& detail = {});

    QLabel* m_staticText4;
    QLabel* m_staticText5;
    QLabel* m_staticText9;
    QLabel* m_staticText8;
    QLabel* m_staticText6;
    QLabel* m_staticText10;
    QLabel* m_staticText11;
    QLabel* m_staticText12;
    QTableWidget* m_entry;
    QLineEdit* m_dateField;
    QLineEdit* m_reference;
    QLabel* m_prevCash;
    QFrame* m_separator2;
    QLabel* m_totalReceipts;
    QLabel* m_available;
    QLineEdit* m_deposit;
    QLabel* m_purchases;
    QTableWidget* m_pettyCash;
    QLineEdit* m_endCash;
    QLabel* m_shortOver;
    QToolButton* m_calBtn;
    UpDownArrows* m_upDownArrows1;
    QToolButton* m_bevelButton3;
    QToolButton* m_bevelButton4;
    QFrame* m_separator3;
    QToolButton* m_bevelButton6;
    QToolButton* m_acctsButton;
    QLabel* m_taxableSales1;
    QToolButton* m_bevelButton5;
    QToolButton* m_bevelButton2;
    QToolButton* m_bevelButton1;
    QLabel* m_taxableSales;
    QToolButton* m_postButton;
    QToolButton* m_printButton;
    QToolButton* m_deleteButton;
    platform::ControlLocks* m_locks = nullptr;

    bool m_contentsChanged = false;
    int m_textSize = 11;
};

} // namespace vostan
