#pragma once
// The month dialog of the monthly budget report: a month pop-up, the report
// year with its arrows (as in the other report dialogs, written straight
// back to the main window's report year), Report and Cancel.  It computes
// nothing: its buttons record their name in ButtonPressed and hide it; the
// caller reads TimePeriod and the year and closes it, so that every report
// starts from a fresh dialog at "January".
#include "dialogs/DialogBase.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace vostan {

class UpDownArrows;

class BudgetDialog : public DialogBase, public OneInstance<BudgetDialog> {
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
    QLabel* ReportYear() const { return m_year; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }

    // The report year the arrows write (the main window's); the label
    // shows it, or reportYear while it is 0 (bindYearLabel).  Must outlive
    // the dialog's use.
    void bindYear(int& selectedYear, int reportYear);

    void Report_Action();
    void Cancel_Action();
    void PopupMenu2_Change();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

private:
    int* m_selectedYear = nullptr;
    QLabel* m_canvas;
    QPushButton* m_report;
    QPushButton* m_cancel;
    QComboBox* m_months;
    QLabel* m_label;
    QLabel* m_year;
    UpDownArrows* m_arrows;
};

} // namespace vostan
