#pragma once
// What the invoice and the folio windows share: the whole window (the
// header row, the item list with its column shares, the item buttons, the
// logo, job and mailing-address controls, the totals block and the bottom
// button row, laid out in their regions), and every handler that works
// alike in both: item removal and the taxable click, the completeness
// check, the totals fields, the mailing address, Post and Delete with their
// questions, and the finish of a posting.  Each form adds what is its own
// (the folio's document-kind pop-up) and supplies its columns, its journal
// and its posting.  The cash receipts and purchase forms can take the same
// base.
#include "app/Menu.h"
#include "core/Journal.h"
#include "entry/EntryForm.h"
#include "entry/InvoicePosting.h"
#include "entry/InvoiceTotals.h"
#include "entry/ItemLineForm.h"

#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QMimeData;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace vostan {

class JnlBox;
struct PriceListDrop;

class SalesForm : public EntryForm, public MenuHandlerHost, public ItemLineForm {
    Q_OBJECT
public:
    QTableWidget* Entry() const { return m_entry; }
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }
    QLineEdit* Discount() const { return m_discount; }
    QLineEdit* SalesDiscount() const { return m_salesDiscount; }
    QLineEdit* Paid() const { return m_paid; }
    QLineEdit* JobRef() const { return m_jobRef; }
    QPushButton* JobBtn() const { return m_jobBtn; }
    QLabel* ItemCount() const { return m_itemCount; }
    QLabel* TotalSale() const { return m_totalSale; }
    QLabel* NetSale() const { return m_netSale; }
    QLabel* TaxableSale() const { return m_taxableSale; }
    QLabel* StaticText16() const { return m_taxName; }
    QLabel* Tax() const { return m_tax; }
    // The sales-tax rate shown with the totals (the Tax label).
    QLabel* TaxLabel() const { return m_tax; }
    QLabel* SalesTax() const { return m_salesTax; }
    QLabel* Balance() const { return m_balance; }
    QLabel* TimeField() const { return m_timeField; }
    // Captions of the total, net, paid and balance lines.
    QLabel* StaticText8() const { return m_totalCaption; }
    QLabel* StaticText10() const { return m_netCaption; }
    QLabel* StaticText11() const { return m_paidCaption; }
    QLabel* StaticText12() const { return m_balanceCaption; }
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
    QLabel* ImageWell1() const { return m_logo; }

    // When the time clock was started, in seconds since the epoch.
    double timerseconds = 0;
    // Whether the form edits a posted entry rather than writing a new one.
    bool editFlag = false;
    // The date and number the posted entry in the form was loaded with;
    // replacing and deleting find it by them.
    QString postDate;
    QString postRef;

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // --- Item list ---------------------------------------------------------------
    void Entry_Open();
    void Entry_Change();
    // Fills the item rows by account class, or in alternating shading, as
    // the row-colour preference says.
    void paintRows();
    // Ticks the taxable box of the last row when its account is taxable.
    void isTaxable();
    // Ticks the taxable box of a row.
    void markTaxable(int row);
    // Removes the selected item after the confirmation.
    void BevelButton2_Action();
    // Moves an item row to another place in the list, as a drag of the row
    // within the list does.
    void moveItemRow(int from, int to);
    // A click on a check box of the list: the totals follow the line's own
    // taxable box; the account's mark in the chart stays as it is.
    virtual void Entry_CellAction(int row, int column);

    // --- Header, logo and address ---------------------------------------------------
    void CalBtn_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // The item list's text size in points, kept between kMinTextSize and
    // kMaxTextSize.
    int textSize() const { return m_textSize; }
    static constexpr int kMinTextSize = 6;
    static constexpr int kMaxTextSize = 48;
    // A picture dropped on the logo well shows there; a picture file becomes
    // the ledger's logo.  Returns whether the drop was taken.
    bool ImageWell1_DropObject(const QMimeData* item);
    // Turns the mailing address on (filled from the customer's latest posted
    // address) or off (emptied).
    void CheckBox1_Action();
    // Leaving the mailing address turns its whole text to the ordinary
    // text colour, whatever colour pasted text brought with it.
    void AddressField_LostFocus();
    // A drag of this program's windows dropped on the form.
    bool Event_DropObject(const QMimeData* item);

    // --- Totals ----------------------------------------------------------------------
    void Discount_LostFocus();
    void SalesDiscount_LostFocus();
    void Paid_LostFocus();
    void SalesTaxBtn_Open();
    void SalesTaxBtn_Action(int index);

    // --- Commands -------------------------------------------------------------------
    // Post and Print are enabled exactly when the form has items and its
    // date, number and customer are filled; with no items Post is off and
    // Print as it was.
    virtual void checkForBlanks();
    void AcctsButton_Action();
    void Prices_Action();
    void TimerButton_Action();
    // Posts (once the invoice accounts are reserved) and closes the form.
    void PostButton_Action();
    // After the confirmation, removes the posted entry the form was loaded
    // with and closes the form; tells the user when it is no longer there.
    void DeleteButton_Action();
    // Removes the posted entry (postDate, postRef); returns how many rows
    // went.  Marks the ledger changed only when some did.
    int deleteEntry();
    // The form's deletion over the ledger: the posted entry postDate and
    // postRef name, with what its items put in the price list.
    virtual DocumentPosted deletePosted(LedgerData& data) const = 0;

    // Prints the document the form shows (an invoice, or the folio as its
    // document kind) through the print dialog; nothing when cancelled.
    virtual void printInvoice() = 0;

    // What each form does its own way.
    virtual void BevelButton1_Action() = 0;
    virtual void BevelButton3_Action() = 0;
    // Takes the application's drop item (and empties it): a price-list
    // product opens the item dialog over the form brought to the front;
    // any other drag goes to takeDrop.  Post and Print are re-checked.
    void enterDropItem();
    // A price-list product dropped on the form.
    virtual void addPriceListItem(const PriceListDrop& item) = 0;
    // Any other drag text dropped on the form; returns nothing.
    virtual void takeDrop(const QString& dragText) = 0;
    virtual void totalInvoice() = 0;
    // What the totals block is worked out of, as the controls show it.
    virtual TotalsInput totalsInput() const = 0;
    // The stopped time clock opens the form's item dialog for a new item
    // of the hours it ran.
    virtual void addClockHours(qint64 elapsedSeconds) = 0;
    // Posts the form into its journal; returns whether it did.
    virtual bool post() = 0;
    // The document as the controls show it.
    virtual InvoiceDocument document() const = 0;

    // Fills the form with a posted entry read back from its journal and
    // puts it in replace mode: Replace removes the rows of the date and
    // number loaded (postDate, postRef) and posts the form in their place.
    // The totals are the form's own, recomputed.
    void loadPosted(const InvoiceDocument& posted);
    // One line of a posted entry into row of the item list (the invoice's
    // and the folio's columns; the purchase reads its posted lines itself).
    virtual void writePostedLine(int row, const InvoiceLine& line)
    {
        Q_UNUSED(row);
        Q_UNUSED(line);
    }

    // The File and Ledger commands while the window is in front.
    void EnableMenuItems() override;

    // The columns of the item list, their shares of its width in percent
    // (a column with no share is hidden) and where the account, taxable and
    // date columns stand.
    struct ItemColumns {
        QStringList headings;
        QList<int> shares;
        int acct = 0;
        int tax = 0;
        int credit = 0;
        // Columns shown right-aligned, and the one centred (-1 for none).
        QList<int> rightAligned;
        int centred = -1;
        // A column that shows a check box beside its text (-1 for none).
        int checkedText = -1;
    };
    // What differs between the forms' wording and journal.
    struct FormWords {
        QString noun;            // "invoice" or "folio"
        QString postRefusal;     // the message when no invoice accounts are set
        QString deleteQuestion;  // "Delete this invoice?"
        QString deleteDetail;    // "This entire invoice ..."
        QString listDescription; // the item list's help tag
        JournalKind journal = JournalKind::Sales;
        // The street, city and required columns of the mailing address.
        int street = 0;
        int city = 0;
    };

protected:
    SalesForm(const QString& title, const ItemColumns& columns, const FormWords& words);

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
    void openForm();
    // Starts the time clock, or stops it and returns the seconds it ran.
    std::optional<qint64> toggleClock();
    // The place in row 0 of the area under the list for a form's own
    // controls (the folio's document-kind pop-up).
    QHBoxLayout* kindSlot() const { return m_kindSlot; }
    // The header of a posted entry into the form, its totals recomputed,
    // and the form in replace mode (the lines are already in).
    void showPostedEntry(const InvoiceDocument& posted);
    // The totals texts into the block.
    void showTotals(const TotalsTexts& totals);
    // The header fields of the document the form shows; the lines are the
    // form's own.
    InvoiceDocument documentHeader() const;
    // The question before a posting over an entry already in the journal;
    // true when the user answers OK.
    bool mayReplace(const QString& headline);
    // Shows a posting's refusal, if it has one; true when it has.
    bool refuse(const std::optional<PostingRefusal>& refusal);
    // The message refusing the first of the form's typed amounts that does
    // not read; empty when each reads.
    QString unreadableAmountsProblem() const;
    // Tells which typed discount or paid amount does not read as an amount;
    // true when one does not, and then nothing may be posted.
    bool refuseUnreadableAmounts();
    // Refuses a date that names no day with a message; a date that reads
    // is written back in the form every row shows (shownDate).
    bool refuseUnreadableDate();
    // The parts of a printed document every form fills alike: the business
    // lines, the customer, date, address, number and the totals shown.
    struct SalesDocument printedHeader(const QString& title, const QString& numberCaption) const;
    struct ShownTotals shownTotals() const;
    // Prints the document with the stored page setup and the ledger's logo.
    void printDocument(const struct SalesDocument& document);
    // The end of a posting: Post disabled, the form unmarked.  The main
    // window follows the books themselves (the list, a visible price list).
    void finishPosting();
    // Takes the keyboard focus from the form's controls, so that an edit
    // in progress ends and runs its lost-focus handling.
    void clearFocus();

    static QString cellText(const QTableWidget* list, int row, int column);
    // Gives a cell its check box in the state given without counting as a
    // click: the list's check handler acts only on a state that differs
    // from the one last set here or clicked.
    static void setCheckQuietly(QTableWidgetItem* item, Qt::CheckState state);
    static bool cellChecked(const QTableWidget* list, int row, int column);
    // Asks an OK/Cancel question and returns the button pressed; with
    // keepByDefault, Return presses Cancel (a question that throws work away).
    QString askAnswer(const QString& question, const QString& explanation,
                      bool keepByDefault = false);
    void setTextSize(int size);

    ItemColumns m_columns;
    FormWords m_words;

    QTableWidget* m_entry = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_salesDiscount = nullptr;
    QLineEdit* m_paid = nullptr;
    QLineEdit* m_jobRef = nullptr;
    QPushButton* m_jobBtn = nullptr;
    QLabel* m_itemCount = nullptr;
    QLabel* m_totalSale = nullptr;
    QLabel* m_netSale = nullptr;
    QLabel* m_taxableSale = nullptr;
    QLabel* m_taxName = nullptr;
    QLabel* m_tax = nullptr;
    QLabel* m_salesTax = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_timeField = nullptr;
    QLabel* m_totalCaption = nullptr;
    QLabel* m_netCaption = nullptr;
    QLabel* m_paidCaption = nullptr;
    QLabel* m_balanceCaption = nullptr;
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
    QHBoxLayout* m_kindSlot = nullptr;
    int m_textSize = 11;

private:
    void buildControls();
    void layOutControls();
    void connectHandlers();
    void registerMenuHandlers();
    void applyColumnShares();
};

} // namespace vostan
