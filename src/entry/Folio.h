#pragma once
// The folio window in the form the main window needs of it: its date,
// its number and the customer field, and its changed mark.  Its item lines,
// totals and posting arrive with the folio form.
#include "entry/EntryForm.h"

class QLabel;

namespace vostan {

class Folio : public EntryForm, public FormInstance<Folio> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }
    QLineEdit* Customer() const { return m_customer; }

    // Opening, with the accounts set: the number follows the last row of
    // its journal, and the customer field takes the focus.
    void Event_Open();

private:
    friend class FormInstance<Folio>;
    Folio();

    QLineEdit* m_customer;
    QLineEdit* m_reference;
};

} // namespace vostan
