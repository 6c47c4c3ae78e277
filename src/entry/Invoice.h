#pragma once
// The invoice window: one customer invoice written line by line, its totals
// block with discount, sales tax and payment, and the commands that post it
// into the Sales journal, remove a posted one, bill worked time and open
// the price list.  The window itself and the handlers it shares with the
// folio are the sales-form base's; item lines are written by the item
// dialog through the ItemLineForm interface.
#include "entry/SalesForm.h"

namespace vostan {

class Invoice : public SalesForm, public OneInstance<Invoice> {
    Q_OBJECT
public:
    // Item list columns.
    enum Column { Qty, Description, Price, Credit, Acct, Title, Tx, FolioDate, ColumnCount };

    // Opening, with the invoice accounts set: the next invoice number, the
    // default tax rate and the focus in the customer field.
    void Event_Open();

    // Post and Print follow the completeness of the invoice (both off
    // without lines); every call marks the invoice changed.
    void checkForBlanks() override;
    void totalInvoice() override;
    TotalsInput totalsInput() const override;
    // Posts the invoice into the Sales journal, in place of the entry it
    // replaces; returns whether it did.  Nothing is posted when the user
    // keeps an entry of the same date and number, or when the rows would
    // not balance.
    bool postInvoice();
    bool post() override { return postInvoice(); }

    InvoiceDocument document() const override;
    void writePostedLine(int row, const InvoiceLine& line) override;
    // Reopens the posted invoice of that date and number in replace mode;
    // an invoice form already open is only brought to the front.
    static void editPosted(const QString& date, const QString& reference);
    DocumentPosted deletePosted(LedgerData& data) const override;

    // Prints the invoice as the window shows it; an empty address is taken
    // from the customer's latest Sales row that has one.
    void printInvoice() override;
    // Print: with the Option key held, a one-line name of the invoice goes
    // to the clipboard first; then the invoice prints.
    void PrintButton_Action(bool optionKey = false);

    // Handlers.
    void BevelButton1_Action() override;
    void BevelButton3_Action() override;
    void addPriceListItem(const PriceListDrop& item) override;
    // A job dragged from the job list gives its number.
    void takeDrop(const QString& dragText) override;
    void addClockHours(qint64 elapsedSeconds) override;

private:
    friend class OneInstance<Invoice>;
    // The first reach runs the opening, then shows the form.
    static void openInstance(Invoice& form)
    {
        form.Event_Open();
        form.show();
    }
    Invoice();
};

} // namespace vostan
