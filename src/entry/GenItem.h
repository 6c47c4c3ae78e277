#pragma once
// The General Entry Item dialog: one line of the General Entry (description,
// account, title and a debit or a credit).  Add appends the line to the
// entry and keeps the chart up to date with its account; Cancel puts a line
// taken out for editing back where it was.  Each opening is a fresh dialog.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class GenEntry;

class GenItem : public QDialog {
    Q_OBJECT
public:
    explicit GenItem(GenEntry& entry);

    static constexpr int kWidth = 510;
    static constexpr int kHeight = 125;

    // Controls, by their names.
    QComboBox* Description() const { return m_description; }
    QLineEdit* Debit() const { return m_debit; }
    QLineEdit* Credit() const { return m_credit; }
    QComboBox* Account() const { return m_account; }
    QLineEdit* TitleField() const { return m_titleField; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* AddButton() const { return m_addButton; }

    QString namechars;
    qint64 itemLine = 0;
    bool suppressSelChange = false;
    QString titleChars;
    QString acctChars;
    // The line taken out for editing: description, debit, credit, account
    // and title joined by TAB; empty for a new line.
    QString cancelValues;

    void checkForBlanks();
    void AddButton_Action();
    void CancelButton_Action();

    // Field handlers.
    void Debit_TextChange();
    void Credit_TextChange();
    void Debit_LostFocus();
    void Credit_LostFocus();
    void Account_TextChanged();
    void TitleField_TextChange();
    void TitleField_SelChange();
    bool TitleField_KeyDown(int key);
    void Description_TextChanged();
    void isThere(const QString& description);

    // Writes the title as code does (a filled line, a look-up's result):
    // the change handling runs, the completion does not.
    void setTitleText(const QString& title);
    void setDescriptionText(const QString& text);

    // Every way out that is not Add (Escape, the close box) is Cancel, so a
    // line taken out for editing always goes back.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountNumberTyped(const QString& text);
    void accountTitleGiven();
    void setComboRows(QComboBox* combo, const QStringList& rows);

    GenEntry& m_entry;
    QComboBox* m_description;
    QLineEdit* m_debit;
    QLineEdit* m_credit;
    QComboBox* m_account;
    QLineEdit* m_titleField;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    bool m_optionAtCreditExit = false;
    bool m_fillingDescription = false;
    bool m_finished = false;
};

} // namespace vostan
