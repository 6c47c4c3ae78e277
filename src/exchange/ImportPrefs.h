#pragma once
// The format chooser of File > Import...: another ledger file, SQL text,
// tab text, CSV or a QIF bank register.  Its buttons record their word in
// ButtonPressed ("Import" or "Abort") and hide it; the command reads the
// choice and closes it, so that every import starts from "Vostan".
#include "dialogs/DialogBase.h"

#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vostan {

class MainWindowHost;
struct LedgerData;

enum class ImportFormat { Ledger, Sql, Text, Csv, Qif };

class ImportPrefs : public DialogBase, public OneInstance<ImportPrefs> {
    Q_OBJECT
public:
    explicit ImportPrefs(QWidget* parent = nullptr);

    QString ButtonPressed;

    QLabel* StaticText1() const { return m_caption; }
    QRadioButton* RadioButton1() const { return m_buttons[0]; }
    QRadioButton* RadioButton2() const { return m_buttons[1]; }
    QRadioButton* RadioButton3() const { return m_buttons[2]; }
    QRadioButton* RadioButton4() const { return m_buttons[3]; }
    QRadioButton* RadioButton5() const { return m_buttons[4]; }
    QPushButton* AbortButton() const { return m_abort; }
    QPushButton* ImportButton() const { return m_import; }

    // The format of the radio button that is on.
    ImportFormat format() const;

    void ImportButton_Action();
    void AbortButton_Action();

private:
    QLabel* m_caption;
    QRadioButton* m_buttons[5];
    QPushButton* m_abort;
    QPushButton* m_import;
};

// File > Import..., the main window's command: the format chosen here, the
// file, and that format's importer appending to the books; the main
// window's balance and bills count follow, and mainWindow is the parent of
// the dialogs and messages.
void FileImport_Action(LedgerData& books, MainWindowHost& host, QWidget& mainWindow);

} // namespace vostan
