#pragma once
// The folio window in the form the main window needs of it: its date,
// its number and the customer field, its item list with the taxable mark
// and a recount of its items, and its changed mark.  Discounts, tax and
// posting arrive with the folio form.
#include "entry/EntryForm.h"

class QLabel;
class QTableWidget;

namespace vostan {

class Folio : public EntryForm, public FormInstance<Folio> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }
    // The items: "Date", "Qty", "Description", "Price", "Credit", "Acct",
    // "Title", "Tx" (a check box: taxable) and the hidden "Invcd".
    QTableWidget* Entry() const { return m_entry; }
    // The item count ("n item(s)") and the sum of the credits.
    QLabel* ItemCount() const { return m_itemCount; }
    QLabel* Balance() const { return m_balance; }

    // Ticks "Tx" on the last item when its account is a taxable one of the
    // chart; otherwise leaves the box as it is.
    void isTaxable();
    // Recounts the items and puts the date of the last one into the date
    // field.
    void totalInvoice();

    // Opening, with the accounts set: the number follows the last row of
    // its journal, and the customer field takes the focus.
    void Event_Open();

private:
    friend class FormInstance<Folio>;
    Folio();

    QLineEdit* m_customer;
    QLineEdit* m_reference;
    QTableWidget* m_entry;
    QLabel* m_itemCount;
    QLabel* m_balance;
};

} // namespace vostan
