#pragma once
// The QIF import window: the items of an imported bank register, one row
// each, edited in place until every row has a description, an account and
// a title; "Post" then adds them to the bank journal.  There is one;
// QifWindow::instance() returns it, creating it when none is open.
#include "platform/OneInstance.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>

class QLabel;
class QPushButton;

namespace vostan {

class ReportTable;

class QifWindow : public QMainWindow, public OneInstance<QifWindow> {
    Q_OBJECT
public:
    // The window, made on the first reach and shown on every one.
    static QifWindow& instance();
    ~QifWindow() override;

    // An allocation since the window opened (cleared by posting).
    bool ContentsChanged = false;

    ReportTable* Table() const { return m_table; }
    QLabel* StaticText1() const { return m_label; }
    QPushButton* BevelButton1() const { return m_post; }

    // The rows the reader read, appended below those already here; the
    // label counts them all.
    void addRows(const QList<QStringList>& rows);
    QList<QStringList> rows() const;

    // The text a row carries when it is dragged out: cells 0 to 7 joined
    // by TAB (date, description, reference, account, checks, deposits,
    // journal word, title).
    QString dragText(int row) const;
    // A row dragged within the table goes to where it is dropped.
    void moveRow(int from, int to);

    // After an edit of a cell: the allocation of the selected row.
    void getTitle(int row, int column);
    // "Post": the readiness test, the confirmation, the rows into the
    // bank journal, the window closed.
    void BevelButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<QifWindow>;
    QifWindow();

    ReportTable* m_table;
    QLabel* m_label;
    QPushButton* m_post;
    bool m_posting = false;
    QPoint m_pressAt;
    int m_pressRow = -1;
    int m_draggedRow = -1; // the row of a drag that started in this table
};

} // namespace vostan
