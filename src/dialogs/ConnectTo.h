#pragma once
// The server connection form reached from the main window's server indicator.
// It has no connection logic and reaches no server: Connect does nothing,
// Disconnect closes the form and hides the main window's server indicator
// and its status label, Cancel closes the form.  Nothing typed into it is
// read, kept or logged; closing it discards every value.
//
// The opener shows a fresh form modally each time:
//     ConnectTo form(ledgerWindow);
//     form.showModal();
#include "dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class ConnectTo : public DialogBase {
    Q_OBJECT
public:
    explicit ConnectTo(QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Label3() const { return m_label3; }
    QLabel* Label4() const { return m_label4; }
    QLabel* Label5() const { return m_label5; }
    QLineEdit* HostName() const { return m_hostName; }
    QLineEdit* HostPort() const { return m_hostPort; }
    QLineEdit* HostDB() const { return m_hostDB; }
    QLineEdit* HostUser() const { return m_hostUser; }
    QLineEdit* HostPassword() const { return m_hostPassword; }
    QPushButton* ConnectBtn() const { return m_connect; }
    QPushButton* PushButton1() const { return m_disconnect; }
    QLabel* Label6() const { return m_label6; }
    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* PushButton2() const { return m_cancel; }
    QComboBox* PopupMenu1() const { return m_options; }
    QCheckBox* CheckBox1() const { return m_addOptions; }

    // The object names through which Disconnect finds the main window and
    // the two controls it hides there.
    static constexpr const char* kLedgerWindowName = "LedgerWindow";
    static constexpr const char* kServerIndicatorName = "Canvas10";
    static constexpr const char* kServerStatusName = "ServerDatabase";

public slots:
    void PushButton1_Action();
    void PushButton2_Action();
    void CheckBox1_Action(bool checked);

private:
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QLabel* m_label4;
    QLabel* m_label5;
    QLineEdit* m_hostName;
    QLineEdit* m_hostPort;
    QLineEdit* m_hostDB;
    QLineEdit* m_hostUser;
    QLineEdit* m_hostPassword;
    QPushButton* m_connect;
    QPushButton* m_disconnect;
    QLabel* m_label6;
    QLabel* m_canvas;
    QPushButton* m_cancel;
    QComboBox* m_options;
    QCheckBox* m_addOptions;
};

} // namespace vostan
