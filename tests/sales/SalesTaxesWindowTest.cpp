// The Sales Tax Rates window offscreen: filling from the main window's list,
// adding, replacing, deleting and clearing rows, and Close writing back.
#include "sales/SalesTaxes.h"

#include "app/App.h"
#include "ledger/LedgerWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The tests here follow one order: fill rates() first, then call SalesTaxes::instance(), since the
// window shows the rows the list held when it opened.
class SalesTaxesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
    }
    void TearDown() override
    {
        // instance() opens a window when there is none, so isOpen() is asked first; otherwise the
        // teardown would open one just to close it.
        if (SalesTaxes::isOpen())
            SalesTaxes::instance().close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            // The changed mark goes before the close, so that no question about unsaved changes
            // can hold up the teardown.
            window->setContentsChanged(false);
            window->close();
        }
        // A deferred delete is only a posted event, and no event loop runs between tests, so it is
        // delivered by hand while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    // A reference into the ledger's own data: the tests both set the list and read the written
    // result through it.
    QStringList& rates() { return m_window->data().SalesTaxRates; }
    static QStringList shown(SalesTaxes& window)
    {
        // One text per row, name and rate joined by a bar, so an empty rate shows as a trailing
        // bar: "Exempt|".
        QStringList rows;
        for (int i = 0; i < window.RatesList()->topLevelItemCount(); ++i)
            rows.append(window.RatesList()->topLevelItem(i)->text(0) + '|' +
                        window.RatesList()->topLevelItem(i)->text(1));
        return rows;
    }
    static void select(SalesTaxes& window, int row)
    {
        window.RatesList()->setCurrentItem(window.RatesList()->topLevelItem(row));
    }
    static void type(QLineEdit* field, const QString& text)
    {
        // With the old text selected, typing replaces it: "1" from the chosen row becomes "1.5",
        // not "11.5". Key clicks also emit textEdited, which setText() would not.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void closeWindow(SalesTaxes& window)
    {
        // This button is the way out that writes the rows back; calling close() on the window
        // leaves the list as it was.
        QTest::mouseClick(window.PushButton1(), Qt::LeftButton);
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace

TEST_F(SalesTaxesWindow, OpensOnTheListWithNothingSelectedAndWritesItBackUnchanged)
{
    rates() = {"State-6.5", "County-1", "Exempt"};
    SalesTaxes& window = SalesTaxes::instance();
    // The hyphen parts name from rate; "Exempt" has none, so its rate cell is empty.
    EXPECT_EQ(shown(window), QStringList({"State|6.5", "County|1", "Exempt|"}));
    EXPECT_TRUE(window.RatesList()->selectedItems().isEmpty());
    EXPECT_EQ(window.AddBtn()->text(), "Add");
    for (QPushButton* button : {window.AddBtn(), window.DeleteBtn(), window.ClearBtn()})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(window.NameRate()->accessibleName(), "Name/Code:");
    closeWindow(window);
    // A name alone comes back with its hyphen.
    EXPECT_EQ(rates(), QStringList({"State-6.5", "County-1", "Exempt-"}));
    // The written text differs by that hyphen, yet no row was edited, so the ledger must stay
    // unmarked.
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_FALSE(SalesTaxes::isOpen());
}

TEST_F(SalesTaxesWindow, AddAppendsAndReplaceKeepsThePlace)
{
    rates() = {"State-6.5", "County-1"};
    SalesTaxes& window = SalesTaxes::instance();
    type(window.NameRate(), "State");
    EXPECT_TRUE(window.ClearBtn()->isEnabled());
    // A name alone is something to clear but not yet a rate to add.
    EXPECT_FALSE(window.AddBtn()->isEnabled());
    type(window.TaxRate(), "7,25%");
    EXPECT_TRUE(window.AddBtn()->isEnabled());
    QTest::mouseClick(window.AddBtn(), Qt::LeftButton);
    // A second "State" gets a row of its own, and "7,25%" stays as typed, neither turned into a
    // number nor refused.
    EXPECT_EQ(shown(window), QStringList({"State|6.5", "County|1", "State|7,25%"}));
    EXPECT_TRUE(window.NameRate()->text().isEmpty());
    EXPECT_FALSE(window.AddBtn()->isEnabled());

    // Choosing a row loads it into the fields and turns Add into Replace, which then writes to row
    // 1 instead of appending.
    select(window, 1);
    EXPECT_EQ(window.NameRate()->text(), "County");
    EXPECT_EQ(window.TaxRate()->text(), "1");
    EXPECT_EQ(window.AddBtn()->text(), "Replace");
    EXPECT_TRUE(window.DeleteBtn()->isEnabled());
    type(window.TaxRate(), "1.5");
    QTest::mouseClick(window.AddBtn(), Qt::LeftButton);
    EXPECT_EQ(shown(window), QStringList({"State|6.5", "County|1.5", "State|7,25%"}));
    EXPECT_EQ(window.AddBtn()->text(), "Add");
    EXPECT_TRUE(window.RatesList()->selectedItems().isEmpty());

    // Once both fields held text, emptying one leaves Add enabled.
    type(window.NameRate(), "X");
    type(window.TaxRate(), "3");
    window.NameRate()->clear();
    EXPECT_TRUE(window.AddBtn()->isEnabled());
    QTest::mouseClick(window.AddBtn(), Qt::LeftButton);
    closeWindow(window);
    // The emptied name and the rate 3 are still joined by the hyphen, which gives "-3".
    EXPECT_EQ(rates(), QStringList({"State-6.5", "County-1.5", "State-7,25%", "-3"}));
}

TEST_F(SalesTaxesWindow, DeleteRemovesTheRowAndClearKeepsIt)
{
    rates() = {"State-6.5", "County-1"};
    SalesTaxes& window = SalesTaxes::instance();
    select(window, 0);
    QTest::mouseClick(window.ClearBtn(), Qt::LeftButton);
    EXPECT_EQ(shown(window), QStringList({"State|6.5", "County|1"}));
    EXPECT_TRUE(window.RatesList()->selectedItems().isEmpty());
    EXPECT_TRUE(window.NameRate()->text().isEmpty());
    select(window, 0);
    QTest::mouseClick(window.DeleteBtn(), Qt::LeftButton);
    // Only row 0 goes. "County" does not become the chosen row, so the fields and the three
    // buttons fall back to their idle state.
    EXPECT_EQ(shown(window), QStringList({"County|1"}));
    EXPECT_TRUE(window.NameRate()->text().isEmpty());
    for (QPushButton* button : {window.AddBtn(), window.DeleteBtn(), window.ClearBtn()})
        EXPECT_FALSE(button->isEnabled());
    select(window, 0);
    QTest::mouseClick(window.DeleteBtn(), Qt::LeftButton);
    closeWindow(window);
    EXPECT_TRUE(rates().isEmpty());
    // Reopening shows the list as written.
    rates() = {"B-2", "A-1"};
    // "B" stays before "A": the window keeps the list's order and does not sort.
    EXPECT_EQ(shown(SalesTaxes::instance()), QStringList({"B|2", "A|1"}));
}

TEST_F(SalesTaxesWindow, ClosingWithoutCloseButtonKeepsTheList)
{
    rates() = {"State-6.5"};
    SalesTaxes& window = SalesTaxes::instance();
    select(window, 0);
    QTest::mouseClick(window.DeleteBtn(), Qt::LeftButton);
    window.close();
    EXPECT_EQ(rates(), QStringList({"State-6.5"}));
}

TEST_F(SalesTaxesWindow, ChangedRatesMarkTheLedgerChanged)
{
    // Mended fault: Close wrote changed rates back without marking the
    // ledger changed, so closing or reverting lost them without a question.
    rates() = {"State-6.5"};
    SalesTaxes& window = SalesTaxes::instance();
    select(window, 0);
    QTest::mouseClick(window.DeleteBtn(), Qt::LeftButton);
    closeWindow(window);
    EXPECT_TRUE(rates().isEmpty());
    EXPECT_TRUE(m_window->ContentsChanged());

    // The mark is taken off by hand so that the second half proves that an added row sets it by
    // itself.
    m_window->setContentsChanged(false);
    SalesTaxes& again = SalesTaxes::instance();
    type(again.NameRate(), "City");
    type(again.TaxRate(), "2");
    QTest::mouseClick(again.AddBtn(), Qt::LeftButton);
    closeWindow(again);
    EXPECT_EQ(rates(), QStringList({"City-2"}));
    EXPECT_TRUE(m_window->ContentsChanged());
}
