#pragma once
// The options dialogs of the receivables and payables reports: the summary
// of every customer (vendor) or the detail of one, picked from the names
// found on the reserved account.  The receivables dialog also offers the
// billing-statement form of the detail and the monthly statements of the
// summary.  The dialogs compute nothing: their buttons record their name in
// ButtonPressed and hide them; the report reads the controls and closes the
// dialog, so every run starts from a fresh one.
#include "dialogs/DialogBase.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vostan {

struct LedgerData;
class UpDownArrows;

// What the two dialogs share: the picture, the two choices, the name
// pop-up, the separator and the buttons.
class AccrualDialogBase : public DialogBase {
    Q_OBJECT
public:
    // "Receivables" or "Payables": which names the detail choice lists.
    QString accrualType;
    // "Report" or "Cancel" once a button has hidden the dialog.
    QString ButtonPressed;
    // The ledger whose journals the name list reads; the open main
    // window's when not set.
    const LedgerData* ledger = nullptr;

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* Report() const { return m_report; }
    QPushButton* Cancel() const { return m_cancel; }
    QRadioButton* RadioButton1() const { return m_summary; }
    QRadioButton* RadioButton2() const { return m_detail; }
    QComboBox* PopupMenu2() const { return m_names; }
    QFrame* Separator1() const { return m_separator; }

    void Report_Action();
    void Cancel_Action();
    virtual void RadioButton1_Action();
    virtual void RadioButton2_Action();
    void PopupMenu2_Change();

protected:
    AccrualDialogBase(const QString& kindWords, int height, int buttonTop, QWidget* parent);
    // Empties the pop-up but for "-" and fills it with the names.
    void fillNames();

    QLabel* m_canvas;
    QPushButton* m_report;
    QPushButton* m_cancel;
    QRadioButton* m_summary;
    QRadioButton* m_detail;
    QComboBox* m_names;
    QFrame* m_separator;
};

class AccrualQuery : public AccrualDialogBase, public OneInstance<AccrualQuery> {
    Q_OBJECT
public:
    explicit AccrualQuery(QWidget* parent = nullptr);

    // The statement month, 1 to 12.
    qint64 reportMonth = 1;

    QCheckBox* asBilling() const { return m_asBilling; }
    QCheckBox* printStatements() const { return m_printStatements; }
    QLabel* Label1() const { return m_monthLabel; }
    QComboBox* selectMonth() const { return m_months; }
    QLabel* ReportYear() const { return m_year; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }

    // Writes the report year into ReportYear; the dialog takes it once.
    void Event_Open(qint64 selectedYear);

    void printStatements_Action();
    void RadioButton1_Action() override;
    void RadioButton2_Action() override;
    void selectMonth_Change();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();

private:
    void stepYear(double step);

    QCheckBox* m_asBilling;
    QCheckBox* m_printStatements;
    QLabel* m_monthLabel;
    QComboBox* m_months;
    QLabel* m_year;
    UpDownArrows* m_arrows;
};

class PayablesQuery : public AccrualDialogBase, public OneInstance<PayablesQuery> {
    Q_OBJECT
public:
    explicit PayablesQuery(QWidget* parent = nullptr);
};

} // namespace vostan
