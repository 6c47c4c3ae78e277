#pragma once
// The main window's sidebar: a source list of fixed top-level rows (the
// "JOURNALS" heading, the seven journals and two folders) whose folders get
// their child rows only while they are expanded.  Rows are addressed the way
// the window's handlers count them: by their index in the list as it
// stands, children of an expanded folder included.
//
// The list raises Change, ExpandRow and CollapseRow for changes made from
// code as well as by the user, before the changing call returns.
#include <QAbstractItemModel>
#include <QTreeView>
#include <vector>

namespace vostan {

class SidebarModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Row {
        QString text;
        QString value;   // column 1, never shown
        QString picture; // picture resource name; empty for none
        bool folder = false;
        bool expanded = false;
        std::vector<Row> children;
    };

    explicit SidebarModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Top-level rows.
    int addTopRow(const QString& text, bool folder);
    void setPicture(int topRow, const QString& picture);
    const Row& topRow(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    int topRowCount() const { return static_cast<int>(m_rows.size()); }

    // Flat indexes: the row's place in the list as shown.
    int flatCount() const;
    QModelIndex indexOfFlat(int flat) const;
    int flatOf(const QModelIndex& index) const;

    void setFolderExpanded(int topRow, bool expanded);
    void appendChildren(int topRow, std::vector<Row> rows);
    void clearChildren(int topRow);
    void removeChild(int topRow, int child);

private:
    std::vector<Row> m_rows;
};

class SidebarList : public QTreeView {
    Q_OBJECT
public:
    explicit SidebarList(QWidget* parent = nullptr);
    // Its rows go before the view: the window hears nothing of that.
    ~SidebarList() override { blockSignals(true); }

    SidebarModel& rows() { return m_model; }

    // The list-control operations, by flat index.
    int rowCount() const { return m_model.flatCount(); }
    QString cell(int row, int column) const;
    int selectedRow() const;
    void selectRow(int row); // -1 clears the selection
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    bool isFolder(int row) const;
    // Adds a child row to the folder being expanded (while ExpandRow runs),
    // otherwise a plain top-level row.
    void addRow(const QString& text, const QString& value = {}, const QString& picture = {});
    void removeRow(int row);
    // The index of the top-level row with this text from `from` on, or -1.
    int findTopRow(const QString& text, int from) const;

    int defaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);

Q_SIGNALS:
    void Change();
    void ExpandRow(int row);
    void CollapseRow(int row);
    void DoubleClick();
    // Pointer events at x in the list's own coordinates; MouseDown's handler
    // says through `claimed` whether it takes the press (a resize).
    void MouseMove(int x);
    void MouseDown(int x, bool* claimed);
    void MouseDrag(int x);
    // A row drag was started; the handler fills the text or refuses.
    void DragRow(int row, QString* text, bool* allowed);
    // Key presses while the list has the focus; `handled` stops the list's
    // own handling.
    void KeyDown(QKeyEvent* event, bool* handled);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void onExpanded(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);

    SidebarModel m_model;
    int m_fillingFolder = -1;
    std::vector<SidebarModel::Row> m_pending;
    bool m_resizing = false;
    int m_rowHeight = 18;
};

} // namespace vostan
