#include "sales/PriceSummary.h"

#include "app/App.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "sales/PriceList.h"
#include "sales/PriceSummaryStats.h"
#include "sales/PriceSummaryTally.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>

namespace vostan {

namespace {
QColor stripe(int row)
{
    return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
}
} // namespace

PriceSummary::PriceSummary()
{
    setObjectName(QStringLiteral("PriceSummary"));
    setWindowTitle(QStringLiteral("Price Summary"));
    setFixedSize(300, 300);
    m_list = new ReportTable(4, this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(QStringLiteral("Price summary"));
    m_list->setGeometry(20, 14, 260, 234);
    m_export = addButton(QStringLiteral("PushButton2"), QStringLiteral("Export..."),
                         QRect(20, 260, 76, 20));
    m_ok = addButton(QStringLiteral("PushButton1"), QStringLiteral("OK"), QRect(211, 260, 69, 20));
    setDefaultButton(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &PriceSummary::PushButton1_Action);
    connect(m_export, &QPushButton::clicked, this, &PriceSummary::PushButton2_Action);
    ListBox1_Open();
    showWithoutWaiting();
}

void PriceSummary::ListBox1_Open()
{
    m_list->model().setHeadings({QStringLiteral("Account/Product"), QStringLiteral("Sold"),
                                 QStringLiteral("Pur"), QStringLiteral("+/-")});
    // Three widths for four columns: the account column is kept and
    // exported but has no room on screen.
    m_list->setColumnWidths(QStringLiteral("60%,20%,20%,0%"));
    if (App* app = App::running(); app && !app->df.isEmpty()) {
        QFont font = m_list->font();
        font.setFamily(app->df);
        m_list->setFont(font);
    }
    m_list->setTextSize(12);
    const LedgerWindow* main = LedgerWindow::current();
    if (main && !main->data().windowSettings.isEmpty()) {
        const int n = static_cast<int>(plainValue(field(main->data().windowSettings, 4, u'\t')));
        m_list->setTextSize(n);
        m_list->setDefaultRowHeight(n + n / 2);
    }
    m_list->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_list->model().background = [](int row, int, const QString&) { return stripe(row); };
    m_list->emptyRowColor = stripe;
}

int PriceSummary::whatMonth(const QString& period)
{
    return vostan::whatMonth(period);
}

QString PriceSummary::acctLookup(const QString& account)
{
    LedgerWindow* main = LedgerWindow::current();
    return main ? main->getAccountTitle(account, QString()) : QString();
}

void PriceSummary::volumeStats(const QString& period)
{
    const bool byAccount = PriceList::instance().RadioButton1()->isChecked();
    const bool cumulative =
        ReportDialog::isOpen() && ReportDialog::instance().YTDbox()->isChecked();
    // The tallies of the item lines, merged into one line per product or
    // account; the lists start afresh, so a window still open from an
    // earlier run shows this run alone.
    productList = QStringList{QString()};
    productSummary = QStringList{QString()};
    if (LedgerWindow* main = LedgerWindow::current()) {
        productList = tallyJournals(main->data(),
                                    ReportPeriod::from(period, cumulative, QDate::currentDate()))
                          .productList();
        productSummary = summaryLines(productList, byAccount);
        std::sort(productList.begin(), productList.end());
    }
    for (qsizetype i = 1; i < productSummary.size(); ++i) {
        const QString& line = productSummary.at(i);
        const QString first = field(line, 1, kTab);
        m_list->AddRow({byAccount ? acctLookup(first) : first, field(line, 2, kTab),
                        field(line, 3, kTab), field(line, 4, kTab)});
    }
    show();
    raise();
    activateWindow();
}

void PriceSummary::PushButton1_Action()
{
    close();
}

void PriceSummary::PushButton2_Action()
{
    const QString path = platform::DialogSeam::instance().saveFileName(
        this, QStringLiteral("Export"), QStringLiteral("Price Summary.txt"),
        {QStringLiteral("Text (*.txt *.qif *.csv *.tsv)")});
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(priceSummaryFileText(m_list->model().rows())) < 0 || !file.commit()) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The price summary could not be written to %1.").arg(path),
            file.errorString());
    }
}

} // namespace vostan
