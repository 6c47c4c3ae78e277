#pragma once
// The quantity prompt of the line dialogs: "Enter Quantity:" with a field
// and OK and Cancel.  The caller runs it through the dialog seam and reads
// EditField1 when it was accepted.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vostan {

class QtyEntry : public QDialog {
    Q_OBJECT
public:
    explicit QtyEntry(QWidget* parent = nullptr);

    QLineEdit* EditField1() const { return m_editField1; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

private:
    QLineEdit* m_editField1;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace vostan
