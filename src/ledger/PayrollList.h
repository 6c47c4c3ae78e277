#pragma once
// The main window's payroll journal pane: a plain table view over the
// payroll rows with the list settings the main window gives all its journal
// lists (column widths text, text size, row height).  Its rows are shaded by
// the row-colour preference, its amount and hours columns right-aligned; a
// heading click and a row drag are handed to the main window.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>

namespace vostan {

class PayrollList : public QTableView {
    Q_OBJECT
public:
    explicit PayrollList(QWidget* parent = nullptr);

    // Column widths as a comma-separated text: "12%" is a share of the
    // list's width, "70" a width in pixels; columns past the last entry take
    // no width.
    QString columnWidths() const { return m_columnWidths; }
    void setColumnWidths(const QString& widths);

    // Text size in whole points; 0 stands for the application's text size.
    int textSize() const { return m_textSize; }
    void setTextSize(int size);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);

    // The row-colour preference (`App.transactionColors`), asked at every
    // paint; none shades no row.
    std::function<QStringList()> transactionColors;
    // The drag text of a row; empty starts no drag.
    std::function<QString(int row)> rowDragText;

    // Whether a column holds amounts, hours or the pay period end, which
    // stand right-aligned.
    static bool isRightAligned(int column);
    // The fill of a row (and of the empty rows below the last one).
    std::optional<QColor> rowFill(int row) const;

Q_SIGNALS:
    // Drag data of this program was dropped on the list.
    void dropped(const QString& dragText);
    // A column heading was clicked.
    void headingClicked(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void applyColumnWidths();
    // A text of the usual width of a column's cells; empty for text columns.
    static QString sampleText(int column);

    QString m_columnWidths;
    int m_textSize = 0;
};

} // namespace vostan
