#pragma once
// The general journal entry window in the form the main window needs of it:
// the entry's date and reference and its changed mark.  Its lines, journal
// word and posting arrive with general journal entry.
#include "entry/EntryForm.h"

namespace vostan {

class GenEntry : public EntryForm, public FormInstance<GenEntry> {
    Q_OBJECT
public:
    QLineEdit* Reference() const { return m_reference; }

    // Opening: a new entry has no date and no reference; text may be dropped
    // on the window.
    void Event_Open();

private:
    friend class FormInstance<GenEntry>;
    GenEntry();

    QLineEdit* m_reference;
};

} // namespace vostan
