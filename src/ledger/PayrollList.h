#pragma once
// The main window's payroll journal pane: a plain table view over the
// payroll rows with the list settings the main window gives all its journal
// lists (column widths text, text size, row height).
#include <QString>
#include <QTableView>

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

Q_SIGNALS:
    // Drag data of this program was dropped on the list.
    void dropped(const QString& dragText);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyColumnWidths();

    QString m_columnWidths;
    int m_textSize = 0;
};

} // namespace vostan
