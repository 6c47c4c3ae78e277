#pragma once
// The folio window: a running sheet of dated items for one customer, each
// marked done when the work is complete and later billed on an invoice.  A
// document-kind pop-up chooses which items the totals cover; the commands
// post the folio into the Folios journal, remove a posted one, bill worked
// time and open the price list.  The window itself and the handlers it
// shares with the invoice are the sales-form base's; items are written by
// the folio item dialog through the ItemLineForm interface.
#include "entry/SalesForm.h"

class QComboBox;

namespace vostan {

class Folio : public SalesForm, public OneInstance<Folio> {
    Q_OBJECT
public:
    // Item list columns; the Acct cell's check box is the done mark.
    enum Column { Date, Qty, Description, Price, Credit, Acct, Title, Tx, Invcd, ColumnCount };

    QComboBox* Filter() const { return m_filter; }

    // The printed title of the chosen document kind.
    QString printdocname = QStringLiteral("Quotation");

    // Opening, with the invoice accounts set: the next folio number, the
    // default tax rate and the focus in the customer field.
    void Event_Open();

    // Recounts the items the document kind selects, dates the folio from the
    // last of them and recomputes the totals block.
    void totalInvoice() override;
    TotalsInput totalsInput() const override;
    // Posts the folio into the Folios journal in place of its earlier entry;
    // returns whether it did.
    bool postfolio();
    bool post() override { return postfolio(); }

    InvoiceDocument document() const override;
    void writePostedLine(int row, const InvoiceLine& line) override;
    // Reopens the posted folio of that number (its billed items included)
    // in replace mode; a folio form already open is only brought to the
    // front.
    static void editPosted(const QString& date, const QString& reference);
    DocumentPosted deletePosted(LedgerData& data) const override;

    // Prints the folio as the chosen document kind: the items the kind
    // counts, its title and captions; a packing slip without prices.
    void printInvoice() override;

    // Handlers.
    void Filter_Change();
    // Print: prints the chosen document kind; Invoice: bills
    // the done items not yet invoiced on a new, posted invoice, marks them
    // with its number and posts the folio again.
    void PrintButton_Action();
    // The done mark of an invoiced item stays ticked; a tick on an item not
    // yet invoiced dates the folio today.
    void Entry_CellAction(int row, int column) override;
    void BevelButton1_Action() override;
    void BevelButton3_Action() override;
    void addPriceListItem(const PriceListDrop& item) override;
    // A purchase line dragged from the purchase form becomes a new item.
    void takeDrop(const QString& dragText) override;
    void addClockHours(qint64 elapsedSeconds) override;

private:
    friend class OneInstance<Folio>;
    // The first reach runs the opening, then shows the form.
    static void openInstance(Folio& form)
    {
        form.Event_Open();
        form.show();
    }
    Folio();

    QComboBox* m_filter;
};

} // namespace vostan
