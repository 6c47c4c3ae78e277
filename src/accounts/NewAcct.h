#pragma once
// The new-account dialog of the chart-of-accounts builder: asks for one
// account title and appends it to the account group the builder shows,
// where the class list numbers it.
#include "dialogs/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class NewAcct : public DialogBase, public OneInstance<NewAcct> {
    Q_OBJECT
public:
    explicit NewAcct(QWidget* parent = nullptr);

    static constexpr int kWidth = 290;
    static constexpr int kHeight = 121;

    QLabel* StaticText1() const { return m_staticText1; }
    QLineEdit* TextField1() const { return m_textField1; }
    QPushButton* PushButton1() const { return m_addButton; }
    QPushButton* PushButton2() const { return m_cancelButton; }

    // "Add" (Return): appends a non-empty title to the group on show, then
    // closes.  A group with no number left refuses an account title with a
    // message.
    void PushButton1_Action();
    // "Cancel" (Escape): closes; nothing changes.
    void PushButton2_Action();

    // The message shown when the group on show has no number left.
    static QString fullGroupMessage();
    static QString fullGroupDetail();

private:
    QLabel* m_staticText1;
    QLineEdit* m_textField1;
    QPushButton* m_addButton;
    QPushButton* m_cancelButton;
};

} // namespace vostan
