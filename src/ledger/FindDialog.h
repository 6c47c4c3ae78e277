#pragma once
// The Find dialog: the text to look for in the journal on screen and the
// field to look in.  It does not search: the main window's Find reads its
// result after it has hidden itself, and closes it.  While the user types,
// the combo box offers the journal's descriptions that begin with the text,
// and Find is enabled only while the text is present in the chosen field of
// some row of the journal on screen.
#include "dialogs/DialogBase.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QStringListModel;

namespace vostan {

class ButtonClass;
class Canvas;
class RadioClass;
class StaticClass;
struct LedgerData;

class FindDialog : public DialogBase, public OneInstance<FindDialog> {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    Canvas* Canvas1() const { return m_canvas1; }
    StaticClass* StaticText1() const { return m_staticText1; }
    QComboBox* ComboBox1() const { return m_comboBox1; }
    StaticClass* StaticText2() const { return m_staticText2; }
    RadioClass* RadioButton1() const { return m_radioButton1; }
    RadioClass* RadioButton2() const { return m_radioButton2; }
    RadioClass* RadioButton3() const { return m_radioButton3; }
    ButtonClass* CancelButton() const { return m_cancelButton; }
    ButtonClass* FindButton() const { return m_findButton; }

    // The result, read by the main window after the dialog hid itself.
    QString ButtonPressed() const { return m_buttonPressed; }
    QString FindText() const { return m_findText; }
    QString FindField() const { return m_findField; }
    void setFindField(const QString& field) { m_findField = field; }
    QString nameChars() const { return m_nameChars; }

    // The presence test: sets FindText to the text when some row of the
    // journal on screen holds it in the chosen field, and enables Find
    // accordingly.  An empty text changes nothing.
    void isThere(const QString& text);

    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void FindButton_Action();
    void CancelButton_Action();
    void ComboBox1_Change();
    void ComboBox1_TextChanged();

private:
    void chooseField(const QString& field);

    Canvas* m_canvas1;
    StaticClass* m_staticText1;
    QComboBox* m_comboBox1;
    QStringListModel* m_suggestions;
    StaticClass* m_staticText2;
    RadioClass* m_radioButton1;
    RadioClass* m_radioButton2;
    RadioClass* m_radioButton3;
    ButtonClass* m_cancelButton;
    ButtonClass* m_findButton;

    QString m_buttonPressed;
    QString m_findText;
    QString m_findField;
    QString m_nameChars;
    bool m_suppressSelChange = false;
};

// What the dialog reads of the books' journal of that list name ("Cash",
// ..., "Folios", "PayJnl"): whether some row holds the text in the field,
// and the descriptions (the payroll journal: the employees' names) that
// begin with the typed text.  The books are only read.
bool journalHasText(LedgerData& books, const QString& listName, const QString& text,
                    const QString& field);
QStringList findCompletionsIn(LedgerData& books, const QString& listName, const QString& typed);

} // namespace vostan
