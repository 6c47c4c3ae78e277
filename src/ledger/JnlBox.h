#pragma once
// `JnlBox`: the list that shows one posted journal on the main window, a view
// over the journal's rows.  It fills itself from a journal table or from
// journal lines, sorts its rows and turns them into report rows, finds rows,
// paints them in the colours of their account classes and takes drops.
#include "core/Journal.h"
#include "ledger/JournalSorts.h"

#include <QDateTime>
#include <QTableView>
#include <array>
#include <optional>

class QMimeData;
class QStyleOptionViewItem;

namespace vostan {

class JournalHost;
class JournalModel;
class Statement;

class JnlBox : public QTableView {
    Q_OBJECT
public:
    // The list's name is its journal's ("Cash", "Sales", ...).
    JnlBox(JournalModel& journal, JournalHost& host, QWidget* parent = nullptr);

    JournalModel& journal() const { return m_journal; }
    JournalKind kind() const;

    // Loading: appends one row per record of a "select * from <journal>"
    // result, carrying on the host's line count.
    void populateJnl(Statement& result);
    // Journal line import: appends the row of one `JournalLine`, adds its
    // account to the chart when the chart lacks it and, on the bank list,
    // remembers its description.
    void addEntry(const QString& line);

    // The sorts.  With the host's `sortFromMenu` set they reorder this list
    // (list mode); otherwise the date and account sorts append this list's
    // report rows to the host's `reportArray` (report mode).
    void sortByDate();
    void sortByDescription();
    void sortByAccount();
    void sortByJournal();

    // Find from the first row, and from the row below the selected one.
    void findEntry(const QString& text, const QString& field);
    void findEntryAgain(const QString& text, const QString& field);

    // The sidebar's descriptions of this journal, appended through the host.
    void getDescriptions();
    // The picture name of an account's class; empty for none.
    static QString getPicture(const QString& account);
    static QColor getColor(const QString& colorText);

    // The list events.
    void Event_Open();
    void Event_Change();
    bool Event_SortColumn(int column);
    void Event_DropObject(const QMimeData* data);
    bool Event_CellBackgroundPaint(QPainter& g, qint64 row, qint64 column, const QRect& cell);
    bool Event_CellTextPaint(QStyleOptionViewItem& option, qint64 row, qint64 column);

    // Column widths as a comma-separated text: "12%" is a share of the
    // list's width, "70" a width in pixels; a column without a width is
    // hidden.  The main window may give the widths kept in the ledger's
    // window settings.
    void setColumnWidths(const QString& widths);
    QString columnWidths() const;
    // Text size in pixels (the layouts' points); 0 stands for the
    // application's own size.  Rows are 17 high unless told otherwise.
    int textSize() const { return m_textSize; }
    void setTextSize(int size);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    bool showsCheckBoxes() const { return m_checkBoxes; }
    bool rowsReorderable() const { return m_reorderable; }

    // The selected row (-1 for none), one at a time.
    int selectedRow() const;
    void selectOnly(int row);
    void deselectAll();
    // The index of the first visible row.
    int scrollPosition() const;
    void setScrollPosition(int row);

    // The alignment a cell's text is drawn with.
    Qt::Alignment cellAlignment(qint64 row, int column) const;

    // The bank and folio lists draw a row's mark as a small check box at the
    // left of the journal cell with the journal word right after it, so that
    // the word stays readable in the narrow column.
    struct MarkCellParts {
        QRect check;
        QRect text;
    };
    static MarkCellParts markCellParts(const QRect& cell);
    // The colours a row's check box is drawn in: in the dark appearance a
    // painted (light) or selected row gets a light box with a dark tick.
    QPalette checkPalette(qint64 row, const QPalette& palette) const;

    // Moves a row within the list (the bank and cash receipts lists let the
    // user drag rows into another order).
    void moveRow(int from, int to);

    // Pays a bill dragged out of the unpaid bills (the bank list only): takes
    // that bill, found by its own data, off the unpaid bills and posts it as
    // a check dated now under the next check number, at the end of the
    // list, which scrolls to it; the balance, the changed mark and the bills
    // counter follow.  The posted row's index, or -1 when the bill is no
    // longer pending (nothing is posted then).
    int payBill(const QString& billText, const QDateTime& now);

Q_SIGNALS:
    // A row was dragged to another place in the list.
    void rowMoved(int from, int to);
    // The user clicked a row's check box; the mark has changed already.
    void cellAction(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The row's background colour; none when the colour settings choose
    // none for it.
    std::optional<QColor> rowFill(qint64 row) const;
    void runSort(JournalSort sort);
    void find(const QString& text, const QString& field, int start, bool again);
    void applyColumnWidths();
    // The width the column shares are taken of.
    double widthBase() const;
    bool acceptsDrag(const QDropEvent* event) const;

    JournalModel& m_journal;
    JournalHost& m_host;
    bool m_checkBoxes = false;
    bool m_reorderable = false;
    struct ColumnWidth {
        double value = 0;
        bool percent = true;
    };
    QList<ColumnWidth> m_widths; // per column; missing = hidden
    int m_textSize = 0;
    std::array<Qt::Alignment, 14> m_columnAlignment{};
    bool m_applyingWidths = false;
};

} // namespace vostan
