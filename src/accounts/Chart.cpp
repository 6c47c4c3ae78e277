#include "accounts/Chart.h"

#include "ledger/LedgerWindow.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vostan {

namespace {
QPointer<Chart> g_chart;
}

Chart& Chart::instance()
{
    if (!g_chart) {
        g_chart = new Chart;
        if (LedgerWindow* main = LedgerWindow::current())
            g_chart->fill(main->accountChart().mid(1));
        g_chart->show();
    }
    return *g_chart;
}

Chart* Chart::current()
{
    return g_chart.data();
}

Chart::Chart()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    m_accountChart = new QTableWidget(0, 2, this);
    m_accountChart->setObjectName(QStringLiteral("AccountChart"));
    m_accountChart->setAccessibleName(QStringLiteral("Accounts"));
    m_accountChart->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Title")});
    m_accountChart->horizontalHeader()->setStretchLastSection(true);
    m_accountChart->verticalHeader()->hide();
    m_accountChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_accountChart);
    resize(420, 480);
}

Chart::~Chart() = default;

void Chart::fill(const QStringList& accounts)
{
    m_accountChart->setRowCount(0);
    for (const QString& record : accounts) {
        if (record.isEmpty())
            continue;
        const QStringList fields = record.split(QLatin1Char('\t'));
        const int row = m_accountChart->rowCount();
        m_accountChart->insertRow(row);
        m_accountChart->setItem(row, 0, new QTableWidgetItem(fields.value(0)));
        m_accountChart->setItem(row, 1, new QTableWidgetItem(fields.value(1)));
    }
}

} // namespace vostan
