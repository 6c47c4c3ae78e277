#pragma once
// The invoice window: one customer invoice written line by line, its totals
// block with discount, sales tax and payment, and the commands that post it
// into the Sales journal, remove a posted one, bill worked time and open
// the price list.  Item lines are written by the item dialog through the
// ItemLineForm interface.
#include "app/Menu.h"
#include "entry/InvoicePosting.h"
#include "entry/ItemLineForm.h"
#include "entry/SalesForm.h"

class QCheckBox;
class QMimeData;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vostan {

class Invoice : public SalesForm, public FormInstance<Invoice>, public ItemLineForm {
    Q_OBJECT
public:
    // Item list columns.
    enum Column { Qty, Description, Price, Credit, Acct, Title, Tx, FolioDate, ColumnCount };

    QLineEdit* JobRef() const { return m_jobRef; }
    // The sales-tax rate shown with the totals (the Tax label).
    QLabel* TaxLabel() const { return m_tax; }

    // Window properties.
    QString postDate;
    QString postRef;

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // Opening, with the invoice accounts set: the next invoice number, the
    // default tax rate and the focus in the customer field.
    void Event_Open();

    void checkForBlanks();
    void totalInvoice() override;
    void isTaxable();
    void deleteEntry();
    void postInvoice();

    // The invoice as the controls show it.
    InvoiceDocument document() const;

    // Handlers.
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
    friend class FormInstance<Invoice>;
    Invoice();

    QLineEdit* m_jobRef;
};

} // namespace vostan
