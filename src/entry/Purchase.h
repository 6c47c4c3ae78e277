#pragma once
// The purchase window: one purchase order or supplier's bill written line
// by line, its totals block with discount, purchases tax and payment, the
// supplier's mailing address, and the commands that post it into the
// Purchases journal, remove a posted one and print the purchase order.
// The window and the handlers it shares with the invoice and the folio are
// the sales-form base's; item lines are written by the purchase item
// dialog (PurchEntry) and, for a product dropped from the price list, the
// inventory entry dialog.
#include "entry/PurchasePosting.h"
#include "entry/SalesForm.h"

namespace vostan {

class Purchase : public SalesForm, public OneInstance<Purchase> {
    Q_OBJECT
public:
    // Item list columns.
    enum Column { Qty, Description, Price, Debit, Acct, Title, Tx, JobRef, ColumnCount };

    // The supplier field (caption "Supplier:"), which the base calls Customer.
    QLineEdit* Supplier() const { return m_customer; }
    QLabel* StaticText15() const;

    // The job of the line last written through the item dialog.
    QString lastJobRef;

    // Opening, with the purchase accounts set: the logo, the next purchase
    // number, the tax row when the ledger uses VAT, the focus in the
    // supplier field.
    void Event_Open();

    // A posted purchase reopened from the Purchases journal for replacing:
    // an open purchase window only comes to the front; otherwise a new one
    // holds the entry with that date and reference.
    static void showPosted(const QString& date, const QString& reference);

    // Post and Print follow the completeness of the purchase; with no lines
    // they keep their state.
    void checkForBlanks() override;
    void totalPurchase();
    void totalInvoice() override { totalPurchase(); }
    TotalsInput totalsInput() const override;
    bool post() override;
    void printOrder();

    // The purchase as the controls show it.
    PurchaseDocument purchaseDocument() const;
    InvoiceDocument document() const override;
    DocumentPosted deletePosted(LedgerData& data) const override;

    // The drag text of a row: "fromPurchase", the date, its quantity and
    // description joined by TAB, left in App.aDropItem.
    QString Entry_DragRow(int row);

    // Handlers.
    void BevelButton1_Action() override;
    void BevelButton3_Action() override;
    void addPriceListItem(const PriceListDrop& item) override;
    void takeDrop(const QString& dragText) override;
    void addClockHours(qint64 elapsedSeconds) override;
    // The form's document is the purchase order.
    void printInvoice() override { printOrder(); }
    // Posting once the purchase accounts are set; the window closes when the
    // purchase was posted.
    void PostButton_Action();
    void PrintButton_Action();
    void PurchAcctsButton_Action();
    // The supplier's latest posted address (a row with a city).
    void MailBox_Action();

protected:
    // Activation runs the blank check.
    bool event(QEvent* event) override;
    // A row dragged out of the item list carries the purchase's drag text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<Purchase>;
    // The first reach runs the opening, then shows the form.
    static void openInstance(Purchase& form)
    {
        form.Event_Open();
        form.show();
    }
    Purchase();

    void loadPosted(const PurchaseDocument& posted);
    // Shows the two lines in the one-button message.
    void tell(const QString& text, const QString& detail);
    void resetAfterPosting();
    void startRowDrag(int row);

    QPoint m_pressAt;
    int m_pressRow = -1;
};

} // namespace vostan
