#pragma once
// The report period dialog: "All" or one month, "Cumulative (YTD)", and the
// report year, which its arrows step and write straight back to the main
// window's report year.  It computes nothing: its buttons record their name
// in ButtonPressed and hide it; the caller reads the choice and closes it,
// so every report starts from a fresh dialog.
//
//     ReportDialog& dialog = ReportDialog::instance();
//     dialog.setWindowTitle("Trial Balance");
//     dialog.bindYear(window.selectedYear(), year the report takes);
//     dialog.RadioButton2()->click();
//     dialog.showModal(&window);
//     ... read ButtonPressed, TimePeriod, YTDbox ...
//     dialog.close();
#include "dialogs/DialogBase.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vostan {

class UpDownArrows;

class ReportDialog : public DialogBase, public OneInstance<ReportDialog> {
    Q_OBJECT
public:
    explicit ReportDialog(QWidget* parent = nullptr);

    // "Report" or "Cancel" once a button has hidden the dialog; empty until
    // then.
    QString ButtonPressed;
    // "All" or "Jan" ... "Dec"; empty until a period choice has acted.
    QString TimePeriod;

    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* Report() const { return m_report; }
    QPushButton* Cancel() const { return m_cancel; }
    QRadioButton* RadioButton1() const { return m_all; }
    QCheckBox* YTDbox() const { return m_ytd; }
    QRadioButton* RadioButton2() const { return m_month; }
    QComboBox* PopupMenu1() const { return m_months; }
    QLabel* ReportYear() const { return m_year; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }

    // The report year the arrows write (the main window's); the label
    // shows it, or reportYear while it is 0 (bindYearLabel).  Must outlive
    // the dialog's use.
    void bindYear(int& selectedYear, int reportYear);

    void Report_Action();
    void Cancel_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void PopupMenu1_Change();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

private:
    void stepYear(double step);
    void enableMonthControls(bool enabled);

    int* m_selectedYear = nullptr;

    QLabel* m_canvas;
    QPushButton* m_report;
    QPushButton* m_cancel;
    QRadioButton* m_all;
    QCheckBox* m_ytd;
    QRadioButton* m_month;
    QComboBox* m_months;
    QLabel* m_year;
    UpDownArrows* m_arrows;
};

} // namespace vostan
