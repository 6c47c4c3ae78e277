#pragma once
// The month dialog of the monthly budget report: a month pop-up, Report and
// Cancel.  It computes nothing: its buttons record their name in
// ButtonPressed and hide it; the caller reads TimePeriod and closes it, so
// that every report starts from a fresh dialog at "January".
#include "dialogs/DialogBase.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace vostan {

class BudgetDialog : public DialogBase, public ImplicitInstance<BudgetDialog> {
    Q_OBJECT
public:
    explicit BudgetDialog(QWidget* parent = nullptr);

    // "Report" or "Cancel" once a button has hidden the dialog.
    QString ButtonPressed;
    // The chosen month's name, "January" to "December".
    QString TimePeriod;

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* Report() const { return m_report; }
    QPushButton* Cancel() const { return m_cancel; }
    QComboBox* PopupMenu2() const { return m_months; }
    QLabel* StaticText1() const { return m_label; }

    void Report_Action();
    void Cancel_Action();
    void PopupMenu2_Change();

private:
    QLabel* m_canvas;
    QPushButton* m_report;
    QPushButton* m_cancel;
    QComboBox* m_months;
    QLabel* m_label;
};

} // namespace vostan
