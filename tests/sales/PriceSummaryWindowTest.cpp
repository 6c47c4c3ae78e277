// The Price Summary window run over journals in memory: rows by product and
// by account, the period, and the export.
#include "StripesCheck.h"
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "ledger/LedgerWindow.h"
#include "sales/PriceSummary.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// The fixture sets up an App and the ledger window, posts two sales and one purchase to its
// journals, and the tests then run volumeStats() and look at the summary window or its list. Data
// goes from post() into the journals, through volumeStats() into ListBox1, and back out as text
// through shown(). The windows are shared single instances, so TearDown() has to close them and
// carry out their pending deletion before the App goes; otherwise one test's rows and settings
// could reach the next.
class PriceSummaryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        // Chart rows and journal rows go under the same test::booksKey(), so they form one set of
        // books.
        QList<ChartRow>& chart = m_window->data().Chart.AccountChart.rows(test::booksKey());
        chart.append(ChartRow{"401", "Sales", false, QString()});
        chart.append(ChartRow{"501", "Purchases", false, QString()});
        const int year = QDate::currentDate().year();
        // 31 March and 1 April lie on either side of a month's end, so a period wrong by one day
        // would show. The third row is an April sale three years old, and its account 401-1 is
        // expected in the summary as 401.
        post(JournalKind::Sales, QDate(year, 3, 31), "Widget-10-5.00", "401", "Sales");
        post(JournalKind::Purchases, QDate(year, 4, 1), "Widget-20-3.00", "501", "Purchases");
        post(JournalKind::Sales, QDate(year - 3, 4, 2), "Gadget-1-2.00", "401-1", "Sales");
    }

    void TearDown() override
    {
        if (PriceSummary* summary = PriceSummary::current())
            summary->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        // Deletions posted by deleteLater() wait for an event loop, and none runs here, so they
        // are forced through while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    void post(JournalKind kind, const QDate& date, const QString& description,
              const QString& account, const QString& word)
    {
        // Only four columns are filled; the others stay empty strings. The description carries
        // product and quantity between dashes: Widget-10-5.00 is summarised as Widget with 10.0.
        QStringList cells(listColumnCount(kind));
        cells[Col::Date] = shortDate(date);
        cells[Col::Description] = description;
        cells[Col::Acct] = account;
        cells[Col::Jnl] = word;
        m_window->data().journal(kind).appendRow(test::booksKey(), JournalRow(cells));
    }

    // Reads the first four columns as text. A cell without an item gives an empty string, so a
    // comparison cannot tell it from an item with no text.
    static QList<QStringList> shown()
    {
        QList<QStringList> rows;
        const QTableWidget* list = PriceSummary::instance().ListBox1();
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << (list->item(row, column) ? list->item(row, column)->text() : QString());
            rows << cells;
        }
        return rows;
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace

TEST_F(PriceSummaryWindowTest, ShowsQuantitiesByProductAndByAccount)
{
    PriceSummary::instance().volumeStats("All", false, false);
    EXPECT_TRUE(PriceSummary::instance().isVisible());
    // Widget's sale of 10 and purchase of 20 share one row, under the sale's account 401.
    EXPECT_EQ(shown(), (QList<QStringList>{{"Gadget", "1.0", "0.0", "401"},
                                           {"Widget", "10.0", "20.0", "401"}}));
    // A second run replaces the first one's rows.
    PriceSummary::instance().volumeStats("All", false, true);
    EXPECT_EQ(shown(),
              (QList<QStringList>{{"Sales", "11.0", "0.0", ""}, {"Purchases", "0.0", "20.0", ""}}));
}

// Mended: the window offered a maximise button and grew, where it is a small
// dialog of one size.
TEST_F(PriceSummaryWindowTest, IsADialogOfOneSizeThatCannotBeMaximised)
{
    PriceSummary& window = PriceSummary::instance();
    window.volumeStats("All", false, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_GE(window.width(), 300);
    EXPECT_EQ(window.height(), 300);
}

// Mended: every row of the summary was white, in the default text size,
// whatever the journals' text size.
TEST_F(PriceSummaryWindowTest, RowsAreStripedInTheJournalsTextSize)
{
    // The fourth tab-separated field of settings gives the text size. 11.8 becomes 11, so the
    // fraction is cut, not rounded; a missing or unreadable field falls back to 12.
    struct Case {
        const char* settings;
        int textSize;
        int rowHeight; // 0: the toolkit's own for that text
    };
    const Case cases[] = {
        {"", 12, 0},
        {"740\t480\t\"30,60\"\t13\t400", 13, 19},
        {"740\t480\t\"30,60\"\t11.8", 11, 16},
        {"740\t480\t\"30,60\"\tbig", 12, 0}, // a size that does not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        m_window->data().windowSettings = QString::fromUtf8(c.settings);
        // Without this, instance() would return the window made under the previous case's
        // settings; closing it and flushing the deletion makes the next call build a new one.
        if (PriceSummary* earlier = PriceSummary::current())
            earlier->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PriceSummary& summary = PriceSummary::instance();
        summary.volumeStats("All", false, false);
        QTableWidget& list = *summary.ListBox1();
        ASSERT_EQ(list.rowCount(), 2);
        // QFontInfo reports the font really in use, not just the size asked for.
        EXPECT_EQ(QFontInfo(list.font()).pixelSize(), c.textSize);
        if (c.rowHeight > 0) {
            EXPECT_EQ(list.rowHeight(0), c.rowHeight);
        }
        // Two rows, then the empty area below them.
        test::expectStripes(list, list.rowHeight(0), 6);
    }
}

TEST_F(PriceSummaryWindowTest, PeriodsChooseTheRows)
{
    PriceSummary::instance().volumeStats("Mar", true, false);
    // With the second argument true, rows before March count too: Gadget's old April sale stays
    // while Widget's purchase of 1 April drops out, so comparing month numbers alone would fail.
    EXPECT_EQ(shown(), (QList<QStringList>{{"Gadget", "1.0", "0.0", "401"},
                                           {"Widget", "10.0", "0.0", "401"}}));
    PriceSummary::instance().volumeStats("apr", false, false);
    // With it false, only the named month counts, but in whatever year, and case does not matter.
    // Widget has just its purchase left, so its account becomes 501.
    EXPECT_EQ(shown(), (QList<QStringList>{{"Gadget", "1.0", "0.0", "401"},
                                           {"Widget", "0.0", "20.0", "501"}}));
    PriceSummary::instance().volumeStats("Jan", false, false);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(PriceSummaryWindowTest, ExportsTheRowsJoinedByTab)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("Price Summary.txt");
    // The responder must exist before the click, since the file dialog is answered while click()
    // is still running.
    DialogResponder responder{DialogResponder::chooseFile(path)};
    PriceSummary::instance().volumeStats("All", false, false);
    PriceSummary::instance().ExportButton()->click();
    EXPECT_EQ(responder.last().folder, "Price Summary.txt");
    QFile file(path);
    // Opened without the Text flag, so line ends are compared as written, including the one after
    // the last row.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "Gadget\t1.0\t0.0\t401\nWidget\t10.0\t20.0\t401\n");
    PriceSummary::instance().PushButton1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PriceSummary::current(), nullptr);
}
