#pragma once
// The purchase window in the form the main window needs of it: its date,
// its number and the supplier field, and its changed mark.  Its item lines,
// totals and posting arrive with the purchase form.
#include "entry/EntryForm.h"

class QLabel;

namespace vostan {

class Purchase : public EntryForm, public FormInstance<Purchase> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Supplier() const { return m_supplier; }
    // The sales-tax rate shown with the totals.
    QLabel* TaxLabel() const { return m_taxLabel; }

    // Opening, with the accounts set: the number follows the last row of
    // its journal, and the supplier field takes the focus.
    void Event_Open();

private:
    friend class FormInstance<Purchase>;
    Purchase();

    QLineEdit* m_supplier;
    QLineEdit* m_reference;
    QLabel* m_taxLabel = nullptr;
};

} // namespace vostan
