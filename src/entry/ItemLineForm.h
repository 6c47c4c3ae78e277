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
    // totals, re-checks its Post and Print buttons with its own
    // completeness check and marks itself changed.  The dialog enables no
    // button of the form itself, and leaves every other field (a typed
    // payment among them) as it is.
    virtual void itemLineWritten() = 0;
};

} // namespace vostan
