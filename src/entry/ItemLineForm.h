#pragma once
// What an item line dialog needs of the form it writes into: the form's
// item list and the form's own finish once a line is in it.
class QTableWidget;

namespace vostan {

class ItemLineForm {
public:
    virtual ~ItemLineForm() = default;
    // The form's item list (`Entry`); its cells are text, its "Tx" column a
    // check box.
    virtual QTableWidget* itemList() = 0;
    // After a line is written and the dialog closed: the form recounts its
    // totals, re-checks its Post and Print buttons and marks itself changed
    // (cash receipts enable Post and Print; a folio also sets its paid
    // amount to 0.00).
    virtual void itemLineWritten() = 0;
};

} // namespace vostan
