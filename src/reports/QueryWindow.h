#pragma once
// The report window titled "Query" in the form the quick search needs of
// it: a heading line and one line per row found.  Printing, export and
// copying arrive with the report windows.
#include <QPointer>
#include <QWidget>

class QLabel;
class QListView;
class QStringListModel;

namespace vostan {

class QueryWindow : public QWidget {
    Q_OBJECT
public:
    static QueryWindow& instance();
    static QueryWindow* current();

    QLabel* Heading() const { return m_heading; }
    QListView* Lines() const { return m_lines; }
    void show(const QString& heading, const QStringList& lines);

private:
    QueryWindow();
    QLabel* m_heading;
    QListView* m_lines;
    QStringListModel* m_model;
};

} // namespace vostan
