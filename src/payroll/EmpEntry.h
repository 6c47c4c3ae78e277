#pragma once
// The "Employee Entry" window: one employee's personal data, pay rate, W-4
// withholding data and emergency contact, entered as a new employee
// ("Enter") or over the stored one it was filled from ("Replace"), deleted,
// or printed as the employee information page.  The payroll entry window
// opens it; the record logic lives in Employees.
#include "payroll/Employees.h"
#include "payroll/PayrollForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vostan {

class EmpEntry : public PayrollForm, public OneInstance<EmpEntry> {
    Q_OBJECT
public:
    ~EmpEntry() override;

    static constexpr int kWidth = 468;
    static constexpr int kHeight = 447;

    // Properties.
    bool OKtoClose = false;
    QString currName;

    // Controls, by their names.
    QLabel* StaticText1() const { return m_captions[0]; }
    QLabel* StaticText2() const { return m_captions[1]; }
    QLabel* StaticText3() const { return m_captions[2]; }
    QLabel* StaticText4() const { return m_captions[3]; }
    QLabel* StaticText5() const { return m_captions[4]; }
    QLabel* StaticText6() const { return m_captions[5]; }
    QLabel* StaticText7() const { return m_captions[6]; }
    QLabel* StaticText8() const { return m_captions[7]; }
    QLabel* StaticText9() const { return m_captions[8]; }
    QLabel* StaticText10() const { return m_captions[9]; }
    QLabel* StaticText11() const { return m_captions[10]; }
    QLineEdit* Name() const { return m_name; }
    QLineEdit* Address() const { return m_address; }
    QLineEdit* City() const { return m_city; }
    QLineEdit* Phone() const { return m_phone; }
    QGroupBox* GroupBox1() const { return m_groupBox1; }
    QLineEdit* SSN() const { return m_ssn; }
    QLineEdit* Exemptions() const { return m_exemptions; }
    QRadioButton* RadioButton1() const { return m_radio1; }
    QRadioButton* RadioButton2() const { return m_radio2; }
    QRadioButton* RadioButton3() const { return m_radio3; }
    QCheckBox* TwoJobs() const { return m_twoJobs; }
    QLineEdit* Dependents() const { return m_dependents; }
    QLineEdit* Hire() const { return m_hire; }
    QLineEdit* Rate() const { return m_rate; }
    QLineEdit* otRate() const { return m_otRate; }
    QLineEdit* Emergency() const { return m_emergency; }
    QLineEdit* Hotline() const { return m_hotline; }
    QLabel* Canvas1() const { return m_canvas1; }
    QPushButton* PrintButton() const { return m_printButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* EnterButton() const { return m_enterButton; }
    QCheckBox* FamilyStatus() const { return m_familyStatus; }
    QRadioButton* FamilyBtn1() const { return m_familyBtn1; }
    QRadioButton* FamilyBtn2() const { return m_familyBtn2; }
    QLineEdit* AddlWH() const { return m_addlWH; }
    QLineEdit* OtherIncome() const { return m_otherIncome; }
    QLineEdit* Deductions() const { return m_deductions; }

    // The form as Enter reads it.
    EmployeeForm form() const;
    // Fills the window from a stored row for replacing (the payroll entry
    // window's employee edit command): every control is reset first, so
    // nothing of an employee shown before stays; then currName, "Replace",
    // Delete enabled and OKtoClose.
    void fillForReplace(const QStringList& row);

    // Events and handlers.
    void Event_Open();
    bool Event_CancelClose() override;
    void errorCheck();
    void FamilyStatus_Action();
    void Exemptions_LostFocus();
    void Rate_LostFocus();
    void newerFieldLostFocus(QLineEdit* field);
    void EnterButton_Action();
    void DeleteButton_Action();
    void CancelButton_Action();
    void PrintButton_Action();
    void printEmployee();

    void EnableMenuItems() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<EmpEntry>;
    // The first reach runs the opening; the window stays hidden.
    static void openInstance(EmpEntry& form) { form.Event_Open(); }
    EmpEntry();
    void createControls();
    void resetControls();
    void loadPayEntry(const QStringList& row);
    QString statusLetter() const;

    QLabel* m_captions[11]{};
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_phone = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QLineEdit* m_ssn = nullptr;
    QLineEdit* m_exemptions = nullptr;
    QRadioButton* m_radio1 = nullptr;
    QRadioButton* m_radio2 = nullptr;
    QRadioButton* m_radio3 = nullptr;
    QCheckBox* m_twoJobs = nullptr;
    QLabel* m_staticText13 = nullptr;
    QLineEdit* m_dependents = nullptr;
    QLineEdit* m_hire = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_otRate = nullptr;
    QLineEdit* m_emergency = nullptr;
    QLineEdit* m_hotline = nullptr;
    QLabel* m_canvas1 = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_enterButton = nullptr;
    QCheckBox* m_familyStatus = nullptr;
    QRadioButton* m_familyBtn1 = nullptr;
    QRadioButton* m_familyBtn2 = nullptr;
    QLabel* m_staticText12 = nullptr;
    QLineEdit* m_addlWH = nullptr;
    QLineEdit* m_otherIncome = nullptr;
    QLabel* m_staticText14 = nullptr;
    QLabel* m_staticText15 = nullptr;
    QLineEdit* m_deductions = nullptr;
};

} // namespace vostan
