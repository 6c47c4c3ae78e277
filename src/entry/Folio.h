#pragma once
// The folio window: a running sheet of dated items for one customer, each
// marked done when the work is complete and later billed on an invoice.  A
// document-kind pop-up chooses which items the totals cover; the commands
// post the folio into the Folios journal, remove a posted one, bill worked
// time and open the price list.  Items are written by the folio item dialog
// through the ItemLineForm interface.
#include "app/Menu.h"
#include "entry/InvoicePosting.h"
#include "entry/ItemLineForm.h"
#include "entry/SalesForm.h"

class QCheckBox;
class QMimeData;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vostan {

class Folio : public SalesForm, public FormInstance<Folio>, public ItemLineForm {
    Q_OBJECT
public:
    // Item list columns; the Acct cell's check box is the done mark.
    enum Column { Date, Qty, Description, Price, Credit, Acct, Title, Tx, Invcd, ColumnCount };

    QComboBox* Filter() const { return m_filter; }
    // Captions of the total, net and balance lines.
    QLabel* StaticText8() const { return m_totalCaption; }
    QLabel* StaticText10() const { return m_netCaption; }
    QLabel* StaticText12() const { return m_balanceCaption; }

    // Window properties.
    QString postDate;
    QString postRef;
    QString printdocname = QStringLiteral("Quotation");

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // Opening, with the invoice accounts set: the next folio number, the
    // default tax rate and the focus in the customer field.
    void Event_Open();

    void checkForBlanks();
    // Recounts the items the document kind selects, dates the folio from the
    // last of them and recomputes the totals block.
    void totalInvoice() override;
    // Ticks "Tx" on the last item when its account is a taxable one of the
    // chart; otherwise leaves the box as it is.
    void isTaxable();
    void deleteEntry();
    void postfolio();

    InvoiceDocument document() const;

    // Handlers.
    void Filter_Change();
    // Print: prints the chosen document kind (not here yet); Invoice: bills
    // the done items not yet invoiced on a new, posted invoice, marks them
    // with its number and posts the folio.
    void PrintButton_Action();
    void Entry_CellAction(int row, int column);
    void BevelButton1_Action() override;
    void BevelButton2_Action();
    void BevelButton3_Action();
    void CheckBox1_Action();
    void enterDropItem() override;
    void TimerButton_Action();
    void PostButton_Action();
    void DeleteButton_Action();

    // Fills the item rows by account class, or in alternating shading, as
    // the row-colour preference says.
    void paintRows();

private:
    friend class FormInstance<Folio>;
    Folio();

    QComboBox* m_filter;
    QLabel* m_totalCaption;
    QLabel* m_netCaption;
    QLabel* m_balanceCaption;
};

} // namespace vostan
