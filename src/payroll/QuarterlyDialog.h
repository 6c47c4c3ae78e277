#pragma once
// The quarter dialog of the quarterly payroll report: the calendar quarter
// and the report year, whose arrows write the main window's report year at
// once.  "Report" records "Select" and hides the dialog; "Cancel" records
// "Cancel" and closes it; the report run reads ReportRef and closes it.
#include "dialogs/DialogBase.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace vostan {

class UpDownArrows;

class QuarterlyDialog : public DialogBase, public OneInstance<QuarterlyDialog> {
    Q_OBJECT
public:
    explicit QuarterlyDialog(QWidget* parent = nullptr);

    QString ReportRef = QStringLiteral("1"); // "1" to "4"
    QString ButtonPressed;

    // The report year the arrows write (the main window's); the label
    // shows it, or reportYear while it is 0 (bindYearLabel).  Must outlive
    // the dialog's use.
    void bindYear(int& selectedYear, int reportYear);

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* CancelButton() const { return m_cancel; }
    QComboBox* PopupMenu1() const { return m_quarters; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    QLabel* ReportYear() const { return m_year; }

    void PopupMenu1_Change();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void QueryButton_Action();
    void CancelButton_Action();

private:
    int* m_selectedYear = nullptr;
    QLabel* m_canvas;
    QPushButton* m_query;
    QPushButton* m_cancel;
    QComboBox* m_quarters;
    UpDownArrows* m_arrows;
    QLabel* m_year;
};

} // namespace vostan
