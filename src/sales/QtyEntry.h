#pragma once
// The quantity prompt of the line dialogs: a small untitled sheet with
// "Enter Quantity:", a field, OK (the default button) and Cancel (the Escape
// key).  The caller runs it through the dialog seam and reads EditField1
// when it was accepted.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vostan {

class QtyEntry : public QDialog {
    Q_OBJECT
public:
    explicit QtyEntry(QWidget* parent = nullptr);

    QLineEdit* EditField1() const { return m_editField1; }
    QPushButton* PushButton1() const { return m_pushButton1; } // "OK"
    QPushButton* PushButton2() const { return m_pushButton2; } // "Cancel"

private:
    QLineEdit* m_editField1;
    QPushButton* m_pushButton1;
    QPushButton* m_pushButton2;
};

} // namespace vostan
