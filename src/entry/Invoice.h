#pragma once
// The invoice window: one customer invoice written line by line, its totals
// block with discount, sales tax and payment, and the commands that post it
// into the Sales journal, remove a posted one, bill worked time and open
// the price list.  Item lines are written by the item dialog through the
// ItemLineForm interface.
#include "app/Menu.h"
#include "entry/EntryForm.h"
#include "entry/InvoicePosting.h"
#include "entry/ItemLineForm.h"

class QCheckBox;
class QMimeData;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vostan {

class Invoice : public EntryForm,
                public FormInstance<Invoice>,
                public ItemLineForm,
                public MenuHandlerHost {
    Q_OBJECT
public:
    // Item list columns.
    enum Column { Qty, Description, Price, Credit, Acct, Title, Tx, FolioDate, ColumnCount };

    QTableWidget* Entry() const { return m_entry; }
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }
    QLineEdit* Discount() const { return m_discount; }
    QLineEdit* SalesDiscount() const { return m_salesDiscount; }
    QLineEdit* Paid() const { return m_paid; }
    QLineEdit* JobRef() const { return m_jobRef; }
    QLabel* ItemCount() const { return m_itemCount; }
    QLabel* TotalSale() const { return m_totalSale; }
    QLabel* NetSale() const { return m_netSale; }
    QLabel* TaxableSale() const { return m_taxableSale; }
    QLabel* StaticText16() const { return m_taxName; }
    QLabel* Tax() const { return m_tax; }
    QLabel* SalesTax() const { return m_salesTax; }
    QLabel* Balance() const { return m_balance; }
    QLabel* TimeField() const { return m_timeField; }
    // The sales-tax rate shown with the totals (the Tax label).
    QLabel* TaxLabel() const { return m_tax; }
    QPushButton* BevelButton1() const { return m_addItem; }
    QPushButton* BevelButton2() const { return m_removeItem; }
    QPushButton* BevelButton3() const { return m_editItem; }
    QPushButton* AcctsButton() const { return m_acctsButton; }
    QPushButton* Prices() const { return m_prices; }
    QPushButton* TimerButton() const { return m_timerButton; }
    QPushButton* PostButton() const { return m_postButton; }
    QPushButton* PrintButton() const { return m_printButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QToolButton* SalesTaxBtn() const { return m_salesTaxBtn; }
    QCheckBox* CheckBox1() const { return m_mail; }
    QPlainTextEdit* AddressField() const { return m_address; }
    // Shown while the time clock runs.
    QWidget* ProgressWheel1() const { return m_wheel; }
    QPushButton* CalBtn() const { return m_calBtn; }

    // Window properties.
    double timerseconds = 0;
    QString postDate;
    QString postRef;
    bool editFlag = false;

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // Opening, with the invoice accounts set: the next invoice number, the
    // default tax rate and the focus in the customer field.
    void Event_Open();

    void checkForBlanks();
    void totalInvoice();
    void isTaxable();
    void deleteEntry();
    void postInvoice();

    // The invoice as the controls show it.
    InvoiceDocument document() const;

    // Handlers.
    void Entry_Change();
    void Entry_CellAction(int row, int column);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void Discount_LostFocus();
    void SalesDiscount_LostFocus();
    void Paid_LostFocus();
    void SalesTaxBtn_Open();
    void SalesTaxBtn_Action(int index);
    void CheckBox1_Action();
    void CalBtn_Action();
    void Entry_Open();
    // A picture dropped on the logo well shows there; a picture file becomes
    // the ledger's logo.  Returns whether the drop was taken.
    bool ImageWell1_DropObject(const QMimeData* item);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // The item list's text size in points.
    int textSize() const { return m_textSize; }
    QLabel* ImageWell1() const { return m_logo; }
    // A drag of this program's windows dropped on the form: a price-list
    // product opens the item dialog for a new line.
    bool Event_DropObject(const QMimeData* item);
    void enterDropItem();
    void AcctsButton_Action();
    void Prices_Action();
    void TimerButton_Action();
    void PostButton_Action();
    void DeleteButton_Action();

    // The File and Ledger commands while the window is in front.
    void EnableMenuItems() override;
    // Fills the item rows by account class, or in alternating shading, as
    // the row-colour preference says.
    void paintRows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The shaded bands behind the header row and the bottom bar.
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormInstance<Invoice>;
    Invoice();
    QString askAnswer(const QString& question, const QString& explanation);
    void registerMenuHandlers();

    QTableWidget* m_entry;
    QLineEdit* m_reference;
    QLineEdit* m_customer;
    QLineEdit* m_discount;
    QLineEdit* m_salesDiscount;
    QLineEdit* m_paid;
    QLineEdit* m_jobRef;
    QLabel* m_itemCount;
    QLabel* m_totalSale;
    QLabel* m_netSale;
    QLabel* m_taxableSale;
    QLabel* m_taxName;
    QLabel* m_tax;
    QLabel* m_salesTax;
    QLabel* m_balance;
    QLabel* m_timeField;
    QPushButton* m_addItem;
    QPushButton* m_removeItem;
    QPushButton* m_editItem;
    QPushButton* m_acctsButton;
    QPushButton* m_prices;
    QPushButton* m_timerButton;
    QPushButton* m_postButton;
    QPushButton* m_printButton;
    QPushButton* m_deleteButton;
    QToolButton* m_salesTaxBtn;
    QCheckBox* m_mail;
    QPlainTextEdit* m_address;
    QWidget* m_wheel;
    QPushButton* m_calBtn;
    QLabel* m_logo;
    int m_textSize = 11;
    void setTextSize(int size);
};

} // namespace vostan
