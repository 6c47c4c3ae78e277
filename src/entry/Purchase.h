#pragma once
// The purchase window: one purchase order or supplier's bill written line
// by line, its totals block with discount, purchases tax and payment, the
// supplier's mailing address, and the commands that post it into the
// Purchases journal, remove a posted one and print the purchase order.
// Item lines are written by the purchase item dialog (PurchEntry) and, for
// a product dropped from the price list, the inventory entry dialog.
#include "entry/ItemLineForm.h"
#include "entry/PurchasePosting.h"
#include "entry/SalesForm.h"

class QWidget;

namespace vostan {

class Purchase : public SalesForm, public FormInstance<Purchase>, public ItemLineForm {
    Q_OBJECT
public:
    // Item list columns.
    enum Column { Qty, Description, Price, Debit, Acct, Title, Tx, JobRef, ColumnCount };

    // The supplier field (caption "Supplier:"), which the form calls Customer.
    QLineEdit* Supplier() const { return m_customer; }
    QLabel* TaxLabel() const { return m_tax; }
    QLabel* StaticText15() const { return m_percent; }

    // Window properties.
    QString postDate;
    QString postRef;
    QString lastJobRef;

    // ItemLineForm
    QTableWidget* itemList() override { return m_entry; }
    void itemLineWritten() override;

    // Opening, with the purchase accounts set: the logo, the next purchase
    // number, the tax row when the ledger uses VAT, the focus in the
    // supplier field.
    void Event_Open();

    // A posted purchase reopened from the Purchases journal for replacing:
    // an open purchase window only comes to the front; otherwise a new one
    // holds the entry with that date and reference.
    static void showPosted(const QString& date, const QString& reference);

    void checkForBlanks();
    void totalPurchase();
    void totalInvoice() override { totalPurchase(); }
    void isTaxable();
    void deleteEntry();
    void printOrder();

    // The purchase as the controls show it.
    PurchaseDocument document() const;

    // Handlers.
    void Entry_CellAction(int row, int column);
    // The drag text of a row: "fromPurchase", the date, its quantity and
    // description joined by TAB, left in App.aDropItem.
    QString Entry_DragRow(int row);
    void BevelButton1_Action() override;
    void BevelButton2_Action();
    void BevelButton3_Action();
    void CheckBox1_Action();
    void enterDropItem() override;
    void PostButton_Action();
    void DeleteButton_Action();
    void PrintButton_Action();
    void PurchAcctsButton_Action();

    // Fills the item rows by account class, or in alternating shading.
    void paintRows();

protected:
    // Activation runs the blank check.
    bool event(QEvent* event) override;

private:
    friend class FormInstance<Purchase>;
    Purchase();

    void loadPosted(const PurchaseDocument& posted);
    // Shows the two lines in the one-button message.
    void tell(const QString& text, const QString& detail);
    void leaveFields();
    void resetAfterPosting();
    void composeHeaderLine();

    QLabel* m_percent = nullptr;
};

} // namespace vostan
