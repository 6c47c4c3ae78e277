#pragma once
// The Job List window (title "Job List") and the Job Entry dialog that adds
// one job to it.  Every change to the list's job rows is written through to
// the main window's JobList at once, so a save made while the window is open
// stores the jobs as the window shows them.
#include "app/Menu.h"
#include "platform/OneInstance.h"
#include "sales/Jobs.h"

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QMenuBar;
class QLineEdit;
class QPushButton;

namespace vostan {

class Canvas;

// The list of jobs and folios: a row dragged out carries the job marker,
// a row moved within the list reports the move.
class JobListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit JobListBox(QWidget* parent);

    // The drag text of a row: "fromJobList"; the application's drop item
    // gets the marker, the number and the name.
    QString dragRowText(int row) const;
    // The drag data of a row: its drag text under the program's own type.
    QMimeData* dragRowData(int row) const;
    // Moves a row to another position, as a drag within the list does.
    void moveRow(int from, int to);

signals:
    void rowsReordered();

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class JobWindow : public QWidget, public MenuHandlerHost, public OneInstance<JobWindow> {
    Q_OBJECT
public:
    // Makes (or raises) the window and shows it.
    static void Show();

    JobListBox* JobList() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteBtn() const { return m_delete; }
    QPushButton* DetailButton() const { return m_detail; }
    QLabel* StaticText1() const { return m_text; }

    bool joblistChanged = false;

    // The rows as the list holds them now.
    std::vector<JobRow> rows() const;
    // Appends a job row (number, name), as the Job Entry dialog and a
    // folio's Job button do, and writes the jobs through to the ledger.
    void appendJob(const QString& number, const QString& name);
    // Appends rows for jobs that reached the ledger's job list from
    // elsewhere (an imported ledger's jobs, `JobItem` texts).
    void showStoredJobs(const QStringList& jobItems);
    // A folio's Job button: adds its job unless a row already has that
    // number, and marks the ledger changed.
    void addFolioJob(const QString& number, const QString& customer);

    // Who shows the detail report of a job (number, name).  The report
    // window of job detail plugs in here.
    static void setJobDetail(std::function<void(const QString&, const QString&)> detail);

    void EnableMenuItems() override;

    void AddButton_Action();
    void DeleteBtn_Action();
    void DetailButton_Action();
    void JobList_Change();
    void JobList_DragReorderRows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class OneInstance<JobWindow>;
    JobWindow();
    void Event_Open();
    void Event_CancelClose();
    // Puts the job rows into the main window's job list; true when that
    // changed it.
    bool writeThrough();
    void addRow(const JobRow& row);
    // A change of the list reaches the ledger's job list at once.
    void jobsChanged();

    JobListBox* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_detail = nullptr;
    QMenuBar* m_bar = nullptr;
    Canvas* m_canvas = nullptr;
    QLabel* m_text = nullptr;
};

// The Job Entry dialog: a job number (suggested by its opener) and a name
// completed from the remembered descriptions.
class JobEntry : public QDialog {
    Q_OBJECT
public:
    explicit JobEntry(QWidget* parent = nullptr);

    QLineEdit* Name() const { return m_name; }
    QLineEdit* JobNum() const { return m_jobNum; }
    QComboBox* EntryNames() const { return m_entryNames; }
    QPushButton* AddButton() const { return m_addButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QString nameChars;

    void Name_SelChange();
    void EntryNames_Change(int index);
    void AddButton_Action();

private:
    void enableAdd();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_jobNum = nullptr;
    QComboBox* m_entryNames = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// Ledger > Job List: shows the job list window.
void LedgerJobList_Action();

} // namespace vostan
