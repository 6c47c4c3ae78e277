#pragma once
// The General Entry window: one general journal entry of several debit and
// credit lines, its header (date, reference, job, journal word), its
// balance, and posting, replacing, deleting and printing it.  One window at
// a time, reached by its class name and created hidden; every opener fills
// it and shows it.
//
// A posted entry loaded for editing keeps its key (postDate, postRef,
// postJnl with editFlag): Replace and Delete act on that key, never on the
// journal's selection or on header fields edited since.
#include "app/Menu.h"
#include "entry/GeneralPosting.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QTableWidget;
class QToolButton;

namespace vostan {
namespace platform {
class ControlLocks;
}

class GenItem;
class UpDownArrows;

class GenEntry : public QWidget, public MenuHandlerHost, public OneInstance<GenEntry> {
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 320;

    // Controls, by their names.
    QToolButton* CalBtn() const { return m_calBtn; }
    QLineEdit* DateField() const { return m_dateField; }
    QLineEdit* Reference() const { return m_reference; }
    QToolButton* JobBtn() const { return m_jobBtn; }
    QLineEdit* JobRef() const { return m_jobRef; }
    QLineEdit* Journal() const { return m_journal; }
    QComboBox* JnlSelect() const { return m_jnlSelect; }
    UpDownArrows* UpDownArrows1() const { return m_upDownArrows1; }
    QTableWidget* Entry() const { return m_entry; }
    QToolButton* BevelButton1() const { return m_bevelButton1; }
    QToolButton* BevelButton2() const { return m_bevelButton2; }
    QToolButton* BevelButton3() const { return m_bevelButton3; }
    QLabel* Balance() const { return m_balance; }
    QToolButton* DeleteButton() const { return m_deleteButton; }
    QToolButton* PrintButton() const { return m_printButton; }
    QToolButton* PostButton() const { return m_postButton; }

    // The posted entry loaded for replacing.
    QString postDate;
    QString postRef;
    QString postJnl;
    bool editFlag = false;

    // The window's own changed mark: lines changed and not posted.
    bool ContentsChanged() const { return m_contentsChanged; }
    void setContentsChanged(bool changed) { m_contentsChanged = changed; }

    void bringToFront();

    // Loads the posted General journal entry with that key for replacing:
    // the window opened from a posted row.  A General Entry window already
    // open is only brought to the front.
    static void editPosted(const QString& date, const QString& reference,
                           const QString& journalWord);

    // --- Lines ---------------------------------------------------------------
    QList<GeneralLine> lines() const;
    GeneralLine line(int row) const;
    void appendLine(const GeneralLine& line);
    void insertLine(int row, const GeneralLine& line);
    void removeLine(int row);
    // A line dragged to another place: to is the row it is dropped before
    // (the row count for the end).
    void moveLine(int from, int to);
    int selectedLine() const;
    // The form as it stands.
    GeneralForm form() const;

    // --- Checks and balance ------------------------------------------------------
    void checkForBlanks();
    void entryBalance();
    // Recomputes the balance and re-checks Post and Print.
    void balanceRule();
    static QColor getColor(const QString& colorText);

    // --- Handlers ----------------------------------------------------------------
    void PostButton_Action();
    void DeleteButton_Action();
    void deleteEntry();
    void PrintButton_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void Entry_DoubleClick();
    void Entry_Change();
    void JnlSelect_Change(int index);
    void CalBtn_Action();
    void JobBtn_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // Opens the line dialog for a new line with its description and account
    // filled in (a remembered description dropped on the General journal, a
    // price-list product dropped here).
    void addLineFor(const QString& description, const QString& account, bool focusDebit = false);
    // A drop on the window: only drags of this program count, and what they
    // carry comes from the application's drop item, used once the drop is
    // over.  Returns whether the drop was taken.
    bool Event_DropObject(const QMimeData* item);
    // The price-list item waiting in the drag data.
    void enterDropItem();

    void EnableMenuItems() override;

    // The line dialog while it is open (tests reach it through the seam).
    GenItem* lineDialog() const { return m_lineDialog; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class OneInstance<GenEntry>;
    GenEntry();
    void createControls();
    void registerMenuHandlers();
    void placeControls();
    void Entry_Open();
    void JnlSelect_Open();
    void setTextSize(int size);
    void paintRows();
    // Shows the line dialog modally; fill runs once it exists.
    void runLineDialog(const std::function<void(GenItem&)>& fill);
    void editLine(int row);
    void resetAfterPosting();
    // Asks an OK/Cancel question and returns the button pressed; with
    // keepByDefault, Return presses Cancel (a question that throws work away).
    QString askAnswer(const QString& question, const QString& explanation,
                      bool keepByDefault = false);
    void refuse(const QString& text);

    QToolButton* m_calBtn;
    QLineEdit* m_dateField;
    QLabel* m_staticText4;
    QLineEdit* m_reference;
    QToolButton* m_jobBtn;
    QLineEdit* m_jobRef;
    QLabel* m_staticText5;
    QLineEdit* m_journal;
    QComboBox* m_jnlSelect;
    UpDownArrows* m_upDownArrows1;
    QTableWidget* m_entry;
    platform::ControlLocks* m_locks = nullptr;
    QFrame* m_separator2;
    QToolButton* m_bevelButton1;
    QToolButton* m_bevelButton2;
    QToolButton* m_bevelButton3;
    QLabel* m_staticText8;
    QLabel* m_balance;
    QToolButton* m_deleteButton;
    QToolButton* m_printButton;
    QToolButton* m_postButton;

    bool m_contentsChanged = false;
    int m_textSize = 11;
    GenItem* m_lineDialog = nullptr;
};

} // namespace vostan
