#pragma once
// The quantity prompt of the line dialogs: "Enter Quantity:" with a field
// and OK and Cancel.  It hands back the text as typed, without reading it:
// the caller runs it through the dialog seam, reads EditField1 when it was
// accepted (OK) and decides what the text means; Cancel gives no quantity.
// Every request is a fresh prompt with an empty field.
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

    QLabel* Canvas1() const { return m_canvas1; }
    QLineEdit* EditField1() const { return m_editField1; }
    QLabel* StaticText1() const { return m_staticText1; }
    QPushButton* PushButton1() const { return m_okButton; }
    QPushButton* PushButton2() const { return m_cancelButton; }
    // The same buttons by what they do.
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // The typed quantity when OK ended the prompt; empty for Cancel or an
    // empty field (no quantity either way).
    QString answer() const;

private:
    QLabel* m_canvas1;
    QLineEdit* m_editField1;
    QLabel* m_staticText1;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace vostan
