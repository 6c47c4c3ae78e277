#pragma once
// The support request form: name, e-mail address and the request; Send
// mails it to the support mailbox and closes the form once it has gone.  A
// request that could not be sent is reported and stays in the form.
#include "dialogs/DialogBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vostan {

class SupportMessage : public DialogBase, public OneInstance<SupportMessage> {
    Q_OBJECT
public:
    explicit SupportMessage(QWidget* parent = nullptr);

    static constexpr int kWidth = 390;
    static constexpr int kHeight = 420;

    QLineEdit* nameFld() const { return m_name; }
    QLineEdit* fromAddressFld() const { return m_address; }
    QPlainTextEdit* bodyFld() const { return m_body; }
    QPushButton* OKBtn() const { return m_send; }
    QPushButton* XLBtn() const { return m_cancel; }
    QLabel* Label1() const { return m_intro; }

    // Send follows the three texts.
    void readyToSend();
    // "Send": hands the request to the mail server and waits for the answer
    // with the window still drawing; "Messsage has been sent." only once it
    // has gone.
    void OKBtn_Action();
    // "Cancel": closes; what was typed is discarded.
    void XLBtn_Action();

    // Whether a request is on its way (the form is locked meanwhile).
    bool sending() const { return m_sending; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_intro;
    QLineEdit* m_name;
    QLineEdit* m_address;
    QPlainTextEdit* m_body;
    QPushButton* m_cancel;
    QPushButton* m_send;
    bool m_sending = false;
};

} // namespace vostan
