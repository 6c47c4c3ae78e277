#pragma once
// The Export Settings window: the output form (text, SQL or CSV), the SQL
// table name and value separator, "Save As Vostan 2", one journal or all
// (with or without payroll) and which dates.  Its controls are the
// settings; Export writes the chosen journals (dataExport) and the payroll
// journal (payrollExport) to files the user names.
#include "dialogs/DialogBase.h"
#include "exchange/JournalExport.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vostan {

class ExportSelect : public DialogBase, public OneInstance<ExportSelect> {
    Q_OBJECT
public:
    ExportSelect();

    // Controls, by their names.
    QWidget* Canvas3() const { return m_canvas3; }
    QLineEdit* EditField1() const { return m_editField1; }
    QRadioButton* RadioButton1() const { return m_radioButton1; }
    QRadioButton* RadioButton3() const { return m_radioButton3; }
    QComboBox* SelectWhen() const { return m_selectWhen; }
    QWidget* Canvas2() const { return m_canvas2; }
    QRadioButton* journal2() const { return m_journal2; }
    QCheckBox* CheckBox1() const { return m_checkBox1; }
    QComboBox* EntryNames() const { return m_entryNames; }
    QRadioButton* journal1() const { return m_journal1; }
    QLabel* Canvas1() const { return m_canvas1; }
    QLabel* StaticText4() const { return m_staticText4; }
    QLineEdit* EditField2() const { return m_editField2; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QComboBox* FormatSelector() const { return m_formatSelector; }
    QCheckBox* CheckBox2() const { return m_checkBox2; }
    QCheckBox* forVostan2() const { return m_forVostan2; }

    // Handlers.
    void RadioButton1_Action();
    void RadioButton3_Action();
    void SelectWhen_Change();
    void journal2_Action();
    void journal1_Action();
    void EntryNames_Open();
    void FormatSelector_Change();
    void PushButton1_Action();
    void PushButton2_Action();

    // The exports.
    void dataExport();
    void payrollExport();

    // The settings the controls hold now.
    ExportSettings settings() const;

    // Who writes the whole ledger in the older ledger text format (name,
    // ask); the main window's SaveAsVostan2 unless a test sets another.
    static void setLedgerTextWriter(std::function<void(const QString&, bool)> writer);

private:
    void createControls();
    // Shows the one-button notice with the text.
    void notice(const QString& text);
    // Asks for the file and has writeLines write into it; false when a
    // written file failed (the user has been told).
    bool writeFile(const QString& proposedName, const QString& contents,
                   const std::function<bool(QIODevice&)>& writeLines);

    QWidget* m_canvas3 = nullptr;
    QLineEdit* m_editField1 = nullptr;
    QRadioButton* m_radioButton1 = nullptr;
    QRadioButton* m_radioButton3 = nullptr;
    QComboBox* m_selectWhen = nullptr;
    QWidget* m_canvas2 = nullptr;
    QRadioButton* m_journal2 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QComboBox* m_entryNames = nullptr;
    QRadioButton* m_journal1 = nullptr;
    QFrame* m_separator2 = nullptr;
    QLabel* m_canvas1 = nullptr;
    QLabel* m_staticText4 = nullptr;
    QLineEdit* m_editField2 = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QLabel* m_staticText1 = nullptr;
    QComboBox* m_formatSelector = nullptr;
    QFrame* m_separator1 = nullptr;
    QLabel* m_staticText5 = nullptr;
    QLabel* m_staticText6 = nullptr;
    QCheckBox* m_checkBox2 = nullptr;
    QCheckBox* m_forVostan2 = nullptr;
};

// File > Export, the main window's command: shows the export window, not
// modally, over the main window.
void FileExport_Action(QWidget* mainWindow);

} // namespace vostan
