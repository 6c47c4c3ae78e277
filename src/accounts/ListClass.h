#pragma once
// One class list of the chart-of-accounts builder: the titles of one account
// class in two columns, "Acct" and "Title".  The list numbers its own rows:
// the user edits titles in place and drags rows into a new order, and the
// numbers follow at the next renumbering (selection change, appended
// account, or the builder's request).  A title "--" is a separator that
// takes no number and starts a new block of ten.
#include "books/ChartRows.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace vostan {

class ListClass : public QTreeWidget {
    Q_OBJECT
public:
    // `page`: the builder page the list sits on, from 0; its class digit is
    // page + 1.
    explicit ListClass(int page, QWidget* parent = nullptr);

    int page() const { return m_page; }
    int classDigit() const { return m_page + 1; }

    // The builder's "Remove" button, which the selection enables.
    void setRemoveButton(QPushButton* button) { m_removeButton = button; }

    // The rows as they stand, and the row texts.
    QList<ClassRow> rows() const;
    int rowCount() const { return topLevelItemCount(); }
    QString number(int row) const;
    QString title(int row) const;
    // Appends a row with an empty number cell and the title, without
    // renumbering (the builder's starter sets renumber once at the end).
    void appendTitle(const QString& title);
    // Replaces the title of a row as an edit in place does (no renumbering).
    void setTitle(int row, const QString& title);
    // Appends a row with both cells as given, without renumbering.
    void appendRow(const ClassRow& row);

    // --- Operations -----------------------------------------------------
    void Event_Open();
    // Asked before a drag moves a row; true refuses the move.
    bool Event_DragReorderRows(qint64 newPosition, qint64 parentRow);
    // The selection changed: "Remove" follows it, then the list renumbers.
    void Event_Change();
    void newAcctNumber();
    // Appends the title unchanged (no trimming, repeats allowed) and
    // renumbers.  When the class has no number left for an account title,
    // nothing is appended and the answer is false.
    bool addNewAccount(const QString& title);
    void recount();

    // Moves the selected row to where a drop at insertion position
    // `position` (0 to the row count) puts it, after the reorder check, as a
    // drop of a dragged row does.  Returns whether the row moved.
    bool dropSelectedRowAt(int position);

    // The row last dragged in the asset list.
    qint64 rowdragged = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int selectedRow() const;
    int insertionPosition(const QPoint& point) const;

    int m_page;
    QPointer<QPushButton> m_removeButton;
};

} // namespace vostan
