#pragma once
// The period dialog of the sales tax report: the whole year, a month, a
// quarter or a range of dates, the report year (its arrows write the
// main window's report year), and whether the report lists each
// transaction.  It computes nothing: Report and Cancel record their name in
// ButtonPressed and hide it; the caller reads the choice and closes it, so
// that every report starts from a fresh dialog with no period chosen.
#include "dialogs/DialogBase.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vostan {

class UpDownArrows;

class SalesTaxDialog : public DialogBase, public OneInstance<SalesTaxDialog> {
    Q_OBJECT
public:
    explicit SalesTaxDialog(QWidget* parent = nullptr);

    // "Report" or "Cancel" once a button has hidden the dialog.
    QString ButtonPressed;
    // "All", "Jan" ... "Dec", "Qtr 1" ... "Qtr 4" or "Dates"; empty until a
    // period is chosen.
    QString TimePeriod;

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* Report() const { return m_report; }
    QPushButton* Cancel() const { return m_cancel; }
    QRadioButton* RadioButton1() const { return m_all; }
    QRadioButton* RadioButton2() const { return m_month; }
    QComboBox* PopupMenu2() const { return m_months; }
    QLabel* StaticText1() const { return m_caption; }
    QRadioButton* RadioButton3() const { return m_quarter; }
    QComboBox* PopupMenu1() const { return m_quarters; }
    QLabel* ReportYear() const { return m_year; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    QRadioButton* RadioButton4() const { return m_range; }
    QLabel* Label1() const { return m_startLabel; }
    QLabel* Label2() const { return m_endLabel; }
    QLineEdit* StartDate() const { return m_start; }
    QLineEdit* EndDate() const { return m_end; }
    QCheckBox* IncludeDetail() const { return m_detail; }

    // The report year the arrows write (the main window's); the label
    // shows it, or reportYear while it is 0 (bindYearLabel).  Must outlive
    // the dialog's use.
    void bindYear(int& selectedYear, int reportYear);

    void Report_Action();
    void Cancel_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void PopupMenu2_Change();
    void RadioButton3_Action();
    void PopupMenu1_Change();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void RadioButton4_Action();
    void StartDate_TextChange();
    void EndDate_TextChange();

private:
    void choose(bool quarters, bool months, bool dates);
    void stepYear(double step);

    int* m_selectedYear = nullptr;

    QLabel* m_canvas;
    QPushButton* m_report;
    QPushButton* m_cancel;
    QRadioButton* m_all;
    QRadioButton* m_month;
    QComboBox* m_months;
    QLabel* m_caption;
    QRadioButton* m_quarter;
    QComboBox* m_quarters;
    QLabel* m_year;
    UpDownArrows* m_arrows;
    QRadioButton* m_range;
    QLabel* m_startLabel;
    QLabel* m_endLabel;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QCheckBox* m_detail;
};

} // namespace vostan
