#pragma once
// The "Bank Account Entry" window: one check or one deposit of the bank
// journal, written as a new row ("Enter") or over a posted row that was
// loaded for editing ("Replace").  The window reads its controls into a
// BankForm and leaves the row building and the checks to BankPosting.
#include "app/Menu.h"
#include "entry/BankPosting.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QMimeData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QToolButton;

namespace vostan {

class EntryWindow : public QWidget, public MenuHandlerHost, public OneInstance<EntryWindow> {
    Q_OBJECT
public:
    ~EntryWindow() override;

    static constexpr int kWidth = 350;
    static constexpr int kHeight = 370;

    // Controls, by their names.
    QLabel* Canvas1() const { return m_canvas1; }
    QToolButton* CalBtn() const { return m_calBtn; }
    QLineEdit* DateField() const { return m_dateField; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLineEdit* RefField() const { return m_refField; }
    QComboBox* PopupMenu1() const { return m_popupMenu1; }
    QLabel* StaticText3() const { return m_staticText3; }
    QComboBox* DescriptionField() const { return m_descriptionField; }
    QCheckBox* CheckBox1() const { return m_checkBox1; }
    QPlainTextEdit* AddressField() const { return m_addressField; }
    QLabel* StaticText7() const { return m_staticText7; }
    QLabel* JnlField() const { return m_jnlField; }
    QLabel* StaticText5() const { return m_staticText5; }
    QLineEdit* CheckAmt() const { return m_checkAmt; }
    QLabel* StaticText6() const { return m_staticText6; }
    QLineEdit* DepAmt() const { return m_depAmt; }
    QLabel* StaticText4() const { return m_staticText4; }
    QComboBox* AccountField() const { return m_accountField; }
    QLabel* StaticText8() const { return m_staticText8; }
    QLineEdit* TitleField() const { return m_titleField; }
    QLabel* StaticText71() const { return m_staticText71; }
    QLineEdit* JobRef() const { return m_jobRef; }
    QToolButton* JobBtn() const { return m_jobBtn; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QPushButton* EnterButton() const { return m_enterButton; }

    // Window properties.
    QString nameChars() const { return m_nameChars; }
    bool suppressSelChange() const { return m_suppressSelChange; }
    QString acctChars() const { return m_acctChars; }
    QString errMsg() const { return m_errMsg; }

    // Shows the window and brings it to the front.
    void bringToFront();

    // Loads the posted bank row at index for replacing (the bank branch of
    // the main window's editTransaction).  Replace and Delete act on this
    // row, wherever it stands when they run.
    void editBankRow(int index);
    // The row loaded for replacing, if the window holds one.
    const LoadedBankRow& loadedRow() const { return m_loaded; }

    // The form as it stands.
    BankForm form() const;

    // The completeness check: enables Enter and Cancel when the form may be
    // posted; otherwise disables Enter (and Cancel while entering) and keeps
    // the reason in errMsg.
    bool checkForBlanks();
    // Nothing typed beyond what the window fills in itself (the date, the
    // reference and its word): a window Escape may close.
    bool holdsNothingTyped() const;
    // Fills the account and title from the last bank row of the payee, or
    // empties both.
    void isThere(const QString& payee);
    // A drop on the window: only drags of this program count, and what they
    // carry comes from the application's drop item.  Returns whether the
    // drop was taken.
    bool Event_DropObject(const QMimeData* item);
    // Uses the application's drop item, whatever its source window.
    void enterDropItem();

    // Event handlers.
    void EnterButton_Action();
    void DeleteButton_Action();
    void CancelButton_Action();
    void PopupMenu1_Change();
    void CalBtn_Action();
    void JobBtn_Action();
    void CheckBox1_Action();
    void DescriptionField_TextChanged();
    void DescriptionField_Change();
    void AccountField_TextChanged();
    void Event_Open();

    void EnableMenuItems() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class OneInstance<EntryWindow>;
    // The first reach runs the opening; the window stays hidden.
    static void openInstance(EntryWindow& window) { window.Event_Open(); }

    EntryWindow();
    void createControls();
    void registerMenuHandlers();

    void fieldChange();
    void amountChange(QLineEdit* changed, QLineEdit* other);
    void amountLostFocus(QLineEdit* field);
    void TitleField_LostFocus();
    bool TitleField_KeyDown(int key);

    void enterSteps();
    void replaceSteps();
    void resetAfterPosting(bool resetPopup);
    void showIncomplete();
    void refuseUnreadable(const BankUnreadable& unread);
    JournalModel* bankJournal() const;
    void setListEntries(QComboBox* box, QStringListModel* model, const QStringList& entries);
    void setAddress(const QString& text);
    void fillDescription(const QString& text);

    LoadedBankRow m_loaded;
    QString m_nameChars;
    bool m_suppressSelChange = false;
    QString m_acctChars;
    QString m_errMsg;
    bool m_updatingList = false;
    bool m_fillingDescription = false;
    // A key is being pressed in the reference word's pop-up itself: typing
    // a word ("Dep") or stepping with the arrows.
    bool m_keyingWord = false;

    QStringListModel* m_payeeList = nullptr;
    QStringListModel* m_accountList = nullptr;

    QLabel* m_canvas1 = nullptr;
    QToolButton* m_calBtn = nullptr;
    QLineEdit* m_dateField = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLineEdit* m_refField = nullptr;
    QComboBox* m_popupMenu1 = nullptr;
    QLabel* m_staticText3 = nullptr;
    QComboBox* m_descriptionField = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QPlainTextEdit* m_addressField = nullptr;
    QLabel* m_staticText7 = nullptr;
    QLabel* m_jnlField = nullptr;
    QLabel* m_staticText5 = nullptr;
    QLineEdit* m_checkAmt = nullptr;
    QLabel* m_staticText6 = nullptr;
    QLineEdit* m_depAmt = nullptr;
    QLabel* m_staticText4 = nullptr;
    QComboBox* m_accountField = nullptr;
    QLabel* m_staticText8 = nullptr;
    QLineEdit* m_titleField = nullptr;
    QLabel* m_staticText71 = nullptr;
    QLineEdit* m_jobRef = nullptr;
    QToolButton* m_jobBtn = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_enterButton = nullptr;
};

} // namespace vostan
