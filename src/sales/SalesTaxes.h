#pragma once
// The "Sales Tax Rates" window: the ledger's named sales-tax rates, one row
// per rate (name, rate), added, replaced and deleted here.  Close writes the
// rows back to the main window's list in the order shown; the ledger stores
// them at its next save.
#include "dialogs/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vostan {

class SalesTaxes : public DialogBase, public OneInstance<SalesTaxes> {
    Q_OBJECT
public:
    SalesTaxes();

    QTreeWidget* RatesList() const { return m_rates; }
    QLineEdit* NameRate() const { return m_name; }
    QLineEdit* TaxRate() const { return m_rate; }
    QPushButton* ClearBtn() const { return m_clear; }
    QPushButton* DeleteBtn() const { return m_delete; }
    QPushButton* AddBtn() const { return m_add; }
    QLabel* Label1() const { return m_percent; }
    QLabel* Label2() const { return m_nameLabel; }
    QLabel* Label3() const { return m_rateLabel; }
    QPushButton* PushButton1() const { return m_close; }

    void RatesList_Change();
    void NameRate_TextChange();
    void TaxRate_TextChange() { NameRate_TextChange(); }
    void AddBtn_Action();
    void DeleteBtn_Action();
    void ClearBtn_Action();
    void PushButton1_Action();

private:
    void RatesList_Open();
    void setBevelButtons(bool enabled);
    void clearSelection();

    QTreeWidget* m_rates;
    QLineEdit* m_name;
    QLineEdit* m_rate;
    QPushButton* m_clear;
    QPushButton* m_delete;
    QPushButton* m_add;
    QLabel* m_percent;
    QLabel* m_nameLabel;
    QLabel* m_rateLabel;
    QPushButton* m_close;
};

} // namespace vostan
