#pragma once
// The list of a report window: rows of text cells shown by a table view over
// a table model, so that a report of a hundred thousand lines scrolls
// without delay.  The filling reports use the list's operations by the names
// they know (delete all rows, add a row, set a cell, set the headings...);
// the window decides the colours of its rows.
#include "reports/ReportRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <functional>
#include <optional>

namespace vostan {

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const ReportRows& rows() const { return m_rows; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void appendRow(const QStringList& cells);
    void appendRows(const ReportRows& rows);
    void insertRowAt(int index, const QStringList& cells);
    void clearRows();
    // The headings shown, and the names a screen reader gives the columns
    // whose heading shows nothing ("Amount" for a heading of one blank);
    // a blank heading with no name given is read by its column's number.
    void setHeadings(const QStringList& headings, const QStringList& spoken = {});
    // A check-box cell and its check mark; nullopt for a plain cell.  The
    // mark travels with its row through inserts and sorts.
    void setCellCheck(int row, int column, bool checked);
    std::optional<bool> cellCheck(int row, int column) const;
    QStringList headings() const { return m_headings; }
    void setAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment alignment(int column) const;
    // Puts the rows in ascending text order of a column (stable).
    void sortByColumn(int column, Qt::SortOrder order);

    // Cells the user may edit in place: (row, column) -> editable.  None
    // when unset.
    std::function<bool(int, int)> editable;
    // The text of the cell last edited in place, as it was before the edit.
    QString editedFrom;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Colours asked for each cell: (row, column, text) -> colour, or an
    // invalid colour for the list's own.
    std::function<QColor(int, int, const QString&)> background;
    std::function<QColor(int, int, const QString&)> foreground;

signals:
    // The user finished editing a cell in place.
    void cellEdited(int row, int column);

private:
    int m_columns;
    ReportRows m_rows;
    QList<QHash<int, bool>> m_checks; // one per row, by column
    QStringList m_headings;
    QStringList m_spokenHeadings;
    QList<Qt::Alignment> m_alignments;
};

class ReportTable : public QTableView {
    Q_OBJECT
public:
    ReportTable(int columns, QWidget* parent = nullptr);

    ReportTableModel& model() const { return *m_model; }

    // The operations the filling reports use.
    void DeleteAllRows();
    void AddRow(const QStringList& cells);
    void AddRows(const ReportRows& rows);
    void InsertRow(int index, const QStringList& cells);
    QString Cell(int row, int column) const { return m_model->cell(row, column); }
    void setCell(int row, int column, const QString& text) { m_model->setCell(row, column, text); }
    int RowCount() const { return m_model->rowCount(); }
    // The index of the row added or inserted last; -1 when none.
    int LastIndex() const { return m_lastIndex; }
    // All headings at once, joined by TAB.
    // spoken: the columns' names for a screen reader where a heading shows
    // nothing (see ReportTableModel::setHeadings).
    void setHeading(const QString& headings, const QStringList& spoken = {});
    // The widths as percentages of the list's width: "11%,24%,7%".  A text
    // of fewer widths than columns leaves the later columns as they were; a
    // width of 0% hides its column.
    void setColumnWidths(const QString& widths);
    QString columnWidths() const { return m_widths.join(u','); }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Decimal-point alignment: the point stands offset points from the
    // column's right edge (negative: to the left of it).
    void setColumnAlignmentOffset(int column, int offset);
    int columnAlignmentOffset(int column) const;
    bool isDecimalAligned(int column) const;
    // The list's own sort: SortColumn (-1 none), the column's direction, and
    // Sort, which asks sortAllowed first.
    int SortColumn = -1;
    void setColumnSortDirection(int column, Qt::SortOrder order);
    void Sort();
    std::function<bool(int column)> sortAllowed;

    // The selected row, -1 when none.
    int ListIndex() const;
    void setListIndex(int row);

    // Text size of the list and its row height (0: the automatic height).
    void setTextSize(int size);
    int textSize() const { return m_textSize; }
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;

    // Paints the stripes of the empty area below the last row too.
    std::function<QColor(int row)> emptyRowColor;

    // Cells editable in place (the model's editable rule): a double-click,
    // F2 or typing starts the edit, and CellAction follows its end.
    void setCellsEditable(std::function<bool(int row, int column)> editable);
    // Heading clicks sort by the clicked column when sortAllowed allows it,
    // the direction alternating with each click.
    void setHeadingSort(bool enabled);

    // The width the list needs (its viewport's) for every column of
    // figures to show its widest figure whole, the other columns keeping
    // their shares.
    int widthForFigures();

signals:
    // A double-click on the list, or Return or Enter on its selected row.
    void DoubleClick();
    // A cell edited in place.
    void CellAction(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyWidths();
    // Widens the columns whose headings the widths given cut, from the
    // columns with room to spare.
    void fitHeadings(QList<int>& widths);
    // The width each column's widest figure needs, its cell's margins
    // included; 0 for a column with none.  Kept until the rows or the font
    // change.
    const QList<int>& figureWidths();
    // After the rows or the font changed: the columns are laid out again,
    // and a window on screen grows to show its figures whole.
    void refitLater();
    void growWindowForFigures();

    ReportTableModel* m_model;
    QStringList m_widths;  // one per column; empty: as the list had it
    QList<int> m_offsets;  // per column; only used where decimal aligned
    QList<bool> m_decimal; // per column
    QList<Qt::SortOrder> m_directions;
    int m_textSize = 0;
    int m_rowHeight = 0;
    int m_lastIndex = -1;
    QList<int> m_figureWidths;
    bool m_figuresMeasured = false;
    bool m_refitPending = false;
};

} // namespace vostan
