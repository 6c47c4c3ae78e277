/*
 * Keeps at most one query window, built on demand and deleted when closed; each show replaces its
 * heading and lines.
 */
#include "reports/QueryWindow.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace vostan {

namespace {
// Turns null by itself once the window is deleted, so the next instance() builds a new one.
QPointer<QueryWindow> s_window;
}

QueryWindow& QueryWindow::instance()
{
    if (!s_window)
        s_window = new QueryWindow;
    return *s_window;
}

QueryWindow* QueryWindow::current()
{
    // Null when no window exists; nothing is created here.
    return s_window.data();
}

QueryWindow::QueryWindow()
    : QWidget(nullptr, Qt::Window), m_heading(new QLabel(this)), m_lines(new QListView(this)),
      m_model(new QStringListModel(this))
{
    setObjectName(QStringLiteral("QueryWindow"));
    // Closing deletes the window, so references from instance() must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Query"));
    resize(640, 420);
    m_heading->setAccessibleName(QStringLiteral("Query"));
    m_lines->setModel(m_model);
    m_lines->setUniformItemSizes(true);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setAccessibleName(QStringLiteral("Transactions found"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_lines);
}

void QueryWindow::show(const QString& heading, const QStringList& lines)
{
    m_heading->setText(heading);
    m_model->setStringList(lines);
    // Qualified because the two-argument show hides the inherited one.
    QWidget::show();
    raise();
}

} // namespace vostan
