#pragma once
// The daily cash sheet of cash sales and collections in the form the main
// window needs of it: the sheet's date and number and its changed mark.
// Its sales, collections, paid-outs, cash count and posting arrive with the
// cash receipts form.
#include "entry/EntryForm.h"

namespace vostan {

class Receipts : public EntryForm, public FormInstance<Receipts> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }

    // Opening, with the invoice accounts set: the sheet's number follows the
    // lowest cash sheet of the Retail journal; the date starts empty.
    void Event_Open();

private:
    friend class FormInstance<Receipts>;
    Receipts();

    QLineEdit* m_reference;
};

} // namespace vostan
