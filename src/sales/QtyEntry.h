#pragma once
// The quantity prompt of the line dialogs: a small untitled sheet with the
// ledger pad picture, "Enter Quantity:", a field, OK (the default button)
// and Cancel (the Escape key).  It hands back the text as typed, without
// reading it: the caller runs it through the dialog seam, reads EditField1
// when it was accepted and decides what the text means; Cancel gives no
// quantity.  Every request is a fresh prompt with an empty field.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class QtyEntry : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 116;

    explicit QtyEntry(QWidget* parent = nullptr);

    QWidget* Canvas1() const { return m_canvas1; }
    QLineEdit* EditField1() const { return m_editField1; }
    QLabel* StaticText1() const { return m_staticText1; }
    QPushButton* PushButton1() const { return m_pushButton1; } // "OK"
    QPushButton* PushButton2() const { return m_pushButton2; } // "Cancel"

    // The typed quantity when OK ended the prompt; empty for Cancel or an
    // empty field (no quantity either way).
    QString answer() const;

private:
    QWidget* m_canvas1;
    QLineEdit* m_editField1;
    QLabel* m_staticText1;
    QPushButton* m_pushButton1;
    QPushButton* m_pushButton2;
};

} // namespace vostan
