#pragma once
// The "Payroll Entry" window: one employee's paycheck for one pay date, with
// hours and rates, earnings, commission, other pay, bonus, pre-tax
// deductions, withholding and net pay on two pages.  Every figure is the
// text of a control; the window reads them into PayFigures, lets the logic
// compute, and writes the texts back.
#include "payroll/Employees.h"
#include "payroll/PayFigures.h"
#include "payroll/PayrollForm.h"
#include "payroll/PayrollPosting.h"
#include "payroll/Withholding.h"

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vostan {

class PayEntry : public PayrollForm, public OneInstance<PayEntry> {
    Q_OBJECT
public:
    ~PayEntry() override;

    static constexpr int kWidth = 494;
    static constexpr int kHeight = 410;

    // Properties of the employee and the entry on the form.
    QString empStatus;
    QString empExemptions;
    bool Posted = false;
    QString CurrRef;
    bool isCleared = false;
    QString familystatus;
    double additionalWH = 0;
    QString TwoJobs;
    double dependents = 0;
    double otherincome = 0;
    double optDeductions = 0;

    // Controls, by their names (fields, labels and buttons of the form).
    QLineEdit* PayDate() const { return edit("PayDate"); }
    QLineEdit* Ref() const { return edit("Ref"); }
    QLineEdit* PayEnd() const { return edit("PayEnd"); }
    QLabel* Employee() const { return label("Employee"); }
    QLabel* SSN() const { return label("SSN"); }
    QLabel* hrRate() const { return label("hrRate"); }
    QLabel* otRate() const { return label("otRate"); }
    QLabel* cmRate() const { return label("cmRate"); }
    QToolButton* EmployeeList() const { return m_employeeList; }
    QTabWidget* TabPanel1() const { return m_tabPanel; }
    QPushButton* CalBtn() const { return button("CalBtn"); }
    QPushButton* BevelButton1() const { return button("BevelButton1"); }
    QPushButton* EmployeeEdit() const { return button("EmployeeEdit"); }
    QPushButton* PrefsBtn() const { return button("PrefsBtn"); }
    QPushButton* ReplaceButton() const { return button("ReplaceButton"); }
    QPushButton* DeleteButton() const { return button("DeleteButton"); }
    QPushButton* PrintButton() const { return button("PrintButton"); }
    QPushButton* EnterButton() const { return button("EnterButton"); }
    // Any field or label of the form by its name.
    QLineEdit* edit(const char* name) const;
    QLabel* label(const char* name) const;
    QPushButton* button(const char* name) const;

    // The employee menu: its items ("New..." first) and its current value.
    QStringList employeeMenuItems() const;
    int employeeMenuValue() const { return m_menuValue; }
    void setEmployeeMenu(const QStringList& items, int current);

    // The figures as they stand, and writing them back.
    PayFigures figures() const;
    void setFigures(const PayFigures& figures);

    // Puts an employee on the form: name, SSN, the three rates and the
    // eight W-4 properties.
    void showEmployee(const PayEmployee& employee);

    // Operations.
    void Event_Open();
    bool Event_CancelClose() override;
    void clearForm();
    void payrollAcctLabels();
    void addEarnings();
    void netCalc();
    // The withholding of the entry: the federal income tax and the FICA and
    // Medicare amounts from the withholding calculation.
    void getDeductions();
    void toggleEntry();
    // Prints the pay advice of the entry on the form.
    void printAdvice();

    // The posted entry loaded for editing, as it stood in the journals:
    // Replace and Delete act on its own rows.
    void setLoadedEntry(const LoadedPayKey& key) { m_loaded = key; }
    const LoadedPayKey& loadedEntry() const { return m_loaded; }
    // The pay entry row the form holds (26 cells).
    QStringList payRow() const;

    // Posting: Enter appends the entry and its paycheck, Replace rewrites
    // the loaded entry's two rows.
    void EnterButton_Action();
    // Post Month: the month's payroll general entry in the General Entry
    // window.
    void monthEntry();

    // Handlers.
    void EmployeeList_Action(const QString& item);
    void EmployeeEdit_Action();
    void PrefsBtn_Action();
    void CalBtn_Action();
    void BevelButton1_Action();
    void DeleteButton_Action();
    void PrintButton_Action();
    void TabPanel1_Change();
    void fieldLostFocus(QLineEdit* field);

    void EnableMenuItems() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<PayEntry>;
    // The first reach runs the opening; the window stays hidden.
    static void openInstance(PayEntry& form) { form.Event_Open(); }
    PayEntry();
    void createControls();

    // The posted entry the form holds, as the withholding and the advice
    // leave it out of the year to date.
    std::optional<LoadedPayEntry> loadedPayEntry() const;
    // Empties the employee, hours, rates and every amount of the form.
    void emptyEntry();
    // Gives the field being edited its lost-focus handling.
    void leaveField();
    void enterRoad();
    void replaceRoad();
    bool refuse(const QString& problem);

    LoadedPayKey m_loaded;
    QTabWidget* m_tabPanel = nullptr;
    QToolButton* m_employeeList = nullptr;
    QMenu* m_employeeMenu = nullptr;
    int m_menuValue = 0;
};

} // namespace vostan
