#include "sales/PriceSummary.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "core/TextFiles.h"
#include "file/ClearTextExport.h"
#include "ledger/ControlClasses.h"
#include "ledger/TextSizes.h"
#include "ledger/WindowSettings.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"
#include "sales/ListStripes.h"
#include "sales/PriceSummaryTally.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace vostan {

namespace {

// The summary's list: beige and white stripes, beige first, on to the
// bottom of the list below the last row.
class PriceSummaryList final : public QTableWidget {
public:
    PriceSummaryList(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
    {
        setStripedPalette(*this);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTableWidget::paintEvent(event);
        const int rows = rowCount();
        const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        paintStripesBelow(*this, top, verticalHeader()->defaultSectionSize(), rows);
    }
};

} // namespace

PriceSummary::PriceSummary()
{
    setObjectName(QStringLiteral("PriceSummary"));
    setWindowTitle(QStringLiteral("Price Summary"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(300, 300);

    m_listBox1 = new PriceSummaryList(0, 4, this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setAccessibleName(QStringLiteral("Price Summary"));
    m_listBox1->setHorizontalHeaderLabels({"Account/Product", "Sold", "Pur", "+/-"});
    m_listBox1->verticalHeader()->hide();
    m_listBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox1_Open();
    // Every column not set below is as wide as the columns of figures.
    m_listBox1->horizontalHeader()->setDefaultSectionSize(50);
    m_listBox1->setColumnWidth(0, 150);
    m_listBox1->setColumnWidth(1, 50);
    m_listBox1->setColumnWidth(2, 50);
    m_listBox1->horizontalHeader()->setStretchLastSection(true);
    // The list is wide enough for its four columns, the last as wide as the
    // others of figures, so the window opens showing every column: at the
    // layout's width the "+/-" column stood past the list's edge.
    const int columns = 150 + 50 + 50 + 50;
    m_listBox1->horizontalHeader()->setMinimumSectionSize(
        std::min(50, m_listBox1->horizontalHeader()->minimumSectionSize()));
    m_listBox1->setMinimumWidth(columns + 2 * m_listBox1->frameWidth() +
                                m_listBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("PushButton1"));
    m_okButton->setDefault(true);
    m_exportButton = new QPushButton(QStringLiteral("Export..."), this);
    m_exportButton->setObjectName(QStringLiteral("ExportButton"));
    connect(m_okButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // OK is the way out: Return and Escape both press it.
    platform::routeWindowKeys(this, m_okButton, m_okButton);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { ExportButton_Action(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_exportButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    auto* column = new QVBoxLayout(this);
    // The application's menus, as every report window has them.
    column->setMenuBar(Menu::instance().createBar(this));
    column->addWidget(m_listBox1);
    column->addLayout(buttons);
    setTabOrder(m_listBox1, m_exportButton);
    setTabOrder(m_exportButton, m_okButton);
    // A small dialog of one size: it neither grows nor offers to.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(QSize(300, 300).expandedTo(minimumSizeHint()));
}

void PriceSummary::ListBox1_Open()
{
    // The control font at 12, or at the journals' text size of the ledger's
    // window settings, with rows half as high again as that size.
    QFont font = m_listBox1->font();
    const QString family = FieldClass::controlFontName();
    if (!family.isEmpty())
        font.setFamily(family);
    int size = 12;
    const LedgerData* books = openBooks();
    if (books && !books->windowSettings.isEmpty()) {
        // A size that does not read keeps the default.
        if (const int stored = windowSettingsTextSize(books->windowSettings); stored > 0) {
            size = stored;
            // The header's own font would keep rows taller than asked.
            const int rowHeight = formListRowHeight(size);
            QHeaderView* rows = m_listBox1->verticalHeader();
            rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), rowHeight));
            rows->setDefaultSectionSize(rowHeight);
        }
    }
    m_listBox1->setFont(fontOfSize(font, size));
}

void PriceSummary::volumeStats(const QString& period, bool cumulative, bool byAccount)
{
    // A run starts afresh: a window still open from an earlier run does not
    // add this run's quantities to that one's.
    m_listBox1->setRowCount(0);
    const LedgerData& data = openBooksOrNone();
    const ProductTallies tallies =
        tallyJournals(data, ReportPeriod::from(period, cumulative, data.selectedYear));
    productSummary = summaryLines(tallies, byAccount);
    productList = tallies.sortedProductList();

    const QList<SummaryRow> rows =
        summaryRows(productSummary, byAccount, ChartHost::chart().rows());
    // The rows are made at once: one at a time, a long list took seconds.
    m_listBox1->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < rows.size(); ++at) {
        const SummaryRow& row = rows.at(at);
        const QStringList cells{row.label, row.sold, row.pur, row.key};
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells.at(column));
            if (column == 1 || column == 2)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A long product name or account title reads whole in its tip.
            if (column == 0)
                cell->setToolTip(cells.at(column));
            m_listBox1->setItem(at, column, cell);
        }
    }
    show();
    raise();
    // The tally cannot place a row whose date does not read in any period:
    // the rows it would have counted are named over the summary.
    constexpr std::array<JournalKind, 4> journals{JournalKind::Sales, JournalKind::Retail,
                                                  JournalKind::Folios, JournalKind::Purchases};
    std::vector<UnreadDate> unread = unreadDates(data, journals);
    std::erase_if(unread, [&data](const UnreadDate& row) {
        return row.journal == JournalKind::Folios &&
               !data.journal(row.journal).rows()[static_cast<size_t>(row.row)].mark();
    });
    tellUnreadDates(*this, unread);
}

void PriceSummary::PushButton1_Action()
{
    close();
}

void PriceSummary::ExportButton_Action()
{
    const QString path = platform::DialogSeam::instance().saveFileName(
        this, QStringLiteral("Export"), QStringLiteral("Price Summary.txt"),
        {QStringLiteral("Text (*.txt)")});
    if (path.isEmpty())
        return;
    const LedgerData* books = openBooks();
    if (!clearTextExportAgreed(this, books, QStringLiteral("the sales figures")))
        return;
    QStringList lines;
    for (int row = 0; row < m_listBox1->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column) {
            const QTableWidgetItem* cell = m_listBox1->item(row, column);
            cells << (cell ? cell->text() : QString());
        }
        lines << cells.join(kTab);
    }
    QString error;
    if (!writeTextLines(path, lines, &error, exportReaders(books)))
        platform::DialogSeam::instance().message(this, error, QString());
}

} // namespace vostan
