#pragma once
// The payroll journal report dialog: the report year with its arrows, and
// the kind of listing: one employee (or the summary of all), one pay date,
// one month or the year, or one quarter.  It computes nothing: "Report" and
// "Cancel" record themselves in ButtonPressed and hide it; the report run
// reads ReportField, ReportRef and the year label and closes it, so every
// run starts from a fresh dialog.  The arrows write the main window's report
// year at once.
#include "dialogs/DialogBase.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vostan {

class UpDownArrows;

class PayQuery : public DialogBase, public OneInstance<PayQuery> {
    Q_OBJECT
public:
    explicit PayQuery(QWidget* parent = nullptr);

    // Results.
    QString ReportField; // "Description", "Date" or "Quarter"
    QString ReportRef;
    QString ButtonPressed; // "Select" or "Cancel"

    // The employee names offered in the employee menu (the Open event's
    // filling), in the order of the employee list.
    void setEmployeeNames(const QStringList& names);
    // The report year the arrows write (the main window's); the label
    // shows it, or reportYear while it is 0 (bindYearLabel).  Must outlive
    // the dialog's use.
    void bindYear(int& selectedYear, int reportYear);

    QLabel* Canvas1() const { return m_canvas; }
    QLabel* ReportYear() const { return m_year; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    QRadioButton* RadioButton1() const { return m_employee; }
    QCheckBox* CheckBox1() const { return m_summary; }
    QRadioButton* RadioButton2() const { return m_payDate; }
    QRadioButton* RadioButton3() const { return m_month; }
    QComboBox* PopupMenu1() const { return m_months; }
    QRadioButton* RadioButton4() const { return m_quarter; }
    QComboBox* PopupMenu2() const { return m_quarters; }
    QLineEdit* EditField1() const { return m_field; }
    QComboBox* EntryNames() const { return m_names; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* QueryButton() const { return m_query; }

    void QueryButton_Action();
    void CancelButton_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void PopupMenu1_Change();
    void RadioButton4_Action();
    void PopupMenu2_Change();
    void CheckBox1_Action();
    void EntryNames_Change();
    void EditField1_TextChange();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

private:
    void periodChosen(bool month);

    int* m_selectedYear = nullptr;

    QLabel* m_canvas;
    QLabel* m_year;
    UpDownArrows* m_arrows;
    QRadioButton* m_employee;
    QCheckBox* m_summary;
    QRadioButton* m_payDate;
    QRadioButton* m_month;
    QComboBox* m_months;
    QRadioButton* m_quarter;
    QComboBox* m_quarters;
    QLineEdit* m_field;
    QComboBox* m_names;
    QPushButton* m_cancel;
    QPushButton* m_query;
};

} // namespace vostan
