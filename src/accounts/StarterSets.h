#pragma once
// The starter-set options of the chart-of-accounts builder: personal or
// business books and what the starter chart holds.  OK replaces the nine
// lists of the builder with the starter chart; Cancel leaves them.  Choosing
// Personal or Business also tells the builder which kind of books it builds,
// for the name its new ledger file is offered under.
#include "accounts/StarterChart.h"
#include "dialogs/DialogBase.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vostan {

class StarterSets : public DialogBase, public OneInstance<StarterSets> {
    Q_OBJECT
public:
    explicit StarterSets(QWidget* parent = nullptr);

    static constexpr int kWidth = 272;
    static constexpr int kHeight = 265;

    QRadioButton* RadioButton1() const { return m_personal; }
    QRadioButton* RadioButton2() const { return m_business; }
    QCheckBox* CapitalDetail() const { return m_capitalDetail; }
    QCheckBox* Proprietorship() const { return m_proprietorship; }
    QCheckBox* Corporation() const { return m_corporation; }
    QCheckBox* Invoices() const { return m_invoices; }
    QCheckBox* Purchasing() const { return m_purchasing; }
    QCheckBox* Sales() const { return m_sales; }
    QCheckBox* Services() const { return m_services; }
    QCheckBox* ScheduleC() const { return m_scheduleC; }
    QCheckBox* Payroll() const { return m_payroll; }
    QPushButton* PushButton1() const { return m_cancelButton; }
    QPushButton* PushButton2() const { return m_okButton; }

    // The options as the controls hold them now.
    StarterOptions options() const;

    // Enables the options of the chosen kind of books and records the choice
    // in the builder.
    void setOptions();
    void RadioButton1_Action() { setOptions(); }
    void RadioButton2_Action() { setOptions(); }
    // Keeps exactly one of Proprietor and Corporation checked.
    void Proprietorship_Action();
    void Corporation_Action();
    // "Cancel": closes; nothing changes.
    void PushButton1_Action();
    // "OK": the starter chart into the builder's lists, then closes.
    void PushButton2_Action();

private:
    QRadioButton* m_personal;
    QCheckBox* m_capitalDetail;
    QRadioButton* m_business;
    QCheckBox* m_proprietorship;
    QCheckBox* m_corporation;
    QCheckBox* m_invoices;
    QCheckBox* m_purchasing;
    QCheckBox* m_sales;
    QCheckBox* m_services;
    QCheckBox* m_scheduleC;
    QCheckBox* m_payroll;
    QPushButton* m_cancelButton;
    QPushButton* m_okButton;
};

} // namespace vostan
