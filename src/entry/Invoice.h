#pragma once
// The invoice window in the form the main window needs of it: its date,
// its number and the customer field, and its changed mark.  Its item lines,
// totals and posting arrive with the invoice form.
#include "entry/EntryForm.h"

class QLabel;

namespace vostan {

class Invoice : public EntryForm, public FormInstance<Invoice> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }
    // The sales-tax rate shown with the totals.
    QLabel* TaxLabel() const { return m_taxLabel; }

    // Opening, with the accounts set: the number follows the last row of
    // its journal, and the customer field takes the focus.
    void Event_Open();

private:
    friend class FormInstance<Invoice>;
    Invoice();

    QLineEdit* m_customer;
    QLineEdit* m_reference;
    QLabel* m_taxLabel = nullptr;
};

} // namespace vostan
