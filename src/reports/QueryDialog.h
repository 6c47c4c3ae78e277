#pragma once
// The query dialog (title "Query"): the text to match, the field to look in
// (five choices, the last with a month) and an optional date range.  Query
// hides the dialog, runs the main window's query report, which reads the
// date range from this hidden dialog, and then closes it; Cancel closes it.
// Every closing ends the dialog, so each opening starts afresh.
#include "dialogs/DialogBase.h"
#include "reports/QueryLookup.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vostan {

struct LedgerData;

class QueryDialog : public DialogBase, public OneInstance<QueryDialog> {
    Q_OBJECT
public:
    explicit QueryDialog(QWidget* parent = nullptr);

    // Properties.
    QString QueryField; // the query field code handed to the report
    QString QueryText;  // the match text, or the month of "Date"
    QString nameChars;  // the match text as the completion last stored it
    bool suppressSelChange = false;

    // Controls.
    QLabel* Canvas1() const { return m_canvas; }
    QPushButton* QueryButton() const { return m_queryButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QRadioButton* RadioButton1() const { return m_radio1; }
    QRadioButton* RadioButton2() const { return m_radio2; }
    QLabel* StaticText1() const { return m_staticText1; }
    QRadioButton* RadioButton3() const { return m_radio3; }
    QComboBox* PopupMenu1() const { return m_popup; }
    QLabel* StaticText2() const { return m_staticText2; }
    QRadioButton* RadioButton4() const { return m_radio4; }
    QFrame* Separator1() const { return m_separator; }
    QLineEdit* FromDate() const { return m_fromDate; }
    QLineEdit* ToDate() const { return m_toDate; }
    QLabel* StaticText4() const { return m_staticText4; }
    QCheckBox* RangeButton() const { return m_rangeButton; }
    QLabel* StaticText5() const { return m_staticText5; }
    QRadioButton* RadioButton5() const { return m_radio5; }
    QComboBox* ComboBox1() const { return m_combo; }

    // Handlers.
    void QueryButton_Action();
    void CancelButton_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void PopupMenu1_Change();
    void RadioButton4_Action();
    void FromDate_TextChange();
    void ToDate_TextChange();
    void RangeButton_Action();
    void RadioButton5_Action();
    void ComboBox1_TextChanged();
    void ComboBox1_Change();

    // The match-text check: looks the text up in the chosen field, keeps the
    // value to query in QueryText and enables the Query button by the result
    // and the date range.  An empty text changes nothing.
    void isThere(const QString& text);

    // The rows of the combo box's list.
    QStringList comboRows() const;

private:
    QueryChoice choice() const;
    QueryLedger ledger() const;
    bool matchFieldChosen() const;
    void dateTextChange(QLineEdit* changed, QLineEdit* other);
    // Writes the combo box's text without starting the completion for it.
    void setComboTextQuietly(const QString& text);
    // Changes the combo box's list and keeps its text as it stands.
    void replaceRows(const QStringList& rows, bool keepOld);

    QLabel* m_canvas;
    QPushButton* m_queryButton;
    QPushButton* m_cancelButton;
    QRadioButton* m_radio1;
    QRadioButton* m_radio2;
    QLabel* m_staticText1;
    QRadioButton* m_radio3;
    QComboBox* m_popup;
    QLabel* m_staticText2;
    QRadioButton* m_radio4;
    QFrame* m_separator;
    QLineEdit* m_fromDate;
    QLineEdit* m_toDate;
    QLabel* m_staticText4;
    QCheckBox* m_rangeButton;
    QLabel* m_staticText5;
    QRadioButton* m_radio5;
    QComboBox* m_combo;
    bool m_listing = false;
    bool m_checking = false;
};

// The main window's query commands over the open ledger's books, each with
// the main window as the parent of its messages; reportRows is the main
// window's work list of report rows, left empty.
//
// Ledger > Query: the query dialog, whose Query button runs the report.
void LedgerQuery_Action(QWidget* mainWindow);
// The query report of the field code and text (the date range read from a
// query dialog still open) in the transaction report window, or the account
// detail report for "Date"; a query that listed something is kept among the
// books' saved queries.  Whether the saved queries changed.
bool extractReport(LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
                   const QString& field, const QString& text);
// The quick search of the search field: the rows whose description holds
// the text, in the transaction report window.
void extractSearch(const LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
                   const QString& field, const QString& text);
// The job detail report of one job (number and name).
void jobDetail(const LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
               const QString& jobNumber, const QString& jobName);

} // namespace vostan
