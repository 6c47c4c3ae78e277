#pragma once
// What the invoice and the folio windows share: the item list, the totals
// block, the logo well and the buttons both carry, with the handlers that
// work alike in both.  Each form builds the controls and keeps its own
// column layout, totals and posting.
#include "app/Menu.h"
#include "core/Journal.h"
#include "entry/EntryForm.h"

#include <optional>

class QCheckBox;
class QMimeData;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vostan {

class SalesForm : public EntryForm, public MenuHandlerHost {
    Q_OBJECT
public:
    QTableWidget* Entry() const { return m_entry; }
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }
    QLineEdit* Discount() const { return m_discount; }
    QLineEdit* SalesDiscount() const { return m_salesDiscount; }
    QLineEdit* Paid() const { return m_paid; }
    QLabel* ItemCount() const { return m_itemCount; }
    QLabel* TotalSale() const { return m_totalSale; }
    QLabel* NetSale() const { return m_netSale; }
    QLabel* TaxableSale() const { return m_taxableSale; }
    QLabel* StaticText16() const { return m_taxName; }
    QLabel* Tax() const { return m_tax; }
    QLabel* SalesTax() const { return m_salesTax; }
    QLabel* Balance() const { return m_balance; }
    QLabel* TimeField() const { return m_timeField; }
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

    // When the time clock was started, in seconds since the epoch.
    double timerseconds = 0;
    // Whether the form edits a posted entry rather than writing a new one.
    bool editFlag = false;

    void Entry_Change();
    void SalesTaxBtn_Open();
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
    void AcctsButton_Action();
    void Prices_Action();

    void Discount_LostFocus();
    void SalesDiscount_LostFocus();
    void Paid_LostFocus();
    void SalesTaxBtn_Action(int index);

    // What each form does its own way.
    virtual void BevelButton1_Action() = 0;
    virtual void enterDropItem() = 0;
    virtual void totalInvoice() = 0;

    // The File and Ledger commands while the window is in front.
    void EnableMenuItems() override;

protected:
    explicit SalesForm(const QString& title);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The shaded bands behind the header row and the bottom bar.
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Opening, with the invoice accounts set: the next number of the
    // form's journal, the default tax rate, the logo and the focus in the
    // customer field.
    void openForm(JournalKind kind);
    // Fills the item rows by account class, or in alternating shading, as
    // the row-colour preference says; the columns are the form's own.
    void paintItemRows(int acctColumn, int taxColumn, int columnCount);
    // Ticks the taxable box of the last row when its account is taxable.
    void markTaxable(int acctColumn, int taxColumn);
    // Starts the time clock, or stops it and returns the seconds it ran.
    std::optional<qint64> toggleClock();
    // The Date button and the text-size arrows above the fields.
    void addHeaderRow();
    // Controls built alike on both forms.
    static QLabel* valueLabel(QWidget* parent, const QString& name);
    static QLineEdit* lineField(QWidget* parent, const QString& name, const QString& accessible);
    static QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                               const QString& tip);
    static QString cellText(const QTableWidget* list, int row, int column);
    static bool cellChecked(const QTableWidget* list, int row, int column);
    QString askAnswer(const QString& question, const QString& explanation);
    void registerMenuHandlers();
    void setTextSize(int size);

    QTableWidget* m_entry = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_salesDiscount = nullptr;
    QLineEdit* m_paid = nullptr;
    QLabel* m_itemCount = nullptr;
    QLabel* m_totalSale = nullptr;
    QLabel* m_netSale = nullptr;
    QLabel* m_taxableSale = nullptr;
    QLabel* m_taxName = nullptr;
    QLabel* m_tax = nullptr;
    QLabel* m_salesTax = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_timeField = nullptr;
    QPushButton* m_addItem = nullptr;
    QPushButton* m_removeItem = nullptr;
    QPushButton* m_editItem = nullptr;
    QPushButton* m_acctsButton = nullptr;
    QPushButton* m_prices = nullptr;
    QPushButton* m_timerButton = nullptr;
    QPushButton* m_postButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QToolButton* m_salesTaxBtn = nullptr;
    QCheckBox* m_mail = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QWidget* m_wheel = nullptr;
    QPushButton* m_calBtn = nullptr;
    QLabel* m_logo = nullptr;
    int m_textSize = 11;
};

} // namespace vostan
