#pragma once
// What every entry form shares in the form the main window's openers need
// of it: one instance per form, a date field, a reference field and a
// changed mark; closing the form while the mark is set asks before the
// entry is discarded.  The forms' own lines, totals and posting arrive with
// their entry windows.
#include "platform/OneInstance.h"

#include <QString>
#include <QWidget>

class QFormLayout;
class QLineEdit;

namespace vostan {

class EntryForm : public QWidget {
    Q_OBJECT
public:
    QLineEdit* DateField() const { return m_dateField; }

    // The window's changed mark.
    bool ContentsChanged() const { return m_contentsChanged; }
    void setContentsChanged(bool changed) { m_contentsChanged = changed; }

    // Shows the window and brings it to the front.
    void bringToFront();

protected:
    explicit EntryForm(const QString& title, QWidget* parent = nullptr);

    // A labelled text field on the form; the label is the field's buddy, so
    // its caption is the field's accessible name.
    QLineEdit* addField(const QString& name, const QString& caption);
    QFormLayout* form() const { return m_form; }

    void closeEvent(QCloseEvent* event) override;

private:
    QFormLayout* m_form;
    QLineEdit* m_dateField;
    bool m_contentsChanged = false;
};

} // namespace vostan
