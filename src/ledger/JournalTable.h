#pragma once
// The main window's journal lists until the journal list control takes
// their place: a table view over a journal model with the list settings the
// main window gives its lists (column widths text, text size, row height).
#include <QFont>
#include <QString>
#include <QTableView>

namespace vostan {

// Text sizes in the layouts and in the window settings are points of a
// 72-dots-per-inch screen, so one point is one pixel of the layout: fonts
// take them as pixel sizes, and the texts fit the places the layouts give
// them.  A size of 0 or less stands for the application's own size.
QFont fontOfSize(const QFont& base, int size);
int defaultTextSize();

class JournalTable : public QTableView {
    Q_OBJECT
public:
    explicit JournalTable(QWidget* parent = nullptr);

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();

    QString m_columnWidths;
    int m_textSize = 0;
};

} // namespace vostan
